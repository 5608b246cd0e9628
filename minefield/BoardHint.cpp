/*
 * Rebuilds what the player sees of the board for the solver, from opened cells and mines lying
 * open. It then asks the solver first for a provably safe closed cell, and otherwise picks the
 * closed cell with the lowest mine probability. The mine total given to the solver is counted from
 * the real field, hidden mines included.
 */
#include "minefield/BoardHint.h"

#include <cstddef>

#include "minefield/Solver.h"
#include "minefield/VisibleBoard.h"

namespace {

bool liesOpenAsMine(const Minefield::Cell& cell) {
    return cell.value == Minefield::MINE_EXPLODED || cell.value == Minefield::MINE_GUARDED;
}

bool isMine(const Minefield::Cell& cell) { return cell.value == Minefield::MINE || liesOpenAsMine(cell); }

VisibleBoard visibleBoard(const Minefield& field) {
    int mines = 0;
    for (int at = 0; at < field.cellCount(); ++at) mines += isMine(field.cell(at)) ? 1 : 0;
    VisibleBoard seen(field.rows(), field.columns(), mines);
    for (int at = 0; at < field.cellCount(); ++at) {
        const Minefield::Cell& cell = field.cell(at);
        // Exploded and guarded mines are checked before the opened flag, so they reach the solver
        // as shown mines and never as numbers.
        if (liesOpenAsMine(cell)) {
            seen.showMine(at);
        } else if (cell.opened) {
            seen.open(at, cell.value);
        }
    }
    return seen;
}

// The numbers a deduction names, or else the opened numbers around the cell
// (a frontier or mine-count deduction rests on the numbers of its region).
std::vector<int> proofOf(const Minefield& field, const Solver& solver, int safeCell) {
    std::vector<int> proof;
    for (const Solver::Deduction& deduction : solver.deductions()) {
        if (deduction.cell != safeCell) continue;
        for (const int number : {deduction.firstNumber, deduction.secondNumber}) {
            if (number != Solver::NO_CELL) proof.push_back(number);
        }
    }
    if (!proof.empty()) return proof;
    for (const int neighbour : field.neighbours(safeCell)) {
        if (field.cell(neighbour).opened && field.cell(neighbour).value > 0) proof.push_back(neighbour);
    }
    return proof;
}

}  // namespace

std::optional<BoardHint> BoardHint::find(const Minefield& field) {
    if (!field.hasCells() || field.firstClickPending()) return std::nullopt;
    Solver solver(visibleBoard(field));
    for (const int safe : solver.findSafeCells()) {
        // The safe cells found may include opened ones; only a closed cell becomes a hint.
        if (!field.cell(safe).opened) return BoardHint{safe, true, 0.0, proofOf(field, solver, safe)};
    }
    const Solver::Analysis analysis = solver.analyse();
    std::optional<BoardHint> best;
    for (std::size_t at = 0; at < analysis.mineProbability.size(); ++at) {
        const Minefield::Cell& cell = field.cell(static_cast<int>(at));
        // Mines lying open are skipped along with opened cells, since neither can be opened.
        if (cell.opened || liesOpenAsMine(cell)) continue;
        const double chance = analysis.mineProbability[at];
        // Strict less keeps the lowest-numbered of equal chances: with 0.2 at cells 4 and 9, cell
        // 4 wins.
        if (!best || chance < best->mineProbability) best = BoardHint{static_cast<int>(at), false, chance, {}};
    }
    return best;
}
