#include "screens/Game.h"

#include <algorithm>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"

#include "common/SharedFrameCache.h"
#include "common/Translation.h"
#include "hud/Bag.h"
#include "hud/DeshBar.h"
#include "hud/MissionResults.h"
#include "hud/Stuff.h"
#include "minefield/BoardLayer.h"
#include "model/HeroState.h"
#include "screens/HeroKeeper.h"
#include "screens/MissionRecord.h"
#include "screens/Navigator.h"
#include "screens/SaveFailureReason.h"

using namespace engine;

namespace {

constexpr const char* BANNER_FRAME = "help_banner.png";
constexpr float BANNER_TOP_MARGIN = 10.0F;
// The banner counts as hidden while it stands this close to the right edge.
constexpr float BANNER_HIDDEN_MARGIN = 2.0F;
constexpr const char* MENU_TEXT = N_("菜单");
constexpr const char* CONTROLS_TEXT = N_("操作");
constexpr const char* CONTROLS_BACK_TEXT = N_("收回>");
// The controls button is placed at the text-menu size in force, then shrunk
// about that point.
constexpr int CONTROLS_FONT_SIZE = 25;
// Shrunk, it stands right of the board; a word wider than "操作" moves right
// rather than over the board, keeping this gap.
constexpr float CONTROLS_BOARD_GAP = 6.0F;
constexpr int MENU_Z_ORDER = 20;

// Centred under the board, clear of the menu button.
constexpr float KEEP_NOTICE_X = Game::BOARD_X + Game::BOARD_SIDE * 0.5F;
constexpr float KEEP_NOTICE_Y = Game::BOARD_Y * 0.5F;
constexpr const char* KEEP_NOTICE_FONT = NC_("font family", "黑体");
constexpr float KEEP_NOTICE_FONT_SIZE = 20.0F;
constexpr Color3B KEEP_FAILED_COLOR{255, 120, 100};
constexpr Color3B KEEP_WORKS_COLOR{150, 220, 130};
constexpr float KEEP_WORKS_FADE_SEC = 0.5F;

constexpr Color4B GUARD_NOTICE_COLOR{0, 0, 0, 40};
constexpr const char* GUARD_TEXT = N_("下一次鼠标左键\n触雷不会爆炸");
constexpr const char* GUARD_FONT = NC_("font family", "黑体");
constexpr float GUARD_FONT_SIZE = 35.0F;
constexpr float GUARD_TEXT_RAISE = 140.0F;

constexpr const char* KEEP_KEY = "keep";
constexpr const char* EMPTY_BOARD_KEY = "emptyBoard";

}  // namespace

Game* Game::create(std::shared_ptr<HeroState> hero, int mineCount, int rowCount, int columnCount) {
    return createAutoreleased<Game>(std::move(hero), mineCount, rowCount, columnCount);
}

Scene* Game::createScene(std::shared_ptr<HeroState> hero, int mineCount, int rowCount, int columnCount) {
    Game* game = create(std::move(hero), mineCount, rowCount, columnCount);
    if (game == nullptr) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(game);
    return scene;
}

Scene* Game::createScene(std::shared_ptr<HeroState> hero, const SavedMission& mission,
                         const std::vector<SavedItem>& items) {
    Game* game = create(std::move(hero), mission.mineCount, mission.rowCount, mission.columnCount);
    if (game == nullptr) return nullptr;
    game->restore(mission, items);
    Scene* scene = Scene::create();
    scene->addChild(game);
    return scene;
}

// Nothing is armed to keep: the kept mission is what was just read.
void Game::restore(const SavedMission& mission, const std::vector<SavedItem>& items) {
    BoardLayer* shownBoard = board();
    Minefield& field = shownBoard->minefield();
    field.setNoGuess(mission.noGuess);
    field.removeListener(this);
    field.restore(mission.cells, mission.firstClickPending, mission.noGuessGuaranteed);
    field.setElapsedSec(mission.elapsedSec);
    field.addListener(this);
    shownBoard->setScale(mission.boardScale);
    shownBoard->setPosition(mission.boardX, mission.boardY);
    statusBar()->showAll();
    if (Bag* shownBag = bag()) shownBag->restoreItems(items);
}

std::optional<SavedMission> Game::savedMission() const {
    const DeshBar* bar = statusBar();
    const BoardLayer* shownBoard = board();
    // A cleared mission is over. A fall is no clear, even on a cleared
    // board: the fallen hero is on the honour roll by now and kept nowhere.
    if (missionCleared) return std::nullopt;
    const Minefield& field = shownBoard->minefield();
    SavedMission mission;
    mission.mineCount = field.mineCount();
    mission.rowCount = field.rows();
    mission.columnCount = field.columns();
    mission.noGuess = field.noGuess();
    mission.noGuessGuaranteed = field.noGuessGuaranteed();
    // A search still placing the mines is started again by the next click.
    mission.firstClickPending = field.firstClickPending();
    mission.cells = field.savedCells();
    mission.elapsedSec = bar->elapsedTime();
    mission.boardScale = shownBoard->getScale();
    mission.boardX = shownBoard->getPositionX();
    mission.boardY = shownBoard->getPositionY();
    return mission;
}

std::vector<SavedItem> Game::savedItems(const HeroState& hero) const {
    const Bag* shownBag = bag();
    return shownBag == nullptr ? std::vector<SavedItem>{} : shownBag->savedItems(hero.carriedItems);
}

bool Game::init(std::shared_ptr<HeroState> hero, int mineCount, int rowCount, int columnCount) {
    if (!BaseScene::init()) return false;
    hero_ = std::move(hero);
    addBoardAndStatusBar(mineCount, rowCount, columnCount);
    if (getChildByTag(TAG_STATUS_BAR) == nullptr) return false;
    if (!addBannerAndButtons()) return false;
    addGuardNotice();
    addMenuKey();
    board()->minefield().addListener(this);
    HeroKeeper::setMissionInPlay(this);
    return true;
}

void Game::cellChanged(int /*cell*/, Change /*change*/) { keepSoon(); }

// One write for everything that changes until it is due.
void Game::keepSoon() {
    if (isScheduled(KEEP_KEY)) return;
    scheduleOnce([](float /*elapsedSec*/) { HeroKeeper::keepNow(); }, KEEP_INTERVAL_SEC, KEEP_KEY);
}

// The hero is written off the frame, where nothing may touch the screen:
// the keeper tells the screen at the frame after a write settled. A write
// queued since then will tell its own outcome.
void Game::tellKeepingNews() {
    if (HeroKeeper::writing()) return;
    const HeroKeeper::KeepingNews news = HeroKeeper::keepingNews();
    switch (news.kind) {
        case HeroKeeper::KeepingNews::Kind::NOTHING: return;
        case HeroKeeper::KeepingNews::Kind::FAILS:
            showKeepNotice(std::string(tr(KEEP_FAILED_TEXT)) + saveFailureReason(news.error), true);
            return;
        case HeroKeeper::KeepingNews::Kind::WORKS_AGAIN: showKeepNotice(tr(KEEP_WORKS_TEXT), false); return;
    }
}

// A lasting notice stays until another replaces it; the other kind fades.
void Game::showKeepNotice(const std::string& text, bool lasting) {
    auto* shown = static_cast<Label*>(getChildByTag(TAG_KEEP_NOTICE));
    if (shown != nullptr && shown->getString() == text) return;
    if (shown != nullptr) shown->removeFromParent();
    Label* notice = Label::create(text, KEEP_NOTICE_FONT, KEEP_NOTICE_FONT_SIZE, Size::ZERO, TextHAlignment::LEFT,
                                  TextVAlignment::TOP);
    notice->setPosition(KEEP_NOTICE_X, KEEP_NOTICE_Y);
    notice->setColor(lasting ? KEEP_FAILED_COLOR : KEEP_WORKS_COLOR);
    addChild(notice, MENU_Z_ORDER, TAG_KEEP_NOTICE);
    if (lasting) return;
    notice->runAction(Sequence::create(DelayTime::create(KEEP_WORKS_NOTICE_SEC), FadeOut::create(KEEP_WORKS_FADE_SEC),
                                       CallFunc::create([notice] { notice->removeFromParent(); })));
}

void Game::addBoardAndStatusBar(int mineCount, int rowCount, int columnCount) {
    BoardLayer* board =
        BoardLayer::create(mineCount, rowCount, columnCount, hero_.get(), hero_ != nullptr && !hero_->noItems);
    if (board == nullptr) return;
    addChild(board, 0, TAG_BOARD);
    board->setPosition(BOARD_X, BOARD_Y);
    board->setHost(this);
    board->setDeadZones({BOARD_DEAD_ZONES.begin(), BOARD_DEAD_ZONES.end()});
    board->minefield().setNoGuess(noGuessMissions);
    const int longerSide = std::max(rowCount, columnCount);
    board->setScale(BOARD_SIDE / (static_cast<float>(longerSide) * BoardLayer::CELL_PITCH));
    DeshBar* bar = DeshBar::create(board, hero_.get(), [this](MissionResults results) {
        results.recordFailure = fallRecordFailure;
        return Navigator::current().toMissionEnd(false, results);
    });
    if (bar != nullptr) addChild(bar, 0, TAG_STATUS_BAR);
}

// False when the banner's image is missing.
bool Game::addBannerAndButtons() {
    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* banner = spriteFromFrame(BANNER_FRAME, IfFrameMissing::NO_SPRITE);
    if (banner == nullptr) return false;
    banner->setPosition(visible.width, visible.height - banner->getContentSize().height - BANNER_TOP_MARGIN);
    banner->setAnchorPoint(Vec2::ZERO);
    addChild(banner, 0, TAG_BANNER);

    const MenuItem::Callback onPress = [this](Ref* sender) { onButton(sender); };
    MenuItemFont* menuButton = MenuItemFont::create(tr(MENU_TEXT), onPress);
    const Size menuSize = menuButton->getContentSize();
    menuButton->setPosition(menuSize.width, menuSize.height);
    menuButton->setTag(TAG_MENU_BUTTON);

    MenuItemFont* controlsButton = MenuItemFont::create(tr(CONTROLS_TEXT), onPress);
    const Size controlsSize = controlsButton->getContentSize();
    controlsButton->setPosition(visible.width - controlsSize.width, visible.height - controlsSize.height);
    controlsButton->setTag(TAG_CONTROLS_BUTTON);
    controlsButton->setFontSizeObj(CONTROLS_FONT_SIZE);
    const float clearOfBoardX = BOARD_X + BOARD_SIDE + CONTROLS_BOARD_GAP + controlsButton->getContentSize().width / 2;
    if (controlsButton->getPositionX() < clearOfBoardX) controlsButton->setPositionX(clearOfBoardX);

    Menu* menu = Menu::create(menuButton, controlsButton);
    menu->setPosition(Vec2::ZERO);
    menu->setAnchorPoint(Vec2::ZERO);
    addChild(menu, MENU_Z_ORDER);
    return true;
}

void Game::addGuardNotice() {
    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* notice = LayerColor::create(GUARD_NOTICE_COLOR);
    notice->setVisible(false);
    addChild(notice, 0, TAG_GUARD_NOTICE);
    Label* text = Label::create(tr(GUARD_TEXT), GUARD_FONT, GUARD_FONT_SIZE, Size::ZERO, TextHAlignment::LEFT,
                                TextVAlignment::TOP);
    text->setPosition(visible.width * 0.5F, visible.height * 0.5F + GUARD_TEXT_RAISE);
    notice->addChild(text);
}

void Game::showGuardNotice() {
    if (hero_ != nullptr) getChildByTag(TAG_GUARD_NOTICE)->setVisible(hero_->mineGuardArmed());
}

void Game::boardCleared() { endClearedMission(); }

// The record is stored at the fall, before the reveal: the game may end
// during it (a quit, a logout, a kill), and the fallen hero must neither
// outlive it as a kept hero nor lose its record.
void Game::heroFell(std::optional<int> /*lastBlow*/) {
    if (hero_ == nullptr) return;
    recordInStats(MissionOutcome::FALLEN);
    const HonourSaveResult saved = mission_record::fallen(*hero_, MissionResults::collect(*board()));
    if (!saved.stored) fallRecordFailure = saved.error;
    Navigator::current().heroFell();
}

// The model has stopped its chains: mines still due would take health from
// a hero who has won the mission.
void Game::endClearedMission() {
    DeshBar* bar = statusBar();
    if (!bar->beginMissionEnd()) return;
    missionCleared = true;
    MissionResults results = MissionResults::collect(*board());
    results.records = recordInStats(MissionOutcome::CLEARED);
    if (hero_ != nullptr) mission_record::cleared(*hero_, results);
    // Shown during the fade; the results above do not count them.
    board()->minefield().flagRemainingMines();
    Navigator::current().toMissionEnd(true, results)();
}

std::optional<RecordsLine> Game::recordInStats(MissionOutcome outcome) {
    const Minefield& field = board()->minefield();
    if (inStats || hero_ == nullptr || field.effectiveClicks() == 0) return std::nullopt;
    inStats = true;
    return mission_record::addToStats(mission_record::statsEntry(field, *hero_, outcome));
}

void Game::giveUpMission() { recordInStats(MissionOutcome::ABANDONED); }

void Game::onButton(Ref* sender) {
    const auto* item = dynamic_cast<Node*>(sender);
    if (item == nullptr) return;
    if (item->getTag() == TAG_MENU_BUTTON) openMenu();
    if (item->getTag() == TAG_CONTROLS_BUTTON) toggleBanner(sender);
}

// Escape opens the menu as its button does; the listener pauses with the
// screen, so it is deaf while the menu is shown.
void Game::addMenuKey() {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode keyCode, Event* /*event*/) {
        if (keyCode == KeyCode::KEY_ESCAPE) openMenu();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Pushed, so the engine pauses this mission underneath: its clock, its
// animations and its pending explosions wait until the menu is popped.
void Game::openMenu() {
    HeroKeeper::keepNow();
    const BoardLayer* shownBoard = board();
    const Minefield& field = shownBoard->minefield();
    Navigator::current().toMissionMenu(field.mineCount(), field.rows(), field.columns(), [this] { giveUpMission(); });
}

// An ending mission has already asked for its end screen, so the pending
// switch covers it too.
void Game::pauseForLostFocus() {
    const DeshBar* bar = statusBar();
    if (!isRunning() || Director::getInstance()->isSceneSwitchPending() || (bar && bar->missionEndBegun())) return;
    openMenu();
}

// Decided by where the banner stands now, so a second press while it is
// still sliding takes it from wherever it is.
void Game::toggleBanner(Ref* sender) {
    auto* button = static_cast<MenuItemFont*>(sender);
    Node* banner = getChildByTag(TAG_BANNER);
    const float visibleWidth = Director::getInstance()->getVisibleSize().width;
    if (banner->getPositionX() > visibleWidth - BANNER_HIDDEN_MARGIN) {
        banner->runAction(MoveBy::create(BANNER_SLIDE_SEC, Vec2(-BANNER_TRAVEL, 0.0F)));
        button->setString(tr(CONTROLS_BACK_TEXT));
    } else {
        banner->runAction(MoveBy::create(BANNER_SLIDE_SEC, Vec2(BANNER_TRAVEL, 0.0F)));
        button->setString(tr(CONTROLS_TEXT));
    }
}

// Kept as it starts, so a hero who quits at once keeps the mission too. A
// hero kept while it fell falls now. A board without cells has nothing to
// clear: it ends as cleared at once.
void Game::onEnter() {
    BaseScene::onEnter();
    restartRequested = false;
    HeroKeeper::watchWrites([this] { tellKeepingNews(); });
    HeroKeeper::keepNow();
    board()->minefield().endIfHeroFallen();
    if (hero_ != nullptr && !watchingVitals) watchingVitals = hero_->watch([this] { showGuardNotice(); });
    showGuardNotice();
    if (!board()->minefield().hasCells()) {
        scheduleOnce([this](float /*elapsedSec*/) { endClearedMission(); }, CLEAR_CHECK_SEC, EMPTY_BOARD_KEY);
    }
}

void Game::onExit() {
    if (hero_ != nullptr) {
        if (Bag* bag = this->bag()) bag->saveToHero();
        if (watchingVitals) hero_->stopWatching(*watchingVitals);
    }
    watchingVitals.reset();
    HeroKeeper::watchWrites(nullptr);
    BaseScene::onExit();
}

// A board kept alive past its screen must not call back into it.
Game::~Game() {
    if (BoardLayer* shownBoard = board()) {
        shownBoard->setHost(nullptr);
        shownBoard->minefield().removeListener(this);
    }
    HeroKeeper::missionGone(this);
}

bool Game::bagHasRoom() const {
    const Bag* shownBag = bag();
    return shownBag != nullptr && shownBag->getChildrenCount() < Bag::CAPACITY;
}

std::optional<std::string> Game::bagFoundItem(const Vec2& worldStart) {
    Bag* shownBag = bag();
    Stuff* item = shownBag == nullptr ? nullptr : Stuff::createFound();
    if (item == nullptr) return std::nullopt;
    std::string name = item->entryName;
    item->setPosition(worldStart);
    shownBag->addItem(item);
    return name;
}

void Game::afterOpening() {
    if (Bag* shownBag = bag()) shownBag->applyCarriedEffects();
}

bool Game::restartMission() {
    const BoardLayer* shownBoard = board();
    if (shownBoard == nullptr) return false;
    // Recorded first: the switch may let go of this screen at once.
    giveUpMission();
    const Minefield& field = shownBoard->minefield();
    return Navigator::current().toNewMission(field.mineCount(), field.rows(), field.columns());
}

BoardLayer* Game::board() const { return static_cast<BoardLayer*>(getChildByTag(TAG_BOARD)); }

DeshBar* Game::statusBar() const { return static_cast<DeshBar*>(getChildByTag(TAG_STATUS_BAR)); }

Bag* Game::bag() const {
    const DeshBar* bar = statusBar();
    return bar == nullptr ? nullptr : static_cast<Bag*>(bar->getChildByTag(DeshBar::TAG_BAG));
}
