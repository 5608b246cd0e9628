// The hero's bag: six slots in the status bar's column (its child BAG_TAG)
// that found items glide into. It shows an item's name and description while
// the pointer is over it and its button panel when it is clicked; the digit
// keys 1 to 6 use items directly; after every click that opened cells it
// gives the hero the carried items' passive health; and it hands its items to
// the hero when the game screen is left and takes them back when the next
// game screen enters.
//
// The bag's children are its items and nothing else. Every walk over them,
// and the digit keys, follow the order in which they entered the bag.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/nodes/Sprite.h"

#include "model/SavedGame.h"

namespace engine {
class EventMouse;
enum class KeyCode;
}  // namespace engine

class Stuff;

struct HeroState;

class Bag : public engine::Sprite {
public:
    static constexpr const char* FRAME = "peo_bag.png";
    static constexpr std::size_t CAPACITY = 6;
    // Slot centres in the bag's own space: the upper row left to right, then
    // the lower row.
    static constexpr std::array<engine::Vec2, CAPACITY> SLOT_POSITIONS = {
        engine::Vec2(34.0F, 106.0F), engine::Vec2(92.0F, 106.0F), engine::Vec2(152.0F, 106.0F),
        engine::Vec2(34.0F, 44.0F),  engine::Vec2(92.0F, 44.0F),  engine::Vec2(152.0F, 44.0F)};
    // How long an item takes to glide into its slot.
    static constexpr float GLIDE_SEC = 2.0F;

    // Null when the bag's frame cannot be used. `hero` (may be null: the bag
    // then carries nothing over) carries the items between missions and
    // must outlive the bag.
    static Bag* create(HeroState* hero);
    bool init(HeroState* hero);

    // Takes back the items the hero carries, into the lowest free slots.
    void onEnter() override;

    // Takes a found item whose position is a point in world coordinates; it
    // glides from there into the lowest free slot. False for null or when
    // the bag is full.
    bool addItem(Stuff* item);
    // Moves the items into the hero's carried items, in entry order, each
    // stopped where it stands (a glide under way ends there); while a restart
    // is pending it only empties that list.
    void saveToHero();
    // The items as a kept game stores them, in entry order, and back: a kept
    // item takes its own slot and position, and a glide that was under way
    // goes on for the time it had left. `carried` are the items the bag has
    // handed to the hero while a screen is pushed over the game: they are
    // still the mission's, and follow in the slots that onEnter would give
    // them, gliding from where they stopped.
    std::vector<SavedItem> savedItems(const std::vector<engine::RefPtr<engine::Node>>& carried) const;
    void restoreItems(const std::vector<SavedItem>& kept);
    // The after-opening pass: every carried item with a buff adds its health
    // to a hero who is not at zero health.
    void applyCarriedEffects();
    // An item leaving the bag, however it leaves, frees its slot.
    void removeChild(engine::Node* child, bool cleanup = true) override;

    // The items in the order they entered the bag.
    std::vector<Stuff*> items() const;

    std::array<bool, CAPACITY> occupied{};

private:
    friend class engine::Creation;

    Bag() = default;
    // Only the init with the hero makes a usable bag.
    using engine::Sprite::init;

    static constexpr int GLIDE_ACTION_TAG = 1;

    void takeIn(Stuff* item);
    void glideIntoSlot(Stuff* item, float durationSec);
    void onMouseMove(engine::EventMouse* event);
    void onMouseDown(engine::EventMouse* event);
    void onKeyPressed(engine::KeyCode keyCode);

    unsigned long nextEntry_ = 0;
    HeroState* hero_ = nullptr;  // not owned
};
