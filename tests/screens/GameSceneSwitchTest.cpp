// Two inputs handled between the same two frames, each of which would switch
// the scene on its own: once the first has asked for its switch, the second
// changes nothing. The pair leaves the same stack, the same screen on top and
// the same live objects as the first input alone.

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "app/AppDelegate.h"
#include "screens/GameMenu.h"
#include "screens/Help.h"

#include "../hud/ItemFixture.h"

namespace {

using engine::KeyCode;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using item_test::ItemFixture;
using item_test::ScriptedDraws;
using mission_test::Layout;

// The cell at row 3, column 0 is a 1: a click on it opens that cell alone.
const Layout LAYOUT = {"....", "....", "*...", "...."};

enum class Screen { GAME, MENU, HELP, OTHER };

void PrintTo(Screen screen, std::ostream* out) {
    constexpr const char* NAMES[] = {"game", "menu", "help", "other"};
    *out << NAMES[static_cast<int>(screen)];
}

struct Outcome {
    std::size_t stackDepth;
    Screen top;
    bool firstGameKept;       // the first game screen's scene is still held by the engine
    std::size_t itemsInBag;   // of the game screen on top, or under the menu
    std::size_t liveObjects;  // every reference-counted object alive
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "{depth " << o.stackDepth << ", top " << ::testing::PrintToString(o.top) << ", first game "
         << (o.firstGameKept ? "kept" : "gone") << ", items " << o.itemsInBag << ", live " << o.liveObjects << "}";
}

class GameSceneSwitchTest : public ItemFixture {
protected:
    using Input = std::function<void()>;

    static Screen shownScreen() {
        const Scene* scene = director()->getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return Screen::OTHER;
        const Node* screen = scene->getChildren().front();
        if (dynamic_cast<const Game*>(screen) != nullptr) return Screen::GAME;
        if (dynamic_cast<const GameMenu*>(screen) != nullptr) return Screen::MENU;
        if (dynamic_cast<const Help*>(screen) != nullptr) return Screen::HELP;
        return Screen::OTHER;
    }

    // A button of one of the screen's menus.
    static const Node* buttonOf(const Node* screen, int tag) {
        for (const Node* child : screen->getChildren()) {
            if (dynamic_cast<const engine::Menu*>(child) == nullptr) continue;
            if (const Node* found = child->getChildByTag(tag)) return found;
        }
        return nullptr;
    }

    static void press(KeyCode keyCode) {
        input().keyDown(keyCode);
        input().keyUp(keyCode);
    }

    // Plays a fresh mission (with the game menu open when asked), hands it
    // the inputs between two frames and runs the frame that follows.
    Outcome play(bool menuOpen, const std::vector<Input>& inputs) {
        startAfresh();
        menu_ = nullptr;
        // The first cell opened finds an item; no later draw passes.
        const ScriptedDraws draws({0, 0}, 32767);
        game_ = startGameWithLayout(LAYOUT);
        const RefPtr<Scene> firstGame(director()->getRunningScene());
        if (menuOpen) {
            press(KeyCode::KEY_ESCAPE);
            step();
            menu_ = director()->getRunningScene()->getChildren().front();
        }
        for (const Input& give : inputs) give();
        step();

        const Scene* top = director()->getRunningScene();
        const auto* gameOnTop = dynamic_cast<const Game*>(top->getChildren().front());
        const Game* shownGame = gameOnTop != nullptr ? gameOnTop : game_;
        return {director()->getSceneCount(), shownScreen(), firstGame->getReferenceCount() > 1,
                bagOf(shownGame)->getChildrenCount(), engine::Ref::liveCount()};
    }

    AppDelegate app_;
    Game* game_ = nullptr;
    const Node* menu_ = nullptr;
};

TEST_F(GameSceneSwitchTest, InputThatWouldSwitchAgainBeforeTheFirstSwitchIsIgnored) {
    const Input escape = [] { press(KeyCode::KEY_ESCAPE); };
    const Input f2 = [] { press(KeyCode::KEY_F2); };
    const Input menuButton = [this] {
        const Node* button = buttonOf(game_, Game::TAG_MENU_BUTTON);
        ASSERT_NE(button, nullptr);
        click(centreOf(button));
    };
    const Input focusLoss = [this] { app_.applicationDidLoseFocus(); };
    const Input findingClick = [this] { click(scenePointOf(game_, 3, 0)); };
    const Input helpButton = [this] {
        ASSERT_NE(menu_, nullptr);
        const Node* button = buttonOf(menu_, GameMenu::TAG_HELP);
        ASSERT_NE(button, nullptr);
        click(centreOf(button));
    };

    struct Case {
        const char* name;
        bool menuOpen;
        Input first;
        Input second;
        std::size_t stackDepth;
        Screen top;
        bool firstGameKept;
    };
    const Case cases[] = {
        {"two Escapes", false, escape, escape, 2, Screen::MENU, true},
        {"Escape, then \"菜单\"", false, escape, menuButton, 2, Screen::MENU, true},
        {"\"菜单\", then Escape", false, menuButton, escape, 2, Screen::MENU, true},
        {"a lost focus, then Escape", false, focusLoss, escape, 2, Screen::MENU, true},
        {"Escape, then a lost focus", false, escape, focusLoss, 2, Screen::MENU, true},
        {"Escape, then F2", false, escape, f2, 2, Screen::MENU, true},
        {"F2, then Escape", false, f2, escape, 1, Screen::GAME, false},
        {"F2, then a click that finds an item", false, f2, findingClick, 1, Screen::GAME, false},
        {"two clicks on the menu's help", true, helpButton, helpButton, 3, Screen::HELP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome alone = play(c.menuOpen, {c.first});
        const Outcome pair = play(c.menuOpen, {c.first, c.second});
        EXPECT_EQ(pair.stackDepth, c.stackDepth);
        EXPECT_EQ(pair.top, c.top);
        EXPECT_EQ(pair.firstGameKept, c.firstGameKept);
        EXPECT_EQ(pair.itemsInBag, 0U) << "nothing was found";
        EXPECT_EQ(pair, alone) << "the second input changed something";
    }
}

}  // namespace
