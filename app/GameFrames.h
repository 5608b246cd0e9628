// Every sprite-sheet frame the game looks up by name, by the sheet that holds
// it. Start-up checks both sheets against these lists, so that no screen
// meets a missing frame later; a new frame name in the game belongs here too.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SpriteFrameCache;
}

// The frames of the sheet loaded at start-up and kept for the whole game.
const std::vector<std::string>& gameFrameNames();
// The help pages, in the sheet of their own that only help loads.
const std::vector<std::string>& helpFrameNames();

// The names of the first list the cache does not hold, in list order.
std::vector<std::string> missingGameFrames(const engine::SpriteFrameCache& cache);
// The help pages the help sheet's frame list (a plist file) does not name,
// in list order. Only the list is read: the pages' picture stays on disk
// until help opens.
std::vector<std::string> missingHelpFrames(const std::string& helpPlistPath);
