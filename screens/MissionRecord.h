// What the end of a mission writes, at the moment it ends and before any
// screen shows it: the mission joins the hero's totals; a cleared hero is
// kept, a fallen one goes to the honour roll. The end screen only shows the
// outcome, so a game that ends during the fall's reveal loses nothing.
#pragma once

#include "hud/MissionResults.h"
#include "model/HeroSave.h"

struct HeroState;

namespace mission_record {

// The cleared mission joins the hero's totals, and the hero is kept.
void cleared(HeroState& hero, const MissionResults& results);
// The lost mission joins the fallen hero's totals, and the hero goes to the
// honour roll; the caller lets go of the hero after this.
HonourSaveResult fallen(HeroState& hero, const MissionResults& results);

}  // namespace mission_record
