#include "minefield/NoGuessGenerator.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

namespace {

// Replays in a row that stick no further on than an earlier one before the
// placement is given up. Boards that succeed rarely need more than a
// handful; cycles of moves undoing each other reach it quickly.
constexpr int STALE_REPLAY_LIMIT = 12;

// Moves in a row that let the solver open nothing before the generator
// turns to a wall mine or a replay. Most moves open something; a place that
// no move among the unknown cells can settle (two cells and one mine, with
// nothing else unknown) would otherwise swap its mine to and fro forever.
constexpr int FRUITLESS_MOVE_LIMIT = 8;

// How far the replays of one placement get: one that sticks no further on
// than the best so far is stale.
class ReplayProgress {
public:
    bool stalls(int unknownLeft) {
        if (unknownLeft < fewestUnknown_) {
            fewestUnknown_ = unknownLeft;
            staleReplays_ = 0;
            return false;
        }
        return ++staleReplays_ >= STALE_REPLAY_LIMIT;
    }

private:
    int fewestUnknown_ = std::numeric_limits<int>::max();
    int staleReplays_ = 0;
};

bool expired(const NoGuessGenerator::Budget& budget) {
    return budget.stop.stop_requested() || std::chrono::steady_clock::now() >= budget.deadline;
}

int uniformBelow(std::mt19937& random, std::size_t bound) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(bound) - 1)(random);
}

// Moves cells drawn at random from the pool (a partial shuffle) to `drawn`
// until it holds `count` or the pool is spent.
void drawInto(std::vector<int>& pool, std::size_t count, std::vector<int>& drawn, std::mt19937& random) {
    for (std::size_t i = 0; i < pool.size() && drawn.size() < count; ++i) {
        std::swap(pool[i], pool[i + static_cast<std::size_t>(uniformBelow(random, pool.size() - i))]);
        drawn.push_back(pool[i]);
    }
}

int pick(const std::vector<int>& cells, std::mt19937& random) {
    return cells[static_cast<std::size_t>(uniformBelow(random, cells.size()))];
}

}  // namespace

NoGuessGenerator::NoGuessGenerator(int rows, int columns, int mineCount, int startRow, int startColumn)
    : geometry_(rows, columns), start_(geometry_.cellAt(startRow, startColumn)), mines_(at(geometry_.cellCount())) {
    assert(geometry_.contains(startRow, startColumn) && "the first click lies on the board");
    int freeCells = 0;
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) freeCells += nearStart(cell) ? 0 : 1;
    mineCount_ = std::clamp(mineCount, 0, freeCells);
}

bool NoGuessGenerator::nearStart(int cell) const { return geometry_.touching(cell, start_); }

int NoGuessGenerator::numberAt(int cell) const { return minedNeighbours(cell, Solver::NO_CELL); }

void NoGuessGenerator::placeAtRandom(std::mt19937& random) {
    std::fill(mines_.begin(), mines_.end(), std::uint8_t{0});
    std::vector<int> candidates;
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) {
        if (!nearStart(cell)) candidates.push_back(cell);
    }
    std::vector<int> drawn;
    drawInto(candidates, static_cast<std::size_t>(mineCount_), drawn, random);
    for (const int cell : drawn) mines_[at(cell)] = 1;
}

void NoGuessGenerator::solveOn(Solver& solver, const Budget& budget) const {
    while (!expired(budget)) {
        const std::vector<int> safe = solver.findSafeCells();
        if (safe.empty()) break;
        for (const int cell : safe) {
            assert(!isMine(cell) && "the solver proved a mine safe");
            solver.reveal(cell, numberAt(cell));
        }
    }
    assert(solver.consistent() && "the solver contradicted a real board");
}

std::unique_ptr<Solver> NoGuessGenerator::replay(const Budget& budget) const {
    auto solver = std::make_unique<Solver>(geometry_.rows(), geometry_.columns(), mineCount_);
    solver->reveal(start_, numberAt(start_));
    solveOn(*solver, budget);
    return solver;
}

void NoGuessGenerator::setMine(Solver& solver, int cell, bool mine) {
    mines_[at(cell)] = mine ? 1 : 0;
    solver.closedCellChanged(cell, mine);
}

bool NoGuessGenerator::isUnknown(const Solver& solver, int cell) {
    return solver.knowledge(cell) == Solver::Knowledge::UNKNOWN;
}

bool NoGuessGenerator::touchesOpen(const Solver& solver, int cell) const {
    const auto around = geometry_.neighbours(cell);
    return std::any_of(around.begin(), around.end(),
                       [&](int n) { return solver.knowledge(n) == Solver::Knowledge::OPEN; });
}

NoGuessGenerator::UnknownCells NoGuessGenerator::sortUnknownCells(const Solver& solver) const {
    UnknownCells cells;
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) {
        if (!isUnknown(solver, cell)) continue;
        const bool seen = touchesOpen(solver, cell);
        if (isMine(cell)) {
            (seen ? cells.minedSeen : cells.minedUnseen).push_back(cell);
        } else {
            (seen ? cells.freeSeen : cells.freeUnseen).push_back(cell);
        }
    }
    return cells;
}

int NoGuessGenerator::minedNeighbours(int cell, int ignoring) const {
    int mines = 0;
    for (const int neighbour : geometry_.neighbours(cell)) mines += neighbour != ignoring && isMine(neighbour) ? 1 : 0;
    return mines;
}

// Drawn among the candidates where the mine touches no more mines than where
// it lies now, or among all of them when there is no such cell.
int NoGuessGenerator::landingFor(int mine, const std::vector<int>& candidates, std::mt19937& random) const {
    const int touchingNow = minedNeighbours(mine, mine);
    std::vector<int> apart;
    for (const int cell : candidates) {
        if (minedNeighbours(cell, mine) <= touchingNow) apart.push_back(cell);
    }
    return pick(apart.empty() ? candidates : apart, random);
}

// One mine changes place between a frontier cell and a cell no number sees
// yet, so only the numbers around the frontier cell change. The direction
// is drawn with the number of pairs of cells that could trade a mine each
// way, which keeps the frontier as dense as the cells behind it on average.
// The mine lands where it touches no more mines than before, wherever it
// can: a random board that needs a guess is clumpier than one that needs
// none, and repairs that leave most of the board as it was keep its clumps
// unless the moves thin them out. When no cell behind the frontier can
// trade, the mine moves along the frontier.
bool NoGuessGenerator::moveOneMine(Solver& solver, std::mt19937& random) {
    const UnknownCells cells = sortUnknownCells(solver);
    const std::size_t outward = cells.minedSeen.size() * cells.freeUnseen.size();
    const std::size_t inward = cells.freeSeen.size() * cells.minedUnseen.size();
    const std::vector<int>* origins = &cells.minedSeen;
    const std::vector<int>* landings = &cells.freeSeen;
    if (outward + inward > 0) {
        const bool out = std::uniform_int_distribution<std::size_t>(0, outward + inward - 1)(random) < outward;
        origins = out ? &cells.minedSeen : &cells.minedUnseen;
        landings = out ? &cells.freeUnseen : &cells.freeSeen;
    } else if (cells.minedSeen.empty() || cells.freeSeen.empty()) {
        return false;
    }
    const int from = pick(*origins, random);
    const int to = landingFor(from, *landings, random);
    setMine(solver, from, false);
    setMine(solver, to, true);
    return true;
}

// The open region is walled in by proven mines, with unknown pockets behind
// the wall that no number reaches (common above 30 % mines), or the moves
// among the unknown cells open nothing. One wall mine moves to an unknown
// cell, which changes numbers the solver has used, so the caller replays
// from the click.
bool NoGuessGenerator::breachWall(const Solver& solver, std::mt19937& random) {
    std::vector<int> wall;
    std::vector<int> free;
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) {
        const auto around = geometry_.neighbours(cell);
        if (solver.knowledge(cell) == Solver::Knowledge::MINE &&
            std::any_of(around.begin(), around.end(), [&](int n) { return isUnknown(solver, n); })) {
            wall.push_back(cell);
        } else if (isUnknown(solver, cell) && !isMine(cell)) {
            free.push_back(cell);
        }
    }
    if (wall.empty() || free.empty()) return false;
    mines_[at(pick(wall, random))] = 0;
    mines_[at(pick(free, random))] = 1;
    return true;
}

NoGuessGenerator::Result NoGuessGenerator::generate(std::mt19937& random, const Budget& budget) {
    Result result;
    ReplayProgress progress;
    auto placeAnew = [&] {
        placeAtRandom(random);
        progress = {};
    };
    placeAnew();
    std::unique_ptr<Solver> solver = replay(budget);
    ++result.replays;
    bool movedSinceReplay = false;
    int fruitlessMoves = 0;
    while (!expired(budget)) {
        const bool opened = solver->unknownCount() == 0;
        if (opened && !movedSinceReplay) {
            result.noGuess = true;
            result.mines = mines_;
            return result;
        }
        if (!opened && fruitlessMoves < FRUITLESS_MOVE_LIMIT && moveOneMine(*solver, random)) {
            ++result.moves;
            movedSinceReplay = true;
            const int unknownBefore = solver->unknownCount();
            solveOn(*solver, budget);
            fruitlessMoves = solver->unknownCount() < unknownBefore ? 0 : fruitlessMoves + 1;
            continue;
        }
        fruitlessMoves = 0;
        if (!opened && !breachWall(*solver, random)) {
            ++result.restarts;
            placeAnew();
        }
        solver = replay(budget);
        ++result.replays;
        movedSinceReplay = false;
        if (progress.stalls(solver->unknownCount())) {
            ++result.restarts;
            placeAnew();
            solver = replay(budget);
            ++result.replays;
        }
    }
    return result;
}
