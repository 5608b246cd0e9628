// 3BV on boards counted by hand: openings one click each (diagonal blanks
// join), the numbers on their rims free, every other number one click.

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "minefield/ThreeBV.h"

namespace {

struct HandCounted {
    const char* label;
    std::vector<std::string> picture;  // '*' a mine, '.' a safe cell
    int threeBV;
};

void PrintTo(const HandCounted& board, std::ostream* out) { *out << board.label; }

std::vector<std::uint8_t> minesOf(const std::vector<std::string>& picture) {
    std::vector<std::uint8_t> mines;
    for (const std::string& row : picture) {
        for (const char cell : row) mines.push_back(cell == '*' ? 1 : 0);
    }
    return mines;
}

class ThreeBVOf : public ::testing::TestWithParam<HandCounted> {};

TEST_P(ThreeBVOf, BoardCountedByHand) {
    const HandCounted& board = GetParam();
    const int rows = static_cast<int>(board.picture.size());
    const int columns = static_cast<int>(board.picture.front().size());
    EXPECT_EQ(threeBV(rows, columns, minesOf(board.picture)), board.threeBV);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ThreeBVOf,
    ::testing::Values(HandCounted{"OneSafeCell", {"."}, 1}, HandCounted{"OnlyMines", {"**", "**"}, 0},
                      HandCounted{"NoMinesIsOneOpening", {"....", "....", "...."}, 1},
                      // Every safe cell touches the mine: no opening, a click each.
                      HandCounted{"NoOpening", {"...", ".*.", "..."}, 8},
                      HandCounted{"TwoOpeningsApart", {"..*.."}, 2},
                      // The 2 between the mines is on neither opening's rim.
                      HandCounted{"ANumberNoOpeningReaches", {"..*..", ".....", "..*.."}, 3},
                      // The 2 in the middle is on both rims and is not counted again.
                      HandCounted{"OpeningsTouchAtTheirRims", {"..*", "...", "*.."}, 2},
                      // The blanks meet only corner to corner: still one opening.
                      HandCounted{"BlanksJoinedDiagonally", {"...*", "....", "....", "*..."}, 1},
                      HandCounted{"OpeningsInCornersAndLoneNumbers", {"...*", "..*.", ".*..", "*..."}, 6}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
