// The no-guess generator and the solver behind it.
//
// Generation: every iteration makes one board from the next seed (0, 1, 2…),
// the first click drawn from the same seed, with the game's 1.5 s deadline.
// The set of boards is therefore fixed, and the counters give the median and
// the 90th percentile of one board's wall-clock and CPU time in
// milliseconds, the slowest board, and the share of boards found in time.
// The presets run 200 seeds each, the four sizes with set limits run 100.
//
// Analysis: what the hint costs, Solver::analyse with probabilities on the
// position where an ordinary (not no-guess) board first needs a guess.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <string>
#include <time.h>
#include <vector>

#include "minefield/BoardGeometry.h"
#include "minefield/NoGuessGenerator.h"
#include "minefield/Solver.h"
#include "minefield/VisibleBoard.h"
#include "model/BoardPresets.h"

namespace {

constexpr auto GIVE_UP_AFTER = std::chrono::milliseconds(1500);
constexpr int SIZE_BOARDS = 100;
constexpr int PRESET_BOARDS = 200;

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void generateBoards(benchmark::State& state, int rows, int columns, int mines) {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    int found = 0;
    unsigned int seed = 0;
    for (auto _ : state) {
        std::mt19937 random(seed++);
        const int startRow = std::uniform_int_distribution<int>(0, rows - 1)(random);
        const int startColumn = std::uniform_int_distribution<int>(0, columns - 1)(random);
        NoGuessGenerator generator(rows, columns, mines, startRow, startColumn);
        const double cpuStart = threadCpuMs();
        const auto wallStart = std::chrono::steady_clock::now();
        const NoGuessGenerator::Result result = generator.generate(random, {wallStart + GIVE_UP_AFTER, {}});
        wallMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count());
        cpuMs.push_back(threadCpuMs() - cpuStart);
        found += result.noGuess ? 1 : 0;
        benchmark::DoNotOptimize(result.mines.data());
    }
    state.counters["median_ms"] = percentile(wallMs, 0.5);
    state.counters["p90_ms"] = percentile(wallMs, 0.9);
    state.counters["max_ms"] = percentile(wallMs, 1.0);
    state.counters["cpu_median_ms"] = percentile(cpuMs, 0.5);
    state.counters["cpu_p90_ms"] = percentile(cpuMs, 0.9);
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(wallMs.size());
}

void BM_NoGuess(benchmark::State& state, int rows, int columns, int mines) {
    generateBoards(state, rows, columns, mines);
}
BENCHMARK_CAPTURE(BM_NoGuess, 16x30_99_mines, 16, 30, 99)->Iterations(SIZE_BOARDS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoGuess, 20x20_24_percent, 20, 20, 96)->Iterations(SIZE_BOARDS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoGuess, 30x30_240_mines, 30, 30, 240)->Iterations(SIZE_BOARDS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoGuess, 49x49_20_percent, 49, 49, 480)->Iterations(SIZE_BOARDS)->Unit(benchmark::kMillisecond);

// The mine count a preset starts, worked out as the title screen does: the
// product of the slider values in single precision, cut toward zero.
void BM_NoGuessPreset(benchmark::State& state) {
    const BoardPreset& preset = BOARD_PRESETS[static_cast<std::size_t>(state.range(0))];
    const int mines = preset.mines();
    state.SetLabel(std::string(preset.name) + " " + std::to_string(static_cast<int>(preset.rows)) + "x" +
                   std::to_string(static_cast<int>(preset.columns)) + " " + std::to_string(mines) + " mines");
    generateBoards(state, static_cast<int>(preset.rows), static_cast<int>(preset.columns), mines);
}
BENCHMARK(BM_NoGuessPreset)
    ->DenseRange(0, static_cast<int>(BOARD_PRESETS.size()) - 1)
    ->Iterations(PRESET_BOARDS)
    ->Unit(benchmark::kMillisecond);

// Plays an ordinary random board from a central click until the solver
// needs a guess, and returns what the player then sees.
VisibleBoard firstStuckPosition(int rows, int columns, int mines, unsigned int seed) {
    const BoardGeometry geometry(rows, columns);
    const int start = geometry.cellAt(rows / 2, columns / 2);
    for (std::mt19937 random(seed);;) {
        std::vector<std::uint8_t> mined(static_cast<std::size_t>(geometry.cellCount()));
        for (int placed = 0; placed < mines;) {
            const int cell = std::uniform_int_distribution<int>(0, geometry.cellCount() - 1)(random);
            if (geometry.touching(cell, start) || mined[static_cast<std::size_t>(cell)] != 0) continue;
            mined[static_cast<std::size_t>(cell)] = 1;
            ++placed;
        }
        auto number = [&](int cell) {
            int count = 0;
            for (const int neighbour : geometry.neighbours(cell)) count += mined[static_cast<std::size_t>(neighbour)];
            return count;
        };
        Solver player(rows, columns, mines);
        VisibleBoard view(rows, columns, mines);
        player.reveal(start, number(start));
        view.open(start, number(start));
        for (std::vector<int> safe = player.findSafeCells(); !safe.empty(); safe = player.findSafeCells()) {
            for (const int cell : safe) {
                player.reveal(cell, number(cell));
                view.open(cell, number(cell));
            }
        }
        if (player.unknownCount() > 0) return view;
    }
}

void BM_HintAnalysis(benchmark::State& state, int rows, int columns, int mines) {
    const VisibleBoard view = firstStuckPosition(rows, columns, mines, 1U);
    for (auto _ : state) {
        Solver solver(view);
        const Solver::Analysis analysis = solver.analyse();
        benchmark::DoNotOptimize(analysis.mineProbability.data());
    }
}
BENCHMARK_CAPTURE(BM_HintAnalysis, 16x30_99_mines, 16, 30, 99)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HintAnalysis, 49x49_20_percent, 49, 49, 480)->Unit(benchmark::kMillisecond);

}  // namespace
