// The six difficulty presets of the setup, as kinds of board: the records
// list these first, in this order, and name them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/Translation.h"
#include "model/MissionRecord.h"

struct BoardPreset {
    const char* name;
    float mineRatio;
    float rows;
    float columns;

    // The mines a mission started from this preset holds: the setup's count
    // from the slider values, in single precision, cut toward zero.
    int mines() const { return static_cast<int>(columns * rows * mineRatio); }
    bool matches(const BoardKind& kind) const;
};

inline constexpr std::array<BoardPreset, 6> BOARD_PRESETS{{
    {N_("弱智"), 0.05F, 6.0F, 6.0F},
    {N_("简单"), 0.12F, 10.0F, 10.0F},
    {N_("中等"), 0.16F, 15.0F, 15.0F},
    {N_("困难"), 0.24F, 20.0F, 20.0F},
    {N_("地狱"), 0.32F, 26.0F, 26.0F},
    {N_("任性"), 0.36F, 40.0F, 40.0F},
}};

// The preset whose sides and mines the kind has, whatever its switches.
std::optional<std::size_t> presetIndexOf(const BoardKind& kind);

// How the records name a kind: "简单 10×10 12雷 无猜", the preset's name
// first when there is one, the switches after.
std::string boardKindText(const BoardKind& kind);
