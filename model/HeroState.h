// The run state of the one hero being played, and the two globals beside it.
// The hero outlives every screen: the program's navigator holds it from its
// creation on the title screen until it dies, right after its record reaches
// the honour roll, and hands it to every screen it builds.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

#include "model/HeroVitals.h"

struct HeroState : HeroVitals {
    explicit HeroState(std::string heroName);
    // One hero at a time: a copy would hold the carried items twice.
    HeroState(const HeroState&) = delete;
    HeroState& operator=(const HeroState&) = delete;
    HeroState(HeroState&&) = default;
    HeroState& operator=(HeroState&&) = default;

    // A mission that ended, cleared or lost, joins the totals. Each total
    // stops at the largest int instead of wrapping round to a negative one: a
    // kept hero may come back from its file with totals near it.
    void addMission(int flaggedMines, int pointsPerMine, int seconds);

    std::string name;
    int rank = 0;  // shown and stored, never changed by the game
    bool noItems = false;
    // The items carried from one mission into the next (at most the bag's six),
    // each kept alive here while no bag holds it.
    std::vector<engine::RefPtr<engine::Node>> carriedItems;
    int minesCleared = 0;
    int totalSeconds = 0;
    int totalPoints = 0;
    int missionCount = 0;
};

// Set by every restart; while true, leaving the game screen empties the
// carried items instead of saving the bag into them.
extern bool restartRequested;
// The title face's "无猜" switch: missions whose mines are placed so that they
// can be cleared by reasoning alone. A setting of the run, not of the hero.
extern bool noGuessMissions;
