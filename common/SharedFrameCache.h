// The sprite-frame cache every screen looks its images up in, fetched once at
// start-up, and the one way the game makes a sprite from a frame's name.
#pragma once

#include <string>

namespace engine {
class Sprite;
class SpriteFrame;
class SpriteFrameCache;
}  // namespace engine

extern engine::SpriteFrameCache* sharedFrameCache;

// What a sprite asked of a missing frame turns out to be. Either way the
// cache has said on stderr which frame is missing.
enum class IfFrameMissing {
    NO_SPRITE,  // null: the caller leaves the sprite out, or fails to build
    BLANK,      // an empty sprite that shows nothing: a screen that still works without the image
};

// The frame of that name in the shared cache; null when it is missing.
engine::SpriteFrame* sharedFrame(const std::string& name);
// A sprite showing the frame of that name, autoreleased.
engine::Sprite* spriteFromFrame(const std::string& name, IfFrameMissing ifMissing);
