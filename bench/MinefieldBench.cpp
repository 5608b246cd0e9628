// The minefield's frame budget on the largest board (49 × 49) with the
// software renderer through the headless view: the frame in which one click
// opens the whole board (2,401 cells, a click sound each), a full repaint of
// the board, and the frame cost of a held chord preview.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <span>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/InputRouter.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"

#include "app/AppDelegate.h"
#include "common/SharedFrameCache.h"
#include "minefield/BoardLayer.h"
#include "minefield/MineSprite.h"
#include "model/HeroState.h"

#include "bench/support/MinefieldBenchSupport.h"

using namespace engine;

namespace {

constexpr int SIDE = 49;
constexpr float FRAME_SEC = 1.0F / 60.0F;
constexpr unsigned int SEED = 7U;
// The game screen shows the board's longer side over 650 units from (250, 55).
constexpr float SHOWN_SIDE = 650.0F;
const Vec2 BOARD_ORIGIN(250.0F, 55.0F);

// A fresh director with a headless view and a 49 × 49 board shown as the
// game screen shows it, its first frame drawn.
class Stage {
public:
    explicit Stage(int mines) {
        Director* director = Director::getInstance();
        director->reset();
        view_.reset(GLView::createHeadless(AppDelegate::DESIGN_SIZE));
        director->setOpenGLView(view_.get());
        board_ = BoardLayer::create(mines, SIDE, SIDE, &hero_, true);
        board_->setPosition(BOARD_ORIGIN);
        board_->setScale(SHOWN_SIDE / (BoardLayer::CELL_PITCH * SIDE));
        Scene* scene = Scene::create();
        scene->addChild(board_);
        director->runWithScene(scene);
        director->mainLoop(FRAME_SEC);
    }
    ~Stage() {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    BoardLayer* board() const { return board_; }

private:
    // Whose health the board takes; the board goes before it, with the
    // director's reset.
    HeroState hero_{"bench"};
    RefPtr<GLView> view_;
    BoardLayer* board_ = nullptr;
};

void prepare() { bench_support::prepareMinefield(SEED); }

using bench_support::centreOf;

// A board whose cells are linked with no mine among them: one open() floods
// all 2,401 cells. Timed: the opening itself (as the click's release handler
// runs it) and the next frame, which updates and repaints the whole board.
void BM_FloodFillWholeBoardFrame(benchmark::State& state) {
    prepare();
    bool reachedFarCorner = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>(1);
        Minefield& field = stage->board()->minefield();
        field.layMines(std::vector<std::uint8_t>(static_cast<std::size_t>(field.cellCount()), 0));
        state.ResumeTiming();

        field.open(0);
        Director::getInstance()->mainLoop(FRAME_SEC);

        state.PauseTiming();
        reachedFarCorner = reachedFarCorner && field.cell(field.cellCount() - 1).opened;
        stage.reset();
        state.ResumeTiming();
    }
    if (!reachedFarCorner) state.SkipWithError("the fill did not reach the far corner");
}
BENCHMARK(BM_FloodFillWholeBoardFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

// Repainting the whole shown board once (a scene switch or a zoom does it).
void BM_FullBoardRepaint(benchmark::State& state) {
    prepare();
    Stage stage(400);
    for (auto _ : state) {
        Director::getInstance()->invalidateAll();
        Director::getInstance()->mainLoop(FRAME_SEC);
    }
}
BENCHMARK(BM_FullBoardRepaint)->Unit(benchmark::kMillisecond);

// Both buttons held over an open number in the middle of a mined board: every
// frame refreshes the preview of its neighbours.
void BM_ChordPreviewFrame(benchmark::State& state) {
    prepare();
    Stage stage(400);
    BoardLayer* board = stage.board();
    InputRouter& input = *Director::getInstance()->getInputRouter();
    const Minefield& field = board->minefield();
    const MineSprite* middle = board->cellSprite(field.cellAt(SIDE / 2, SIDE / 2));
    input.mouseMoved(centreOf(middle));
    input.mouseButtonDown(0, centreOf(middle));
    input.mouseButtonUp(0, centreOf(middle));
    Director::getInstance()->mainLoop(FRAME_SEC);

    const MineSprite* number = nullptr;
    for (int at = 0; at < field.cellCount() && number == nullptr; ++at) {
        const std::span<const int> around = field.neighbours(at);
        const bool closedAround =
            std::any_of(around.begin(), around.end(), [&field](int n) { return !field.cell(n).opened; });
        if (field.cell(at).opened && field.cell(at).value > 0 && closedAround) number = board->cellSprite(at);
    }
    if (number == nullptr) {
        state.SkipWithError("no open number next to closed cells");
        return;
    }
    input.mouseMoved(centreOf(number));
    input.mouseButtonDown(0, centreOf(number));
    input.mouseButtonDown(1, centreOf(number));
    Director::getInstance()->mainLoop(FRAME_SEC);

    for (auto _ : state) Director::getInstance()->mainLoop(FRAME_SEC);

    const std::span<const int> around = field.neighbours(field.cellAt(number->row(), number->column()));
    const bool previewShown = std::any_of(around.begin(), around.end(), [board](int n) {
        return board->cellSprite(n)->getSpriteFrame() ==
               sharedFrameCache->getSpriteFrameByName(MineSprite::FRAME_CHORD_CHECK);
    });
    if (!previewShown) state.SkipWithError("the preview was not shown");
    // Let go of both buttons, as a player would.
    input.mouseButtonUp(1, centreOf(number));
    input.mouseButtonUp(0, centreOf(number));
}
BENCHMARK(BM_ChordPreviewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
