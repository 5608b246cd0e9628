// The screen of one mission: the board, scaled so that its longer side is
// 650 units, the status bar on the left, the menu and controls buttons, the
// controls banner that slides in from the right, the dark notice shown
// while the hero's mine guard is armed, and a line under the board while
// the hero cannot be kept.
//
// The board's model tells it when every safe cell is open, and it records
// the mission and fades to the cleared mission's end screen. Told of the
// fall, it records the death at once and tells the navigator, which lets go
// of the hero; the status bar then shows the end screen after the reveal,
// handed what came of the record. The model tells only the first of the two
// ends. A mission left for another or for the title (a restart, 回到标题) is
// given up, and goes to the records as abandoned; one where no click has
// done anything yet was never played and goes nowhere. Each mission is
// recorded once, at whichever of these comes first.
// A change on the board arms one write of the kept hero, KEEP_INTERVAL_SEC
// later; the keeper tells the screen once the write has settled, so the
// screen never looks for an outcome. The screen holds the hero it plays
// until it goes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/BaseScene.h"
#include "common/Translation.h"
#include "minefield/BoardHost.h"
#include "minefield/MinefieldListener.h"
#include "model/HeroVitals.h"
#include "model/MissionRecord.h"
#include "model/RecordsLine.h"
#include "model/SavedGame.h"
#include "screens/KeptMission.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class Bag;
class BoardLayer;
class DeshBar;
struct HeroState;

// The board's host: it reaches the bag and the next mission through here.
class Game : public BaseScene, public BoardHost, public KeptMission, private MinefieldListener {
public:
    // Tags of the nodes within, each found again by its tag.
    enum Tag : int {
        TAG_BOARD = 806,
        TAG_STATUS_BAR = 809,
        TAG_BANNER = 848,
        TAG_MENU_BUTTON = 823,
        TAG_CONTROLS_BUTTON = 817,
        TAG_GUARD_NOTICE = 850,
        TAG_KEEP_NOTICE = 851,
    };

    static constexpr float BOARD_X = 250.0F;
    static constexpr float BOARD_Y = 55.0F;
    // The board's longer side on screen; a cell is 40 units unscaled.
    static constexpr float BOARD_SIDE = 650.0F;
    // A board without cells is cleared this long after the screen is shown.
    static constexpr float CLEAR_CHECK_SEC = 0.1F;
    static constexpr float CLEARED_FADE_SEC = 1.5F;
    // How far the banner slides in from the right edge, and how fast.
    static constexpr float BANNER_TRAVEL = 763.0F;
    static constexpr float BANNER_SLIDE_SEC = 0.1F;

    // Screen areas, in scene coordinates, where a release is not a click on
    // the board: the status bar's portrait and bag (from y 271, not 270), the
    // top-right and the bottom-left buttons.
    static constexpr std::array<engine::Rect, 3> BOARD_DEAD_ZONES = {
        engine::Rect(9.0F, 271.0F, 210.0F, 420.0F),
        engine::Rect(917.0F, 648.0F, 54.0F, 30.0F),
        engine::Rect(39.0F, 20.0F, 80.0F, 40.0F),
    };

    // A change on the board has the kept hero written this long after it,
    // with whatever else changed in between.
    static constexpr float KEEP_INTERVAL_SEC = 20.0F;
    // A line under the board tells the player that the hero cannot be kept,
    // for as long as that lasts, and for this long once it can again.
    static constexpr const char* KEEP_FAILED_TEXT = N_("英雄未能保存：");
    static constexpr const char* KEEP_WORKS_TEXT = N_("英雄已重新保存");
    static constexpr float KEEP_WORKS_NOTICE_SEC = 4.0F;

    // `hero` plays the mission (null in tests that play without one); the
    // screen holds it until it goes.
    static Game* create(std::shared_ptr<HeroState> hero, int mineCount, int rowCount, int columnCount);
    static engine::Scene* createScene(std::shared_ptr<HeroState> hero, int mineCount, int rowCount, int columnCount);
    // The screen of a kept mission, as it was left: the board, the clock, the
    // zoom and position, and the bag's items.
    static engine::Scene* createScene(std::shared_ptr<HeroState> hero, const SavedMission& mission,
                                      const std::vector<SavedItem>& items);
    // None once it is cleared.
    std::optional<SavedMission> savedMission() const override;
    // The bag's, and those the hero holds for it while a screen is pushed
    // over this one.
    std::vector<SavedItem> savedItems(const HeroState& hero) const override;
    bool init(std::shared_ptr<HeroState> hero, int mineCount, int rowCount, int columnCount);

    void onButton(engine::Ref* sender);
    // The window lost the focus or was minimised: a mission in play waits
    // under the menu, as if "菜单" had been pressed. Nothing happens while
    // the mission is ending or another screen is already on its way.
    void pauseForLostFocus();
    // The mission is left unfinished for another screen.
    void giveUpMission();

    // Entering, the bag has taken back the items the hero carries; a restart
    // that was pending has then taken effect. The guard notice follows the
    // hero's vitals while the screen is on.
    void onEnter() override;
    // Leaving (replaced, or with a scene pushed over it), the bag hands its
    // items to the hero.
    void onExit() override;
    ~Game() override;

private:
    friend class engine::Creation;

    Game() = default;
    using BaseScene::init;

    bool bagHasRoom() const override;
    std::optional<std::string> bagFoundItem(const engine::Vec2& worldStart) override;
    void afterOpening() override;
    bool restartMission() override;

    void addBoardAndStatusBar(int mineCount, int rowCount, int columnCount);
    bool addBannerAndButtons();
    void addGuardNotice();
    void addMenuKey();
    void restore(const SavedMission& mission, const std::vector<SavedItem>& items);
    // The board's news.
    void cellChanged(int cell, Change change) override;
    void boardCleared() override;
    void heroFell(std::optional<int> lastBlow) override;
    void keepSoon();
    void tellKeepingNews();
    void showKeepNotice(const std::string& text, bool lasting);
    void openMenu();
    void endClearedMission();
    // The mission's line in the records, once, and for a clear what the end
    // screen shows of it. Nothing for a mission never played, or played
    // without a hero (in tests).
    std::optional<RecordsLine> recordInStats(MissionOutcome outcome);
    void showGuardNotice();
    void toggleBanner(engine::Ref* sender);
    BoardLayer* board() const;
    DeshBar* statusBar() const;
    Bag* bag() const;

    std::shared_ptr<HeroState> hero_;  // null in tests that play without one
    std::optional<HeroVitals::WatchId> watchingVitals;
    bool missionCleared = false;  // it ended as cleared, not by a fall
    std::optional<std::error_code> fallRecordFailure;  // set when the fallen hero's record was not written
    bool inStats = false;  // the records hold this mission's line
};
