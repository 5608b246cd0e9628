// The title screen's two faces: hero creation and its confirm button, the
// results panel and its fold toggle, the main buttons and the title music.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/events/TextInput.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItemFont.h"

#include "app/HelloWorld.h"
#include "common/GameFrames.h"
#include "model/HeroName.h"

#include "TitleFixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using title_test::TitleFixture;

// Adds lookups for the name box, the results panel and the title sheet's texture. `panelLines`
// casts every panel child to `Label`, so it expects the panel to hold labels only.
class TitleScreenTest : public TitleFixture {
protected:
    static engine::EditBox* nameBox(const Title* title) {
        return dynamic_cast<engine::EditBox*>(title->getChildByTag(Title::TAG_NAME_BOX));
    }

    static std::vector<std::string> panelLines(const Title* title) {
        std::vector<std::string> lines;
        for (const Node* child : title->getChildByTag(Title::TAG_RESULTS_PANEL)->getChildren()) {
            lines.push_back(static_cast<const engine::Label*>(child)->getString());
        }
        return lines;
    }

    static engine::Texture2D* titleArt() {
        // The cache lookup returns null once the title sheet has been unloaded, which the art test
        // relies on.
        return engine::TextureCache::getInstance()->getTextureForKey(TITLE_SHEET.texture);
    }

    static float panelX(const Title* title) { return title->getChildByTag(Title::TAG_RESULTS_PANEL)->getPositionX(); }
    static float panelWidth(const Title* title) {
        return title->getChildByTag(Title::TAG_RESULTS_PANEL)->getContentSize().width;
    }
};

TEST_F(TitleScreenTest, TheSplashHandsOverToTheCreationFaceWhileThereIsNoHero) {
    engine::Scene* splash = engine::Scene::create();
    splash->addChild(HelloWorld::create());
    runScene(splash);
    // The splash is stepped a tenth of a second past its showing time, counted in frames, so the
    // hand-over has surely happened.
    step(static_cast<int>((HelloWorld::SHOW_SEC + 0.1F) / FRAME_SEC));
    const Title* title = shown<Title>();
    ASSERT_NE(title, nullptr);
    EXPECT_NE(nameBox(title), nullptr);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "the creation face starts no music";
}

TEST_F(TitleScreenTest, ConfirmingAnEmptyNameChangesNothing) {
    Title* title = showTitle();
    // The running scene is kept to prove that confirming with an empty box neither replaces the
    // scene nor builds a new title.
    const engine::Scene* scene = director()->getRunningScene();
    clickOn(item(title, Title::TAG_CONFIRM));
    step();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_FALSE(livingHero());
    EXPECT_EQ(shown<Title>(), title);
    EXPECT_NE(nameBox(title), nullptr);
}

// The honour roll keeps a name as an element's text, which XML drops when it
// is all blanks: a name of blanks is no name, and blanks around one go.
TEST_F(TitleScreenTest, ANameOfBlanksIsNoNameAndBlanksAroundANameAreDropped) {
    struct Case {
        const char* typed;
        const char* heroName;  // nullptr: no hero is made
    };
    // The cases use U+3000 (ideographic space) and U+00A0 (no-break space) as blanks, next to an
    // ASCII space. A name made only of these makes no hero. The third case shows them cut from
    // both ends, while a blank inside "Li Bai" stays.
    const Case cases[] = {
        {"   ", nullptr},
        {"\u3000\u00A0 ", nullptr},
        {" 阿明\u3000", "阿明"},
        {"Li Bai", "Li Bai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with no living hero and a reset director holding the view, so the title
        // shown is the creation face.
        navigator.heroFell();
        director()->reset();
        director()->setOpenGLView(&view());
        Title* title = showTitle();
        nameBox(title)->setText(c.typed);
        clickOn(item(title, Title::TAG_CONFIRM));
        ASSERT_EQ(livingHero() != nullptr, c.heroName != nullptr);
        if (livingHero()) {
            EXPECT_EQ(livingHero()->name, c.heroName);
        }
    }
}

// Every file that holds a name takes one this long; a pasted 350-character
// name once saved a hero that could not be read back.
TEST_F(TitleScreenTest, TheNameBoxStopsAtItsLimitAndSaysSoForAWhile) {
    Title* title = showTitle();
    engine::EditBox* box = nameBox(title);
    const Node* limit = title->getChildByTag(Title::TAG_NAME_LIMIT);
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(limit->isVisible());

    std::string pasted;
    for (int i = 0; i < 350; ++i) pasted += "龍";
    box->beginEditing();
    engine::TextInput::getInstance().commitText(pasted);
    // "龍" is 3 bytes in UTF-8, so the box keeps `MAX_CHARACTERS` × 3 bytes. Cutting at that byte
    // count never splits a character.
    EXPECT_EQ(box->getText(), pasted.substr(0, hero_name::MAX_CHARACTERS * std::string("龍").size()));
    EXPECT_TRUE(limit->isVisible());
    EXPECT_EQ(static_cast<const engine::Label*>(limit)->getString(), "名字最多 16 个字");
    const engine::Rect line = limit->getBoundingBox();
    EXPECT_LT(line.getMaxY(), box->getBoundingBox().getMinY()) << "under the box, not over it";
    EXPECT_GT(line.getMinY(), item(title, Title::TAG_CONFIRM)->getBoundingBox().getMaxY()) << "above 确定";

    // Just over three seconds of frames hides the limit notice again.
    step(static_cast<int>(3.1F / FRAME_SEC));
    EXPECT_FALSE(limit->isVisible());
    // The box is already full, so typing "x" is refused and shows the notice once more.
    engine::TextInput::getInstance().commitText("x");
    EXPECT_TRUE(limit->isVisible()) << "said again at the next refusal";

    const std::string typed = box->getText();
    clickOn(item(title, Title::TAG_CONFIRM));
    ASSERT_NE(livingHero(), nullptr);
    EXPECT_EQ(livingHero()->name, typed);
}

TEST_F(TitleScreenTest, AOneLetterNameMakesTheHeroAndItsTitleFaceWithZeroTotals) {
    Title* creation = showTitle();
    const auto* confirm = item<engine::MenuItemFont>(creation, Title::TAG_CONFIRM);
    // The confirm button keeps the size it was built with. Afterwards the creation face leaves
    // `MENU_FONT_SIZE` as the engine-wide size, which the title face's preset item 831 then takes.
    EXPECT_EQ(confirm->getFontSizeObj(), engine::MenuItemFont::DEFAULT_FONT_SIZE)
        << "the confirm button keeps the size in force when it was made";
    EXPECT_EQ(engine::MenuItemFont::getFontSize(), Title::MENU_FONT_SIZE);

    nameBox(creation)->setText("Q");
    clickOn(confirm);
    ASSERT_NE(livingHero(), nullptr);
    EXPECT_EQ(livingHero()->name, "Q");
    const Title* title = shown<Title>();
    ASSERT_NE(title, nullptr);
    // Confirming builds a new title face, without a name box, instead of changing the creation
    // face in place.
    ASSERT_NE(title, creation);
    EXPECT_EQ(nameBox(title), nullptr);
    const std::vector<std::string> expected = {"姓名 : Q", "排雷 : 0", "分数 : 0", "所用时间 : 0", "军衔 : 0"};
    EXPECT_EQ(panelLines(title), expected);
    EXPECT_EQ(item<engine::MenuItemFont>(title, 831)->getFontSizeObj(), Title::MENU_FONT_SIZE);
}

TEST_F(TitleScreenTest, ThePanelShowsTheHerosGrownTotals) {
    makeHero("老兵");
    // The totals are changed in memory before the face is built, and the panel reads them when it
    // is made.
    livingHero()->minesCleared = 17;
    livingHero()->totalPoints = 1024;
    livingHero()->totalSeconds = 305;
    const std::vector<std::string> expected = {"姓名 : 老兵", "排雷 : 17", "分数 : 1024", "所用时间 : 305", "军衔 : 0"};
    EXPECT_EQ(panelLines(showTitle()), expected);
}

// The direction of a fold is read from where the panel is at the click,
// also while it is still moving.
TEST_F(TitleScreenTest, TheFoldToggleMovesThePanelAwayFromWhereItIs) {
    struct Case {
        const char* name;
        int framesBetweenClicks;
        const char* textAfterSecondClick;
        float finalWidths;  // the panel's centre, in panel widths
    };
    const Case cases[] = {
        {"out, then back in", 12, "成绩>", -1.0F / 3.0F},
        {"second click early in the slide: out further", 1, "<收回", 5.0F / 3.0F},
        {"second click late in the slide: back in", 5, "成绩>", -1.0F / 3.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        director()->setOpenGLView(&view());
        const Title* title = showTitleFor("甲");
        const float width = panelWidth(title);
        auto* toggle = item<engine::MenuItemFont>(title, Title::TAG_RESULTS_TOGGLE);
        EXPECT_EQ(toggle->getString(), "成绩>");
        EXPECT_FLOAT_EQ(panelX(title), -width / 3);

        clickOn(toggle);
        EXPECT_EQ(toggle->getString(), "<收回");
        step(c.framesBetweenClicks - 1);
        clickOn(toggle);
        EXPECT_EQ(toggle->getString(), c.textAfterSecondClick);
        // Twenty frames give any slide time to finish before the final position is read.
        step(20);
        EXPECT_NEAR(panelX(title), c.finalWidths * width, 0.01F);
    }
}

TEST_F(TitleScreenTest, TheCaptionDoesNothingAndQuitEndsTheProgram) {
    const Title* title = showTitleFor("甲");
    const Vec2 marker = title->getChildByTag(Title::TAG_MARKER)->getPosition();
    clickOn(item(title, Title::TAG_CAPTION));
    // Fifteen frames would be time enough for the marker to move. It stays put, and the points
    // text keeps its starting value.
    step(15);
    EXPECT_EQ(title->getChildByTag(Title::TAG_MARKER)->getPosition(), marker);
    EXPECT_EQ(text(title, Title::TAG_POINTS), "8分/雷");
    EXPECT_FALSE(director()->isEnded());

    clickOn(item(title, Title::TAG_QUIT));
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(TitleScreenTest, EveryTitleFaceRestartsTheMusicAndStartStopsIt) {
    const Title* title = showTitleFor("甲");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    clickOn(item(title, Title::TAG_START));
    ASSERT_NE(shown<Game>(), nullptr);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    director()->replaceScene(Title::createScene(navigator.hero()));
    step();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "the title face after a mission plays it again";

    navigator.heroFell();
    // The music is stopped by hand first, so that silence afterwards shows the creation face
    // started nothing.
    audio()->stopBackgroundMusic();
    showTitle();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "the creation face leaves the music alone";
}

// The title art is a sheet of its own, in memory while a title screen is
// alive: the face rebuilt over the creation face keeps it, a mission drops it,
// and the title face after the mission loads it again.
TEST_F(TitleScreenTest, TheTitleArtIsInMemoryOnlyWhileATitleScreenIsAlive) {
    Title* creation = showTitle();
    // The `RefPtr` keeps its own reference to the texture. After a mission it can then check that
    // the cache and sprites have let go, leaving a count of 1.
    const engine::RefPtr<engine::Texture2D> art(titleArt());
    ASSERT_NE(art.get(), nullptr);
    nameBox(creation)->setText("乙");
    clickOn(item<engine::MenuItemFont>(creation, Title::TAG_CONFIRM));
    const Title* title = shown<Title>();
    ASSERT_NE(title, creation);
    EXPECT_EQ(titleArt(), art.get()) << "kept, not loaded again";
    // The title sheet's frames are checked through one of its frame names, while loaded and again
    // after a mission.
    EXPECT_TRUE(sharedFrameCache->hasSpriteFrame("Title02.png"));

    clickOn(item(title, Title::TAG_START));
    ASSERT_NE(shown<Game>(), nullptr);
    EXPECT_EQ(titleArt(), nullptr);
    EXPECT_FALSE(sharedFrameCache->hasSpriteFrame("Title02.png"));
    EXPECT_EQ(art->getReferenceCount(), 1U) << "only this test still holds the title art";

    director()->replaceScene(Title::createScene(navigator.hero()));
    step();
    ASSERT_NE(shown<Title>(), nullptr);
    EXPECT_NE(titleArt(), nullptr);
    EXPECT_TRUE(sharedFrameCache->hasSpriteFrame("Title02.png"));
}

}  // namespace
