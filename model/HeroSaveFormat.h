// "Hero.save" as text: XML in UTF-8 whose root carries the format's version.
//
//   <HeroSave version="1" name="…" rank="0" noItems="0" mineGuard="0" health="0.85"
//             minesCleared="12" totalSeconds="340" totalPoints="95" missionCount="3">
//       <Item name="猜雷器" slot="1" x="12.5" y="-40" glideSec="0.25"/>   (up to six)
//       <Mission mineCount="10" rows="9" columns="9" noGuess="0" noGuessGuaranteed="0"
//                firstClickPending="0" elapsedSec="12.5" boardScale="1" boardX="0" boardY="0">
//   c0 c1 cm fm o2 ox@0.7 …      (one token per cell, a line per row)
//       </Mission>                                                      (absent between missions)
//   </HeroSave>
//
// A cell's token is its state ('c' closed, 'f' flagged, 'o' opened), then
// its value ('0' to '8', 'm' a mine, 'x' an exploded mine, 'g' a guarded
// one), then "@<seconds>" when its chain explosion is still due. Floats are
// written in their shortest exact form, so they read back bit for bit;
// booleans are "0" or "1"; item slots count from 1.
//
// A kept hero who died is briefly held in a second form, while its record
// is on its way to the honour roll (see recordDeath in HeroSave.h):
//
//   <HeroFallen version="1" name="…" rank="0" minesCleared="12" totalSeconds="340"
//               totalPoints="95" missionCount="3" rollCountBefore="41"/>
//
// The reader is strict: a document that breaks any rule of the format is
// refused whole, with the first rule it broke. One value is mended instead:
// a board placed off the game screen is drawn back until one of its cells is
// on it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/HonourRoll.h"
#include "model/SavedGame.h"

// A kept hero who died: its honour-roll record, and how many records the
// roll held just before that record was appended to it.
struct FallenHero {
    HonourRecord record;
    int rollCountBefore = 0;
    friend bool operator==(const FallenHero&, const FallenHero&) = default;
};

// What a save file holds, once every check has passed: a game or a fallen
// hero. When neither, `refusal` names the first check that failed.
struct HeroSaveContent {
    std::optional<SavedGame> game;
    std::optional<FallenHero> fallen;
    std::string refusal;
};

namespace hero_save_format {

inline constexpr int VERSION = 1;
// Far above the largest save (49 × 49 cells with their delays, six items, a
// name of the longest kind in character references), so that a file of any
// size is read and parsed in bounded time.
inline constexpr std::size_t MAX_BYTES = 256 * 1024;

}  // namespace hero_save_format

std::string serializeHeroSave(const SavedGame& game);
std::string serializeFallenHero(const FallenHero& fallen);

// Either form, every value checked. Items are checked against ItemCatalogue,
// which initGameModel() fills.
HeroSaveContent readHeroSave(std::string_view xml);

// A kept hero only: nothing for a fallen hero and for anything refused.
std::optional<SavedGame> parseHeroSave(std::string_view xml);
