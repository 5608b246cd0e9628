// The records screen, "战绩": for each kind of board played, presets first,
// its figures in a table; the chosen board's last clears in a chart below
// it; a switch between every hero's missions and the living hero's only;
// "清除战绩", which asks once; and "返回".
//
// The screen reads "Hero.stats" once, as it is built; emptying the records
// empties what it shows. A file that cannot be read is set aside by the
// reader and the screen says so on its notice line, as it says when the
// records could not be emptied.
//
// The table moves as the honour roll's page does (PageScroller); the title,
// the column heads, the chart and the buttons stand still over it. A click
// on a row, a press and release that did not drag the table, chooses the
// board the chart shows. Escape goes back like the button, or, while the
// question is up, answers it with no.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/EventKeyboard.h"

#include "common/BaseScene.h"
#include "common/Translation.h"
#include "model/MissionRecord.h"
#include "model/RecordFigures.h"

namespace engine {
class EventMouse;
class Label;
class Ref;
class Scene;
}  // namespace engine

class PageScroller;
class StatsChart;
class StatsTable;
struct HeroState;

class StatsScreen : public BaseScene {
public:
    enum Tag : int {
        TAG_TABLE_PAGE = 861,
        TAG_BACK = 862,
        TAG_CLEAR = 863,
        TAG_WHOSE = 864,
        TAG_NOTICE = 865,
        TAG_CHART = 866,
        TAG_PROMPT = 867,
        TAG_FOOTER_MENU = 868,
        TAG_TOP_MENU = 869,
    };
    static constexpr const char* TITLE = N_("战绩");
    static constexpr const char* EVERY_HERO = N_("全部英雄");
    static constexpr const char* ONLY_PREFIX = N_("只看 ");
    static constexpr const char* BACK = N_("返回");
    static constexpr const char* CLEAR = N_("清除战绩");
    static constexpr const char* SET_ASIDE_NOTICE = N_("战绩文件读不出来，已另存为 ");
    static constexpr const char* STARTS_AGAIN = N_("，战绩从头记起");
    static constexpr const char* UNREADABLE_NOTICE = N_("战绩文件读不出来，暂时无法显示");
    static constexpr const char* NOT_CLEARED_NOTICE = N_("战绩没能清除：");

    // `back` leaves the screen (the title, or wherever it was reached from).
    // `livingHero` (null while none lives) offers the switch to its own
    // missions; only its name is kept.
    static StatsScreen* create(const HeroState* livingHero, std::function<void()> back);
    static engine::Scene* createScene(const HeroState* livingHero, std::function<void()> back);
    ~StatsScreen() override;
    bool init() override;

    // What the table shows, in its order, and the row the chart shows.
    const std::vector<BoardFigures>& shownFigures() const { return figures; }
    std::optional<std::size_t> chosenRow() const { return chosen; }
    bool showsOneHero() const { return filter.hero.has_value(); }
    const PageScroller& pageScroller() const { return *scroller; }
    StatsTable* table() const;
    StatsChart* chart() const;

    void menuCallback(engine::Ref* sender);

private:
    friend class engine::Creation;
    StatsScreen() = default;

    void addTitleAndSwitch(const engine::Size& visible);
    void addCovers(const engine::Size& visible);
    void addChart(const engine::Size& visible);
    void addFooter(const engine::Size& visible);
    void addListeners();

    void loadRecords();
    void showFigures();
    void choose(std::size_t row);
    void toggleWhose();
    void askToClear();
    void clearRecords();
    void say(const std::string& notice);

    void released(const engine::EventMouse& event);
    void onKeyPressed(engine::KeyCode keyCode);
    void leave();

    std::function<void()> back;
    std::optional<std::string> livingHeroName;
    std::vector<MissionRecord> records;
    HeroFilter filter;
    std::vector<BoardFigures> figures;
    std::optional<std::size_t> chosen;
    std::unique_ptr<PageScroller> scroller;
    float tableTop = 0.0F;
    float tableBottom = 0.0F;
};
