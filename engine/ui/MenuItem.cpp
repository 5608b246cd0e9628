/*
 * A MenuItem holds a callback plus selected and enabled flags; Menu calls selected, unselected and
 * activate on it.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create() { return create(Callback()); }

MenuItem* MenuItem::create(const Callback& callback) {
    return createAutoreleasedWith<MenuItem>(&MenuItem::initWithCallback, callback);
}

bool MenuItem::init() { return initWithCallback(Callback()); }

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    // A disabled item, or one without a callback, ignores activation.
    if (!enabled_ || !callback_) return;
    const RefPtr<MenuItem> keepAlive(this);
    // A copy: the callback may replace or destroy this item's callback.
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

}  // namespace engine
