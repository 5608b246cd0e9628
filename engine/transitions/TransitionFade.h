// A transition through a colour (black by default): over the first half the
// colour covers the out-scene, over the second half it uncovers the
// in-scene. The fade's first step comes in the frame after the transition
// was entered.
#pragma once

#include "engine/base/Types.h"
#include "engine/transitions/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float durationSec, Scene* scene);
    static TransitionFade* create(float durationSec, Scene* scene, const Color3B& color);
    bool initWithColor(float durationSec, Scene* scene, const Color3B& color);

    void onEnter() override;
    void onExit() override;

protected:
    friend class Creation;
    TransitionFade() = default;

private:
    // Above anything the transition itself holds.
    static constexpr int FADE_LAYER_Z = 2;

    Color3B color_ = Color3B::BLACK;
    LayerColor* fadeLayer_ = nullptr;  // a child while the transition runs
};

}  // namespace engine
