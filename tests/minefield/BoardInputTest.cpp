// The board driven through the engine's input router, in scene
// coordinates, with the director stepped frame by frame: clicks on release,
// mine placement at the first left click, the two-button chord, dragging,
// dead zones, zoom and the restart key.
#include <optional>
#include <utility>

#include "engine/events/EventKeyboard.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "screens/Game.h"

#include "../support/MissingFrame.h"
#include "../support/ScratchDirectory.h"
#include "MinefieldFixture.h"

using engine::KeyCode;
using engine::Vec2;
using minefield_test::Layout;
using CellPosition = std::pair<int, int>;

namespace {

constexpr int LEFT = 0;
constexpr int RIGHT = 1;
constexpr int MIDDLE = 2;

class BoardInputTest : public minefield_test::MinefieldFixture {
protected:
    static void press(int button, const Vec2& at) {
        input().mouseMoved(at);
        input().mouseButtonDown(button, at);
    }
    static void release(int button, const Vec2& at) {
        input().mouseMoved(at);
        input().mouseButtonUp(button, at);
    }
    static void clickAt(const BoardLayer* board, int row, int column, int button) {
        click(scenePointOf(board, row, column), button);
    }
    static void key(KeyCode keyCode) {
        input().keyDown(keyCode);
        input().keyUp(keyCode);
    }
    // The areas the game screen keeps from its board.
    static BoardLayer* withGameDeadZones(BoardLayer* board) {
        board->setDeadZones({Game::BOARD_DEAD_ZONES.begin(), Game::BOARD_DEAD_ZONES.end()});
        return board;
    }
    // A board on a game screen: the screen a restart replaces, and the one
    // that builds the next. A restart after a click records the mission
    // given up in "Hero.stats", in the scratch folder.
    BoardLayer* showGameBoard(int mines, int rows, int columns) {
        engine::Scene* scene = Game::createScene(navigator.hero(), mines, rows, columns);
        runScene(scene);
        return static_cast<BoardLayer*>(scene->getChildren().front()->getChildByTag(Game::TAG_BOARD));
    }

    // A 16 × 16 board opened by a first left click in its middle.
    BoardLayer* openedBoard() {
        BoardLayer* board = showBoard(40, 16, 16);
        clickAt(board, 8, 8, LEFT);
        step();
        return board;
    }

    static bool isSafeClosed(const CellRef& cell) { return !cell.opened() && !cell.flagged() && cell.value() >= 0; }

    // An open "1" whose one mine is still closed and which has another
    // closed safe neighbour, so that a chord has something to open.
    static std::optional<CellRef> openOneWithClosedNeighbours(BoardLayer* board) {
        for (const CellRef& cell : cellsOf(board)) {
            if (!cell.opened() || cell.value() != 1) continue;
            for (const CellRef& neighbour : cell.neighbours()) {
                if (isSafeClosed(neighbour)) return cell;
            }
        }
        return std::nullopt;
    }

    static std::optional<CellRef> mineAround(const CellRef& cell) {
        for (const CellRef& neighbour : cell.neighbours()) {
            if (neighbour.value() == Minefield::MINE) return neighbour;
        }
        return std::nullopt;
    }

    static Vec2 centreOf(const CellRef& cell) { return cell->convertToWorldSpace(Vec2(20.0F, 20.0F)); }

private:
    const ScratchDirectory scratch_{ScratchDirectory::Enter::YES};
};

TEST_F(BoardInputTest, TheFirstLeftClickLaysTheMinesThenOpensABlankRegion) {
    BoardLayer* board = showBoard(1, 6, 6);
    press(LEFT, scenePointOf(board, 2, 3));
    EXPECT_EQ(countMines(board), 0);
    release(LEFT, scenePointOf(board, 2, 3));

    const CellRef first = cellAt(board, 2, 3);
    EXPECT_TRUE(first.opened());
    EXPECT_EQ(first.value(), 0);
    EXPECT_LE(countMines(board), 1);
    for (const CellRef& cell : cellsOf(board)) EXPECT_EQ(cell.opened(), cell.value() != Minefield::MINE);
}

TEST_F(BoardInputTest, AFirstClickOnAFlaggedCellLaysTheMinesButOpensNothing) {
    BoardLayer* board = showBoard(10, 6, 6);
    clickAt(board, 2, 2, RIGHT);
    EXPECT_EQ(countMines(board), 0);

    clickAt(board, 2, 2, LEFT);
    EXPECT_GT(countMines(board), 0);
    for (const CellRef& cell : cellsOf(board)) EXPECT_FALSE(cell.opened());
    // The mines are laid once only.
    const int mines = countMines(board);
    clickAt(board, 2, 2, RIGHT);
    clickAt(board, 2, 2, LEFT);
    EXPECT_TRUE(cellAt(board, 2, 2).opened());
    EXPECT_EQ(countMines(board), mines);
}

TEST_F(BoardInputTest, TheMiddleButtonAndReleasesOffTheGridDoNothing) {
    BoardLayer* board = showBoard(10, 6, 6);
    clickAt(board, 2, 2, MIDDLE);
    click(BOARD_ORIGIN + Vec2(300.0F, 100.0F), LEFT);
    click(BOARD_ORIGIN + Vec2(300.0F, 100.0F), RIGHT);

    EXPECT_EQ(countMines(board), 0);
    EXPECT_EQ(stateOf(board), Layout(6, "######"));
}

// Left, then right, pressed over an open "1" whose mine is flagged; the
// release of either button opens the other neighbours, the release of the
// other one changes nothing more.
class ChordReleaseOrderTest : public BoardInputTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ChordReleaseOrderTest, TheFirstReleaseFiresTheSecondIsAnOrdinaryClick) {
    const auto [firstReleased, secondReleased] = GetParam();
    BoardLayer* board = openedBoard();
    const std::optional<CellRef> foundOne = openOneWithClosedNeighbours(board);
    ASSERT_TRUE(foundOne.has_value());
    const CellRef one = *foundOne;
    const std::optional<CellRef> foundMine = mineAround(one);
    ASSERT_TRUE(foundMine.has_value());
    const CellRef mine = *foundMine;
    click(centreOf(mine), RIGHT);
    ASSERT_TRUE(mine.flagged());

    const Vec2 at = centreOf(one);
    press(LEFT, at);
    input().mouseButtonDown(RIGHT, at);
    step();
    for (const CellRef& neighbour : one.neighbours()) {
        if (isSafeClosed(neighbour)) {
            EXPECT_TRUE(shows(neighbour, "Mine_Close_Check.png"));
        }
    }

    input().mouseButtonUp(firstReleased, at);
    for (const CellRef& neighbour : one.neighbours()) {
        EXPECT_TRUE(neighbour.opened() || neighbour == mine);
    }
    EXPECT_TRUE(mine.flagged());
    const Layout afterChord = stateOf(board);

    step();
    input().mouseButtonUp(secondReleased, at);
    step();
    EXPECT_EQ(stateOf(board), afterChord);
    EXPECT_FLOAT_EQ(livingHero()->health, 1.0F);
}

INSTANTIATE_TEST_SUITE_P(BothButtons, ChordReleaseOrderTest,
                         testing::Values(std::pair{LEFT, RIGHT}, std::pair{RIGHT, LEFT}));

// A chord pressed and released between two frames gets no preview frame: the
// release must judge the flags as they are then. Before it, an earlier chord
// on the same "1" was previewed with its mine flagged and then abandoned (the
// pointer moved off onto the flag, where the releases took the flag away).
TEST_F(BoardInputTest, AChordBetweenTwoFramesJudgesTheFlagsAtItsRelease) {
    struct Case {
        const char* name;
        bool previewedEarlierWithTheFlag;
        bool flaggedAtTheChord;
        bool opens;
    };
    const Case cases[] = {
        {"the flag was taken away since the last preview", true, false, false},
        {"the flag is set and no frame ever previewed", false, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BoardLayer* board = openedBoard();
        const std::optional<CellRef> foundOne = openOneWithClosedNeighbours(board);
        ASSERT_TRUE(foundOne.has_value());
        const CellRef one = *foundOne;
        const std::optional<CellRef> foundMine = mineAround(one);
        ASSERT_TRUE(foundMine.has_value());
        const CellRef mine = *foundMine;
        click(centreOf(mine), RIGHT);
        if (test.previewedEarlierWithTheFlag) {
            press(LEFT, centreOf(one));
            input().mouseButtonDown(RIGHT, centreOf(one));
            step();
            input().mouseMoved(centreOf(mine));
            input().mouseButtonUp(LEFT, centreOf(mine));
            input().mouseButtonUp(RIGHT, centreOf(mine));
        }
        ASSERT_EQ(mine.flagged(), test.flaggedAtTheChord);

        press(LEFT, centreOf(one));
        input().mouseButtonDown(RIGHT, centreOf(one));
        input().mouseButtonUp(LEFT, centreOf(one));
        input().mouseButtonUp(RIGHT, centreOf(one));

        EXPECT_EQ(mine.value(), Minefield::MINE) << "the mine did not go off";
        EXPECT_FLOAT_EQ(livingHero()->health, 1.0F);
        int closedSafeNeighbours = 0;
        for (const CellRef& neighbour : one.neighbours()) closedSafeNeighbours += isSafeClosed(neighbour) ? 1 : 0;
        EXPECT_EQ(closedSafeNeighbours == 0, test.opens);
        clearStage();
    }
}

// Both buttons pressed over an open number, then the pointer moves to a
// closed cell: the preview goes, and a release is an ordinary click there.
class ChordMovedOffTest : public BoardInputTest, public testing::WithParamInterface<int> {};

TEST_P(ChordMovedOffTest, ThePreviewGoesAndTheReleaseActsOnTheCellUnderThePointer) {
    const int released = GetParam();
    BoardLayer* board = openedBoard();
    const std::optional<CellRef> foundOne = openOneWithClosedNeighbours(board);
    ASSERT_TRUE(foundOne.has_value());
    const CellRef one = *foundOne;
    std::optional<CellRef> foundTarget;
    for (const CellRef& neighbour : one.neighbours()) {
        if (isSafeClosed(neighbour)) foundTarget = neighbour;
    }
    ASSERT_TRUE(foundTarget.has_value());
    const CellRef target = *foundTarget;

    press(LEFT, centreOf(one));
    input().mouseButtonDown(RIGHT, centreOf(one));
    step();
    ASSERT_TRUE(shows(target, "Mine_Close_Check.png"));
    input().mouseMoved(centreOf(target));
    step();
    for (const CellRef& neighbour : one.neighbours()) {
        if (!neighbour.opened() && !neighbour.flagged()) {
            EXPECT_TRUE(shows(neighbour, "Mine_Close.png"));
        }
    }

    input().mouseButtonUp(released, centreOf(target));
    EXPECT_EQ(target.opened(), released == LEFT);
    EXPECT_EQ(target.flagged(), released == RIGHT);
}

INSTANTIATE_TEST_SUITE_P(EitherButton, ChordMovedOffTest, testing::Values(LEFT, RIGHT));

// What the player hears from one click on the board: a click for an opened
// cell and for a flag, nothing for a right click on an open cell, nothing for
// a mine opened under the guard.
TEST_F(BoardInputTest, OneClickMakesOneSoundOrNone) {
    struct Case {
        const char* name;
        bool openTheCellFirst;
        bool guardArmed;
        CellPosition cell;
        int button;
        int sounds;
    };
    const Case cases[] = {
        {"opening a numbered cell", false, false, {1, 1}, LEFT, 1},
        {"flagging a closed cell", false, false, {1, 1}, RIGHT, 1},
        {"a right click on an open cell", true, false, {1, 1}, RIGHT, 0},
        {"opening a mine under the guard", false, true, {0, 0}, LEFT, 0},
    };
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BoardLayer* board = showLayout({"*..", "...", "..."});
        if (test.openTheCellFirst) cellAt(board, test.cell.first, test.cell.second).open();
        livingHero()->mineGuard = test.guardArmed;
        audio->stopAllEffects();
        const unsigned int effectsBefore = audio->lastEffectId();

        clickAt(board, test.cell.first, test.cell.second, test.button);
        EXPECT_EQ(static_cast<int>(audio->lastEffectId() - effectsBefore), test.sounds);
        clearStage();
    }
    audio->stopAllEffects();
}

// A right-button drag moves the board with the pointer; it still counts as
// a click (a flag) while the board moved no more than 3 units on each axis.
TEST_F(BoardInputTest, ARightDragMovesTheBoardAndOnlyAShortOneStillFlags) {
    struct Case {
        Vec2 drag;
        bool flags;
    };
    const Case cases[] = {
        {{40.0F, 0.0F}, false}, {{0.0F, -40.0F}, false}, {{3.0F, 0.0F}, true}, {{4.0F, 0.0F}, false},
        {{3.0F, -3.0F}, true},  {{-3.0F, 4.0F}, false},  {{0.0F, 0.0F}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << test.drag.x << ", " << test.drag.y);
        BoardLayer* board = showBoard(10, 8, 8);
        const Vec2 start = scenePointOf(board, 3, 3);
        press(RIGHT, start);
        input().mouseMoved(start + test.drag * 0.5F);
        input().mouseMoved(start + test.drag);
        input().mouseButtonUp(RIGHT, start + test.drag);

        EXPECT_EQ(board->getPosition(), BOARD_ORIGIN + test.drag);
        EXPECT_EQ(cellAt(board, 3, 3).flagged(), test.flags);
        clearStage();
    }
}

TEST_F(BoardInputTest, ReleasesOverTheDeadZonesAreNotClicks) {
    struct Case {
        Vec2 at;
        bool flags;
    };
    const Case cases[] = {
        {{114.0F, 481.0F}, false},  // over the portrait and the bag
        {{100.0F, 271.0F}, false}, {{100.0F, 270.5F}, true},  {{219.0F, 691.0F}, false},
        {{219.5F, 500.0F}, true},  {{944.0F, 663.0F}, false},                           // over the top-right button
        {{916.5F, 663.0F}, true},  {{971.0F, 678.0F}, false}, {{79.0F, 40.0F}, false},  // over the bottom-left button
        {{79.0F, 60.5F}, true},    {{39.0F, 20.0F}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "at " << test.at.x << ", " << test.at.y);
        // 26 × 18 cells from the origin cover the whole screen.
        BoardLayer* board = withGameDeadZones(showBoard(10, 18, 26, Vec2::ZERO));
        click(test.at, RIGHT);
        int flags = 0;
        for (const CellRef& cell : cellsOf(board)) flags += cell.flagged() ? 1 : 0;
        EXPECT_EQ(flags, test.flags ? 1 : 0);
        clearStage();
    }
}

TEST_F(BoardInputTest, AReleaseOverADeadZoneForgetsBothButtons) {
    const BoardLayer* board = withGameDeadZones(showBoard(10, 6, 6));
    press(LEFT, Vec2(944.0F, 663.0F));
    input().mouseButtonDown(RIGHT, Vec2(944.0F, 663.0F));
    ASSERT_TRUE(board->leftButtonHeld() && board->rightButtonHeld());

    input().mouseButtonUp(RIGHT, Vec2(944.0F, 663.0F));
    EXPECT_FALSE(board->leftButtonHeld());
    EXPECT_FALSE(board->rightButtonHeld());
}

TEST_F(BoardInputTest, TheWheelAndTheXAndZKeysZoomWithinTheirLimits) {
    enum class Input { WHEEL_TOWARDS, WHEEL_AWAY, WHEEL_STILL, KEY_X, KEY_Z };
    struct Case {
        float startScale;
        Input input;
        int times;
        float scale;
    };
    const Case cases[] = {
        {0.5F, Input::WHEEL_TOWARDS, 10, 0.3F}, {1.0F, Input::WHEEL_TOWARDS, 1, 0.9F},
        {1.0F, Input::WHEEL_AWAY, 1, 1.1F},     {1.95F, Input::WHEEL_AWAY, 1, 2.0F},
        {1.0F, Input::WHEEL_AWAY, 15, 2.0F},    {2.5F, Input::WHEEL_STILL, 1, 2.0F},
        {2.5F, Input::WHEEL_TOWARDS, 1, 2.0F},  {0.3F, Input::KEY_X, 1, 0.3F},
        {1.0F, Input::KEY_X, 3, 0.7F},          {2.5F, Input::KEY_X, 1, 2.4F},
        {2.0F, Input::KEY_Z, 1, 2.0F},          {0.3F, Input::KEY_Z, 2, 0.5F},
        {2.5F, Input::KEY_Z, 1, 2.0F},          {0.1F, Input::KEY_Z, 1, 0.2F},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "from " << test.startScale << ", input " << static_cast<int>(test.input)
                                        << " x" << test.times);
        BoardLayer* board = showBoard(10, 8, 8);
        board->setScale(test.startScale);
        for (int i = 0; i < test.times; ++i) {
            switch (test.input) {
                case Input::WHEEL_TOWARDS: input().mouseWheel(0.0F, 1.0F); break;
                case Input::WHEEL_AWAY: input().mouseWheel(0.0F, -1.0F); break;
                case Input::WHEEL_STILL: input().mouseWheel(1.0F, 0.0F); break;
                case Input::KEY_X: key(KeyCode::KEY_X); break;
                case Input::KEY_Z: key(KeyCode::KEY_Z); break;
            }
        }
        EXPECT_NEAR(board->getScale(), test.scale, 1e-5F);
        EXPECT_EQ(board->getPosition(), BOARD_ORIGIN);
        clearStage();
    }
}

TEST_F(BoardInputTest, ZoomingScalesAboutTheBottomLeftCornerAndClicksFollow) {
    BoardLayer* board = showBoard(10, 8, 8);
    key(KeyCode::KEY_X);
    key(KeyCode::KEY_X);
    EXPECT_EQ(cellAt(board, 7, 0)->convertToWorldSpace(Vec2::ZERO), BOARD_ORIGIN);
    // Cell (0, 7) now spans 32 units from (250 + 7 × 32, 55 + 7 × 32).
    click(BOARD_ORIGIN + Vec2(7.0F * 32.0F + 16.0F, 7.0F * 32.0F + 16.0F), RIGHT);
    EXPECT_TRUE(cellAt(board, 0, 7).flagged());
}

// F2 starts a new game screen with a board of the same size at any time, for
// the same hero.
TEST_F(BoardInputTest, F2RestartsWithTheSameSizeAndTheSameHero) {
    struct Case {
        const char* when;
        bool explode;
    };
    for (const Case& test : {Case{"before the first click", false}, Case{"while mines go off", true}}) {
        SCOPED_TRACE(test.when);
        restartRequested = false;
        livingHero()->health = 0.5F;
        BoardLayer* board = showGameBoard(12, 9, 11);
        engine::Scene* old = director()->getRunningScene();
        if (test.explode) {
            std::vector<std::uint8_t> mines(9 * 11, 0);
            mines[0] = mines[1] = 1;
            board->minefield().layMines(mines);
            cellAt(board, 0, 0).open();
        }
        const float health = livingHero()->health;

        key(KeyCode::KEY_F2);
        EXPECT_TRUE(restartRequested);
        step();
        engine::Scene* scene = director()->getRunningScene();
        ASSERT_NE(scene, old);
        ASSERT_EQ(scene->getChildrenCount(), 1U);
        const auto* game = dynamic_cast<const Game*>(scene->getChildren().front());
        ASSERT_NE(game, nullptr) << "a new game screen";
        const auto* fresh = dynamic_cast<const BoardLayer*>(game->getChildByTag(Game::TAG_BOARD));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->minefield().mineCount(), 12);
        EXPECT_EQ(fresh->minefield().rows(), 9);
        EXPECT_EQ(fresh->minefield().columns(), 11);
        EXPECT_EQ(countMines(fresh), 0);
        // The abandoned board's chain stops with it.
        step(120);
        EXPECT_FLOAT_EQ(livingHero()->health, health);
        clearStage();
    }
}

// When the new game screen cannot be built, F2 changes nothing: the mission
// on screen goes on, and no restart is recorded.
TEST_F(BoardInputTest, F2WithoutAGameScreenToShowChangesNothing) {
    BoardLayer* board = showGameBoard(12, 9, 11);
    engine::Scene* running = director()->getRunningScene();
    {
        const test_support::MissingFrame portrait("peo_head2_0.png");
        testing::internal::CaptureStderr();
        key(KeyCode::KEY_F2);
        step();
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_FALSE(restartRequested);
    EXPECT_EQ(director()->getRunningScene(), running);
    step();
    clickAt(board, 2, 2, RIGHT);
    EXPECT_TRUE(cellAt(board, 2, 2).flagged()) << "the board still plays";
}

// A scene pushed over the board (the game menu) takes the board's listeners
// away; popping it back brings new ones.
TEST_F(BoardInputTest, TheBoardListensOnlyWhileItIsOnScreen) {
    BoardLayer* board = showBoard(10, 6, 6);
    director()->pushScene(engine::Scene::create());
    step();
    clickAt(board, 1, 1, RIGHT);
    key(KeyCode::KEY_Z);
    EXPECT_FALSE(cellAt(board, 1, 1).flagged());
    EXPECT_FLOAT_EQ(board->getScale(), 1.0F);

    director()->popScene();
    step();
    clickAt(board, 1, 1, RIGHT);
    EXPECT_TRUE(cellAt(board, 1, 1).flagged());
}

}  // namespace
