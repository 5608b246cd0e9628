#include "screens/HeroScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "engine/base/Utf8Codec.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"

#include "common/SharedFrameCache.h"
#include "common/TextFit.h"
#include "common/Translation.h"
#include "screens/Navigator.h"
#include "screens/PageScroller.h"

using namespace engine;

namespace {

constexpr const char* TITLE_TEXT = N_("光荣烈士榜");
constexpr float TITLE_SIZE = 40.0F;
constexpr float TITLE_HEIGHT_TENTHS = 9.0F;
constexpr float HEADER_HEIGHT_FIFTHS = 4.0F;

struct Header {
    const char* text;
    float size;
    float xFraction;  // of the visible width
};
constexpr Header HEADERS[] = {
    {N_("姓名"), 30.0F, 0.125F},        {N_("排雷数"), 20.0F, 5.0F / 20}, {N_("总时间"), 20.0F, 7.0F / 20},
    {N_("任务次数"), 20.0F, 9.0F / 20}, {N_("军衔"), 20.0F, 11.0F / 20},  {N_("总分"), 20.0F, 13.0F / 20},
    {N_("平均值"), 20.0F, 16.0F / 20},
};
constexpr float LIST_BELOW_HEADERS = 10.0F;

// Inside a row, from the row image's lower-left corner. Labels keep their
// centre anchor: the name stands half its height above its lift, the
// figures their whole height.
constexpr const char* NO_NAME = N_("无名氏");
constexpr float NAME_X = 60.0F;
constexpr float NAME_LIFT = 12.0F;
constexpr float NUMBER_SIZE = 20.0F;
constexpr float NUMBER_XS[] = {170.0F, 270.0F, 370.0F, 470.0F, 570.0F};
constexpr float NUMBER_LIFT = 12.0F;
constexpr float AVERAGE_SIZE = 14.0F;
constexpr float AVERAGE_XS[] = {670.0F, 740.0F, 810.0F};
// The averages stand 70 apart: a wider one is drawn smaller, a gap kept.
constexpr float AVERAGE_MAX_WIDTH = 66.0F;
constexpr float AVERAGE_LIFT = 15.0F;
constexpr const char* NO_DATA = N_("无数据");
constexpr const char* POINTS_PER_MINE = N_("分/雷");
constexpr const char* SECONDS_PER_MINE = N_("秒/雷");
constexpr const char* POINTS_PER_SECOND = N_("分/秒");

constexpr const char* BACK_TEXT = N_("返回");
// Half the clearance above the button: the last row's bottom stays in sight.
constexpr float FOOTER_ABOVE_BACK = HeroScene::BACK_CLEARANCE / 2;

// A spare row on each side of the window: a row has its labels before it
// slides in.
constexpr std::ptrdiff_t SPARE_ROWS = 1;

Label* textLabel(const std::string& text, float size) {
    return Label::create(text, HeroScene::FONT, size, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

// The quotient in single precision, cut toward zero. Its magnitude stays at
// or below 2^31, which a 64-bit integer holds for every pair of ints.
std::string average(int dividend, int divisor, const char* unit) {
    if (dividend == 0 || divisor == 0) return tr(NO_DATA);
    const float quotient = static_cast<float>(dividend) / static_cast<float>(divisor);
    return std::to_string(static_cast<std::int64_t>(quotient)) + tr(unit);
}

// A name edited into the file by hand may hold line breaks or tabs; the row
// has room for one line.
std::u32string oneLine(std::u32string text) {
    std::replace_if(
        text.begin(), text.end(), [](char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t'; }, U' ');
    return text;
}

// The first `kept` characters and an ellipsis, or the whole name.
std::string shownName(const std::u32string& name, std::size_t kept) {
    if (kept >= name.size()) return utf8::encode(name);
    return utf8::encode(std::u32string_view(name).substr(0, kept)) + HeroScene::ELLIPSIS;
}

}  // namespace

HeroScene* HeroScene::create() { return createAutoreleased<HeroScene>(); }

Scene* HeroScene::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(HeroScene::create());
    return scene;
}

HeroScene::~HeroScene() = default;

bool HeroScene::init() {
    if (!BaseScene::init()) return false;
    Sprite* page = Sprite::create();
    page->setPosition(Vec2::ZERO);
    page->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    page->setTag(TAG_CONTENT);
    addChild(page);
    scroller = std::make_unique<PageScroller>(*this, *page, [this](float /*y*/) { showRowsInView(); });
    const Size visible = Director::getInstance()->getVisibleSize();
    viewHeight = visible.height;

    addTitleAndHeaders(page, visible);
    const float listY = visible.height / 5 * HEADER_HEIGHT_FIFTHS - LIST_BELOW_HEADERS;
    addRows(page, Vec2(visible.width / 2, listY));
    const float backTop = addBackButton(visible);
    measurePage(listY, backTop);
    showRowsInView();
    addListeners();
    return true;
}

void HeroScene::addTitleAndHeaders(Node* page, const Size& visible) {
    Label* title = textLabel(tr(TITLE_TEXT), TITLE_SIZE);
    title->setPosition(visible.width / 2, visible.height / 10 * TITLE_HEIGHT_TENTHS);
    page->addChild(title);
    for (const Header& header : HEADERS) {
        Label* label = textLabel(tr(header.text), header.size);
        label->setPosition(visible.width * header.xFraction, visible.height / 5 * HEADER_HEIGHT_FIFTHS);
        page->addChild(label);
    }
}

// Every record gets its row now, hidden; its labels come when it is first
// seen (showRowsInView).
void HeroScene::addRows(Node* page, const Vec2& listPosition) {
    Sprite* list = Sprite::create();
    list->setPosition(listPosition);
    list->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    list->setTag(TAG_ROW_LIST);
    page->addChild(list);

    records = loadHonourRoll();
    SpriteFrame* frame = sharedFrame(ROW_FRAME);
    if (frame == nullptr) return;
    rowHeight = frame->getOriginalSize().height;
    for (std::size_t i = 0; i < records.size(); ++i) {
        Sprite* row = Sprite::createWithSpriteFrame(frame);
        row->setPosition(0.0F, -static_cast<float>(i) * rowHeight - rowHeight / 2);
        row->setVisible(false);
        list->addChild(row);
    }
}

// Returns the button's top. The button stands on a black footer as wide as
// the screen, so that rows passing under it do not show through its text.
float HeroScene::addBackButton(const Size& visible) {
    MenuItemFont* back = MenuItemFont::create(tr(BACK_TEXT), [this](Ref* sender) { menuCallback(sender); });
    back->setTag(TAG_BACK);
    back->setPosition(visible.width / 2, back->getContentSize().height);
    const float backTop = back->getBoundingBox().getMaxY();

    addChild(LayerColor::create(Color4B::BLACK, visible.width, backTop + FOOTER_ABOVE_BACK));
    Menu* menu = Menu::create(back);
    menu->setPosition(Vec2::ZERO);
    menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(menu);
    return backTop;
}

// The page may rise until the last row's bottom stands BACK_CLEARANCE above
// the back button, and not at all when it already does at the start.
void HeroScene::measurePage(float listY, float backTop) {
    const float lastRowBottom = listY - static_cast<float>(rowList()->getChildrenCount()) * rowHeight;
    const float topY = backTop + BACK_CLEARANCE - lastRowBottom;
    const float band = listY - (backTop + BACK_CLEARANCE);
    const float pageStep = rowHeight * std::max(1.0F, std::floor(band / std::max(rowHeight, 1.0F)));
    scroller->setRange(topY, rowHeight, pageStep);
}

void HeroScene::addListeners() {
    scroller->listen();
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [this](KeyCode keyCode, Event* /*event*/) { onKeyPressed(keyCode); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, this);
}

// ---------------------------------------------------------------------------
// Rows

void HeroScene::fillRow(Node* row, const HonourRecord& record) {
    Label* name = nameLabel(record);
    name->setPosition(NAME_X, name->getContentSize().height / 2 + NAME_LIFT);
    row->addChild(name);

    const int numbers[] = {record.msNum, record.time, record.missionNum, record.rank, record.point};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        Label* label = textLabel(std::to_string(numbers[i]), NUMBER_SIZE);
        label->setPosition(NUMBER_XS[i], label->getContentSize().height + NUMBER_LIFT);
        row->addChild(label);
    }

    const std::string averages[] = {
        average(record.point, record.msNum, POINTS_PER_MINE),
        average(record.time, record.msNum, SECONDS_PER_MINE),
        average(record.point, record.time, POINTS_PER_SECOND),
    };
    for (std::size_t i = 0; i < std::size(averages); ++i) {
        Label* label = textLabel(averages[i], AVERAGE_SIZE);
        const float fitted = text_fit::sizeWithin(AVERAGE_SIZE, label->getContentSize().width, AVERAGE_MAX_WIDTH);
        if (fitted != AVERAGE_SIZE) label->setSystemFontSize(fitted);
        label->setPosition(AVERAGE_XS[i], label->getContentSize().height + AVERAGE_LIFT);
        row->addChild(label);
    }
}

// The name as read (it is UTF-8 already), cut to its column. Per-character
// advances find the cut without rendering a long name; the label's own width
// has the last word, as pairs of characters may sit closer or wider.
Label* HeroScene::nameLabel(const HonourRecord& record) {
    const std::u32string name = oneLine(utf8::decode(record.name.value_or("")));
    if (name.empty()) return textLabel(tr(NO_NAME), NAME_FONT_SIZE);
    std::size_t kept = charactersThatFit(name);
    Label* label = textLabel(shownName(name, kept), NAME_FONT_SIZE);
    while (label->getContentSize().width > NAME_MAX_WIDTH && kept > 0) {
        kept = std::min(kept, name.size()) - 1;
        label->setString(shownName(name, kept));
    }
    return label;
}

// All of the name when it fits, otherwise how many of its first characters
// fit beside an ellipsis.
std::size_t HeroScene::charactersThatFit(const std::u32string& name) {
    const float ellipsisWidth = nameAdvances.advance(utf8::decode(ELLIPSIS).front());
    float width = 0.0F;
    std::size_t besideEllipsis = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        width += nameAdvances.advance(name[i]);
        if (width > NAME_MAX_WIDTH) return besideEllipsis;
        if (width + ellipsisWidth <= NAME_MAX_WIDTH) besideEllipsis = i + 1;
    }
    return name.size();
}

// ---------------------------------------------------------------------------
// Moving the page

Node* HeroScene::content() const { return getChildByTag(TAG_CONTENT); }

Node* HeroScene::rowList() const { return content()->getChildByTag(TAG_ROW_LIST); }

float HeroScene::getTopY() const { return scroller->topY(); }

float HeroScene::getPageStep() const { return scroller->pageStep(); }

// Shows the rows that meet the window, filling those seen for the first
// time, and hides the ones that left it. Row i's top stands at
// listTop − i × rowHeight on screen.
void HeroScene::showRowsInView() {
    const Node* list = rowList();
    const std::vector<Node*>& rows = list->getChildren();
    if (rows.empty()) return;
    const float listTop = content()->getPositionY() + list->getPositionY();
    const auto count = static_cast<std::ptrdiff_t>(rows.size());
    const auto rowAt = [this](float offset) { return static_cast<std::ptrdiff_t>(std::floor(offset / rowHeight)); };
    const std::size_t begin =
        static_cast<std::size_t>(std::clamp(rowAt(listTop - viewHeight) - SPARE_ROWS, std::ptrdiff_t{0}, count));
    const std::size_t end =
        static_cast<std::size_t>(std::clamp(rowAt(listTop) + 1 + SPARE_ROWS, std::ptrdiff_t{0}, count));
    for (std::size_t i = shownBegin; i < shownEnd; ++i) {
        if (i < begin || i >= end) rows[i]->setVisible(false);
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (rows[i]->getChildrenCount() == 0) fillRow(rows[i], records[i]);
        rows[i]->setVisible(true);
    }
    shownBegin = begin;
    shownEnd = end;
}

void HeroScene::onKeyPressed(KeyCode keyCode) {
    if (keyCode == KeyCode::KEY_ESCAPE) {
        backToTitle();
        return;
    }
    scroller->handleKey(keyCode);
}

// ---------------------------------------------------------------------------
// Leaving

void HeroScene::menuCallback(Ref* sender) {
    const auto* item = dynamic_cast<Node*>(sender);
    if (item != nullptr && item->getTag() == TAG_BACK) backToTitle();
}

void HeroScene::backToTitle() { Navigator::current().toTitle(); }
