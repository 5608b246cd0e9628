// A board in a running headless scene, the sprite sheet loaded, a hero to
// lose health, fixed random seeds, and helpers to lay out mines by hand and
// to reach cells in scene coordinates.
#pragma once

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrame.h"

#include "common/Random.h"
#include "common/SharedFrameCache.h"
#include "minefield/BoardLayer.h"
#include "minefield/MineSprite.h"
#include "model/HeroState.h"

#include "tests/support/CellRef.h"
#include "tests/support/GameFixture.h"

namespace minefield_test {

// '*' is a mine, any other character a safe cell; one string per row, row 0
// at the top.
using Layout = std::vector<std::string>;

class MinefieldFixture : public test_support::GameFixture {
protected:
    using CellRef = test_support::CellRef;

    static std::vector<CellRef> cellsOf(const BoardLayer* board) {
        return test_support::cellsOf(const_cast<BoardLayer*>(board));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    }

    static constexpr unsigned int SEED = 20240611U;
    static constexpr float EPSILON = 1e-5F;

    void SetUp() override {
        GameFixture::SetUp();
        random_source::fixSeed(SEED);
        random_source::seedFromClock();
        makeHero("测试");
        countLiveObjectsFromHere();
    }

    void TearDown() override {
        random_source::fixSeed(std::nullopt);
        GameFixture::TearDown();
    }

    // Drops the running scene and everything in it, keeping the view, so
    // that a table of cases can show one board after another.
    void clearStage() {
        director()->reset();
        director()->setOpenGLView(&view());
    }

    // A board of that size in a running scene, its bottom-left corner at
    // `origin`, unscaled.
    BoardLayer* showBoard(int mines, int rows, int columns, const engine::Vec2& origin = BOARD_ORIGIN) {
        BoardLayer* board = BoardLayer::create(mines, rows, columns, livingHero(), true);
        board->setPosition(origin);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(board);
        runScene(scene);
        return board;
    }

    // A shown board whose mines lie where the layout says, linked and
    // counted as the first click would leave it (nothing opened yet).
    BoardLayer* showLayout(const Layout& layout) {
        const int rows = static_cast<int>(layout.size());
        const int columns = static_cast<int>(layout.front().size());
        int mines = 0;
        for (const std::string& line : layout) mines += static_cast<int>(std::count(line.begin(), line.end(), '*'));
        BoardLayer* board = showBoard(mines == 0 ? 1 : mines, rows, columns);
        board->minefield().layMines(mineMask(layout));
        return board;
    }

    // One entry per cell, row by row, 1 for a mine.
    static std::vector<std::uint8_t> mineMask(const Layout& layout) {
        std::vector<std::uint8_t> mask;
        for (const std::string& line : layout) {
            for (const char symbol : line) mask.push_back(symbol == '*' ? 1 : 0);
        }
        return mask;
    }

    // A test acts on the board it showed, whatever constness it holds it by.
    static CellRef cellAt(const BoardLayer* board, int row, int column) {
        return {const_cast<BoardLayer*>(board), row, column};  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    }

    // The centre of a cell in scene coordinates.
    static engine::Vec2 scenePointOf(const BoardLayer* board, int row, int column) {
        const MineSprite* cell = cellAt(board, row, column).sprite();
        const engine::Size size = cell->getContentSize();
        return cell->convertToWorldSpace(engine::Vec2(size.width * 0.5F, size.height * 0.5F));
    }

    static bool shows(const CellRef& cell, const std::string& frameName) {
        return test_support::showsFrame(cell.sprite(), frameName);
    }

    // One character per cell: '*' hidden mine, 'X' exploded, 'G' guarded,
    // 'F' flagged, '#' closed safe cell, the number of an open safe cell.
    static Layout stateOf(const BoardLayer* board) {
        const Minefield& field = board->minefield();
        Layout lines(static_cast<std::size_t>(field.rows()));
        for (const CellRef& cell : cellsOf(cellAt(board, 0, 0).board))
            lines[static_cast<std::size_t>(cell.row)] += symbolOf(cell.state());
        return lines;
    }

    static char symbolOf(const Minefield::Cell& cell) {
        if (cell.value == Minefield::MINE_EXPLODED) return 'X';
        if (cell.value == Minefield::MINE_GUARDED) return 'G';
        if (cell.flagged) return 'F';
        if (cell.value == Minefield::MINE) return '*';
        if (!cell.opened) return '#';
        return static_cast<char>('0' + cell.value);
    }

    static int countMines(const BoardLayer* board) { return board->minefield().hiddenMines(); }

    static constexpr engine::Vec2 BOARD_ORIGIN{250.0F, 55.0F};
};

}  // namespace minefield_test
