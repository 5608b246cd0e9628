// Takes one frame out of the shared frame cache for as long as it lives, as
// a sprite sheet without that frame would, and puts it back afterwards.
#pragma once

#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace test_support {

class MissingFrame {
public:
    explicit MissingFrame(std::string name)
        : name_(std::move(name)), frame_(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name_)) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name_);
    }
    ~MissingFrame() {
        if (frame_) engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame_.get(), name_);
    }
    MissingFrame(const MissingFrame&) = delete;
    MissingFrame& operator=(const MissingFrame&) = delete;

private:
    std::string name_;
    engine::RefPtr<engine::SpriteFrame> frame_;
};

}  // namespace test_support
