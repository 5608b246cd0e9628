#include "model/HeroState.h"

#include <utility>

std::unique_ptr<HeroState> currentHero;
bool restartRequested = false;
bool noGuessMissions = false;

HeroState::HeroState(std::string heroName) : name(std::move(heroName)) {}

void HeroState::addHealth(float amount) {
    health += amount;
    if (health > FULL_HEALTH) {
        health = FULL_HEALTH;
    } else if (health < NO_HEALTH) {
        health = NO_HEALTH;
    }
}
