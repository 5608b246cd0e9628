// Kept heroes of every kind a game can leave behind, for the round trip, the
// file tests and the fuzzer's seed corpus. Item names come from
// ItemCatalogue, so initGameModel() runs first.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/ItemCatalogue.h"
#include "model/SavedGame.h"

namespace saved_game_examples {

// A label for reporting paired with the game it names.
struct Example {
    const char* label;
    SavedGame game;
};

// Mines have values below zero, in these three kinds; minesOf picks out cells by that sign.
constexpr int MINE = -1;
constexpr int MINE_EXPLODED = -2;
constexpr int MINE_GUARDED = -3;

// at throws for an entry past the end, so the catalogue must be filled first.
inline const std::string& itemName(std::size_t entry) { return ItemCatalogue.at(entry).name; }

// A closed board with `mineCount` mines spread by a fixed generator and
// every other cell numbered.
inline SavedMission closedMission(int rows, int columns, int mineCount, std::uint32_t seed) {
    SavedMission mission;
    mission.rowCount = rows;
    mission.columnCount = columns;
    mission.mineCount = mineCount;
    mission.firstClickPending = false;
    mission.cells.resize(static_cast<std::size_t>(rows * columns));
    // Loops until mineCount distinct cells hold mines, so mineCount must not exceed rows times
    // columns or the loop never ends.
    for (int placed = 0; placed < mineCount;) {
        // A linear congruential step, so a seed always gives the same board. Shifting right by 8
        // drops the low bits before the modulo picks a cell.
        seed = seed * 1664525U + 1013904223U;
        SavedCell& cell = mission.cells[(seed >> 8U) % mission.cells.size()];
        // Skipping a cell that already holds a mine keeps placed an exact count.
        if (cell.value == MINE) continue;
        cell.value = MINE;
        ++placed;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SavedCell& cell = mission.cells[static_cast<std::size_t>(r * columns + c)];
            // A safe cell gains one for each mine among its in-bounds neighbours, up to eight; the
            // cell itself never counts because it is not a mine.
            if (cell.value == MINE) continue;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr;
                    const int nc = c + dc;
                    if (nr < 0 || nc < 0 || nr >= rows || nc >= columns) continue;
                    if (mission.cells[static_cast<std::size_t>(nr * columns + nc)].value == MINE) ++cell.value;
                }
            }
        }
    }
    return mission;
}

inline SavedCell& at(SavedMission& mission, int row, int column) {
    // Cells are stored row by row, so on a 9-column board row 2, column 3 is cell 2 * 9 + 3 = 21.
    return mission.cells[static_cast<std::size_t>(row * mission.columnCount + column)];
}

inline const SavedCell& at(const SavedMission& mission, int row, int column) {
    return mission.cells[static_cast<std::size_t>(row * mission.columnCount + column)];
}

// Opens every safe cell in the given rows, as a flood leaves them.
inline void openRows(SavedMission& mission, int firstRow, int lastRow) {
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = 0; c < mission.columnCount; ++c) {
            // Only cells valued 0 or more, never mines, are opened; flags are left as they are.
            if (at(mission, r, c).value >= 0) at(mission, r, c).opened = true;
        }
    }
}

// Shared totals for every example, so each example changes only what it tests.
inline SavedGame hero(const char* name) {
    SavedGame game;
    game.name = name;
    game.health = 0.85F;
    game.minesCleared = 12;
    game.totalSeconds = 340;
    game.totalPoints = 95;
    game.missionCount = 3;
    return game;
}

inline SavedItem item(std::size_t entry, int slot, float x, float y, float glideSec = 0.0F) {
    // Stores the entry's catalogue name, never a translated one, with its slot, position and glide
    // time.
    return {itemName(entry), slot, x, y, glideSec};
}

// The mines of a board, first to last, row by row.
inline std::vector<std::pair<int, int>> minesOf(const SavedMission& mission) {
    std::vector<std::pair<int, int>> mines;
    for (int r = 0; r < mission.rowCount; ++r) {
        for (int c = 0; c < mission.columnCount; ++c) {
            // The test is below zero, not equal to MINE, so mines already marked exploded or
            // guarded are still listed.
            if (at(mission, r, c).value < 0) mines.emplace_back(r, c);
        }
    }
    return mines;
}

inline std::vector<Example> all() {
    std::vector<Example> examples;

    SavedGame between = hero("秦始皇");
    between.items = {item(0, 0, 0.0F, 0.0F), item(2, 1, 52.5F, 0.0F)};
    examples.push_back({"BetweenMissions", between});

    SavedGame pending = hero("Ann");
    // No mines are placed. Cell 40 of the 9 by 9 board, row 4 column 4, is flagged.
    pending.mission = SavedMission{};
    pending.mission->mineCount = 10;
    pending.mission->rowCount = 9;
    pending.mission->columnCount = 9;
    pending.mission->noGuess = true;
    pending.mission->noGuessGuaranteed = true;
    pending.mission->cells.resize(81);
    pending.mission->cells[40].flagged = true;
    examples.push_back({"FirstClickPending", pending});

    SavedGame flood = hero("Bo");
    flood.mission = closedMission(16, 16, 40, 7);
    // Rows 0 to 5 of the 16 are open, as if a flood had stopped partway.
    openRows(*flood.mission, 0, 5);
    flood.mission->elapsedSec = 37.25F;
    examples.push_back({"MidFlood", flood});

    SavedGame flags = hero("Cy");
    flags.mission = closedMission(9, 9, 10, 11);
    const auto mines = minesOf(*flags.mission);
    // mines[0] is the first mine in row order.
    at(*flags.mission, mines[0].first, mines[0].second).flagged = true;  // right
    // The first safe cell in storage order gets a wrong flag.
    for (SavedCell& cell : flags.mission->cells) {
        if (cell.value >= 0) {
            cell.flagged = true;  // wrong
            break;
        }
    }
    examples.push_back({"FlagsWrongAndRight", flags});

    SavedGame guard = hero("Di");
    guard.mineGuard = true;
    guard.mission = closedMission(9, 9, 10, 13);
    const auto guardMines = minesOf(*guard.mission);
    SavedCell& guarded = at(*guard.mission, guardMines[1].first, guardMines[1].second);
    // The second mine in row order is shown opened and guarded.
    guarded.value = MINE_GUARDED;
    guarded.opened = true;
    examples.push_back({"GuardArmedAndAGuardedMine", guard});

    SavedGame six = hero("Ed");
    six.mission = closedMission(9, 9, 10, 17);
    for (int slot = 0; slot < 6; ++slot) {
        // Even slots do not glide, and odd slots glide 0.1 times the slot: 0.1, 0.3, 0.5. Entries
        // cycle 0, 1, 2 while the stored slot counts down from 5 to 0. The last item is then set
        // to 2.0 s.
        const float glide = slot % 2 == 0 ? 0.0F : 0.1F * static_cast<float>(slot);
        six.items.push_back(item(static_cast<std::size_t>(slot) % 3, 5 - slot, 12.3F * slot, -7.7F, glide));
    }
    six.items[5].glideSec = 2.0F;
    examples.push_back({"SixItemsSomeGliding", six});

    SavedGame chain = hero("Fu");
    chain.health = 0.1F;
    chain.mission = closedMission(9, 9, 20, 19);
    const auto chainMines = minesOf(*chain.mission);
    for (std::size_t i = 0; i < 3; ++i) {
        SavedCell& exploded = at(*chain.mission, chainMines[i].first, chainMines[i].second);
        exploded.value = MINE_EXPLODED;
        exploded.opened = true;
        // Of the first three exploded mines, one has NO_CHAIN, one a delay of 0 and one a delay of
        // 1.4 s.
        exploded.chainDelaySec = i == 0 ? SavedCell::NO_CHAIN : (i == 1 ? 0.0F : 1.4F);
    }
    // A fourth exploded mine carries a delay with more digits for the round trip to keep.
    at(*chain.mission, chainMines[3].first, chainMines[3].second).value = MINE_EXPLODED;
    at(*chain.mission, chainMines[3].first, chainMines[3].second).opened = true;
    at(*chain.mission, chainMines[3].first, chainMines[3].second).chainDelaySec = 0.73456F;
    examples.push_back({"ChainPending", chain});

    SavedGame zoomed = hero("Gu");
    // 200 mines on 1200 cells, drawn at 0.3 scale.
    zoomed.mission = closedMission(30, 40, 200, 23);
    zoomed.mission->boardScale = 0.3F;
    zoomed.mission->boardX = -234.5678F;  // dragged, partly off the screen
    zoomed.mission->boardY = 1.0e-40F;    // subnormal
    examples.push_back({"ZoomedOutAndDragged", zoomed});

    SavedGame big = hero("Hu");
    // Sixteen mines on sixteen cells leave no safe cell.
    big.mission = closedMission(4, 4, 16, 29);
    big.mission->boardScale = 2.0F;
    examples.push_back({"FourByFourAllMines", big});

    SavedGame largest = hero("无名英雄");
    // 500 mines on 2401 cells, with rows 10 to 30 opened.
    largest.mission = closedMission(49, 49, 500, 31);
    openRows(*largest.mission, 10, 30);
    largest.mission->elapsedSec = 12345.678F;
    for (int slot = 0; slot < 6; ++slot) {
        largest.items.push_back(item(static_cast<std::size_t>(slot) % 3, slot, 1.0F, 2.0F));
    }
    examples.push_back({"FortyNineByFortyNineSixItems", largest});

    // The name mixes markup characters and a CDATA end marker. The totals sit at the int maximum,
    // 2147483647, and the rank is negative.
    SavedGame names = hero("张三 & <李四> \"王五\" 'x' ]]> &amp;");
    names.rank = -7;
    names.minesCleared = 2147483647;
    names.totalSeconds = 0;
    names.totalPoints = 2147483647;
    names.missionCount = 0;
    names.health = 0.0F;
    names.noItems = true;
    examples.push_back({"NameWithMarkupAndExtremeTotals", names});

    SavedGame longest = hero("");
    // 1024 characters: 1023 a's and then a b, so a shortened name would not match.
    longest.name = std::string(1023, 'a') + "b";
    longest.health = 1.0F;
    examples.push_back({"LongestName", longest});
    return examples;
}

}  // namespace saved_game_examples
