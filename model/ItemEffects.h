// What using an item does to the hero who uses it.
#pragma once

struct HeroState;

// Also raises a dead hero's health: the effects do not test for death.
void healHero(HeroState& hero, float amount);

// Arming an armed guard leaves it armed; guards do not stack.
void armMineGuard(HeroState& hero);
