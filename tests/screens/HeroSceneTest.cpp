// The honour-roll screen: one row per record in file order with its totals
// and averages, the page moved by the left-button drag, the wheel and the
// keys within its bounds, long names cut to their column, only the rows in
// view made and drawn, and the way back to the title.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventMouse.h"

#include "screens/HeroScene.h"

#include "TitleFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::KeyCode;
using engine::Node;
using engine::Rect;
using engine::Vec2;
using title_test::TitleFixture;

// Tolerance in scene units for comparing computed positions.
constexpr float EPSILON = 0.01F;

// One honour-roll entry, whose fields match the attributes of a PeoPle element; missionNum
// defaults to 1.
struct Record {
    std::string name;
    int msNum = 0;
    int time = 0;
    int missionNum = 1;
    int point = 0;
};

// Escapes only &, < and >, because names are written as element text and never inside an
// attribute. For example, "张&<三" becomes "张&amp;&lt;三".
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

// Every test runs in its own scratch directory and has a living hero made first, and the roll file
// is written before the screen is shown.
class HeroSceneTest : public TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        // The creation face always runs before this screen and sets it.
        engine::MenuItemFont::setFontSize(Title::MENU_FONT_SIZE);
        makeHero("甲");
    }

    // Binary mode writes the bytes exactly as given, with no newline translation.
    static void writeRoll(const std::string& xml) { std::ofstream(HONOUR_ROLL_FILE, std::ios::binary) << xml; }

    // Pnum is set to the record count, and every rank is 0. A record {"A", 7, 95, 4, 63} becomes
    // <PeoPle msNum="7" time="95" missionNum="4" rank="0" point="63">A</PeoPle>.
    static void writeRecords(const std::vector<Record>& records) {
        std::string xml = "<HeroRank Pnum=\"" + std::to_string(records.size()) + "\">\n";
        for (const Record& r : records) {
            xml += "<PeoPle msNum=\"" + std::to_string(r.msNum) + "\" time=\"" + std::to_string(r.time) +
                   "\" missionNum=\"" + std::to_string(r.missionNum) + "\" rank=\"0\" point=\"" +
                   std::to_string(r.point) + "\">" + escaped(r.name) + "</PeoPle>\n";
        }
        writeRoll(xml + "</HeroRank>\n");
    }

    // Record i gets i mines, 10·i seconds, one mission and 3·i points, so the third reads 3, 30,
    // 1, 9, and the last name ends in the count.
    static void writeHeroes(int count) {
        std::vector<Record> records;
        for (int i = 1; i <= count; ++i) records.push_back({"英雄" + std::to_string(i), i, 10 * i, 1, 3 * i});
        writeRecords(records);
    }

    // The roll file is read when the scene is built, so it must be written before this call.
    static HeroScene* showRoll() {
        runScene(HeroScene::createScene());
        return shown<HeroScene>();
    }

    // The page node carries the headings and the row list, and is moved as a whole when scrolling.
    static Node* page(const HeroScene* roll) { return roll->getChildByTag(HeroScene::TAG_CONTENT); }
    static float pageY(const HeroScene* roll) { return page(roll)->getPositionY(); }
    static const std::vector<Node*>& rows(const HeroScene* roll) {
        return page(roll)->getChildByTag(HeroScene::TAG_ROW_LIST)->getChildren();
    }

    // Only Label children are collected, in child order; other nodes are skipped.
    static std::vector<std::string> texts(const Node* parent) {
        std::vector<std::string> out;
        for (const Node* child : parent->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) out.push_back(label->getString());
        }
        return out;
    }

    // The back button lives in a Menu that belongs to the scene, not to the page, so scrolling
    // never moves it.
    static const Node* backButton(const HeroScene* roll) {
        for (const Node* child : roll->getChildren()) {
            if (dynamic_cast<const engine::Menu*>(child) != nullptr) return child->getChildByTag(HeroScene::TAG_BACK);
        }
        return nullptr;
    }

    // Boxes are mapped to world space so nodes with different parents, such as rows and the back
    // button, can be compared.
    static Rect worldBox(const Node* node) {
        return node->getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, node->getContentSize()));
    }

    // The comparisons are strict, so a row whose edge only touches the window's border does not
    // count as meeting it.
    static bool meetsWindow(const Node* row) {
        const Rect box = worldBox(row);
        return box.getMaxY() > 0.0F && box.getMinY() < director()->getVisibleSize().height;
    }

    // Press, a move to the midpoint, a move to the end, then release, followed by one frame so the
    // screen reacts before the checks.
    static void drag(const Vec2& from, const Vec2& to, int button = engine::EventMouse::BUTTON_LEFT) {
        input().mouseMoved(from);
        input().mouseButtonDown(button, from);
        input().mouseMoved((from + to) * 0.5F);
        input().mouseMoved(to);
        input().mouseButtonUp(button, to);
        step();
    }

    static void press(KeyCode key) {
        input().keyDown(key);
        input().keyUp(key);
        step();
    }

private:
    // "Hero.rank" is written in the working directory.
    const ScratchDirectory scratch_{ScratchDirectory::Enter::YES};
};

// Averages are points per mine, seconds per mine and points per second, cut toward zero. For
// example, 63/7 = 9, 95/7 = 13.57 shown as 13, and 63/95 shown as 0. With -2 mines, 5/-2 = -2.5 is
// shown as -2 and 7/-2 = -3.5 as -3. The point value 2147483647 rounds to 2147483648 in single
// precision.
TEST_F(HeroSceneTest, ARowShowsTheFiveTotalsAndThreeAveragesCutTowardZero) {
    struct Case {
        const char* name;
        const char* attributes;
        std::vector<std::string> figures;  // the five totals, then the three averages
    };
    const Case cases[] = {
        {"7 mines, 95 s, 63 points",
         R"(msNum="7" time="95" missionNum="4" rank="0" point="63")",
         {"7", "95", "4", "0", "63", "9分/雷", "13秒/雷", "0分/秒"}},
        {"no mine cleared, no points",
         R"(msNum="0" time="50" missionNum="1" rank="0" point="0")",
         {"0", "50", "1", "0", "0", "无数据", "无数据", "无数据"}},
        {"no time",
         R"(msNum="7" time="0" missionNum="1" rank="0" point="63")",
         {"7", "0", "1", "0", "63", "9分/雷", "无数据", "无数据"}},
        {"missing and unreadable values read as 0",
         R"(msNum="x7" missionNum="2" point="12")",
         {"0", "0", "2", "0", "12", "无数据", "无数据", "无数据"}},
        {"negative quotients are cut toward zero",
         R"(msNum="-2" time="7" missionNum="1" rank="3" point="5")",
         {"-2", "7", "1", "3", "5", "-2分/雷", "-3秒/雷", "0分/秒"}},
        {"the largest points, in single precision",
         R"(msNum="1" time="1" missionNum="1" rank="0" point="2147483647")",
         {"1", "1", "1", "0", "2147483647", "2147483648分/雷", "1秒/雷", "2147483648分/秒"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        director()->setOpenGLView(&view());
        // Each case's attributes go into a one-record roll; the rank attribute is shown as is, as
        // the fourth figure.
        writeRoll(std::string("<HeroRank Pnum=\"1\"><PeoPle ") + c.attributes + ">老兵</PeoPle></HeroRank>");
        const HeroScene* roll = showRoll();
        ASSERT_EQ(rows(roll).size(), 1U);
        std::vector<std::string> expected = {"老兵"};
        expected.insert(expected.end(), c.figures.begin(), c.figures.end());
        EXPECT_EQ(texts(rows(roll)[0]), expected);
    }
}

// Where every text of the page stands, once: w and h are the visible size,
// row labels sit on their own height (the name on half of it) plus a lift.
TEST_F(HeroSceneTest, EveryTextStandsWhereTheRollPlacesIt) {
    writeRoll(R"(<HeroRank Pnum="2"><PeoPle msNum="7" time="95" missionNum="4" rank="0" point="63">老兵</PeoPle>)"
              R"(<PeoPle msNum="1" time="2" missionNum="1" rank="0" point="3">新兵</PeoPle></HeroRank>)");
    const HeroScene* roll = showRoll();
    const float w = director()->getVisibleSize().width;
    const float h = director()->getVisibleSize().height;
    struct Placed {
        const char* text;
        float size;
        Vec2 position;
    };
    const Placed heading[] = {
        {"光荣烈士榜", 40, {w / 2, h / 10 * 9}},   {"姓名", 30, {w * 0.125F, h / 5 * 4}},
        {"排雷数", 20, {w / 20 * 5, h / 5 * 4}},   {"总时间", 20, {w / 20 * 7, h / 5 * 4}},
        {"任务次数", 20, {w / 20 * 9, h / 5 * 4}}, {"军衔", 20, {w / 20 * 11, h / 5 * 4}},
        {"总分", 20, {w / 20 * 13, h / 5 * 4}},    {"平均值", 20, {w / 20 * 16, h / 5 * 4}},
    };
    std::vector<const engine::Label*> labels;
    for (const Node* child : page(roll)->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) labels.push_back(label);
    }
    // The headings are the only labels directly on the page; the row labels hang under the row
    // list.
    ASSERT_EQ(labels.size(), std::size(heading));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(heading[i].text);
        EXPECT_EQ(labels[i]->getString(), heading[i].text);
        EXPECT_EQ(labels[i]->getSystemFontSize(), heading[i].size);
        EXPECT_NEAR(labels[i]->getPositionX(), heading[i].position.x, EPSILON);
        EXPECT_NEAR(labels[i]->getPositionY(), heading[i].position.y, EPSILON);
    }
    const Node* list = page(roll)->getChildByTag(HeroScene::TAG_ROW_LIST);
    EXPECT_NEAR(list->getPositionX(), w / 2, EPSILON);
    EXPECT_NEAR(list->getPositionY(), h / 5 * 4 - 10, EPSILON);

    // x, size and lift above the label's own height (the name: above half of it).
    const struct {
        float x;
        float size;
        float lift;
    } columns[] = {{60, 20, 12},  {170, 20, 12}, {270, 20, 12}, {370, 20, 12}, {470, 20, 12},
                   {570, 20, 12}, {670, 14, 15}, {740, 14, 15}, {810, 14, 15}};
    ASSERT_EQ(rows(roll).size(), 2U);
    for (std::size_t r = 0; r < rows(roll).size(); ++r) {
        const Node* row = rows(roll)[r];
        const float rowHeight = row->getContentSize().height;
        // Rows stack downward from the list: row r is centred at -(r + 0.5)·H for a row height H,
        // so row 1 sits at -1.5H.
        EXPECT_NEAR(row->getPositionY(), -static_cast<float>(r) * rowHeight - rowHeight / 2, EPSILON);
        ASSERT_EQ(row->getChildrenCount(), std::size(columns));
        for (std::size_t c = 0; c < std::size(columns); ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(c));
            const auto* label = dynamic_cast<const engine::Label*>(row->getChildren()[c]);
            ASSERT_NE(label, nullptr);
            const float height = label->getContentSize().height;
            EXPECT_EQ(label->getSystemFontSize(), columns[c].size);
            EXPECT_NEAR(label->getPositionX(), columns[c].x, EPSILON);
            // For example, a label 20 high in column 1 stands at 20 + 12 = 32, while a name label
            // 20 high stands at 10 + 12 = 22.
            EXPECT_NEAR(label->getPositionY(), (c == 0 ? height / 2 : height) + columns[c].lift, EPSILON);
        }
    }
}

TEST_F(HeroSceneTest, WithoutRecordsOnlyTheTitleTheHeadersAndTheBackButtonShow) {
    struct Case {
        const char* name;
        const char* roll;  // null: no file
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"Pnum 0 over a record", R"(<HeroRank Pnum="0"><PeoPle msNum="1">甲</PeoPle></HeroRank>)"},
        {"no Pnum", R"(<HeroRank><PeoPle msNum="1">甲</PeoPle></HeroRank>)"},
        {"not XML", "Zandorel"},
    };
    const std::vector<std::string> heading = {"光荣烈士榜", "姓名", "排雷数", "总时间",
                                              "任务次数",   "军衔", "总分",   "平均值"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        director()->setOpenGLView(&view());
        // All cases share one directory, so a file left by the previous case is removed first.
        std::filesystem::remove(HONOUR_ROLL_FILE);
        if (c.roll != nullptr) writeRoll(c.roll);
        const HeroScene* roll = showRoll();
        ASSERT_NE(roll, nullptr);
        EXPECT_EQ(texts(page(roll)), heading);
        EXPECT_TRUE(rows(roll).empty());
        ASSERT_NE(backButton(roll), nullptr);
        EXPECT_EQ(static_cast<const engine::MenuItemFont*>(backButton(roll))->getString(), "返回");
        drag({500, 300}, {500, 600});
        // With no rows there is nothing to scroll, so a drag leaves the page at 0.
        EXPECT_EQ(pageY(roll), 0.0F) << "nothing to scroll";
    }
}

TEST_F(HeroSceneTest, TwelveRecordsHangInFileOrderAndTheLastIsReachedByDraggingUp) {
    // The third name is empty, and the roll shows a placeholder name for it.
    writeRecords({{"一"}, {"二"}, {""}, {"四"}, {"五"}, {"六"}, {"七"}, {"八"}, {"九"}, {"十"}, {"十一"}, {"十二"}});
    const HeroScene* roll = showRoll();
    ASSERT_EQ(rows(roll).size(), 12U);
    for (std::size_t i = 1; i < rows(roll).size(); ++i) {
        EXPECT_NEAR(worldBox(rows(roll)[i]).getMaxY(), worldBox(rows(roll)[i - 1]).getMinY(), EPSILON)
            << "row " << i << " hangs right under the one before";
    }
    const Node* last = rows(roll).back();
    const float backTop = worldBox(backButton(roll)).getMaxY();
    EXPECT_LT(worldBox(last).getMinY(), backTop) << "the last row starts out behind the button or below the window";

    // A 600-unit upward drag lifts the last row above the back button.
    drag({500, 50}, {500, 650});
    EXPECT_GT(worldBox(last).getMinY(), backTop);
    EXPECT_TRUE(last->isVisible());
    std::vector<std::string> names;
    for (const Node* row : rows(roll)) names.push_back(texts(row).at(0));
    const std::vector<std::string> expected = {"一", "二", "无名氏", "四", "五",   "六",
                                               "七", "八", "九",     "十", "十一", "十二"};
    EXPECT_EQ(names, expected);
}

// The page follows only the vertical part of a left-button drag: from y 200 to 300 it moves 100,
// and the 80 units of x movement are ignored.
TEST_F(HeroSceneTest, OnlyALeftButtonDragMovesThePageAndOnlyUpAndDown) {
    struct Case {
        const char* name;
        int button;  // held during the move; BUTTON_NONE: a bare move
        float expectedY;
    };
    const Case cases[] = {
        {"left button", engine::EventMouse::BUTTON_LEFT, 100.0F},
        {"right button", engine::EventMouse::BUTTON_RIGHT, 0.0F},
        {"no button", engine::EventMouse::BUTTON_NONE, 0.0F},
    };
    writeHeroes(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        director()->setOpenGLView(&view());
        const HeroScene* roll = showRoll();
        const Rect back = worldBox(backButton(roll));
        if (c.button == engine::EventMouse::BUTTON_NONE) {
            input().mouseMoved({300, 200});
            input().mouseMoved({380, 300});
            step();
        } else {
            drag({300, 200}, {380, 300}, c.button);
        }
        EXPECT_FLOAT_EQ(pageY(roll), c.expectedY);
        EXPECT_EQ(page(roll)->getPositionX(), 0.0F);
        EXPECT_EQ(worldBox(backButton(roll)), back) << "the back button stays where it is";
    }
}

TEST_F(HeroSceneTest, ThePageStaysBetweenItsStartAndTheLastRowJustAboveTheBackButton) {
    writeHeroes(40);
    const HeroScene* roll = showRoll();
    const float backTop = worldBox(backButton(roll)).getMaxY();
    drag({500, 600}, {500, 300});
    EXPECT_EQ(pageY(roll), 0.0F) << "never down past the start";

    // Ten drags of 500 units each push the page up against its upper bound, where the last row
    // stands BACK_CLEARANCE above the button.
    for (int i = 0; i < 10; ++i) drag({500, 100}, {500, 600});
    EXPECT_NEAR(worldBox(rows(roll).back()).getMinY(), backTop + HeroScene::BACK_CLEARANCE, EPSILON);
    EXPECT_FLOAT_EQ(pageY(roll), roll->getTopY());
    drag({500, 300}, {500, 400});
    EXPECT_FLOAT_EQ(pageY(roll), roll->getTopY()) << "never up past the last row";

    drag({500, 650}, {500, 200});
    // From the top, a 450-unit downward drag moves the page down by exactly 450.
    EXPECT_FLOAT_EQ(pageY(roll), roll->getTopY() - 450.0F) << "and back down with the cursor";
    for (int i = 0; i < 10; ++i) drag({500, 650}, {500, 50});
    EXPECT_EQ(pageY(roll), 0.0F);

    director()->reset();
    director()->setOpenGLView(&view());
    writeHeroes(3);
    const HeroScene* few = showRoll();
    drag({500, 100}, {500, 400});
    // When all rows already fit above the button, the upper bound is the start itself.
    EXPECT_EQ(pageY(few), 0.0F) << "three rows stand above the button: the page does not move";
}

TEST_F(HeroSceneTest, TheTitlesHonourRollButtonOpensItAndBackLeadsToANewTitleFace) {
    writeHeroes(30);
    Title* title = showTitle();
    // Held, so that the new face cannot be made at the old one's address.
    const engine::RefPtr<Title> first(title);
    clickOn(item(title, Title::TAG_HONOUR_ROLL));
    const HeroScene* roll = shown<HeroScene>();
    ASSERT_NE(roll, nullptr);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "the music keeps playing";

    const Rect back = worldBox(backButton(roll));
    drag({200, 200}, {200, 400});
    ASSERT_GT(pageY(roll), 0.0F);
    EXPECT_EQ(worldBox(backButton(roll)), back);

    clickOn(backButton(roll));
    const Title* next = shown<Title>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, title);
    EXPECT_EQ(next->getChildByTag(Title::TAG_NAME_BOX), nullptr) << "the title face, not hero creation";
    EXPECT_NE(item(next, Title::TAG_HONOUR_ROLL), nullptr);
}

TEST_F(HeroSceneTest, TheWheelAndThePagingKeysMoveThePageWithinItsBounds) {
    writeHeroes(100);
    const HeroScene* roll = showRoll();
    const float row = roll->getRowHeight();
    const float pageStep = roll->getPageStep();
    const float top = roll->getTopY();
    // These bounds keep the steps below clear of the limits, so Page Down twice lands at exactly
    // 2·pageStep rather than at a clamped value.
    ASSERT_GT(pageStep, 3 * row);
    ASSERT_GT(top, 3 * pageStep);

    struct Step {
        const char* name;
        float wheel;  // notches towards the player; 0: press `key`
        KeyCode key;
        float expectedY;
    };
    // A wheel notch toward the player moves the page up by one row. -3 notches from 2 rows would
    // reach -1 row, so the page stops at 0.
    const Step steps[] = {
        {"wheel towards the player", 1.0F, KeyCode::KEY_NONE, row},
        {"another notch", 1.0F, KeyCode::KEY_NONE, 2 * row},
        {"three notches away, stopped at the start", -3.0F, KeyCode::KEY_NONE, 0.0F},
        {"Down", 0.0F, KeyCode::KEY_DOWN_ARROW, row},
        {"Up", 0.0F, KeyCode::KEY_UP_ARROW, 0.0F},
        {"Page Up at the start", 0.0F, KeyCode::KEY_PG_UP, 0.0F},
        {"Page Down", 0.0F, KeyCode::KEY_PG_DOWN, pageStep},
        {"Page Down again", 0.0F, KeyCode::KEY_PG_DOWN, 2 * pageStep},
        {"Page Up", 0.0F, KeyCode::KEY_PG_UP, pageStep},
        {"End", 0.0F, KeyCode::KEY_END, top},
        {"Page Down at the end", 0.0F, KeyCode::KEY_PG_DOWN, top},
        {"wheel at the end", 2.0F, KeyCode::KEY_NONE, top},
        {"Page Up from the end", 0.0F, KeyCode::KEY_PG_UP, top - pageStep},
        {"Home", 0.0F, KeyCode::KEY_HOME, 0.0F},
    };
    // The pointer is placed over the page first, so the wheel events that follow land on it.
    input().mouseMoved({500, 300});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.wheel != 0.0F) {
            input().mouseWheel(0.0F, s.wheel);
            step();
        } else {
            press(s.key);
        }
        EXPECT_FLOAT_EQ(pageY(roll), s.expectedY);
    }

    press(KeyCode::KEY_ESCAPE);
    EXPECT_NE(shown<Title>(), nullptr) << "Escape goes back like the button";
}

TEST_F(HeroSceneTest, ANameWiderThanItsColumnIsCutWithAnEllipsisClearOfTheNumbers) {
    std::string longName;
    // 10,000 characters alternating between a wide character and a Latin one.
    for (int i = 0; i < 10000; ++i) longName += (i % 2 == 0) ? "龙" : "w";
    struct Case {
        const char* name;
        std::string heroName;
        bool cut;
    };
    const Case cases[] = {
        {"10,000 characters", longName, true},
        {"a long Latin name", "Maximilian Alexander von Humboldt", true},
        {"a short name with markup characters", "张&<三", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        director()->setOpenGLView(&view());
        writeRecords({{c.heroName, 1234, 5678, 9, 4321}});
        const HeroScene* roll = showRoll();
        ASSERT_EQ(rows(roll).size(), 1U);
        const Node* row = rows(roll)[0];
        const auto* name = static_cast<const engine::Label*>(row->getChildren().at(0));
        const std::string shown = name->getString();
        if (c.cut) {
            const std::string ellipsis = HeroScene::ELLIPSIS;
            ASSERT_GT(shown.size(), ellipsis.size());
            EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
            // The shown text, without its ellipsis, must be the exact byte prefix of the full
            // name.
            EXPECT_EQ(c.heroName.compare(0, shown.size() - ellipsis.size(), shown, 0, shown.size() - ellipsis.size()),
                      0)
                << "the start of the name: " << shown;
        } else {
            // Names that fit are shown unchanged; the markup characters come back unescaped from
            // the file.
            EXPECT_EQ(shown, c.heroName);
        }
        // Cut or not, the name label never grows wider than the name column, and it ends before
        // the mine-count label starts.
        EXPECT_LE(name->getContentSize().width, HeroScene::NAME_MAX_WIDTH);
        const Rect nameBox = worldBox(name);
        EXPECT_GE(nameBox.getMinX(), worldBox(row).getMinX()) << "inside the row";
        EXPECT_LT(nameBox.getMaxX(), worldBox(row->getChildren().at(1)).getMinX()) << "clear of the mine count";
    }
}

TEST_F(HeroSceneTest, OnlyTheRowsInViewAreMadeAndDrawn) {
    // A thousand rows, so any row made or drawn outside the view would show up in the counts.
    writeHeroes(1000);
    const HeroScene* roll = showRoll();
    const auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        int drawn = 0;
        int made = 0;
        for (const Node* row : rows(roll)) {
            if (meetsWindow(row)) {
                EXPECT_TRUE(row->isVisible());
                EXPECT_FALSE(row->getChildren().empty());
            }
            drawn += row->isVisible() ? 1 : 0;
            made += row->getChildren().empty() ? 0 : 1;
        }
        // Rows that fit the window height, plus one; for example, a window 600 high with rows 40
        // high gives 16, so at most 18 rows may be drawn.
        const int windowRows = static_cast<int>(director()->getVisibleSize().height / roll->getRowHeight()) + 1;
        EXPECT_LE(drawn, windowRows + 2);
        return made;
    };
    EXPECT_LE(check("at the start"), 20);
    press(KeyCode::KEY_END);
    check("at the end");
    EXPECT_FALSE(rows(roll).front()->isVisible());
    EXPECT_EQ(texts(rows(roll).back()).at(0), "英雄1000");
    press(KeyCode::KEY_HOME);
    // Jumping with End and back with Home must not build the rows in between, so at most 40 rows
    // are made in total.
    EXPECT_LE(check("back at the start"), 40) << "the rows passed on the way are not made";
}

}  // namespace
