#include "minefield/BoardCursor.h"

#include <algorithm>

#include "engine/events/EventKeyboard.h"

#include "minefield/CellFrame.h"
#include "minefield/MineSprite.h"

using namespace engine;

namespace {

// A dark rim around a white frame reads on the blue closed cells, on the
// sand of open ones and on an explosion alike. Both overhang the cell a
// little, so that it still shows round a cell that draws over it.
const Color4B RIM_COLOUR(20, 28, 48, 230);
const Color4B FRAME_COLOUR(255, 255, 255, 255);
constexpr float RIM_SIDE = 48.0F;
constexpr float RIM_EDGE = 7.0F;
constexpr float FRAME_SIDE = 46.0F;
constexpr float FRAME_EDGE = 4.5F;

}  // namespace

BoardCursor* BoardCursor::create(int rows, int columns) { return createAutoreleased<BoardCursor>(rows, columns); }

bool BoardCursor::init(int rows, int columns) {
    if (!Node::init()) return false;
    rows_ = rows;
    columns_ = columns;
    CellFrame* rim = CellFrame::create(RIM_COLOUR, RIM_SIDE, RIM_EDGE);
    CellFrame* frame = CellFrame::create(FRAME_COLOUR, FRAME_SIDE, FRAME_EDGE);
    if (rim == nullptr || frame == nullptr) return false;
    addChild(rim);
    addChild(frame);
    hide();
    moveTo(0, 0);
    return true;
}

bool BoardCursor::isMoveKey(KeyCode key) {
    switch (key) {
        case KeyCode::KEY_LEFT_ARROW:
        case KeyCode::KEY_RIGHT_ARROW:
        case KeyCode::KEY_UP_ARROW:
        case KeyCode::KEY_DOWN_ARROW:
        case KeyCode::KEY_HOME:
        case KeyCode::KEY_END:
        case KeyCode::KEY_PG_UP:
        case KeyCode::KEY_PG_DOWN: return true;
        default: return false;
    }
}

// Row 0 is the top row on screen.
bool BoardCursor::move(KeyCode key) {
    switch (key) {
        case KeyCode::KEY_LEFT_ARROW: moveTo(row_, column_ - 1); return true;
        case KeyCode::KEY_RIGHT_ARROW: moveTo(row_, column_ + 1); return true;
        case KeyCode::KEY_UP_ARROW: moveTo(row_ - 1, column_); return true;
        case KeyCode::KEY_DOWN_ARROW: moveTo(row_ + 1, column_); return true;
        case KeyCode::KEY_HOME: moveTo(row_, 0); return true;
        case KeyCode::KEY_END: moveTo(row_, columns_ - 1); return true;
        case KeyCode::KEY_PG_UP: moveTo(0, column_); return true;
        case KeyCode::KEY_PG_DOWN: moveTo(rows_ - 1, column_); return true;
        default: return false;
    }
}

void BoardCursor::moveTo(int cellRow, int cellColumn) {
    row_ = std::clamp(cellRow, 0, std::max(rows_ - 1, 0));
    column_ = std::clamp(cellColumn, 0, std::max(columns_ - 1, 0));
    const float pitch = MineSprite::CELL_PITCH;
    setPosition(pitch * (static_cast<float>(column_) + 0.5F), pitch * (static_cast<float>(rows_ - 1 - row_) + 0.5F));
}
