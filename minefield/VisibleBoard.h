// What the player can see of a board, the solver's whole input: the cells
// opened so far with their numbers, the mines that lie open (exploded or
// defused by the mine guard) and the board's mine count. Everything else is
// closed. Flags are the player's opinion, not knowledge, and have no place
// here. Cells are numbered row by row, as in BoardGeometry.
#pragma once

#include <cstdint>
#include <vector>

class VisibleBoard {
public:
    static constexpr int CLOSED = -1;
    static constexpr int OPEN_MINE = -2;
    static constexpr int MAX_NUMBER = 8;

    // Every cell starts closed. The mine count includes the mines that will
    // lie open.
    VisibleBoard(int rows, int columns, int mineCount);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int mineCount() const { return mineCount_; }
    int cellCount() const { return rows_ * columns_; }

    // 0..8 for an opened safe cell, else CLOSED or OPEN_MINE.
    int at(int cell) const { return cells_[static_cast<std::size_t>(cell)]; }
    void open(int cell, int number);
    void showMine(int cell);

private:
    int rows_;
    int columns_;
    int mineCount_;
    std::vector<std::int8_t> cells_;
};
