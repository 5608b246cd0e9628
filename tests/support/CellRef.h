// A cell of a shown board as a test handles it: the model for what the cell
// is and for the moves made on it, the sprite for what it shows.
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/SpriteFrameCache.h"

#include "common/SharedFrameCache.h"
#include "minefield/BoardLayer.h"
#include "minefield/MineSprite.h"
#include "minefield/Minefield.h"

namespace test_support {

struct CellRef {
    BoardLayer* board = nullptr;
    int row = 0;
    int column = 0;

    Minefield& field() const { return board->minefield(); }
    int at() const { return field().cellAt(row, column); }
    const Minefield::Cell& state() const { return field().cell(at()); }
    int value() const { return state().value; }
    bool opened() const { return state().opened; }
    bool flagged() const { return state().flagged; }
    MineSprite* sprite() const { return board->cellSprite(at()); }
    // What the cell shows: `cell->` reaches the sprite, `cell.` the model.
    MineSprite* operator->() const { return sprite(); }

    bool open() const { return field().open(at()); }
    bool toggleFlag() const { return field().toggleFlag(at()); }
    bool chord() const { return field().chord(at()); }
    bool chordReady() const { return field().chordSatisfied(at()); }

    std::vector<CellRef> neighbours() const {
        std::vector<CellRef> around;
        for (const int cell : field().neighbours(at())) {
            around.push_back({board, field().rowOf(cell), field().columnOf(cell)});
        }
        return around;
    }

    bool operator==(const CellRef& other) const {
        return board == other.board && row == other.row && column == other.column;
    }
};

inline CellRef cellRefAt(BoardLayer* board, int row, int column) { return {board, row, column}; }

// Every cell of the board, row by row.
inline std::vector<CellRef> cellsOf(BoardLayer* board) {
    std::vector<CellRef> cells;
    const Minefield& field = board->minefield();
    for (int at = 0; at < field.cellCount(); ++at) cells.push_back({board, field.rowOf(at), field.columnOf(at)});
    return cells;
}

inline bool showsFrame(const MineSprite* sprite, const std::string& frameName) {
    return sprite->getSpriteFrame() == sharedFrameCache->getSpriteFrameByName(frameName);
}

}  // namespace test_support
