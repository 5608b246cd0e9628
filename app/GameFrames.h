// Every sprite-sheet frame the game looks up by name. Start-up checks the
// loaded sheet against this list, so that no screen meets a missing frame
// later; a new frame name in the game belongs here too.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SpriteFrameCache;
}

const std::vector<std::string>& gameFrameNames();

// The names of the list the cache does not hold, in list order.
std::vector<std::string> missingGameFrames(const engine::SpriteFrameCache& cache);
