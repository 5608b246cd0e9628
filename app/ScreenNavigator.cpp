/*
 * Turns each request from the screens into a Director call. replaceScene serves moves that leave
 * the previous screen behind; pushScene serves stats, help and the mission menu, which return
 * through back's popScene. The living hero is held in a shared pointer that heroBegins sets and
 * heroFell clears, and it is handed to each screen built.
 */
#include "app/ScreenNavigator.h"

#include <utility>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/transitions/TransitionFade.h"

#include "screens/Game.h"
#include "screens/GameMenu.h"
#include "screens/GameOver.h"
#include "screens/Help.h"
#include "screens/HeroScene.h"
#include "screens/StatsScreen.h"
#include "screens/Title.h"

using namespace engine;

void ScreenNavigator::heroBegins(std::unique_ptr<HeroState> hero) { hero_ = std::move(hero); }

void ScreenNavigator::heroFell() { hero_.reset(); }

void ScreenNavigator::toTitle() { Director::getInstance()->replaceScene(Title::createScene(hero_)); }

void ScreenNavigator::toHonourRoll() { Director::getInstance()->replaceScene(HeroScene::createScene()); }

void ScreenNavigator::toStats() {
    // The close callback goes through Navigator::current(), so it pops with whichever navigator is
    // installed when it runs.
    Director::getInstance()->pushScene(StatsScreen::createScene(hero_.get(), [] { Navigator::current().back(); }));
}

void ScreenNavigator::toHelp() { Director::getInstance()->pushScene(Help::createScene()); }

void ScreenNavigator::back() { Director::getInstance()->popScene(); }

// When Game::createScene gives null, replaceWith keeps the running scene and returns false.
bool ScreenNavigator::toNewMission(int mineCount, int rowCount, int columnCount) {
    return replaceWith(Game::createScene(hero_, mineCount, rowCount, columnCount));
}

bool ScreenNavigator::toKeptMission(const SavedMission& mission, const std::vector<SavedItem>& items) {
    return replaceWith(Game::createScene(hero_, mission, items));
}

void ScreenNavigator::toMissionMenu(int mineCount, int rowCount, int columnCount, std::function<void()> giveUp) {
    Scene* scene = Scene::create();
    scene->addChild(GameMenu::create(mineCount, rowCount, columnCount, std::move(giveUp)));
    Director::getInstance()->pushScene(scene);
}

Navigator::Switch ScreenNavigator::toMissionEnd(bool cleared, const MissionResults& results) {
    // The RefPtr keeps the end scene alive inside the returned switch, so it is built now and
    // shown only when the caller runs the switch.
    RefPtr<Scene> end(Scene::create());
    end->addChild(
        GameOver::create(cleared, results.flagPositions, results.pointsPerMine, results.boardScale, results.recordFailure,
                                  results.records));
    if (!cleared) return [end] { Director::getInstance()->replaceScene(end.get()); };
    // Only a cleared mission fades in, over CLEARED_FADE_SEC; a lost one switches at once.
    return [end] { Director::getInstance()->replaceScene(TransitionFade::create(Game::CLEARED_FADE_SEC, end.get())); };
}

bool ScreenNavigator::replaceWith(Scene* scene) {
    if (scene == nullptr) return false;
    Director::getInstance()->replaceScene(scene);
    return true;
}
