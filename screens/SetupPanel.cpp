/*
 * Builds the mission setup into the title layer: a difficulty menu of caption, preset names and
 * two switches, a marker sprite, three sliders with captions, two read-out labels and a start
 * button. Every button calls the one onItem callback, and press takes the pressed item and
 * dispatches by tag to a preset, a switch or start. Slider drags reach sliderMoved, which rewrites
 * the dragged slider's caption and both read-outs from all three values. build must run first,
 * since every handler reads the pointers it stores.
 */
#include "screens/SetupPanel.h"

#include <algorithm>
#include <sstream>

#include "engine/actions/MoveTo.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"
#include "engine/ui/MenuItemImage.h"

#include "common/SharedFrameCache.h"
#include "common/TextFit.h"
#include "common/Translation.h"
#include "minefield/Minefield.h"
#include "model/HeroState.h"
#include "screens/FrameButton.h"
#include "screens/Navigator.h"
#include "screens/TitleTag.h"

using namespace engine;

namespace {

constexpr const char* HEADING_FONT = NC_("font family", "黑体");
constexpr const char* SLIDER_FONT = NC_("font family", "楷体");

constexpr float DIFFICULTY_LEFT_OF_CENTRE = 40.0F;
constexpr float DIFFICULTY_ABOVE_QUARTER = 70.0F;
constexpr float CAPTION_X = -300.0F;
constexpr float NO_ITEMS_X = 420.0F;
// Above the no-items switch, in the free sky under the title art.
constexpr float NO_GUESS_X = NO_ITEMS_X - 15.0F;
constexpr float NO_GUESS_Y = 55.0F;
constexpr float MINE_SLIDER_ABOVE_QUARTER = 20.0F;
constexpr float ROW_SLIDER_BELOW_QUARTER = 10.0F;
constexpr float COLUMN_SLIDER_BELOW_QUARTER = 40.0F;
// The mine slider runs from 1% to 85% of the cells.
constexpr float MINE_RATIO_MIN = 0.01F;
constexpr float MINE_RATIO_MAX = 0.85F;
// Rows and columns each run from 4 to 49.
constexpr float SIDE_MIN = 4.0F;
constexpr float PERCENT = 100.0F;
constexpr float SIDE_MAX = 49.0F;
constexpr float SLIDER_LABEL_SIZE = 30.0F;
constexpr float POINTS_SIZE = 30.0F;
constexpr float POINTS_RIGHT_OF_COLUMNS = 80.0F;
constexpr float POINTS_ABOVE_COLUMNS = 50.0F;
constexpr float PROBABILITY_SIZE = 25.0F;
constexpr float PROBABILITY_BELOW_POINTS = 50.0F;
constexpr float START_BELOW_COLUMNS = 90.0F;
// The presets stand 90 apart; this keeps a gap between their names.
constexpr float PRESET_MAX_WIDTH = 86.0F;

constexpr const char* MINE_LABEL_START = N_("雷 : 5%");
constexpr const char* ROW_LABEL_START = N_("行数: 6");
constexpr const char* COLUMN_LABEL_START = N_("列数: 6");
constexpr const char* MINE_DRAGGED = N_("雷:");
constexpr const char* MINE_PRESET = N_("雷数:");
constexpr const char* ROWS_PREFIX = N_("行数:");
constexpr const char* COLUMNS_PREFIX = N_("列数:");
constexpr const char* POINTS_SUFFIX = N_("分/雷");
constexpr const char* PROBABILITY_PREFIX = N_("物品出现几率\n");
constexpr const char* NO_ITEMS_ON = "noneItem_true.png";
constexpr const char* NO_ITEMS_OFF = "noneItem_false.png";
constexpr const char* NO_GUESS_ON = "noGuess_true.png";
constexpr const char* NO_GUESS_OFF = "noGuess_false.png";

Label* textLabel(const std::string& text, const char* font, float size) {
    return Label::create(text, font, size, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

// The label value of a slider: the percentage of a ratio, or a whole count,
// both cut toward zero in single precision.
int wholePercent(float ratio) { return static_cast<int>(ratio * 100.0F); }
// Both truncate: a ratio of 0.057 shows as 5 percent and a row slider at 6.9 shows 6.
int wholeCount(float value) { return static_cast<int>(value); }

// Names wider than their place are drawn all at the one size at which the
// widest fits, so that they keep apart and alike.
void fitPresets(Menu& menu) {
    // Every tag from TAG_FIRST_PRESET to TAG_LAST_PRESET must name a MenuItemFont child of this
    // menu.
    const auto presetAt = [&menu](int tag) { return static_cast<MenuItemFont*>(menu.getChildByTag(tag)); };
    // The first preset's font size is the reference every name is fitted from.
    const auto size = static_cast<float>(presetAt(TAG_FIRST_PRESET)->getFontSizeObj());
    float fitted = size;
    for (int tag = TAG_FIRST_PRESET; tag <= TAG_LAST_PRESET; ++tag) {
        // The smallest fit over all names wins: fits of 30, 24 and 27 give 24 to every name.
        fitted = std::min(fitted, text_fit::sizeWithin(size, presetAt(tag)->getContentSize().width, PRESET_MAX_WIDTH));
    }
    // Nothing changes when every name already fits at the reference size.
    if (fitted == size) return;
    for (int tag = TAG_FIRST_PRESET; tag <= TAG_LAST_PRESET; ++tag) {
        presetAt(tag)->setFontSizeObj(static_cast<int>(fitted));
    }
}

std::string pointsText(const std::string& figure) { return figure + tr(POINTS_SUFFIX); }
std::string probabilityText(double figure) { return tr(PROBABILITY_PREFIX) + SetupPanel::figureText(figure) + "%"; }

}  // namespace

// The preset buttons stand 90 apart from -180 to 270, tagged in list order from TAG_FIRST_PRESET;
// only the first keeps the default colour.
const std::array<SetupPanel::Preset, BOARD_PRESETS.size()> SetupPanel::PRESETS{{
    {BOARD_PRESETS[0], TAG_FIRST_PRESET + 0, false, {255, 255, 255}, -180.0F},
    {BOARD_PRESETS[1], TAG_FIRST_PRESET + 1, true, {0, 180, 180}, -90.0F},
    {BOARD_PRESETS[2], TAG_FIRST_PRESET + 2, true, {0, 100, 100}, 0.0F},
    {BOARD_PRESETS[3], TAG_FIRST_PRESET + 3, true, {100, 0, 0}, 90.0F},
    {BOARD_PRESETS[4], TAG_FIRST_PRESET + 4, true, {200, 0, 0}, 180.0F},
    {BOARD_PRESETS[5], TAG_FIRST_PRESET + 5, true, {255, 0, 0}, 270.0F},
}};

double SetupPanel::pointsPerMineFigure(float mineRatio, float rows, float columns) {
    // Minefield takes the mine share in percent, so the ratio is scaled by 100 first.
    return static_cast<double>(Minefield::pointsPerMineFigure(mineRatio * PERCENT, rows, columns));
}

double SetupPanel::itemProbabilityFigure(float mineRatio, float rows, float columns) {
    const float percent = mineRatio * PERCENT;
    // For a ratio of 0.1 on a 10 by 10 board: percent is 10, share is 0.1 × 10 / 20 = 0.05, and
    // the figure is 5.
    const float share = mineRatio * (percent / (columns + rows));
    return static_cast<double>(share) * PERCENT;
}

std::string SetupPanel::figureText(double figure) {
    std::ostringstream text;
    // Default formatting drops trailing zeros: 3.0 prints as 3 and 12.5 as 12.5.
    text << figure;
    return text.str();
}

void SetupPanel::build(const Size& visible, const MenuItem::Callback& onItem, HeroState& hero) {
    // Stored first: the difficulty menu reads the hero's no-items flag to pick its image.
    hero_ = &hero;
    addDifficultyMenuAndMarker(visible, onItem);
    const float centreX = visible.width / 2;
    const float quarterY = visible.height * 0.25F;
    // The sliders are centred across the face and stack around the quarter height: mines 20 above
    // it, rows 10 below, columns 40 below.
    mines_ = addSlider(TAG_MINE_SLIDER, Vec2(centreX, quarterY + MINE_SLIDER_ABOVE_QUARTER), MINE_RATIO_MIN,
                       MINE_RATIO_MAX, START_MINE_RATIO, TAG_MINE_LABEL, MINE_LABEL_START);
    rows_ = addSlider(TAG_ROW_SLIDER, Vec2(centreX, quarterY - ROW_SLIDER_BELOW_QUARTER), SIDE_MIN, SIDE_MAX,
                      START_ROWS, TAG_ROW_LABEL, ROW_LABEL_START);
    columns_ = addSlider(TAG_COLUMN_SLIDER, Vec2(centreX, quarterY - COLUMN_SLIDER_BELOW_QUARTER), SIDE_MIN, SIDE_MAX,
                         START_COLUMNS, TAG_COLUMN_LABEL, COLUMN_LABEL_START);
    // The read-outs and the start button are placed from the column slider, so they need it built
    // first.
    addReadouts();
    addStartMenu(visible, onItem);
}

void SetupPanel::addDifficultyMenuAndMarker(const Size& visible, const MenuItem::Callback& onItem) {
    Menu* menu = Menu::create();
    menu->setPosition(visible.width * 0.5F - DIFFICULTY_LEFT_OF_CENTRE,
                      visible.height * 0.25F + DIFFICULTY_ABOVE_QUARTER);
    MenuItemImage* caption = frameButton("SelectDiff.png", TAG_CAPTION, onItem);
    caption->setPosition(CAPTION_X, 0.0F);
    menu->addItem(caption);
    // The marker starts under the first preset, the one the starting values come from.
    MenuItemFont* firstPreset = nullptr;
    for (const Preset& preset : PRESETS) {
        MenuItemFont* item = MenuItemFont::create(tr(preset.board.name), onItem);
        item->setTag(preset.tag);
        item->setPosition(preset.x, 0.0F);
        if (preset.coloured) item->setColor(preset.colour);
        menu->addItem(item);
        if (firstPreset == nullptr) firstPreset = item;
    }
    // Fitted after all the presets are in the menu, since fitPresets finds them by tag.
    fitPresets(*menu);
    // Each switch image shows the state at build: the hero's flag for no items, noGuessMissions
    // for no guess.
    MenuItemImage* noItems = frameButton(hero_->noItems ? NO_ITEMS_ON : NO_ITEMS_OFF, TAG_NO_ITEMS, onItem);
    noItems->setPosition(NO_ITEMS_X, 0.0F);
    menu->addItem(noItems);
    MenuItemImage* noGuess = frameButton(noGuessMissions ? NO_GUESS_ON : NO_GUESS_OFF, TAG_NO_GUESS, onItem);
    noGuess->setPosition(NO_GUESS_X, NO_GUESS_Y);
    menu->addItem(noGuess);
    layer_.addChild(menu);

    marker_ = spriteFromFrame("selectB.png", IfFrameMissing::BLANK);
    marker_->setTag(TAG_MARKER);
    // The marker is the layer's child, so the menu-local position is converted through the menu to
    // world space.
    marker_->setPosition(menu->convertToWorldSpace(firstPreset->getPosition()));
    layer_.addChild(marker_);
}

// The handler is attached after the starting value is set, so building the
// face runs no handler and the labels keep their starting texts.
SetupPanel::Slider SetupPanel::addSlider(int tag, const Vec2& position, float minimum, float maximum, float value,
                                         int labelTag, const std::string& labelText) {
    // A missing image leaves a slider that still works, drawn without it.
    ControlSlider* control = ControlSlider::create(spriteFromFrame("sliderProgress.png", IfFrameMissing::BLANK),
                                                   spriteFromFrame("sliderTrack.png", IfFrameMissing::BLANK),
                                                   spriteFromFrame("sliderThumb.png", IfFrameMissing::BLANK));
    control->setTag(tag);
    control->setPosition(position);
    control->setMinimumValue(minimum);
    control->setMaximumValue(maximum);
    control->setValue(value);
    // The target is the layer; the handler ignores the event type and passes only the sender.
    control->addTargetWithActionForControlEvents(
        &layer_, [this](Ref* sender, Control::EventType /*event*/) { sliderMoved(sender); },
        Control::EventType::VALUE_CHANGED);

    Label* caption = textLabel(tr(labelText), SLIDER_FONT, SLIDER_LABEL_SIZE);
    caption->setTag(labelTag);
    const float width = caption->getContentSize().width;
    // The caption stands left of the slider's origin by its width plus a fifth: a 100-wide caption
    // goes at x -120.
    caption->setPosition(-width - width / 5, 0.0F);
    control->addChild(caption);
    layer_.addChild(control);
    return {control, caption};
}

// The read-outs show the figures of the starting setup from the start, as a
// drag would write them, so a new player never sees a wrong number.
void SetupPanel::addReadouts() {
    const ControlSlider* columns = columns_.control;
    // Computed from the starting constants, which the sliders were just set to.
    const double points = pointsPerMineFigure(START_MINE_RATIO, START_ROWS, START_COLUMNS);
    // The starting points are cut to a whole number, as sliderMoved shows them.
    points_ = textLabel(pointsText(std::to_string(static_cast<int>(points))), HEADING_FONT, POINTS_SIZE);
    points_->setTag(TAG_POINTS);
    // Placed 80 right of the column slider's right half-width and 50 above it; the probability
    // goes 50 lower at the same x.
    points_->setPosition(columns->getPositionX() + columns->getContentSize().width * 0.5F + POINTS_RIGHT_OF_COLUMNS,
                         columns->getPositionY() + POINTS_ABOVE_COLUMNS);
    layer_.addChild(points_);

    probability_ = textLabel(probabilityText(itemProbabilityFigure(START_MINE_RATIO, START_ROWS, START_COLUMNS)),
                             HEADING_FONT, PROBABILITY_SIZE);
    probability_->setTag(TAG_PROBABILITY);
    probability_->setPosition(points_->getPositionX(), points_->getPositionY() - PROBABILITY_BELOW_POINTS);
    layer_.addChild(probability_);
}

void SetupPanel::addStartMenu(const Size& visible, const MenuItem::Callback& onItem) {
    MenuItemImage* start = frameButton("btn_start.png", TAG_START, onItem);
    start->setPosition(Vec2::ZERO);
    Menu* menu = Menu::create(start);
    // The start button stands 90 below the column slider, centred across the face.
    menu->setPosition(visible.width / 2, columns_.control->getPositionY() - START_BELOW_COLUMNS);
    layer_.addChild(menu);
}

void SetupPanel::press(Node* item) {
    const int tag = item->getTag();
    switch (tag) {
        case TAG_START: startMission(); return;
        case TAG_NO_ITEMS: toggleNoItems(item); return;
        case TAG_NO_GUESS: toggleNoGuess(item); return;
        default: break;
    }
    // A tag not handled above is matched against the presets; an unknown one does nothing.
    for (const Preset& preset : PRESETS) {
        if (preset.tag == tag) {
            applyPreset(item, preset.board);
            return;
        }
    }
}

void SetupPanel::sliderMoved(Ref* sender) {
    const auto* moved = dynamic_cast<ControlSlider*>(sender);
    // Anything but a slider is ignored.
    if (moved == nullptr) return;
    const float value = moved->getValue();
    // Only the moved slider's caption changes, but both read-outs are recomputed from all three
    // current values.
    if (moved == mines_.control)
        mines_.caption->setString(tr(MINE_DRAGGED) + std::to_string(wholePercent(value)) + "%");
    if (moved == rows_.control) rows_.caption->setString(tr(ROWS_PREFIX) + std::to_string(wholeCount(value)));
    if (moved == columns_.control) columns_.caption->setString(tr(COLUMNS_PREFIX) + std::to_string(wholeCount(value)));
    const float ratio = mines_.control->getValue();
    const float rows = rows_.control->getValue();
    const float columns = columns_.control->getValue();
    // Points are cut toward zero here, while applyPreset prints the preset's figure through
    // figureText.
    const int points = static_cast<int>(pointsPerMineFigure(ratio, rows, columns));
    points_->setString(pointsText(std::to_string(points)));
    probability_->setString(probabilityText(itemProbabilityFigure(ratio, rows, columns)));
}

// Each setValue runs the slider handler first; the preset's own texts then
// replace what it wrote.
void SetupPanel::applyPreset(Node* item, const BoardPreset& preset) {
    // The marker glides over MARKER_MOVE_SEC to the pressed preset, its position converted through
    // the menu to world space.
    marker_->runAction(MoveTo::create(MARKER_MOVE_SEC, item->getParent()->convertToWorldSpace(item->getPosition())));
    mines_.control->setValue(preset.mineRatio);
    // Captions show the value read back from each slider; the read-outs below use the preset's own
    // numbers.
    mines_.caption->setString(tr(MINE_PRESET) + std::to_string(wholePercent(mines_.control->getValue())) + "%");
    rows_.control->setValue(preset.rows);
    rows_.caption->setString(tr(ROWS_PREFIX) + std::to_string(wholeCount(rows_.control->getValue())));
    columns_.control->setValue(preset.columns);
    columns_.caption->setString(tr(COLUMNS_PREFIX) + std::to_string(wholeCount(columns_.control->getValue())));
    points_->setString(pointsText(figureText(pointsPerMineFigure(preset.mineRatio, preset.rows, preset.columns))));
    probability_->setString(probabilityText(itemProbabilityFigure(preset.mineRatio, preset.rows, preset.columns)));
}

void SetupPanel::toggleNoItems(Node* sender) {
    hero_->noItems = !hero_->noItems;
    // The sender is the no-items image button; its image is swapped to match the flipped flag.
    static_cast<MenuItemImage*>(sender)->setNormalSpriteFrame(sharedFrame(hero_->noItems ? NO_ITEMS_ON : NO_ITEMS_OFF));
}

void SetupPanel::toggleNoGuess(Node* sender) {
    // noGuessMissions is not a member of this panel; the button image follows it after the flip.
    noGuessMissions = !noGuessMissions;
    static_cast<MenuItemImage*>(sender)->setNormalSpriteFrame(
        sharedFrame(noGuessMissions ? NO_GUESS_ON : NO_GUESS_OFF));
}

// The mine count comes from the untruncated values, in single precision; the
// board's sides are cut toward zero.
void SetupPanel::startMission() {
    const float ratio = mines_.control->getValue();
    const float rows = rows_.control->getValue();
    const float columns = columns_.control->getValue();
    // With a ratio of 0.155 and sides 9.8 by 12.3, the product 18.68 gives 18 mines on a 9 by 12
    // board, where truncated sides would give 16.
    const float mines = columns * rows * ratio;
    if (!Navigator::current().toNewMission(static_cast<int>(mines), static_cast<int>(rows),
                                           static_cast<int>(columns))) {
        // On failure the title face stays and its music keeps playing.
        engine::report("The game screen could not be built; the title screen stays");
        return;
    }
    // The music stops only after the new mission was accepted.
    SimpleAudioEngine::getInstance()->stopBackgroundMusic(false);
}
