// The window losing the focus or being minimised, as the application hears
// of it: a mission in play waits under the game menu, with its clock
// stopped; the title screen, the menu itself and the end of a mission are
// left as they are.

#include <gtest/gtest.h>

#include "engine/events/EventKeyboard.h"

#include "app/AppDelegate.h"
#include "screens/GameMenu.h"
#include "screens/Title.h"

#include "../hud/MissionFixture.h"

namespace {

using engine::KeyCode;
using engine::Scene;
using mission_test::Layout;
using mission_test::MissionFixture;

// Opening the bottom-right corner floods every safe cell.
const Layout ONE_MINE = {"*...", "....", "....", "...."};

class FocusPauseTest : public MissionFixture {
protected:
    enum class Loss { Focus, Minimised, FocusThenMinimised };

    // Tells the application as the window does; a minimised window comes
    // back before the next frame is run.
    void lose(Loss loss) {
        if (loss != Loss::Minimised) app_.applicationDidLoseFocus();
        if (loss == Loss::Focus) return;
        app_.applicationDidEnterBackground();
        step(10);
        app_.applicationWillEnterForeground();
    }

    template <class Screen>
    static Screen* shown() {
        const Scene* scene = director()->getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<Screen*>(scene->getChildren().front());
    }

    AppDelegate app_;
};

TEST_F(FocusPauseTest, AMissionInPlayWaitsUnderOneMenuWithItsClockStopped) {
    for (const Loss loss : {Loss::Focus, Loss::Minimised, Loss::FocusThenMinimised}) {
        SCOPED_TRACE(static_cast<int>(loss));
        director()->reset();
        director()->setOpenGLView(&view());
        Game* game = startGameWithLayout(ONE_MINE);
        step(framesIn(1.2F));  // past the clock's first whole second
        const DeshBar* bar = statusBarOf(game);
        const float clock = bar->elapsedTime();
        ASSERT_GT(clock, 0.0F);

        lose(loss);
        app_.applicationDidLoseFocus();  // a second report before the switch
        step();
        ASSERT_NE(shown<GameMenu>(), nullptr) << "the menu comes up as \"菜单\" brings it";
        EXPECT_EQ(director()->getSceneCount(), 2U) << "one menu, over the game";
        step(framesIn(2.0F));
        EXPECT_EQ(bar->elapsedTime(), clock) << "the clock stands still under the menu";

        app_.applicationDidLoseFocus();  // losing the focus again while the menu is shown
        step();
        EXPECT_EQ(director()->getSceneCount(), 2U) << "no second menu";

        input().keyDown(KeyCode::KEY_ESCAPE);
        input().keyUp(KeyCode::KEY_ESCAPE);
        step();
        ASSERT_EQ(shown<Game>(), game) << "Escape resumes the mission";
        step(framesIn(1.0F));
        EXPECT_GT(bar->elapsedTime(), clock + 0.5F) << "the clock runs again";
    }
}

TEST_F(FocusPauseTest, TheTitleAndTheEndOfAMissionAreLeftAsTheyAre) {
    for (const Loss loss : {Loss::Focus, Loss::Minimised}) {
        SCOPED_TRACE(static_cast<int>(loss));
        director()->reset();
        director()->setOpenGLView(&view());
        runScene(Title::createScene(navigator.hero()));
        lose(loss);
        step(2);
        EXPECT_NE(shown<Title>(), nullptr);
        EXPECT_EQ(director()->getSceneCount(), 1U);

        director()->reset();
        director()->setOpenGLView(&view());
        Game* game = startGameWithLayout(ONE_MINE);
        cellAt(game, 3, 3).open();
        step(framesIn(0.2F));
        ASSERT_TRUE(fadeRunning()) << "the cleared mission fades out";
        lose(loss);
        step(2);
        EXPECT_EQ(director()->getSceneCount(), 1U) << "no menu over a mission that has ended";

        step(framesIn(2.0F));
        ASSERT_NE(shownGameOver(), nullptr);
        lose(loss);
        step(2);
        EXPECT_NE(shownGameOver(), nullptr);
        EXPECT_EQ(director()->getSceneCount(), 1U);
    }
}

}  // namespace
