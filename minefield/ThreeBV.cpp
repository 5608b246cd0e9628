/*
 * Counts the left clicks that clear a board without flags. The private Board works out each cell's
 * neighbouring mine count once, from a layout it only references, so it must not outlive the
 * caller's vector; here it lives only inside threeBV. openFrom floods one opening and its rim.
 * threeBV first spends one click per opening, then one per safe cell still unopened.
 */
#include "minefield/ThreeBV.h"

#include <cassert>
#include <cstddef>

namespace {

class Board {
public:
    Board(int rows, int columns, const std::vector<std::uint8_t>& mines)
        : rows_(rows), columns_(columns), mines_(mines), counts_(mines.size(), 0) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) counts_[at(row, column)] = minesAround(row, column);
        }
    }

    int size() const { return rows_ * columns_; }
    bool isMine(int cell) const { return mines_[static_cast<std::size_t>(cell)] != 0; }
    bool isBlank(int cell) const { return !isMine(cell) && counts_[static_cast<std::size_t>(cell)] == 0; }

    // Calls `visit` with each of the up to eight cells around `cell`.
    template <class Visit>
    void forNeighbours(int cell, Visit&& visit) const {
        // The row-by-row index is split back apart: with 3 columns, cell 7 is row 2, column 1.
        const int row = cell / columns_;
        const int column = cell % columns_;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = row + dr;
                const int c = column + dc;
                // The centre and anything off the board are skipped, so a corner cell visits three
                // neighbours and an edge cell five.
                if ((dr != 0 || dc != 0) && r >= 0 && r < rows_ && c >= 0 && c < columns_) visit(at(r, c));
            }
        }
    }

private:
    int at(int row, int column) const { return row * columns_ + column; }

    int minesAround(int row, int column) const {
        int count = 0;
        forNeighbours(at(row, column), [&](int cell) { count += isMine(cell) ? 1 : 0; });
        return count;
    }

    int rows_;
    int columns_;
    const std::vector<std::uint8_t>& mines_;
    std::vector<int> counts_;
};

// Marks the opening that holds `start` and its rim as opened, as one click
// would. An explicit stack: a 40 × 40 blank board would nest 1600 calls.
void openFrom(const Board& board, int start, std::vector<std::uint8_t>& opened) {
    std::vector<int> blanks{start};
    // The start is marked before the loop, so no neighbour's visit can push it again.
    opened[static_cast<std::size_t>(start)] = 1;
    while (!blanks.empty()) {
        const int cell = blanks.back();
        blanks.pop_back();
        board.forNeighbours(cell, [&](int next) {
            // A cell already opened is never pushed twice; rim numbers are marked opened but not
            // expanded, since only blanks spread.
            if (opened[static_cast<std::size_t>(next)] != 0) return;
            opened[static_cast<std::size_t>(next)] = 1;
            if (board.isBlank(next)) blanks.push_back(next);
        });
    }
}

}  // namespace

int threeBV(int rows, int columns, const std::vector<std::uint8_t>& mines) {
    assert(rows >= 0 && columns >= 0 && mines.size() == static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) &&
           "pass one mine entry per cell, row by row");
    const Board board(rows, columns, mines);
    std::vector<std::uint8_t> opened(mines.size(), 0);
    int clicks = 0;
    // Openings first: a number on an opening's rim comes free with it.
    for (int cell = 0; cell < board.size(); ++cell) {
        // A blank already reached by an earlier flood is part of that opening and costs nothing
        // more.
        if (board.isBlank(cell) && opened[static_cast<std::size_t>(cell)] == 0) {
            openFrom(board, cell, opened);
            ++clicks;
        }
    }
    for (int cell = 0; cell < board.size(); ++cell) {
        // Any safe cell still unopened is a number on no opening's rim. For a 1 × 3 board with a
        // mine in cell 2, cell 0 is blank, the flood opens cells 0 and 1, and the result is 1.
        if (!board.isMine(cell) && opened[static_cast<std::size_t>(cell)] == 0) ++clicks;
    }
    return clicks;
}
