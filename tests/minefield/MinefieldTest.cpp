// The mission's model on its own, without the engine: a whole mission
// played from a seed, the two ends each told once and nothing after them,
// the chain's timing as the model steps it, the clock's whole seconds, and
// a kept chain that goes on where it stopped.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "common/Random.h"
#include "minefield/BoardHint.h"
#include "minefield/Minefield.h"
#include "model/HeroVitals.h"

namespace {

// One line per piece of news, in the order it came.
class Recorder : public MinefieldListener {
public:
    std::vector<std::string> ends;
    std::vector<int> ticks;
    std::vector<int> explosions;
    std::optional<int> lastBlow;

    void cellChanged(int cell, Change change) override {
        if (change == Change::EXPLODED) explosions.push_back(cell);
    }
    void heroFell(std::optional<int> blow) override {
        ends.emplace_back("fell");
        lastBlow = blow;
    }
    void boardCleared() override { ends.emplace_back("cleared"); }
    void clockTicked(int seconds) override { ticks.push_back(seconds); }
};

// '*' a mine, anything else safe; one string per row.
std::vector<std::uint8_t> maskOf(const std::vector<std::string>& layout) {
    std::vector<std::uint8_t> mask;
    for (const std::string& line : layout) {
        for (const char symbol : line) mask.push_back(symbol == '*' ? 1 : 0);
    }
    return mask;
}

class MinefieldTest : public testing::Test {
protected:
    static constexpr unsigned int SEED = 20240611U;
    static constexpr float FRAME_SEC = 0.1F;

    void SetUp() override {
        random_source::fixSeed(SEED);
        random_source::seedFromClock();
    }
    void TearDown() override { random_source::fixSeed(std::nullopt); }

    // A field of that layout, listened to by the recorder.
    Minefield& fieldOf(const std::vector<std::string>& layout) {
        field.emplace(1, static_cast<int>(layout.size()), static_cast<int>(layout.front().size()), &hero, false);
        field->addListener(&recorder);
        field->layMines(maskOf(layout));
        return *field;
    }

    // Steps frames until the cell has gone off: the frames it took.
    int framesUntilExploded(int cell, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            field->advance(FRAME_SEC);
            if (field->cell(cell).value == Minefield::MINE_EXPLODED) return frame;
        }
        return -1;
    }

    // The chain delays the next explosions will draw, in order.
    static std::vector<float> upcomingChainDelays(int count) {
        std::vector<float> delays;
        random_source::seedFromClock();
        for (int i = 0; i < count; ++i) delays.push_back(static_cast<float>(random_source::draw() % 10 + 5) / 10.0F);
        random_source::seedFromClock();
        return delays;
    }

    HeroVitals hero;
    Recorder recorder;
    std::optional<Minefield> field;
};

// The hint plays the mission as a careful player would: it opens what is
// proved safe and guesses the likeliest safe cell when nothing is.
TEST_F(MinefieldTest, AWholeMissionFromASeedEndsOnceAndTheSameWayEachTime) {
    std::vector<std::vector<std::uint8_t>> layouts;
    std::vector<std::string> outcomes;
    for (int run = 0; run < 2; ++run) {
        random_source::seedFromClock();
        hero = HeroVitals{};
        recorder = Recorder{};
        field.emplace(12, 9, 9, &hero, false);
        field->addListener(&recorder);

        ASSERT_TRUE(field->open(field->cellAt(4, 4)));
        ASSERT_FALSE(field->firstClickPending());
        EXPECT_EQ(field->cell(4, 4).value, 0) << "the first click opens a blank region";
        for (int move = 0; move < 200 && !field->ended(); ++move) {
            const std::optional<BoardHint> hint = BoardHint::find(*field);
            ASSERT_TRUE(hint.has_value());
            field->open(hint->cell);
            field->advance(FRAME_SEC);
        }
        for (int frame = 0; frame < 50; ++frame) field->advance(FRAME_SEC);

        ASSERT_TRUE(field->ended());
        ASSERT_EQ(recorder.ends.size(), 1U) << "one end, told once";
        EXPECT_FALSE(field->open(field->cellAt(0, 0))) << "the ended board takes no move";
        EXPECT_GT(field->effectiveClicks(), 1);
        int mines = 0;
        for (const std::uint8_t mine : field->mineLayout()) mines += mine;
        EXPECT_GT(mines, 0);
        EXPECT_LE(mines, 12) << "picks in the first cell's neighbourhood place no mine";
        layouts.push_back(field->mineLayout());
        outcomes.push_back(recorder.ends.front());
    }
    EXPECT_EQ(layouts[0], layouts[1]);
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

TEST_F(MinefieldTest, TheFallIsToldOnceWithTheFatalMineAndStopsTheChain) {
    Minefield& mines = fieldOf({"***.", "....", "...."});
    hero.health = 2 * Minefield::EXPLOSION_DAMAGE;

    mines.open(mines.cellAt(0, 0));
    EXPECT_TRUE(recorder.ends.empty()) << "the first blast leaves health";
    for (int frame = 0; frame < 60; ++frame) mines.advance(FRAME_SEC);

    EXPECT_EQ(recorder.ends, std::vector<std::string>{"fell"});
    EXPECT_EQ(recorder.lastBlow, mines.cellAt(0, 1));
    EXPECT_EQ(recorder.explosions, (std::vector<int>{mines.cellAt(0, 0), mines.cellAt(0, 1)}))
        << "the third mine stays where the fall stopped the chain";
    EXPECT_FLOAT_EQ(hero.health, HeroVitals::NO_HEALTH);
    EXPECT_FALSE(mines.toggleFlag(mines.cellAt(2, 3)));
    EXPECT_TRUE(recorder.ticks.empty() || recorder.ticks.back() <= 1) << "the clock stopped at the fall";
}

// A hint that takes the last health is a fall with no mine to mark.
// The clear is judged at the step after the moves of a frame: a fatal blast
// in the same frame wins.
TEST_F(MinefieldTest, AFallInTheFrameThatClearsTheBoardIsTheOnlyEnd) {
    Minefield& mines = fieldOf({"*..", "...", "..*"});
    hero.health = Minefield::EXPLOSION_DAMAGE;
    for (int at = 0; at < mines.cellCount(); ++at) {
        if (mines.cell(at).value >= 0) mines.open(at);
    }
    mines.open(mines.cellAt(0, 0));
    mines.advance(FRAME_SEC);
    EXPECT_EQ(recorder.ends, std::vector<std::string>{"fell"});
}

TEST_F(MinefieldTest, AHintThatTakesTheLastHealthIsAFall) {
    Minefield& mines = fieldOf({"*..", "...", "..*"});
    mines.open(mines.cellAt(1, 1));
    hero.health = Minefield::HINT_COST;
    mines.payForHint();
    EXPECT_EQ(recorder.ends, std::vector<std::string>{"fell"});
    EXPECT_EQ(recorder.lastBlow, std::nullopt);
    mines.payForHint();
    EXPECT_EQ(recorder.ends.size(), 1U);
}

TEST_F(MinefieldTest, TheLastSafeCellClearsTheBoardOnceAndStopsThePendingChains) {
    Minefield& mines = fieldOf({"**.", "...", "..*"});
    mines.open(mines.cellAt(0, 0));
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 1}}) {
        mines.open(mines.cellAt(row, column));
    }
    mines.advance(FRAME_SEC);
    EXPECT_TRUE(recorder.ends.empty());
    mines.open(mines.cellAt(2, 0));
    mines.advance(0.0F);
    EXPECT_EQ(recorder.ends, std::vector<std::string>{"cleared"});

    const float health = hero.health;
    for (int frame = 0; frame < 30; ++frame) mines.advance(FRAME_SEC);
    EXPECT_EQ(mines.cell(0, 1).value, Minefield::MINE) << "no mine goes off on a won mission";
    EXPECT_FLOAT_EQ(hero.health, health);
    EXPECT_EQ(recorder.ends.size(), 1U);
}

// The delay counts from the step after the one the mine went off in, as an
// engine action's would; a mine set off by a chain waits its own delay.
TEST_F(MinefieldTest, AChainWaitsItsDrawnDelayFromTheNextStep) {
    Minefield& mines = fieldOf({"***", "...", "..."});
    const std::vector<float> delays = upcomingChainDelays(2);
    mines.open(mines.cellAt(0, 0));

    const auto framesFor = [](float delaySec) { return static_cast<int>(std::ceil(delaySec / FRAME_SEC - 1e-4F)) + 1; };
    const int first = framesUntilExploded(mines.cellAt(0, 1), 30);
    EXPECT_NEAR(first, framesFor(delays[0]), 1);
    const int second = framesUntilExploded(mines.cellAt(0, 2), 30);
    EXPECT_NEAR(second, framesFor(delays[1]) - 1, 1) << "set off during a step, it has had its starting one";
}

TEST_F(MinefieldTest, AKeptChainGoesOffAfterTheTimeItHadLeft) {
    Minefield& mines = fieldOf({"**.", "...", "..."});
    mines.open(mines.cellAt(0, 0));
    mines.advance(FRAME_SEC);
    mines.advance(FRAME_SEC);
    const std::vector<SavedCell> kept = mines.savedCells();
    const float left = kept[0].chainDelaySec;
    ASSERT_GT(left, 0.0F);

    Minefield restored(1, 3, 3, &hero, false);
    restored.restore(kept, false, false);
    EXPECT_EQ(restored.savedCells(), kept);
    float waited = 0.0F;
    restored.advance(FRAME_SEC);  // starts the chain
    while (restored.cell(0, 1).value == Minefield::MINE && waited < 3.0F) {
        restored.advance(FRAME_SEC);
        waited += FRAME_SEC;
    }
    EXPECT_NEAR(waited, left, FRAME_SEC + 1e-4F);
}

TEST_F(MinefieldTest, TheClockTellsWholeSecondsOnly) {
    Minefield& mines = fieldOf({"*..", "...", "..."});
    mines.setElapsedSec(4.4F);
    EXPECT_NEAR(mines.secondsToNextTick(), 0.6F, 1e-5F);
    mines.advanceClock(mines.secondsToNextTick());
    EXPECT_EQ(mines.elapsedSec(), 5.0F) << "a step to the next whole second lands on it";
    for (int frame = 0; frame < 25; ++frame) mines.advanceClock(FRAME_SEC);
    EXPECT_EQ(recorder.ticks, (std::vector<int>{5, 6, 7}));
}

}  // namespace
