// The honour-roll screen over a roll of 5,000 fallen heroes, through the
// software renderer and the headless view. Timed: building the screen (the
// file read and parsed, a row per record, the labels of the rows in view),
// the same with its first frame drawn, and a frame of dragging the page.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/director/Director.h"
#include "engine/events/InputRouter.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/ui/MenuItemFont.h"

#include "app/AppDelegate.h"
#include "common/SharedFrameCache.h"
#include "model/HonourRoll.h"
#include "screens/HeroScene.h"

using namespace engine;

namespace {

constexpr int RECORDS = 5000;
constexpr float FRAME_SEC = 1.0F / 60.0F;
// The text-menu size the title's creation face leaves behind.
constexpr int MENU_FONT_SIZE = 40;

// A working directory of its own holding a roll of RECORDS heroes, as the
// game reads it from the directory it was started in.
class RollDirectory {
public:
    RollDirectory()
        : previous_(std::filesystem::current_path()),
          path_(std::filesystem::temp_directory_path() / ("zandorel-bench-roll-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        std::ofstream roll(path_ / HONOUR_ROLL_FILE, std::ios::binary);
        roll << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HeroRank Pnum=\"" << RECORDS << "\">\n";
        for (int i = 1; i <= RECORDS; ++i) {
            roll << "    <PeoPle msNum=\"" << i % 97 << "\" time=\"" << 30 + i % 600 << "\" missionNum=\"" << 1 + i % 9
                 << "\" rank=\"0\" point=\"" << 7 * (i % 97) << "\">无名英雄" << i << "</PeoPle>\n";
        }
        roll << "</HeroRank>\n";
        std::filesystem::current_path(path_);
    }
    ~RollDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    RollDirectory(const RollDirectory&) = delete;
    RollDirectory& operator=(const RollDirectory&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

void prepare() {
    FileUtils::getInstance()->setResourceRoot(ZANDOREL_TEST_RESOURCE_DIR);
    if (sharedFrameCache == nullptr) {
        sharedFrameCache = SpriteFrameCache::getInstance();
        if (!sharedFrameCache->addSpriteFramesWithFile("PicLib.plist", "PicLib.picture")) std::abort();
    }
    MenuItemFont::setFontSize(MENU_FONT_SIZE);
}

// A fresh director with a headless view.
class Stage {
public:
    Stage() {
        Director* director = Director::getInstance();
        director->reset();
        view_.reset(GLView::createHeadless(AppDelegate::DESIGN_SIZE));
        director->setOpenGLView(view_.get());
    }
    ~Stage() {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

private:
    RefPtr<GLView> view_;
};

std::size_t rowCount(const HeroScene* roll) {
    return roll->getChildByTag(HeroScene::TAG_CONTENT)->getChildByTag(HeroScene::TAG_ROW_LIST)->getChildrenCount();
}

// The screen as the honour-roll button makes it, not yet on stage.
void BM_HonourRollBuild5000(benchmark::State& state) {
    prepare();
    const RollDirectory directory;
    std::size_t rows = 0;
    for (auto _ : state) {
        const HeroScene* roll = HeroScene::create();
        state.PauseTiming();
        rows = rowCount(roll);
        AutoreleasePool::getInstance().clear();  // frees the screen, untimed
        state.ResumeTiming();
    }
    if (rows != RECORDS) state.SkipWithError("not every record got its row");
}
BENCHMARK(BM_HonourRollBuild5000)->Unit(benchmark::kMillisecond);

// From the button's scene switch to the first drawn frame of the screen.
void BM_HonourRollBuildAndFirstFrame5000(benchmark::State& state) {
    prepare();
    const RollDirectory directory;
    bool drawn = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>();
        state.ResumeTiming();
        Director::getInstance()->runWithScene(HeroScene::createScene());
        Director::getInstance()->mainLoop(FRAME_SEC);
        state.PauseTiming();
        drawn = drawn && Director::getInstance()->getDrawnFrameCount() > 0;
        stage.reset();
        state.ResumeTiming();
    }
    if (!drawn) state.SkipWithError("a first frame was not drawn");
}
BENCHMARK(BM_HonourRollBuildAndFirstFrame5000)->Unit(benchmark::kMillisecond);

// One step of a quick left-button drag and the frame that shows it. The page
// goes up through the roll and back in strokes, so new rows keep coming into
// view and get their labels.
void BM_HonourRollDragFrame5000(benchmark::State& state) {
    prepare();
    const RollDirectory directory;
    const Stage stage;
    Director::getInstance()->runWithScene(HeroScene::createScene());
    Director::getInstance()->mainLoop(FRAME_SEC);
    const auto* roll = static_cast<HeroScene*>(Director::getInstance()->getRunningScene()->getChildren().front());
    const Node* page = roll->getChildByTag(HeroScene::TAG_CONTENT);
    InputRouter& input = *Director::getInstance()->getInputRouter();
    constexpr float LOW = 100.0F;
    constexpr float HIGH = 600.0F;
    constexpr float STEP = 25.0F;
    Vec2 cursor(500.0F, LOW);
    float direction = 1.0F;  // up: the later rows come into view
    input.mouseMoved(cursor);
    input.mouseButtonDown(0, cursor);
    for (auto _ : state) {
        const float next = cursor.y + direction * STEP;
        if (next > HIGH || next < LOW) {
            // A new stroke from the other end, as a player lifts the mouse.
            input.mouseButtonUp(0, cursor);
            cursor.y = direction > 0.0F ? LOW : HIGH;
            input.mouseMoved(cursor);
            input.mouseButtonDown(0, cursor);
        }
        cursor.y += direction * STEP;
        input.mouseMoved(cursor);
        Director::getInstance()->mainLoop(FRAME_SEC);
        if (page->getPositionY() >= roll->getTopY()) direction = -1.0F;
        if (page->getPositionY() <= 0.0F) direction = 1.0F;
    }
    input.mouseButtonUp(0, cursor);
}
BENCHMARK(BM_HonourRollDragFrame5000)->Unit(benchmark::kMicrosecond);

}  // namespace
