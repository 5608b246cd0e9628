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

// `count` cells drawn from `preferred`, topped up from `fallback`.
std::vector<int> drawPreferring(std::vector<int>& preferred, std::vector<int>& fallback, std::size_t count,
                                std::mt19937& random) {
    std::vector<int> drawn;
    drawInto(preferred, count, drawn, random);
    drawInto(fallback, count, drawn, random);
    return drawn;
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

int NoGuessGenerator::numberAt(int cell) const {
    int mines = 0;
    for (const int neighbour : geometry_.neighbours(cell)) mines += isMine(neighbour) ? 1 : 0;
    return mines;
}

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

int NoGuessGenerator::pickStuckNumber(const Solver& solver, std::mt19937& random) const {
    std::vector<int> stuck;
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) {
        if (solver.knowledge(cell) != Solver::Knowledge::OPEN) continue;
        const auto around = geometry_.neighbours(cell);
        if (std::any_of(around.begin(), around.end(), [&](int n) { return isUnknown(solver, n); }))
            stuck.push_back(cell);
    }
    return stuck.empty() ? Solver::NO_CELL : stuck[static_cast<std::size_t>(uniformBelow(random, stuck.size()))];
}

NoGuessGenerator::UnknownCells NoGuessGenerator::unknownCellsAwayFrom(const Solver& solver, int number) const {
    UnknownCells cells;
    for (int cell = 0; cell < geometry_.cellCount(); ++cell) {
        if (!isUnknown(solver, cell) || geometry_.touching(cell, number)) continue;
        const auto around = geometry_.neighbours(cell);
        const bool near = std::any_of(around.begin(), around.end(),
                                      [&](int n) { return solver.knowledge(n) == Solver::Knowledge::OPEN; });
        if (isMine(cell)) {
            (near ? cells.minedNear : cells.minedFar).push_back(cell);
        } else {
            (near ? cells.freeNear : cells.freeFar).push_back(cell);
        }
    }
    return cells;
}

// A stuck number is made decisive: its unknown neighbours give all their
// mines away, or take as many as they can hold. Emptying is chosen with the
// share of safe cells among the unknown ones, so on average the place holds
// as many mines as a random placement would give it. The other ends of the
// moves are drawn from the unknown cells next to the opened region first:
// drawing them from far away would pile mines up where the player arrives
// last, which from a central click is the edge.
bool NoGuessGenerator::makeDecisive(Solver& solver, std::mt19937& random) {
    const int number = pickStuckNumber(solver, random);
    if (number == Solver::NO_CELL) return false;
    std::vector<int> mined;
    std::vector<int> clear;
    for (const int cell : geometry_.neighbours(number)) {
        if (isUnknown(solver, cell)) (isMine(cell) ? mined : clear).push_back(cell);
    }
    UnknownCells away = unknownCellsAwayFrom(solver, number);
    const std::size_t freeAway = away.freeNear.size() + away.freeFar.size();
    const std::size_t minedAway = away.minedNear.size() + away.minedFar.size();
    const bool canEmpty = freeAway >= mined.size();
    const bool canFill = minedAway >= clear.size();
    if (!canEmpty && !canFill) return false;
    bool empty = canEmpty;
    if (canEmpty && canFill) {
        const std::size_t unknown = freeAway + minedAway + mined.size() + clear.size();
        empty = uniformBelow(random, unknown) >= static_cast<int>(minedAway + mined.size());
    }

    if (empty) {
        const auto targets = drawPreferring(away.freeNear, away.freeFar, mined.size(), random);
        for (const int cell : targets) setMine(solver, cell, true);
        for (const int cell : mined) setMine(solver, cell, false);
    } else {
        const auto sources = drawPreferring(away.minedNear, away.minedFar, clear.size(), random);
        for (const int cell : sources) setMine(solver, cell, false);
        for (const int cell : clear) setMine(solver, cell, true);
    }
    return true;
}

// The open region is walled in by proven mines, with unknown pockets behind
// the wall that no number reaches (common above 30 % mines). One wall mine
// moves to an unknown cell, which changes numbers the solver has used, so the
// caller replays from the click.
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
    mines_[at(wall[static_cast<std::size_t>(uniformBelow(random, wall.size()))])] = 0;
    mines_[at(free[static_cast<std::size_t>(uniformBelow(random, free.size()))])] = 1;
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
    while (!expired(budget)) {
        const bool opened = solver->unknownCount() == 0;
        if (opened && !movedSinceReplay) {
            result.noGuess = true;
            result.mines = mines_;
            return result;
        }
        if (!opened && makeDecisive(*solver, random)) {
            ++result.moves;
            movedSinceReplay = true;
            solveOn(*solver, budget);
            continue;
        }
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
