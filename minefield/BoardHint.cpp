#include "minefield/BoardHint.h"

#include <cstddef>

#include "minefield/Solver.h"
#include "minefield/VisibleBoard.h"

namespace {

bool liesOpenAsMine(const MineSprite* cell) {
    return cell->value == MineSprite::MINE_EXPLODED || cell->value == MineSprite::MINE_GUARDED;
}

bool isMine(const MineSprite* cell) { return cell->value == MineSprite::MINE || liesOpenAsMine(cell); }

int columnsOf(const MineSprite::Grid& grid) { return static_cast<int>(grid.front().size()); }

MineSprite* cellOf(const MineSprite::Grid& grid, int at) {
    const int columns = columnsOf(grid);
    return grid[static_cast<std::size_t>(at / columns)][static_cast<std::size_t>(at % columns)];
}

VisibleBoard visibleBoard(const MineSprite::Grid& grid) {
    int mines = 0;
    for (const auto& cells : grid) {
        for (const MineSprite* cell : cells) mines += isMine(cell) ? 1 : 0;
    }
    VisibleBoard seen(static_cast<int>(grid.size()), columnsOf(grid), mines);
    for (const auto& cells : grid) {
        for (const MineSprite* cell : cells) {
            const int at = cell->row * columnsOf(grid) + cell->column;
            if (liesOpenAsMine(cell)) {
                seen.showMine(at);
            } else if (cell->opened) {
                seen.open(at, cell->value);
            }
        }
    }
    return seen;
}

// The numbers a deduction names, or else the opened numbers around the cell
// (a frontier or mine-count deduction rests on the numbers of its region).
std::vector<MineSprite*> proofOf(const MineSprite::Grid& grid, const Solver& solver, int safeCell) {
    std::vector<MineSprite*> proof;
    for (const Solver::Deduction& deduction : solver.deductions()) {
        if (deduction.cell != safeCell) continue;
        for (const int number : {deduction.firstNumber, deduction.secondNumber}) {
            if (number != Solver::NO_CELL) proof.push_back(cellOf(grid, number));
        }
    }
    if (!proof.empty()) return proof;
    for (MineSprite* neighbour : cellOf(grid, safeCell)->neighbours) {
        if (neighbour != nullptr && neighbour->opened && neighbour->value > 0) proof.push_back(neighbour);
    }
    return proof;
}

}  // namespace

std::optional<BoardHint> BoardHint::find(const MineSprite::Grid& grid) {
    if (grid.empty()) return std::nullopt;
    Solver solver(visibleBoard(grid));
    for (const int safe : solver.findSafeCells()) {
        MineSprite* cell = cellOf(grid, safe);
        if (!cell->opened) return BoardHint{cell, true, 0.0, proofOf(grid, solver, safe)};
    }
    const Solver::Analysis analysis = solver.analyse();
    std::optional<BoardHint> best;
    for (std::size_t at = 0; at < analysis.mineProbability.size(); ++at) {
        MineSprite* cell = cellOf(grid, static_cast<int>(at));
        if (cell->opened || liesOpenAsMine(cell)) continue;
        const double chance = analysis.mineProbability[at];
        if (!best || chance < best->mineProbability) best = BoardHint{cell, false, chance, {}};
    }
    return best;
}
