// What using an item does. Each acts on the current hero and does nothing
// while there is none.
#pragma once

// Also raises a dead hero's health: the effects do not test for death.
void healHero(float amount);

// Arming an armed guard leaves it armed; guards do not stack.
void armMineGuard();
