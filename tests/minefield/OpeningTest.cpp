// Opening cells: the flood fill's order and where it stops, and the mine
// guard.
#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "MinefieldFixture.h"

using minefield_test::Layout;

namespace {

using CellPosition = std::pair<int, int>;

// Fixture whose helpers let the tests compare the engine's flood fill with a recursive reference.
// One helper reads the opening order back from the engine's arrival stamps. The other copies the
// board's values into a reference that opens cells by the stated rule.
class OpeningTest : public minefield_test::MinefieldFixture {
protected:
    // The numbered cells in the order they were opened: each one got its
    // number sprite as it opened, and the engine stamps every child added.
    static std::vector<CellPosition> numbersInOpeningOrder(const BoardLayer* board) {
        // Each tuple holds the arrival stamp first, so sorting by tuple orders the cells by stamp
        // and uses row and column only to break ties.
        std::vector<std::tuple<std::uint64_t, int, int>> stamped;
        for (const CellRef& cell : cellsOf(board)) {
            // Blank cells get no number sprite, and cells whose value is below 1 carry no stamp to
            // read, so only opened numbered cells take part.
            if (!cell.opened() || cell.value() < 1) continue;
            EXPECT_EQ(cell->getChildrenCount(), 1U);
            // The expectation above reports a wrong child count; this guard keeps front() from
            // being called on an empty child list.
            if (cell->getChildrenCount() == 1) {
                stamped.emplace_back(cell->getChildren().front()->getOrderOfArrival(), cell.row, cell.column);
            }
        }
        std::sort(stamped.begin(), stamped.end());
        std::vector<CellPosition> order;
        for (const auto& [stamp, r, c] : stamped) order.emplace_back(r, c);
        return order;
    }

    // The fill as the rule is stated: recursive, each cell opened before its
    // neighbours are visited, neighbours in the order NW, N, NE, W, E, SW, S,
    // SE. Records the numbered cells it opens.
    struct ReferenceFill {
        std::vector<std::vector<int>> values;
        std::vector<std::vector<bool>> opened;
        std::vector<CellPosition> numbers;

        // Out-of-range and already opened cells end the call. A cell is marked opened before its
        // neighbours are visited, so two adjacent blanks never recurse into each other forever.
        // For example, a blank at (1,1) fully explores (0,0) and everything reached from it before
        // it looks at (0,1).
        void open(int r, int c) {
            // Reading values.front() needs at least one row, which referenceFor always supplies
            // from a board.
            if (r < 0 || c < 0 || r >= static_cast<int>(values.size()) ||
                c >= static_cast<int>(values.front().size()) || opened[index(r)][index(c)]) {
                return;
            }
            opened[index(r)][index(c)] = true;
            const int value = values[index(r)][index(c)];
            if (value > 0) numbers.emplace_back(r, c);
            // Any nonzero value stops the spread, including negative ones. Only values above zero
            // are recorded as numbers.
            if (value != 0) return;
            static constexpr std::array<CellPosition, 8> OFFSETS = {
                {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
            for (const auto& [dr, dc] : OFFSETS) open(r + dr, c + dc);
        }
        static std::size_t index(int i) { return static_cast<std::size_t>(i); }
    };

    // Copies every value and starts with all cells closed. The copy is only meaningful after the
    // first opening, because that opening lays the mines.
    static ReferenceFill referenceFor(const BoardLayer* board) {
        ReferenceFill fill;
        const Minefield& field = board->minefield();
        for (int r = 0; r < field.rows(); ++r) {
            fill.values.emplace_back();
            fill.opened.emplace_back(static_cast<std::size_t>(field.columns()), false);
            for (int c = 0; c < field.columns(); ++c) fill.values.back().push_back(field.cell(r, c).value);
        }
        return fill;
    }
};

TEST_F(OpeningTest, FloodFillOpensDepthFirstInNeighbourOrder) {
    for (unsigned int seed : {3U, 11U, 29U}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        random_source::fixSeed(seed);
        // Each seed gives a different mine layout, and the test closes with clearStage so the next
        // seed starts on an empty stage.
        BoardLayer* board = showBoard(90, 30, 30);
        const CellRef first = cellAt(board, 14, 17);
        // The first opening lays the mines; opening changes no value, so the
        // reference is worked out from the board it left.
        ASSERT_TRUE(first.open());
        ReferenceFill reference = referenceFor(board);
        reference.open(14, 17);

        // Requiring more than 20 numbered cells makes the order check below cover a long fill
        // rather than a trivial one.
        ASSERT_GT(reference.numbers.size(), 20U);
        EXPECT_EQ(numbersInOpeningOrder(board), reference.numbers);
        clearStage();
    }
}

TEST_F(OpeningTest, FloodFillStopsAtFlagsAndNumbersAndOpensNumbersOnly) {
    struct Case {
        const char* name;
        Layout layout;
        std::vector<CellPosition> flags;
        Layout after;
    };
    // In the expected layouts, F is a flag, # is a closed cell and digits are opened values. In
    // the wall of numbers, the 2, 3, 2 column stops the fill, so columns 3 and 4 stay closed.
    const Case cases[] = {
        {"a wall of flags",
         {".....", ".....", ".....", "....*"},
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}},
         {"00F##", "00F##", "00F##", "00F#*"}},
        {"a wall of numbers", {"..*..", "..*..", "..*.."}, {}, {"02*##", "03*##", "02*##"}},
        {"a flag inside the region", {"....", "....", "...*"}, {{1, 1}}, {"0000", "0F11", "001*"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BoardLayer* board = showLayout(test.layout);
        for (const auto& [r, c] : test.flags) cellAt(board, r, c).toggleFlag();
        EXPECT_TRUE(cellAt(board, 0, 0).open());
        EXPECT_EQ(stateOf(board), test.after);
        // The fill neither opens a flagged cell nor clears its flag sprite.
        for (const auto& [r, c] : test.flags) EXPECT_TRUE(shows(cellAt(board, r, c), "Mine_Flag.png"));
        clearStage();
    }
}

TEST_F(OpeningTest, OpenCellsShowTheOpenImageAndTheirNumberAtTheCentre) {
    BoardLayer* board = showLayout({"*..", "..."});
    const CellRef one = cellAt(board, 0, 1);
    ASSERT_TRUE(one.open());

    EXPECT_TRUE(shows(one, "Mine_Open.png"));
    ASSERT_EQ(one->getChildrenCount(), 1U);
    const auto* number = dynamic_cast<const engine::Sprite*>(one->getChildren().front());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getSpriteFrame(), sharedFrameCache->getSpriteFrameByName("Mine_1.png"));
    // The number sprite is placed at (20, 20) inside the cell.
    EXPECT_EQ(number->getPosition(), engine::Vec2(20.0F, 20.0F));

    const CellRef blank = cellAt(board, 1, 2);
    ASSERT_TRUE(blank.open());
    EXPECT_TRUE(shows(blank, "Mine_Open.png"));
    EXPECT_EQ(blank->getChildrenCount(), 0U);
}

TEST_F(OpeningTest, FlaggedOpenAndExplodedCellsRefuseWithoutUsingTheGuard) {
    BoardLayer* board = showLayout({"*..", "...", "..*"});
    const CellRef flagged = cellAt(board, 0, 1);
    flagged.toggleFlag();
    const CellRef open = cellAt(board, 1, 1);
    open.open();
    const CellRef exploded = cellAt(board, 2, 2);
    exploded.open();
    // Board state and health are captured here so that the refused openings below can be shown to
    // change nothing.
    const Layout before = stateOf(board);
    const float health = livingHero()->health;

    livingHero()->mineGuard = true;
    for (const CellRef& cell : {flagged, open, exploded}) EXPECT_FALSE(cell.open());
    EXPECT_TRUE(livingHero()->mineGuard);
    EXPECT_EQ(stateOf(board), before);
    EXPECT_FLOAT_EQ(livingHero()->health, health);
}

TEST_F(OpeningTest, TheGuardIsUsedUpByAnyOpeningAndTheNextMineExplodes) {
    BoardLayer* board = showLayout({"*..", "...", "..."});
    livingHero()->mineGuard = true;

    // Opening a safe cell also spends the guard, so the mine opened next explodes.
    EXPECT_TRUE(cellAt(board, 1, 1).open());
    EXPECT_FALSE(livingHero()->mineGuard);
    EXPECT_TRUE(cellAt(board, 0, 0).open());
    EXPECT_EQ(cellAt(board, 0, 0).value(), Minefield::MINE_EXPLODED);
    EXPECT_FLOAT_EQ(livingHero()->health, 1.0F - Minefield::EXPLOSION_DAMAGE);
}

TEST_F(OpeningTest, AGuardedMineOpensHarmlesslyUntilANeighbourGoesOff) {
    BoardLayer* board = showLayout({"**.", "...", "..."});
    const CellRef guarded = cellAt(board, 0, 0);
    livingHero()->mineGuard = true;

    EXPECT_TRUE(guarded.open());
    EXPECT_EQ(guarded.value(), Minefield::MINE_GUARDED);
    EXPECT_TRUE(guarded.opened());
    EXPECT_FALSE(guarded.flagged());
    EXPECT_TRUE(shows(guarded, "Mine_Open_Mine.png"));
    EXPECT_FALSE(livingHero()->mineGuard);
    EXPECT_FLOAT_EQ(livingHero()->health, 1.0F);
    // After 120 steps with no neighbouring explosion, the guarded mine still holds its guarded
    // value and refuses a second opening.
    step(120);
    EXPECT_EQ(guarded.value(), Minefield::MINE_GUARDED);
    EXPECT_FALSE(guarded.open());

    // Opening the unguarded neighbouring mine costs health once. After the following steps the
    // guarded mine explodes as well and costs health a second time.
    EXPECT_TRUE(cellAt(board, 0, 1).open());
    EXPECT_FLOAT_EQ(livingHero()->health, 0.95F);
    step(120);
    EXPECT_EQ(guarded.value(), Minefield::MINE_EXPLODED);
    EXPECT_TRUE(shows(guarded, "Mine_Open_Boom6.png"));
    EXPECT_FLOAT_EQ(livingHero()->health, 0.90F);
}

}  // namespace
