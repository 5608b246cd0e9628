/*
 * Finds the preset a board kind matches by rows, columns and mines, and builds the name the
 * records give a kind from that match and its switches.
 */
#include "model/BoardPresets.h"

#include "common/Translation.h"

bool BoardPreset::matches(const BoardKind& kind) const {
    // The preset's sides are floats and its mines truncated: the first preset holds 6 × 6 × 0.05,
    // about 1.8, so 1 mine.
    return kind.rows == static_cast<int>(rows) && kind.columns == static_cast<int>(columns) && kind.mines == mines();
}

std::optional<std::size_t> presetIndexOf(const BoardKind& kind) {
    // Presets are tried in their listed order; the first match wins.
    for (std::size_t i = 0; i < BOARD_PRESETS.size(); ++i) {
        if (BOARD_PRESETS[i].matches(kind)) return i;
    }
    return std::nullopt;
}

std::string boardKindText(const BoardKind& kind) {
    std::string text;
    // A kind matching no preset is named by its sides and mines alone.
    if (const auto preset = presetIndexOf(kind)) text = std::string(tr(BOARD_PRESETS[*preset].name)) + " ";
    text += std::to_string(kind.rows) + "×" + std::to_string(kind.columns) + " " + std::to_string(kind.mines) +
            trc("board kind", "雷");
    if (kind.noGuess) text += trc("board kind", " 无猜");
    if (kind.noItems) text += trc("board kind", " 无物品");
    return text;
}
