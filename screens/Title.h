// The hub between missions. Without a current hero it is the hero-creation
// face: a name box and a confirm button. With one it is the title face: the
// art, the main buttons, the new-game setup (difficulty presets, the mine,
// row and column sliders with their read-outs, the no-items and no-guess
// switches, start), the folded results panel of the hero's totals, and the title
// music.
//
// The face is chosen once, when the layer is built. Callbacks find the nodes
// they need again by tag; the setup lives only in the controls, so every new
// title face starts from the same values. The title art's sheet is loaded
// for each title screen and dropped with the last one.
#pragma once

#include <string>

#include "common/BaseScene.h"
#include "engine/ui/Control.h"
#include "engine/ui/MenuItem.h"
#include "engine/base/Types.h"
#include "common/GameFrames.h"
#include "common/SheetLease.h"

namespace engine {
class ControlSlider;
class Label;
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
    };

    // Every text button made after the creation face is this size.
    static constexpr int MENU_FONT_SIZE = 40;
    static constexpr const char* MUSIC = "sound/BG.mp3";
    static constexpr float FOLD_SEC = 0.1F;
    static constexpr float MARKER_MOVE_SEC = 0.2F;

    static constexpr float START_MINE_RATIO = 0.05F;
    static constexpr float START_ROWS = 6.0F;
    static constexpr float START_COLUMNS = 6.0F;

    struct Preset {
        int tag;
        const char* text;
        bool coloured;  // false: the engine's default item colour
        engine::Color3B colour;
        float x;  // in the difficulty menu
        float mineRatio;
        float rows;
        float columns;
    };
    static constexpr Preset PRESETS[] = {
        {TAG_FIRST_PRESET + 0, "弱智", false, {255, 255, 255}, -180.0F, 0.05F, 6.0F, 6.0F},
        {TAG_FIRST_PRESET + 1, "简单", true, {0, 180, 180}, -90.0F, 0.12F, 10.0F, 10.0F},
        {TAG_FIRST_PRESET + 2, "中等", true, {0, 100, 100}, 0.0F, 0.16F, 15.0F, 15.0F},
        {TAG_FIRST_PRESET + 3, "困难", true, {100, 0, 0}, 90.0F, 0.24F, 20.0F, 20.0F},
        {TAG_FIRST_PRESET + 4, "地狱", true, {200, 0, 0}, 180.0F, 0.32F, 26.0F, 26.0F},
        {TAG_FIRST_PRESET + 5, "任性", true, {255, 0, 0}, 270.0F, 0.36F, 40.0F, 40.0F},
    };

    static Title* create();
    static engine::Scene* createScene();
    bool init() override;

    void menuCallback(engine::Ref* sender);
    void sliderCallback(engine::Ref* sender, engine::Control::EventType event);

    // The two read-outs of a setup, for display only (the game computes its
    // own): points per correctly flagged mine and the item probability in
    // percent, from the raw slider values.
    static double pointsPerMineFigure(float mineRatio, float rows, float columns);
    static double itemProbabilityFigure(float mineRatio, float rows, float columns);
    // As a standard stream prints a double by default: six significant digits.
    static std::string figureText(double figure);

private:
    friend class engine::Creation;

    Title() = default;

    engine::MenuItem::Callback callback();

    void buildCreationFace(const engine::Size& visible);
    void buildTitleFace(const engine::Size& visible);
    void addArtAndMainMenu(const engine::Size& visible);
    void addDifficultyMenuAndMarker(const engine::Size& visible);
    void addSlider(int tag, const engine::Vec2& position, float minimum, float maximum, float value, int labelTag,
                   const std::string& labelText);
    void addReadouts();
    void addStartMenu(const engine::Size& visible);
    void addResultsPanel(const engine::Size& visible);

    void addKeptHeroPanel();
    void confirmName();
    void createHero(const std::string& name);
    void continueKeptHero();
    void enableCreationFace(bool enabled);
    void startMission();
    void showHelp();
    void applyPreset(engine::Node* item, const Preset& preset);
    void toggleNoItems(engine::Ref* sender);
    void toggleNoGuess(engine::Ref* sender);
    void foldResults(engine::Ref* sender);

    engine::ControlSlider* slider(int tag) const;
    engine::Label* sliderLabel(int sliderTag, int labelTag) const;
    engine::Label* readout(int tag) const;

    SheetLease artSheet{TITLE_SHEET};
};
