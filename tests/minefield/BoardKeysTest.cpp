// The board played from the keyboard, through the engine's input router on a
// real game screen: the keys do what the mouse does, the cursor never leaves
// the grid, and the board scrolls to keep it in view.
#include <string>
#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "hud/Bag.h"
#include "minefield/BoardCursor.h"

#include "../hud/MissionFixture.h"

using engine::KeyCode;
using engine::Vec2;
using mission_test::Layout;

namespace {

constexpr int LEFT = 0;
constexpr int RIGHT = 1;

class BoardKeysTest : public mission_test::MissionFixture {
protected:
    enum class Act { OPEN, FLAG, CHORD };
    struct Move {
        Act act;
        int row, column;
    };
    // What a sequence of moves left behind.
    struct Outcome {
        Layout cells;
        float health;
        std::size_t itemsFound;
        int sounds;
    };

    static void key(KeyCode keyCode) {
        input().keyDown(keyCode);
        input().keyUp(keyCode);
    }
    static void keys(KeyCode keyCode, int times) {
        for (int i = 0; i < times; ++i) key(keyCode);
    }

    static const BoardCursor* cursorOf(const Game* game) { return boardOf(game)->cursor(); }

    // From wherever it is, through the top-left corner, to the cell; a
    // hidden cursor is shown first.
    static void cursorTo(int row, int column) {
        key(KeyCode::KEY_RIGHT_ARROW);
        key(KeyCode::KEY_PG_UP);
        key(KeyCode::KEY_HOME);
        keys(KeyCode::KEY_DOWN_ARROW, row);
        keys(KeyCode::KEY_RIGHT_ARROW, column);
    }

    static void byMouse(const Game* game, const Move& move) {
        const Vec2 at = scenePointOf(game, move.row, move.column);
        switch (move.act) {
            case Act::OPEN: click(at, LEFT); break;
            case Act::FLAG: click(at, RIGHT); break;
            case Act::CHORD:
                input().mouseMoved(at);
                input().mouseButtonDown(LEFT, at);
                input().mouseButtonDown(RIGHT, at);
                step();
                input().mouseButtonUp(LEFT, at);
                input().mouseButtonUp(RIGHT, at);
                break;
        }
    }

    static void byKeys(const Game* /*game*/, const Move& move) {
        cursorTo(move.row, move.column);
        key(move.act == Act::FLAG ? KeyCode::KEY_F : KeyCode::KEY_SPACE);
        if (move.act == Act::CHORD) step();
    }

    // A fresh game of the layout (or, with no layout, a 9 × 9 board whose
    // first opening lays its mines), the same random draws each time, and
    // items found often, so that the item draws are compared too.
    Outcome play(const Layout& layout, const std::vector<Move>& moves, void (*perform)(const Game*, const Move&)) {
        clearStageForAGame();
        Game* game = layout.empty() ? startGame(10, 9, 9) : startGameWithLayout(layout);
        boardOf(game)->minefield().setItemProbability(FREQUENT_ITEMS);
        random_source::fixSeed(SEED);
        random_source::seedFromClock();
        engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
        const unsigned int effectsBefore = audio->lastEffectId();
        for (const Move& move : moves) {
            // Free channels for each move, so that none of its effects is dropped.
            audio->stopAllEffects();
            perform(game, move);
        }
        // The frame after the last move: the board judges whether it is cleared.
        step();
        const auto sounds = static_cast<int>(audio->lastEffectId() - effectsBefore);
        audio->stopAllEffects();
        std::size_t items = 0;
        if (const Bag* bag = bagOf(game)) items = bag->getChildrenCount();
        return {stateOf(boardOf(game)), livingHero()->health, items, sounds};
    }

    void clearStageForAGame() {
        director()->reset();
        director()->setOpenGLView(&view());
        makeHero("测试英雄");
    }

    // One character per cell, as the board tests write it.
    static Layout stateOf(const BoardLayer* board) {
        const Minefield& field = board->minefield();
        Layout lines(static_cast<std::size_t>(field.rows()));
        for (int at = 0; at < field.cellCount(); ++at) {
            const Minefield::Cell& cell = field.cell(at);
            char symbol = static_cast<char>('0' + cell.value);
            if (cell.value == Minefield::MINE_EXPLODED) {
                symbol = 'X';
            } else if (cell.flagged) {
                symbol = 'F';
            } else if (cell.value == Minefield::MINE) {
                symbol = '*';
            } else if (!cell.opened) {
                symbol = '#';
            }
            lines[static_cast<std::size_t>(field.rowOf(at))] += symbol;
        }
        return lines;
    }

    // The cell's square on screen lies inside the board's view area.
    static bool inView(const Game* game, int row, int column) {
        const CellRef cell = cellAt(game, row, column);
        const Vec2 low = cell->convertToWorldSpace(Vec2::ZERO);
        const Vec2 high = cell->convertToWorldSpace(Vec2(BoardLayer::CELL_PITCH, BoardLayer::CELL_PITCH));
        const engine::Rect view = BoardLayer::VIEW_AREA;
        constexpr float SLACK = 1e-3F;
        return low.x >= view.getMinX() - SLACK && low.y >= view.getMinY() - SLACK && high.x <= view.getMaxX() + SLACK &&
               high.y <= view.getMaxY() + SLACK;
    }

    // Threshold 30,000 of 32,768 for the item draw of an opened cell.
    static constexpr double FREQUENT_ITEMS = 3.0;
};

// Each sequence played twice on the same board with the same draws, once by
// mouse and once by keys: the same cells, health, items and sounds.
TEST_F(BoardKeysTest, KeysPlayTheBoardExactlyAsTheMouseDoes) {
    const Layout field = {"*....", ".....", "..*..", ".....", "....*"};
    const Layout chain = {"**...", "*....", ".....", ".....", "....."};
    struct Case {
        const char* name;
        Layout layout;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {"the first opening lays the mines and opens a region", {}, {{Act::OPEN, 4, 4}}},
        {"a number, its mines flagged, then a chord on it",
         field,
         {{Act::OPEN, 1, 1}, {Act::FLAG, 0, 0}, {Act::FLAG, 2, 2}, {Act::CHORD, 1, 1}}},
        {"a blank region, then a mine", field, {{Act::OPEN, 0, 4}, {Act::OPEN, 4, 4}}},
        {"a flag set and taken away, an opening refused under a flag",
         field,
         {{Act::FLAG, 3, 3}, {Act::OPEN, 3, 3}, {Act::FLAG, 3, 3}, {Act::FLAG, 3, 3}}},
        {"a chord without its flags does nothing", field, {{Act::OPEN, 1, 1}, {Act::CHORD, 1, 1}}},
        {"a chord on a wrong flag sets off the mine",
         field,
         {{Act::OPEN, 1, 1}, {Act::FLAG, 0, 1}, {Act::FLAG, 2, 1}, {Act::CHORD, 1, 1}}},
        {"a chain of mines", chain, {{Act::OPEN, 0, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Outcome mouse = play(test.layout, test.moves, &BoardKeysTest::byMouse);
        const Outcome keyboard = play(test.layout, test.moves, &BoardKeysTest::byKeys);
        EXPECT_EQ(keyboard.cells, mouse.cells);
        EXPECT_FLOAT_EQ(keyboard.health, mouse.health);
        EXPECT_EQ(keyboard.itemsFound, mouse.itemsFound);
        EXPECT_EQ(keyboard.sounds, mouse.sounds);
        EXPECT_GT(mouse.sounds, 0) << "the sequence was heard";
    }
}

// The first cursor key shows the cursor without moving it, in the middle of
// what is on show; then it moves, and stops at the grid's edges.
TEST_F(BoardKeysTest, TheCursorMovesByItsKeysAndNeverLeavesTheGrid) {
    Game* game = startGame(10, 5, 7);
    const BoardCursor* cursor = cursorOf(game);
    ASSERT_FALSE(cursor->isShown());
    key(KeyCode::KEY_LEFT_ARROW);
    ASSERT_TRUE(cursor->isShown());
    // 5 × 7 cells scaled to 650 units wide from (250, 55), 464 units high:
    // the middle of what shows is the middle cell.
    EXPECT_EQ(cursor->column(), 3);
    EXPECT_EQ(cursor->row(), 2);

    struct Case {
        KeyCode key;
        int times;
        int row, column;
    };
    const Case cases[] = {
        {KeyCode::KEY_LEFT_ARROW, 9, 2, 0},   {KeyCode::KEY_UP_ARROW, 9, 0, 0},   {KeyCode::KEY_RIGHT_ARROW, 2, 0, 2},
        {KeyCode::KEY_RIGHT_ARROW, 20, 0, 6}, {KeyCode::KEY_DOWN_ARROW, 1, 1, 6}, {KeyCode::KEY_DOWN_ARROW, 20, 4, 6},
        {KeyCode::KEY_HOME, 1, 4, 0},         {KeyCode::KEY_HOME, 1, 4, 0},       {KeyCode::KEY_PG_UP, 1, 0, 0},
        {KeyCode::KEY_END, 2, 0, 6},          {KeyCode::KEY_PG_DOWN, 1, 4, 6},    {KeyCode::KEY_UP_ARROW, 1, 3, 6},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(test.key) << " x" << test.times);
        keys(test.key, test.times);
        EXPECT_EQ(cursor->row(), test.row);
        EXPECT_EQ(cursor->column(), test.column);
    }
}

// A held cursor key repeats at the desktop's rate; a held Space, F or F2
// acts once only.
TEST_F(BoardKeysTest, HeldCursorKeysRepeatAndTheOthersDoNot) {
    Game* game = startGameWithLayout({"......", "......", "......", "......"});
    const BoardCursor* cursor = cursorOf(game);
    cursorTo(1, 0);
    input().keyDown(KeyCode::KEY_RIGHT_ARROW);
    for (int i = 0; i < 3; ++i) input().keyRepeated(KeyCode::KEY_RIGHT_ARROW);
    input().keyUp(KeyCode::KEY_RIGHT_ARROW);
    EXPECT_EQ(cursor->column(), 4);

    input().keyDown(KeyCode::KEY_F);
    for (int i = 0; i < 3; ++i) input().keyRepeated(KeyCode::KEY_F);
    input().keyUp(KeyCode::KEY_F);
    EXPECT_TRUE(cellAt(game, 1, 4).flagged()) << "flagged once, not four times";

    engine::Scene* scene = director()->getRunningScene();
    input().keyDown(KeyCode::KEY_F2);
    step();
    engine::Scene* restarted = director()->getRunningScene();
    ASSERT_NE(restarted, scene);
    input().keyRepeated(KeyCode::KEY_F2);
    step();
    EXPECT_EQ(director()->getRunningScene(), restarted);
}

// The mouse moving over the cells hides the cursor; the next cursor key
// shows it where it was, and the one after moves it on.
TEST_F(BoardKeysTest, TheMouseHidesTheCursorAndTheNextKeyShowsItWhereItWas) {
    Game* game = startGame(10, 8, 8);
    const BoardCursor* cursor = cursorOf(game);
    cursorTo(2, 5);
    input().mouseMoved(Vec2(100.0F, 100.0F));  // over the status bar
    EXPECT_TRUE(cursor->isShown());
    input().mouseMoved(scenePointOf(game, 6, 1));
    EXPECT_FALSE(cursor->isShown());
    key(KeyCode::KEY_SPACE);
    EXPECT_FALSE(cellAt(game, 2, 5).opened()) << "a key that shows the cursor does nothing else";
    EXPECT_TRUE(boardOf(game)->minefield().firstClickPending());

    input().mouseMoved(scenePointOf(game, 6, 1));
    key(KeyCode::KEY_DOWN_ARROW);
    EXPECT_TRUE(cursor->isShown());
    EXPECT_EQ(cursor->row(), 2);
    EXPECT_EQ(cursor->column(), 5);
    key(KeyCode::KEY_DOWN_ARROW);
    EXPECT_EQ(cursor->row(), 3);
}

// At the largest zoom a 49 × 49 board is far bigger than the screen: the
// cursor's cell is scrolled into view wherever it goes, after a zoom and
// after the board was dragged away with the mouse.
TEST_F(BoardKeysTest, TheBoardScrollsToKeepTheCursorInViewAtTheLargestZoom) {
    Game* game = startGame(300, 49, 49);
    key(KeyCode::KEY_RIGHT_ARROW);
    for (int i = 0; i < 40; ++i) key(KeyCode::KEY_Z);
    ASSERT_FLOAT_EQ(boardOf(game)->getScale(), BoardLayer::MAX_SCALE);
    const BoardCursor* cursor = cursorOf(game);
    ASSERT_TRUE(inView(game, cursor->row(), cursor->column())) << "the zoom kept it in view";

    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        {"the top-left corner", {KeyCode::KEY_PG_UP, KeyCode::KEY_HOME}},
        {"the top-right corner", {KeyCode::KEY_END}},
        {"the bottom-right corner", {KeyCode::KEY_PG_DOWN}},
        {"one step left", {KeyCode::KEY_LEFT_ARROW}},
        {"the bottom-left corner", {KeyCode::KEY_HOME}},
        {"one step up", {KeyCode::KEY_UP_ARROW}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (KeyCode k : test.keys) key(k);
        EXPECT_TRUE(inView(game, cursor->row(), cursor->column()));
    }

    // Scrolled just enough: a step within the view moves nothing.
    const Vec2 before = boardOf(game)->getPosition();
    key(KeyCode::KEY_RIGHT_ARROW);
    EXPECT_EQ(boardOf(game)->getPosition(), before);

    // Dragged far off with the right button (away from the cells, so the
    // cursor stays shown), then the next key brings its cell back.
    const Vec2 from(100.0F, 100.0F);
    input().mouseMoved(from);
    input().mouseButtonDown(RIGHT, from);
    input().mouseMoved(from + Vec2(-2000.0F, 0.0F));
    input().mouseButtonUp(RIGHT, from + Vec2(-2000.0F, 0.0F));
    ASSERT_FALSE(inView(game, cursor->row(), cursor->column()));
    key(KeyCode::KEY_UP_ARROW);
    EXPECT_TRUE(inView(game, cursor->row(), cursor->column()));
}

}  // namespace
