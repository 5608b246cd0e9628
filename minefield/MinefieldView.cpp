// Sections: building; stepping the model; the model's news; the hint;
// banners; the mission's end; hit tests; restart and the bag.
#include "minefield/MinefieldView.h"

#include <cmath>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "common/Translation.h"
#include "minefield/BoardHint.h"
#include "minefield/BoardHost.h"
#include "minefield/CellFrame.h"
#include "minefield/FallReveal.h"
#include "model/HeroState.h"

using namespace engine;

namespace {

constexpr const char* CLOCK_KEY = "missionClock";
constexpr float CLOCK_TICK_SEC = 1.0F;
// Long enough to read before it fades.
constexpr float NO_GUARANTEE_SHOWN_SEC = 1.5F;
// The hint's mark: a bright frame around the cell, above the cells and their
// explosions' effects, breathing so that it catches the eye on a big board.
constexpr int HINT_Z_ORDER = 2;
constexpr float HINT_EDGE = 4.0F;
const Color4B HINT_COLOUR(255, 226, 60, 255);
const Color4B PROOF_COLOUR(255, 245, 150, 120);
constexpr float HINT_PULSE_SEC = 0.35F;
constexpr float HINT_PULSE_SCALE = 1.12F;
constexpr float HINT_LABEL_SIZE = 22.0F;
constexpr float PERCENT_OF_ONE = 100.0F;
// The long press's cue: a white frame that swells from the cell and fades.
const Color4B LONG_PRESS_CUE_COLOUR(255, 255, 255, 255);
constexpr float LONG_PRESS_CUE_SIDE = 44.0F;
constexpr float LONG_PRESS_CUE_EDGE = 5.0F;
constexpr float LONG_PRESS_CUE_SCALE = 1.6F;
constexpr int LONG_PRESS_CUE_Z_ORDER = 2;

std::size_t index(int i) { return static_cast<std::size_t>(i); }

}  // namespace

MinefieldView::~MinefieldView() = default;

bool MinefieldView::init(int mines, int rows, int columns, HeroVitals* hero, bool withItems) {
    if (!Sprite::init()) return false;
    field_ = std::make_unique<Minefield>(mines, rows, columns, hero, withItems);
    field_->addListener(this);
    field_->setItemSource(this);
    buildGrid();
    // Only re-reads state until something in the model is due every frame.
    scheduleUpdate(UpdatePace::OnWake);
    return true;
}

void MinefieldView::buildGrid() {
    setAnchorPoint(Vec2::ZERO);
    if (!field_->hasCells()) return;
    const int rows = field_->rows();
    grid_.reserve(index(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<MineSprite*> cells;
        cells.reserve(index(field_->columns()));
        for (int c = 0; c < field_->columns(); ++c) {
            MineSprite* cell = MineSprite::create(r, c);
            cell->setAnchorPoint(Vec2::ZERO);
            cell->setPosition(CELL_PITCH * static_cast<float>(c), CELL_PITCH * static_cast<float>(rows - 1 - r));
            addChild(cell);
            cells.push_back(cell);
        }
        grid_.push_back(std::move(cells));
    }
}

MineSprite* MinefieldView::cellSprite(int cell) const {
    return grid_[index(field_->rowOf(cell))][index(field_->columnOf(cell))];
}

// --- stepping the model -------------------------------------------------------

// Armed here, not at init: a kept mission sets its clock in between. A
// screen pushed over the board pauses the clock; coming back, it goes on
// with the second it had begun.
void MinefieldView::onEnter() {
    Sprite::onEnter();
    if (!isScheduled(CLOCK_KEY)) armClock();
    paceUpdates();
}

// Every frame that comes, the model judges the moves it brought; only a due
// chain or a running search needs frames of its own.
void MinefieldView::update(float dt) {
    field_->advanceChains(dt);
    paceUpdates();
}

void MinefieldView::paceUpdates() {
    scheduleUpdate(field_->needsEveryFrame() ? UpdatePace::EveryFrame : UpdatePace::OnWake);
}

// Each call takes the clock to its next whole second; the first waits only
// for the part of a second a kept mission had begun.
void MinefieldView::armClock() {
    if (field_->ended()) return;
    schedule([this](float /*elapsedSec*/) { field_->advanceClock(field_->secondsToNextTick()); }, CLOCK_TICK_SEC,
             REPEAT_FOREVER, field_->secondsToNextTick(), CLOCK_KEY);
}

// --- the model's news ---------------------------------------------------------

void MinefieldView::cellChanged(int cell, Change change) {
    cellSprite(cell)->show(field_->cell(cell), change);
    if (change == Change::EXPLODED) paceUpdates();
}

void MinefieldView::chainFired(int cell) { cellSprite(cell)->showSmoke(); }

void MinefieldView::playerOpened() { applyAfterOpeningPass(); }

void MinefieldView::itemFound(int /*cell*/, const std::string& itemName) {
    SimpleAudioEngine::getInstance()->playEffect(MineSprite::SOUND_FOUND_ITEM);
    announce(std::string(tr(MineSprite::FOUND_ITEM_TEXT)) + tr(itemName), 0.0F);
}

void MinefieldView::noGuessSearchBegan(int firstCell) {
    cellSprite(firstCell)->showPressed();
    paceUpdates();
}

void MinefieldView::noGuessSearchEnded(int firstCell, bool guaranteed) {
    cellSprite(firstCell)->showClosed();
    if (!guaranteed) announce(tr(NO_GUARANTEE_TEXT), NO_GUARANTEE_SHOWN_SEC);
}

void MinefieldView::heroFell(std::optional<int> lastBlow) { showFall(lastBlow); }

// The game screen ends the mission; the board only stops its clock.
void MinefieldView::boardCleared() { unschedule(CLOCK_KEY); }

// --- the hint -----------------------------------------------------------------

void MinefieldView::showHint() {
    if (field_->noGuessSearchRunning() || field_->ended()) return;
    const std::optional<BoardHint> hint = BoardHint::find(*field_);
    if (!hint) return;
    clearHint();
    hintMarkNode_ = makeHintMark(cellSprite(hint->cell));
    addChild(hintMarkNode_, HINT_Z_ORDER);
    if (!hint->certain) {
        const int percent = static_cast<int>(std::lround(hint->mineProbability * PERCENT_OF_ONE));
        Label* chance = Label::create(tr(HINT_GUESS_PREFIX) + std::to_string(percent) + "%", MineSprite::BANNER_FONT,
                                      HINT_LABEL_SIZE, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
        if (chance != nullptr) {
            chance->setPosition(-chance->getContentSize().width * 0.5F, CELL_PITCH * 0.5F + HINT_EDGE);
            hintMarkNode_->addChild(chance);
        }
    }
    for (const int number : hint->proof) lightProof(cellSprite(number));
    // Paid last: a hint that takes the last health ends the mission, and
    // the fall takes the mark away with the rest.
    field_->payForHint();
}

void MinefieldView::clearHint() {
    if (hintMarkNode_ == nullptr) return;
    hintMarkNode_->removeFromParent();
    hintMarkNode_ = nullptr;
}

// Four bright strips around the cell, about its centre so that it breathes
// in place.
Node* MinefieldView::makeHintMark(const MineSprite* cell) const {
    Node* mark = Node::create();
    mark->setPosition(cell->getPosition() + Vec2(CELL_PITCH * 0.5F, CELL_PITCH * 0.5F));
    const float half = CELL_PITCH * 0.5F;
    const struct {
        float x, y, width, height;
    } strips[] = {{-half, -half, CELL_PITCH, HINT_EDGE},
                  {-half, half - HINT_EDGE, CELL_PITCH, HINT_EDGE},
                  {-half, -half, HINT_EDGE, CELL_PITCH},
                  {half - HINT_EDGE, -half, HINT_EDGE, CELL_PITCH}};
    for (const auto& strip : strips) {
        LayerColor* edge = LayerColor::create(HINT_COLOUR, strip.width, strip.height);
        edge->setPosition(strip.x, strip.y);
        mark->addChild(edge);
    }
    mark->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(HINT_PULSE_SEC, HINT_PULSE_SCALE), ScaleTo::create(HINT_PULSE_SEC, 1.0F))));
    return mark;
}

void MinefieldView::lightProof(const MineSprite* number) {
    LayerColor* light = LayerColor::create(PROOF_COLOUR, CELL_PITCH, CELL_PITCH);
    light->setPosition(number->getPosition());
    addChild(light, HINT_Z_ORDER);
    light->runAction(
        Sequence::create(DelayTime::create(HINT_PROOF_SEC), CallFunc::create([light] { light->removeFromParent(); })));
}

// --- banners ------------------------------------------------------------------

// Shown in the middle of the game screen, above the board and below the
// screen's menu (added after the screen's own children): it fades in,
// stays `shownSec`, and fades out.
void MinefieldView::announce(const std::string& text, float shownSec) {
    Node* screen = getParent();
    if (screen == nullptr) return;
    Label* banner = Label::create(text, MineSprite::BANNER_FONT, MineSprite::BANNER_FONT_SIZE, Size::ZERO,
                                  TextHAlignment::LEFT, TextVAlignment::TOP);
    if (banner == nullptr) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    banner->setPosition(visible.width * 0.5F - banner->getContentSize().width * 0.5F, visible.height * 0.5F);
    // Transparent to begin with, so that the fade-in shows.
    banner->setOpacity(0);
    screen->addChild(banner);
    const auto remove = CallFunc::create([banner] { banner->removeFromParent(); });
    if (shownSec > 0.0F) {
        banner->runAction(Sequence::create(FadeIn::create(MineSprite::BANNER_FADE_IN_SEC), DelayTime::create(shownSec),
                                           FadeOut::create(MineSprite::BANNER_FADE_OUT_SEC), remove));
    } else {
        banner->runAction(Sequence::create(FadeIn::create(MineSprite::BANNER_FADE_IN_SEC),
                                           FadeOut::create(MineSprite::BANNER_FADE_OUT_SEC),
                                           DelayTime::create(MineSprite::BANNER_LINGER_SEC), remove));
    }
}

// --- the mission's end --------------------------------------------------------

// The model has stopped its chains and clock; the cells' effects stop where
// they are.
void MinefieldView::showFall(std::optional<int> lastBlow) {
    unschedule(CLOCK_KEY);
    endInput();
    clearHint();
    for (const auto& cells : grid_) {
        for (MineSprite* cell : cells) cell->stopAllActions();
    }
    fallRevealNode_ = FallReveal::create(*field_, grid_, lastBlow ? cellSprite(*lastBlow) : nullptr);
    if (fallRevealNode_ != nullptr) addChild(fallRevealNode_, FallReveal::Z_ORDER);
}

// Tells the player the flag is set and the press may end.
void MinefieldView::showLongPressCue(const MineSprite* cell) {
    CellFrame* cue = CellFrame::create(LONG_PRESS_CUE_COLOUR, LONG_PRESS_CUE_SIDE, LONG_PRESS_CUE_EDGE);
    if (cue == nullptr) return;
    cue->setPosition(cell->getPosition() + Vec2(CELL_PITCH * 0.5F, CELL_PITCH * 0.5F));
    addChild(cue, LONG_PRESS_CUE_Z_ORDER);
    cue->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(LONG_PRESS_CUE_SEC, LONG_PRESS_CUE_SCALE), FadeOut::create(LONG_PRESS_CUE_SEC)),
        CallFunc::create([cue] { cue->removeFromParent(); })));
}

// --- hit tests ----------------------------------------------------------------

int MinefieldView::cellOf(const MineSprite* cell) const { return minefield().cellAt(cell->row(), cell->column()); }

bool MinefieldView::cellContains(const MineSprite* cell, const Vec2& scenePoint) const {
    return cell->getBoundingBox().containsPoint(convertToNodeSpace(scenePoint));
}

MineSprite* MinefieldView::firstCellAt(const Vec2& scenePoint) const {
    const Vec2 boardPoint = convertToNodeSpace(scenePoint);
    for (const auto& cells : grid_) {
        for (MineSprite* cell : cells) {
            if (cell->getBoundingBox().containsPoint(boardPoint)) return cell;
        }
    }
    return nullptr;
}

MineSprite* MinefieldView::lastCellAt(const Vec2& scenePoint) const {
    const Vec2 boardPoint = convertToNodeSpace(scenePoint);
    MineSprite* found = nullptr;
    for (const auto& cells : grid_) {
        for (MineSprite* cell : cells) {
            if (cell->getBoundingBox().containsPoint(boardPoint)) found = cell;
        }
    }
    return found;
}

// --- restart and the bag ------------------------------------------------------

void MinefieldView::restartMission() {
    const bool restartedBefore = restartRequested;
    restartRequested = true;
    if (host_ != nullptr && host_->restartMission()) return;
    // Nothing changes: the mission on screen goes on.
    restartRequested = restartedBefore;
    engine::report("The new game screen could not be built; the mission goes on");
}

void MinefieldView::applyAfterOpeningPass() {
    if (host_ != nullptr) host_->afterOpening();
}

bool MinefieldView::hasRoom() const { return host_ != nullptr && host_->bagHasRoom(); }

std::optional<std::string> MinefieldView::takeItem(int cell) {
    return host_ == nullptr ? std::nullopt : host_->bagFoundItem(cellSprite(cell)->itemStart());
}
