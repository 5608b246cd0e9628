// The cost of drawing the largest board: 49 × 49 cells of 40 × 40 units,
// scaled to 650 units, through the software renderer; and the time from
// nothing to the first drawn frame of that board in a real window.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/SdlTexture.h"
#include "engine/render/GLView.h"

#include "app/AppDelegate.h"

namespace {

using engine::Director;
using engine::RefPtr;

constexpr int CELLS = 49;
constexpr float CELL_UNITS = 40.0F;
constexpr float BOARD_UNITS = 650.0F;
constexpr int KINDS = 10;  // covered, flagged, opened 0–8… as in the sprite sheet
constexpr float FRAME_SEC = 1.0F / 60.0F;

// One atlas of KINDS cell images side by side, like the game's sprite sheet.
RefPtr<engine::SdlTexture> makeAtlas() {
    const int side = static_cast<int>(CELL_UNITS);
    engine::SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, side * KINDS, side, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int kind = 0; kind < KINDS; ++kind) {
        const SDL_Rect cell{kind * side, 0, side, side};
        const auto shade = static_cast<Uint8>(60 + kind * 19);
        SDL_FillRect(surface.get(), &cell, SDL_MapRGBA(surface->format, shade, 255 - shade, 128, 255));
        const SDL_Rect inner{kind * side + 4, 4, side - 8, side - 8};
        SDL_FillRect(surface.get(), &inner, SDL_MapRGBA(surface->format, shade, shade, 255 - shade, 200));
    }
    return RefPtr<engine::SdlTexture>(engine::SdlTexture::createWithSurface(std::move(surface)));
}

struct Board {
    std::vector<RefPtr<engine::SpriteFrame>> frames;
    std::vector<engine::Sprite*> cells;  // owned by the scene
};

engine::Scene* buildBoardScene(Board& board) {
    const RefPtr<engine::SdlTexture> atlas = makeAtlas();
    for (int kind = 0; kind < KINDS; ++kind) {
        board.frames.emplace_back(engine::SpriteFrame::create(
            atlas.get(), {static_cast<float>(kind) * CELL_UNITS, 0.0F, CELL_UNITS, CELL_UNITS}));
    }
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setScale(BOARD_UNITS / (CELLS * CELL_UNITS));
    layer->setPosition((AppDelegate::DESIGN_SIZE.width - BOARD_UNITS) / 2.0F, 25.0F);
    scene->addChild(layer);
    for (int row = 0; row < CELLS; ++row) {
        for (int column = 0; column < CELLS; ++column) {
            engine::Sprite* cell = engine::Sprite::createWithSpriteFrame(board.frames[(row + column) % KINDS].get());
            cell->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            cell->setPosition(static_cast<float>(column) * CELL_UNITS, static_cast<float>(row) * CELL_UNITS);
            layer->addChild(cell);
            board.cells.push_back(cell);
        }
    }
    return scene;
}

class BoardFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        director()->reset();
        director()->setOpenGLView(engine::GLView::createHeadless(AppDelegate::DESIGN_SIZE));
        director()->runWithScene(buildBoardScene(board_));
        director()->mainLoop(FRAME_SEC);
    }
    void TearDown(benchmark::State&) override {
        board_ = {};
        director()->reset();
    }

protected:
    static Director* director() { return Director::getInstance(); }
    Board board_;
};

// Everything repainted: what a scene switch or a window resize costs.
BENCHMARK_DEFINE_F(BoardFixture, FullRedraw)(benchmark::State& state) {
    for (auto _ : state) {
        director()->invalidateAll();
        director()->mainLoop(FRAME_SEC);
    }
    state.counters["drawn"] = static_cast<double>(director()->getDrawnFrameCount());
}
BENCHMARK_REGISTER_F(BoardFixture, FullRedraw)->Unit(benchmark::kMillisecond);

// One cell changes image, as when the pointer moves onto it.
BENCHMARK_DEFINE_F(BoardFixture, OneCellChanged)(benchmark::State& state) {
    int flip = 0;
    for (auto _ : state) {
        board_.cells[CELLS * CELLS / 2]->setSpriteFrame(board_.frames[static_cast<std::size_t>(flip)].get());
        flip = 1 - flip;
        director()->mainLoop(FRAME_SEC);
    }
}
BENCHMARK_REGISTER_F(BoardFixture, OneCellChanged)->Unit(benchmark::kMicrosecond);

// Nothing changed: the frame must cost next to nothing.
BENCHMARK_DEFINE_F(BoardFixture, IdleFrame)(benchmark::State& state) {
    for (auto _ : state) director()->mainLoop(FRAME_SEC);
}
BENCHMARK_REGISTER_F(BoardFixture, IdleFrame)->Unit(benchmark::kMicrosecond);

// Seconds from no video at all to the board's first frame in a real window
// (the dummy driver's when there is no display); -1 when no window opens.
double startUpSeconds() {
    const auto start = std::chrono::steady_clock::now();
    engine::GLView* view = engine::GLView::createWithRect("Zandorel", {0.0F, 0.0F, 1024.0F, 700.0F});
    if (!view) return -1.0;
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    Board board;
    director->runWithScene(buildBoardScene(board));
    director->mainLoop(FRAME_SEC);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each start-up runs in a fresh child process, so that nothing is warm but
// the system's own caches.
void StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            const double seconds = startUpSeconds();
            [[maybe_unused]] const ssize_t written = write(channel[1], &seconds, sizeof(seconds));
            _exit(0);
        }
        double seconds = -1.0;
        [[maybe_unused]] const ssize_t received = read(channel[0], &seconds, sizeof(seconds));
        waitpid(child, nullptr, 0);
        close(channel[0]);
        close(channel[1]);
        if (seconds < 0.0) {
            state.SkipWithError("no window");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
