// The kept hero's save on the largest board (49 × 49, half of it opened)
// with six items: turning it into text and back, and writing it to a file
// as writeHeroSave does (under the roll's lock, flushed to the disk and
// renamed over the old save) in a scratch folder.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "model/GameModel.h"
#include "model/HeroSave.h"

#include "tests/model/SavedGameExamples.h"

namespace {

// The example with the largest board and a full bag.
SavedGame largestGame() {
    initGameModel();
    for (const saved_game_examples::Example& example : saved_game_examples::all()) {
        if (std::string(example.label) == "FortyNineByFortyNineSixItems") return example.game;
    }
    return {};
}

void BM_SerializeHeroSave49x49(benchmark::State& state) {
    const SavedGame game = largestGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = serializeHeroSave(game);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    if (!game.mission || game.mission->cells.size() != 49U * 49U || game.items.size() != 6U) {
        state.SkipWithError("not a 49 × 49 mission with six items");
    }
}
BENCHMARK(BM_SerializeHeroSave49x49)->Unit(benchmark::kMicrosecond);

void BM_ParseHeroSave49x49(benchmark::State& state) {
    const SavedGame game = largestGame();
    const std::string text = serializeHeroSave(game);
    bool same = true;
    for (auto _ : state) {
        const std::optional<SavedGame> read = parseHeroSave(text);
        state.PauseTiming();
        same = same && read == game;
        state.ResumeTiming();
    }
    if (!same) state.SkipWithError("the save did not read back as written");
}
BENCHMARK(BM_ParseHeroSave49x49)->Unit(benchmark::kMicrosecond);

// A folder of its own under the system's temporary folder, removed after.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("zandorel-bench-save-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What the writer's thread does each time, the fsyncs included.
void BM_WriteHeroSave49x49(benchmark::State& state) {
    const SavedGame game = largestGame();
    const ScratchFolder folder;
    const HeroFiles files{folder.path() / HONOUR_ROLL_FILE, folder.path() / HERO_SAVE_FILE};
    bool stored = true;
    for (auto _ : state) stored = writeHeroSave(game, files).stored && stored;
    if (!stored || loadHeroSave(files).game != game) state.SkipWithError("the save was not written");
}
BENCHMARK(BM_WriteHeroSave49x49)->Unit(benchmark::kMillisecond);

}  // namespace
