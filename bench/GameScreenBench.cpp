// The game screen of the largest mission (49 × 49) as the player sees it:
// board, status bar, buttons and banner, through the software renderer and
// the headless view. Timed: one full redraw of the whole screen, an idle
// frame, and the frame in which one click floods the whole mine-free board
// (2,401 openings, a click sound each), from the button's release to the
// drawn frame; and what keeping the hero costs the frame.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

#include "engine/director/Director.h"
#include "engine/events/InputRouter.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"

#include "app/AppDelegate.h"
#include "app/ScreenNavigator.h"
#include "minefield/BoardLayer.h"
#include "minefield/MineSprite.h"
#include "model/HeroState.h"
#include "model/SavedGame.h"
#include "screens/Game.h"
#include "screens/HeroKeeper.h"

#include "bench/support/BenchFolder.h"
#include "bench/support/MinefieldBenchSupport.h"

using namespace engine;

namespace {

constexpr int SIDE = 49;
constexpr int MINES_AT_START_RATIO = 120;  // the title's starting 5 % of 49 × 49
constexpr float FRAME_SEC = 1.0F / 60.0F;
constexpr unsigned int SEED = 11U;

// A fresh director with a headless view running a 49 × 49 game screen, its
// first frame drawn.
class GameStage {
public:
    explicit GameStage(int mines) : folder_("game-screen") {
        // The flood clears the board, and the cleared mission switches screens.
        Navigator::install(&navigator_);
        Director* director = Director::getInstance();
        director->reset();
        view_.reset(GLView::createHeadless(AppDelegate::DESIGN_SIZE));
        director->setOpenGLView(view_.get());
        navigator_.heroBegins(std::make_unique<HeroState>("bench"));
        Scene* scene = Game::createScene(navigator_.hero(), mines, SIDE, SIDE);
        if (scene == nullptr) std::abort();
        director->runWithScene(scene);
        director->mainLoop(FRAME_SEC);
        game_ = static_cast<Game*>(scene->getChildren().front());
    }
    ~GameStage() {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
        Navigator::install(nullptr);
    }
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    BoardLayer* board() const { return static_cast<BoardLayer*>(game_->getChildByTag(Game::TAG_BOARD)); }
    const Game* game() const { return game_; }
    const HeroState& hero() const { return *navigator_.hero(); }

private:
    BenchFolder folder_;  // first made, last gone: the screen writes into it to the end
    ScreenNavigator navigator_;
    RefPtr<GLView> view_;
    Game* game_ = nullptr;
};

void prepare() { bench_support::prepareMinefield(SEED); }

using bench_support::centreOf;

// Everything repainted, as after a scene switch or a window resize.
void BM_GameScreenFullRedraw(benchmark::State& state) {
    prepare();
    GameStage stage(MINES_AT_START_RATIO);
    const std::size_t drawnBefore = Director::getInstance()->getDrawnFrameCount();
    for (auto _ : state) {
        Director::getInstance()->invalidateAll();
        Director::getInstance()->mainLoop(FRAME_SEC);
    }
    if (Director::getInstance()->getDrawnFrameCount() - drawnBefore != static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("a frame was not drawn");
    }
}
BENCHMARK(BM_GameScreenFullRedraw)->Unit(benchmark::kMillisecond);

// A frame of a mission left alone: the timers, the status bar's scan of the
// board, and no drawing unless the clock or the portrait changed.
void BM_GameScreenIdleFrame(benchmark::State& state) {
    prepare();
    GameStage stage(MINES_AT_START_RATIO);
    for (auto _ : state) Director::getInstance()->mainLoop(FRAME_SEC);
}
BENCHMARK(BM_GameScreenIdleFrame)->Unit(benchmark::kMicrosecond);

// A click on a mission whose mines were all laid elsewhere (the board is
// linked by hand with none on it, as the game never starts one without
// mines): its release floods the whole board, and the frame after it shows
// every cell open.
void BM_GameScreenFloodFillFrame(benchmark::State& state) {
    prepare();
    bool everyCellOpened = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<GameStage>(1);
        BoardLayer* board = stage->board();
        Minefield& field = board->minefield();
        field.layMines(std::vector<std::uint8_t>(static_cast<std::size_t>(field.cellCount()), 0));
        const Vec2 corner = centreOf(board->cellSprite(0));
        InputRouter& input = *Director::getInstance()->getInputRouter();
        input.mouseMoved(corner);
        input.mouseButtonDown(0, corner);
        Director::getInstance()->mainLoop(FRAME_SEC);
        state.ResumeTiming();

        input.mouseButtonUp(0, corner);
        Director::getInstance()->mainLoop(FRAME_SEC);

        state.PauseTiming();
        for (int at = 0; at < field.cellCount(); ++at) everyCellOpened = everyCellOpened && field.cell(at).opened;
        stage.reset();
        state.ResumeTiming();
    }
    if (!everyCellOpened) state.SkipWithError("the click did not open the whole board");
}
BENCHMARK(BM_GameScreenFloodFillFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// What keeping the hero costs the frame that asks for it: the live mission,
// mines placed and a region open, turned into plain values. Serializing and
// writing them happen on the writer's own thread.
void BM_GameScreenKeepSnapshot(benchmark::State& state) {
    prepare();
    {
        GameStage stage(MINES_AT_START_RATIO);
        const Vec2 centre = centreOf(stage.board()->cellSprite(stage.board()->minefield().cellAt(SIDE / 2, SIDE / 2)));
        InputRouter& input = *Director::getInstance()->getInputRouter();
        input.mouseMoved(centre);
        input.mouseButtonDown(0, centre);
        input.mouseButtonUp(0, centre);
        Director::getInstance()->mainLoop(FRAME_SEC);
        std::size_t cells = 0;
        for (auto _ : state) {
            const SavedGame kept = HeroKeeper::snapshot(stage.hero(), stage.game());
            cells = kept.mission ? kept.mission->cells.size() : 0;
            benchmark::DoNotOptimize(cells);
        }
        if (cells != static_cast<std::size_t>(SIDE * SIDE)) state.SkipWithError("the mission was not kept");
    }
}
BENCHMARK(BM_GameScreenKeepSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
