// Every sprite-sheet frame the game looks up by name, by the sheet that holds
// it. Start-up checks every sheet against these lists, so that no screen
// meets a missing frame later; a new frame name in the game belongs here too.
//
// Only the frames most screens share stay in memory for the whole game (the
// sheet AppDelegate loads). The title face's art and the help pages are
// sheets of their own, loaded while a screen that shows them is alive.
#pragma once

#include <string>
#include <vector>

#include "common/SheetLease.h"

namespace engine {
class SpriteFrameCache;
}

inline constexpr SheetFiles TITLE_SHEET{"TitleArt.plist", "TitleArt.picture"};
inline constexpr SheetFiles HELP_SHEET{"HelpPages.plist", "HelpPages.picture"};
// The help pages as drawn in the catalogue's language ("HelpPages.en.plist"),
// else the Chinese HELP_SHEET; the same frames either way.
SheetFiles helpSheet();

// The frames of the sheet loaded at start-up and kept for the whole game.
const std::vector<std::string>& gameFrameNames();
// The frames of TITLE_SHEET and HELP_SHEET.
const std::vector<std::string>& titleFrameNames();
const std::vector<std::string>& helpFrameNames();

// The names of the first list the cache does not hold, in list order.
std::vector<std::string> missingGameFrames(const engine::SpriteFrameCache& cache);
// The names the frame list of a sheet (a plist resource) does not hold, in
// list order. Only the list is read: the sheet's picture stays on disk.
std::vector<std::string> framesMissingFromList(const std::vector<std::string>& names, const std::string& plist);
