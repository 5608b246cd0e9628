// The status bar: the column on the left of the game screen with the hero's
// animated portrait, the health bar, the bag and four counters (mission time,
// mines left, flags set, mines exploded).
//
// It shows what it is told: the mission's model tells it of changed cells
// (the counters), whole seconds (the clock) and the hero's fall; the hero's
// vitals tell it of every change of health, which it shows with the hit or
// heal feedback. The game screen hands it the board it shows beside and the
// hero who plays.
//
// The fall: the game screen has recorded the mission and the death when the
// model told it; here, in the next update, the lost mission's end screen is
// made with the results of that moment, the game screen takes no more input
// and the board shows where the mines were; FALL_REVEAL_SEC later the end
// screen replaces the game screen.
//
// A mission ends once: the first mission end to begin, lost here or cleared
// by the game screen, claims it through beginMissionEnd, and any later one
// is dropped.
#pragma once

#include <functional>
#include <optional>

#include "engine/nodes/Sprite.h"

#include "hud/MissionResults.h"
#include "minefield/MinefieldListener.h"
#include "model/HeroState.h"

class Bag;
class Minefield;
class MinefieldView;

namespace engine {
class Label;
}  // namespace engine

class DeshBar : public engine::Sprite, private MinefieldListener {
public:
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

    // `shown` is the board beside it on the game screen and `hero` (may be
    // null) the hero who plays; both must outlive the status bar. The game
    // screen, which owns the board and holds the hero, hands in its end
    // screen.
    static DeshBar* create(MinefieldView* shown, HeroState* hero, LostMissionEnd lostEnd);
    bool init(MinefieldView* shown, HeroState* hero, LostMissionEnd lostEnd);
    ~DeshBar() override;

    void onEnter() override;
    void onExit() override;
    // Acts on the news it was told of (a change of health, the fall) on the
    // frame that brought it, as the rest of that frame's changes show.
    void update(float dt) override;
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

    // Mission time in seconds, as the board's clock keeps it.
    float elapsedTime() const;
    // Shows the board's counters and clock as they stand: a kept mission's,
    // once restored.
    void showAll();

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

    // The board's news.
    void cellChanged(int cell, Change change) override;
    void minesLaid() override;
    void clockTicked(int seconds) override;
    void heroFell(std::optional<int> lastBlow) override;

    void showCounters();
    void showClock(int seconds);
    void showHealth();
    void compareHealth(float heroHealth);
    void setCounter(int tag, int value);
    const Minefield& field() const;
    void shrinkTrailTo(float scaleX);
    void silenceScreen();
    void showLostMissionEnd();

    engine::RefPtr<MinefieldView> boardBeside;  // a sibling on the game screen, kept for the unlisten
    HeroState* hero_ = nullptr;                 // not owned
    std::optional<HeroVitals::WatchId> watching;
    LostMissionEnd lostMissionEnd;
    float shownHealth = 0.0F;
    bool healthChanged = false;
    bool fallTold = false;
    bool missionEnded = false;
    // Decided when the hero fell, made after the reveal.
    std::function<void()> lostEndSwitch;
};
