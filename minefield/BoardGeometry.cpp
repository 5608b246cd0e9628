/*
 * Works out each cell's neighbour list once, in the constructor, so that neighbours() only returns
 * a view into that table; touching() needs no table and compares rows and columns directly.
 */
#include "minefield/BoardGeometry.h"

#include <cassert>
#include <cstdlib>

BoardGeometry::BoardGeometry(int rows, int columns) : rows_(rows), columns_(columns) {
    assert(rows >= 1 && columns >= 1 && "a board needs at least one cell");
    neighbourhoods_.resize(static_cast<std::size_t>(cellCount()));
    for (int cell = 0; cell < cellCount(); ++cell) {
        Neighbourhood& around = neighbourhoods_[static_cast<std::size_t>(cell)];
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int row = rowOf(cell) + dr;
                const int column = columnOf(cell) + dc;
                // Skips the cell itself and positions off the board: on a 3 by 3 board, corner
                // cell 0 gets 1, 3 and 4 in that order, while an inner cell gets all eight.
                if ((dr != 0 || dc != 0) && contains(row, column))
                    around.cells[static_cast<std::size_t>(around.count++)] = cellAt(row, column);
            }
        }
    }
}

bool BoardGeometry::touching(int first, int second) const {
    return std::abs(rowOf(first) - rowOf(second)) <= 1 && std::abs(columnOf(first) - columnOf(second)) <= 1;
}

std::span<const int> BoardGeometry::neighbours(int cell) const {
    const Neighbourhood& around = neighbourhoods_[static_cast<std::size_t>(cell)];
    return {around.cells.data(), static_cast<std::size_t>(around.count)};
}
