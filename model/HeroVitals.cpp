/*
 * Changes the hero's health and mine guard, then calls every watcher in the order they began
 * watching. Ids come from a counter that is raised before use, so the first id given out is 1.
 */
#include "model/HeroVitals.h"

#include <algorithm>
#include <utility>

void HeroVitals::addHealth(float amount) {
    health = std::clamp(health + amount, NO_HEALTH, FULL_HEALTH);
    tell();
}

void HeroVitals::armMineGuard() {
    mineGuard = true;
    tell();
}

bool HeroVitals::takeMineGuard() {
    const bool armed = mineGuard;
    mineGuard = false;
    // Only a guard that was armed is told: taking an unarmed guard changes nothing.
    if (armed) tell();
    return armed;
}

HeroVitals::WatchId HeroVitals::watch(Watcher watcher) {
    watchers_.push_back({++nextId_, std::move(watcher)});
    return nextId_;
}

void HeroVitals::stopWatching(WatchId id) {
    std::erase_if(watchers_, [id](const Watching& watching) { return watching.id == id; });
}

// A copy: a watcher may stop watching, or start, while it is told.
void HeroVitals::tell() const {
    const std::vector<Watching> told = watchers_;
    for (const Watching& watching : told) watching.watcher();
}
