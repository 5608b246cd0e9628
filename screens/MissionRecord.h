// What the end of a mission writes, at the moment it ends and before any
// screen shows it: the mission joins the hero's totals; a cleared hero is
// kept, a fallen one goes to the honour roll. The end screen only shows the
// outcome, so a game that ends during the fall's reveal loses nothing.
//
// Every finished mission, cleared, fallen or given up, also adds its line to
// the records ("Hero.stats"). A line that cannot be stored is one line on
// stderr and nothing more: the records are no reason to stop a game.
#pragma once

#include <optional>

#include "hud/MissionResults.h"
#include "model/HeroSave.h"
#include "model/MissionRecord.h"
#include "model/RecordsLine.h"

class Minefield;
struct HeroState;

namespace mission_record {

// The cleared mission joins the hero's totals, and the hero is kept.
void cleared(HeroState& hero, const MissionResults& results);
// The lost mission joins the fallen hero's totals, and the hero goes to the
// honour roll; the caller lets go of the hero after this.
HonourSaveResult fallen(HeroState& hero, const MissionResults& results);

// The mission on `field` as the records keep it, ended now.
MissionRecord statsEntry(const Minefield& field, const HeroState& hero, MissionOutcome outcome);
// Adds the entry to the records. For a clear that is stored, what the end
// screen shows of it, measured against the clears stored before it.
std::optional<RecordsLine> addToStats(const MissionRecord& entry);

}  // namespace mission_record
