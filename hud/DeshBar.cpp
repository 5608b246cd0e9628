#include "hud/DeshBar.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Label.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/SimpleAudioEngine.h"

#include "common/SharedFrameCache.h"
#include "common/Translation.h"
#include "hud/Bag.h"
#include "hud/MissionResults.h"
#include "minefield/MinefieldView.h"

using namespace engine;

namespace {

// The portrait stands seven eighths of the way up the screen, twice its size.
constexpr float PORTRAIT_HEIGHT_FRACTION = 0.125F * 7.0F;
constexpr float PORTRAIT_SCALE = 2.0F;
constexpr std::array<const char*, 4> IDLE_FRAMES = {"peo_head2_0.png", "peo_head2_1.png", "peo_head2_2.png",
                                                    "peo_head2_0.png"};
constexpr float IDLE_FRAME_SEC = 0.4F;
constexpr const char* HIT_FRAME = "peo_head_hit.png";
constexpr float HIT_FACE_SEC = 0.8F;
// The shake: eight steps that end where they started.
constexpr float SHAKE_STEP_SEC = 0.05F;
constexpr std::array<Vec2, 8> SHAKE_STEPS = {Vec2(-4, 4), Vec2(4, -4), Vec2(-6, -6), Vec2(6, 6),
                                             Vec2(-4, 4), Vec2(4, -4), Vec2(-2, 2),  Vec2(2, -2)};
constexpr float TRAIL_SEC = 0.5F;
constexpr const char* FALL_KEY = "fall";

constexpr const char* HEALTH_CAPTION = N_("血量");
constexpr const char* CAPTION_FONT = NC_("font family", "楷体");
constexpr float CAPTION_FONT_SIZE = 20.0F;
constexpr float CAPTION_GAP = 15.0F;
// The frame sits one unit left of the bar and one unit higher, around it.
constexpr float HEALTH_FRAME_X = -101.0F;
constexpr float HEALTH_FRAME_RAISE = 1.0F;
constexpr float HEALTH_BAR_X = -100.0F;
constexpr const char* HEALTH_FRAME = "peo_bloodborder.png";
constexpr const char* HEALTH_TRAIL = "peo_bloodmask.png";
constexpr const char* HEALTH_BAR = "peo_blood.png";

constexpr float BAG_GAP = 15.0F;
constexpr float TIMER_GAP = 40.0F;
constexpr float COUNTER_GAP = 30.0F;
constexpr const char* COUNTER_FONT = "fonts/Hyperspace Bold.ttf";
constexpr float COUNTER_FONT_SIZE = 30.0F;
constexpr float COUNTER_LABEL_OFFSET_X = 45.0F;

struct CounterIcon {
    const char* frameName;
    int tag;
};
constexpr std::array<CounterIcon, 4> COUNTER_ICONS = {
    CounterIcon{"deshbar_time.png", DeshBar::TAG_TIMER}, CounterIcon{"deshbar_boom.png", DeshBar::TAG_MINES},
    CounterIcon{"deshbar_flag.png", DeshBar::TAG_FLAGS}, CounterIcon{"deshbar_boomed.png", DeshBar::TAG_EXPLOSIONS}};

Animate* animationOf(const std::vector<const char*>& frameNames, float delaySec) {
    std::vector<SpriteFrame*> frames;
    frames.reserve(frameNames.size());
    for (const char* name : frameNames) frames.push_back(sharedFrame(name));
    return Animate::create(Animation::createWithSpriteFrames(frames, delaySec));
}

}  // namespace

DeshBar* DeshBar::create(MinefieldView* shown, HeroState* hero, LostMissionEnd lostEnd) {
    return createAutoreleased<DeshBar>(shown, hero, std::move(lostEnd));
}

bool DeshBar::init(MinefieldView* shown, HeroState* hero, LostMissionEnd lostEnd) {
    if (!Sprite::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    setPosition(POSITION_X, 0.0F);
    boardBeside = RefPtr<MinefieldView>(shown);
    hero_ = hero;
    lostMissionEnd = std::move(lostEnd);
    shownHealth = hero_ != nullptr ? hero_->health : HeroVitals::NO_HEALTH;

    const Sprite* portrait = addPortrait(visible.height);
    if (portrait == nullptr) return false;
    const Sprite* healthBar = addHealthBar(*portrait);
    if (healthBar == nullptr) return false;
    const Bag* bag = addBag(*healthBar);
    if (bag == nullptr || !addCounters(*bag)) return false;
    boardBeside->minefield().addListener(this);
    showAll();
    // Acts only when told of a change, on frames that come anyway: it never
    // keeps an idle game awake.
    scheduleUpdate(UpdatePace::OnWake);
    return true;
}

DeshBar::~DeshBar() {
    if (boardBeside) boardBeside->minefield().removeListener(this);
}

// The hero's vitals are watched only while the bar is on show: the hero
// outlives the game screen, not the other way round.
void DeshBar::onEnter() {
    Sprite::onEnter();
    if (hero_ != nullptr && !watching) watching = hero_->watch([this] { healthChanged = true; });
    healthChanged = true;
}

void DeshBar::onExit() {
    if (hero_ != nullptr && watching) hero_->stopWatching(*watching);
    watching.reset();
    Sprite::onExit();
}

void DeshBar::update(float /*dt*/) {
    if (healthChanged) {
        healthChanged = false;
        showHealth();
    }
    if (fallTold) {
        fallTold = false;
        failMission();
    }
}

const Minefield& DeshBar::field() const { return boardBeside->minefield(); }

float DeshBar::elapsedTime() const { return field().elapsedSec(); }

void DeshBar::showAll() {
    showCounters();
    showClock(static_cast<int>(elapsedTime()));
}

Sprite* DeshBar::addPortrait(float visibleHeight) {
    Sprite* portrait = spriteFromFrame(IDLE_FRAMES[0], IfFrameMissing::NO_SPRITE);
    if (portrait == nullptr) return nullptr;
    portrait->setPosition(0.0F, visibleHeight * PORTRAIT_HEIGHT_FRACTION);
    portrait->setScale(PORTRAIT_SCALE);
    portrait->setTag(TAG_PORTRAIT);
    portrait->runAction(RepeatForever::create(animationOf({IDLE_FRAMES.begin(), IDLE_FRAMES.end()}, IDLE_FRAME_SEC)));
    addChild(portrait);
    return portrait;
}

// The caption, then the frame, the trail and the bar hanging from the
// caption's bottom edge. Returns the bar. The caption's line box is the
// Chinese one in every language (its text in its own face), so that the bar,
// the bag and the counters under it stand in the same place whatever face
// the translation is drawn in.
Sprite* DeshBar::addHealthBar(const Sprite& portrait) {
    Label* caption = Label::create(tr(HEALTH_CAPTION), CAPTION_FONT, CAPTION_FONT_SIZE, Size::ZERO,
                                   TextHAlignment::LEFT, TextVAlignment::TOP);
    Sprite* frame = spriteFromFrame(HEALTH_FRAME, IfFrameMissing::NO_SPRITE);
    Sprite* trail = spriteFromFrame(HEALTH_TRAIL, IfFrameMissing::NO_SPRITE);
    Sprite* bar = spriteFromFrame(HEALTH_BAR, IfFrameMissing::NO_SPRITE);
    if (caption == nullptr || frame == nullptr || trail == nullptr || bar == nullptr) return nullptr;

    const Label* chineseCaption = Label::create(HEALTH_CAPTION, CAPTION_FONT, CAPTION_FONT_SIZE, Size::ZERO,
                                                TextHAlignment::LEFT, TextVAlignment::TOP);
    const float captionHeight =
        chineseCaption == nullptr ? caption->getContentSize().height : chineseCaption->getContentSize().height;
    caption->setPosition(0.0F,
                         portrait.getPositionY() - portrait.getContentSize().height - captionHeight - CAPTION_GAP);
    addChild(caption);
    const float captionBottomY = caption->getPositionY() - captionHeight;

    frame->setAnchorPoint(Vec2::ZERO);
    frame->setPosition(HEALTH_FRAME_X, captionBottomY - frame->getContentSize().height + HEALTH_FRAME_RAISE);
    addChild(frame);
    for (const auto& [sprite, tag] : {std::pair{trail, TAG_HEALTH_TRAIL}, std::pair{bar, TAG_HEALTH_BAR}}) {
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(HEALTH_BAR_X, captionBottomY - sprite->getContentSize().height);
        sprite->setScaleX(shownHealth);
        sprite->setTag(tag);
        addChild(sprite);
    }
    return bar;
}

Bag* DeshBar::addBag(const Sprite& healthBar) {
    Bag* bag = Bag::create(hero_);
    if (bag == nullptr) return nullptr;
    bag->setTag(TAG_BAG);
    addChild(bag);
    bag->setPosition(0.0F, healthBar.getPositionY() - healthBar.getContentSize().height -
                               bag->getContentSize().height * 0.5F - BAG_GAP);
    return bag;
}

// The timer's centre stands TIMER_GAP below the bag's bottom edge; each
// further icon hangs half its own height and COUNTER_GAP below the centre of
// the one above.
bool DeshBar::addCounters(const Bag& bag) {
    const float timerY = bag.getPositionY() - bag.getContentSize().height * 0.5F - TIMER_GAP;
    const Sprite* above = nullptr;
    for (const CounterIcon& counter : COUNTER_ICONS) {
        Sprite* icon = spriteFromFrame(counter.frameName, IfFrameMissing::NO_SPRITE);
        Label* value =
            Label::create("0", COUNTER_FONT, COUNTER_FONT_SIZE, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
        if (icon == nullptr || value == nullptr) return false;
        const Size iconSize = icon->getContentSize();
        icon->setPosition(0.0F,
                          above == nullptr ? timerY : above->getPositionY() - iconSize.height * 0.5F - COUNTER_GAP);
        icon->setTag(counter.tag);
        addChild(icon);
        value->setPosition(iconSize.width * 0.5F + COUNTER_LABEL_OFFSET_X, iconSize.height * 0.5F);
        value->setTag(counter.tag);
        icon->addChild(value);
        above = icon;
    }
    return true;
}

void DeshBar::cellChanged(int /*cell*/, Change /*change*/) { showCounters(); }

void DeshBar::minesLaid() { showCounters(); }

void DeshBar::clockTicked(int seconds) { showClock(seconds); }

void DeshBar::heroFell(std::optional<int> /*lastBlow*/) { fallTold = true; }

// Until the first click lays them, the mines counter shows the mines asked for.
void DeshBar::showCounters() {
    const Minefield& shown = field();
    setCounter(TAG_FLAGS, shown.flags());
    setCounter(TAG_EXPLOSIONS, shown.explosions());
    setCounter(TAG_MINES, shown.firstClickPending() ? shown.mineCount() : shown.hiddenMines() - shown.flags());
}

// A flood tells every cell it opens: a label is only set when its figure changes.
void DeshBar::setCounter(int tag, int value) {
    auto* label = static_cast<Label*>(getChildByTag(tag)->getChildByTag(tag));
    const std::string text = std::to_string(value);
    if (label->getString() != text) label->setString(text);
}

void DeshBar::showHealth() {
    if (hero_ == nullptr) return;
    compareHealth(hero_->health);
    Node* bar = getChildByTag(TAG_HEALTH_BAR);
    bar->stopAllActions();
    bar->setScaleX(shownHealth);
}

// A fall always shows the hit; a rise shows the heal only when it is more
// than a trickle, while shownHealth still holds the old value.
void DeshBar::compareHealth(float heroHealth) {
    if (shownHealth > heroHealth) {
        playHitEffect();
        shownHealth = heroHealth;
    } else if (heroHealth > shownHealth) {
        if (std::fabs(static_cast<double>(heroHealth) - static_cast<double>(shownHealth)) > SILENT_HEAL_LIMIT) {
            playHealEffect();
        }
        shownHealth = heroHealth;
    }
}

void DeshBar::showClock(int seconds) {
    Node* timer = getChildByTag(TAG_TIMER);
    if (auto* label = static_cast<Label*>(timer->getChildByTag(TAG_TIMER))) label->setString(std::to_string(seconds));
}

void DeshBar::playHitEffect() {
    Node* portrait = getChildByTag(TAG_PORTRAIT);
    const auto shakeStep = [](std::size_t i) { return MoveBy::create(SHAKE_STEP_SEC, SHAKE_STEPS[i]); };
    portrait->runAction(Sequence::create(shakeStep(0), shakeStep(1), shakeStep(2), shakeStep(3), shakeStep(4),
                                         shakeStep(5), shakeStep(6), shakeStep(7)));
    portrait->runAction(animationOf({HIT_FRAME}, HIT_FACE_SEC));
    shrinkTrailTo(hero_ != nullptr ? hero_->health : HeroVitals::NO_HEALTH);
}

void DeshBar::playHealEffect() {
    Node* portrait = getChildByTag(TAG_PORTRAIT);
    if (ParticleSystemQuad* sparkles = ParticleSystemQuad::create(HEAL_PARTICLES)) {
        const Size size = portrait->getContentSize();
        sparkles->setPosition(size.width * 0.5F, size.height * 0.5F);
        portrait->addChild(sparkles);
    }
    SimpleAudioEngine::getInstance()->playEffect(HEAL_SOUND);
    shrinkTrailTo(shownHealth);
}

// The trail shows where the bar stood and follows it over half a second.
void DeshBar::shrinkTrailTo(float scaleX) {
    Node* trail = getChildByTag(TAG_HEALTH_TRAIL);
    trail->stopAllActions();
    trail->runAction(ScaleTo::create(TRAIL_SEC, scaleX, 1.0F));
}

// The end screen is built at the fall, with the results of that moment,
// and shown once the reveal is over.
void DeshBar::failMission() {
    if (!beginMissionEnd()) return;
    if (lostMissionEnd) lostEndSwitch = lostMissionEnd(MissionResults::collect(*boardBeside));
    silenceScreen();
    scheduleOnce([this](float /*elapsedSec*/) { showLostMissionEnd(); }, FALL_REVEAL_SEC, FALL_KEY);
}

// Nothing on the game screen answers while the hero lies fallen: an item
// used now would bring a dead hero back, the menu would let it leave the
// mission unrecorded. The screen never comes back, so nothing resumes them.
void DeshBar::silenceScreen() {
    Node* screen = getParent();
    if (screen == nullptr) return;
    std::vector<Node*> pending{screen};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        getEventDispatcher()->pauseEventListenersForTarget(node);
        for (Node* child : node->getChildren()) pending.push_back(child);
    }
}

void DeshBar::showLostMissionEnd() {
    if (lostEndSwitch) lostEndSwitch();
}

bool DeshBar::beginMissionEnd() {
    if (missionEnded) return false;
    missionEnded = true;
    return true;
}

// The board places its mines, and links every cell to its neighbours, at its
// first left click on a cell; until then no cell has a neighbour.
