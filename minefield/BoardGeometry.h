// The shape of a board as the solver and the no-guess generator see it:
// cells numbered row by row (row × columns + column) and each cell's
// neighbours, worked out once.
#pragma once

#include <array>
#include <span>
#include <vector>

class BoardGeometry {
public:
    static constexpr int MAX_NEIGHBOURS = 8;

    BoardGeometry(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int cellCount() const { return rows_ * columns_; }
    int cellAt(int row, int column) const { return row * columns_ + column; }
    int rowOf(int cell) const { return cell / columns_; }
    int columnOf(int cell) const { return cell % columns_; }
    bool contains(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }
    // Whether two cells touch, a cell touching itself.
    bool touching(int first, int second) const;
    std::span<const int> neighbours(int cell) const;

private:
    struct Neighbourhood {
        std::array<int, MAX_NEIGHBOURS> cells{};
        int count = 0;
    };

    int rows_;
    int columns_;
    std::vector<Neighbourhood> neighbourhoods_;
};
