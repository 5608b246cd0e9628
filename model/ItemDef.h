// One kind of item a minefield cell can hide: how it looks and reads, how
// likely it is to be found, what using it does and whether carrying it heals.
#pragma once

#include <functional>
#include <string>

struct HeroState;

struct ItemDef {
    std::string image;  // sprite-frame name of the item node
    // The catalogue key, kept in "Hero.save" as it is: the Chinese name, also
    // the text the player's catalogue translates (show it through tr()).
    std::string name;
    std::string description;  // shown through tr() too; lines separated by '\n'
    bool usable = false;
    int chance = 1;                // N of a 1-in-N roll, at least 1
    std::function<void(HeroState&)> effect;  // on the hero who uses it; may be empty
    bool hasBuff = false;
    std::string buffImage;  // only shown when hasBuff is set
    std::string buffTitle;
    std::string buffDescription;
    int buffCode = 0;               // carried along; nothing depends on it
    float healthPerOpening = 0.0f;  // added after every opening while carried
    float buffExtra = 0.0f;         // carried along; nothing depends on it
};
