// A mission in a running headless scene: the sprite sheet loaded, a hero,
// fixed random seeds, the text-menu size the new-game screen leaves behind,
// and a scratch working directory of its own for "Hero.rank". Helpers lay
// mines by hand, reach cells and counters, and find the mission-end screen.
#pragma once

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/transitions/TransitionScene.h"
#include "engine/ui/MenuItemFont.h"

#include "common/Random.h"
#include "hud/Bag.h"
#include "hud/DeshBar.h"
#include "minefield/BoardLayer.h"
#include "minefield/MineSprite.h"
#include "model/HeroState.h"
#include "model/HonourRoll.h"
#include "screens/Game.h"
#include "screens/GameOver.h"

#include "tests/support/CellRef.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace mission_test {

// '*' is a mine, any other character a safe cell; one string per row, row 0
// at the top.
using Layout = std::vector<std::string>;

class MissionFixture : public test_support::GameFixture {
protected:
    using CellRef = test_support::CellRef;

    static std::vector<CellRef> cellsOf(const BoardLayer* board) {
        return test_support::cellsOf(const_cast<BoardLayer*>(board));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    }

    static constexpr unsigned int SEED = 7031U;
    // The text-menu size the new-game screen sets before any game starts.
    static constexpr int NEW_GAME_MENU_FONT_SIZE = 40;
    // Frames of a tenth of a second: the step most tests take.
    static constexpr float CLOCK_TICK_SEC = 0.1F;

    void SetUp() override {
        GameFixture::SetUp();
        random_source::fixSeed(SEED);
        random_source::seedFromClock();
        makeHero("测试英雄");
        engine::MenuItemFont::setFontSize(NEW_GAME_MENU_FONT_SIZE);
    }

    void TearDown() override {
        honour_roll_testing::setBeforeReplaceHook(nullptr);
        engine::MenuItemFont::setFontSize(engine::MenuItemFont::DEFAULT_FONT_SIZE);
        random_source::fixSeed(std::nullopt);
        GameFixture::TearDown();
    }

    // A game screen of that size, running.
    Game* startGame(int mines, int rows, int columns) {
        Game* game = Game::create(navigator.hero(), mines, rows, columns);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(game);
        runScene(scene);
        return game;
    }

    static BoardLayer* boardOf(const Game* game) {
        return static_cast<BoardLayer*>(game->getChildByTag(Game::TAG_BOARD));
    }
    static DeshBar* statusBarOf(const Game* game) {
        return static_cast<DeshBar*>(game->getChildByTag(Game::TAG_STATUS_BAR));
    }

    // Lays the mines of the layout on the game's board and links and counts
    // every cell, as the first click would leave them (nothing opened).
    static BoardLayer* layMines(const Game* game, const Layout& layout) {
        BoardLayer* board = boardOf(game);
        std::vector<std::uint8_t> mask;
        for (const std::string& line : layout) {
            for (const char symbol : line) mask.push_back(symbol == '*' ? 1 : 0);
        }
        board->minefield().layMines(mask);
        return board;
    }

    // A game whose board holds exactly the layout's mines.
    Game* startGameWithLayout(const Layout& layout) {
        const int rows = static_cast<int>(layout.size());
        const int columns = static_cast<int>(layout.front().size());
        int mines = 0;
        for (const std::string& line : layout) mines += static_cast<int>(std::count(line.begin(), line.end(), '*'));
        Game* game = startGame(std::max(mines, 1), rows, columns);
        layMines(game, layout);
        return game;
    }

    static CellRef cellAt(const Game* game, int row, int column) { return {boardOf(game), row, column}; }
    static CellRef cellAt(BoardLayer* board, int row, int column) { return {board, row, column}; }

    // The centre of a cell in scene coordinates.
    static engine::Vec2 scenePointOf(const Game* game, int row, int column) {
        const MineSprite* cell = cellAt(game, row, column).sprite();
        const engine::Size size = cell->getContentSize();
        return cell->convertToWorldSpace(engine::Vec2(size.width * 0.5F, size.height * 0.5F));
    }

    // Opens every safe cell that is still closed and not flagged.
    static void openSafeCells(const Game* game) {
        for (const CellRef& cell : cellsOf(boardOf(game))) {
            if (!cell.opened() && !cell.flagged() && cell.value() >= 0) cell.open();
        }
    }

    static int countCells(BoardLayer* board, bool (*matches)(const Minefield::Cell&)) {
        int count = 0;
        for (const CellRef& cell : cellsOf(board)) count += matches(cell.state()) ? 1 : 0;
        return count;
    }

    static Bag* bagOf(const Game* game) {
        return static_cast<Bag*>(statusBarOf(game)->getChildByTag(DeshBar::TAG_BAG));
    }

    static std::string counterText(const DeshBar* bar, int tag) {
        return static_cast<engine::Label*>(bar->getChildByTag(tag)->getChildByTag(tag))->getString();
    }

    // The mission-end screen on stage, also while the fade to it runs; null
    // when none is shown.
    static GameOver* shownGameOver() {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr) return nullptr;
        if (scene->isTransition()) scene = static_cast<engine::TransitionScene*>(scene)->getInScene();
        if (scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<GameOver*>(scene->getChildren().front());
    }

    static bool fadeRunning() {
        const engine::Scene* scene = director()->getRunningScene();
        return scene != nullptr && scene->isTransition();
    }

    static std::vector<HonourRecord> honourRoll() { return loadHonourRoll(); }

private:
    // "Hero.rank" is written in the working directory.
    const ScratchDirectory scratch_{ScratchDirectory::Enter::YES};
};

}  // namespace mission_test
