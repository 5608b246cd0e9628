// The hub between missions. Without a living hero it is the hero-creation
// face (CreationFace). With one it is the title face: the art, the main
// buttons, the new-game setup (SetupPanel), the folded results panel of the
// hero's totals (ResultsPanel), and the title music. Every node of either face
// is the layer's child, under a tag of TitleTag.
//
// The face is chosen once, when the layer is built. Each panel keeps typed
// pointers to the nodes it made; the setup lives only in the controls, so
// every new title face starts from the same values. The title art's sheet is
// loaded for each title screen and dropped with the last one.
#pragma once

#include <memory>

#include "engine/base/Types.h"
#include "engine/ui/MenuItem.h"

#include "common/BaseScene.h"
#include "common/GameFrames.h"
#include "common/SheetLease.h"
#include "screens/CreationFace.h"
#include "screens/ResultsPanel.h"
#include "screens/SetupPanel.h"
#include "screens/TitleTag.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

struct HeroState;

class Title : public BaseScene {
public:
    // The tags of its nodes, as Title::TAG_...
    using enum TitleTag;

    // Every text button made after the creation face is this size.
    static constexpr int MENU_FONT_SIZE = CreationFace::MENU_FONT_SIZE;
    static constexpr const char* MUSIC = "sound/BG.mp3";

    // `hero` is the living hero, null while none lives; the screen holds it
    // for as long as it is shown.
    static Title* create(std::shared_ptr<HeroState> hero);
    static engine::Scene* createScene(std::shared_ptr<HeroState> hero);
    bool init() override;

    // Every button of either face, by the sender's tag.
    void menuCallback(engine::Ref* sender);

private:
    friend class engine::Creation;

    Title() = default;

    engine::MenuItem::Callback callback();
    void addArtAndMainMenu(const engine::Size& visible);
    void showHelp();

    std::shared_ptr<HeroState> hero_;
    CreationFace creationFace{*this};
    SetupPanel setupPanel{*this};
    ResultsPanel resultsPanel{*this};
    SheetLease artSheet{TITLE_SHEET};
};
