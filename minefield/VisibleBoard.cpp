/*
 * Keeps each cell in one signed byte: 0 to 8 once opened, or the negative markers CLOSED and
 * OPEN_MINE, so one read tells a cell's state. The checks run only when assertions are compiled
 * in.
 */
#include "minefield/VisibleBoard.h"

#include <cassert>

VisibleBoard::VisibleBoard(int rows, int columns, int mineCount)
    : rows_(rows), columns_(columns), mineCount_(mineCount), cells_(static_cast<std::size_t>(rows * columns), CLOSED) {
    assert(rows >= 1 && columns >= 1 && "a board needs at least one cell");
    assert(mineCount >= 0 && mineCount <= rows * columns && "the mines must fit on the board");
}

void VisibleBoard::open(int cell, int number) {
    assert(number >= 0 && number <= MAX_NUMBER && "an opened cell shows 0 to 8");
    cells_[static_cast<std::size_t>(cell)] = static_cast<std::int8_t>(number);
}

void VisibleBoard::showMine(int cell) { cells_[static_cast<std::size_t>(cell)] = OPEN_MINE; }
