#include <SDL.h>
#include <chrono>
#include <functional>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "engine/base/Ref.h"
#include "engine/platform/SdlGLView.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// SDL's dummy driver saves every picture the window is given as a file in
// the working directory when SDL_VIDEO_DUMMY_SAVE_FRAMES is set: the test
// counts them in a folder of its own.
class SdlGLViewTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1); }
    void TearDown() override { unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES"); }

    int picturesGiven() const {
        int count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path()))
            count += entry.is_regular_file();
        return count;
    }

    static void expose(engine::GLView& view) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&event);
        view.pollEvents();
    }

    const ScratchDirectory folder_{ScratchDirectory::Enter::YES};
};

// Before the first frame the window's buffer is empty: showing it would cost
// the X server's slowest copy for a black picture. Once a frame was shown,
// an expose (the window uncovered) must give it back whole.
TEST_F(SdlGLViewTest, AnExposeRepaintsTheWindowOnlyOnceAFrameWasShown) {
    const engine::Rect frame(0.0F, 0.0F, 1024.0F, 700.0F);
    engine::RefPtr<engine::GLView> view(engine::GLView::createWithRect("Zandorel", frame));
    ASSERT_NE(view.get(), nullptr);

    expose(*view);
    EXPECT_EQ(picturesGiven(), 0);

    view->getRenderer()->beginFrame(frame);
    view->getRenderer()->endFrame();
    ASSERT_EQ(picturesGiven(), 1);

    expose(*view);
    EXPECT_EQ(picturesGiven(), 2);
}

// Another thread's news must not wait out the loop's sleep.
TEST_F(SdlGLViewTest, ItsWakerEndsAWaitFromAnotherThread) {
    engine::RefPtr<engine::GLView> view(engine::GLView::createWithRect("Zandorel", engine::Rect(0, 0, 64, 64)));
    ASSERT_NE(view.get(), nullptr);
    const std::function<void()> wake = view->getWaker();
    ASSERT_TRUE(wake);
    view->pollEvents();
    constexpr float LONG_WAIT_SEC = 30.0F;
    const auto start = std::chrono::steady_clock::now();
    std::thread waker(wake);
    view->waitEvents(LONG_WAIT_SEC);
    waker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the wait ran its course";
    view->pollEvents();
    EXPECT_FALSE(view->windowShouldClose()) << "the wake is not an event of the window";
}

}  // namespace
