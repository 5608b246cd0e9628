/*
 * Checks a fade transition between two LoggedScenes, each of which logs its lifecycle calls,
 * paints one colour, counts its updates and logs any input it receives. The fixture runs the white
 * "out" scene and clears the log; the tests then replace or push a TransitionFade to the blue "in"
 * scene. They read the colour at PROBE_POINT, the log counts, the update counters, and the frame
 * on which the director starts running the target. Covered are blocked input, a scene change asked
 * for mid-fade, and push then pop.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"
#include "engine/transitions/TransitionFade.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/ProbeNode.h"

namespace engine {
namespace {

using test_support::probeScene;

constexpr float FADE_SEC = 1.0F;
// The fade lasts 60 frames; entering it and handing over take a few more.
constexpr int FADE_FRAMES = 60;
// 65 frames for one fade. stepUntilRunning allows twice this, 130, so a fade followed by a
// half-length second fade still fits.
constexpr int MAX_FRAMES_TO_FINISH = FADE_FRAMES + 5;
const Vec2 PROBE_POINT(512.0F, 350.0F);

// A scene that logs its lifecycle, is painted in one colour, counts its
// updates and logs any input it receives.
struct LoggedScene {
    // The colour layer sits at z −1, behind the counting node.
    LoggedScene(const std::string& name, Color3B color, std::vector<std::string>* log) : scene(probeScene(name, log)) {
        scene->addChild(LayerColor::create(Color4B(color, 255)), -1);
        Node* counter = Node::create();
        // The timer captures this, so the LoggedScene must stay at one address and outlive the
        // timer.
        counter->schedule([this](float) { ++updates; }, "count");
        scene->addChild(counter);
        listenTo(counter, name, log);
    }

    static void listenTo(Node* node, const std::string& name, std::vector<std::string>* log) {
        auto* mouse = EventListenerMouse::create();
        mouse->onMouseDown = [log, name](EventMouse*) { log->push_back("mouse:" + name); };
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [log, name](Touch*, Event*) {
            log->push_back("touch:" + name);
            return true;
        };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [log, name](KeyCode, Event*) { log->push_back("key:" + name); };
        EventDispatcher* dispatcher = node->getEventDispatcher();
        // The listeners hang on the counter node with scene-graph priority, so they are tied to
        // that node's scene.
        dispatcher->addEventListenerWithSceneGraphPriority(mouse, node);
        dispatcher->addEventListenerWithSceneGraphPriority(touch, node);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, node);
    }

    RefPtr<Scene> scene;
    int updates = 0;
};

class TransitionFadeTest : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // After the director's reset, which drops every timer and listener.
        out = std::make_unique<LoggedScene>("out", Color3B::WHITE, &log);
        in = std::make_unique<LoggedScene>("in", Color3B::BLUE, &log);
        // Clearing the log afterwards drops the out-scene's own start-up entries from every count.
        runScene(out->scene.get());
        log.clear();
    }

    void TearDown() override {
        // The scenes' counters write into their LoggedScene: stop the
        // director before those go.
        director()->reset();
        out.reset();
        in.reset();
        EngineFixture::TearDown();
    }

    // The number of times the exact entry was logged.
    int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    // Steps until the director runs `scene`; the number of frames it took.
    int stepUntilRunning(Scene* scene) {
        // Returns the 1-based frame on which the scene became the running one, or −1 if it did not
        // within 130 frames.
        for (int frames = 1; frames <= MAX_FRAMES_TO_FINISH * 2; ++frames) {
            step();
            if (director()->getRunningScene() == scene) return frames;
        }
        return -1;
    }

    void changeSceneDuringTheFade(bool throughAnotherFade);

    void pressEverything() {
        // The click is expected to reach both the mouse and the touch listeners; Enter is sent
        // down and up.
        click(PROBE_POINT);
        input().keyDown(KeyCode::KEY_ENTER);
        input().keyUp(KeyCode::KEY_ENTER);
    }

    std::vector<std::string> log;
    // unique_ptr keeps each LoggedScene at a fixed address, which the captured this in its timer
    // needs.
    std::unique_ptr<LoggedScene> out;
    std::unique_ptr<LoggedScene> in;
};

TEST_F(TransitionFadeTest, FadesTheOldSceneOutAndTheNewOneInThenHandsOver) {
    director()->replaceScene(TransitionFade::create(FADE_SEC, in->scene.get()));
    step();  // enters the transition: the in-scene is entered, the out-scene is not left
    EXPECT_EQ(count("enter:in"), 1);
    EXPECT_EQ(count("exit:out"), 0);

    // 1 + 15 = 16 frames puts the fade at 0.25 s. The white scene dimmed to half gives about 128
    // in both red and blue.
    step(1 + FADE_FRAMES / 4);  // the fade's first step is at time 0, then a quarter of the duration
    EXPECT_NEAR(red(pixelAt(PROBE_POINT)), 128, 4) << "the old scene at half brightness";
    EXPECT_NEAR(blue(pixelAt(PROBE_POINT)), 128, 4);

    // 30 more frames is 0.75 s: the old scene has gone dark, and blue comes only from the new
    // scene at half brightness.
    step(FADE_FRAMES / 2);  // three quarters
    EXPECT_EQ(red(pixelAt(PROBE_POINT)), 0) << "the old scene is gone";
    EXPECT_NEAR(blue(pixelAt(PROBE_POINT)), 128, 4) << "the new scene at half brightness";

    const int outUpdates = out->updates;
    const int inUpdates = in->updates;
    // More than 30 updates already, so the in-scene has updated since the fade was entered.
    EXPECT_GT(inUpdates, FADE_FRAMES / 2) << "the new scene runs from the start";
    EXPECT_EQ(count("exit:out"), 0) << "the old scene exits only at the very end";

    const int frames = stepUntilRunning(in->scene.get());
    ASSERT_GT(frames, 0);
    // The last quarter, 15 frames, plus at most 5 for the hand-over.
    EXPECT_LE(frames, FADE_FRAMES / 4 + 5);
    EXPECT_GT(out->updates, outUpdates) << "the old scene keeps updating";
    EXPECT_EQ(count("exit:out"), 1);
    EXPECT_EQ(count("cleanup:out"), 1);
    EXPECT_EQ(count("enter:in"), 1) << "the new scene is not entered twice";
    EXPECT_EQ(count("finish:in"), 1);
    EXPECT_TRUE(in->scene->isRunning());
    EXPECT_EQ(director()->getSceneCount(), 1U);
    step();
    // Only the low 24 bits are compared; the top byte is ignored.
    EXPECT_EQ(pixelAt(PROBE_POINT) & 0xFFFFFFU, 0x0000FFU);

    const int updatesAfter = out->updates;
    step(5);
    EXPECT_EQ(out->updates, updatesAfter) << "the old scene stops with the hand-over";
    EXPECT_GT(in->updates, inUpdates);
}

TEST_F(TransitionFadeTest, NoInputReachesEitherSceneDuringTheFade) {
    director()->replaceScene(TransitionFade::create(FADE_SEC, in->scene.get()));
    step();
    // Six rounds of input, 10 frames apart, cover the 60-frame fade.
    for (int frame = 0; frame < FADE_FRAMES; frame += 10) {
        pressEverything();
        step(10);
    }
    for (const char* kind : {"mouse:", "touch:", "key:"}) {
        EXPECT_EQ(count(std::string(kind) + "out"), 0) << kind;
        EXPECT_EQ(count(std::string(kind) + "in"), 0) << kind;
    }

    ASSERT_GT(stepUntilRunning(in->scene.get()), 0);
    pressEverything();
    EXPECT_EQ(count("mouse:in"), 1) << "input comes back with the new scene";
    EXPECT_EQ(count("touch:in"), 1);
    EXPECT_EQ(count("key:in"), 1);
}

// The old scene's timer asks for another scene while the fade runs: the
// request waits for the hand-over, then every scene gets its calls once.
void TransitionFadeTest::changeSceneDuringTheFade(bool throughAnotherFade) {
    // A local scene, which is why the director is reset before the function returns.
    LoggedScene next("next", Color3B::GREEN, &log);
    Scene* requested = next.scene.get();
    // Due 0.25 s into the out-scene's timers, well inside the first fade.
    out->scene->scheduleOnce(
        [requested, throughAnotherFade](float) {
            Scene* target = throughAnotherFade ? TransitionFade::create(FADE_SEC / 2.0F, requested) : requested;
            director()->replaceScene(target);
        },
        FADE_SEC / 4.0F, "leave");
    director()->replaceScene(TransitionFade::create(FADE_SEC, in->scene.get()));

    // More than 60 frames: the request is held until the first fade has handed over.
    ASSERT_GT(stepUntilRunning(next.scene.get()), FADE_FRAMES) << "not before the first fade is over";
    step(3);
    EXPECT_EQ(director()->getRunningScene(), next.scene.get());
    EXPECT_EQ(director()->getSceneCount(), 1U);
    // The in-scene is entered, finished, left and cleaned up once each, even though it runs only
    // briefly.
    for (const char* entry :
         {"exit:out", "cleanup:out", "enter:in", "finish:in", "exit:in", "cleanup:in", "enter:next", "finish:next"}) {
        EXPECT_EQ(count(entry), 1) << entry;
    }
    // It is no longer running after being replaced by the requested scene.
    EXPECT_FALSE(in->scene->isRunning());
    const int inUpdates = in->updates;
    pressEverything();
    step(3);
    EXPECT_EQ(count("mouse:next"), 1) << "the last scene gets input";
    EXPECT_EQ(in->updates, inUpdates) << "the skipped scene is stopped";
    EXPECT_GT(next.updates, 0);
    director()->reset();  // before `next` goes: its timer points at it
}

TEST_F(TransitionFadeTest, APlainSceneChangeDuringTheFadeWaitsForTheHandOver) { changeSceneDuringTheFade(false); }

TEST_F(TransitionFadeTest, AnotherFadeDuringTheFadeStartsAfterTheHandOver) { changeSceneDuringTheFade(true); }

// A transition pushed over a scene keeps that scene, intact, under the new one.
TEST_F(TransitionFadeTest, APushedFadeKeepsTheOldSceneForItsReturn) {
    director()->pushScene(TransitionFade::create(FADE_SEC, in->scene.get()));
    ASSERT_GT(stepUntilRunning(in->scene.get()), 0);
    // Pushing makes the out-scene exit without a cleanup, so it stays on the stack under the new
    // one: two scenes in all.
    EXPECT_EQ(count("exit:out"), 1);
    EXPECT_EQ(count("cleanup:out"), 0);
    EXPECT_EQ(director()->getSceneCount(), 2U);

    director()->popScene();
    // Two frames are enough for the pop to make the out-scene the running scene again.
    step(2);
    EXPECT_EQ(director()->getRunningScene(), out->scene.get());
    const int outUpdates = out->updates;
    step(3);
    EXPECT_GT(out->updates, outUpdates) << "its timers survived";
    // Red at 255 means the white scene is drawn again at full brightness.
    EXPECT_EQ(red(pixelAt(PROBE_POINT)), 255) << "and it shows again";
}

}  // namespace
}  // namespace engine
