// The new mission's setup on the title face: the difficulty presets and the
// marker under the chosen one, the mine, row and column sliders with their
// read-outs, the no-items and no-guess switches, and the start button.
//
// It is built into the title layer and keeps no setup of its own: the setup
// lives only in the controls, which it holds typed pointers to, so every new
// title face starts from the same values.
#pragma once

#include <array>
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/MenuItem.h"

#include "model/BoardPresets.h"

namespace engine {
class ControlSlider;
class Label;
class Node;
class Ref;
class Sprite;
}  // namespace engine

struct HeroState;

class SetupPanel {
public:
    static constexpr float MARKER_MOVE_SEC = 0.2F;
    // A new face starts on the first preset.
    static constexpr float START_MINE_RATIO = BOARD_PRESETS[0].mineRatio;
    static constexpr float START_ROWS = BOARD_PRESETS[0].rows;
    static constexpr float START_COLUMNS = BOARD_PRESETS[0].columns;

    // A board preset's button: its board (name and sizes) comes from the one
    // list of presets, its look is the panel's own.
    struct Preset {
        const BoardPreset& board;
        int tag;
        bool coloured;  // false: the engine's default item colour
        engine::Color3B colour;
        float x;  // in the difficulty menu
    };
    static const std::array<Preset, BOARD_PRESETS.size()> PRESETS;

    // The two read-outs of a setup, for display only (the game computes its
    // own): points per correctly flagged mine and the item probability in
    // percent, from the raw slider values.
    static double pointsPerMineFigure(float mineRatio, float rows, float columns);
    static double itemProbabilityFigure(float mineRatio, float rows, float columns);
    // As a standard stream prints a double by default: six significant digits.
    static std::string figureText(double figure);

    // `layer` is the title layer, which owns the panel and every control.
    explicit SetupPanel(engine::Node& layer) : layer_(layer) {}

    // The buttons call `onItem` with themselves as the sender. The no-items
    // switch is `hero`'s, which outlives the layer.
    void build(const engine::Size& visible, const engine::MenuItem::Callback& onItem, HeroState& hero);
    // A button of the panel (a preset, a switch, start); any other does nothing.
    void press(engine::Node* item);

private:
    // A slider with its caption, which is the slider's child.
    struct Slider {
        engine::ControlSlider* control = nullptr;
        engine::Label* caption = nullptr;
    };

    void addDifficultyMenuAndMarker(const engine::Size& visible, const engine::MenuItem::Callback& onItem);
    Slider addSlider(int tag, const engine::Vec2& position, float minimum, float maximum, float value, int labelTag,
                     const std::string& labelText);
    void addReadouts();
    void addStartMenu(const engine::Size& visible, const engine::MenuItem::Callback& onItem);

    void sliderMoved(engine::Ref* sender);
    void applyPreset(engine::Node* item, const BoardPreset& preset);
    void toggleNoItems(engine::Node* sender);
    void toggleNoGuess(engine::Node* sender);
    void startMission();

    engine::Node& layer_;
    HeroState* hero_ = nullptr;  // set by build
    // The layer's children (and theirs), made by build; they live as long as
    // the layer, which holds this panel.
    engine::Sprite* marker_ = nullptr;
    Slider mines_;
    Slider rows_;
    Slider columns_;
    engine::Label* points_ = nullptr;
    engine::Label* probability_ = nullptr;
};
