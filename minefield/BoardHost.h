// What a board asks of the screen it is played on. The screen that owns the
// board and the status bar beside it hands itself in when it builds the
// board, so that the board reaches the bag and the next mission's screen
// without knowing either.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Types.h"

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // False when the bag is full or there is none: no item is drawn then.
    virtual bool bagHasRoom() const = 0;
    // Builds the first catalogue item whose own roll succeeds and sends it
    // into the bag from `worldStart`. Its name, or none when no roll did.
    virtual std::optional<std::string> bagFoundItem(const engine::Vec2& worldStart) = 0;
    // Once after a click or chord that opened cells: the carried items'
    // per-opening effects.
    virtual void afterOpening() = 0;
    // Switches to a new mission of the same setup; false, with the mission on
    // screen going on, when it cannot be built.
    virtual bool restartMission() = 0;

protected:
    BoardHost() = default;
    BoardHost(const BoardHost&) = default;
    BoardHost& operator=(const BoardHost&) = default;
};
