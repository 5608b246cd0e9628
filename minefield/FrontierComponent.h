// One connected piece of the frontier as a small constraint problem: closed
// cells numbered 0..n−1 and the numbers around them, each asking for an
// exact count of mines among some of those cells.
//
// Both searches go depth-first over the cells in breadth-first order from a
// chosen cell, so that the cells of a number come close together and a
// number is checked the moment one of its cells is set. Both stop after a
// budget of search nodes and say whether they finished.
#pragma once

#include <cstdint>
#include <vector>

class FrontierComponent {
public:
    static constexpr std::int8_t UNDECIDED = -1;

    struct Constraint {
        std::vector<int> cells;
        int mines = 0;
    };

    struct Probe {
        bool complete = false;   // every cell was decided within the budget
        bool consistent = true;  // false: no assignment satisfies the numbers
        // 0 for a cell that is safe in every assignment, 1 for one that is a
        // mine in every assignment, UNDECIDED otherwise (or when the budget
        // ran out before the cell was settled).
        std::vector<std::int8_t> forced;
    };

    // Every assignment, counted by its number of mines k, 0..cap.
    struct Census {
        bool complete = false;
        int cellCount = 0;
        int cap = 0;
        std::vector<std::uint64_t> assignments;  // [k]
        std::vector<std::uint64_t> cellMines;    // [cell × (cap + 1) + k]: those with that cell a mine

        std::uint64_t cellMinesAt(int cell, int k) const {
            return cellMines[static_cast<std::size_t>(cell * (cap + 1) + k)];
        }
    };

    FrontierComponent(int cellCount, std::vector<Constraint> constraints);

    int cellCount() const { return cellCount_; }
    const std::vector<Constraint>& constraints() const { return constraints_; }

    // Finds one assignment, then for each cell not yet seen both ways looks
    // for an assignment with the other value; a cell for which there is none
    // is forced. Cheap when little is forced: it never counts assignments.
    Probe probe(long nodeBudget);
    // Counts every assignment with at most maxMines mines (the board has no
    // more to give).
    Census census(int maxMines, long nodeBudget);

private:
    void orderFrom(int start);
    void clearAssignment();
    bool fits(int cell, int value) const;
    void assign(int cell, int value);
    void unassign(int cell);
    // Returns false once the leaf asks to stop or the budget runs out.
    template <typename Leaf>
    bool descend(std::size_t depth, Leaf& leaf);

    int cellCount_;
    std::vector<Constraint> constraints_;
    std::vector<std::vector<int>> cellConstraints_;

    std::vector<int> order_;
    std::vector<std::uint8_t> ordered_;
    std::vector<std::int8_t> value_;
    std::vector<std::int8_t> pinned_;  // values a search may not leave
    std::vector<int> placed_;          // per constraint: mines set so far
    std::vector<int> unset_;           // per constraint: cells not set yet
    int minesPlaced_ = 0;
    int maxMines_ = 0;
    long nodes_ = 0;
    long budget_ = 0;
    bool outOfBudget_ = false;
};
