// One frame of a mission's worst moment: a full 49 × 49 board (every cell a
// sprite, the board scaled so its side is 650 units) with 20 explosions
// alive at once, drawn by the software renderer into a headless view.
// Finished explosions are replaced at once, so 20 are always running; the
// frame must stay well inside the 16 ms of 60 frames a second.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"

#include "app/AppDelegate.h"

namespace {

using namespace engine;

constexpr int BOARD_CELLS = 49;
constexpr float CELL_SIZE = 40.0F;
constexpr float BOARD_SIDE = 650.0F;
constexpr std::size_t LIVE_SYSTEMS = 20;
constexpr float FRAME_SEC = 1.0F / 60.0F;
constexpr unsigned int SEED = 4242;

class ExplodingBoard {
public:
    explicit ExplodingBoard(const char* effect) : effect_(effect) {
        Director* director = Director::getInstance();
        director->reset();
        FileUtils::getInstance()->setResourceRoot(ZANDOREL_TEST_RESOURCE_DIR);
        view_.reset(GLView::createHeadless(AppDelegate::DESIGN_SIZE));
        director->setOpenGLView(view_.get());
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("PicLib.plist", "PicLib.picture");

        Scene* scene = Scene::create();
        board_ = Node::create();
        board_->setScale(BOARD_SIDE / (CELL_SIZE * BOARD_CELLS));
        board_->setPosition(25.0F, 25.0F);
        for (int row = 0; row < BOARD_CELLS; ++row) {
            for (int column = 0; column < BOARD_CELLS; ++column) {
                Sprite* cell = Sprite::createWithSpriteFrameName("Mine_Close.png");
                cell->setPosition((static_cast<float>(column) + 0.5F) * CELL_SIZE,
                                  (static_cast<float>(row) + 0.5F) * CELL_SIZE);
                board_->addChild(cell);
                cells_.push_back(cell);
            }
        }
        scene->addChild(board_);
        director->runWithScene(scene);
        std::srand(SEED);
        director->mainLoop(FRAME_SEC);
    }

    ~ExplodingBoard() { Director::getInstance()->reset(); }

    // Explodes random cells until 20 explosions are alive, as a cell does.
    std::size_t refill() {
        std::size_t particles = 0;
        for (auto& system : systems_) {
            if (system && system->getParent()) {
                particles += system->getParticleCount();
                continue;
            }
            system.reset(ParticleSystemQuad::create(effect_));
            Sprite* cell = cells_[static_cast<std::size_t>(std::rand()) % cells_.size()];
            system->setPosition(CELL_SIZE * 0.5F, CELL_SIZE * 0.5F);
            cell->addChild(system.get());
        }
        return particles;
    }

private:
    const char* effect_;
    RefPtr<GLView> view_;
    Node* board_ = nullptr;
    std::vector<Sprite*> cells_;
    std::vector<RefPtr<ParticleSystemQuad>> systems_ = std::vector<RefPtr<ParticleSystemQuad>>(LIVE_SYSTEMS);
};

void frameWithTwentyEffects(benchmark::State& state, const char* effect) {
    ExplodingBoard board(effect);
    // Let the first wave build up before measuring.
    for (int frame = 0; frame < 30; ++frame) {
        board.refill();
        Director::getInstance()->mainLoop(FRAME_SEC);
    }
    std::size_t particles = 0;
    for (auto _ : state) {
        particles += board.refill();
        Director::getInstance()->mainLoop(FRAME_SEC);
    }
    state.counters["particles"] =
        benchmark::Counter(static_cast<double>(particles), benchmark::Counter::kAvgIterations);
    state.SetLabel(effect);
}

void BM_FrameWithTwentyExplosionsOnAFullBoard(benchmark::State& state) { frameWithTwentyEffects(state, "bomb.plist"); }
void BM_FrameWithTwentySmokesOnAFullBoard(benchmark::State& state) { frameWithTwentyEffects(state, "smoke.plist"); }

}  // namespace

BENCHMARK(BM_FrameWithTwentyExplosionsOnAFullBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithTwentySmokesOnAFullBoard)->Unit(benchmark::kMillisecond);
