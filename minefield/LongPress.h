// The long press of the board's left button (or of a finger, which the
// engine makes the left button): held still on a closed cell for HOLD_SEC,
// it flags or unflags the cell, and its release opens nothing.
//
// States: idle → pressed (timing) → either released before HOLD_SEC (an
// ordinary click follows), or HOLD_SEC reached: still (moved less than
// STILL_DISTANCE from where it went down) → the flag, or moved → nothing;
// either way the release that follows opens nothing. A chord (the other
// button joining in) cancels it.
//
// Time: the board feeds it the frame times after the press. Input comes just
// before a frame, so the first frame after the press carries the time spent
// before it; the board's timer drops that one (an interval timer's first
// tick only starts it).
#pragma once

#include "engine/base/Types.h"

class MineSprite;

class LongPress {
public:
    static constexpr float HOLD_SEC = 0.45F;
    static constexpr float STILL_DISTANCE = 10.0F;

    // The left button went down on a closed cell, at a scene point.
    void begin(MineSprite* cell, const engine::Vec2& scenePoint);
    void follow(const engine::Vec2& scenePoint);
    // Adds held time. The cell to flag in the step that completes a still
    // hold, else null.
    MineSprite* advance(float dtSec);
    // True while a press is held and HOLD_SEC has not yet passed.
    bool isTiming() const { return cell_ != nullptr && !long_; }
    // Ends the press: true when it was a long one, whose release opens
    // nothing.
    bool end();
    void cancel();

private:
    MineSprite* cell_ = nullptr;  // a cell of the board; null when idle
    engine::Vec2 start_;
    float heldSec_ = 0.0F;
    bool still_ = true;
    bool long_ = false;
};
