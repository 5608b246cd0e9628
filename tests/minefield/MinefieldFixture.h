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

#include "tests/support/GameFixture.h"

namespace minefield_test {

// '*' is a mine, any other character a safe cell; one string per row, row 0
// at the top.
using Layout = std::vector<std::string>;

class MinefieldFixture : public test_support::GameFixture {
protected:
    static constexpr unsigned int SEED = 20240611U;
    static constexpr float EPSILON = 1e-5F;

    void SetUp() override {
        GameFixture::SetUp();
        random_source::fixSeed(SEED);
        random_source::seedFromClock();
        currentHero = std::make_unique<HeroState>("测试");
        BoardLayer::leftButtonDown = false;
        BoardLayer::rightButtonDown = false;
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
    static BoardLayer* showBoard(int mines, int rows, int columns, const engine::Vec2& origin = BOARD_ORIGIN) {
        BoardLayer* board = BoardLayer::create(mines, rows, columns);
        board->setPosition(origin);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(board);
        runScene(scene);
        return board;
    }

    // A shown board whose mines lie where the layout says, linked and
    // counted as the first click would leave it (nothing opened yet).
    static BoardLayer* showLayout(const Layout& layout) {
        const int rows = static_cast<int>(layout.size());
        const int columns = static_cast<int>(layout.front().size());
        int mines = 0;
        for (const std::string& line : layout) mines += static_cast<int>(std::count(line.begin(), line.end(), '*'));
        BoardLayer* board = showBoard(mines == 0 ? 1 : mines, rows, columns);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (layout[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '*') {
                    cellAt(board, r, c)->value = MineSprite::MINE;
                }
            }
        }
        for (const auto& cells : board->grid) {
            for (MineSprite* cell : cells) cell->linkNeighbours(board->grid);
        }
        return board;
    }

    static MineSprite* cellAt(const BoardLayer* board, int row, int column) {
        return board->grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    // The centre of a cell in scene coordinates.
    static engine::Vec2 scenePointOf(const BoardLayer* board, int row, int column) {
        const MineSprite* cell = cellAt(board, row, column);
        const engine::Size size = cell->getContentSize();
        return cell->convertToWorldSpace(engine::Vec2(size.width * 0.5F, size.height * 0.5F));
    }

    static bool shows(const MineSprite* cell, const std::string& frameName) {
        return cell->getSpriteFrame() == sharedFrameCache->getSpriteFrameByName(frameName);
    }

    // One character per cell: '*' hidden mine, 'X' exploded, 'G' guarded,
    // 'F' flagged, '#' closed safe cell, the number of an open safe cell.
    static Layout stateOf(const BoardLayer* board) {
        Layout lines;
        for (const auto& cells : board->grid) {
            std::string line;
            for (const MineSprite* cell : cells) line += symbolOf(cell);
            lines.push_back(line);
        }
        return lines;
    }

    static char symbolOf(const MineSprite* cell) {
        if (cell->value == MineSprite::MINE_EXPLODED) return 'X';
        if (cell->value == MineSprite::MINE_GUARDED) return 'G';
        if (cell->flagged) return 'F';
        if (cell->value == MineSprite::MINE) return '*';
        if (!cell->opened) return '#';
        return static_cast<char>('0' + cell->value);
    }

    static int countMines(const BoardLayer* board) {
        int mines = 0;
        for (const auto& cells : board->grid) {
            for (const MineSprite* cell : cells) mines += cell->value == MineSprite::MINE ? 1 : 0;
        }
        return mines;
    }

    static constexpr engine::Vec2 BOARD_ORIGIN{250.0F, 55.0F};
};

}  // namespace minefield_test
