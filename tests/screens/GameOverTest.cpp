// The mission-end screen: the score counting up as the flags arrive, the
// hero's totals and the honour roll after a death as the mission's record
// leaves them, a record that could not be saved, and the replay button.

#include <cerrno>
#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"

#include "screens/MissionRecord.h"
#include "screens/StatsScreen.h"
#include "screens/Title.h"

#include "../hud/MissionFixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using mission_test::MissionFixture;

class GameOverTest : public MissionFixture {
protected:
    // Four flags at this rate give the cleared score of 4 × 9 = 36, and the same 36 added to the
    // hero's points makes 100 + 36 = 136.
    static constexpr int POINTS_PER_MINE = 9;
    // Added to the hero's seconds, so 40 earlier seconds become 40 + 47 = 87.
    static constexpr int SECONDS = 47;
    // Flags start at this scale on their cells and grow to 2.0 once they land.
    static constexpr float BOARD_SCALE = 0.8125F;

    // The screen for these flags, in a running scene, after the mission was
    // recorded as the game screen records it when it ends.
    GameOver* showEnd(bool cleared, const std::vector<Vec2>& flags) {
        // The flags, rate, seconds and scale feed both the records and the screen; the last two
        // fields stay empty.
        const MissionResults results{flags, POINTS_PER_MINE, SECONDS, BOARD_SCALE, {}, {}};
        std::optional<std::error_code> recordFailure;
        // The mission is recorded before the screen exists, so the tests can check the stored
        // totals right after this returns, before any frame runs.
        if (livingHero() && cleared) mission_record::cleared(*livingHero(), results);
        if (livingHero() && !cleared) {
            // A loss goes to the honour roll; a failed save's error is handed to the screen below
            // so it can show a line about it. After this the tests expect livingHero() to be null.
            const HonourSaveResult saved = mission_record::fallen(*livingHero(), results);
            if (!saved.stored) recordFailure = saved.error;
            navigator.heroFell();
        }
        // The failure stays empty for a cleared mission or a saved death, and the screen then
        // shows no failure line.
        GameOver* end = GameOver::create(cleared, flags, POINTS_PER_MINE, BOARD_SCALE, recordFailure, std::nullopt);
        // The screen becomes the only child of a new scene, so the helpers can find it as the
        // running scene's first child.
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(end);
        runScene(scene);
        return end;
    }

    static std::string scoreOf(const GameOver* end) {
        // The static cast assumes the score child is a Label.
        return static_cast<engine::Label*>(end->getChildByTag(GameOver::TAG_SCORE))->getString();
    }

    // Flags are grandchildren of the screen, found by sharing the cached flag frame. They come
    // back in child order, which the tests expect to match FOUR_FLAGS, so flags[2] is the one
    // starting at x 420.
    static std::vector<const engine::Sprite*> flagsOf(const GameOver* end) {
        std::vector<const engine::Sprite*> flags;
        for (const Node* child : end->getChildren()) {
            for (const Node* node : child->getChildren()) {
                const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
                if (sprite != nullptr &&
                    sprite->getSpriteFrame() == sharedFrameCache->getSpriteFrameByName(GameOver::FLAG_FRAME)) {
                    flags.push_back(sprite);
                }
            }
        }
        return flags;
    }

    // Finds the header picture the same way, by its cached frame name, two levels down.
    static bool headerShows(const GameOver* end, const char* frameName) {
        for (const Node* child : end->getChildren()) {
            for (const Node* node : child->getChildren()) {
                const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
                if (sprite != nullptr &&
                    sprite->getSpriteFrame() == sharedFrameCache->getSpriteFrameByName(frameName)) {
                    return true;
                }
            }
        }
        return false;
    }

    static const std::vector<Vec2> FOUR_FLAGS;
};

// The third flag's x of 420 is checked as its starting world position.
const std::vector<Vec2> GameOverTest::FOUR_FLAGS = {{300, 500}, {340, 500}, {420, 260}, {700, 100}};

// Flag i leaves at 2 + 0.05 i s and lands 0.2 s later; each landing clicks
// and raises the score: by the points per mine when cleared, by one when lost.
TEST_F(GameOverTest, TheScoreCountsUpAsTheFlagsLandAndTheMissionJoinsTheTotals) {
    struct Case {
        bool cleared;
        const char* picture;
        std::string finalScore;
        bool heroRemains;
    };
    // Lost raises the score by one per flag, so four flags make 4.
    const Case cases[] = {{true, "GAMEOVER_clear_pic.png", "得分: 36", true},
                          {false, "GAMEOVER_beclear_pic.png", "得分: 4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared ? "cleared" : "lost");
        // Each case starts on a reset director, so no scene from the previous case remains.
        director()->reset();
        director()->setOpenGLView(&view());
        makeHero("测试英雄");
        // Totals from earlier missions, so that a total overwritten instead of added shows.
        livingHero()->missionCount = 2;
        livingHero()->minesCleared = 5;
        livingHero()->totalPoints = 100;
        livingHero()->totalSeconds = 40;

        GameOver* end = showEnd(c.cleared, FOUR_FLAGS);
        EXPECT_TRUE(headerShows(end, c.picture));
        // The totals and the record are stored before anything moves.
        EXPECT_EQ(livingHero() != nullptr, c.heroRemains);
        if (livingHero()) {
            // The cleared mission adds one mission and one mine per flag: 2 + 1 = 3 and 5 + 4 = 9.
            EXPECT_EQ(livingHero()->missionCount, 3);
            EXPECT_EQ(livingHero()->minesCleared, 9);
            EXPECT_EQ(livingHero()->totalPoints, 136);
            EXPECT_EQ(livingHero()->totalSeconds, 40 + SECONDS);
            // A hero who survives leaves the honour roll file unwritten.
            EXPECT_FALSE(std::filesystem::exists(HONOUR_ROLL_FILE));
        } else {
            const std::vector<HonourRecord> roll = honourRoll();
            ASSERT_EQ(roll.size(), 1U);
            // After a death the roll holds the hero's totals, including the same 9 mines and 136
            // points a clear would have given.
            EXPECT_EQ(roll[0], (HonourRecord{"测试英雄", 9, 40 + SECONDS, 3, 0, 136}));
        }

        const std::vector<const engine::Sprite*> flags = flagsOf(end);
        ASSERT_EQ(flags.size(), 4U);
        EXPECT_NEAR(flags[2]->convertToWorldSpace(Vec2::ZERO).x, 420.0F, 1e-3F) << "flags start on their cells";
        EXPECT_FLOAT_EQ(flags[2]->getScale(), BOARD_SCALE);

        // At 2.18 s no flag has landed yet, but the score label has fully faded in.
        step(framesIn(2.18F));
        EXPECT_EQ(scoreOf(end), "得分: 0");
        EXPECT_EQ(end->getChildByTag(GameOver::TAG_SCORE)->getOpacity(), 255) << "faded in by 2 s";
        // At 2.28 s the first flag (leaving at 2.0 s) has landed; the fourth leaves at 2.15 s and
        // lands at 2.35 s, so the score is not yet final.
        step(framesIn(0.1F));
        EXPECT_NE(scoreOf(end), "得分: 0") << "the first flag lands at 2.2 s";
        EXPECT_NE(scoreOf(end), c.finalScore) << "the last lands at 2.35 s";
        // At 2.38 s all four have landed.
        step(framesIn(0.1F));
        EXPECT_EQ(scoreOf(end), c.finalScore);
        for (std::size_t i = 0; i < flags.size(); ++i) {
            // Landed flags lie in a row, 175 units apart from their parent's origin.
            EXPECT_EQ(flags[i]->getPosition(), Vec2(175.0F * static_cast<float>(i), 0.0F));
            EXPECT_FLOAT_EQ(flags[i]->getScale(), 2.0F);
        }
    }
}

// A kept hero may come back from its file with totals near the largest int:
// the mission's results stop them there instead of turning them negative.
TEST_F(GameOverTest, TotalsNearTheLargestIntStopThere) {
    makeHero("老兵");
    // Each total is one step short of overflowing: INT_MAX + 1 missions, INT_MAX − 1 + 4 mines,
    // INT_MAX − 9 + 36 points, and INT_MAX − 47 + 1 + 47 seconds.
    livingHero()->missionCount = INT_MAX;
    livingHero()->minesCleared = INT_MAX - 1;
    livingHero()->totalPoints = INT_MAX - POINTS_PER_MINE;
    livingHero()->totalSeconds = INT_MAX - SECONDS + 1;
    showEnd(true, FOUR_FLAGS);
    ASSERT_NE(livingHero(), nullptr);
    EXPECT_EQ(livingHero()->missionCount, INT_MAX);
    EXPECT_EQ(livingHero()->minesCleared, INT_MAX);
    EXPECT_EQ(livingHero()->totalPoints, INT_MAX);
    EXPECT_EQ(livingHero()->totalSeconds, INT_MAX);
}

TEST_F(GameOverTest, WithoutFlagsTheScoreStaysZeroAndADeathIsStillRecorded) {
    GameOver* end = showEnd(false, {});
    step(framesIn(3.0F));
    EXPECT_EQ(scoreOf(end), "得分: 0");
    EXPECT_FALSE(livingHero());
    ASSERT_EQ(honourRoll().size(), 1U);
    // Zero flags record zero mines, and the death is recorded as mission 1.
    EXPECT_EQ(honourRoll()[0].msNum, 0);
    EXPECT_EQ(honourRoll()[0].missionNum, 1);
}

// The player reads the reason in Chinese; stderr keeps the system's words.
TEST_F(GameOverTest, ARecordThatCouldNotBeSavedIsToldOnOneLineWithTheReason) {
    struct Case {
        int errorNumber;  // that the save fails with; 0: it succeeds
        const char* line;
    };
    // Permission errors share one line, as do the two out-of-space errors.
    const Case cases[] = {{0, nullptr},
                          {EACCES, "阵亡记录未能保存：没有写入权限"},
                          {EPERM, "阵亡记录未能保存：没有写入权限"},
                          {ENOSPC, "阵亡记录未能保存：磁盘空间不足"},
                          {EDQUOT, "阵亡记录未能保存：磁盘空间不足"},
                          {EROFS, "阵亡记录未能保存：文件系统只读"},
                          {EWOULDBLOCK, "阵亡记录未能保存：文件被另一个游戏占用"},
                          {EIO, "阵亡记录未能保存：文件读写出错"}};
    for (const Case& c : cases) {
        // The generic category makes message() the system's text, which the test then looks for in
        // stderr.
        const std::error_code error(c.errorNumber, std::generic_category());
        SCOPED_TRACE(c.errorNumber == 0 ? "saved" : error.message());
        director()->reset();
        director()->setOpenGLView(&view());
        makeHero("测试英雄");
        // The hook fails the save just before the file is replaced; a zero error code lets it
        // succeed.
        honour_roll_testing::setBeforeReplaceHook([&error](const std::filesystem::path&) { return error; });

        ::testing::internal::CaptureStderr();
        const GameOver* end = showEnd(false, FOUR_FLAGS);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(livingHero()) << "the hero is discarded all the same";
        const auto* line = dynamic_cast<const engine::Label*>(end->getChildByTag(GameOver::TAG_SAVE_FAILURE));
        // The failure label exists exactly when the save failed.
        ASSERT_EQ(line != nullptr, c.line != nullptr);
        if (line == nullptr) continue;
        EXPECT_EQ(line->getString(), c.line);
        EXPECT_NE(logged.find(error.message()), std::string::npos) << logged;
        // The line must fit inside the 1024-wide screen and not fall below its bottom edge.
        EXPECT_LE(line->getBoundingBox().getMaxX(), 1024.0F);
        EXPECT_GE(line->getBoundingBox().getMinX(), 0.0F);
        EXPECT_GE(line->getBoundingBox().getMinY(), 0.0F);
    }
}

TEST_F(GameOverTest, TheReplayButtonLeavesAtOnceWithEverythingStored) {
    const GameOver* end = showEnd(false, FOUR_FLAGS);
    const Node* replay = nullptr;
    for (const Node* child : end->getChildren()) {
        if (dynamic_cast<const engine::Menu*>(child) != nullptr) replay = child->getChildByTag(GameOver::TAG_REPLAY);
    }
    ASSERT_NE(replay, nullptr);
    const engine::Scene* endScene = director()->getRunningScene();
    click(replay->convertToWorldSpace(Vec2(replay->getContentSize().width / 2, replay->getContentSize().height / 2)));
    // One frame is enough because leaving runs no fade.
    step();
    const engine::Scene* shown = director()->getRunningScene();
    ASSERT_NE(shown, endScene);
    EXPECT_FALSE(fadeRunning());
    ASSERT_EQ(shown->getChildrenCount(), 1U);
    EXPECT_NE(dynamic_cast<const Title*>(shown->getChildren().front()), nullptr);
    // The death was stored once, before the screen left.
    EXPECT_EQ(honourRoll().size(), 1U);
}

// The records come over either end screen, which waits underneath as it
// is: their 返回 brings the same end screen back.
TEST_F(GameOverTest, TheRecordsButtonOpensTheRecordsAndTheirBackButtonReturnsToTheEnd) {
    const auto centreOf = [](const Node* node) {
        return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    };
    for (const bool cleared : {true, false}) {
        SCOPED_TRACE(cleared ? "cleared" : "lost");
        director()->reset();
        director()->setOpenGLView(&view());
        // A lost case discards the hero, so a new one is made when none is alive.
        if (!livingHero()) makeHero("测试英雄");
        const GameOver* end = showEnd(cleared, FOUR_FLAGS);
        const Node* records = nullptr;
        for (const Node* child : end->getChildren()) {
            if (dynamic_cast<const engine::Menu*>(child) == nullptr) continue;
            if (const Node* found = child->getChildByTag(GameOver::TAG_STATS)) records = found;
        }
        ASSERT_NE(records, nullptr);
        // The end scene and stack depth are kept to show that the records screen is pushed over
        // them and popped back.
        engine::Scene* endScene = director()->getRunningScene();
        const std::size_t scenes = director()->getSceneCount();
        click(centreOf(records));
        step();
        const engine::Scene* shown = director()->getRunningScene();
        ASSERT_EQ(shown->getChildrenCount(), 1U);
        const auto* stats = dynamic_cast<const StatsScreen*>(shown->getChildren().front());
        ASSERT_NE(stats, nullptr);

        // The records screen's back button sits in its footer menu.
        click(centreOf(stats->getChildByTag(StatsScreen::TAG_FOOTER_MENU)->getChildByTag(StatsScreen::TAG_BACK)));
        step();
        EXPECT_EQ(director()->getRunningScene(), endScene);
        EXPECT_EQ(director()->getSceneCount(), scenes);
    }
}

}  // namespace
