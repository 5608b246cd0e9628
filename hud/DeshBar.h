// The status bar: the column on the left of the game screen with the hero's
// animated portrait, the health bar, the bag and four counters (mission time,
// mines left, flags set, mines exploded).
//
// Every frame it recounts the board's grid and compares the hero's health
// with what it last showed, playing the hit or heal feedback; when health is
// exactly zero the hero has fallen. Every 0.1 s it advances the mission
// clock. The game screen hands it the board it shows beside.
//
// The fall: the mission's results are taken at once, the clock stops and
// the lost mission's end screen is made, which records the mission (and the
// death) there and then; the game screen takes no more input and the board
// shows where the mines were; FALL_REVEAL_SEC later the end screen replaces
// the game screen.
//
// A mission ends once: the first mission end to begin, lost here or cleared
// by the game screen, claims it through beginMissionEnd, and any later one
// is dropped.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/nodes/Sprite.h"

#include "hud/MissionResults.h"
#include "minefield/MineSprite.h"

class Bag;
class BoardLayer;

namespace engine {
class Label;
}  // namespace engine

class DeshBar : public engine::Sprite {
public:
    using Grid = MineSprite::Grid;

    // The status bar's place in the game screen.
    static constexpr float POSITION_X = 120.0F;

    // Tags of the nodes within, each found again by its tag.
    enum Tag : int {
        TAG_PORTRAIT = 826,
        TAG_HEALTH_TRAIL = 824,
        TAG_HEALTH_BAR = 825,
        TAG_BAG = 846,
        // Each counter icon holds its value label under the same tag.
        TAG_TIMER = 810,
        TAG_MINES = 811,
        TAG_FLAGS = 812,
        TAG_EXPLOSIONS = 813,
    };

    static constexpr float CLOCK_TICK_SEC = 0.1F;
    // Rises of health up to this much (a ration's regeneration, a heal that
    // hits the ceiling) move the bar without the heal feedback.
    static constexpr double SILENT_HEAL_LIMIT = 0.05;
    static constexpr const char* HEAL_PARTICLES = "health.plist";
    static constexpr const char* HEAL_SOUND = "sound/eat.wav";
    // Long enough to take in the board's truth, short enough not to wait.
    static constexpr float FALL_REVEAL_SEC = 2.5F;

    // Called at the fall with the lost mission's results; returns the switch
    // to its end screen, made after the reveal.
    using LostMissionEnd = std::function<std::function<void()>(const MissionResults&)>;

    // `shown` is the board beside it on the game screen; it must outlive the
    // status bar. The game screen, which owns both, hands in its end screen.
    static DeshBar* create(BoardLayer* shown, LostMissionEnd lostEnd);
    bool init(BoardLayer* shown, LostMissionEnd lostEnd);

    // Counters, the health comparison and, at zero health, the lost mission.
    void update(float dt) override;
    // The mission clock: one tick adds 0.1 s, whatever time really passed.
    void tickTimer(float intervalSec);
    void playHitEffect();
    void playHealEffect();
    // The hero fell: unless a mission end has already begun, begins the
    // fall, which hands over to the lost mission's end screen after
    // FALL_REVEAL_SEC.
    void failMission();

    // True for the first caller only: from then on the mission is over and
    // no other mission end may start.
    bool beginMissionEnd();
    bool missionEndBegun() const { return missionEnded; }

    // Sets the mission clock, as a kept mission goes on from its time.
    void setElapsedTime(float seconds);
    // Mission time in seconds; read by the game screen when the board is
    // cleared.
    float elapsedTime = 0.0F;

private:
    friend class engine::Creation;

    DeshBar() = default;
    // Only the init with the grid makes a usable status bar.
    using engine::Sprite::init;

    // Each adds its part of the column below the part before; null or
    // false when an image is missing from the sprite sheet.
    engine::Sprite* addPortrait(float visibleHeight);
    engine::Sprite* addHealthBar(const engine::Sprite& portrait);
    Bag* addBag(const engine::Sprite& healthBar);
    bool addCounters(const Bag& bag);

    void showCounters();
    void showClock();
    void countCells();
    void compareHealth(float heroHealth);
    void setCounter(int tag, int value);
    BoardLayer* board() const { return boardBeside; }
    void shrinkTrailTo(float scaleX);
    void silenceScreen();
    void showLostMissionEnd();

    BoardLayer* boardBeside = nullptr;  // a sibling on the game screen
    LostMissionEnd lostMissionEnd;
    const Grid* boardGrid = nullptr;  // the board's

    // The grid's counts as of a cell state revision: walking 2,401 cells is
    // most of an idle frame's cost, and most frames change no cell.
    struct CellCounts {
        int hiddenMines = 0;
        int explodedMines = 0;
        int flags = 0;
    };
    CellCounts counted;
    const Grid* countedGrid = nullptr;
    std::uint64_t countedRevision = 0;
    float shownHealth = 0.0F;
    bool missionEnded = false;
    // Decided when the hero fell, made after the reveal.
    std::function<void()> lostEndSwitch;
};
