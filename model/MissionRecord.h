// One finished mission as the records keep it: when, on what kind of board,
// by whom, how it ended and how it went.
#pragma once

#include <compare>
#include <string>

// A kind of board is what a record is compared within: two missions are
// the same kind when all five settings are equal.
struct BoardKind {
    int rows = 0;
    int columns = 0;
    int mines = 0;
    bool noGuess = false;  // 无猜
    bool noItems = false;  // 无物品

    friend auto operator<=>(const BoardKind&, const BoardKind&) = default;
};

// A restart or a return to the title gives a mission up: abandoned.
enum class MissionOutcome { CLEARED, FALLEN, ABANDONED };

struct MissionRecord {
    // Local time the mission ended, "YYYY-MM-DDTHH:MM:SS".
    std::string date;
    BoardKind kind;
    std::string hero;
    MissionOutcome outcome = MissionOutcome::CLEARED;
    int timeMs = 0;
    int threeBV = 0;
    // Clicks that opened, flagged or chorded something; clicks on open
    // numbers with nothing to do are not counted.
    int clicks = 0;
    int explosions = 0;

    friend bool operator==(const MissionRecord&, const MissionRecord&) = default;
};

// The local time now, as MissionRecord::date holds it.
std::string missionDateNow();
