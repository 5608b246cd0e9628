// The mission-end screen. It shows whether the mission was cleared or lost,
// flies one flag per cleared mine from its place on the board into a row,
// each arrival clicking and raising the score, and offers the replay button.
//
// It only shows: the mission was recorded when it ended (the game screen
// does that, a fallen hero's at the fall), and the screen is handed what
// came of it. A record that could not be saved is shown as one line at the
// bottom of the screen, with the reason in a few Chinese words; the
// system's own text went to stderr when the write failed. A cleared
// mission's records (its time, 3BV and speed, and a new best) stand at the
// bottom instead. Either end has a button to the records screen.
#pragma once

#include <optional>
#include <system_error>
#include <vector>

#include "engine/base/Types.h"

#include "common/BaseScene.h"
#include "model/RecordsLine.h"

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
        TAG_RECORDS = 822,
        TAG_NEW_RECORD = 823,
        TAG_STATS = 824,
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
    // `boardScale`: the board's scale, the flags' size at the start;
    // `recordFailure`: set when the fallen hero's record could not be
    // written, with the system's error behind it; `records`: what the
    // records make of a cleared mission, none when it went unrecorded.
    static GameOver* create(bool cleared, const std::vector<engine::Vec2>& flagPositions, int pointsPerMine,
                            float boardScale, const std::optional<std::error_code>& recordFailure,
                            const std::optional<RecordsLine>& records);
    bool init(bool missionCleared, const std::vector<engine::Vec2>& flagPositions, int points, float boardScale,
              const std::optional<std::error_code>& recordFailure, const std::optional<RecordsLine>& records);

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
    void showSaveFailure(const std::error_code& error);
    void showRecords(const RecordsLine& records);

    int score = 0;
    int pointsPerMine = 0;
    bool cleared = false;
};
