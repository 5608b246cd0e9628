// The hero's bag: the image in the status bar's column that found items go
// into. The status bar creates one per mission and adds it as its child
// BAG_TAG; the hero's `bag` points to it while the mission lasts.
#pragma once

#include "engine/Sprite.h"

class Bag : public engine::Sprite {
public:
    static constexpr const char* FRAME = "peo_bag.png";

    // Null when the bag's frame cannot be used.
    static Bag* create();
    // Also points the current hero's `bag` here, when a hero exists.
    bool init() override;

private:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    Bag() = default;
};
