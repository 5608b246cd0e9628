/*
 * Tests the director's scene stack and frame loop using probe scenes that log enter, exit, cleanup
 * and finish into one shared Log, so each test compares the exact order of events. Replace, push
 * and pop can be asked for at any time but take effect in the next frame, after that frame's
 * timers. DirectorTest extends SceneTest with helpers. fromTimer runs an operation from a scene
 * timer the way game code does, and probe wraps probeScene with the fixture's log. listening
 * builds a scene whose node logs touch, mouse and key events, and input() injects raw input
 * between frames. Other tests cover end(), pause and resume, null scenes, and input arriving while
 * a switch is pending.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/InputRouter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"

#include "tests/support/ProbeNode.h"
#include "tests/support/RecordingView.h"
#include "tests/support/SceneTest.h"

namespace engine {
using namespace test_support;
namespace {

using Log = std::vector<std::string>;

class DirectorTest : public SceneTest {
public:
    // Runs `operation` from a timer of the running scene, as game code does,
    // and steps the frame in which it fires.
    void fromTimer(const std::function<void()>& operation) {
        // A delay of zero still needs two frames: the first starts the timer and the second fires
        // it. The same holds in APushedOverSceneKeepsItsTimeUntilItComesBack, where step(2) gives
        // one tick.
        director()->getRunningScene()->scheduleOnce([operation](float) { operation(); }, 0.0F, "operation");
        step(2);
    }

    Scene* probe(const std::string& name) { return probeScene(name, &log); }

    // A scene whose node logs every touch, mouse and key event it hears as
    // "NAME:what"; Escape also runs `onEscape`.
    Scene* listening(const std::string& name, std::function<void()> onEscape = {}) {
        // All three listeners hang on a child node with scene-graph priority, so they hear events
        // only while that node is in the scene the director runs.
        Scene* listener = Scene::create();
        Node* node = Node::create();
        listener->addChild(node);
        EventDispatcher* dispatcher = director()->getEventDispatcher();
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name + ":began");
            // Returning true claims the touch, so its later end or cancel comes back to this
            // listener.
            return true;
        };
        touches->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        touches->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        dispatcher->addEventListenerWithSceneGraphPriority(touches, node);
        auto* mouse = EventListenerMouse::create();
        mouse->onMouseDown = [this, name](EventMouse*) { log.push_back(name + ":down"); };
        mouse->onMouseUp = [this, name](EventMouse*) { log.push_back(name + ":up"); };
        mouse->onMouseMove = [this, name](EventMouse* event) {
            // The logged button shows whether the router still thinks a button is held, which
            // APressIsNeverSplitAcrossASceneSwitch checks.
            log.push_back(name + ":move button " + std::to_string(event->getMouseButton()));
        };
        mouse->onMouseScroll = [this, name](EventMouse*) { log.push_back(name + ":scroll"); };
        dispatcher->addEventListenerWithSceneGraphPriority(mouse, node);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this, name, onEscape](KeyCode keyCode, Event*) {
            log.push_back(name + ":pressed");
            if (keyCode == KeyCode::KEY_ESCAPE && onEscape) onEscape();
        };
        keys->onKeyReleased = [this, name](KeyCode, Event*) { log.push_back(name + ":released"); };
        dispatcher->addEventListenerWithSceneGraphPriority(keys, node);
        return listener;
    }

    // Static like director(), so it can be used inside the listeners' lambdas.
    static InputRouter& input() { return *director()->getInputRouter(); }

    Log log;
};

struct StackCase {
    const char* name;
    // Scenes pushed over A before the operation (each entered in its frame).
    std::vector<std::string> pushedBefore;
    std::function<void(DirectorTest&)> operation;
    Log expected;
    // The expected getSceneCount() once the operation's frame has run.
    std::size_t stackDepth;
};

// Test names, not bytes, in failure messages.
void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

class SceneStackTest : public DirectorTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(SceneStackTest, EnterAndExitInThisOrder) {
    const StackCase& c = GetParam();
    // A replaces the fixture's scene, and each step enters the scene switched to before it. The
    // log is cleared afterwards so only the operation's own entries are compared.
    director()->replaceScene(probe("A"));
    step();
    for (const std::string& name : c.pushedBefore) {
        director()->pushScene(probe(name));
        step();
    }
    log.clear();

    // From a timer, so the switch happens within the very frame that fromTimer steps.
    fromTimer([&] { c.operation(*this); });

    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(director()->getSceneCount(), c.stackDepth);
}

INSTANTIATE_TEST_SUITE_P(
    Director, SceneStackTest,
    ::testing::Values(StackCase{"Replace",
                                {},
                                [](DirectorTest& fixture) {
                                    // Replace exits and cleans up A before B enters; push, in the
                                    // next case, exits A without cleaning it up because A stays
                                    // underneath.
                                    Director::getInstance()->replaceScene(fixture.probe("B"));
                                },
                                Log{"exit:A", "cleanup:A", "enter:B", "finish:B"},
                                1},
                      StackCase{"Push",
                                {},
                                [](DirectorTest& fixture) { Director::getInstance()->pushScene(fixture.probe("B")); },
                                Log{"exit:A", "enter:B", "finish:B"},
                                2},
                      StackCase{"Pop",
                                {"B"},
                                [](DirectorTest&) { Director::getInstance()->popScene(); },
                                Log{"exit:B", "cleanup:B", "enter:A", "finish:A"},
                                1},
                      // The pending A is dropped at once: cleaned up without ever exiting.
                      StackCase{"PopThenReplace",
                                {"B"},
                                [](DirectorTest& fixture) {
                                    // The pop leaves A pending, and the replace then discards it.
                                    // A is cleaned up first, with no exit, because it was never
                                    // entered again.
                                    Director::getInstance()->popScene();
                                    Director::getInstance()->replaceScene(fixture.probe("C"));
                                },
                                Log{"cleanup:A", "exit:B", "cleanup:B", "enter:C", "finish:C"},
                                1},
                      // C is never entered; A comes back.
                      StackCase{"ReplaceThenPop",
                                {"B"},
                                [](DirectorTest& fixture) {
                                    // The pop after the replace discards the pending C, so C never
                                    // appears in the log.
                                    Director::getInstance()->replaceScene(fixture.probe("C"));
                                    Director::getInstance()->popScene();
                                },
                                Log{"exit:B", "cleanup:B", "enter:A", "finish:A"},
                                1}),
    [](const ::testing::TestParamInfo<StackCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DirectorTest, ASwitchAskedForBetweenFramesHappensAfterTheNextFramesTimers) {
    director()->replaceScene(probe("A"));
    step();
    director()->getRunningScene()->schedule([this](float) { log.emplace_back("timer:A"); }, "tick");
    step();
    log.clear();

    // Asked for between frames, so the next step runs A's timer once more before the switch.
    director()->replaceScene(probe("B"));
    EXPECT_TRUE(log.empty()) << "nothing switches inside the call";
    step();
    EXPECT_EQ(log, (Log{"timer:A", "exit:A", "cleanup:A", "enter:B", "finish:B"}));
}

TEST_F(DirectorTest, TheRunningSceneChangesBetweenTheOldExitAndTheNewEnter) {
    const RefPtr<Scene> firstHolder(Scene::create());
    const RefPtr<Scene> secondHolder(Scene::create());
    Scene* first = firstHolder.get();
    Scene* second = secondHolder.get();
    // Records, at each enter and exit, which scene the director reports as running. The expected
    // log shows `first` still running during its own exit and `second` already running during its
    // enter.
    struct Watcher : Node {
        std::function<void(const char*)> report;
        void onEnter() override {
            Node::onEnter();
            report("enter");
        }
        void onExit() override {
            Node::onExit();
            report("exit");
        }
    };
    auto watch = [&](Scene* owner) {
        auto* watcher = createAutoreleased<Watcher>();
        watcher->report = [this, first, owner](const char* what) {
            const bool runningIsFirst = Director::getInstance()->getRunningScene() == first;
            log.push_back(std::string(what) + (owner == first ? ":first" : ":second") +
                          (runningIsFirst ? " running=first" : " running=second"));
        };
        owner->addChild(watcher);
    };
    watch(first);
    watch(second);
    director()->replaceScene(first);
    step();
    director()->replaceScene(second);
    step();
    EXPECT_EQ(log, (Log{"enter:first running=first", "exit:first running=first", "enter:second running=second"}));
}

TEST_F(DirectorTest, APushedOverSceneKeepsItsTimeUntilItComesBack) {
    director()->replaceScene(probe("A"));
    step();
    std::vector<float> ticks;
    director()->getRunningScene()->schedule([&](float dt) { ticks.push_back(dt); }, "tick");
    step(2);
    ASSERT_EQ(ticks.size(), 1U);

    director()->pushScene(probe("B"));
    step(10);
    // The push's frame runs A's timers before switching. After that, A is off screen and does not
    // tick for the next ten frames.
    EXPECT_EQ(ticks.size(), 2U) << "only the frame of the push itself ticks";
    director()->popScene();
    step();
    // The pop's frame switches after the timers, so A is still off screen when they run.
    EXPECT_EQ(ticks.size(), 2U) << "the switch back comes after the timers";
    step(2);
    // Two more frames give two ticks: the timer resumes at once with no restarting frame.
    EXPECT_EQ(ticks.size(), 4U);
}

TEST_F(DirectorTest, NewSceneIsDrawnInTheFrameOfASwitchFromATimer) {
    RecordingRenderer& renderer = record();
    step();
    const RefPtr<Scene> holder(Scene::create());
    Scene* next = holder.get();
    next->addChild(LayerColor::create(Color4B(10, 20, 30, 255)));

    // The last draw carries the new layer's tint, so the scene switched to from the timer is drawn
    // in that same frame.
    fromTimer([next] { Director::getInstance()->replaceScene(next); });

    ASSERT_FALSE(renderer.draws.empty());
    EXPECT_EQ(renderer.draws.back().tint, Color4B(10, 20, 30, 255));
}

TEST_F(DirectorTest, EndTakesEffectAtTheNextFrame) {
    RecordingView* view = RecordingView::create();
    director()->setOpenGLView(view);
    const RefPtr<RecordingView> keepView(view);
    director()->replaceScene(probe("A"));
    step();
    log.clear();

    // end() only asks. The next step tells the view, exits and cleans up A, and leaves no running
    // scene.
    director()->end();
    EXPECT_FALSE(director()->isEnded());
    step();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_TRUE(view->ended);
    EXPECT_EQ(log, (Log{"exit:A", "cleanup:A"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

// A screen that could not be built reaches the director as no scene: it is
// told on one line and nothing changes, in every kind of build.
TEST_F(DirectorTest, NoSceneToReplaceOrPushChangesNothing) {
    // Member-function pointers, so one loop runs the same checks against both calls.
    const std::pair<const char*, void (Director::*)(Scene*)> calls[] = {
        {"replaceScene", &Director::replaceScene},
        {"pushScene", &Director::pushScene},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // stderr is captured to check that the null call writes exactly one line, naming the call.
        // step(2) then shows the fixture's scene still runs alone.
        testing::internal::CaptureStderr();
        (director()->*call)(nullptr);
        const std::string logged = testing::internal::GetCapturedStderr();
        step(2);
        EXPECT_EQ(director()->getRunningScene(), scene);
        EXPECT_EQ(director()->getSceneCount(), 1U);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_NE(logged.find(name), std::string::npos) << logged;
    }
    // A switch already asked for still happens.
    Scene* next = probe("B");
    director()->replaceScene(next);
    testing::internal::CaptureStderr();
    // The null call does not cancel the replace already pending. Its output is captured only to
    // keep it out of the test output.
    director()->replaceScene(nullptr);
    testing::internal::GetCapturedStderr();
    step();
    EXPECT_EQ(director()->getRunningScene(), next);
}

// Input between two frames reaches the scene on screen only until a switch is
// asked for: after that it was aimed at a scene that is about to go, and a
// second switch on its behalf would stack a second screen.
TEST_F(DirectorTest, NoInputReachesAnyListenerWhileASceneSwitchIsPending) {
    const Vec2 point(300.0F, 200.0F);
    // Escape in A pushes B. After the first Escape, nothing else may reach A: not the key's
    // release, not the second Escape and not the mouse. Otherwise a second B would be pushed.
    director()->replaceScene(listening("A", [this] { director()->pushScene(listening("B")); }));
    step();
    log.clear();

    input().keyDown(KeyCode::KEY_ESCAPE);
    input().keyUp(KeyCode::KEY_ESCAPE);
    input().keyDown(KeyCode::KEY_ESCAPE);
    input().keyUp(KeyCode::KEY_ESCAPE);
    input().mouseMoved(point);
    input().mouseButtonDown(EventMouse::BUTTON_LEFT, point);
    input().mouseButtonUp(EventMouse::BUTTON_LEFT, point);
    input().mouseWheel(0.0F, 1.0F);
    EXPECT_EQ(log, Log{"A:pressed"}) << "the first Escape alone";
    step();
    // Exactly one push, even though Escape was pressed twice.
    EXPECT_EQ(director()->getSceneCount(), 2U) << "one scene pushed";

    log.clear();
    input().mouseButtonDown(EventMouse::BUTTON_LEFT, point);
    input().mouseButtonUp(EventMouse::BUTTON_LEFT, point);
    // Touch and mouse listeners both hear each button, in the order began, down, ended, up.
    EXPECT_EQ(log, (Log{"B:began", "B:down", "B:ended", "B:up"})) << "the new scene hears input once it is on";
}

// The parts of a press on either side of a switch never meet: a release that
// comes while the switch is pending cancels the touch it would have ended,
// and a press that starts then is ignored whole, also after the switch.
TEST_F(DirectorTest, APressIsNeverSplitAcrossASceneSwitch) {
    const Vec2 point(300.0F, 200.0F);
    director()->replaceScene(listening("A"));
    step();
    log.clear();

    input().mouseButtonDown(EventMouse::BUTTON_LEFT, point);
    director()->pushScene(listening("B"));
    // This release comes while the push is pending, so A's touch is cancelled and A gets no
    // mouse-up. The right press and F2 that follow are ignored whole.
    input().mouseButtonUp(EventMouse::BUTTON_LEFT, point);
    input().mouseButtonDown(EventMouse::BUTTON_RIGHT, point);
    input().keyDown(KeyCode::KEY_F2);
    step();
    input().mouseMoved(point);
    input().keyDown(KeyCode::KEY_F2);  // the window system's repeat
    // After the switch, only the move reaches B, and it reports no button held. The repeat, the
    // right release and F2's release belong to presses that were ignored, so none of them reach B.
    input().mouseButtonUp(EventMouse::BUTTON_RIGHT, point);
    input().keyUp(KeyCode::KEY_F2);

    EXPECT_EQ(log,
              (Log{"A:began", "A:down", "A:cancelled", "B:move button " + std::to_string(EventMouse::BUTTON_NONE)}));
    EXPECT_FALSE(input().isButtonHeld(EventMouse::BUTTON_RIGHT));
}

TEST_F(DirectorTest, PoppingTheLastSceneEnds) {
    // The fixture runs a single scene, so this pop empties the stack and the director ends at the
    // next frame.
    director()->popScene();
    step();
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(DirectorTest, PausedDirectorStopsTimeButKeepsDrawing) {
    RecordingRenderer& renderer = record();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255));
    scene->addChild(layer);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    step(2);
    ASSERT_EQ(ticks, 1);

    director()->pause();
    // Pausing switches to the slower paused interval.
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), Director::PAUSED_ANIMATION_INTERVAL_SEC);
    const std::size_t framesBefore = renderer.frames.size();
    layer->setOpacity(100);
    step(5);
    EXPECT_EQ(ticks, 1);
    // Over five steps, timers never tick and the renderer records exactly one more frame.
    EXPECT_EQ(renderer.frames.size(), framesBefore + 1);

    director()->resume();
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), Director::DEFAULT_ANIMATION_INTERVAL_SEC);
    step();
    // After resume, the default interval is back and the next step ticks at once.
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace engine
