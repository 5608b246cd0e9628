/*
 * Builds the mission-end screen once, in init: it stores the outcome and points per mine, then
 * lays out the header, the flag strip, the score with the replay and stats buttons, and the
 * optional save-failure or records line. Each flag's action calls onFlagArrived when it lands,
 * which raises the score and rewrites the label found again by TAG_SCORE, so that label must exist
 * before the first arrival. The flags leave at 2.0 s, just as the score has finished fading in
 * (1.8 s delay plus 0.2 s fade). Both buttons go through menuCallback, which tells them apart by
 * tag.
 */
#include "screens/GameOver.h"

#include <cstddef>
#include <optional>
#include <string>
#include <system_error>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"
#include "engine/ui/MenuItemImage.h"

#include "common/SharedFrameCache.h"
#include "common/Translation.h"
#include "screens/Navigator.h"
#include "screens/SaveFailureReason.h"

using namespace engine;

namespace {

// Header and strip are placed from the visible height: with a height of 640, the header stands at
// 480 and the strip 250 lower, at 230.
constexpr float HEADER_HEIGHT_FRACTION = 0.75F;
constexpr float HEADER_FADE_SEC = 1.0F;
// The picture and the caption stand a tenth of the screen left and right of
// the header's centre.
constexpr float HEADER_SPREAD_FRACTION = 0.1F;
constexpr const char* CLEARED_PICTURE = "GAMEOVER_clear_pic.png";
constexpr const char* CLEARED_CAPTION = "GAMEOVER_clear.png";
constexpr const char* LOST_PICTURE = "GAMEOVER_beclear_pic.png";
constexpr const char* LOST_CAPTION = "GAMEOVER_beclear.png";

constexpr float STRIP_BELOW_HEADER = 250.0F;
constexpr float FLAG_ARRIVAL_SCALE = 2.0F;

constexpr const char* SCORE_PREFIX = N_("得分: ");
constexpr const char* SCORE_FONT = NC_("font family", "楷体");
constexpr float SCORE_FONT_SIZE = 40.0F;
constexpr float SCORE_HEIGHT_FRACTION = 0.25F;
constexpr float SCORE_DELAY_SEC = 1.8F;
constexpr float SCORE_FADE_SEC = 0.2F;
constexpr float SCORE_JUMP_SEC = 0.2F;
constexpr float SCORE_JUMP_HEIGHT = 15.0F;
constexpr float REPLAY_BELOW_SCORE = 40.0F;
constexpr const char* REPLAY_FRAME = "GAMEOVER_relpay.png";

constexpr const char* SAVE_FAILURE_TEXT = N_("阵亡记录未能保存：");
constexpr const char* SAVE_FAILURE_FONT = NC_("font family", "黑体");
constexpr float SAVE_FAILURE_FONT_SIZE = 20.0F;
constexpr float SAVE_FAILURE_Y = 30.0F;
constexpr Color3B SAVE_FAILURE_COLOR{255, 120, 100};

// A cleared mission's records share the bottom band with nothing else: the
// save failure line is a fall's.
constexpr const char* RECORDS_FONT = NC_("font family", "黑体");
constexpr float RECORDS_FONT_SIZE = 22.0F;
constexpr float RECORDS_Y = 24.0F;
constexpr const char* RECORDS_GAP = "    ";
constexpr float NEW_RECORD_FONT_SIZE = 24.0F;
constexpr float NEW_RECORD_ABOVE = 36.0F;
constexpr Color3B NEW_RECORD_COLOR{255, 214, 120};
constexpr const char* STATS_TEXT = N_("战绩");
constexpr int STATS_FONT_SIZE = 26;
constexpr float STATS_Y = 30.0F;
constexpr float STATS_RIGHT_MARGIN = 30.0F;

// For a score of 12 this gives the translated prefix followed by "12"; the label is built with
// scoreText(0) and rewritten on each arrival.
std::string scoreText(int score) { return tr(SCORE_PREFIX) + std::to_string(score); }

}  // namespace

GameOver* GameOver::create(bool cleared, const std::vector<Vec2>& flagPositions, int pointsPerMine,
                           float boardScale, const std::optional<std::error_code>& recordFailure,
                           const std::optional<RecordsLine>& records) {
    return createAutoreleased<GameOver>(cleared, flagPositions, pointsPerMine, boardScale, recordFailure, records);
}

bool GameOver::init(bool missionCleared, const std::vector<Vec2>& flagPositions, int points, float boardScale,
                    const std::optional<std::error_code>& recordFailure, const std::optional<RecordsLine>& records) {
    if (!BaseScene::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    pointsPerMine = points;
    // The score starts at zero to match the label's first text, since every arrival adds to it.
    score = 0;
    cleared = missionCleared;

    addHeader(visible);
    // The strip's centre is the header's centre moved down by STRIP_BELOW_HEADER, so the flags'
    // row always keeps the same distance below the header.
    const Vec2 stripPosition(visible.width / 2, visible.height * HEADER_HEIGHT_FRACTION - STRIP_BELOW_HEADER);
    addFlags(stripPosition, flagPositions, boardScale);
    addScoreAndReplay(visible);
    if (recordFailure) showSaveFailure(*recordFailure);
    if (records) showRecords(*records);
    return true;
}

void GameOver::addHeader(const Size& visible) {
    Sprite* header = Sprite::create();
    header->setPosition(visible.width / 2, visible.height * HEADER_HEIGHT_FRACTION);
    addChild(header);
    const float spread = visible.width * HEADER_SPREAD_FRACTION;
    // A missing frame leaves that half of the header out instead of failing; picture and caption
    // sit the same spread left and right of the header's centre.
    if (Sprite* picture = spriteFromFrame(cleared ? CLEARED_PICTURE : LOST_PICTURE, IfFrameMissing::NO_SPRITE)) {
        picture->setPosition(-spread, 0.0F);
        header->addChild(picture);
    }
    if (Sprite* caption = spriteFromFrame(cleared ? CLEARED_CAPTION : LOST_CAPTION, IfFrameMissing::NO_SPRITE)) {
        caption->setPosition(spread, 0.0F);
        header->addChild(caption);
    }
    // The header sprite has no image of its own; cascading opacity makes the fade reach the
    // picture and caption.
    header->setCascadeOpacityEnabled(true);
    header->setOpacity(0);
    header->runAction(FadeIn::create(HEADER_FADE_SEC));
}

// Each flag starts on its cell, at the board's size, and flies to its place
// in a row along the strip's lower edge.
void GameOver::addFlags(const Vec2& stripPosition, const std::vector<Vec2>& flagPositions, float boardScale) {
    Sprite* strip = Sprite::create();
    strip->setPosition(stripPosition);
    strip->setContentSize(Size(STRIP_WIDTH, STRIP_HEIGHT));
    addChild(strip);
    // With 7 flags on the 700-wide strip, the spacing is 100 and the targets run from x 0 to 600;
    // an empty list gets 0 instead of dividing by zero.
    const float spacing = flagPositions.empty() ? 0.0F : STRIP_WIDTH / static_cast<float>(flagPositions.size());
    for (std::size_t i = 0; i < flagPositions.size(); ++i) {
        Sprite* flag = spriteFromFrame(FLAG_FRAME, IfFrameMissing::NO_SPRITE);
        // A flag whose frame is missing is skipped, and its slot in the row stays empty because
        // targets are still spaced by index i.
        if (flag == nullptr) continue;
        flag->setAnchorPoint(Vec2::ZERO);
        flag->setScale(boardScale);
        // Flag positions come in scene coordinates; the strip is positioned and added first so the
        // conversion puts each flag back on its cell in the strip's space.
        flag->setPosition(strip->convertToNodeSpace(flagPositions[i]));
        const Vec2 target(spacing * static_cast<float>(i), 0.0F);
        // Flag 3, for example, waits 2.0 + 3 × 0.05 = 2.15 s and lands at 2.35 s.
        const float delaySec = FLAG_START_SEC + FLAG_STAGGER_SEC * static_cast<float>(i);
        // The sequence waits, then scales to the arrival size while moving, both eased together,
        // and only then reports the arrival.
        flag->runAction(Sequence::create(
            DelayTime::create(delaySec),
            EaseSineOut::create(Spawn::create(ScaleTo::create(FLAG_FLIGHT_SEC, FLAG_ARRIVAL_SCALE, FLAG_ARRIVAL_SCALE),
                                              MoveTo::create(FLAG_FLIGHT_SEC, target))),
            CallFunc::create([this] { onFlagArrived(); })));
        strip->addChild(flag);
    }
}

void GameOver::addScoreAndReplay(const Size& visible) {
    Label* scoreLabel =
        Label::create(scoreText(0), SCORE_FONT, SCORE_FONT_SIZE, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    scoreLabel->setPosition(visible.width / 2, visible.height * SCORE_HEIGHT_FRACTION);
    scoreLabel->setTag(TAG_SCORE);
    scoreLabel->setCascadeOpacityEnabled(true);
    scoreLabel->setOpacity(0);
    addChild(scoreLabel);
    // The score appears between 1.8 s and 2.0 s, before any flag can land and change it.
    scoreLabel->runAction(Sequence::create(DelayTime::create(SCORE_DELAY_SEC), FadeIn::create(SCORE_FADE_SEC)));

    MenuItemImage* replay = MenuItemImage::create();
    replay->setNormalSpriteFrame(sharedFrame(REPLAY_FRAME));
    replay->setCallback([this](Ref* sender) { menuCallback(sender); });
    replay->setTag(TAG_REPLAY);
    // Replay sits at the menu's origin, so it stands wherever the menu is placed below the score.
    replay->setPosition(Vec2::ZERO);
    // 战绩 at the bottom right, clear of the centred lines and of replay.
    MenuItemFont* stats = MenuItemFont::create(tr(STATS_TEXT), [this](Ref* sender) { menuCallback(sender); });
    stats->setFontNameObj(RECORDS_FONT);
    stats->setFontSizeObj(STATS_FONT_SIZE);
    stats->setTag(TAG_STATS);
    stats->setAnchorPoint(Vec2(1.0F, 0.5F));
    Menu* menu = Menu::create(replay, stats);
    // The menu's centre sits 40 below the score label's lower edge: its y minus half its height
    // minus REPLAY_BELOW_SCORE.
    menu->setPosition(visible.width / 2,
                      scoreLabel->getPositionY() - scoreLabel->getContentSize().height / 2 - REPLAY_BELOW_SCORE);
    // Stats is placed only after the menu has its position, so the screen point converts correctly
    // into the menu's space; its right-edge anchor keeps it 30 from the screen's right side.
    stats->setPosition(menu->convertToNodeSpace(Vec2(visible.width - STATS_RIGHT_MARGIN, STATS_Y)));
    addChild(menu);
}

void GameOver::showSaveFailure(const std::error_code& error) {
    // The line reads the translated prefix followed by the short reason derived from the error
    // code.
    Label* line = Label::create(std::string(tr(SAVE_FAILURE_TEXT)) + saveFailureReason(error), SAVE_FAILURE_FONT,
                                SAVE_FAILURE_FONT_SIZE, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    const Size visible = Director::getInstance()->getVisibleSize();
    line->setPosition(visible.width / 2, SAVE_FAILURE_Y);
    line->setColor(SAVE_FAILURE_COLOR);
    line->setTag(TAG_SAVE_FAILURE);
    addChild(line);
}

// The figures on one line, the new best above them.
void GameOver::showRecords(const RecordsLine& records) {
    const Size visible = Director::getInstance()->getVisibleSize();
    // Time, 3BV and speed are joined with four spaces between each pair on one centred line.
    const std::string figures = records.time + RECORDS_GAP + records.threeBV + RECORDS_GAP + records.speed;
    Label* line = Label::create(figures, RECORDS_FONT, RECORDS_FONT_SIZE, Size::ZERO, TextHAlignment::LEFT,
                                TextVAlignment::TOP);
    line->setPosition(visible.width / 2, RECORDS_Y);
    line->setTag(TAG_RECORDS);
    addChild(line);
    // The previous best is shown only for a new record, 36 above the figures line.
    if (records.newRecord) {
        Label* best = Label::create(records.previousBest, RECORDS_FONT, NEW_RECORD_FONT_SIZE, Size::ZERO,
                                    TextHAlignment::LEFT, TextVAlignment::TOP);
        best->setPosition(visible.width / 2, RECORDS_Y + NEW_RECORD_ABOVE);
        best->setColor(NEW_RECORD_COLOR);
        best->setTag(TAG_NEW_RECORD);
        addChild(best);
    }
}


void GameOver::onFlagArrived() {
    SimpleAudioEngine::getInstance()->playEffect(ARRIVAL_SOUND);
    // A cleared mission earns pointsPerMine per flag and a lost one 1: 5 flags at 10 points each
    // give 50, lost they give 5.
    score += cleared ? pointsPerMine : 1;
    Node* scoreLabel = getChildByTag(TAG_SCORE);
    static_cast<Label*>(scoreLabel)->setString(scoreText(score));
    // A jump with zero displacement makes the label hop 15 up and land where it was, once, in 0.2
    // s.
    scoreLabel->runAction(JumpBy::create(SCORE_JUMP_SEC, Vec2::ZERO, SCORE_JUMP_HEIGHT, 1));
}

void GameOver::menuCallback(Ref* sender) {
    // A sender that is not a node, or whose tag matches neither button, changes nothing.
    const auto* item = dynamic_cast<Node*>(sender);
    if (item == nullptr) return;
    if (item->getTag() == TAG_REPLAY) Navigator::current().toTitle();
    if (item->getTag() == TAG_STATS) Navigator::current().toStats();
}
