#include "minefield/MineSprite.h"

#include <algorithm>
#include <optional>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "common/Random.h"
#include "common/SharedFrameCache.h"
#include "minefield/BoardHost.h"
#include "minefield/BoardLayer.h"
#include "model/HeroState.h"

using namespace engine;

namespace {

void playEffect(const char* path) { SimpleAudioEngine::getInstance()->playEffect(path); }

}  // namespace

MineSprite* MineSprite::create(int cellRow, int cellColumn) {
    return createAutoreleased<MineSprite>(cellRow, cellColumn);
}

bool MineSprite::init(int cellRow, int cellColumn) {
    if (!Sprite::initWithSpriteFrame(sharedFrame(FRAME_CLOSED))) return false;
    row = cellRow;
    column = cellColumn;
    return true;
}

std::string MineSprite::numberFrameName(int adjacentMines) { return "Mine_" + std::to_string(adjacentMines) + ".png"; }

void MineSprite::linkNeighbours(const Grid& grid) {
    const bool hasNorth = row - 1 >= 0;
    const bool hasSouth = static_cast<std::size_t>(row + 1) < grid.size();
    const bool hasWest = column - 1 >= 0;
    const bool hasEast = static_cast<std::size_t>(column + 1) < grid[static_cast<std::size_t>(row)].size();
    auto at = [&grid](int r, int c) { return grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; };

    if (hasNorth) neighbours[NORTH] = at(row - 1, column);
    if (hasSouth) neighbours[SOUTH] = at(row + 1, column);
    if (hasWest) neighbours[WEST] = at(row, column - 1);
    if (hasEast) neighbours[EAST] = at(row, column + 1);
    if (hasNorth && hasWest) neighbours[NORTH_WEST] = at(row - 1, column - 1);
    if (hasNorth && hasEast) neighbours[NORTH_EAST] = at(row - 1, column + 1);
    if (hasSouth && hasWest) neighbours[SOUTH_WEST] = at(row + 1, column - 1);
    if (hasSouth && hasEast) neighbours[SOUTH_EAST] = at(row + 1, column + 1);

    if (value == MINE) return;
    for (const MineSprite* neighbour : neighbours) {
        if (neighbour != nullptr && neighbour->value == MINE) ++value;
    }
    noteStateChange();
}

bool MineSprite::refusesOpening() const { return flagged || opened || value == MINE_EXPLODED; }

// The flood fill keeps its pending cells on an explicit stack (a whole board
// of blanks would otherwise recurse 2,401 calls deep). Neighbours are pushed
// in reverse so that they come off in neighbour order, and each cell is
// checked only when it comes off: the openings happen in exactly the order of
// a recursive depth-first, pre-order walk.
bool MineSprite::open() {
    if (refusesOpening()) return false;
    std::vector<MineSprite*> pending{this};
    while (!pending.empty()) {
        MineSprite* cell = pending.back();
        pending.pop_back();
        if (cell->openSelf() != Opening::SPREADS) continue;
        for (auto it = cell->neighbours.rbegin(); it != cell->neighbours.rend(); ++it) {
            if (*it != nullptr) pending.push_back(*it);
        }
    }
    return true;
}

MineSprite::Opening MineSprite::openSelf() {
    if (refusesOpening()) return Opening::REFUSED;

    // Whichever cell gets this far first uses up an armed guard, mine or not.
    const bool guarded = currentHero->mineGuard;
    currentHero->mineGuard = false;

    if (value == MINE) {
        if (guarded) {
            opened = true;
            flagged = false;
            value = MINE_GUARDED;
            noteStateChange();
            showFrame(FRAME_GUARDED);
        } else {
            explode();
        }
        return Opening::OPENED;
    }
    tryRevealItem();
    showOpened();
    return value == 0 ? Opening::SPREADS : Opening::OPENED;
}

// One draw against the board's item chance (none when the bag is full); the
// screen around the board then rolls the catalogue in order, each entry with
// its own roll, and the first item built is announced and flies into the bag.
void MineSprite::tryRevealItem() {
    const auto* board = dynamic_cast<const BoardLayer*>(getParent());
    BoardHost* host = board == nullptr ? nullptr : board->host();
    if (host == nullptr || !host->bagHasRoom()) return;
    const auto threshold = static_cast<long long>(board->itemProbability * ITEM_DRAW_SCALE);
    if (random_source::draw() % ITEM_DRAW_MODULUS >= threshold) return;

    const std::optional<std::string> found = host->bagFoundItem(convertToWorldSpace(centre() + Vec2(0.0F, ITEM_RISE)));
    if (!found) return;
    playEffect(SOUND_FOUND_ITEM);
    announceFind(*found);
}

// The banner's text ends at the centre of the screen. It is added after the
// game screen's own children, so it draws above the board and below the
// screen's menu.
void MineSprite::announceFind(const std::string& itemName) {
    Node* screen = getParent() == nullptr ? nullptr : getParent()->getParent();
    if (screen == nullptr) return;
    Label* banner = Label::create(FOUND_ITEM_TEXT + itemName, BANNER_FONT, BANNER_FONT_SIZE, Size::ZERO,
                                  TextHAlignment::LEFT, TextVAlignment::TOP);
    if (banner == nullptr) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    banner->setPosition(visible.width * 0.5F - banner->getContentSize().width * 0.5F, visible.height * 0.5F);
    // Transparent to begin with, so that the fade-in shows.
    banner->setOpacity(0);
    screen->addChild(banner);
    banner->runAction(Sequence::create(FadeIn::create(BANNER_FADE_IN_SEC), FadeOut::create(BANNER_FADE_OUT_SEC),
                                       DelayTime::create(BANNER_LINGER_SEC),
                                       CallFunc::create([banner] { banner->removeFromParent(); })));
}

void MineSprite::showOpened() {
    playEffect(SOUND_OPEN);
    opened = true;
    noteStateChange();
    showOpenFace();
}

void MineSprite::showOpenFace() {
    showFrame(FRAME_OPEN);
    if (value < 1) return;
    Sprite* number = spriteFromFrame(numberFrameName(value), IfFrameMissing::NO_SPRITE);
    if (number == nullptr) return;
    number->setPosition(centre());
    addChild(number);
}

void MineSprite::explode() {
    opened = true;
    flagged = false;
    value = MINE_EXPLODED;
    noteStateChange();
    playEffect(SOUND_EXPLOSION);
    addParticles(PARTICLES_EXPLOSION);
    showFrame(FRAME_EXPLODED);

    scheduleChain(static_cast<float>(random_source::draw() % CHAIN_DELAY_STEPS + CHAIN_DELAY_FIRST_TENTH) /
                  TENTHS_PER_SECOND);

    if (!currentHero) return;
    const bool wasAlive = currentHero->health > HeroState::NO_HEALTH;
    currentHero->addHealth(-EXPLOSION_DAMAGE);
    if (wasAlive && currentHero->health == HeroState::NO_HEALTH) {
        if (auto* board = dynamic_cast<BoardLayer*>(getParent())) board->noteFatalBlow(this);
    }
}

void MineSprite::scheduleChain(float delaySec) {
    Action* chain =
        runAction(Sequence::create(DelayTime::create(delaySec), CallFunc::create([this] { afterExplosion(); })));
    if (chain != nullptr) chain->setTag(CHAIN_ACTION_TAG);
}

void MineSprite::afterExplosion() {
    addParticles(PARTICLES_SMOKE);
    for (MineSprite* neighbour : neighbours) {
        if (neighbour != nullptr && (neighbour->value == MINE || neighbour->value == MINE_GUARDED)) {
            neighbour->explode();
        }
    }
}

void MineSprite::addParticles(const char* plist) {
    ParticleSystemQuad* particles = ParticleSystemQuad::create(plist);
    if (particles == nullptr) return;
    particles->setPosition(centre());
    addChild(particles);
    setLocalZOrder(EFFECT_Z_ORDER);
}

void MineSprite::removeChild(Node* child, bool cleanup) {
    Sprite::removeChild(child, cleanup);
    if (!hasEffects()) setLocalZOrder(CELL_Z_ORDER);
}

bool MineSprite::hasEffects() const {
    const auto& children = getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](const Node* child) { return dynamic_cast<const ParticleSystemQuad*>(child) != nullptr; });
}

void MineSprite::toggleFlag() {
    if (opened) return;
    playEffect(SOUND_FLAG);
    flagged = !flagged;
    noteStateChange();
    showFrame(flagged ? FRAME_FLAG : FRAME_CLOSED);
}

void MineSprite::flagWithoutSound() {
    if (opened || flagged) return;
    flagged = true;
    noteStateChange();
    showFrame(FRAME_FLAG);
}

void MineSprite::refreshChordPreview() {
    chordReady = chordSatisfied();
    if (isOpenSafeCell()) showClosedNeighbours(FRAME_CHORD_CHECK);
}

// Judged again at the release: a press and a release can both come between
// two frames, after the flags changed since the last preview.
bool MineSprite::chordRelease() {
    chordReady = chordSatisfied();
    if (!chordReady) {
        showClosedNeighbours(FRAME_CLOSED);
        return false;
    }
    for (MineSprite* neighbour : neighbours) {
        if (neighbour != nullptr) neighbour->open();
    }
    return true;
}

// An open number whose known mines around it (flags, exploded and guarded
// mines) match it, with something left to open.
bool MineSprite::chordSatisfied() const {
    if (!isOpenSafeCell()) return false;
    int closed = 0;
    int known = 0;
    for (const MineSprite* neighbour : neighbours) {
        if (neighbour == nullptr) continue;
        if (!neighbour->opened && !neighbour->flagged) ++closed;
        if (neighbour->flagged) ++known;
        if (neighbour->value == MINE_EXPLODED || neighbour->value == MINE_GUARDED) ++known;
    }
    return known == value && closed > 0;
}

bool MineSprite::isOpenSafeCell() const { return opened && value != MINE_EXPLODED && value != MINE_GUARDED; }

SavedCell MineSprite::saved() const {
    SavedCell state{value, opened, flagged, SavedCell::NO_CHAIN};
    const auto* chain = dynamic_cast<const ActionInterval*>(getActionManager()->getActionByTag(CHAIN_ACTION_TAG, this));
    if (chain != nullptr) state.chainDelaySec = std::max(0.0F, chain->getDuration() - chain->getElapsed());
    return state;
}

void MineSprite::restore(const SavedCell& state) {
    value = state.value;
    opened = state.opened;
    flagged = state.flagged;
    noteStateChange();
    if (value == MINE_EXPLODED) {
        showFrame(FRAME_EXPLODED);
        if (state.chainDelaySec >= 0.0F) scheduleChain(state.chainDelaySec);
    } else if (value == MINE_GUARDED) {
        showFrame(FRAME_GUARDED);
    } else if (opened) {
        showOpenFace();
    } else {
        showFrame(flagged ? FRAME_FLAG : FRAME_CLOSED);
    }
}

void MineSprite::showPressed() { showFrame(FRAME_CHORD_CHECK); }

void MineSprite::showClosed() { showFrame(FRAME_CLOSED); }

void MineSprite::cancelChordPreview() { showClosedNeighbours(FRAME_CLOSED); }

void MineSprite::showClosedNeighbours(const char* frameName) {
    for (MineSprite* neighbour : neighbours) {
        if (neighbour != nullptr && !neighbour->flagged && !neighbour->opened) neighbour->showFrame(frameName);
    }
}

void MineSprite::showFrame(const char* frameName) { setSpriteFrame(sharedFrame(frameName)); }

Vec2 MineSprite::centre() const { return Vec2(getContentSize().width * 0.5F, getContentSize().height * 0.5F); }
