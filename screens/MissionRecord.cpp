#include "screens/MissionRecord.h"

#include "model/HeroState.h"
#include "screens/HeroKeeper.h"

namespace mission_record {

namespace {

void joinTotals(HeroState& hero, const MissionResults& results) {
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

}  // namespace mission_record
