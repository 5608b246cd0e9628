// Missions in, the records screen's figures out: streaks that a fall breaks
// and an abandoned mission does not, bests over clears only, the flawless
// best, kinds of board apart and presets first, one hero or all, and the
// last clears for the chart.

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "model/BoardPresets.h"
#include "model/RecordFigures.h"
#include "model/RecordsLine.h"

namespace {

// EASY and EASY_NO_GUESS differ only in the fourth field, yet figuresByBoard keeps them apart as
// two kinds.
constexpr BoardKind EASY{10, 10, 12, false, false};
constexpr BoardKind EASY_NO_GUESS{10, 10, 12, true, false};
constexpr BoardKind ODD{7, 9, 8, false, true};
constexpr BoardKind TINY{6, 6, 1, false, false};

// C: cleared, X: cleared with an explosion, F: fallen, A: abandoned.
MissionRecord mission(char how, const BoardKind& kind, int timeMs, const std::string& hero = "Ann", int threeBV = 20) {
    // Every letter other than F and A, X included, becomes CLEARED. X differs only in the last
    // field, 2 instead of 0, and that alone keeps it out of the flawless best.
    const MissionOutcome outcome = how == 'F'   ? MissionOutcome::FALLEN
                                   : how == 'A' ? MissionOutcome::ABANDONED
                                                : MissionOutcome::CLEARED;
    return {"2026-12-18T20:15:03", kind, hero, outcome, timeMs, threeBV, 30, how == 'X' ? 2 : 0};
}

std::vector<BoardKind> kindsOf(const std::vector<BoardFigures>& figures) {
    std::vector<BoardKind> kinds;
    for (const BoardFigures& figure : figures) kinds.push_back(figure.kind);
    return kinds;
}

TEST(RecordFigures, OneBoardsCountsBestsAndStreaks) {
    const std::vector<MissionRecord> missions = {
        mission('C', EASY, 50000), mission('X', EASY, 30000), mission('A', EASY, 1000),
        mission('C', EASY, 40000, "Ann", 40), mission('F', EASY, 9000), mission('C', EASY, 60000),
        mission('A', EASY, 2000),  mission('C', EASY, 45000),
    };
    const std::vector<BoardFigures> figures = figuresByBoard(missions, {});
    ASSERT_EQ(figures.size(), 1U);
    const BoardFigures& easy = figures.front();
    EXPECT_EQ(easy.played, 8);
    EXPECT_EQ(easy.cleared, 5);
    EXPECT_EQ(easy.fallen, 1);
    EXPECT_EQ(easy.abandoned, 2);
    EXPECT_DOUBLE_EQ(easy.clearRate().value(), 5.0 / 6) << "abandoned missions are left out of the rate";
    EXPECT_EQ(easy.bestMs, 30000) << "an explosion does not take a clear away";
    EXPECT_EQ(easy.bestFlawlessMs, 40000);
    EXPECT_EQ(easy.meanClearMs, (50000 + 30000 + 40000 + 60000 + 45000) / 5) << "quick abandons and falls not in it";
    EXPECT_DOUBLE_EQ(easy.best3BVPerSecond.value(), 1.0) << "40 3BV in 40 s beats 20 in 30 s";
    EXPECT_EQ(easy.bestStreak, 3) << "C X (A) C: the abandoned mission neither breaks nor counts";
    EXPECT_EQ(easy.currentStreak, 2) << "C (A) C since the fall";
}

// TINY, a preset, comes before ODD, so index 0 is TINY's. A kind with only an abandon counts as
// played once, but its rate and every time stay empty.
TEST(RecordFigures, AFallEndsTheCurrentStreakAndNothingClearedHasNoTimes) {
    const std::vector<BoardFigures> figures =
        figuresByBoard({mission('C', ODD, 5000), mission('F', ODD, 9000), mission('A', TINY, 1)}, {});
    ASSERT_EQ(figures.size(), 2U);
    EXPECT_EQ(figures[1].currentStreak, 0);
    EXPECT_EQ(figures[1].bestStreak, 1);
    const BoardFigures& abandonedOnly = figures[0];
    EXPECT_EQ(abandonedOnly.kind, TINY);
    EXPECT_EQ(abandonedOnly.played, 1);
    EXPECT_FALSE(abandonedOnly.clearRate());
    EXPECT_FALSE(abandonedOnly.bestMs);
    EXPECT_FALSE(abandonedOnly.bestFlawlessMs);
    EXPECT_FALSE(abandonedOnly.meanClearMs);
    EXPECT_FALSE(abandonedOnly.best3BVPerSecond);
}

// The expected order puts the presets first, in preset order, and ODD, which is not a preset,
// last. EASY's only mission is a fall, so it has no best time.
TEST(RecordFigures, KindsAreApartPresetsFirstInTheirOrder) {
    const BoardKind hard{20, 20, BOARD_PRESETS[3].mines(), false, false};
    const std::vector<MissionRecord> missions = {
        mission('C', ODD, 1000), mission('C', hard, 90000), mission('C', EASY_NO_GUESS, 20000),
        mission('F', EASY, 5000), mission('C', TINY, 3000),
    };
    const std::vector<BoardFigures> figures = figuresByBoard(missions, {});
    EXPECT_EQ(kindsOf(figures), (std::vector<BoardKind>{TINY, EASY, EASY_NO_GUESS, hard, ODD}));
    EXPECT_EQ(figures[1].bestMs, std::nullopt) << "the no-guess clear is another kind's";
    EXPECT_EQ(figures[2].bestMs, 20000);
}

TEST(RecordFigures, PresetsHaveTheSetupsMineCounts) {
    std::vector<int> mines;
    for (const BoardPreset& preset : BOARD_PRESETS) mines.push_back(preset.mines());
    EXPECT_EQ(mines, (std::vector<int>{1, 12, 36, 96, 216, 576}));
}

// An empty hero list means every hero. For Ann alone, Bo's fall after her clear leaves her streak
// at 1, while over all heroes Bo's 10000 is the best.
TEST(RecordFigures, OneHerosFiguresLeaveTheOthersOut) {
    const std::vector<MissionRecord> missions = {mission('C', EASY, 10000, "Bo"), mission('C', EASY, 30000, "Ann"),
                                                 mission('F', EASY, 5000, "Bo"), mission('C', ODD, 7000, "Bo")};
    const std::vector<BoardFigures> ann = figuresByBoard(missions, {"Ann"});
    ASSERT_EQ(ann.size(), 1U);
    EXPECT_EQ(ann[0].bestMs, 30000);
    EXPECT_EQ(ann[0].currentStreak, 1) << "Bo's fall is not Ann's";
    EXPECT_EQ(figuresByBoard(missions, {}).front().bestMs, 10000);
}

// Ann's 60 EASY clears run from 100000 down to 41000, with falls and ODD clears in between. The
// last fifty start at the eleventh clear, 90000, and end at 41000, the fastest, so bestIndex is
// 49. missions[3] is Ann's second clear, now 1 ms but outside the window. Over all heroes, Bo's
// later 99000 is the last time. TINY has no clears and so no best index.
TEST(RecordFigures, RecentClearsAreTheLastFiftyWithTheFastestMarked) {
    std::vector<MissionRecord> missions;
    for (int i = 0; i < 60; ++i) {
        missions.push_back(mission('C', EASY, 100000 - i * 1000));
        missions.push_back(mission('F', EASY, 1));
        missions.push_back(mission('C', ODD, 1));
    }
    missions.push_back(mission('C', EASY, 99000, "Bo"));
    missions[3].timeMs = 1;  // fastest of all, but older than the last fifty

    const RecentClears recent = recentClears(missions, EASY, {"Ann"});
    ASSERT_EQ(recent.timesMs.size(), 50U);
    EXPECT_EQ(recent.timesMs.front(), 90000);
    EXPECT_EQ(recent.timesMs.back(), 41000);
    EXPECT_EQ(recent.bestIndex, 49U);
    EXPECT_EQ(recentClears(missions, EASY, {}).timesMs.back(), 99000);
    EXPECT_FALSE(recentClears(missions, TINY, {}).bestIndex);
}

// The previous best shown is 50 s, Bo's EASY clear, so records are set against every hero; the
// fall and the no-guess clear are left out. The speed is 17 / 42.317 s ≈ 0.402, shown as 0.40. A
// tie is no record, a kind with nothing earlier has none, and a zero time gives a dash for speed
// and no previous best.
TEST(RecordsLine, ANewRecordShowsThePreviousBest) {
    const std::vector<MissionRecord> earlier = {mission('C', EASY, 50000, "Bo"), mission('F', EASY, 3000),
                                                mission('C', EASY_NO_GUESS, 10000), mission('C', EASY, 62500)};
    const RecordsLine faster = RecordsLine::of(mission('X', EASY, 42317, "Ann", 17), earlier);
    EXPECT_EQ(faster.time, "用时 42.317 秒");
    EXPECT_EQ(faster.threeBV, "3BV 17");
    EXPECT_EQ(faster.speed, "3BV/s 0.40");
    EXPECT_TRUE(faster.newRecord) << "another hero's best and a fall's short time do not stand in its way";
    EXPECT_EQ(faster.previousBest, "新纪录！ 之前最佳 50 秒");

    EXPECT_FALSE(RecordsLine::of(mission('C', EASY, 50000), earlier).newRecord) << "a tie";
    EXPECT_FALSE(RecordsLine::of(mission('C', ODD, 50000), earlier).newRecord) << "nothing to beat";
    const RecordsLine instant = RecordsLine::of(mission('C', ODD, 0), earlier);
    EXPECT_EQ(instant.speed, "3BV/s -");
    EXPECT_EQ(instant.previousBest, "");
}

}  // namespace
