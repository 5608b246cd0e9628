// The hub between missions. Without a current hero it is the hero-creation
// face (CreationFace). With one it is the title face: the art, the main
// buttons, the new-game setup (SetupPanel), the folded results panel of the
// hero's totals (ResultsPanel), and the title music. Every node of either face
// is the layer's child, under a tag of the one list below.
//
// The face is chosen once, when the layer is built. Callbacks find the nodes
// they need again by tag; the setup lives only in the controls, so every new
// title face starts from the same values. The title art's sheet is loaded
// for each title screen and dropped with the last one.
#pragma once

#include "engine/base/Types.h"
#include "engine/ui/MenuItem.h"

#include "common/BaseScene.h"
#include "common/GameFrames.h"
#include "common/SheetLease.h"
#include "screens/CreationFace.h"
#include "screens/ResultsPanel.h"
#include "screens/SetupPanel.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class Title : public BaseScene {
public:
    // Tags of the nodes within, each found again by its tag.
    enum Tag : int {
        TAG_MINE_SLIDER = 800,
        TAG_MINE_LABEL = 801,
        TAG_ROW_SLIDER = 802,
        TAG_ROW_LABEL = 803,
        TAG_COLUMN_SLIDER = 804,
        TAG_COLUMN_LABEL = 805,
        TAG_HELP = 817,
        TAG_QUIT = 819,
        TAG_START = 820,
        // The caption item and the marker share a tag: lookups on the layer find
        // the marker, the caption is only ever a sender.
        TAG_CAPTION = 822,
        TAG_MARKER = 822,
        TAG_FIRST_PRESET = 830,
        TAG_LAST_PRESET = TAG_FIRST_PRESET + 5,
        TAG_HONOUR_ROLL = 836,
        TAG_NAME_BOX = 837,
        TAG_CONFIRM = 838,
        // Likewise the panel (a child of the layer) and its toggle item.
        TAG_RESULTS_PANEL = 839,
        TAG_RESULTS_TOGGLE = 839,
        TAG_POINTS = 840,
        TAG_PROBABILITY = 847,
        TAG_NO_ITEMS = 849,
        TAG_NO_GUESS = 850,
        TAG_KEPT_HERO = 851,
        // The creation face's confirm button sits in a menu of its own.
        TAG_CONFIRM_MENU = 858,
        // The line under the name box saying how long a name may be.
        TAG_NAME_LIMIT = 859,
    };

    // Every text button made after the creation face is this size.
    static constexpr int MENU_FONT_SIZE = 40;
    static constexpr const char* MUSIC = "sound/BG.mp3";

    static Title* create();
    static engine::Scene* createScene();
    bool init() override;

    // Every button of either face, by the sender's tag.
    void menuCallback(engine::Ref* sender);

private:
    friend class engine::Creation;

    Title() = default;

    engine::MenuItem::Callback callback();
    void addArtAndMainMenu(const engine::Size& visible);
    void showHelp();

    CreationFace creationFace{*this};
    SetupPanel setupPanel{*this};
    ResultsPanel resultsPanel{*this};
    SheetLease artSheet{TITLE_SHEET};
};
