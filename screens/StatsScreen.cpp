/*
 * Builds the records screen and keeps its table, chart and notice line in step with the loaded
 * records and the hero filter. init adds the page first, then the black covers, then the title,
 * chart and buttons, so the covers hide rows outside the band while everything added later draws
 * over the covers. It then loads the records once and calls showFigures, which rebuilds the table
 * inside the page node and picks the row the chart shows. Nodes are found again by their tags
 * rather than kept as pointers, so every lookup relies on the tag set in init.
 */
#include "screens/StatsScreen.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"

#include "model/BoardPresets.h"
#include "model/HeroState.h"
#include "model/HeroStats.h"
#include "screens/ClearStatsPrompt.h"
#include "screens/PageScroller.h"
#include "screens/SaveFailureReason.h"
#include "screens/StatsChart.h"
#include "screens/StatsTable.h"

using namespace engine;

namespace {

// From the top of the 1024 × 700 window down: the title and the switch,
// the notice line, the column heads, the table's band, the chart, the
// buttons.
constexpr const char* FONT = NC_("font family", "黑体");
constexpr float TITLE_SIZE = 40.0F;
constexpr float TITLE_BELOW_TOP = 40.0F;
constexpr int WHOSE_SIZE = 22;
// The switch grows leftwards with the hero's name from the right margin.
constexpr float WHOSE_RIGHT_MARGIN = 20.0F;
constexpr Color3B WHOSE_COLOUR{255, 214, 120};
constexpr float NOTICE_SIZE = 16.0F;
constexpr float NOTICE_BELOW_TOP = 78.0F;
constexpr Color3B NOTICE_COLOUR{255, 110, 90};
constexpr float HEADS_BELOW_TOP = 108.0F;
constexpr float TABLE_BELOW_TOP = 124.0F;
constexpr float SIDE_MARGIN = 12.0F;
constexpr float CHART_HEIGHT = 210.0F;
// With a visible height of 700 the band runs from 576 (700 − 124) down to 298 (78 + 210 + 10),
// which leaves 278 for rows.
constexpr float CHART_BOTTOM = 78.0F;
constexpr float CHART_GAP = 10.0F;  // between the table's band and the chart
constexpr float BUTTON_APART = 300.0F;
// A press and release whose cursor travelled further moved the table.
constexpr float CLICK_SLOP = 4.0F;

Label* textLabel(const std::string& text, float size) {
    return Label::create(text, FONT, size, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

}  // namespace

// Only the hero's name is copied out of livingHero, so the screen never reads the HeroState after
// this call. back is moved in before init runs, because init asserts that it is set.
StatsScreen* StatsScreen::create(const HeroState* livingHero, std::function<void()> back) {
    return createAutoreleasedWith<StatsScreen>([&](StatsScreen& screen) {
        screen.back = std::move(back);
        if (livingHero != nullptr) screen.livingHeroName = livingHero->name;
        return screen.init();
    });
}

Scene* StatsScreen::createScene(const HeroState* livingHero, std::function<void()> back) {
    Scene* scene = Scene::create();
    scene->addChild(StatsScreen::create(livingHero, std::move(back)));
    return scene;
}

StatsScreen::~StatsScreen() = default;

bool StatsScreen::init() {
    if (!BaseScene::init()) return false;
    assert(back && "give the screen a way back: StatsScreen::create(back)");
    const Size visible = Director::getInstance()->getVisibleSize();
    tableTop = visible.height - TABLE_BELOW_TOP;
    tableBottom = CHART_BOTTOM + CHART_HEIGHT + CHART_GAP;

    Node* page = Node::create();
    page->setTag(TAG_TABLE_PAGE);
    addChild(page);
    // The scroller moves the page node, not the table, so showFigures can replace the table inside
    // it without rebuilding the scroller.
    scroller = std::make_unique<PageScroller>(*this, *page, nullptr);

    addCovers(visible);
    addTitleAndSwitch(visible);
    addChart(visible);
    addFooter(visible);
    // Records are loaded only after the notice label exists, because loadRecords may call say,
    // which looks that label up by tag.
    loadRecords();
    // This needs the chart and the scroller already made, since it fills the one and sets the
    // range of the other.
    showFigures();
    addListeners();
    return true;
}

// Black over everything but the table's band: rows moved out of it pass
// under the heads and the chart.
void StatsScreen::addCovers(const Size& visible) {
    // One layer spans from tableTop up to the window's top and the other from the bottom up to
    // tableBottom.
    LayerColor* top = LayerColor::create(Color4B::BLACK, visible.width, visible.height - tableTop);
    top->setPosition(0.0F, tableTop);
    addChild(top);
    addChild(LayerColor::create(Color4B::BLACK, visible.width, tableBottom));
}

void StatsScreen::addTitleAndSwitch(const Size& visible) {
    Label* title = textLabel(tr(TITLE), TITLE_SIZE);
    title->setPosition(visible.width / 2, visible.height - TITLE_BELOW_TOP);
    addChild(title);

    Label* notice = textLabel("", NOTICE_SIZE);
    notice->setColor(NOTICE_COLOUR);
    notice->setPosition(visible.width / 2, visible.height - NOTICE_BELOW_TOP);
    notice->setTag(TAG_NOTICE);
    addChild(notice);

    Node* heads = Node::create();
    heads->setPosition(SIDE_MARGIN, 0.0F);
    StatsTable::addHeads(*heads, visible.height - HEADS_BELOW_TOP);
    addChild(heads);

    // The switch starts on every hero; toggleWhose flips filter.hero and rewrites this item's
    // text.
    MenuItemFont* whose = MenuItemFont::create(tr(EVERY_HERO), [this](Ref* sender) { menuCallback(sender); });
    whose->setFontNameObj(FONT);
    whose->setFontSizeObj(WHOSE_SIZE);
    whose->setColor(WHOSE_COLOUR);
    whose->setTag(TAG_WHOSE);
    whose->setAnchorPoint(Vec2(1.0F, 0.5F));
    whose->setPosition(visible.width - WHOSE_RIGHT_MARGIN, visible.height - TITLE_BELOW_TOP);
    // Only a living hero has missions of its own to show.
    whose->setVisible(livingHeroName.has_value());
    // The item is hidden and disabled together, so no click reaches toggleWhose without a hero;
    // toggleWhose checks again anyway.
    whose->setEnabled(livingHeroName.has_value());
    Menu* menu = Menu::create(whose);
    menu->setPosition(Vec2::ZERO);
    menu->setTag(TAG_TOP_MENU);
    addChild(menu);
}

void StatsScreen::addChart(const Size& visible) {
    StatsChart* chart = StatsChart::create(Size(visible.width - 2 * SIDE_MARGIN, CHART_HEIGHT));
    chart->setPosition(SIDE_MARGIN, CHART_BOTTOM);
    chart->setTag(TAG_CHART);
    addChild(chart);
}

void StatsScreen::addFooter(const Size& visible) {
    const auto onItem = [this](Ref* sender) { menuCallback(sender); };
    MenuItemFont* backItem = MenuItemFont::create(tr(BACK), onItem);
    backItem->setTag(TAG_BACK);
    // The two buttons stand 300 apart about the middle, one button height up: at a width of 1024
    // they sit at x 362 and 662.
    backItem->setPosition(visible.width / 2 - BUTTON_APART / 2, backItem->getContentSize().height);
    MenuItemFont* clear = MenuItemFont::create(tr(CLEAR), onItem);
    clear->setTag(TAG_CLEAR);
    clear->setPosition(visible.width / 2 + BUTTON_APART / 2, clear->getContentSize().height);
    Menu* menu = Menu::create(backItem, clear);
    menu->setPosition(Vec2::ZERO);
    menu->setTag(TAG_FOOTER_MENU);
    addChild(menu);
}

void StatsScreen::addListeners() {
    scroller->listen();
    auto* mouse = EventListenerMouse::create();
    // Only releases are handled here. Presses and drags belong to the scroller, whose dragDistance
    // decides whether a release counts as a click.
    mouse->onMouseUp = [this](EventMouse* event) { released(*event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, this);

    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [this](KeyCode keyCode, Event* /*event*/) { onKeyPressed(keyCode); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, this);
}

// ---------------------------------------------------------------------------
// The figures

void StatsScreen::loadRecords() {
    StatsLoad load = loadHeroStats();
    records = std::move(load.records);
    // A set-aside file wins over an unreadable one in the notice, which names only the new file's
    // name, not its folder.
    if (!load.setAsideAs.empty()) {
        say(tr(SET_ASIDE_NOTICE) + load.setAsideAs.filename().string() + tr(STARTS_AGAIN));
    } else if (!load.unreadable.empty()) {
        say(tr(UNREADABLE_NOTICE));
    }
}

// Builds the table anew for the records and the filter, and keeps the chosen
// board where it still has a row.
void StatsScreen::showFigures() {
    std::optional<BoardKind> chosenKind;
    // The chosen kind is read before figures is replaced, because chosen indexes the old list;
    // after the rebuild that kind may sit at another row or be gone.
    if (chosen) chosenKind = figures[*chosen].kind;
    figures = figuresByBoard(records, filter);
    chosen.reset();

    Node* page = getChildByTag(TAG_TABLE_PAGE);
    page->removeAllChildren();
    // The page returns to its top each time, so an offset from the old table never carries over to
    // the new one.
    page->setPositionY(0.0F);
    const Size visible = Director::getInstance()->getVisibleSize();
    StatsTable* rows = StatsTable::create(figures, visible.width - 2 * SIDE_MARGIN);
    rows->setPosition(SIDE_MARGIN, tableTop);
    page->addChild(rows);

    const float band = tableTop - tableBottom;
    // A page step is the number of whole rows that fit in the band, at least one: 278 / 30 floors
    // to 9, giving 270.
    const float pageStep = StatsTable::ROW_HEIGHT * std::max(1.0F, std::floor(band / StatsTable::ROW_HEIGHT));
    // The range is how far the table overhangs the band: 20 rows are 600 high, which gives 322
    // against a band of 278.
    scroller->setRange(rows->height() - band, StatsTable::ROW_HEIGHT, pageStep);

    std::size_t row = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // If no row matches the old kind, or nothing was chosen before, row 0 is chosen.
        if (chosenKind && figures[i].kind == *chosenKind) row = i;
    }
    if (!figures.empty()) {
        choose(row);
    } else {
        // With no rows the chart gets no clears and an empty title, and chosen stays empty.
        chart()->show({}, "");
    }
}

void StatsScreen::choose(std::size_t row) {
    chosen = row;
    table()->choose(row);
    const BoardKind& kind = figures[row].kind;
    // The table's light and the chart both follow the row, and the chart is given only the clears
    // that pass the current filter.
    chart()->show(recentClears(records, kind, filter), boardKindText(kind));
}

void StatsScreen::toggleWhose() {
    if (!livingHeroName) return;
    if (filter.hero) {
        filter.hero.reset();
    } else {
        filter.hero = livingHeroName;
    }
    auto* whose = static_cast<MenuItemFont*>(getChildByTag(TAG_TOP_MENU)->getChildByTag(TAG_WHOSE));
    whose->setString(filter.hero ? tr(ONLY_PREFIX) + *filter.hero : tr(EVERY_HERO));
    showFigures();
}

void StatsScreen::askToClear() {
    // A second prompt is never stacked; the tag marks the open one, and released and onKeyPressed
    // also check for it.
    if (getChildByTag(TAG_PROMPT) != nullptr) return;
    ClearStatsPrompt* prompt = ClearStatsPrompt::create([this] { clearRecords(); });
    prompt->setTag(TAG_PROMPT);
    addChild(prompt);
}

void StatsScreen::clearRecords() {
    const StatsSaveResult cleared = clearHeroStats();
    // On failure the records and the table stay as they were, and the notice gives the reason.
    if (!cleared.stored) {
        say(tr(NOT_CLEARED_NOTICE) + std::string(saveFailureReason(cleared.error)));
        return;
    }
    records.clear();
    // An empty notice hides the line, which drops any earlier message about loading.
    say("");
    showFigures();
}

void StatsScreen::say(const std::string& notice) {
    static_cast<Label*>(getChildByTag(TAG_NOTICE))->setString(notice);
    getChildByTag(TAG_NOTICE)->setVisible(!notice.empty());
}

StatsTable* StatsScreen::table() const {
    // The page's only child is the table, because showFigures empties the page before adding it.
    return static_cast<StatsTable*>(getChildByTag(TAG_TABLE_PAGE)->getChildren().front());
}

StatsChart* StatsScreen::chart() const { return static_cast<StatsChart*>(getChildByTag(TAG_CHART)); }

// ---------------------------------------------------------------------------
// Input

void StatsScreen::released(const EventMouse& event) {
    // Releases are ignored while the prompt is up, so a click on the question does not change the
    // row behind it.
    if (event.getMouseButton() != EventMouse::BUTTON_LEFT || getChildByTag(TAG_PROMPT) != nullptr) return;
    if (scroller->dragDistance() > CLICK_SLOP) return;
    const Vec2 point = event.getLocation();
    // Points above tableTop or below tableBottom fall on the covers, so rows hidden under them
    // cannot be chosen.
    if (point.y >= tableTop || point.y <= tableBottom) return;
    StatsTable* rows = table();
    // Converting into the table's space takes the page's scroll offset into account before rowAt
    // maps the y to a row.
    if (const auto row = rows->rowAt(rows->convertToNodeSpace(point))) choose(*row);
}

void StatsScreen::onKeyPressed(KeyCode keyCode) {
    if (Node* prompt = getChildByTag(TAG_PROMPT)) {
        // Escape removes the prompt as a "no". Every other key is swallowed while it is up, so the
        // table does not scroll behind it.
        if (keyCode == KeyCode::KEY_ESCAPE) prompt->removeFromParent();
        return;
    }
    if (keyCode == KeyCode::KEY_ESCAPE) {
        leave();
        return;
    }
    scroller->handleKey(keyCode);
}

void StatsScreen::menuCallback(Ref* sender) {
    const auto* item = dynamic_cast<Node*>(sender);
    if (item == nullptr) return;
    switch (item->getTag()) {
        case TAG_BACK: leave(); return;
        case TAG_CLEAR: askToClear(); return;
        case TAG_WHOSE: toggleWhose(); return;
        default: return;
    }
}

void StatsScreen::leave() { back(); }
