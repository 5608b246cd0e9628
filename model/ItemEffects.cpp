/*
 * Item effects: healing goes through the hero's addHealth; the guard is set directly.
 */
#include "model/ItemEffects.h"

#include "model/HeroState.h"

void healHero(HeroState& hero, float amount) { hero.addHealth(amount); }

void armMineGuard(HeroState& hero) { hero.mineGuard = true; }
