// What the hero's keeper needs of a mission in play: its kept form. The game
// screen implements it, so the keeper writes a mission without knowing the
// screen that shows it (and the screen reaches the keeper without a circle).
#pragma once

#include <optional>
#include <vector>

#include "model/SavedGame.h"

struct HeroState;

class KeptMission {
public:
    // The mission as a kept game stores it; none once it is over.
    virtual std::optional<SavedMission> savedMission() const = 0;
    // The mission's items as a kept game stores them, with those the hero
    // holds for it.
    virtual std::vector<SavedItem> savedItems(const HeroState& hero) const = 0;

protected:
    KeptMission() = default;
    ~KeptMission() = default;
    KeptMission(const KeptMission&) = default;
    KeptMission& operator=(const KeptMission&) = default;
};
