/*
 * Draws one board cell from the model's cell state, keeping nothing but its row and column. show
 * plays the sound and particles for a change, then redraws the frame from the state. Particles
 * lift the cell above its neighbours, and removeChild drops it back once the last particle system
 * is gone.
 */
#include "minefield/MineSprite.h"

#include <algorithm>

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "common/SharedFrameCache.h"

using namespace engine;
using Change = MinefieldListener::Change;

namespace {

void playEffect(const char* path) { SimpleAudioEngine::getInstance()->playEffect(path); }

}  // namespace

MineSprite* MineSprite::create(int cellRow, int cellColumn) {
    return createAutoreleased<MineSprite>(cellRow, cellColumn);
}

bool MineSprite::init(int cellRow, int cellColumn) {
    // init fails when the closed frame cannot be set, so no cell comes up without a face.
    if (!Sprite::initWithSpriteFrame(sharedFrame(FRAME_CLOSED))) return false;
    row_ = cellRow;
    column_ = cellColumn;
    return true;
}

std::string MineSprite::numberFrameName(int adjacentMines) { return "Mine_" + std::to_string(adjacentMines) + ".png"; }

void MineSprite::show(const Minefield::Cell& state, Change change) {
    switch (change) {
        case Change::OPENED: playEffect(SOUND_OPEN); break;
        case Change::EXPLODED:
            playEffect(SOUND_EXPLOSION);
            addParticles(PARTICLES_EXPLOSION);
            break;
        case Change::FLAGGED: playEffect(SOUND_FLAG); break;
        case Change::GUARDED:
        case Change::FLAGGED_QUIETLY:
        case Change::RESTORED: break;
    }
    showState(state);
}

// Exploded and guarded mines are stored as opened, so they must be matched before the opened
// branch or they would show as open numbers.
void MineSprite::showState(const Minefield::Cell& state) {
    if (state.value == Minefield::MINE_EXPLODED) {
        showFrame(FRAME_EXPLODED);
    } else if (state.value == Minefield::MINE_GUARDED) {
        showFrame(FRAME_GUARDED);
    } else if (state.opened) {
        showOpenFace(state.value);
    } else {
        showFrame(state.flagged ? FRAME_FLAG : FRAME_CLOSED);
    }
}

void MineSprite::showOpenFace(int value) {
    showFrame(FRAME_OPEN);
    // A blank cell (0) shows only the open frame; a 3 adds the child sprite from "Mine_3.png", or
    // nothing if that frame is missing.
    if (value < 1) return;
    Sprite* number = spriteFromFrame(numberFrameName(value), IfFrameMissing::NO_SPRITE);
    if (number == nullptr) return;
    number->setPosition(centre());
    addChild(number);
}

void MineSprite::showSmoke() { addParticles(PARTICLES_SMOKE); }

void MineSprite::addParticles(const char* plist) {
    ParticleSystemQuad* particles = ParticleSystemQuad::create(plist);
    if (particles == nullptr) return;
    particles->setPosition(centre());
    addChild(particles);
    // Raised so that the particles draw over the neighbouring cells.
    setLocalZOrder(EFFECT_Z_ORDER);
}

void MineSprite::removeChild(Node* child, bool cleanup) {
    Sprite::removeChild(child, cleanup);
    // The number sprite is not a particle system, so only the last particle effect to leave
    // returns the cell to its normal order.
    if (!hasEffects()) setLocalZOrder(CELL_Z_ORDER);
}

bool MineSprite::hasEffects() const {
    const auto& children = getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](const Node* child) { return dynamic_cast<const ParticleSystemQuad*>(child) != nullptr; });
}

void MineSprite::showPressed() { showFrame(FRAME_CHORD_CHECK); }

void MineSprite::showClosed() { showFrame(FRAME_CLOSED); }

Vec2 MineSprite::itemStart() const { return convertToWorldSpace(centre() + Vec2(0.0F, ITEM_RISE)); }

void MineSprite::showFrame(const char* frameName) { setSpriteFrame(sharedFrame(frameName)); }

Vec2 MineSprite::centre() const { return Vec2(getContentSize().width * 0.5F, getContentSize().height * 0.5F); }
