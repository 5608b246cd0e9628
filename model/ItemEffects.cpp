#include "model/ItemEffects.h"

#include "model/HeroState.h"

void healHero(float amount) {
    if (currentHero) currentHero->addHealth(amount);
}

void armMineGuard() {
    if (currentHero) currentHero->mineGuard = true;
}
