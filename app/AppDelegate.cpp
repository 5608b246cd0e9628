#include "app/AppDelegate.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/GLView.h"

#include "app/HelloWorld.h"
#include "common/GameFrames.h"
#include "common/SharedFrameCache.h"
#include "model/GameModel.h"
#include "screens/Game.h"

using namespace engine;

AppDelegate::AppDelegate() { Navigator::install(&navigator); }

AppDelegate::~AppDelegate() { Navigator::install(nullptr); }

bool AppDelegate::applicationDidFinishLaunching() {
    FileUtils::getInstance()->setInstalledResourceDir(INSTALLED_RESOURCE_DIR);
    Director* director = Director::getInstance();
    if (director->getOpenGLView() == nullptr) {
        director->setOpenGLView(GLView::createWithRect(WINDOW_TITLE, Rect(Vec2::ZERO, DESIGN_SIZE)));
    }
    // The splash waits for the sheet (its logo) and for its credits, which
    // take fontconfig, a CJK face and its glyphs: the two load side by side.
    // Started only once the window is open: opening it is a long exchange
    // with the X server, and work beside it delays the window more than it
    // gains.
    TextureCache::getInstance()->preloadImage(SHEET_TEXTURE);
    HelloWorld::preloadCredits();
    if (!loadSpriteSheet()) return false;

    initGameModel();
    // After the catalogue, which a kept hero's items are checked against.
    if (keepsHeroes && !keeper) keeper = std::make_unique<HeroKeeper>([this] { return navigator.hero().get(); });
    director->setAnimationInterval(FRAME_INTERVAL_SEC);
    addMuteKey();

    Scene* scene = Scene::create();
    scene->addChild(HelloWorld::create());
    director->runWithScene(scene);
    return true;
}

// Every screen takes its images from the sheets: without them the game
// cannot show anything, so start-up stops with one clear line instead of
// crashing. The title art and the help pages are only checked here; their
// screens load them. The help pages checked are those help will show: the
// player's language's, else the Chinese ones.
bool AppDelegate::loadSpriteSheet() {
    FileUtils* files = FileUtils::getInstance();
    if (files->getResourceRoot().empty()) {
        engine::report(files->describeMissingResources());
        return false;
    }
    for (const SheetFiles& sheet : {SheetFiles{SHEET_PLIST, SHEET_TEXTURE}, TITLE_SHEET, helpSheet()}) {
        if (!hasSheetFiles(sheet.plist, sheet.texture)) return false;
    }
    sharedFrameCache = SpriteFrameCache::getInstance();
    sharedFrameCache->addSpriteFramesWithFile(SHEET_PLIST, SHEET_TEXTURE);
    return hasEveryGameFrame();
}

bool AppDelegate::hasSheetFiles(const std::string& plist, const std::string& texture) {
    FileUtils* files = FileUtils::getInstance();
    const std::string plistPath = files->fullPathForFilename(plist);
    const std::string texturePath = files->fullPathForFilename(texture);
    if (files->isFileExist(plistPath) && files->isFileExist(texturePath)) return true;
    engine::report("zandorel: the sprite sheet is missing (", plistPath, ", ", texturePath, ")");
    return false;
}

// Screens take their frames without checking them: a frame missing from a
// sheet stops the launch here, before any screen is built.
bool AppDelegate::hasEveryGameFrame() {
    const bool resident = reportMissingFrames(SHEET_PLIST, missingGameFrames(*sharedFrameCache));
    const bool title =
        reportMissingFrames(TITLE_SHEET.plist, framesMissingFromList(titleFrameNames(), TITLE_SHEET.plist));
    const SheetFiles shownHelp = helpSheet();
    const bool help = reportMissingFrames(shownHelp.plist, framesMissingFromList(helpFrameNames(), shownHelp.plist));
    return resident && title && help;
}

// One line per frame; true when there is none.
bool AppDelegate::reportMissingFrames(const std::string& plist, const std::vector<std::string>& frames) {
    const std::string plistPath = FileUtils::getInstance()->fullPathForFilename(plist);
    for (const std::string& frame : frames) {
        engine::report("zandorel: the sprite sheet ", plistPath, " has no frame \"", frame, "\"");
    }
    return frames.empty();
}

// M, on every screen; a text box with the focus takes the key first, so a
// hero's name can hold an "m".
void AppDelegate::addMuteKey() {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](KeyCode keyCode, Event* /*event*/) {
        if (keyCode != KeyCode::KEY_M) return;
        SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
        audio->setMuted(!audio->isMuted());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, MUTE_KEY_PRIORITY);
}

// Only a game screen on top of the stack has a mission in play; under the
// menu or help it is paused already.
void AppDelegate::pauseRunningMission() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    for (Node* child : scene->getChildren()) {
        if (auto* game = dynamic_cast<Game*>(child)) game->pauseForLostFocus();
    }
}

void AppDelegate::applicationDidLoseFocus() {
    pauseRunningMission();
    HeroKeeper::keepNow();
}

void AppDelegate::applicationWillTerminate() {
    if (!keeper) return;
    keeper->keep();
    keeper->flush();
}

void AppDelegate::applicationDidEnterBackground() {
    pauseRunningMission();
    Director::getInstance()->stopAnimation();
    SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
}
