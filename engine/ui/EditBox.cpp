/*
 * A one-line text editor that keeps its text as code points in text_, any input-method composition
 * in composition_, and a caret index into text_. A release inside the box calls beginEditing,
 * which takes focus on the TextInput channel; while editing_ is set, insertText, setComposition
 * and pressEditKey change the text or caret, then restartBlink and refresh. refresh builds the
 * shown string (the text with the composition inserted at the caret), measures pen positions
 * through advances_, picks the scrolled window and places the label, caret and underline.
 * endEditing, or a mouse press outside the box, clears the composition and blink schedule through
 * stopEditing.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8Codec.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/TextInput.h"
#include "engine/events/Touch.h"

namespace engine {

namespace {

// One schedule key, so restartBlink and stopEditing unschedule the same blink callback.
constexpr const char* BLINK_KEY = "EditBox.caretBlink";
constexpr char32_t LAST_C0_CONTROL = 0x1F;
constexpr char32_t FIRST_C1_CONTROL = 0x7F;  // DEL, then the C1 block
constexpr char32_t LAST_C1_CONTROL = 0x9F;
constexpr char32_t LINE_SEPARATOR = 0x2028;
constexpr char32_t PARAGRAPH_SEPARATOR = 0x2029;

// Rejects C0 controls (tab, line feed and carriage return among them), DEL and the C1 block, and
// the two Unicode separators, so no line break ever enters the text.
bool isControl(char32_t c) {
    return c <= LAST_C0_CONTROL || (c >= FIRST_C1_CONTROL && c <= LAST_C1_CONTROL) || c == LINE_SEPARATOR ||
           c == PARAGRAPH_SEPARATOR;
}

// ASCII digits only; digits from other scripts are rejected in the numeric modes.
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

// --- creation ---------------------------------------------------------------

EditBox::EditBox() : advances_(DEFAULT_FONT_NAME, 0.0F) {}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalBackground, Scale9Sprite* pressedBackground,
                         Scale9Sprite* disabledBackground) {
    return createAutoreleasedWith<EditBox>(&EditBox::initWithSizeAndBackgroundSprite, size, normalBackground,
                                           pressedBackground, disabledBackground);
}

// The content size is set before any background is added, because addBackground sizes and centres
// each background from it. advances_, the label and the caret node all exist before the final
// refresh, which needs them to lay out the empty text.
bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground,
                                              Scale9Sprite* pressedBackground, Scale9Sprite* disabledBackground) {
    if (!Control::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    normalBackground_ = normalBackground;
    pressedBackground_ = pressedBackground;
    disabledBackground_ = disabledBackground;
    for (Scale9Sprite* background : {normalBackground, pressedBackground, disabledBackground}) {
        if (background) addBackground(background);
    }
    // A box 40 high gets a 28-point font; a box 13 high or less gets 1.
    fontSize_ = std::max(1.0F, size.height - DEFAULT_FONT_MARGIN);
    advances_.setFont(fontName_, fontSize_);
    label_ = Label::create("", fontName_, fontSize_);
    label_->setAnchorPoint(Vec2(0.0F, 0.5F));
    label_->setPosition(PADDING, size.height / 2);
    addChild(label_);
    caretNode_ = LayerColor::create(Color4B::WHITE, CARET_WIDTH, fontSize_);
    caretNode_->setVisible(false);
    addChild(caretNode_);
    underline_ = LayerColor::create(Color4B::WHITE, 0.0F, UNDERLINE_HEIGHT);
    underline_->setVisible(false);
    addChild(underline_);
    showBackground();
    registerMouseListener();
    refresh();
    return true;
}

// Blurs this box on destruction whether or not it is editing.
EditBox::~EditBox() { TextInput::getInstance().blur(this); }

void EditBox::addBackground(Scale9Sprite* background) {
    background->setContentSize(getContentSize());
    background->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(background, -1);
}

void EditBox::registerMouseListener() {
    // Mouse listeners see every press, also those a menu or another control
    // swallowed from the touch channel.
    auto* listener = EventListenerMouse::create();
    listener->onMouseDown = [this](EventMouse* event) { endEditingOnPressOutside(event->getLocation()); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- text and font ----------------------------------------------------------

void EditBox::setText(const std::string& utf8) {
    // Unlike insertText, this cut never calls the limit callback: with a limit of 5, "abcdefg"
    // silently becomes "abcde".
    text_ = filtered(utf8);
    if (maxLength_ > 0 && text_.size() > maxLength_) text_.resize(maxLength_);
    caret_ = text_.size();
    refresh();
}

std::string EditBox::getText() const { return utf8::encode(text_); }

std::string EditBox::getComposition() const { return utf8::encode(composition_); }

void EditBox::setFont(const std::string& fontName, float fontSize) {
    fontName_ = fontName;
    fontSize_ = fontSize;
    advances_.setFont(fontName, fontSize);
    label_->setSystemFontName(fontName);
    label_->setSystemFontSize(fontSize);
    caretNode_->setContentSize(Size(CARET_WIDTH, fontSize));
    refresh();
}

// Control characters are refused before the mode is checked, so even ANY never takes them.
// EMAIL_ADDRESS, URL and SINGLE_LINE fall to the default case and accept any other character.
bool EditBox::accepts(char32_t c) const {
    if (isControl(c)) return false;
    switch (inputMode_) {
        case InputMode::NUMERIC: return isDigit(c);
        case InputMode::DECIMAL: return isDigit(c) || c == U'.';
        case InputMode::PHONE_NUMBER:
            return isDigit(c) || std::u32string_view(U"+-*#() ").find(c) != std::u32string_view::npos;
        default: return true;
    }
}

// Decodes, then drops each refused code point: in NUMERIC mode "12.5" becomes "125"; in any mode
// "a\tb" becomes "ab".
std::u32string EditBox::filtered(const std::string& utf8) const {
    std::u32string result = utf8::decode(utf8);
    std::erase_if(result, [this](char32_t c) { return !accepts(c); });
    return result;
}

void EditBox::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (!enabled) endEditing();
    showBackground();
}

// --- editing ----------------------------------------------------------------

void EditBox::beginEditing() {
    if (editing_ || !isEnabled()) return;
    editing_ = true;
    const AffineTransform toWorld = getNodeToWorldTransform();
    // The rectangle handed over is the box's content rectangle converted to world space.
    TextInput::getInstance().focus(this, toWorld.applyToRect(Rect(Vec2::ZERO, getContentSize())));
    showBackground();
    restartBlink();
    refresh();
}

void EditBox::endEditing() {
    if (!editing_) return;
    // stopEditing does the local teardown only; focusLost calls it without blur, so the channel is
    // not called back while it takes focus away.
    stopEditing();
    TextInput::getInstance().blur(this);
}

void EditBox::stopEditing() {
    editing_ = false;
    composition_.clear();
    unschedule(BLINK_KEY);
    caretNode_->setVisible(false);
    showBackground();
    refresh();
}

// Ends editing before leaving the scene, so a detached box keeps neither focus nor its blink
// schedule.
void EditBox::onExit() {
    endEditing();
    Control::onExit();
}

void EditBox::restartBlink() {
    // Every edit shows the caret for a whole period.
    caretNode_->setVisible(true);
    // Unscheduling first keeps a single blink callback; each tick toggles the caret, so it shows
    // for 0.5 s and hides for 0.5 s.
    unschedule(BLINK_KEY);
    schedule([this](float) { caretNode_->setVisible(!caretNode_->isVisible()); }, CARET_BLINK_SEC, BLINK_KEY);
}

void EditBox::eraseAt(std::size_t index) {
    text_.erase(index, 1);
    caret_ = std::min(caret_, text_.size());
}

void EditBox::moveCaret(std::size_t index) { caret_ = std::min(index, text_.size()); }

// --- TextInputClient --------------------------------------------------------

void EditBox::insertText(const std::string& utf8) {
    if (!editing_) return;
    std::u32string typed = filtered(utf8);
    // Cannot underflow, because the size is clamped to the limit first. With a limit of 10, 8
    // characters present and 5 typed, room is 2, so 2 are kept and cut is set. With no limit, room
    // is 0 but cut stays false.
    const std::size_t room = maxLength_ - std::min(maxLength_, text_.size());
    const bool cut = maxLength_ > 0 && typed.size() > room;
    if (cut) typed.resize(room);
    composition_.clear();
    text_.insert(caret_, typed);
    caret_ += typed.size();
    restartBlink();
    refresh();
    // The callback runs after refresh, so it sees the box already showing the cut text.
    if (cut && onLimitReached_) onLimitReached_();
}

void EditBox::setComposition(const std::string& utf8) {
    if (!editing_) return;
    // The composition replaces the previous one wholesale and is not counted against the length
    // limit.
    composition_ = filtered(utf8);
    restartBlink();
    refresh();
}

void EditBox::pressEditKey(EditKey key) {
    if (!editing_) return;
    // While composing, the input method uses these keys itself.
    if (!composition_.empty()) return;
    switch (key) {
        case EditKey::BACKSPACE:
            // The caret steps back first, so the character just before it is erased.
            if (caret_ > 0) eraseAt(--caret_);
            break;
        case EditKey::DELETE:
            if (caret_ < text_.size()) eraseAt(caret_);
            break;
        case EditKey::LEFT: moveCaret(caret_ > 0 ? caret_ - 1 : 0); break;
        case EditKey::RIGHT: moveCaret(caret_ + 1); break;
        case EditKey::HOME: moveCaret(0); break;
        case EditKey::END: moveCaret(text_.size()); break;
        case EditKey::ENTER:
        // Returns before restartBlink, which would show the caret again after endEditing hid it.
        case EditKey::ESCAPE: endEditing(); return;
    }
    restartBlink();
    refresh();
}

void EditBox::focusLost() {
    if (editing_) stopEditing();
}

// --- touch ------------------------------------------------------------------

bool EditBox::onTouchBegan(Touch* touch, Event* /*event*/) {
    return isEnabled() && isVisible() && isTouchInside(*touch);
}

void EditBox::onTouchMoved(Touch* /*touch*/, Event* /*event*/) {}

void EditBox::onTouchEnded(Touch* touch, Event* /*event*/) {
    // onTouchBegan claimed the press only inside the box; this second check means a press that
    // slides out before release starts no editing.
    if (!isTouchInside(*touch)) return;
    beginEditing();
    // During a composition a click does not move the caret, which would split the composed text
    // from its insertion point.
    if (composition_.empty()) placeCaretAtX(getTouchLocation(*touch).x);
}

void EditBox::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) {}

void EditBox::endEditingOnPressOutside(const Vec2& scenePoint) {
    if (!editing_) return;
    // getBoundingBox is in the parent's space, so the scene point is converted there first;
    // without a parent it is used as is.
    const Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(scenePoint) : scenePoint;
    if (!getBoundingBox().containsPoint(inParent)) endEditing();
}

void EditBox::placeCaretAtX(float boxX) {
    const std::vector<float> pen = advances_.penPositions(text_);
    // Converts a box x into text space, where pen[i] is the x before character i. With pen {0, 10,
    // 20}, firstShown_ 0 and boxX 18, the target is 13, and index 1 wins (distance 3 against 7);
    // ties keep the lower index. Only called with no composition, so text_ matches the shown
    // string that firstShown_ indexes.
    const float target = boxX - PADDING + pen[std::min(firstShown_, text_.size())];
    std::size_t best = 0;
    for (std::size_t i = 1; i < pen.size(); ++i) {
        if (std::fabs(pen[i] - target) < std::fabs(pen[best] - target)) best = i;
    }
    moveCaret(best);
    restartBlink();
    refresh();
}

// --- display ----------------------------------------------------------------

void EditBox::showBackground() {
    Scale9Sprite* shown = normalBackground_;
    if (!isEnabled() && disabledBackground_) shown = disabledBackground_;
    // Pressed while editing outranks disabled, which outranks normal; a missing sprite falls back
    // to the earlier choice.
    if (editing_ && pressedBackground_) shown = pressedBackground_;
    for (Scale9Sprite* background : {normalBackground_, pressedBackground_, disabledBackground_}) {
        if (background) background->setVisible(background == shown);
    }
}

void EditBox::refresh() {
    std::u32string shown = text_;
    shown.insert(caret_, composition_);
    const std::size_t caretInShown = caret_ + composition_.size();
    const std::vector<float> pen = advances_.penPositions(shown);
    // For a box 200 wide this gives 188.
    const float room = std::max(0.0F, getContentSize().width - 2 * PADDING - CARET_WIDTH);

    // Scroll as little as keeps the caret in view, and no further than
    // needed to fill the box from its end.
    firstShown_ = std::min(firstShown_, caretInShown);
    while (pen[caretInShown] - pen[firstShown_] > room) ++firstShown_;
    while (firstShown_ > 0 && pen[shown.size()] - pen[firstShown_ - 1] <= room) --firstShown_;
    // Example with room 50, pen i*10, 8 characters and caretInShown 8: firstShown_ rises from 0 to
    // 3 (80−30 ≤ 50), stays at 3 because 80−20 > 50, and endShown then runs to 8.
    std::size_t endShown = firstShown_;
    while (endShown < shown.size() && pen[endShown + 1] - pen[firstShown_] <= room) ++endShown;

    label_->setString(utf8::encode(std::u32string_view(shown).substr(firstShown_, endShown - firstShown_)));
    // The label starts at PADDING and begins at firstShown_, so adding this to a text-space x
    // gives a box x.
    const float originX = PADDING - pen[firstShown_];
    // Centres the font-high caret: a box 40 high with a 28-point font gives 6.
    const float textBottom = (getContentSize().height - fontSize_) / 2;
    caretNode_->setPosition(originX + pen[caretInShown], textBottom);

    const bool composing = editing_ && !composition_.empty();
    underline_->setVisible(composing);
    if (composing) {
        // The underline spans the composition, from the caret to the caret plus the composition's
        // length, clipped to the visible window.
        const float from = std::max(pen[caret_], pen[firstShown_]);
        const float to = std::min(pen[caretInShown], pen[endShown]);
        underline_->setPosition(originX + from, textBottom);
        underline_->setContentSize(Size(std::max(0.0F, to - from), UNDERLINE_HEIGHT));
    }
}

}  // namespace engine
