// The director runs the frame and the scene stack.
//
// One frame (mainLoop): actions, per-frame updates, interval timers, then a
// pending scene switch, then drawing (only where something visible changed),
// then the autorelease pool is drained. Input is handled between frames.
//
// Stack calls never switch at once: they edit the stack and set the pending
// scene, which takes over in the next mainLoop after the timers. The old
// scene gets onExitTransitionDidStart and onExit (and cleanup after a replace
// or a pop); then the running scene changes; then the new scene gets onEnter
// and onEnterTransitionDidFinish.
//
// While a transition runs, replace, push and pop wait: they are applied in
// order once the transition has handed over to its in-scene, so every scene
// still gets its enter and exit calls.
//
// From a stack call until its switch has happened, the input router hands no
// input to any listener: one frame's queued input cannot ask for a second
// switch on behalf of a scene that is already on its way out.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/director/DirectorNodeRuntime.h"
#include "engine/director/DirectorViewEvents.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class InputRouter;
class Scene;
class Scheduler;

class Director {
public:
    static constexpr float DEFAULT_ANIMATION_INTERVAL_SEC = 1.0F / 60.0F;
    // While paused the application loop slows down to this.
    static constexpr float PAUSED_ANIMATION_INTERVAL_SEC = 0.25F;
    // A few milliseconds: well under a 60 Hz frame, so nothing on screen
    // moves visibly late, and wide enough to join timers a frame's jitter
    // apart.
    static constexpr float TIMER_SLACK_SEC = 0.005F;

    static Director* getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The scene's size in design units: the view's, which the application
    // chose when it made the window, whatever the window's size since; zero
    // without a view.
    Size getVisibleSize() const;
    Size getWinSize() const { return getVisibleSize(); }

    // --- scene stack ------------------------------------------------------
    // Starts the first scene; there must be no scene yet.
    void runWithScene(Scene* scene);
    // Replace and push take a null scene (a screen that could not be built)
    // as a no-op, with one line on stderr.
    // Replaces the top of the stack; a scene that was still pending is
    // dropped (exited if it was running, and cleaned up).
    void replaceScene(Scene* scene);
    // Stacks a scene over the running one, which is paused but kept.
    void pushScene(Scene* scene);
    // Drops the top scene; the one below comes back. Popping the last scene
    // ends the director.
    void popScene();
    // Ends at the next mainLoop: the running scene exits and is cleaned up,
    // the stack is emptied and the view closed.
    void end();
    // Between end() and the mainLoop that carries it out.
    bool isEndPending() const { return purgeRequested_; }
    bool isEnded() const { return ended_; }
    Scene* getRunningScene() const { return runningScene_.get(); }
    // A replace, push or pop was asked for and has not taken effect yet;
    // input is held back meanwhile.
    bool isSceneSwitchPending() const { return nextScene_ || !waitingCalls_.empty(); }
    // Depth of the scene stack.
    std::size_t getSceneCount() const { return scenes_.size(); }
    // Whether the scene being left is to be cleaned up (after replace and
    // pop, not after push); a transition keeps it for the scene it leaves.
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // --- frame ------------------------------------------------------------
    // One whole frame advanced by dtSec.
    void mainLoop(float dtSec);
    void setAnimationInterval(float intervalSec);
    float getAnimationInterval() const;
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return !invalid_; }
    // Paused: no actions, updates or timers; drawing and input go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Seconds until the next frame could change anything without input: 0
    // while something needs every frame (a continuous action, an EveryFrame
    // update, a scene switch or an end to apply), the earliest timer or
    // action deadline otherwise, infinity when only input can change things
    // (nothing scheduled, paused, or the animation stopped).
    //
    // Deadlines that fall due within TIMER_SLACK_SEC after the earliest are
    // joined into one wake at the latest of them, as kernels do with timer
    // slack: timers and animations at nearly the same phase then wake the
    // program once instead of once each, and the early ones run at most the
    // slack late (a repeating timer then keeps the later phase, so the two
    // stay joined).
    float getSecondsUntilDue() const;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    InputRouter* getInputRouter() const { return inputRouter_.get(); }

    // The director draws through the view's renderer; with no view it
    // updates but draws nothing.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }

    // --- redraw tracking ----------------------------------------------------
    // Nodes report the scene area that must be repainted.
    void addDamage(const Rect& area);
    // Repaint everything at the next frame.
    void invalidateAll();
    // Frames drawn since the last reset; a frame with nothing to repaint
    // does not count.
    std::size_t getDrawnFrameCount() const { return drawnFrames_; }
    // The scene area the last drawn frame repainted.
    const Rect& getLastRepaintedArea() const { return lastRepainted_; }

    // For tests: drops scenes, timers, actions, listeners, the view and the
    // autorelease pool's contents, so the next test starts clean.
    void reset();

private:
    Director();
    ~Director();

    static constexpr int MAX_DRAIN_ROUNDS = 8;

    enum class StackCall { Replace, Push, Pop };
    struct WaitingCall {
        StackCall call;
        RefPtr<Scene> scene;
    };

    static bool refusesNoScene(Scene* scene, const char* call);
    bool waitForTransition(StackCall call, Scene* scene);
    void applyWaitingCalls();
    void switchToNextScene();
    void drawScene();
    void purge();
    void dropScenes();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<InputRouter> inputRouter_;
    // After the parts above, which they are handed.
    DirectorViewEvents viewEvents_{*inputRouter_, [this] { invalidateAll(); }};
    DirectorNodeRuntime nodeRuntime_{*scheduler_,
                                     *actionManager_,
                                     *eventDispatcher_,
                                     {[this] { return getWinSize(); }, [this](const Rect& area) { addDamage(area); }}};
    RefPtr<GLView> view_;

    std::vector<RefPtr<Scene>> scenes_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool sendCleanupToScene_ = false;

    float animationIntervalSec_ = DEFAULT_ANIMATION_INTERVAL_SEC;
    float intervalBeforePauseSec_ = DEFAULT_ANIMATION_INTERVAL_SEC;
    bool invalid_ = true;
    bool paused_ = false;
    bool purgeRequested_ = false;
    bool ended_ = false;

    Rect damage_;
    Rect lastRepainted_;
    // The whole tree must be walked and repainted (scene switch, new view).
    bool fullRedraw_ = false;
    std::size_t drawnFrames_ = 0;

    // Stack calls made while a transition runs.
    std::vector<WaitingCall> waitingCalls_;
};

}  // namespace engine
