/*
 * Tests a slider control built from three sprite frames (fill, track and thumb) placed at a fixed
 * point in the menu test scene. Each test drives it either through its range and value setters or
 * through the fixture's press, moveTo, release and step. It then checks the stored value, which
 * thumb sprite is showing and which VALUE_CHANGED notifications arrived. listen() records the
 * slider's value at every notification into `values`, so a test compares the whole sequence at
 * once. trackPoint turns a fraction of the track into a world point, so input lands on the track
 * wherever the slider sits.
 */
#include <gtest/gtest.h>
#include <vector>

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/ControlSlider.h"

#include "tests/engine/MenuTestSupport.h"

namespace engine::menutest {
namespace {

constexpr Vec2 SLIDER_AT{512.0F, 300.0F};

class ControlSliderTest : public MenuTestBase {
protected:
    void SetUp() override {
        MenuTestBase::SetUp();
        // A fresh slider for every test. The checks in TheThumbAndFillFollowTheValue show that,
        // before any setter, value and track fraction agree (0.4 puts the thumb at 0.4 of the
        // width).
        slider =
            ControlSlider::create(sprite("sliderProgress.png"), sprite("sliderTrack.png"), sprite("sliderThumb.png"));
        slider->setPosition(SLIDER_AT);
        scene->addChild(slider);
    }
    static Sprite* sprite(const char* frameName) { return Sprite::createWithSpriteFrameName(frameName); }

    // The handler checks the sender and event type on every call and records getValue() at that
    // moment. Tests call this only after their own setup, so setup's setters leave `values` empty.
    void listen() {
        slider->addTargetWithActionForControlEvents(
            scene,
            [this](Ref* sender, Control::EventType event) {
                EXPECT_EQ(sender, slider);
                EXPECT_EQ(event, Control::EventType::VALUE_CHANGED);
                values.push_back(slider->getValue());
            },
            Control::EventType::VALUE_CHANGED);
    }
    // A scene point over the track at this fraction of the background.
    Vec2 trackPoint(float fraction) const {
        // Uses the background's width, not the slider's content size, which can be wider when the
        // thumb is wider. With a 0..100 range, fraction 0.25 lands a press at about 25.
        const float width = slider->getBackgroundSprite()->getContentSize().width;
        return slider->convertToWorldSpace(Vec2(fraction * width, slider->getContentSize().height / 2));
    }

    ControlSlider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(ControlSliderTest, ValuesAreClampedToTheRange) {
    struct Case {
        float minimum, maximum, value, expected;
    };
    // Each group has one value inside the range, one above and one below. For example, 0.01..0.85
    // with 0.9 gives 0.85, and with 0.0 gives 0.01.
    const std::vector<Case> cases = {
        {0.01F, 0.85F, 0.05F, 0.05F}, {0.01F, 0.85F, 0.9F, 0.85F}, {0.01F, 0.85F, 0.0F, 0.01F},
        {4.0F, 49.0F, 4.99F, 4.99F},  {4.0F, 49.0F, 50.0F, 49.0F}, {4.0F, 49.0F, -3.0F, 4.0F},
    };
    // Minimum is set before maximum. Moving from 0.01..0.85 to a minimum of 4 first pushes the
    // maximum up (see the next test) before 49 is set.
    for (const Case& c : cases) {
        slider->setMinimumValue(c.minimum);
        slider->setMaximumValue(c.maximum);
        slider->setValue(c.value);
        EXPECT_FLOAT_EQ(slider->getValue(), c.expected) << c.minimum << ".." << c.maximum << " set " << c.value;
    }
}

// A minimum of 4 above the current maximum lifts the maximum to 5 and the value to 4. Later, a
// maximum of 2 below the minimum of 4 pulls the minimum to 1 and clamps the value 6 down to 2.
TEST_F(ControlSliderTest, AMinimumAboveTheMaximumPushesTheMaximum) {
    slider->setMinimumValue(4.0F);
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 5.0F);
    EXPECT_FLOAT_EQ(slider->getValue(), 4.0F) << "the value follows the new range";
    slider->setMaximumValue(49.0F);
    slider->setValue(6.0F);
    EXPECT_FLOAT_EQ(slider->getValue(), 6.0F);
    slider->setMaximumValue(2.0F);
    EXPECT_FLOAT_EQ(slider->getMinimumValue(), 1.0F);
    EXPECT_FLOAT_EQ(slider->getValue(), 2.0F);
}

TEST_F(ControlSliderTest, EverySetterSendsValueChangedOnceAHandlerIsAttached) {
    slider->setMinimumValue(4.0F);
    slider->setMaximumValue(49.0F);
    slider->setValue(6.0F);
    listen();
    EXPECT_TRUE(values.empty()) << "setting up before attaching sends nothing";

    slider->setValue(6.0F);
    slider->setValue(100.0F);
    slider->setMinimumValue(5.0F);
    slider->setMaximumValue(40.0F);
    // setValue(6) sends 6 unchanged and 100 sends the clamped 49. Raising the minimum to 5 leaves
    // 49 but still sends it, and a maximum of 40 clamps the value to 40.
    EXPECT_EQ(values, (std::vector<float>{6.0F, 49.0F, 49.0F, 40.0F})) << "even an unchanged value is sent";
}

TEST_F(ControlSliderTest, DraggingSendsOnPressEveryMoveAndRelease) {
    slider->setMinimumValue(0.0F);
    slider->setMaximumValue(100.0F);
    listen();

    // The press alone moves the thumb to about 25 and swaps in the selected thumb sprite while the
    // button is held.
    press(trackPoint(0.25F));
    EXPECT_TRUE(slider->getSelectedThumbSprite()->isVisible());
    EXPECT_FALSE(slider->getThumbSprite()->isVisible());
    moveTo(trackPoint(0.5F));
    moveTo(trackPoint(2.0F) + Vec2(0.0F, 200.0F));
    release(trackPoint(2.0F));

    // One notification each for the press, the two moves and the release.
    ASSERT_EQ(values.size(), 4U);
    EXPECT_NEAR(values[0], 25.0F, 0.5F);
    EXPECT_NEAR(values[1], 50.0F, 0.5F);
    EXPECT_FLOAT_EQ(values[2], 100.0F) << "a move outside the slider still counts, clamped";
    EXPECT_FLOAT_EQ(values[3], 100.0F) << "the release repeats the value";
    EXPECT_FALSE(slider->getSelectedThumbSprite()->isVisible());
    EXPECT_TRUE(slider->getThumbSprite()->isVisible());
}

// The release's value handler may take the slider away; the slider must
// outlive its own handling of the release (AddressSanitizer sees it if not).
TEST_F(ControlSliderTest, AHandlerOfTheReleaseMayRemoveTheSlider) {
    step();  // the scene is the slider's only owner from here on
    press(trackPoint(0.5F));
    int removals = 0;
    // Attached after the press, so only the release reaches this handler.
    slider->addTargetWithActionForControlEvents(
        scene,
        [&removals](Ref* sender, Control::EventType) {
            static_cast<Node*>(sender)->removeFromParent();
            ++removals;
        },
        Control::EventType::VALUE_CHANGED);
    release(trackPoint(0.5F));
    // A frame after the release, so the removal has taken effect before the scene's children are
    // counted.
    step();
    // Exactly one call: the release notified once even though its handler took the slider out of
    // the scene.
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0U);
}

// Pressed when it leaves the scene (a scene pushed over it), the slider lets
// go: no pressed thumb while it is away, and when it comes back the held
// button no longer drags it.
TEST_F(ControlSliderTest, LeavingTheSceneMidDragLetsGo) {
    slider->setMinimumValue(0.0F);
    slider->setMaximumValue(100.0F);
    press(trackPoint(0.25F));
    ASSERT_TRUE(slider->isSelected());

    // The pushed scene makes the slider's scene exit, and that must drop the press.
    director()->pushScene(Scene::create());
    step();
    EXPECT_FALSE(slider->isSelected());
    EXPECT_TRUE(slider->getThumbSprite()->isVisible());
    EXPECT_FALSE(slider->getSelectedThumbSprite()->isVisible());
    director()->popScene();
    step();

    // Attached only after coming back. The move and release that follow belong to the press made
    // before the push, so they must send nothing and leave the value at about 25.
    listen();
    moveTo(trackPoint(0.75F));
    release(trackPoint(0.75F));
    EXPECT_TRUE(values.empty());
    EXPECT_NEAR(slider->getValue(), 25.0F, 0.5F);
    EXPECT_FALSE(slider->isSelected());
}

TEST_F(ControlSliderTest, PressesThatDoNotMoveTheSlider) {
    listen();
    // Every case starts at value 0 with the handler attached. None may send a notification or move
    // the value.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"right button",
         [this] {
             press(trackPoint(0.5F), EventMouse::BUTTON_RIGHT);
             release(trackPoint(0.5F), EventMouse::BUTTON_RIGHT);
         }},
        {"above the slider", [this] { press(trackPoint(0.5F) + Vec2(0.0F, 40.0F)), release(trackPoint(0.5F)); }},
        {"hidden",
         [this] {
             // Visibility is restored after the case so the next case starts from a visible
             // slider.
             slider->setVisible(false), press(trackPoint(0.5F)), release(trackPoint(0.5F)), slider->setVisible(true);
         }},
        {"disabled",
         [this] {
             slider->setEnabled(false), press(trackPoint(0.5F)), release(trackPoint(0.5F)), slider->setEnabled(true);
         }},
    };
    // Checked after each case, so a case that sends fails under its own name.
    for (const auto& [name, play] : cases) {
        play();
        EXPECT_TRUE(values.empty()) << name;
        EXPECT_FLOAT_EQ(slider->getValue(), 0.0F) << name;
    }
}

TEST_F(ControlSliderTest, APressJustLeftOfTheTrackGoesToTheMinimum) {
    slider->setValue(0.5F);
    // A third of the thumb's width to the left of where the track starts. The press still counts
    // and clamps to the minimum; a thumb 30 wide puts it at x = -10 in slider space.
    const Vec2 leftOfTrack = trackPoint(0.0F) - Vec2(slider->getThumbSprite()->getContentSize().width / 3, 0.0F);
    press(leftOfTrack), release(leftOfTrack);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0F);
}

TEST_F(ControlSliderTest, TheThumbAndFillFollowTheValue) {
    const Size background = slider->getBackgroundSprite()->getContentSize();
    const Size thumb = slider->getThumbSprite()->getContentSize();
    // Content size is the larger of background and thumb on each axis. The middle anchor makes
    // SLIDER_AT the slider's centre.
    EXPECT_EQ(slider->getContentSize(),
              Size(std::max(background.width, thumb.width), std::max(background.height, thumb.height)));
    EXPECT_EQ(slider->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_FALSE(slider->isIgnoreAnchorPointForPosition());

    slider->setValue(0.4F);
    // With value 0.4 the thumb sits at 0.4 of the background width. The fill's width matches it,
    // dropping to zero at value 0.
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 0.4F * background.width);
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 0.4F * background.width)
        << "the fill is cropped to the thumb";
    slider->setValue(0.0F);
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 0.0F);
}

}  // namespace
}  // namespace engine::menutest
