// A kept hero, as plain values: what "Hero.save" holds between runs. The
// screens turn their live state into one of these and back; the file reader
// checks every value before it hands one out.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct SavedItem {
    std::string name;  // the catalogue entry's name
    int slot = 0;      // the bag's slot index, 0 to 5
    // Where the item stands in the bag's own space, and how long its glide
    // into the slot still has to run (0 once it is there).
    float x = 0.0F;
    float y = 0.0F;
    float glideSec = 0.0F;
    friend bool operator==(const SavedItem&, const SavedItem&) = default;
};

struct SavedCell {
    static constexpr float NO_CHAIN = -1.0F;
    int value = 0;  // as a cell's value: -3 to 8
    bool opened = false;
    bool flagged = false;
    // Seconds until this exploded cell sets off its neighbours; NO_CHAIN
    // when nothing is due.
    float chainDelaySec = NO_CHAIN;
    friend bool operator==(const SavedCell&, const SavedCell&) = default;
};

struct SavedMission {
    // The setup the mission was started with.
    int mineCount = 0;
    int rowCount = 0;
    int columnCount = 0;
    bool noGuess = false;
    bool noGuessGuaranteed = false;
    bool firstClickPending = true;
    std::vector<SavedCell> cells;  // row by row, rowCount × columnCount
    float elapsedSec = 0.0F;       // the mission clock
    // The board's zoom and its position on the game screen.
    float boardScale = 1.0F;
    float boardX = 0.0F;
    float boardY = 0.0F;
    friend bool operator==(const SavedMission&, const SavedMission&) = default;
};

struct SavedGame {
    std::string name;
    int rank = 0;
    bool noItems = false;
    bool mineGuard = false;
    float health = 1.0F;
    int minesCleared = 0;
    int totalSeconds = 0;
    int totalPoints = 0;
    int missionCount = 0;
    // The bag's items in the order they entered it during a mission, else
    // the carried items in their order.
    std::vector<SavedItem> items;
    std::optional<SavedMission> mission;  // absent between missions
    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};
