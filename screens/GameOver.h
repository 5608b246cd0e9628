// The mission-end screen. It shows whether the mission was cleared or lost,
// flies one flag per cleared mine from its place on the board into a row,
// each arrival clicking and raising the score, and offers the replay button.
//
// Everything that matters is done in init, before any animation: the
// mission goes into the hero's totals, and after a death the hero goes to
// the honour roll and is discarded. The screen is made the moment the
// mission ends, so a lost mission's is made at the fall and waits, paused,
// through the fallen board's reveal. A record that could not be saved is
// shown as one line at the bottom of the screen, with the reason in a few
// Chinese words; the system's own text goes to stderr.
#pragma once

#include <system_error>
#include <vector>

#include "engine/base/Types.h"

#include "common/BaseScene.h"

namespace engine {
class Ref;
}  // namespace engine

class GameOver : public BaseScene {
public:
    // Tags of the nodes within, each found again by its tag.
    enum Tag : int {
        TAG_SCORE = 814,
        TAG_REPLAY = 820,
        TAG_SAVE_FAILURE = 821,
    };

    static constexpr const char* FLAG_FRAME = "GAMEOVER_flag.png";
    static constexpr const char* ARRIVAL_SOUND = "sound/Click.wav";
    // The flags wait until the score label has faded in, then leave one
    // after another.
    static constexpr float FLAG_START_SEC = 2.0F;
    static constexpr float FLAG_STAGGER_SEC = 0.05F;
    static constexpr float FLAG_FLIGHT_SEC = 0.2F;
    static constexpr float STRIP_WIDTH = 700.0F;
    static constexpr float STRIP_HEIGHT = 200.0F;

    // `flagPositions`: scene positions of the flags on the cleared mines;
    // `seconds`: the mission's whole seconds; `boardScale`: the board's scale,
    // the flags' size at the start.
    static GameOver* create(bool cleared, const std::vector<engine::Vec2>& flagPositions, int pointsPerMine,
                            int seconds, float boardScale);
    bool init(bool missionCleared, const std::vector<engine::Vec2>& flagPositions, int points, int seconds,
              float boardScale);

    // A flag reached its place in the row.
    void onFlagArrived();
    void menuCallback(engine::Ref* sender);

private:
    friend class engine::Creation;

    GameOver() = default;
    using BaseScene::init;

    void addHeader(const engine::Size& visible);
    void addFlags(const engine::Vec2& stripPosition, const std::vector<engine::Vec2>& flagPositions, float boardScale);
    void addScoreAndReplay(const engine::Size& visible);
    void recordMission(int flagCount, int seconds);
    void showSaveFailure(const std::error_code& error);

    int score = 0;
    int pointsPerMine = 0;
    bool cleared = false;
};
