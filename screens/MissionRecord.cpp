/*
 * Writes what a mission's end records. cleared and fallen both add the mission to the hero's
 * totals through joinTotals; cleared then keeps the hero, fallen hands it to the honour roll and
 * returns that result. statsEntry snapshots field and hero as a record line, and addToStats
 * appends it.
 */
#include "screens/MissionRecord.h"

#include <cmath>

#include "minefield/Minefield.h"
#include "minefield/ThreeBV.h"
#include "model/HeroState.h"
#include "model/HeroStats.h"
#include "screens/HeroKeeper.h"

namespace mission_record {

namespace {

constexpr float MS_PER_SECOND = 1000.0F;

void joinTotals(HeroState& hero, const MissionResults& results) {
    // The mine count passed is the number of flag positions in the results.
    hero.addMission(static_cast<int>(results.flagPositions.size()), results.pointsPerMine, results.seconds);
}

}  // namespace

void cleared(HeroState& hero, const MissionResults& results) {
    joinTotals(hero, results);
    HeroKeeper::keepNow();
}

HonourSaveResult fallen(HeroState& hero, const MissionResults& results) {
    joinTotals(hero, results);
    return HeroKeeper::recordDeath(hero);
}

MissionRecord statsEntry(const Minefield& field, const HeroState& hero, MissionOutcome outcome) {
    MissionRecord entry;
    entry.date = missionDateNow();
    entry.kind = {field.rows(), field.columns(), field.mineCount(), field.noGuess(), hero.noItems};
    entry.hero = hero.name;
    entry.outcome = outcome;
    // An elapsed 12.3456 s becomes 12345.6, rounded to 12346 ms.
    entry.timeMs = static_cast<int>(std::lround(field.elapsedSec() * MS_PER_SECOND));
    entry.threeBV = threeBV(field.rows(), field.columns(), field.mineLayout());
    entry.clicks = field.effectiveClicks();
    entry.explosions = field.explosions();
    return entry;
}

// The earlier clears are read before the entry goes in, so a clear is never
// measured against itself.
std::optional<RecordsLine> addToStats(const MissionRecord& entry) {
    std::optional<RecordsLine> line;
    if (entry.outcome == MissionOutcome::CLEARED) line = RecordsLine::of(entry, loadHeroStats().records);
    // A line that fails to store yields nothing, even for a clear whose line was already measured.
    if (!appendMissionRecord(entry).stored) return std::nullopt;
    return line;
}

}  // namespace mission_record
