// A menu item shown by a label. The item takes the label's content size and
// the label sits at its bottom-left corner, so with the item's centre anchor
// a change of text grows or shrinks the item about its centre. While
// selected the item zooms to 1.2 times its scale.
#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/nodes/Label.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static constexpr Color3B DEFAULT_DISABLED_COLOR{126, 126, 126};
    static constexpr float ZOOM_DURATION_SEC = 0.1F;
    static constexpr float ZOOM_FACTOR = 1.2F;

    static MenuItemLabel* create(Label* label, const Callback& callback = Callback());
    bool initWithLabel(Label* label, const Callback& callback);

    // Changes the text and resizes the item to the label; the position stays.
    void setString(const std::string& text);
    std::string getString() const;
    void setLabel(Label* label);
    Label* getLabel() const { return label_; }

    // Stops the zoom and restores the scale before calling back.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    friend class Creation;
    MenuItemLabel() = default;
    // The label changed size (new text or font).
    void fitToLabel();

private:
    void zoomTo(float scale);

    Label* label_ = nullptr;  // a child of the item
    Color3B disabledColor_ = DEFAULT_DISABLED_COLOR;
    Color3B enabledColor_ = Color3B::WHITE;
    float originalScale_ = 1.0F;
    RefPtr<Action> zoomAction_;
};

}  // namespace engine
