// The kept hero from the player's side: offered on the creation face,
// continued into its mission or onto the title face, given up only after a
// question, never kept by a second game in the same folder, set aside when
// broken, gone once fallen, and written when the game has something new.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "engine/events/EventKeyboard.h"
#include "engine/ui/EditBox.h"

#include "hud/Bag.h"
#include "hud/DeshBar.h"
#include "hud/Stuff.h"
#include "model/GameModel.h"
#include "model/HeroSave.h"
#include "model/HeroSaveFormat.h"
#include "model/HonourRoll.h"
#include "model/SaveFolderClaim.h"
#include "screens/GameMenu.h"
#include "screens/HeroKeeper.h"
#include "screens/KeptHeroPanel.h"

#include "../model/SavedGameExamples.h"
#include "../model/UnprivilegedChild.h"
#include "TitleFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::Label;
using engine::Node;
using saved_game_examples::closedMission;
using title_test::TitleFixture;

// Runs each test inside a scratch directory that becomes the working directory, so the hero save,
// its claim file and the honour roll it touches belong to that test alone. The keeper is not built
// in SetUp: each test first prepares the folder (writes, breaks or claims the save) and only then
// calls startKeeping.
class HeroKeeperTest : public TitleFixture {
protected:
    // Frames of a tenth of a second each.
    static constexpr float TENTH_SEC = 0.1F;

    // The title fixture is set up first, and then the game model is initialised on top of it.
    void SetUp() override {
        TitleFixture::SetUp();
        initGameModel();
    }
    // The keeper is destroyed while the fixture's director and scene still exist. The replace hook
    // is then cleared, so a failing-write hook set by one test cannot carry over into the next
    // one.
    void TearDown() override {
        keeper.reset();
        hero_save_testing::setBeforeReplaceHook(nullptr);
        TitleFixture::TearDown();
    }

    // Builds the record that tests write and expect to get back: health 0.85 (shown as 85%), 3
    // missions, 240 points and two catalogue items. With a mission, it also holds a closed 6 by 6
    // mission at 42.5 s, a board scale of 650/240 (about 2.708) at the game screen's board
    // position, and the second item placed in bag slot 4 at that slot's coordinates.
    static SavedGame keptHero(bool withMission) {
        SavedGame kept;
        kept.name = "阿明";
        kept.health = 0.85F;
        kept.missionCount = 3;
        kept.totalPoints = 240;
        kept.items = {{ItemCatalogue[0].name, 0}, {ItemCatalogue[2].name, 1}};
        if (withMission) {
            kept.mission = closedMission(6, 6, 5, 11U);
            kept.mission->elapsedSec = 42.5F;
            kept.mission->boardScale = 650.0F / 240.0F;
            kept.mission->boardX = Game::BOARD_X;
            kept.mission->boardY = Game::BOARD_Y;
            kept.items[1].slot = 4;
            kept.items[1].x = Bag::SLOT_POSITIONS[4].x;
            kept.items[1].y = Bag::SLOT_POSITIONS[4].y;
        }
        return kept;
    }

    // The keeper reads the save folder when it is constructed, so anything a test does to the
    // folder afterwards is not seen as the starting state.
    void startKeeping() { keeper = std::make_unique<HeroKeeper>(heroToKeep()); }

    // Null when the title has no child with the kept-hero tag, or when that child is not a
    // KeptHeroPanel.
    static KeptHeroPanel* panelOf(const Title* title) {
        return dynamic_cast<KeptHeroPanel*>(title->getChildByTag(Title::TAG_KEPT_HERO));
    }
    static std::string textOf(const Node* parent, int tag) {
        const auto* label = dynamic_cast<const Label*>(parent == nullptr ? nullptr : parent->getChildByTag(tag));
        return label == nullptr ? std::string("<none>") : label->getString();
    }
    // The button sits one level down, inside one of the panel's children, so each child is
    // searched. The result is null when no continue button is offered.
    static Node* continueButton(const KeptHeroPanel* panel) {
        if (panel == nullptr) return nullptr;
        for (Node* child : panel->getChildren()) {
            if (Node* found = child->getChildByTag(KeptHeroPanel::TAG_CONTINUE)) return found;
        }
        return nullptr;
    }
    // Answers exist only while the question node is on the panel. With no question showing, this
    // returns null.
    static Node* answer(const KeptHeroPanel* panel, int tag) {
        if (panel == nullptr) return nullptr;
        const Node* question = panel->getChildByTag(KeptHeroPanel::TAG_QUESTION);
        if (question == nullptr) return nullptr;
        for (Node* child : question->getChildren()) {
            if (Node* found = child->getChildByTag(tag)) return found;
        }
        return nullptr;
    }
    // Types the name into the face's name box and clicks confirm, just as a player would.
    static void confirmName(const Title* title, const std::string& name) {
        dynamic_cast<engine::EditBox*>(title->getChildByTag(Title::TAG_NAME_BOX))->setText(name);
        clickOn(item(title, Title::TAG_CONFIRM));
    }
    // Loads the save file again on every call. Writes still pending in the keeper show up only
    // after keeper->flush().
    static std::optional<SavedGame> onDisk() {
        const HeroSaveLoad load = loadHeroSave();
        return load.game;
    }

    // Declared before keeper, so it is destroyed after it and the keeper never outlives the
    // scratch folder it writes to.
    const ScratchDirectory scratch{ScratchDirectory::Enter::YES};
    std::unique_ptr<HeroKeeper> keeper;
};

// The offer is built from the record on disk: the button carries the name, and the summary carries
// health 0.85 as 85%, 3 missions and 240 points.
TEST_F(HeroKeeperTest, TheKeptHeroIsOfferedAndGoesOnWithItsMissionAsItWasLeft) {
    const SavedGame kept = keptHero(true);
    ASSERT_TRUE(writeHeroSave(kept).stored);
    startKeeping();
    const Title* creation = showTitle();
    const KeptHeroPanel* panel = panelOf(creation);
    ASSERT_NE(panel, nullptr);
    const auto* button = dynamic_cast<engine::MenuItemFont*>(continueButton(panel));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getString(), "继续：阿明");
    EXPECT_EQ(textOf(panel, KeptHeroPanel::TAG_SUMMARY), "血量 85%  任务 3  总分 240");

    clickOn(button);
    const Game* game = shown<Game>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(livingHero(), nullptr);
    EXPECT_EQ(livingHero()->name, "阿明");
    // A full round trip: the snapshot taken from the living hero and its game must equal the
    // written record, including the elapsed 42.5 s, the board scale and the item in bag slot 4.
    EXPECT_EQ(HeroKeeper::snapshot(*livingHero(), game), kept);
    // Once continued, the kept record has been handed over, so the keeper offers nothing more.
    EXPECT_FALSE(keeper->kept().has_value());
}

TEST_F(HeroKeeperTest, AHeroKeptBetweenMissionsGoesOnOnTheTitleFaceWithItsItems) {
    ASSERT_TRUE(writeHeroSave(keptHero(false)).stored);
    startKeeping();
    clickOn(continueButton(panelOf(showTitle())));
    ASSERT_NE(shown<Title>(), nullptr);
    ASSERT_NE(livingHero(), nullptr);
    // Items come back in their saved order, so index 1 is the second saved item, catalogue entry
    // 2.
    ASSERT_EQ(livingHero()->carriedItems.size(), 2U);
    EXPECT_EQ(dynamic_cast<Stuff*>(livingHero()->carriedItems[1].get())->entryName, ItemCatalogue[2].name);
    EXPECT_EQ(livingHero()->totalPoints, 240);
}

TEST_F(HeroKeeperTest, ANewNameAsksOnceAndDropsTheKeptHeroOnlyOnConfirm) {
    ASSERT_TRUE(writeHeroSave(keptHero(false)).stored);
    startKeeping();
    Title* creation = showTitle();
    KeptHeroPanel* panel = panelOf(creation);
    ASSERT_NE(panel, nullptr);

    confirmName(creation, "新兵");
    // The first confirm with a new name only raises the question; no hero is made yet.
    ASSERT_TRUE(panel->asking());
    EXPECT_EQ(livingHero(), nullptr);
    // While asked, the face's own confirm does nothing.
    clickOn(item(creation, Title::TAG_CONFIRM));
    EXPECT_EQ(livingHero(), nullptr);
    // Answering keep closes the question and leaves the kept hero on disk untouched.
    clickOn(answer(panel, KeptHeroPanel::TAG_KEEP));
    EXPECT_FALSE(panel->asking());
    EXPECT_EQ(livingHero(), nullptr);
    ASSERT_TRUE(onDisk().has_value());
    EXPECT_EQ(onDisk()->name, "阿明");

    confirmName(creation, "新兵");
    // Answering abandon is what lets the new name go through and replace the kept hero.
    clickOn(answer(panel, KeptHeroPanel::TAG_ABANDON));
    step();
    ASSERT_NE(livingHero(), nullptr);
    EXPECT_EQ(livingHero()->name, "新兵");
    // The flush makes the keeper's pending write reach the file before onDisk reads it.
    keeper->flush();
    ASSERT_TRUE(onDisk().has_value());
    EXPECT_EQ(onDisk()->name, "新兵");
}

TEST_F(HeroKeeperTest, ASecondGameInTheFolderOffersNothingAndKeepsNothing) {
    const SavedGame kept = keptHero(false);
    ASSERT_TRUE(writeHeroSave(kept).stored);
    // Holding this claim means the folder is already claimed when the keeper starts.
    const SaveFolderClaim otherGame;
    ASSERT_TRUE(otherGame.claimed());
    startKeeping();
    const KeptHeroPanel* panel = panelOf(showTitle());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(continueButton(panel), nullptr);
    EXPECT_EQ(textOf(panel, KeptHeroPanel::TAG_NOTICE), HeroKeeper::OTHER_GAME_TEXT);

    makeHero("乙");
    // Keeping a new hero while another game holds the claim writes nothing, so the file still
    // equals the original record.
    keeper->keep();
    keeper->flush();
    EXPECT_EQ(onDisk(), kept);
}

// A run file that is a folder fails the claim, as an unwritable folder does,
// with no other game about: the kept hero is offered all the same, is not
// written again, and its death still leaves no kept copy beside its record.
TEST_F(HeroKeeperTest, AFolderNoGameCanClaimOffersItsHeroAndSaysItWillNotBeSaved) {
    const SavedGame kept = keptHero(false);
    ASSERT_TRUE(writeHeroSave(kept).stored);
    // A directory at the claim file's path makes claiming fail, and the keeper logs the system's
    // error text, which is captured from stderr.
    std::filesystem::create_directory(SaveFolderClaim::claimFileFor(HERO_SAVE_FILE));
    ::testing::internal::CaptureStderr();
    startKeeping();
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("Is a directory"), std::string::npos) << logged;
    const KeptHeroPanel* panel = panelOf(showTitle());
    EXPECT_EQ(textOf(panel, KeptHeroPanel::TAG_NOTICE), "这个文件夹读写出错，这个英雄不会被保存");

    ASSERT_NE(continueButton(panel), nullptr);
    clickOn(continueButton(panel));
    ASSERT_NE(livingHero(), nullptr);
    // A changed score that is kept and flushed must still leave the file as it was.
    livingHero()->totalPoints += 10;
    keeper->keep();
    keeper->flush();
    EXPECT_EQ(onDisk(), kept) << "nothing is written";

    // Recording the death still succeeds, puts one record on the roll and removes the save file,
    // even without a claim.
    EXPECT_TRUE(HeroKeeper::recordDeath(*livingHero()).stored);
    EXPECT_EQ(loadHonourRoll().size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(HERO_SAVE_FILE));
}

// The folder of the report: read-only to the player, holding his hero.
TEST_F(HeroKeeperTest, AReadOnlyFolderOffersItsHeroAndSaysWhyItWillNotBeSaved) {
    ASSERT_TRUE(writeHeroSave(keptHero(false)).stored);
    namespace fs = std::filesystem;
    // Write bits are removed for everyone. A process running as root ignores permission bits,
    // which is why the check runs in a child that gives root up.
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const std::optional<std::string> outcome = unprivileged_child::run([] {
        ::testing::internal::CaptureStderr();
        // This keeper's hero source yields null; only what it reads from the folder matters here.
        const HeroKeeper readOnly([] { return nullptr; });
        ::testing::internal::GetCapturedStderr();
        // Name and notice are joined into one string so the child can hand a single result back to
        // the parent.
        return (readOnly.kept() ? readOnly.kept()->name : "no hero") + " | " + readOnly.notice();
    });
    if (!outcome) GTEST_SKIP() << "cannot give up root to test a read-only folder";
    EXPECT_EQ(*outcome, "阿明 | 这个文件夹没有写入权限，这个英雄不会被保存");
}

TEST_F(HeroKeeperTest, ABrokenSaveIsSetAsideAndTheFaceSaysSo) {
    // A save cut off in the middle of an attribute, which cannot be parsed.
    std::ofstream(HERO_SAVE_FILE) << "<HeroSave version=\"1\"><Hero name=";
    startKeeping();
    EXPECT_FALSE(keeper->kept().has_value());
    const std::string notice = textOf(panelOf(showTitle()), KeptHeroPanel::TAG_NOTICE);
    // rfind from position 0 checks that the notice starts with the set-aside text.
    EXPECT_EQ(notice.rfind(HeroKeeper::SET_ASIDE_TEXT, 0), 0U) << notice;
    EXPECT_FALSE(std::filesystem::exists(HERO_SAVE_FILE));
    // The rest of the notice after that prefix is the path the broken file was moved to.
    const std::string setAside = notice.substr(std::string(HeroKeeper::SET_ASIDE_TEXT).size());
    EXPECT_TRUE(std::filesystem::exists(setAside)) << setAside;
}

TEST_F(HeroKeeperTest, AFallenHeroIsOnTheRollAndNoLongerKept) {
    startKeeping();
    makeHero("烈士");
    keeper->keep();
    keeper->flush();
    ASSERT_TRUE(onDisk().has_value());
    keeper->keep();  // still waiting when the hero falls
    EXPECT_TRUE(HeroKeeper::recordDeath(*livingHero()).stored);
    // The fall is reported before the flush, so the write still waiting must not bring the save
    // file back.
    navigator.heroFell();
    keeper->flush();
    EXPECT_FALSE(std::filesystem::exists(HERO_SAVE_FILE));
    const std::vector<HonourRecord> roll = loadHonourRoll();
    ASSERT_EQ(roll.size(), 1U);
    EXPECT_EQ(roll[0].name, "烈士");
}

// Written at the start, after 20 s of play that changed the board (not
// after 20 s that changed nothing), and when the menu opens.
TEST_F(HeroKeeperTest, AMissionIsWrittenWhenItStartsChangesOrPauses) {
    startKeeping();
    makeHero("勤务兵");
    // The new scene's start counts as the first moment to write.
    director()->runWithScene(Game::createScene(navigator.hero(), 5, 8, 8));
    step();
    keeper->flush();
    ASSERT_TRUE(onDisk().has_value() && onDisk()->mission.has_value());
    EXPECT_EQ(onDisk()->mission->elapsedSec, 0.0F);

    Game* game = shown<Game>();
    // Flagging cell 0 is the board change that makes the next interval's write happen.
    static_cast<BoardLayer*>(game->getChildByTag(Game::TAG_BOARD))->minefield().toggleFlag(0);
    const auto secondsOnDisk = [this] {
        keeper->flush();
        return onDisk()->mission->elapsedSec;
    };
    // Frames of one clock tick each, so that the mission clock keeps time.
    const int framesPerInterval = static_cast<int>(Game::KEEP_INTERVAL_SEC / TENTH_SEC);
    // One frame more than the interval, so the clock passes the interval boundary; with a 20 s
    // interval that is 201 frames of 0.1 s.
    step(framesPerInterval + 1, TENTH_SEC);
    EXPECT_NEAR(secondsOnDisk(), Game::KEEP_INTERVAL_SEC, 0.5F);
    // A second interval with no board change: the disk still shows the first interval's time.
    step(framesPerInterval, TENTH_SEC);
    EXPECT_NEAR(secondsOnDisk(), Game::KEEP_INTERVAL_SEC, 0.5F);

    // Escape opens the menu, which writes at once, at about two intervals of play.
    input().keyDown(engine::KeyCode::KEY_ESCAPE);
    input().keyUp(engine::KeyCode::KEY_ESCAPE);
    step();
    EXPECT_NEAR(secondsOnDisk(), 2 * Game::KEEP_INTERVAL_SEC, 0.5F);
    // The flag set earlier is part of what was written.
    EXPECT_TRUE(onDisk()->mission->cells[0].flagged);
}

// Earlier versions kept a hero quit while fallen on its mission, at no
// health: continued, it falls again, and only then reaches the honour roll.
TEST_F(HeroKeeperTest, AHeroKeptFallenOnItsMissionFallsAgainWhenContinued) {
    SavedGame fallen = keptHero(true);
    fallen.name = "倒下";
    // A record saved at no health, to be continued as is.
    fallen.health = HeroState::NO_HEALTH;
    ASSERT_TRUE(writeHeroSave(fallen).stored);
    startKeeping();
    keeper->continueKept();
    // Steps (fall reveal time + 0.5 s) / 0.1 frames, so the fall's reveal is sure to finish.
    step(static_cast<int>((DeshBar::FALL_REVEAL_SEC + 0.5F) / TENTH_SEC), TENTH_SEC);
    EXPECT_EQ(livingHero(), nullptr);
    const std::vector<HonourRecord> roll = loadHonourRoll();
    ASSERT_EQ(roll.size(), 1U);
    EXPECT_EQ(roll[0].name, "倒下");
    EXPECT_FALSE(std::filesystem::exists(HERO_SAVE_FILE));
}

// Keeping that fails is told under the board for as long as it fails, on
// every game screen; the first write that works again is told for a moment.
TEST_F(HeroKeeperTest, KeepingThatFailsIsToldOnTheGameScreenAndSoIsKeepingThatWorksAgain) {
    startKeeping();
    makeHero("无处安放");
    // Every replace of the save file now fails with "no space on device", so every write fails;
    // the resulting logs are captured.
    hero_save_testing::setBeforeReplaceHook(
        [](const std::filesystem::path&) { return std::make_error_code(std::errc::no_space_on_device); });
    ::testing::internal::CaptureStderr();
    director()->runWithScene(Game::createScene(navigator.hero(), 5, 8, 8));
    step();
    keeper->flush();
    // Steps frames of one clear-check period each, covering the given seconds, then reads the keep
    // notice on whichever game screen is shown.
    const auto noticeAfter = [](float seconds) {
        step(framesIn(seconds, Game::CLEAR_CHECK_SEC), Game::CLEAR_CHECK_SEC);
        return textOf(shown<Game>(), Game::TAG_KEEP_NOTICE);
    };
    EXPECT_EQ(noticeAfter(0.3F), "英雄未能保存：磁盘空间不足");
    EXPECT_EQ(noticeAfter(30.0F), "英雄未能保存：磁盘空间不足") << "for as long as it fails";

    // The next mission's screen says so from the start.
    director()->replaceScene(Game::createScene(navigator.hero(), 5, 8, 8));
    step();
    keeper->flush();
    EXPECT_EQ(noticeAfter(0.3F), "英雄未能保存：磁盘空间不足");
    ::testing::internal::GetCapturedStderr();

    // With the hook gone, the next keep and flush succeed, and the notice switches to the success
    // text.
    hero_save_testing::setBeforeReplaceHook(nullptr);
    keeper->keep();
    keeper->flush();
    EXPECT_EQ(noticeAfter(0.3F), "英雄已重新保存");
    // After KEEP_WORKS_NOTICE_SEC the success notice is gone, so textOf finds no label.
    EXPECT_EQ(noticeAfter(Game::KEEP_WORKS_NOTICE_SEC + 1.0F), "<none>");
    EXPECT_TRUE(onDisk().has_value());
}

}  // namespace
