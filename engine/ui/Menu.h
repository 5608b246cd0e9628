// A window-sized layer of MenuItems, centred on the window by default, so
// items at (0, 0) sit at the window's centre. It answers the touch channel
// (the left button): a press selects the enabled, visible item under the
// pointer, the selection follows the pointer, and the release activates the
// item then under it. A press that hits an item is swallowed, so menus
// underneath do not react; mouse listeners still see it. A menu that leaves
// the scene mid-press has its touch cancelled and drops the selection.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Event;
class Touch;

class Menu : public Layer {
public:
    static Menu* create();
    // Null items are skipped, so a trailing nullptr is accepted.
    template <typename... Items>
    static Menu* create(MenuItem* item, Items... more) {
        static_assert((std::is_convertible_v<Items, MenuItem*> && ...), "a Menu holds MenuItems");
        return createWithArray({item, static_cast<MenuItem*>(more)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    // Items get z-orders 0, 1, 2… in the order given.
    bool initWithArray(const std::vector<MenuItem*>& items);

    void addItem(MenuItem* item);
    void removeChild(Node* child, bool cleanup = true) override;
    // A disabled menu ignores presses.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    enum class State { WAITING, TRACKING_TOUCH };

    friend class Creation;
    Menu() = default;
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    bool isShownWithAncestors() const;
    MenuItem* itemForTouch(const Touch& touch) const;
    void select(MenuItem* item);
    void registerTouchListener();

    State state_ = State::WAITING;
    bool enabled_ = true;
    // The item under the pointer while tracking; held so that an item removed
    // by other means mid-touch is never a dangling pointer.
    RefPtr<MenuItem> selectedItem_;
    int nextItemZOrder_ = 0;
};

}  // namespace engine
