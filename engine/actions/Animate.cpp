/*
 * Plays an Animation's frames on its Sprite target. update splits normalised time into a loop
 * index and a position within the loop, then shows every frame whose start has passed. nextFrame_
 * and executedLoops_ carry that progress between updates, and the timing queries read them.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/nodes/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_.reset(animation);
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    assert(sprite_ && "Animate runs on a Sprite: run it on the sprite whose frames it changes");
    originalFrame_.reset(animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr);
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::update(float t) {
    if (t < 1.0F) {
        // Example with 2 loops: t = 0.6 gives loopTime 1.2 and loop 1, which resets nextFrame_ and
        // leaves t = 0.2. At t = 1 this block is skipped, so the rest of the last loop shows.
        const float loopTime = t * static_cast<float>(animation_->getLoops());
        const auto loop = static_cast<unsigned int>(loopTime);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        t = std::fmod(loopTime, 1.0F);
    }
    const auto& frames = animation_->getFrames();
    const auto frameCount = static_cast<float>(frames.size());
    // With 4 frames and t = 0.2, frame 0 (start 0) shows and frame 1 (start 0.25) waits.
    while (nextFrame_ < frames.size() && static_cast<float>(nextFrame_) / frameCount <= t) {
        sprite_->setSpriteFrame(frames[nextFrame_].get());
        ++nextFrame_;
    }
}

void Animate::stop() {
    if (originalFrame_) sprite_->setSpriteFrame(originalFrame_.get());
}

float Animate::getSecondsUntilChange() const {
    const float loopSec = getDuration() / static_cast<float>(animation_->getLoops());
    const auto frameCount = static_cast<float>(animation_->getFrames().size());
    // Once every frame of the loop has shown, the next change is the start of the next loop.
    const float nextInLoop = frameCount > 0.0F ? std::min(1.0F, static_cast<float>(nextFrame_) / frameCount) : 1.0F;
    const float changeSec = std::min(getDuration(), (static_cast<float>(executedLoops_) + nextInLoop) * loopSec);
    return std::max(0.0F, changeSec - getElapsed());
}

float Animate::getSecondsUntilChangeAfterRestart() const {
    // The end puts the original frame back, so the restart changes it again.
    if (originalFrame_ || sprite_ == nullptr) return 0.0F;
    const auto& frames = animation_->getFrames();
    std::size_t firstNew = 0;
    while (firstNew < frames.size() && frames[firstNew].get() == sprite_->getSpriteFrame()) ++firstNew;
    // Every frame matches the one shown now, so a restart shows nothing new for a whole run.
    if (firstNew == frames.size()) return getDuration();
    const float loopSec = getDuration() / static_cast<float>(animation_->getLoops());
    // Example: frames A, A, B with the sprite showing A and a 1.5 s loop give 2 / 3 × 1.5 = 1 s.
    return static_cast<float>(firstNew) / static_cast<float>(frames.size()) * loopSec;
}

}  // namespace engine
