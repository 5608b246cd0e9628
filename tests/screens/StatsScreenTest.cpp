// The records screen: the figures of every kind of board from "Hero.stats",
// presets first; a click on a row choosing the chart's board and a drag not;
// every hero or the living one; the table moved within its bounds; the
// question before the records are emptied; the notice for a file set aside;
// and the picture of it all, kept for the contact sheet.

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventMouse.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"

#include "model/BoardPresets.h"
#include "model/HeroState.h"
#include "model/HeroStats.h"
#include "model/StatsLine.h"
#include "screens/ClearStatsPrompt.h"
#include "screens/PageScroller.h"
#include "screens/StatsChart.h"
#include "screens/StatsScreen.h"
#include "screens/StatsTable.h"

#include "tests/support/GameFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::KeyCode;
using engine::Node;
using engine::Vec2;

// The board kinds give the tests one small board, one that sorts among the presets and one odd
// board that does not. `ODD`, with 7×9 and 8 mines, has to sort after `EASY`.
constexpr BoardKind TINY{6, 6, 1, false, false};
constexpr BoardKind EASY{10, 10, 12, false, false};
constexpr BoardKind ODD{7, 9, 8, true, true};
constexpr int MENU_FONT_SIZE = 40;  // what the creation face leaves behind

// Each record gets the same timestamp and the same two middle figures. Only the board, outcome,
// time, hero and explosion count vary between tests, and those are the fields whose effect the
// tests check.
MissionRecord mission(const BoardKind& kind, MissionOutcome outcome, int timeMs, const std::string& hero = "甲",
                      int explosions = 0) {
    return {"2026-12-18T20:15:03", kind, hero, outcome, timeMs, 12, 30, explosions};
}

constexpr auto CLEARED = MissionOutcome::CLEARED;
constexpr auto FALLEN = MissionOutcome::FALLEN;
constexpr auto ABANDONED = MissionOutcome::ABANDONED;

// Writes the stats file as the header followed by one formatted line per record, in the given
// order. An empty list leaves the file with only the header.
void writeStats(const std::vector<MissionRecord>& missions) {
    std::string text(HERO_STATS_HEADER);
    for (const MissionRecord& record : missions) text += stats_line::format(record);
    writeFile(HERO_STATS_FILE, text);
}

// Collects the strings of the direct `Label` children only, in child order. Other nodes are
// skipped, so the result lines up with the table's cells.
std::vector<std::string> labelTexts(const Node* parent) {
    std::vector<std::string> texts;
    for (const Node* child : parent->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) texts.push_back(label->getString());
    }
    return texts;
}

class StatsScreenTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The menu font size is engine-wide state. It is set to what a screen reached from the
        // title would inherit, and `TearDown` puts the default back so no later test sees it.
        engine::MenuItemFont::setFontSize(MENU_FONT_SIZE);
    }
    void TearDown() override {
        engine::MenuItemFont::setFontSize(engine::MenuItemFont::DEFAULT_FONT_SIZE);
        GameFixture::TearDown();
    }

    StatsScreen* open() {
        // The back callback only counts its calls. The tests read `backs` to see whether Escape or
        // the back button fired it, and how many times.
        runScene(StatsScreen::createScene(livingHero(), [this] { ++backs; }));
        // The stats screen is taken to be the first child of the running scene.
        return dynamic_cast<StatsScreen*>(director()->getRunningScene()->getChildren().front());
    }

    // Only children that are menus are searched, so tagged nodes lying directly on the screen
    // cannot match. Returns null when no menu holds the tag.
    static engine::MenuItem* item(const Node* parent, int tag) {
        for (const Node* child : parent->getChildren()) {
            if (dynamic_cast<const engine::Menu*>(child) == nullptr) continue;
            if (Node* found = child->getChildByTag(tag)) return dynamic_cast<engine::MenuItem*>(found);
        }
        return nullptr;
    }

    static Vec2 centreOf(const Node* node) {
        // The node's content box is taken into world space so the click lands on its drawn centre,
        // whatever its anchor, scale or parents.
        const engine::Rect box = node->getNodeToWorldTransform().applyToRect(
            engine::Rect(Vec2::ZERO, node->getContentSize()));
        return Vec2(box.getMidX(), box.getMidY());
    }

    static void press(const Node* node) {
        // The frame after the click lets the screen act on it before the test reads the result.
        click(centreOf(node));
        step();
    }

    // Down and up go out before the frame is stepped, so the screen sees one whole key press.
    static void key(KeyCode code) {
        input().keyDown(code);
        input().keyUp(code);
        step();
    }

    // A point on row i of the table as it stands now.
    static Vec2 onRow(const StatsScreen* screen, std::size_t row) {
        const StatsTable* table = screen->table();
        // The point is 400 along the row and half a row height below the row's top edge, in the
        // table's own space with rows stacked downward. Row 1 lies at y = -1.5 × `ROW_HEIGHT`.
        // Converting after any scroll keeps the point on that row.
        return table->convertToWorldSpace(
            Vec2(400.0F, -(static_cast<float>(row) + 0.5F) * StatsTable::ROW_HEIGHT));
    }

    static std::string notice(const StatsScreen* screen) {
        const auto* label = dynamic_cast<const engine::Label*>(screen->getChildByTag(StatsScreen::TAG_NOTICE));
        // A hidden notice counts as empty, so tests can compare strings without checking
        // visibility first.
        return label->isVisible() ? label->getString() : "";
    }

    int backs = 0;
    const ScratchDirectory scratch{ScratchDirectory::Enter::YES};
};

TEST_F(StatsScreenTest, EachKindOfBoardHasARowPresetsFirstAndTheChartShowsTheFirst) {
    // `EASY` gets five missions: three clears, one fall and one abandon. The expected row bears
    // this out. 75% matches 3 clears of the 4 missions not abandoned. "42.317" is the fastest
    // clear. "50" matches the middle clear, 50000. "51.105" is the mean (50000 + 42317 + 61000) /
    // 3 = 51105.67 ms, shown with the fraction cut.
    writeStats({mission(ODD, CLEARED, 9000), mission(EASY, CLEARED, 50000), mission(EASY, FALLEN, 3000),
                mission(EASY, CLEARED, 42317, "乙", 2), mission(EASY, ABANDONED, 1000),
                mission(EASY, CLEARED, 61000)});
    const StatsScreen* screen = open();
    ASSERT_EQ(screen->shownFigures().size(), 2U);
    const std::vector<std::string> easy = {"简单 10×10 12雷", "5", "3", "1", "1", "75%", "42.317", "50",
                                           "51.105", "0.28", "2 / 2"};
    const std::vector<std::string> texts = labelTexts(screen->table());
    // Both rows have the same number of cells, so the second row's first cell comes straight after
    // the eleven of the first.
    ASSERT_EQ(texts.size(), 2 * easy.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 11), easy);
    EXPECT_EQ(texts[11], "7×9 8雷 无猜 无物品");
    EXPECT_EQ(screen->chosenRow(), 0U);
    // The first row is chosen on opening, so the chart has one bar for each of `EASY`'s three
    // clears.
    EXPECT_EQ(screen->chart()->barCount(), 3U);
}

TEST_F(StatsScreenTest, AClickOnARowChoosesItsBoardAndADragDoesNot) {
    writeStats({mission(EASY, CLEARED, 50000), mission(ODD, CLEARED, 9000), mission(ODD, CLEARED, 8000)});
    const StatsScreen* screen = open();
    const Vec2 secondRow = onRow(screen, 1);
    // The pointer moves 20 px between press and release, and the screen must treat that as a drag,
    // not a choice.
    input().mouseMoved(secondRow);
    input().mouseButtonDown(engine::EventMouse::BUTTON_LEFT, secondRow);
    input().mouseMoved(secondRow + Vec2(0.0F, 20.0F));
    input().mouseButtonUp(engine::EventMouse::BUTTON_LEFT, secondRow + Vec2(0.0F, 20.0F));
    step();
    EXPECT_EQ(screen->chosenRow(), 0U) << "a drag";

    // A click with no movement on row 1 chooses `ODD`, whose two clears give two bars.
    click(onRow(screen, 1));
    step();
    EXPECT_EQ(screen->chosenRow(), 1U);
    EXPECT_EQ(screen->chart()->barCount(), 2U);
}

TEST_F(StatsScreenTest, TheSwitchShowsTheLivingHerosMissionsOnlyAndBack) {
    // `TINY` sorts before `EASY`, so with every hero shown the `EASY` row is index 1, with 乙's
    // best of 20000. With only 甲, one row remains and its best is 50000.
    writeStats({mission(EASY, CLEARED, 50000, "甲"), mission(EASY, CLEARED, 20000, "乙"), mission(TINY, FALLEN, 1, "乙")});
    makeHero("甲");
    StatsScreen* screen = open();
    engine::MenuItem* whose = item(screen, StatsScreen::TAG_WHOSE);
    ASSERT_NE(whose, nullptr);
    EXPECT_EQ(screen->shownFigures().size(), 2U);

    press(whose);
    EXPECT_TRUE(screen->showsOneHero());
    EXPECT_EQ(dynamic_cast<engine::MenuItemFont*>(whose)->getString(), "只看 甲");
    ASSERT_EQ(screen->shownFigures().size(), 1U);
    EXPECT_EQ(screen->shownFigures()[0].bestMs, 50000);

    press(whose);
    EXPECT_FALSE(screen->showsOneHero());
    EXPECT_EQ(screen->shownFigures()[1].bestMs, 20000);
}

TEST_F(StatsScreenTest, WithNoLivingHeroThereIsNoSwitch) {
    const StatsScreen* screen = open();
    // The switch is still created with no living hero but kept hidden. That is why `item` returns
    // a node here rather than null.
    EXPECT_FALSE(item(screen, StatsScreen::TAG_WHOSE)->isVisible());
    EXPECT_EQ(labelTexts(screen->table()), std::vector<std::string>{StatsTable::NO_RECORDS});
    EXPECT_EQ(screen->chart()->barCount(), 0U);
}

TEST_F(StatsScreenTest, WheelKeysAndDragMoveTheTableWithinItsBoundsAndEscapeGoesBack) {
    std::vector<MissionRecord> missions;
    // Sides 4 through 33 make 30 distinct board kinds. That is enough rows for the page to scroll,
    // so `topY` is above zero.
    for (int side = 4; side < 34; ++side) missions.push_back(mission({side, side, 3, false, false}, CLEARED, 1000));
    writeStats(missions);
    const StatsScreen* screen = open();
    const Node* page = screen->getChildByTag(StatsScreen::TAG_TABLE_PAGE);
    const PageScroller& scroller = screen->pageScroller();
    ASSERT_GT(scroller.topY(), 0.0F);

    // The wheel only scrolls while the pointer is over the table. Two wheel notches move the page
    // two rows.
    input().mouseMoved(onRow(screen, 0));
    input().mouseWheel(0.0F, 2.0F);
    step();
    EXPECT_FLOAT_EQ(page->getPositionY(), 2 * StatsTable::ROW_HEIGHT);
    key(KeyCode::KEY_UP_ARROW);
    EXPECT_FLOAT_EQ(page->getPositionY(), StatsTable::ROW_HEIGHT);
    key(KeyCode::KEY_END);
    EXPECT_FLOAT_EQ(page->getPositionY(), scroller.topY());
    // Page Down at the end stays at `topY`, so every move is clamped to the range 0 to `topY`.
    key(KeyCode::KEY_PG_DOWN);
    EXPECT_FLOAT_EQ(page->getPositionY(), scroller.topY()) << "no further than the last row";
    key(KeyCode::KEY_HOME);
    EXPECT_FLOAT_EQ(page->getPositionY(), 0.0F);

    // After Home the page is at 0. A 45 px drag moves it by exactly the pointer's distance, and
    // the same movement that would not choose a row does scroll.
    const Vec2 from = onRow(screen, 2);
    input().mouseMoved(from);
    input().mouseButtonDown(engine::EventMouse::BUTTON_LEFT, from);
    input().mouseMoved(from + Vec2(0.0F, 45.0F));
    input().mouseButtonUp(engine::EventMouse::BUTTON_LEFT, from + Vec2(0.0F, 45.0F));
    step();
    EXPECT_FLOAT_EQ(page->getPositionY(), 45.0F);

    EXPECT_EQ(backs, 0);
    key(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(backs, 1);
    press(item(screen, StatsScreen::TAG_BACK));
    EXPECT_EQ(backs, 2);
}

TEST_F(StatsScreenTest, ClearingAsksOnceAndOnlyYesEmptiesTheRecords) {
    writeStats({mission(EASY, CLEARED, 50000)});
    StatsScreen* screen = open();
    press(item(screen, StatsScreen::TAG_CLEAR));
    auto* prompt = dynamic_cast<ClearStatsPrompt*>(screen->getChildByTag(StatsScreen::TAG_PROMPT));
    ASSERT_NE(prompt, nullptr);
    // While the prompt is open, clicking where the back button sits must not fire it.
    press(item(screen, StatsScreen::TAG_BACK));
    EXPECT_EQ(backs, 0) << "the question covers the buttons under it";
    press(prompt->button(ClearStatsPrompt::TAG_CANCEL));
    EXPECT_EQ(screen->getChildByTag(StatsScreen::TAG_PROMPT), nullptr);
    EXPECT_EQ(loadHeroStats().records.size(), 1U);

    press(item(screen, StatsScreen::TAG_CLEAR));
    prompt = dynamic_cast<ClearStatsPrompt*>(screen->getChildByTag(StatsScreen::TAG_PROMPT));
    ASSERT_NE(prompt, nullptr);
    press(prompt->button(ClearStatsPrompt::TAG_CONFIRM));
    EXPECT_EQ(screen->getChildByTag(StatsScreen::TAG_PROMPT), nullptr);
    // Confirming leaves the file as exactly the header, the same as an empty `writeStats`.
    EXPECT_EQ(readFile(HERO_STATS_FILE), HERO_STATS_HEADER);
    EXPECT_TRUE(screen->shownFigures().empty());
    EXPECT_EQ(screen->chart()->barCount(), 0U);
}

TEST_F(StatsScreenTest, AFileSetAsideIsToldOnTheNoticeLine) {
    writeFile(HERO_STATS_FILE, "damaged\n");
    const StatsScreen* screen = open();
    // `rfind` starting at position 0 checks that the notice begins with the set-aside text. The
    // second check finds the name given to the set-aside file.
    EXPECT_EQ(notice(screen).rfind(StatsScreen::SET_ASIDE_NOTICE, 0), 0U) << notice(screen);
    EXPECT_NE(notice(screen).find("Hero.stats.unreadable-"), std::string::npos);
    EXPECT_TRUE(screen->shownFigures().empty());
}

// The picture: the chart's bars in their colours, the fastest in gold, and
// the frame saved where the end-to-end contact sheet collects screenshots.
TEST_F(StatsScreenTest, TheChartDrawsTheLastClearsWithTheFastestMarked) {
    std::vector<MissionRecord> missions;
    // The 14 times run from 9000 to under 16000, since `(i × 3571) % 7000` is below 7000. The next
    // clear, 4200, is the fastest clear at index 14.
    for (int i = 0; i < 14; ++i) missions.push_back(mission(TINY, CLEARED, 9000 + (i * 3571) % 7000));
    missions.push_back(mission(TINY, CLEARED, 4200));
    // This fall at 3000 is faster than any clear, yet it gets no bar and cannot take the gold.
    // That leaves 16 bars for the 16 `TINY` clears.
    missions.push_back(mission(TINY, FALLEN, 3000));
    missions.push_back(mission(TINY, CLEARED, 8000, "甲", 1));
    missions.push_back(mission(EASY, CLEARED, 50000));
    missions.push_back(mission(EASY, ABANDONED, 5000));
    missions.push_back(mission(ODD, FALLEN, 7000));
    writeStats(missions);
    const StatsScreen* screen = open();
    const StatsChart* chart = screen->chart();
    // `TINY` is the first row, so the chart opens on its bars without a click.
    ASSERT_EQ(chart->barCount(), 16U);
    step();
    const test_support::Snapshot picture = snapshot();
    const auto colourAt = [&](std::size_t bar) {
        const engine::Rect area = chart->barArea(bar);
        // The pixel is sampled one unit above the bar's bottom edge, in world space, so it lies
        // inside even a short bar. The alpha byte is masked off.
        return picture.at(chart->convertToWorldSpace(Vec2(area.getMidX(), area.getMinY() + 1.0F))) & 0xFFFFFFU;
    };
    // Packs a colour as 0xRRGGBB, the same layout as an ARGB8888 pixel without its alpha.
    const auto rgb = [](engine::Color4B c) { return (std::uint32_t{c.r} << 16U) | (std::uint32_t{c.g} << 8U) | c.b; };
    EXPECT_EQ(colourAt(14), rgb(StatsChart::BEST_BAR));
    EXPECT_EQ(colourAt(0), rgb(StatsChart::BAR));
    // Bar 15 is a clear with one explosion. It is slower than bar 14, so it is drawn in the plain
    // colour.
    EXPECT_EQ(colourAt(15), rgb(StatsChart::BAR));

    const std::filesystem::path shots = ZANDOREL_SCENE_SHOT_DIR;
    std::filesystem::create_directories(shots);
    // The pixels are copied into a local vector because the SDL surface borrows this memory
    // without copying it. The memory must outlive `SDL_FreeSurface`.
    std::vector<std::uint32_t> pixels = picture.pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width(), picture.height(), 32,
                                                              picture.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(IMG_SavePNG(surface, (shots / "01-stats.png").c_str()), 0);
    SDL_FreeSurface(surface);
}

}  // namespace
