// What a mission's model tells those who show it or keep its record. Every
// call comes at the moment the thing happens, from inside the model's own
// operation; a listener may read the model then but must not change it,
// except where a call says so. Each has an empty default: a listener takes
// the news it needs.
#pragma once

#include <optional>
#include <string>

class MinefieldListener {
public:
    // What happened to a cell, so that the view plays what goes with it.
    enum class Change {
        OPENED,           // a safe cell, by the player or a flood
        EXPLODED,         // a mine went off
        GUARDED,          // the mine guard took a mine: it lies open, harmless
        FLAGGED,          // the player set or took away a flag
        FLAGGED_QUIETLY,  // a cleared board flagged its last mines
        RESTORED,         // a kept mission put the cell back as it was
    };

    virtual ~MinefieldListener() = default;

    // Cells are numbered row by row (row × columns + column).
    virtual void cellChanged(int /*cell*/, Change /*change*/) {}
    // The first click laid the mines: every cell's value is known now.
    virtual void minesLaid() {}
    // An exploded cell's delay ran out: its mine neighbours go off now.
    virtual void chainFired(int /*cell*/) {}
    // A click or a chord opened cells: once per such click, for the carried
    // items' per-opening effects.
    virtual void playerOpened() {}
    // A safe cell opened by the player held an item, built and named by the
    // mission's item source.
    virtual void itemFound(int /*cell*/, const std::string& /*itemName*/) {}
    // The no-guess search for the first click began, and ended: `guaranteed`
    // is false when it found nothing in its time and a normal board was laid.
    virtual void noGuessSearchBegan(int /*firstCell*/) {}
    virtual void noGuessSearchEnded(int /*firstCell*/, bool /*guaranteed*/) {}
    // Health the mission took: a mine, a hint.
    virtual void heroHurt(float /*health*/) {}
    // The mission's end, told once, whichever comes first; nothing more
    // happens on the board after it. `lastBlow` is the mine whose blast took
    // the last health, none when a hint did.
    virtual void heroFell(std::optional<int> /*lastBlow*/) {}
    virtual void boardCleared() {}
    // The mission clock reached another whole second.
    virtual void clockTicked(int /*seconds*/) {}

protected:
    MinefieldListener() = default;
    MinefieldListener(const MinefieldListener&) = default;
    MinefieldListener& operator=(const MinefieldListener&) = default;
};
