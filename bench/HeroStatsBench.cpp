// The records file at 100,000 missions, on the disk of the system's
// temporary folder: opening the statistics (the file read and checked line
// by line, the figures of every kind of board and the chart's last clears),
// the records screen from its creation to its first drawn frame, and
// appending one mission (locked, written, synced).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/ui/MenuItemFont.h"

#include "app/AppDelegate.h"
#include "model/BoardPresets.h"
#include "model/HeroStats.h"
#include "model/RecordFigures.h"
#include "model/StatsLine.h"
#include "screens/StatsScreen.h"

#include "bench/support/BenchFolder.h"

namespace {

constexpr int ENTRIES = 100000;
constexpr int HEROES = 7;
constexpr float FRAME_SEC = 1.0F / 60.0F;
// The text-menu size the title's creation face leaves behind.
constexpr int MENU_FONT_SIZE = 40;

MissionRecord benchMission(int i) {
    const BoardPreset& preset = BOARD_PRESETS[static_cast<std::size_t>(i) % BOARD_PRESETS.size()];
    const BoardKind kind{static_cast<int>(preset.rows), static_cast<int>(preset.columns), preset.mines(), i % 3 == 0,
                         i % 5 == 0};
    const auto outcome = static_cast<MissionOutcome>(i % 7 == 0 ? 1 : (i % 11 == 0 ? 2 : 0));
    return {"2026-12-18T20:15:03", kind, "无名英雄" + std::to_string(i % HEROES), outcome, 20000 + (i * 7919) % 500000,
            1 + i % 30, 10 + i % 90, i % 2};
}

// A folder of its own holding a file of ENTRIES missions, the working
// directory while it lives, as the game reads the file from there.
class StatsDirectory {
public:
    StatsDirectory() {
        std::ofstream file(this->file(), std::ios::binary);
        file << HERO_STATS_HEADER;
        for (int i = 0; i < ENTRIES; ++i) file << stats_line::format(benchMission(i));
    }

    std::filesystem::path file() const { return folder_.path() / HERO_STATS_FILE; }

private:
    BenchFolder folder_{"stats"};
};

void BM_OpenStatistics(benchmark::State& state) {
    const StatsDirectory directory;
    for (auto _ : state) {
        const StatsLoad load = loadHeroStats(directory.file());
        if (load.records.size() != ENTRIES) std::abort();
        const std::vector<BoardFigures> figures = figuresByBoard(load.records, {});
        benchmark::DoNotOptimize(recentClears(load.records, figures.front().kind, {}));
    }
}
BENCHMARK(BM_OpenStatistics)->Unit(benchmark::kMillisecond);

// From the scene's creation to its first drawn frame, on a fresh headless
// director each time.
void BM_OpenStatsScreen(benchmark::State& state) {
    engine::FileUtils::getInstance()->setResourceRoot(ZANDOREL_TEST_RESOURCE_DIR);
    engine::MenuItemFont::setFontSize(MENU_FONT_SIZE);
    const StatsDirectory directory;
    engine::Director* director = engine::Director::getInstance();
    bool drawn = true;
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        const engine::RefPtr<engine::GLView> view(engine::GLView::createHeadless(AppDelegate::DESIGN_SIZE));
        director->setOpenGLView(view.get());
        state.ResumeTiming();
        director->runWithScene(StatsScreen::createScene(nullptr, [] {}));
        director->mainLoop(FRAME_SEC);
        state.PauseTiming();
        drawn = drawn && director->getDrawnFrameCount() > 0;
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    if (!drawn) state.SkipWithError("a first frame was not drawn");
}
BENCHMARK(BM_OpenStatsScreen)->Unit(benchmark::kMillisecond);

void BM_AppendMission(benchmark::State& state) {
    const StatsDirectory directory;
    int i = ENTRIES;
    for (auto _ : state) {
        if (!appendMissionRecord(benchMission(i++), directory.file()).stored) std::abort();
    }
}
BENCHMARK(BM_AppendMission)->Unit(benchmark::kMillisecond);

}  // namespace
