// The new-game setup on the title face: the starting read-outs, presets,
// slider drags, the no-items toggle and what the start button hands to the
// game screen.

#include <gtest/gtest.h>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"

#include "../support/MissingFrame.h"
#include "TitleFixture.h"

namespace {

using engine::ControlSlider;
using engine::Vec2;
using title_test::TitleFixture;

// Adds a thumb drag and a reader for the sprite frame an image toggle shows. The frame identity
// tells whether the toggle shows on or off.
class TitleSetupTest : public TitleFixture {
protected:
    // Presses the slider's thumb, drags it to x and lets go.
    static void dragThumb(const ControlSlider* control, float toX) {
        // The drag starts on the thumb's world centre and moves only horizontally, so it sets the
        // value by x alone.
        const Vec2 from = worldCentre(control->getThumbSprite());
        input().mouseMoved(from);
        input().mouseButtonDown(0, from);
        input().mouseMoved(Vec2(toX, from.y));
        input().mouseButtonUp(0, Vec2(toX, from.y));
        step();
    }

    static const engine::SpriteFrame* switchFrame(const Title* title, int tag) {
        const auto* toggle = item<engine::MenuItemImage>(title, tag);
        // The normal image is taken to be a `Sprite`. Its frame pointer is compared against the
        // cache's named frames.
        return static_cast<const engine::Sprite*>(toggle->getNormalImage())->getSpriteFrame();
    }
    static const engine::SpriteFrame* noItemsFrame(const Title* title) {
        return switchFrame(title, Title::TAG_NO_ITEMS);
    }
};

TEST_F(TitleSetupTest, ANewFaceShowsTheStartingTextsWithTheFiguresOfTheStartingSetup) {
    const Title* title = showTitleFor("甲");
    EXPECT_EQ(text(title, Title::TAG_MINE_LABEL, Title::TAG_MINE_SLIDER), "雷 : 5%");
    EXPECT_EQ(text(title, Title::TAG_ROW_LABEL, Title::TAG_ROW_SLIDER), "行数: 6");
    EXPECT_EQ(text(title, Title::TAG_COLUMN_LABEL, Title::TAG_COLUMN_SLIDER), "列数: 6");
    EXPECT_EQ(text(title, Title::TAG_POINTS), "8分/雷");
    EXPECT_EQ(text(title, Title::TAG_PROBABILITY), "物品出现几率\n2.08333%");
    EXPECT_FLOAT_EQ(slider(title, Title::TAG_MINE_SLIDER)->getValue(), 0.05F);
    // The marker starts at (1024 × 0.5 − 220, 175 + 70) = (292, 245), the first preset's place.
    EXPECT_EQ(title->getChildByTag(Title::TAG_MARKER)->getPosition(), Vec2(1024.0F * 0.5F - 220.0F, 175.0F + 70.0F))
        << "the marker starts on the first preset";
}

TEST_F(TitleSetupTest, StartingAtOnceBuildsAOneMineSixBySixBoardAndStopsTheMusic) {
    const Title* title = showTitleFor("甲");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    clickOn(item(title, Title::TAG_START));
    const BoardLayer* board = shownBoard();
    ASSERT_NE(board, nullptr) << "the game screen replaced the title";
    // 6 × 6 × 0.05 = 1.8 mines, cut to 1.
    EXPECT_EQ(board->minefield().mineCount(), 1);
    EXPECT_EQ(board->minefield().rows(), 6);
    EXPECT_EQ(board->minefield().columns(), 6);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

// When the game screen cannot be built, the start button leaves the title
// as it was: still shown, its music still playing.
TEST_F(TitleSetupTest, StartWithoutAGameScreenToShowKeepsTheTitleAndItsMusic) {
    const Title* title = showTitleFor("甲");
    {
        // The portrait frame is missing only inside this block. Stderr is captured so the test can
        // see the failure was reported and not silently ignored.
        const test_support::MissingFrame portrait("peo_head2_0.png");
        testing::internal::CaptureStderr();
        clickOn(item(title, Title::TAG_START));
        step();
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_EQ(shown<Title>(), title);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

// 6 columns × 4.99 rows × 0.85 gives 25 mines; 4 whole rows would give 20.
TEST_F(TitleSetupTest, AFractionalRowCountIsCutForTheBoardButNotForTheMineCount) {
    const Title* title = showTitleFor("甲");
    slider(title, Title::TAG_MINE_SLIDER)->setValue(0.85F);
    slider(title, Title::TAG_ROW_SLIDER)->setValue(4.99F);
    EXPECT_EQ(text(title, Title::TAG_ROW_LABEL, Title::TAG_ROW_SLIDER), "行数:4");
    clickOn(item(title, Title::TAG_START));
    const BoardLayer* board = shownBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->minefield().rows(), 4);
    EXPECT_EQ(board->minefield().columns(), 6);
    EXPECT_EQ(board->minefield().mineCount(), 25);
}

TEST_F(TitleSetupTest, EachPresetShowsItsFiguresMovesTheMarkerAndStartsItsBoard) {
    struct Case {
        int tag;
        const char* mineText;
        const char* sideText;
        const char* pointsText;
        const char* probabilityText;
        int side;
        int mineCount;
    };
    // The preset mine counts are side × side × rate, with the fraction cut. For example 26 × 26 ×
    // 0.32 = 216.32 gives 216, and 6 × 6 × 0.05 = 1.8 gives 1. The other presets come out whole,
    // such as 40 × 40 × 0.36 = 576.
    const Case cases[] = {
        {830, "雷数:5%", "6", "8分/雷", "物品出现几率\n2.08333%", 6, 1},
        {831, "雷数:12%", "10", "33.8分/雷", "物品出现几率\n7.2%", 10, 12},
        {832, "雷数:16%", "15", "58.7分/雷", "物品出现几率\n8.53333%", 15, 36},
        {833, "雷数:24%", "20", "125.2分/雷", "物品出现几率\n14.4%", 20, 96},
        {834, "雷数:32%", "26", "217.8分/雷", "物品出现几率\n19.6923%", 26, 216},
        {835, "雷数:36%", "40", "279.2分/雷", "物品出现几率\n16.2%", 40, 576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each preset gets a fresh director and title, so no earlier case's marker or settings
        // carry over.
        director()->reset();
        director()->setOpenGLView(&view());
        const Title* title = showTitleFor("甲");
        const engine::MenuItem* preset = item(title, c.tag);
        clickOn(preset);
        EXPECT_EQ(text(title, Title::TAG_MINE_LABEL, Title::TAG_MINE_SLIDER), c.mineText);
        EXPECT_EQ(text(title, Title::TAG_ROW_LABEL, Title::TAG_ROW_SLIDER), std::string("行数:") + c.sideText);
        EXPECT_EQ(text(title, Title::TAG_COLUMN_LABEL, Title::TAG_COLUMN_SLIDER), std::string("列数:") + c.sideText);
        EXPECT_EQ(text(title, Title::TAG_POINTS), c.pointsText);
        EXPECT_EQ(text(title, Title::TAG_PROBABILITY), c.probabilityText);

        step(15);
        // Fifteen frames let the marker finish moving onto the preset's world position.
        EXPECT_EQ(title->getChildByTag(Title::TAG_MARKER)->getPosition(),
                  preset->getParent()->convertToWorldSpace(preset->getPosition()));

        clickOn(item(title, Title::TAG_START));
        const BoardLayer* board = shownBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->minefield().mineCount(), c.mineCount);
        EXPECT_EQ(board->minefield().rows(), c.side);
        EXPECT_EQ(board->minefield().columns(), c.side);
    }
}

TEST_F(TitleSetupTest, APresetShowsExactFiguresAndALaterDragTheTruncatedOnes) {
    const Title* title = showTitleFor("甲");
    clickOn(item(title, 831));
    ASSERT_EQ(text(title, Title::TAG_POINTS), "33.8分/雷");
    step(15);
    const Vec2 markerAfterPreset = title->getChildByTag(Title::TAG_MARKER)->getPosition();

    // A drag step at the preset's own value: the same settings, drag wording.
    slider(title, Title::TAG_ROW_SLIDER)->setValue(10.0F);
    // Setting the slider to the preset's own 10 changes no setting, yet the points now read "33"
    // instead of "33.8". Values set through a slider are shown cut to whole numbers.
    EXPECT_EQ(text(title, Title::TAG_POINTS), "33分/雷");
    EXPECT_EQ(text(title, Title::TAG_ROW_LABEL, Title::TAG_ROW_SLIDER), "行数:10");
    EXPECT_EQ(text(title, Title::TAG_MINE_LABEL, Title::TAG_MINE_SLIDER), "雷数:12%")
        << "only the moved slider's label changes";
    EXPECT_EQ(text(title, Title::TAG_PROBABILITY), "物品出现几率\n7.2%");

    // x = 1020 is past the slider's right end, so the value clamps to the 85% maximum. On the
    // 10×10 board that gives "1450分/雷".
    dragThumb(slider(title, Title::TAG_MINE_SLIDER), 1020.0F);
    EXPECT_EQ(text(title, Title::TAG_MINE_LABEL, Title::TAG_MINE_SLIDER), "雷:85%");
    EXPECT_EQ(text(title, Title::TAG_POINTS), "1450分/雷");
    EXPECT_EQ(title->getChildByTag(Title::TAG_MARKER)->getPosition(), markerAfterPreset) << "drags leave the marker";
}

TEST_F(TitleSetupTest, DraggingTheMineSliderToItsEndsShowsEightyFiveAndOnePercent) {
    const Title* title = showTitleFor("甲");
    ControlSlider* mines = slider(title, Title::TAG_MINE_SLIDER);
    dragThumb(mines, 1020.0F);
    EXPECT_EQ(text(title, Title::TAG_MINE_LABEL, Title::TAG_MINE_SLIDER), "雷:85%");
    // On the starting 6×6 board, 85% gives "1448分/雷", against 1450 on 10×10. So the points depend
    // on the board size too.
    EXPECT_EQ(text(title, Title::TAG_POINTS), "1448分/雷");
    EXPECT_EQ(text(title, Title::TAG_PROBABILITY), "物品出现几率\n602.083%");

    // x = 4 is at the slider's left end, giving its 1% minimum.
    dragThumb(mines, 4.0F);
    EXPECT_EQ(text(title, Title::TAG_MINE_LABEL, Title::TAG_MINE_SLIDER), "雷:1%");
    EXPECT_EQ(text(title, Title::TAG_POINTS), "3分/雷");
    EXPECT_EQ(text(title, Title::TAG_PROBABILITY), "物品出现几率\n0.0833333%");
}

TEST_F(TitleSetupTest, TheNoItemsToggleFlipsTheHerosFlagAndItsImage) {
    const Title* title = showTitleFor("甲");
    engine::SpriteFrameCache* frames = sharedFrameCache;
    const engine::SpriteFrame* off = frames->getSpriteFrameByName("noneItem_false.png");
    const engine::SpriteFrame* on = frames->getSpriteFrameByName("noneItem_true.png");
    EXPECT_EQ(noItemsFrame(title), off);

    clickOn(item(title, Title::TAG_NO_ITEMS));
    // The toggle writes straight into the living hero's `noItems` flag and swaps the image to
    // match.
    EXPECT_TRUE(livingHero()->noItems);
    EXPECT_EQ(noItemsFrame(title), on);
    clickOn(item(title, Title::TAG_NO_ITEMS));
    EXPECT_FALSE(livingHero()->noItems);
    EXPECT_EQ(noItemsFrame(title), off);

    livingHero()->noItems = true;
    // The flag is set by hand, so the new face's image must come from the hero, not from the last
    // click.
    EXPECT_EQ(noItemsFrame(showTitle()), on) << "a new face shows the hero's flag";
}

TEST_F(TitleSetupTest, TheNoGuessSwitchIsASettingOfTheRunThatEveryNewFaceShows) {
    const Title* title = showTitleFor("甲");
    const engine::SpriteFrame* off = sharedFrameCache->getSpriteFrameByName("noGuess_false.png");
    const engine::SpriteFrame* on = sharedFrameCache->getSpriteFrameByName("noGuess_true.png");
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(switchFrame(title, Title::TAG_NO_GUESS), off);

    clickOn(item(title, Title::TAG_NO_GUESS));
    // The switch sets `noGuessMissions`, not a hero field. The fixture resets it before each test,
    // and a face made for another hero still shows it on.
    EXPECT_TRUE(noGuessMissions);
    EXPECT_EQ(switchFrame(title, Title::TAG_NO_GUESS), on);
    EXPECT_FALSE(livingHero()->noItems) << "the two switches are apart";
    EXPECT_EQ(switchFrame(showTitleFor("乙"), Title::TAG_NO_GUESS), on) << "a new hero keeps the setting";

    // The face for 乙 is now the one running, so the switch is clicked there to turn the setting
    // off.
    clickOn(item(shown<Title>(), Title::TAG_NO_GUESS));
    EXPECT_FALSE(noGuessMissions);
    EXPECT_EQ(switchFrame(showTitle(), Title::TAG_NO_GUESS), off);
}

}  // namespace
