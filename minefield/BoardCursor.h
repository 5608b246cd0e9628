// The keyboard's cursor on the board: a bright frame around one cell. The
// arrow keys move it a cell at a time, Home and End to the ends of its row,
// Page Up and Page Down to the top and bottom rows; it never leaves the grid.
//
// It is hidden until the first cursor key, which shows it without moving
// it; the board hides it when the mouse moves over the cells, and the next
// cursor key shows it again where it was.
//
// Drawn above the cells and below the effects of exploding ones: it stands at
// the z that a cell takes while its effects live (see MineSprite), added
// before any cell takes it, so that a cell raised later draws over it.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {
enum class KeyCode;
}

class BoardCursor : public engine::Node {
public:
    static constexpr int Z_ORDER = 1;

    static BoardCursor* create(int rows, int columns);
    bool init(int rows, int columns);

    static bool isMoveKey(engine::KeyCode key);
    // Moves for a cursor key and returns true; false, and no move, for any
    // other key.
    bool move(engine::KeyCode key);
    // Places it on that cell of the grid (clamped to the grid).
    void moveTo(int cellRow, int cellColumn);

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isShown() const { return isVisible(); }
    int row() const { return row_; }
    int column() const { return column_; }

private:
    friend class engine::Creation;

    BoardCursor() = default;
    using engine::Node::init;

    int rows_ = 0;
    int columns_ = 0;
    int row_ = 0;
    int column_ = 0;
};
