/*
 * Fades a window-sized colour layer in over half the duration, swaps the scenes at full cover,
 * fades it out over the other half, then finishes the transition. The layer exists only between
 * onEnter and onExit.
 */
#include "engine/transitions/TransitionFade.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float durationSec, Scene* scene) {
    return create(durationSec, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float durationSec, Scene* scene, const Color3B& color) {
    return createAutoreleasedWith<TransitionFade>(&TransitionFade::initWithColor, durationSec, scene, color);
}

bool TransitionFade::initWithColor(float durationSec, Scene* scene, const Color3B& color) {
    if (!initWithDuration(durationSec, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    const Size window = Director::getInstance()->getWinSize();
    // Starts fully transparent, so FadeIn takes it to full cover.
    fadeLayer_ = LayerColor::create(Color4B(color_, 0), window.width, window.height);
    addChild(fadeLayer_, FADE_LAYER_Z);
    // Entering the transition showed the in-scene; it stays hidden until hideOutShowIn runs under
    // full cover.
    getInScene()->setVisible(false);
    // For a 1 s fade: 0.5 s to cover, then 0.5 s to uncover.
    const float halfSec = getDuration() * 0.5F;
    fadeLayer_->runAction(Sequence::create(FadeIn::create(halfSec), CallFunc::create([this] { hideOutShowIn(); }),
                                           FadeOut::create(halfSec), CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    if (fadeLayer_) removeChild(fadeLayer_);
    fadeLayer_ = nullptr;
}

}  // namespace engine
