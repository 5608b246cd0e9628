// One found item: a sprite of the item's image, built from a catalogue entry,
// living in the bag. It carries, hidden until the bag shows them, its name
// and description above it (on a plate of their own, so that they read over
// the status bar) and a panel of buttons below it (drop, cancel and, for a
// usable item, use), and for an item with a passive effect a hidden buff.
//
// Creating one is also the entry's rarity roll: `create` fails unless a draw
// of the game's random source is a multiple of the entry's `chance`.
#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Sprite.h"

#include "model/ItemDef.h"

namespace engine {
class Label;
class Menu;
}  // namespace engine

class Buff;
class LabelPlate;
struct HeroState;

class Stuff : public engine::Sprite {
public:
    // Tags of the nodes within, each found again by its tag.
    enum Tag : int {
        TAG_USE = 842,
        TAG_DROP = 843,
        TAG_CANCEL = 844,
        TAG_PANEL = 845,
    };
    static constexpr const char* FRAME_USE = "stuff_use.png";
    static constexpr const char* FRAME_DROP = "stuff_drop.png";
    static constexpr const char* FRAME_CANCEL = "stuff_cancel.png";
    // The buttons' centres: this far apart, and this far below the item's
    // bottom edge.
    static constexpr float BUTTON_SPACING = 35.0F;
    static constexpr float BUTTON_Y = -10.0F;
    static constexpr int NO_SLOT = -1;

    // Null when the entry's roll fails or one of its images is missing;
    // nothing of the node is left then.
    static Stuff* create(const ItemDef& entry);
    bool init(const ItemDef& entry);
    // An item found in a cell: the catalogue in order, each entry with its
    // own roll, and the first one built. Null when no roll succeeds.
    static Stuff* createFound();
    // A kept hero's item, built again without the rarity roll: it was found
    // already. Null when one of its images is missing.
    static Stuff* createKept(const ItemDef& entry);
    // The catalogue entry of that name, or null.
    static const ItemDef* catalogueEntry(const std::string& name);

    // The panel's buttons, by the sender's tag.
    void menuCallback(engine::Ref* sender);
    // What the use button and the bag's digit keys do: the effect on its
    // user (none without one), then the item leaves its bag. The item may be
    // destroyed on return.
    void use();
    // The drop button: the item leaves its bag without its effect.
    void drop();

    Buff* buff = nullptr;                       // a child; null for an entry without a buff
    engine::Label* nameLabel = nullptr;         // a child
    engine::Label* descriptionLabel = nullptr;  // a child
    engine::Menu* panel = nullptr;              // a child
    // A child, drawn under the labels; shown while one of them is.
    LabelPlate* labelPlate = nullptr;
    std::function<void(HeroState&)> effect;  // may be empty
    std::string entryName;         // the catalogue entry it was built from

    // Written by the bag that holds the item: the slot it was given, and when
    // it entered (the bag's walks and digit keys follow that order).
    int slot = NO_SLOT;
    unsigned long bagEntry = 0;
    // Written by that bag too: its hero, whom using the item acts on; null
    // without one. The hero outlives the items it carries.
    HeroState* user = nullptr;

private:
    friend class engine::Creation;

    Stuff() = default;
    // Only the init with an entry makes a usable item.
    using engine::Sprite::init;

    bool initKept(const ItemDef& entry);
    bool addLabels(const ItemDef& entry);
    bool addBuff(const ItemDef& entry);
    bool addPanel(bool usable);
    void leaveBag();
    void closePanel();
};
