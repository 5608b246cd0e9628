/*
 * Tracks one press at a time, with a null cell meaning idle; advance hands back the cell only
 * once, in the step where the held time first reaches HOLD_SEC, and only if the press stayed
 * still.
 */
#include "minefield/LongPress.h"

void LongPress::begin(MineSprite* cell, const engine::Vec2& scenePoint) {
    cell_ = cell;
    start_ = scenePoint;
    heldSec_ = 0.0F;
    still_ = true;
    long_ = false;
}

void LongPress::follow(const engine::Vec2& scenePoint) {
    if (cell_ != nullptr && (scenePoint - start_).length() >= STILL_DISTANCE) still_ = false;
}

MineSprite* LongPress::advance(float dtSec) {
    if (!isTiming()) return nullptr;
    heldSec_ += dtSec;
    if (heldSec_ < HOLD_SEC) return nullptr;
    long_ = true;
    return still_ ? cell_ : nullptr;
}

bool LongPress::end() {
    // long_ is read before cancel clears it.
    const bool wasLong = cell_ != nullptr && long_;
    cancel();
    return wasLong;
}

void LongPress::cancel() {
    cell_ = nullptr;
    long_ = false;
}
