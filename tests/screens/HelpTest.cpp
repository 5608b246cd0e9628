// Help pushed over the title face: the pages turned by the release of any
// mouse button, closing on the last page or with Escape, the title face
// found again as the player left it, and the pages' sheet in memory only
// while help is shown.

#include <gtest/gtest.h>
#include <string>

#include "engine/events/EventMouse.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/TextureCache.h"

#include "common/GameFrames.h"
#include "screens/Help.h"

#include "TitleFixture.h"

namespace {

using engine::EventMouse;
using engine::KeyCode;
using engine::Vec2;
using title_test::TitleFixture;

class HelpTest : public TitleFixture {
protected:
    static constexpr Vec2 ANYWHERE{300.0F, 200.0F};

    // The title face of a new hero with help opened from its button.
    Title* openHelpOverTitle() {
        Title* title = showTitleFor("测试英雄");
        clickOn(item(title, Title::TAG_HELP));
        return title;
    }

    static void release(int button) {
        input().mouseMoved(ANYWHERE);
        input().mouseButtonDown(button, ANYWHERE);
        input().mouseButtonUp(button, ANYWHERE);
    }

    static void press(KeyCode keyCode) {
        input().keyDown(keyCode);
        input().keyUp(keyCode);
    }

    // The frame of the page picture shown, as "helpN.png"; empty when help
    // is not shown.
    static std::string pageShown() {
        const Help* help = shown<Help>();
        if (help == nullptr) return "";
        for (engine::Node* child : help->getChildren()) {
            const auto* picture = dynamic_cast<engine::Sprite*>(child);
            if (picture == nullptr) continue;
            for (int page = 1; page <= Help::PAGE_COUNT; ++page) {
                const std::string name = "help" + std::to_string(page) + ".png";
                if (picture->getSpriteFrame() == sharedFrameCache->getSpriteFrameByName(name)) return name;
            }
        }
        return "<no page>";
    }

    // The page picture of the help shown, or null.
    static const engine::Sprite* pagePicture() {
        const Help* help = shown<Help>();
        if (help == nullptr) return nullptr;
        for (engine::Node* child : help->getChildren()) {
            if (const auto* picture = dynamic_cast<engine::Sprite*>(child)) return picture;
        }
        return nullptr;
    }

    static engine::Texture2D* helpTexture() {
        return engine::TextureCache::getInstance()->getTextureForKey(HELP_SHEET.texture);
    }
};

// The release that closes help is followed, before the switch, by one more:
// it must neither change the picture nor pop the title face as well.
TEST_F(HelpTest, ReleasesOfAnyButtonTurnThePagesAndTheLastClosesHelp) {
    struct Case {
        const char* name;
        int button;
    };
    const Case cases[] = {
        {"left", EventMouse::BUTTON_LEFT},
        {"right", EventMouse::BUTTON_RIGHT},
        {"middle", EventMouse::BUTTON_MIDDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        director()->setOpenGLView(&view());
        const Title* title = openHelpOverTitle();
        ASSERT_EQ(pageShown(), "help1.png") << "the click on the help button turns no page";
        EXPECT_EQ(director()->getSceneCount(), 2U);

        for (int page = 2; page <= Help::PAGE_COUNT; ++page) {
            release(c.button);
            step();
            EXPECT_EQ(pageShown(), "help" + std::to_string(page) + ".png");
        }
        release(c.button);
        release(c.button);
        EXPECT_EQ(pageShown(), "help6.png");
        step();
        EXPECT_EQ(shown<Title>(), title);
        EXPECT_EQ(director()->getSceneCount(), 1U);
        EXPECT_FALSE(director()->isEnded());
    }
}

TEST_F(HelpTest, EscapeClosesHelpOnAnyPageAndOnlyOnce) {
    for (const int turns : {0, 3, 5}) {
        SCOPED_TRACE(std::to_string(turns) + " pages turned");
        director()->reset();
        director()->setOpenGLView(&view());
        const Title* title = openHelpOverTitle();
        for (int turn = 0; turn < turns; ++turn) release(EventMouse::BUTTON_LEFT);
        step();
        press(KeyCode::KEY_ESCAPE);
        press(KeyCode::KEY_ESCAPE);
        release(EventMouse::BUTTON_LEFT);
        step();
        EXPECT_EQ(shown<Title>(), title);
        EXPECT_EQ(director()->getSceneCount(), 1U);
        EXPECT_FALSE(director()->isEnded());
    }
}

// Help is pushed: the same face comes back, with the setup, the marker and
// the music as the player left them.
TEST_F(HelpTest, TheTitleFaceComesBackAsThePlayerLeftIt) {
    const SetupPanel::Preset& hard = SetupPanel::PRESETS[3];
    Title* title = showTitleFor("测试英雄");
    clickOn(item(title, hard.tag));
    step(static_cast<int>(SetupPanel::MARKER_MOVE_SEC / FRAME_SEC) + 2);
    slider(title, Title::TAG_ROW_SLIDER)->setValue(33.0F);
    const engine::Node* marker = title->getChildByTag(Title::TAG_MARKER);
    const Vec2 markerAt = marker->getPosition();
    const std::string rows = text(title, Title::TAG_ROW_LABEL, Title::TAG_ROW_SLIDER);
    const std::string points = text(title, Title::TAG_POINTS);
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());

    clickOn(item(title, Title::TAG_HELP));
    ASSERT_NE(shown<Help>(), nullptr);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "help leaves the music playing";
    for (int page = 1; page <= Help::PAGE_COUNT; ++page) {
        release(EventMouse::BUTTON_LEFT);
        step();
    }

    ASSERT_EQ(shown<Title>(), title);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(slider(title, Title::TAG_MINE_SLIDER)->getValue(), hard.board.mineRatio);
    EXPECT_FLOAT_EQ(slider(title, Title::TAG_ROW_SLIDER)->getValue(), 33.0F);
    EXPECT_FLOAT_EQ(slider(title, Title::TAG_COLUMN_SLIDER)->getValue(), hard.board.columns);
    EXPECT_EQ(text(title, Title::TAG_ROW_LABEL, Title::TAG_ROW_SLIDER), rows);
    EXPECT_EQ(text(title, Title::TAG_POINTS), points);
    EXPECT_EQ(marker->getPosition(), markerAt);

    clickOn(item(title, Title::TAG_START));
    step();
    EXPECT_NE(shown<Game>(), nullptr) << "the face still starts missions";
}

// The pages come from a sheet of their own, loaded while help is shown: once
// help has gone neither its frames nor its picture stay behind, and help
// opens again as it did the first time.
TEST_F(HelpTest, ThePagesAreInMemoryOnlyWhileHelpIsShown) {
    Title* title = showTitleFor("测试英雄");
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        ASSERT_FALSE(sharedFrameCache->hasSpriteFrame("help1.png"));
        ASSERT_EQ(helpTexture(), nullptr);

        clickOn(item(title, Title::TAG_HELP));
        engine::RefPtr<engine::Texture2D> pages(helpTexture());
        ASSERT_NE(pages.get(), nullptr);
        for (int page = 1; page <= Help::PAGE_COUNT; ++page) {
            ASSERT_EQ(pageShown(), "help" + std::to_string(page) + ".png");
            EXPECT_EQ(pagePicture()->getTexture(), pages.get());
            release(EventMouse::BUTTON_LEFT);
            step();
        }

        ASSERT_EQ(shown<Title>(), title);
        EXPECT_FALSE(sharedFrameCache->hasSpriteFrame("help1.png"));
        EXPECT_EQ(helpTexture(), nullptr);
        EXPECT_EQ(pages->getReferenceCount(), 1U) << "only this test still holds the pages' picture";
        EXPECT_TRUE(sharedFrameCache->hasSpriteFrame("help_banner.png")) << "the resident sheet stays whole";
    }
}

// A help screen built before the last one is gone keeps its pages.
TEST_F(HelpTest, TheSheetStaysWhileAnyHelpScreenNeedsIt) {
    Title* title = showTitleFor("测试英雄");
    engine::RefPtr<Help> earlier(Help::create());
    clickOn(item(title, Title::TAG_HELP));
    press(KeyCode::KEY_ESCAPE);
    step();
    ASSERT_EQ(shown<Title>(), title);
    EXPECT_TRUE(sharedFrameCache->hasSpriteFrame("help6.png"));
    EXPECT_NE(helpTexture(), nullptr);

    earlier.reset();
    EXPECT_FALSE(sharedFrameCache->hasSpriteFrame("help6.png"));
    EXPECT_EQ(helpTexture(), nullptr);
}

}  // namespace
