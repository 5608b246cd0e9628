/*
 * Runs the scene stack and the frame: stack calls only edit scenes_ and set nextScene_, and
 * mainLoop swaps the pending scene in after actions and timers, then draws. Calls made during a
 * transition queue in waitingCalls_ and are replayed in order once it hands over to its in-scene.
 * Only the merged damage is repainted, clipped to whole design units inside the visible size.
 * end() just flags a purge for the next mainLoop; reset tears down the same and restores every
 * setting for tests.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputRouter.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Whole design units, grown outwards: a node edge that falls inside a unit is
// repainted with it.
Rect clipToScene(const Rect& damage, const Size& scene) {
    // Example: damage from x 2.3 to 12.3 and y -1 to 4.2 in an 800 by 600 scene gives x 2 to 13
    // and y 0 to 5, a rect of 11 by 5.
    const float minX = std::max(0.0F, std::floor(damage.getMinX()));
    const float minY = std::max(0.0F, std::floor(damage.getMinY()));
    const float maxX = std::min(scene.width, std::ceil(damage.getMaxX()));
    const float maxY = std::min(scene.height, std::ceil(damage.getMaxY()));
    if (maxX <= minX || maxY <= minY) return Rect::ZERO;
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at exit unregister through it.
    static Director* const instance = new Director();
    return instance;
}

// Lambdas let the dispatcher and router read the running scene, visible size and pending switch as
// they are when asked.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>([this] { return getRunningScene(); })),
      inputRouter_(std::make_unique<InputRouter>(
          *eventDispatcher_,
          InputRouter::SceneState{[this] { return getVisibleSize(); }, [this] { return isSceneSwitchPending(); }})) {
    NodeRuntime::install(&nodeRuntime_);
}

Director::~Director() { NodeRuntime::install(nullptr); }

// --- scene stack ------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene needs a scene");
    assert(scenes_.empty() && !runningScene_ && "a scene is running already: use replaceScene");
    // pushScene only sets the pending scene, so the first scene enters at the next mainLoop;
    // without startAnimation clearing invalid_, mainLoop would skip every frame.
    pushScene(scene);
    startAnimation();
}

// A screen that could not be built arrives here as no scene; release builds
// too must keep the stack whole, so this is a check, not an assert.
bool Director::refusesNoScene(Scene* scene, const char* call) {
    if (scene != nullptr) return false;
    engine::report("Director::", call, " was given no scene; the scene stays as it is");
    return true;
}

void Director::replaceScene(Scene* scene) {
    if (refusesNoScene(scene, "replaceScene")) return;
    if (scenes_.empty()) {
        runWithScene(scene);
        return;
    }
    if (waitForTransition(StackCall::Replace, scene)) return;
    if (scene == nextScene_.get()) return;
    if (nextScene_) {
        // A scene that never got to run is dropped with its timers and actions.
        if (nextScene_->isRunning()) nextScene_->onExit();
        nextScene_->cleanup();
        nextScene_.reset();
    }
    // The top slot is overwritten, so the depth stays the same and the stack no longer holds the
    // old top.
    scenes_.back() = RefPtr<Scene>(scene);
    nextScene_ = RefPtr<Scene>(scene);
    sendCleanupToScene_ = true;
}

void Director::pushScene(Scene* scene) {
    if (refusesNoScene(scene, "pushScene")) return;
    if (waitForTransition(StackCall::Push, scene)) return;
    scenes_.emplace_back(scene);
    nextScene_ = RefPtr<Scene>(scene);
    // The scene below stays on the stack and gets no cleanup at the switch, so popScene can bring
    // it back.
    sendCleanupToScene_ = false;
}

void Director::popScene() {
    assert(!scenes_.empty() && "popScene on an empty scene stack");
    if (waitForTransition(StackCall::Pop, nullptr)) return;
    scenes_.pop_back();
    // Popping the last scene leaves nothing pending; the purge at the next mainLoop exits and
    // cleans up the running scene.
    if (scenes_.empty()) {
        nextScene_.reset();
        end();
        return;
    }
    nextScene_ = scenes_.back();
    sendCleanupToScene_ = true;
}

void Director::end() { purgeRequested_ = true; }

// Switching away from a running transition would leave its in-scene entered
// but never exited, and the new scene never entered: the call waits. The
// transition's own hand-over to its in-scene is the one call that passes.
bool Director::waitForTransition(StackCall call, Scene* scene) {
    if (!runningScene_ || !runningScene_->isTransition()) return false;
    if (call == StackCall::Replace && runningScene_->handsOverTo(scene)) return false;
    // The queued call holds a reference to its scene, so the scene survives until it is replayed.
    waitingCalls_.push_back({call, RefPtr<Scene>(scene)});
    return true;
}

void Director::applyWaitingCalls() {
    // Moved out first because each replayed call passes through waitForTransition again and may
    // append to waitingCalls_; clear then leaves the moved-from vector surely empty.
    std::vector<WaitingCall> calls = std::move(waitingCalls_);
    waitingCalls_.clear();
    for (const WaitingCall& waiting : calls) {
        switch (waiting.call) {
            case StackCall::Replace: replaceScene(waiting.scene.get()); break;
            case StackCall::Push: pushScene(waiting.scene.get()); break;
            case StackCall::Pop: popScene(); break;
        }
    }
}

void Director::switchToNextScene() {
    RefPtr<Scene> incoming = std::move(nextScene_);
    const bool leavingTransition = runningScene_ && runningScene_->isTransition();
    // An incoming transition leaves the outgoing scene without exit calls or cleanup here.
    if (runningScene_ && !incoming->isTransition()) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_) runningScene_->cleanup();
    }
    // The old scene is usually destroyed here: the stack no longer holds it
    // after a replace or a pop.
    runningScene_ = std::move(incoming);
    invalidateAll();
    eventDispatcher_->invalidateSceneGraphOrder();
    // Leaving a transition, its in-scene gets no onEnter here: the transition has already entered
    // it.
    if (!leavingTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    // They take effect at the next frame's switch.
    if (leavingTransition) applyWaitingCalls();
}

// --- frame ------------------------------------------------------------------

void Director::mainLoop(float dtSec) {
    // An end asked for since the last frame is carried out first, and this frame draws nothing.
    if (purgeRequested_) {
        purge();
        return;
    }
    // A stopped animation skips everything below, the switch, the drawing and the pool drain
    // included; purge leaves it stopped.
    if (invalid_) return;
    // Paused, actions and timers freeze, but a pending switch and drawing still happen.
    if (!paused_) {
        actionManager_->update(dtSec);
        scheduler_->update(dtSec);
    }
    if (nextScene_) switchToNextScene();
    drawScene();
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene() {
    // Without a view, scene or renderer the damage stays in damage_ for a later frame.
    if (!view_ || !runningScene_) return;
    Renderer* renderer = view_->getRenderer();
    if (!renderer) return;
    Rect damage = damage_;
    // Damage reported since the last frame is merged with what the scene collects; fullRedraw_
    // asks for the whole tree after a switch or a new view.
    runningScene_->collectDamage(AffineTransform::IDENTITY, fullRedraw_, damage);
    damage_ = Rect::ZERO;
    fullRedraw_ = false;
    damage = clipToScene(damage, getVisibleSize());
    // Nothing visible changed: no beginFrame, and the frame does not count in drawnFrames_.
    if (damage.isEmpty()) return;
    renderer->beginFrame(damage);
    runningScene_->visit(*renderer, AffineTransform::IDENTITY, damage);
    renderer->endFrame();
    lastRepainted_ = damage;
    ++drawnFrames_;
}

float Director::getSecondsUntilDue() const {
    if (purgeRequested_ || nextScene_) return 0.0F;
    if (invalid_ || paused_) return std::numeric_limits<float>::infinity();
    const float soonestSec = std::min(actionManager_->getSecondsUntilDue(), scheduler_->getSecondsUntilDue());
    if (soonestSec <= 0.0F || std::isinf(soonestSec)) return soonestSec;
    const float limitSec = soonestSec + TIMER_SLACK_SEC;
    // Example: earliest deadline 0.100 s, others at 0.103 and 0.120: the limit is 0.105, so one
    // wake at 0.103 serves the first two and 0.120 stays apart. soonestSec is in the max so the
    // wake is never before the first deadline.
    return std::max({soonestSec, actionManager_->getLatestDueBy(limitSec), scheduler_->getLatestDueBy(limitSec)});
}

void Director::setAnimationInterval(float intervalSec) { animationIntervalSec_ = intervalSec; }

float Director::getAnimationInterval() const { return animationIntervalSec_; }

void Director::startAnimation() {
    invalid_ = false;
    invalidateAll();
}

void Director::stopAnimation() { invalid_ = true; }

void Director::pause() {
    // A second pause is ignored, so the saved interval is not overwritten by the paused one.
    if (paused_) return;
    intervalBeforePauseSec_ = animationIntervalSec_;
    animationIntervalSec_ = PAUSED_ANIMATION_INTERVAL_SEC;
    paused_ = true;
}

void Director::resume() {
    if (!paused_) return;
    animationIntervalSec_ = intervalBeforePauseSec_;
    paused_ = false;
}

Size Director::getVisibleSize() const { return view_ ? view_->getDesignSize() : Size::ZERO; }

void Director::setOpenGLView(GLView* view) {
    if (view_ && view_.get() != view) view_->setEvents(nullptr);
    view_ = RefPtr<GLView>(view);
    if (view_) view_->setEvents(&viewEvents_);
    scheduler_->setWaker(view_ ? view_->getWaker() : nullptr);
    eventDispatcher_->setEnabled(true);
    invalidateAll();
}

// --- redraw tracking ----------------------------------------------------------

void Director::addDamage(const Rect& area) { damage_ = damage_.unionWithRect(area); }

void Director::invalidateAll() {
    damage_ = Rect(Vec2::ZERO, getVisibleSize());
    fullRedraw_ = true;
}

// --- teardown ---------------------------------------------------------------

void Director::purge() {
    dropScenes();
    scheduler_->unscheduleAll();
    actionManager_->removeAll();
    eventDispatcher_->setEnabled(false);
    if (view_) {
        view_->end();
        view_->setEvents(nullptr);
    }
    // invalid_ makes every later mainLoop return at once; ended_ is what isEnded reports.
    view_.reset();
    purgeRequested_ = false;
    invalid_ = true;
    ended_ = true;
    AutoreleasePool::getInstance().clear();
}

void Director::dropScenes() {
    waitingCalls_.clear();
    // The pending scene is exited and cleaned up on its own only when it differs from the running
    // one, so no scene is cleaned up twice.
    if (nextScene_ && nextScene_ != runningScene_) {
        if (nextScene_->isRunning()) nextScene_->onExit();
        nextScene_->cleanup();
    }
    nextScene_.reset();
    if (runningScene_) {
        if (runningScene_->isRunning()) {
            runningScene_->onExitTransitionDidStart();
            runningScene_->onExit();
        }
        runningScene_->cleanup();
    }
    runningScene_.reset();
    scenes_.clear();
}

void Director::reset() {
    dropScenes();
    scheduler_->unscheduleAll();
    actionManager_->removeAll();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    inputRouter_->reset();
    view_.reset();
    sendCleanupToScene_ = false;
    animationIntervalSec_ = DEFAULT_ANIMATION_INTERVAL_SEC;
    invalid_ = true;
    paused_ = false;
    purgeRequested_ = false;
    ended_ = false;
    damage_ = Rect::ZERO;
    fullRedraw_ = false;
    drawnFrames_ = 0;
    lastRepainted_ = Rect::ZERO;
    // Draining may release objects that autorelease others in turn.
    for (int round = 0; round < MAX_DRAIN_ROUNDS && AutoreleasePool::getInstance().size() > 0; ++round) {
        AutoreleasePool::getInstance().clear();
    }
}

}  // namespace engine
