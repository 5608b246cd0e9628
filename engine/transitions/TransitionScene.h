// A scene that leads from the running scene (the out-scene) to another (the
// in-scene), handed to Director::replaceScene or pushScene.
//
// While it runs it is the director's running scene and draws the out-scene,
// then the in-scene, then its own children. Both scenes keep running (their
// updates, timers and actions go on) and no input is delivered to anyone.
// The order of calls:
//   transition entered: out-scene onExitTransitionDidStart, in-scene onEnter;
//   finish(), one frame later the director switches to the in-scene;
//   transition exits: input back on, out-scene onExit (here, at the very
//   end), in-scene onEnterTransitionDidFinish; after a replace the
//   out-scene is also cleaned up. The in-scene is not entered a second time.
// Scene changes requested while a transition runs are applied by the
// director once the in-scene has taken over.
#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"

namespace engine {

class Renderer;

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float durationSec, Scene* inScene);
    bool initWithDuration(float durationSec, Scene* inScene);

    bool isTransition() const override { return true; }
    bool handsOverTo(const Scene* next) const override { return finished_ && next == inScene_.get(); }
    Scene* getInScene() const { return inScene_.get(); }
    float getDuration() const { return durationSec_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, const Rect& damage) override;

    // Ends the transition: both scenes are put back in place, the out-scene
    // is hidden, and the director switches to the in-scene a frame later.
    void finish();
    // The out-scene is hidden and the in-scene shown.
    void hideOutShowIn();

protected:
    friend class Creation;
    TransitionScene() = default;

private:
    void setNewScene(float dt);
    static void resetPlacement(Scene& scene);

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float durationSec_ = 0.0F;
    bool entered_ = false;
    bool finished_ = false;
    bool cleanupOutScene_ = true;
};

}  // namespace engine
