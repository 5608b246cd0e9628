// Flags and the chord on a cell: the preview, the release that opens every
// neighbour when the known mines around a number match it, and the cancel.
#include <utility>

#include "MinefieldFixture.h"

using minefield_test::Layout;

namespace {

using CellPosition = std::pair<int, int>;

// Adds nothing to the minefield fixture; the flag and chord tests below use its board helpers as
// they are.
class FlagChordTest : public minefield_test::MinefieldFixture {};

TEST_F(FlagChordTest, AFlagComesAndGoesOnClosedCellsOnly) {
    BoardLayer* board = showLayout({"*..", "...", "..."});
    const CellRef mine = cellAt(board, 0, 0);
    const CellRef safe = cellAt(board, 2, 2);

    // Both a mine and a safe cell: while flagged, open() refuses the cell whatever lies under it,
    // and a second toggle brings back the closed sprite.
    for (const CellRef& cell : {mine, safe}) {
        cell.toggleFlag();
        EXPECT_TRUE(cell.flagged());
        EXPECT_TRUE(shows(cell, "Mine_Flag.png"));
        EXPECT_FALSE(cell.open());
        cell.toggleFlag();
        EXPECT_FALSE(cell.flagged());
        EXPECT_TRUE(shows(cell, "Mine_Close.png"));
    }

    // (1,1) touches the mine at (0,0), so it opens as a 1 without flooding; flagging an opened
    // cell is then ignored.
    const CellRef open = cellAt(board, 1, 1);
    open.open();
    open.toggleFlag();
    EXPECT_FALSE(open.flagged());
    EXPECT_TRUE(shows(open, "Mine_Open.png"));
    // Nothing here opened the mine, so it still reads MINE rather than exploded.
    EXPECT_EQ(mine.value(), Minefield::MINE);
}

// One chord scenario: the board, the opened number at its centre, the cells flagged and opened
// before the chord, whether the release fires, and the board and health afterwards.
struct ChordCase {
    const char* name;
    Layout layout;
    CellPosition centre;
    std::vector<CellPosition> flags;
    std::vector<CellPosition> openedFirst;  // opened before the chord (mines explode)
    bool fires;
    Layout after;
    float health;
};

class ChordTest : public minefield_test::MinefieldFixture, public testing::WithParamInterface<ChordCase> {};

TEST_P(ChordTest, PreviewThenRelease) {
    const ChordCase& test = GetParam();
    BoardLayer* board = showLayout(test.layout);
    const CellRef centre = cellAt(board, test.centre.first, test.centre.second);
    // A chord needs an opened number, so the case stops here if the centre does not open.
    ASSERT_TRUE(centre.open());
    for (const auto& [r, c] : test.flags) cellAt(board, r, c).toggleFlag();
    for (const auto& [r, c] : test.openedFirst) cellAt(board, r, c).open();

    // With true the preview puts the check sprite on closed, unflagged neighbours even when the
    // chord will not fire, and sets chordReady only when it will.
    board->previewChord(centre.at(), true);
    EXPECT_EQ(centre.chordReady(), test.fires);
    for (const CellRef& neighbour : centre.neighbours()) {
        if (neighbour.flagged()) {
            EXPECT_TRUE(shows(neighbour, "Mine_Flag.png"));
        }
        if (!neighbour.flagged() && !neighbour.opened()) {
            EXPECT_TRUE(shows(neighbour, "Mine_Close_Check.png"));
        }
    }

    // chordAt returns whether it opened the neighbours; in both outcomes the check sprites go back
    // to Mine_Close.
    EXPECT_EQ(board->chordAt(centre.at()), test.fires);
    EXPECT_EQ(stateOf(board), test.after);
    EXPECT_FLOAT_EQ(livingHero()->health, test.health);
    for (const CellRef& neighbour : centre.neighbours()) {
        if (!neighbour.flagged() && !neighbour.opened()) {
            EXPECT_TRUE(shows(neighbour, "Mine_Close.png"));
        }
    }
}

// In TwoFlagsOnATwo the 2 at (1,1) sees flags on both of its mines, so the release opens the other
// six neighbours and health stays at 1.0; in AFlagAndAnExplodedMineOnATwo the exploded mine counts
// as known, and its blast alone costs the 0.05.
INSTANTIATE_TEST_SUITE_P(
    OnANumber, ChordTest,
    testing::Values(
        ChordCase{
            "TwoFlagsOnATwo", {"*.*", "...", "..."}, {1, 1}, {{0, 0}, {0, 2}}, {}, true, {"F2F", "121", "000"}, 1.0F},
        ChordCase{"AFlagAndAnExplodedMineOnATwo",
                  {"*.*", "...", "..."},
                  {1, 1},
                  {{0, 0}},
                  {{0, 2}},
                  true,
                  {"F2X", "121", "000"},
                  0.95F},
        ChordCase{"OneFlagOnATwo", {"*.*", "...", "..."}, {1, 1}, {{0, 0}}, {}, false, {"F#*", "#2#", "###"}, 1.0F},
        // The only flag is on a safe cell: the real mine is opened and explodes.
        ChordCase{"AWrongFlagOnAOne", {"*..", "...", "..."}, {1, 1}, {{0, 1}}, {}, true, {"XF0", "110", "000"}, 0.95F}),
    [](const testing::TestParamInfo<ChordCase>& param) { return std::string(param.param.name); });

TEST_F(FlagChordTest, AGuardedMineCountsAsAKnownMine) {
    BoardLayer* board = showLayout({"*.*", "...", "..."});
    const CellRef centre = cellAt(board, 1, 1);
    centre.open();
    // With mineGuard set, opening the mine at (0,0) leaves it shown as G at no health cost, and
    // with the flag on (0,2) the 2 is matched.
    livingHero()->mineGuard = true;
    cellAt(board, 0, 0).open();
    cellAt(board, 0, 2).toggleFlag();

    board->previewChord(centre.at(), true);
    EXPECT_TRUE(board->chordAt(centre.at()));
    EXPECT_EQ(stateOf(board), (Layout{"G2F", "121", "000"}));
    EXPECT_FLOAT_EQ(livingHero()->health, 1.0F);
}

TEST_F(FlagChordTest, NoChordWithoutClosedNeighboursOrOnAClosedOrExplodedCell) {
    BoardLayer* board = showLayout({"*..", "...", "..*"});
    const CellRef centre = cellAt(board, 1, 1);
    const CellRef closed = cellAt(board, 0, 1);
    // (0,1) is still closed, so previewing it arms nothing and leaves the unopened centre on its
    // closed sprite.
    board->previewChord(closed.at(), true);
    EXPECT_FALSE(closed.chordReady());
    EXPECT_TRUE(shows(centre, "Mine_Close.png"));

    const CellRef exploded = cellAt(board, 2, 2);
    // (2,2) is a mine, so opening it explodes it; an exploded cell cannot chord.
    exploded.open();
    board->previewChord(exploded.at(), true);
    EXPECT_FALSE(exploded.chordReady());

    centre.open();
    cellAt(board, 0, 0).toggleFlag();
    // With these six, the flag at (0,0) and the exploded (2,2), every one of the centre's eight
    // neighbours is accounted for.
    for (const auto& [r, c] : {CellPosition{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}) {
        cellAt(board, r, c).open();
    }
    // Two known mines around a two, but nothing left to open.
    board->previewChord(centre.at(), true);
    EXPECT_FALSE(centre.chordReady());
}

TEST_F(FlagChordTest, CancellingThePreviewClosesTheHighlightedCellsAgain) {
    BoardLayer* board = showLayout({"*..", "...", "..."});
    const CellRef centre = cellAt(board, 1, 1);
    centre.open();
    cellAt(board, 0, 1).toggleFlag();
    board->previewChord(centre.at(), true);
    ASSERT_TRUE(shows(cellAt(board, 2, 2), "Mine_Close_Check.png"));

    // With false the preview ends without chording: the check sprites turn back to Mine_Close, the
    // flag stays, and the mine at (0,0) stays unopened.
    board->previewChord(centre.at(), false);
    for (const CellRef& neighbour : centre.neighbours()) {
        EXPECT_TRUE(shows(neighbour, neighbour.flagged() ? "Mine_Flag.png" : "Mine_Close.png"));
    }
    EXPECT_EQ(stateOf(board), (Layout{"*F#", "#1#", "###"}));
}

}  // namespace
