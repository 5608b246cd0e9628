// Something a Menu can press: the menu selects it under the pointer, follows
// the pointer while the button is held, and activates whatever item is under
// the pointer at release. Anchor at the centre.
#pragma once

#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    // Called with the activated item as sender.
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    bool init() override;
    bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback) { callback_ = callback; }

    // Runs the callback if the item is enabled. The callback may remove the
    // item, its menu or the whole scene: the item stays alive until it returns.
    virtual void activate();
    // The pointer came onto the item with the button held, or left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item's content rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    friend class Creation;
    MenuItem() = default;

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
