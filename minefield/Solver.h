// The reasoning of a careful player: which closed cells are certainly safe,
// which are certainly mines, and how likely a mine is under each of the
// others, from what can be seen (the opened numbers, the mines lying open)
// and the board's mine count. Flags are never an input.
//
// Deductions, cheapest first (a dearer one runs only when the cheaper ones
// have nothing left):
//   1. one number: a number already met makes its other closed neighbours
//      safe; one that needs every closed neighbour makes them all mines;
//      likewise the board's count of mines left against its closed cells;
//   2. two numbers sharing closed cells: bounds on the mines in the overlap
//      settle the cells outside it;
//   3. the frontier (closed cells next to a number), split into connected
//      components: a search for an assignment that gives each cell the other
//      value (a cell with none is certain);
//   4. the mine count: every component's assignments counted by their number
//      of mines and joined with the closed cells away from the frontier
//      through the mines left (MineCountCombiner), which also gives exact
//      probabilities. Runs only when the count can decide something, or when
//      probabilities are asked for.
// Searches are bounded by a node budget per component; a component that
// runs out proves nothing and its probabilities become estimates.
//
// The solver keeps what it knows between calls: the no-guess generator
// reveals the cells it proves safe, moves mines among closed cells, and
// resumes from where it stopped. A cell the solver has proven is as certain
// as an open one.
#pragma once

#include <cstdint>
#include <vector>

#include "minefield/BoardGeometry.h"
#include "minefield/FrontierComponent.h"
#include "minefield/VisibleBoard.h"

// Which deductions the solver may use, and how far a search may go.
struct SolverLimits {
    // Enough for any frontier of a 6 × 6 board and for the knots a real
    // board's frontier ties, small enough to keep one search to milliseconds.
    static constexpr long DEFAULT_NODE_BUDGET = 200'000;

    bool pairs = true;
    bool enumeration = true;
    long nodeBudget = DEFAULT_NODE_BUDGET;  // per component and search
};

class Solver {
public:
    enum class Knowledge : std::uint8_t { UNKNOWN, SAFE, MINE, OPEN };
    enum class Rule : std::uint8_t { SINGLE_NUMBER, NUMBER_PAIR, FRONTIER, MINE_COUNT };

    using Limits = SolverLimits;
    static constexpr int NO_CELL = -1;

    struct Deduction {
        int cell = NO_CELL;
        bool mine = false;
        Rule rule = Rule::SINGLE_NUMBER;
        // The opened cells whose numbers prove it: one for SINGLE_NUMBER, two
        // for NUMBER_PAIR, none otherwise (then the numbers around the cell's
        // frontier component, and for MINE_COUNT the count, prove it).
        int firstNumber = NO_CELL;
        int secondNumber = NO_CELL;
    };

    struct Analysis {
        // False when the position cannot arise from any placement of the mines.
        bool consistent = true;
        // False when a search ran out of budget: the probabilities of its
        // component are estimates (the mine count spread evenly over its
        // cells) and the solver has not proven that nothing more is certain.
        bool exact = true;
        // Per cell: 0 for open and proven safe cells, 1 for open and proven
        // mines, else the chance of a mine.
        std::vector<double> mineProbability;
    };

    Solver(int rows, int columns, int mineCount, Limits limits = {});
    explicit Solver(const VisibleBoard& board, Limits limits = {});

    // A closed cell opened showing its number.
    void reveal(int cell, int number);
    // A closed cell turned out to be a mine (it exploded or was defused).
    void showMine(int cell);
    // The generator moved a mine into or out of this unknown cell: the
    // numbers around it change by one.
    void closedCellChanged(int cell, bool nowMine);

    // Deduces, cheapest first, until some cell is proven safe and not yet
    // revealed, or nothing more can be proven; returns those cells, each
    // once. Cells proven mines along the way are known from then on.
    std::vector<int> findSafeCells();
    // Deduces everything it can (proven safe cells stay closed) and gives
    // every cell its chance of holding a mine.
    Analysis analyse();

    const BoardGeometry& geometry() const { return geometry_; }
    Knowledge knowledge(int cell) const { return knowledge_[static_cast<std::size_t>(cell)]; }
    // Closed cells neither proven nor opened.
    int unknownCount() const { return unknownCount_; }
    bool consistent() const { return consistent_; }
    const std::vector<Deduction>& deductions() const { return deductions_; }

private:
    struct Component {
        std::vector<int> cells;    // unknown cells
        std::vector<int> numbers;  // open cells with unknown neighbours, all among these cells
    };

    std::size_t at(int cell) const { return static_cast<std::size_t>(cell); }
    int minesLeft() const { return mineCount_ - knownMines_; }
    bool isFrontier(int cell) const;

    void learn(int cell, bool mine, Rule rule, int firstNumber = NO_CELL, int secondNumber = NO_CELL);
    void touch(int number);
    bool runRules(bool stopAtSafe);
    bool applySingle(int number);
    bool applyPair(int number);
    bool applyPairSide(int number, int other, int onlyHere, int lowest, int highest);
    bool applyMineCount();

    std::vector<Component> collectComponents() const;
    FrontierComponent toProblem(const Component& component, std::vector<int>& localIndex) const;
    bool probeFrontier();
    bool mineCountCouldDecide() const;
    bool weighFrontier(Analysis* analysis);
    void fillEstimates(Analysis& analysis) const;

    BoardGeometry geometry_;
    int mineCount_;
    Limits limits_;
    std::vector<Knowledge> knowledge_;
    // For open cells: mines still to find around, and unknown neighbours.
    std::vector<int> minesAround_;
    std::vector<int> unknownAround_;
    // For every cell: open neighbours (an unknown cell with one is on the frontier).
    std::vector<int> openAround_;
    // Open cells whose unknown neighbours or mine count changed since the
    // frontier was last probed.
    std::vector<std::uint8_t> changed_;
    std::vector<int> singleQueue_;
    std::vector<int> pairQueue_;
    std::vector<std::uint8_t> inSingleQueue_;
    std::vector<std::uint8_t> inPairQueue_;
    std::vector<int> pendingSafe_;
    std::vector<Deduction> deductions_;
    int unknownCount_;
    int knownMines_ = 0;
    bool consistent_ = true;
};
