// The pause menu of a mission, pushed over the game screen: the mission
// underneath is paused by the engine while the menu is shown. A column of
// four buttons on the right: back to the mission, restart it with the same
// board, help, and back to the title. Escape goes back to the mission.
//
// Every button switches the scene. A second press or key before that switch
// has happened reaches no screen (the engine holds input back while a switch
// is pending), so none of them can pop the game as well or stack a second
// help.
#pragma once

#include <functional>

#include "common/BaseScene.h"

namespace engine {
class Ref;
enum class KeyCode;
}  // namespace engine

class GameMenu : public BaseScene {
public:
    // Tags of the nodes within, each found again by its tag.
    enum Tag : int {
        TAG_BACK = 815,
        TAG_RESTART = 816,
        TAG_HELP = 817,
        TAG_TITLE = 818,
    };

    static constexpr float BACKGROUND_SCALE = 4.0F;
    static constexpr float ITEM_GAP = 15.0F;

    // The three values the running game screen was created with, and what
    // gives its mission up, called before a restart or the title replaces it.
    static GameMenu* create(int mineCount, int rowCount, int columnCount, std::function<void()> giveUp);
    bool init(int mines, int rows, int columns);

    void menuCallback(engine::Ref* sender);

private:
    friend class engine::Creation;

    GameMenu() = default;
    using BaseScene::init;

    void addButtons();
    void onKeyPressed(engine::KeyCode keyCode);
    void backToMission();
    void restartMission();
    void showHelp();
    void backToTitle();

    // Kept only to build an identical game on restart.
    int mineCount = 0;
    int rowCount = 0;
    int columnCount = 0;
    std::function<void()> giveUpMission;
};
