// What a finished mission hands to the mission-end screen, collected from the
// board the same way whether the mission was cleared or lost.
#pragma once

#include <optional>
#include <system_error>
#include <vector>

#include "engine/base/Types.h"

#include "model/RecordsLine.h"

class MinefieldView;

struct MissionResults {
    // Scene positions of the bottom-left corners of the flagged cells that
    // hold a hidden mine, row by row and left to right: one per cleared mine.
    std::vector<engine::Vec2> flagPositions;
    int pointsPerMine = 0;
    int seconds = 0;
    float boardScale = 1.0F;
    // Set, with the system's error behind it, when the fallen hero's record
    // could not be written; by whoever recorded the mission.
    std::optional<std::error_code> recordFailure;
    // What the records make of a cleared mission; none for a loss, or when
    // the mission went unrecorded.
    std::optional<RecordsLine> records;

    static MissionResults collect(const MinefieldView& board);
};
