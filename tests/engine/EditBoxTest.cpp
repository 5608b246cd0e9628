/*
 * Drives an editable text box through a fake platform text-input backend and simulated clicks,
 * keys, commits and compositions. Focus is gained by a left click inside a visible, enabled box
 * and lost through Enter, Escape, an outside press, another box or a scene change. The checks
 * cover whole-character caret movement and editing, the filtering of control characters, malformed
 * bytes and characters outside a numeric mode, and scrolling to keep the caret visible. They also
 * cover length-limit notifications and caret blinking. The fixture installs the fake backend on
 * the text-input singleton before the box is created and removes it again on teardown.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/events/TextInput.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"

#include "tests/engine/MenuTestSupport.h"

namespace engine::menutest {
namespace {

constexpr Vec2 BOX_AT{512.0F, 350.0F};
constexpr Vec2 OUTSIDE{100.0F, 100.0F};

// Stands in for the platform: it records whether text input is on and which scene area was
// reported, and it returns a clipboard string the test sets.
class FakeBackend : public TextInput::Backend {
public:
    void startTextInput(const Rect& sceneArea) override {
        active = true;
        area = sceneArea;
    }
    void stopTextInput() override { active = false; }
    std::string getClipboardText() override { return clipboard; }

    bool active = false;
    Rect area;
    std::string clipboard;
};

class EditBoxTest : public MenuTestBase {
protected:
    void SetUp() override {
        MenuTestBase::SetUp();
        TextInput::getInstance().setBackend(&backend);
        box = EditBox::create(Size(300.0F, 60.0F), Scale9Sprite::createWithSpriteFrameName("9.png"));
        box->setFont("黑体", 36.0F);
        box->setInputMode(EditBox::InputMode::ANY);
        box->setPosition(BOX_AT);
        scene->addChild(box);
    }
    // The text-input singleton outlives the fixture, so it must not keep pointing at this
    // fixture's backend. The backend is cleared after the base tear-down has run.
    void TearDown() override {
        MenuTestBase::TearDown();
        TextInput::getInstance().setBackend(nullptr);
    }
    static TextInput& channel() { return TextInput::getInstance(); }
    static void key(KeyCode keyCode, bool ctrl = false) { channel().pressKey(keyCode, ctrl); }
    // A left click at the box centre gives it the focus, and the commit then inserts the text at
    // the caret.
    void focusAndType(const std::string& text) {
        click(BOX_AT);
        channel().commitText(text);
    }

    FakeBackend backend;
    EditBox* box = nullptr;
};

TEST_F(EditBoxTest, ALeftClickFocusesTheBoxAndTypedTextGoesIn) {
    EXPECT_FALSE(box->isEditing());
    // A commit while no box has the focus is dropped.
    channel().commitText("ignored");
    EXPECT_EQ(box->getText(), "") << "no text before the box has the focus";

    click(BOX_AT);
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(box->isCaretShown());
    EXPECT_TRUE(backend.active) << "the platform turns text input on";
    EXPECT_TRUE(backend.area.containsPoint(BOX_AT));

    channel().commitText("张三");
    channel().commitText("abc");
    EXPECT_EQ(box->getText(), "张三abc");
    // The caret index counts characters, not bytes: "张三abc" is 5 characters even though it is
    // longer in bytes.
    EXPECT_EQ(box->getCaretIndex(), 5U);
    EXPECT_EQ(box->getShownText(), "张三abc");
}

TEST_F(EditBoxTest, PressesThatDoNotFocus) {
    click(BOX_AT, EventMouse::BUTTON_RIGHT);
    EXPECT_FALSE(box->isEditing()) << "right button";
    box->setVisible(false);
    click(BOX_AT);
    EXPECT_FALSE(box->isEditing()) << "hidden box";
    box->setVisible(true);
    box->setEnabled(false);
    click(BOX_AT);
    EXPECT_FALSE(box->isEditing()) << "disabled box";
}

TEST_F(EditBoxTest, AClickPlacesTheCaretBetweenTheNearestCharacters) {
    focusAndType("名字ab");
    // The box is centred on BOX_AT, so its left edge is 512 - 300 / 2 = 362 in the scene. Caret x
    // values are measured from that edge.
    const float left = BOX_AT.x - box->getContentSize().width / 2;
    click(Vec2(left + EditBox::PADDING + 1.0F, BOX_AT.y));
    EXPECT_EQ(box->getCaretIndex(), 0U);
    // A click 2 points inside the right edge lies past the last character of the 4-character text,
    // so the caret lands at the end, index 4.
    click(Vec2(left + box->getContentSize().width - 2.0F, BOX_AT.y));
    EXPECT_EQ(box->getCaretIndex(), 4U);
    const float atEnd = box->getCaretX();
    key(KeyCode::KEY_HOME);
    key(KeyCode::KEY_RIGHT_ARROW);
    const float firstCharacterEnd = box->getCaretX();
    EXPECT_LT(firstCharacterEnd, atEnd);
    // A click just past the end of the first character is nearer to that boundary than to the
    // start, so the caret lands at index 1.
    click(Vec2(left + firstCharacterEnd + 2.0F, BOX_AT.y));
    EXPECT_EQ(box->getCaretIndex(), 1U);
}

TEST_F(EditBoxTest, EditingKeysWorkOnWholeCharacters) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        const char* typedAfter;
        const char* expected;
    };
    // Each case starts from "a张b三" with the caret at the end, which is where setText leaves it, as
    // the first backspace case shows. An empty typedAfter adds nothing. The left arrow stops at
    // index 0, and the right arrow stops at the end, where Delete has nothing to remove.
    const std::vector<Case> cases = {
        {"backspace over a Chinese character", {KeyCode::KEY_BACKSPACE}, "", "a张b"},
        {"backspace twice", {KeyCode::KEY_BACKSPACE, KeyCode::KEY_BACKSPACE}, "", "a张"},
        {"home then type", {KeyCode::KEY_HOME}, "X", "Xa张b三"},
        {"home then backspace", {KeyCode::KEY_HOME, KeyCode::KEY_BACKSPACE}, "", "a张b三"},
        {"left twice then type", {KeyCode::KEY_LEFT_ARROW, KeyCode::KEY_LEFT_ARROW}, "X", "a张Xb三"},
        {"left past the start", std::vector<KeyCode>(9, KeyCode::KEY_LEFT_ARROW), "X", "Xa张b三"},
        {"home, right, delete", {KeyCode::KEY_HOME, KeyCode::KEY_RIGHT_ARROW, KeyCode::KEY_DELETE}, "", "ab三"},
        {"end then right then delete", {KeyCode::KEY_END, KeyCode::KEY_RIGHT_ARROW, KeyCode::KEY_DELETE}, "", "a张b三"},
    };
    // Focusing once is enough, because setText inside the loop does not end editing.
    focusAndType("");
    for (const Case& c : cases) {
        box->setText("a张b三");
        for (const KeyCode k : c.keys) key(k);
        channel().commitText(c.typedAfter);
        EXPECT_EQ(box->getText(), c.expected) << c.name;
    }
    box->setText("");
    key(KeyCode::KEY_BACKSPACE);
    key(KeyCode::KEY_DELETE);
    EXPECT_EQ(box->getText(), "") << "nothing to remove";
}

TEST_F(EditBoxTest, ControlCharactersAreNeverTakenIn) {
    focusAndType("");
    // Line breaks, tabs and other control characters in the clipboard are dropped, while the
    // printable characters around them are kept in order.
    backend.clipboard = "li\nsi\t四\r\x7F\xC2\x85!";
    key(KeyCode::KEY_V, true);
    EXPECT_EQ(box->getText(), "lisi四!") << "paste";
    channel().commitText("\x1B\b\xE2\x80\xA8ok");
    EXPECT_EQ(box->getText(), "lisi四!ok") << "typed";
    box->setText("a\nb");
    // setText filters the text the same way typed and pasted text is filtered.
    EXPECT_EQ(box->getText(), "ab") << "set by the program";
    key(KeyCode::KEY_V);
    EXPECT_EQ(box->getText(), "ab") << "V without Ctrl pastes nothing";
}

TEST_F(EditBoxTest, MalformedUtf8IsDroppedNotKept) {
    // The invalid and incomplete byte sequences between the letters disappear, while the complete
    // characters around them remain.
    focusAndType(
        "a\xE5\xBC\xA0\xE5\xBC"
        "b\xFF"
        "c\xC0\xAF");
    EXPECT_EQ(box->getText(), "a张bc");
}

TEST_F(EditBoxTest, AnInputMethodCompositionShowsButIsOnlyKeptWhenCommitted) {
    focusAndType("李");
    channel().compose("zhang");
    EXPECT_EQ(box->getText(), "李");
    EXPECT_EQ(box->getComposition(), "zhang");
    // The shown text places the pending composition after the committed text at the caret, but
    // getText leaves it out.
    EXPECT_EQ(box->getShownText(), "李zhang");
    key(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(box->getText(), "李") << "the input method owns the keys while composing";

    // An empty composition ends composing, and the following commit is then inserted like typed
    // text.
    channel().compose("");
    channel().commitText("张");
    EXPECT_EQ(box->getText(), "李张");
    EXPECT_EQ(box->getComposition(), "");
    EXPECT_EQ(box->getShownText(), "李张");
}

TEST_F(EditBoxTest, EnterEscapeAndAPressOutsideEndEditing) {
    // A 40 by 40 menu item at OUTSIDE checks that a press which a menu item takes still ends
    // editing.
    Menu* menu = Menu::create(MenuItem::create(), nullptr);
    menu->getChildren()[0]->setContentSize(Size(40.0F, 40.0F));
    menu->setPosition(OUTSIDE);
    scene->addChild(menu);
    // For each way of ending, the box is refocused with "ok". After the end, input must be off,
    // the channel must have no focus, and a later commit must be ignored, leaving the text at
    // "ok".
    const std::vector<std::pair<const char*, std::function<void()>>> enders = {
        {"enter", [] { key(KeyCode::KEY_ENTER); }},
        {"escape", [] { key(KeyCode::KEY_ESCAPE); }},
        {"press outside", [] { click(Vec2(900.0F, 600.0F)); }},
        {"right press outside", [] { click(Vec2(900.0F, 600.0F), EventMouse::BUTTON_RIGHT); }},
        {"press on a menu item", [] { click(OUTSIDE); }},
    };
    for (const auto& [name, end] : enders) {
        box->setText("");
        focusAndType("ok");
        end();
        EXPECT_FALSE(box->isEditing()) << name;
        EXPECT_FALSE(backend.active) << name;
        EXPECT_FALSE(channel().hasFocus()) << name;
        channel().commitText("more");
        EXPECT_EQ(box->getText(), "ok") << name;
    }
    focusAndType("");
    click(BOX_AT);
    EXPECT_TRUE(box->isEditing()) << "a press inside keeps editing";
}

TEST_F(EditBoxTest, KeysGoToTheGameOnlyWhenNoBoxHasTheFocus) {
    // pressKey reports whether a focused box consumed the key. With no focus it returns false, so
    // the key goes to the game.
    EXPECT_FALSE(channel().pressKey(KeyCode::KEY_X, false));
    click(BOX_AT);
    EXPECT_TRUE(channel().pressKey(KeyCode::KEY_X, false));
}

TEST_F(EditBoxTest, TheFocusMovesBetweenBoxesAndLeavesWithTheScene) {
    EditBox* other = EditBox::create(Size(100.0F, 40.0F), Scale9Sprite::createWithSpriteFrameName("9.png"));
    other->setPosition(OUTSIDE);
    scene->addChild(other);
    click(BOX_AT);
    click(OUTSIDE);
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(other->isEditing());
    // Clicking a second box moves the focus straight to it, and the first box stops editing.
    EXPECT_EQ(channel().getFocus(), other);

    // The step after the scene change lets the old scene, and the focused box in it, leave the
    // stage.
    director()->replaceScene(Scene::create());
    step();
    EXPECT_FALSE(channel().hasFocus()) << "a box that leaves the stage gives the keyboard back";
    EXPECT_FALSE(backend.active);
}

TEST_F(EditBoxTest, TextLongerThanTheBoxScrollsToKeepTheCaretInView) {
    focusAndType("");
    // Forty wide characters cannot fit in a 300-point box, so only a suffix of the text is shown.
    for (int i = 0; i < 40; ++i) channel().commitText("名");
    const std::string shownAtEnd = box->getShownText();
    EXPECT_LT(shownAtEnd.size(), box->getText().size());
    EXPECT_EQ(box->getText().compare(box->getText().size() - shownAtEnd.size(), shownAtEnd.size(), shownAtEnd), 0)
        << "the end of the text is shown";
    EXPECT_LE(box->getCaretX(), box->getContentSize().width);
    // At the end of the text, the caret sits in the right half of the box but not past its edge.
    EXPECT_GT(box->getCaretX(), box->getContentSize().width / 2);

    key(KeyCode::KEY_HOME);
    EXPECT_EQ(box->getText().compare(0, box->getShownText().size(), box->getShownText()), 0)
        << "the start of the text is shown";
    // After Home, the shown text is a prefix of the full text and the caret sits at the left
    // padding.
    EXPECT_FLOAT_EQ(box->getCaretX(), EditBox::PADDING);
}

TEST_F(EditBoxTest, ATenThousandCharacterPasteIsTakenQuickly) {
    focusAndType("");
    std::string huge;
    // 3334 of the 10000 pieces are "字" (3 bytes each in UTF-8) and 6666 are "x", giving 16668
    // bytes. Adding "!" makes it 16669, so no default length limit cuts the paste.
    for (int i = 0; i < 10000; ++i) huge += (i % 3 == 0) ? "字" : "x";
    backend.clipboard = huge;
    const auto start = std::chrono::steady_clock::now();
    key(KeyCode::KEY_V, true);
    channel().commitText("!");
    key(KeyCode::KEY_HOME);
    // The timing covers the paste, a commit, a jump to the start and three frames, so both editing
    // and layout of the long text must be fast.
    step(3);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(box->getText().size(), huge.size() + 1);
    EXPECT_LT(box->getShownText().size(), 100U);
    EXPECT_LT(elapsed, std::chrono::seconds(1));
}

// The owner hears of every cut that typing or a paste met, and of nothing
// else, so that it can say what the limit is.
TEST_F(EditBoxTest, TextCutAtTheLengthLimitIsToldToTheOwner) {
    int cuts = 0;
    box->setMaxLength(4);
    box->setLimitReachedCallback([&cuts] { ++cuts; });
    // The limit counts characters: "张三" uses 2 of the 4, so nothing is cut yet.
    focusAndType("张三");
    EXPECT_EQ(cuts, 0);
    backend.clipboard = "abc";
    key(KeyCode::KEY_V, true);
    // Only 2 characters of "abc" fit, so "c" is dropped and the callback runs once for the paste.
    EXPECT_EQ(box->getText(), "张三ab");
    EXPECT_EQ(cuts, 1);
    channel().commitText("x");
    EXPECT_EQ(box->getText(), "张三ab") << "a character typed at the limit is refused";
    EXPECT_EQ(cuts, 2);
    key(KeyCode::KEY_BACKSPACE);
    channel().commitText("y");
    EXPECT_EQ(box->getText(), "张三ay");
    EXPECT_EQ(cuts, 2) << "what fits is no cut";
    // Text set by the program is truncated to 4 characters without calling the callback.
    box->setText("123456");
    EXPECT_EQ(box->getText(), "1234");
    EXPECT_EQ(cuts, 2) << "the owner's own text is not the player's";
}

TEST_F(EditBoxTest, NumericModesTakeOnlyTheirCharacters) {
    struct Case {
        EditBox::InputMode mode;
        const char* expected;
    };
    // Each mode filters the same text. NUMERIC keeps the digits, DECIMAL adds the point,
    // PHONE_NUMBER keeps "+", spaces, parentheses and digits, and SINGLE_LINE keeps everything.
    for (const Case& c :
         {Case{EditBox::InputMode::NUMERIC, "12"}, Case{EditBox::InputMode::DECIMAL, "1.2"},
          Case{EditBox::InputMode::PHONE_NUMBER, "+1 (2)"}, Case{EditBox::InputMode::SINGLE_LINE, "+1 a.(2)"}}) {
        box->setInputMode(c.mode);
        box->setText("+1 a.(2)");
        EXPECT_EQ(box->getText(), c.expected);
    }
}

TEST_F(EditBoxTest, TheCaretBlinksWhileEditing) {
    click(BOX_AT);
    EXPECT_TRUE(box->isCaretShown());
    // Each step is a little longer than one blink period, so each step toggles the caret once. The
    // states after two steps and after three steps must therefore differ.
    step(1, EditBox::CARET_BLINK_SEC + 0.01F);
    step(1, EditBox::CARET_BLINK_SEC + 0.01F);
    const bool afterOnePeriod = box->isCaretShown();
    step(1, EditBox::CARET_BLINK_SEC + 0.01F);
    EXPECT_NE(box->isCaretShown(), afterOnePeriod);
    channel().commitText("a");
    EXPECT_TRUE(box->isCaretShown()) << "typing shows the caret at once";
}

}  // namespace
}  // namespace engine::menutest
