/*
 * Builds the title layer and routes all its buttons. init picks one face: without a hero only the
 * creation face is built. With a hero it adds the art and main menu, builds the setup and results
 * panels, calls HeroKeeper::keepNow and starts the music. Every button shares the one callback,
 * and menuCallback dispatches by tag, passing any tag it does not name to the setup panel.
 */
#include "screens/Title.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

#include "common/SharedFrameCache.h"
#include "model/HeroState.h"
#include "screens/FrameButton.h"
#include "screens/HeroKeeper.h"
#include "screens/Navigator.h"

using namespace engine;

namespace {

constexpr float TITLE_ART_SCALE = 2.0F;
constexpr float MAIN_MENU_X_EIGHTHS = 7.0F;
constexpr float MAIN_MENU_X_SHIFT = 45.0F;
constexpr float RANK_BUTTON_BELOW_QUARTER = 10.0F;
constexpr float LOWER_BUTTONS_X = 30.0F;
constexpr float MAIN_BUTTON_GAP = 20.0F;
// 战绩 stands just above 荣誉榜: the setup's no-items switch comes down to
// 224, and the read-outs fill the band left of the column.
constexpr float STATS_BUTTON_GAP = 4.0F;

}  // namespace

Title* Title::create(std::shared_ptr<HeroState> hero) {
    return createAutoreleasedWith<Title>([&hero](Title& title) {
        // The hero is moved in before init runs, because init chooses the face from hero_.
        title.hero_ = std::move(hero);
        return title.init();
    });
}

Scene* Title::createScene(std::shared_ptr<HeroState> hero) {
    Scene* scene = Scene::create();
    scene->addChild(Title::create(std::move(hero)));
    return scene;
}

bool Title::init() {
    if (!BaseScene::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    if (!hero_) {
        creationFace.build(visible, callback());
        return true;
    }
    addArtAndMainMenu(visible);
    setupPanel.build(visible, callback(), *hero_);
    resultsPanel.build(visible, callback(), *hero_);
    HeroKeeper::keepNow();
    SimpleAudioEngine::getInstance()->playBackgroundMusic(MUSIC, false);
    return true;
}

MenuItem::Callback Title::callback() {
    return [this](Ref* sender) { menuCallback(sender); };
}

void Title::addArtAndMainMenu(const Size& visible) {
    Sprite* art = spriteFromFrame("TITLE.png", IfFrameMissing::BLANK);
    // The art is centred across the width at three quarters of the height, drawn at twice its
    // size.
    art->setPosition(visible.width / 2, visible.height * 0.25F * 3);
    art->setScale(TITLE_ART_SCALE);
    addChild(art);
    Sprite* foreground = spriteFromFrame("Title02.png", IfFrameMissing::BLANK);
    foreground->setPosition(visible.width / 2, visible.height / 2);
    addChild(foreground);

    MenuItemImage* rank = frameButton("btn_rank.png", TAG_HONOUR_ROLL, callback());
    rank->setPosition(0.0F, visible.height * 0.25F - RANK_BUTTON_BELOW_QUARTER);
    MenuItemImage* stats = frameButton("btn_stats.png", TAG_STATS, callback());
    // Stats stands above rank by rank's height plus 4. Item positions are relative to the menu,
    // which sets the shared x.
    stats->setPosition(0.0F, rank->getPositionY() + rank->getContentSize().height + STATS_BUTTON_GAP);
    MenuItemImage* help = frameButton("btn_help.png", TAG_HELP, callback());
    help->setPosition(LOWER_BUTTONS_X, rank->getPositionY() - rank->getContentSize().height - MAIN_BUTTON_GAP);
    MenuItemImage* quit = frameButton("btn_end.png", TAG_QUIT, callback());
    // Quit is placed below help by half of help's height plus the gap, while help is placed below
    // rank by rank's full height.
    quit->setPosition(LOWER_BUTTONS_X, help->getPositionY() - help->getContentSize().height * 0.5F - MAIN_BUTTON_GAP);
    Menu* menu = Menu::create(quit, help, rank, stats);
    // The column's x is seven eighths of the width plus 45: at a width of 1024 that is 896 + 45 =
    // 941.
    menu->setPosition(visible.width * 0.125F * MAIN_MENU_X_EIGHTHS + MAIN_MENU_X_SHIFT, 0.0F);
    menu->setAnchorPoint(Vec2::ZERO);
    addChild(menu);
}

// Tags not listed, such as the difficulty caption, do nothing.
void Title::menuCallback(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (item == nullptr) return;
    switch (item->getTag()) {
        case TAG_QUIT: Director::getInstance()->end(); return;
        case TAG_HELP: showHelp(); return;
        case TAG_CONFIRM: creationFace.confirmName(); return;
        case TAG_RESULTS_TOGGLE: resultsPanel.fold(sender); return;
        case TAG_HONOUR_ROLL: Navigator::current().toHonourRoll(); return;
        case TAG_STATS: Navigator::current().toStats(); return;
        // Any tag not named above goes to the setup panel, which decides for itself what its own
        // tags do.
        default: setupPanel.press(item); return;
    }
}

// Pushed, so this face waits underneath as it is, and the music plays on.
void Title::showHelp() { Navigator::current().toHelp(); }
