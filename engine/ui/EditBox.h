// A one-line text box edited in place. A left click in the box gives it the
// keyboard (through the TextInput channel) and shows a blinking caret; typed
// and input-method text goes in at the caret, an input method's composition
// shows underlined until it is committed; Backspace and Delete remove one
// character, Left/Right/Home/End move the caret, Ctrl+V pastes. Enter, Escape
// or a mouse press outside the box ends editing. Control characters (line
// breaks, tabs…) are never taken in. Text wider than the box scrolls so the
// caret stays in view. With a length limit, typed or pasted text that does
// not fit is cut at the limit, and the box tells its owner, who says so.
//
// Sections: creation · text and font · editing · TextInputClient · touch ·
// display.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "engine/events/TextInputClient.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/GlyphAdvances.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {

class EditBox : public Control, public TextInputClient {
public:
    // What the box accepts: digits only for NUMERIC, digits and "." for
    // DECIMAL, digits and "+-*#() " for PHONE_NUMBER, any character
    // otherwise. The box is one line in every mode.
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };

    static constexpr float PADDING = 5.0F;
    static constexpr float CARET_WIDTH = 2.0F;
    static constexpr float UNDERLINE_HEIGHT = 2.0F;
    static constexpr float CARET_BLINK_SEC = 0.5F;
    // Until setFont: the platform's default face, sized to the box.
    static constexpr const char* DEFAULT_FONT_NAME = "Sans";
    static constexpr float DEFAULT_FONT_MARGIN = 12.0F;

    // --- creation ----------------------------------------------------------
    // The backgrounds are stretched to the box; the pressed one shows while
    // editing, the disabled one while disabled (each when given).
    static EditBox* create(const Size& size, Scale9Sprite* normalBackground, Scale9Sprite* pressedBackground = nullptr,
                           Scale9Sprite* disabledBackground = nullptr);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground,
                                         Scale9Sprite* pressedBackground, Scale9Sprite* disabledBackground);
    ~EditBox() override;

    // --- text and font -----------------------------------------------------
    // Filtered as typed text is; the caret goes to the end.
    void setText(const std::string& utf8);
    // UTF-8, without any composition in progress.
    std::string getText() const;
    void setFont(const std::string& fontName, float fontSize);
    void setInputMode(InputMode inputMode) { inputMode_ = inputMode; }
    // Characters; 0 means no limit.
    void setMaxLength(std::size_t maxLength) { maxLength_ = maxLength; }
    // Called once the box has cut typed or pasted text at the limit (not
    // text given to setText); it may change anything but the box's text.
    void setLimitReachedCallback(std::function<void()> callback) { onLimitReached_ = std::move(callback); }

    // --- editing -----------------------------------------------------------
    void beginEditing();
    void endEditing();
    bool isEditing() const { return editing_; }
    // In characters from the start of the text.
    std::size_t getCaretIndex() const { return caret_; }
    std::string getComposition() const;
    // What the box shows right now (the scrolled window of the text).
    const std::string& getShownText() const { return label_->getString(); }
    // x of the caret in the box's space.
    float getCaretX() const { return caretNode_->getPositionX(); }
    bool isCaretShown() const { return editing_ && caretNode_->isVisible(); }

    void setEnabled(bool enabled) override;
    void onExit() override;

    // --- TextInputClient ---------------------------------------------------
    void insertText(const std::string& utf8) override;
    void setComposition(const std::string& utf8) override;
    void pressEditKey(EditKey key) override;
    void focusLost() override;

protected:
    friend class Creation;
    EditBox();
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    bool accepts(char32_t codePoint) const;
    std::u32string filtered(const std::string& utf8) const;
    void stopEditing();
    void eraseAt(std::size_t index);
    void moveCaret(std::size_t index);
    void placeCaretAtX(float boxX);
    void endEditingOnPressOutside(const Vec2& scenePoint);
    void registerMouseListener();
    void addBackground(Scale9Sprite* background);
    void showBackground();
    void restartBlink();
    // Lays the visible window of the text, the caret and the underline out.
    void refresh();

    Scale9Sprite* normalBackground_ = nullptr;  // children of the box
    Scale9Sprite* pressedBackground_ = nullptr;
    Scale9Sprite* disabledBackground_ = nullptr;
    Label* label_ = nullptr;
    LayerColor* caretNode_ = nullptr;
    LayerColor* underline_ = nullptr;

    std::u32string text_;
    std::u32string composition_;
    std::size_t caret_ = 0;
    // First character shown, in the text with the composition inserted.
    std::size_t firstShown_ = 0;
    std::string fontName_ = DEFAULT_FONT_NAME;
    float fontSize_ = 0.0F;
    GlyphAdvances advances_;
    InputMode inputMode_ = InputMode::ANY;
    std::size_t maxLength_ = 0;
    std::function<void()> onLimitReached_;
    bool editing_ = false;
};

}  // namespace engine
