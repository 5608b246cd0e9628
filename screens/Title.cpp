#include "screens/Title.h"

#include <iostream>
#include <memory>
#include <sstream>

#include "common/SharedFrameCache.h"
#include "common/Utf8.h"
#include "engine/ui/ControlSlider.h"
#include "engine/director/Director.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/ui/EditBox.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "engine/nodes/Sprite.h"
#include "model/HeroState.h"
#include "screens/Game.h"
#include "screens/Help.h"
#include "screens/HeroKeeper.h"
#include "screens/HeroScene.h"
#include "screens/KeptHeroPanel.h"

using namespace engine;

namespace {

constexpr const char* HEADING_FONT = "黑体";
constexpr const char* SLIDER_FONT = "楷体";

// Creation face.
constexpr float CREATION_BACKGROUND_SCALE = 2.0F;
constexpr float HEADING_SIZE = 40.0F;
constexpr float HEADING_ABOVE_CENTRE = 120.0F;
constexpr float PROMPT_SIZE = 30.0F;
constexpr float PROMPT_ABOVE_CENTRE = 40.0F;
constexpr Size NAME_BOX_SIZE{300.0F, 60.0F};
constexpr float NAME_FONT_SIZE = 36.0F;
constexpr float NAME_BOX_SCALE = 0.8F;
constexpr float CONFIRM_BELOW_CENTRE = 80.0F;

// Title face: art and main menu.
constexpr float TITLE_ART_SCALE = 2.0F;
constexpr float MAIN_MENU_X_EIGHTHS = 7.0F;
constexpr float MAIN_MENU_X_SHIFT = 45.0F;
constexpr float RANK_BUTTON_BELOW_QUARTER = 10.0F;
constexpr float LOWER_BUTTONS_X = 30.0F;
constexpr float MAIN_BUTTON_GAP = 20.0F;

// Setup controls.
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
constexpr float MINE_RATIO_MIN = 0.01F;
constexpr float MINE_RATIO_MAX = 0.85F;
constexpr float SIDE_MIN = 4.0F;
constexpr float SIDE_MAX = 49.0F;
constexpr float SLIDER_LABEL_SIZE = 30.0F;
constexpr float POINTS_SIZE = 30.0F;
constexpr float POINTS_RIGHT_OF_COLUMNS = 80.0F;
constexpr float POINTS_ABOVE_COLUMNS = 50.0F;
constexpr float PROBABILITY_SIZE = 25.0F;
constexpr float PROBABILITY_BELOW_POINTS = 50.0F;
constexpr float START_BELOW_COLUMNS = 90.0F;

// Results panel.
constexpr float NAME_LINE_SIZE = 20.0F;
constexpr float TOTAL_LINE_SIZE = 25.0F;
constexpr float TOGGLE_HEIGHT_FRACTION = 0.125F;

constexpr const char* MINE_LABEL_START = "雷 : 5%";
constexpr const char* ROW_LABEL_START = "行数: 6";
constexpr const char* COLUMN_LABEL_START = "列数: 6";
constexpr const char* MINE_DRAGGED = "雷:";
constexpr const char* MINE_PRESET = "雷数:";
constexpr const char* ROWS_PREFIX = "行数:";
constexpr const char* COLUMNS_PREFIX = "列数:";
constexpr const char* POINTS_SUFFIX = "分/雷";
constexpr const char* PROBABILITY_PREFIX = "物品出现几率\n";
constexpr const char* FOLDED_IN = "成绩>";
constexpr const char* FOLDED_OUT = "<收回";
constexpr const char* NO_ITEMS_ON = "noneItem_true.png";
constexpr const char* NO_ITEMS_OFF = "noneItem_false.png";
constexpr const char* NO_GUESS_ON = "noGuess_true.png";
constexpr const char* NO_GUESS_OFF = "noGuess_false.png";

MenuItemImage* imageItem(const char* frameName, int tag, const MenuItem::Callback& callback) {
    MenuItemImage* item = MenuItemImage::create();
    item->setNormalSpriteFrame(sharedFrame(frameName));
    item->setCallback(callback);
    item->setTag(tag);
    return item;
}

Label* textLabel(const std::string& text, const char* font, float size) {
    return Label::create(text, font, size, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

// The label value of a slider: the percentage of a ratio, or a whole count,
// both cut toward zero in single precision.
int wholePercent(float ratio) { return static_cast<int>(ratio * 100.0F); }
int wholeCount(float value) { return static_cast<int>(value); }

std::string pointsText(const std::string& figure) { return figure + toUtf8(POINTS_SUFFIX); }
std::string probabilityText(double figure) {
    return toUtf8(PROBABILITY_PREFIX) + Title::figureText(figure) + "%";
}

}  // namespace

Title* Title::create() { return createAutoreleased<Title>(); }

Scene* Title::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(Title::create());
    return scene;
}

bool Title::init() {
    if (!BaseScene::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    if (!currentHero) {
        buildCreationFace(visible);
        addKeptHeroPanel();
        return true;
    }
    buildTitleFace(visible);
    HeroKeeper::keepNow();
    SimpleAudioEngine::getInstance()->playBackgroundMusic(MUSIC, false);
    return true;
}

double Title::pointsPerMineFigure(float mineRatio, float rows, float columns) {
    const float percent = mineRatio * 100.0F;
    return percent * (percent / 5.0F) + rows * 0.25 + columns * 0.25;
}

double Title::itemProbabilityFigure(float mineRatio, float rows, float columns) {
    const float percent = mineRatio * 100.0F;
    const float share = mineRatio * (percent / (columns + rows));
    return share * 100.0;
}

std::string Title::figureText(double figure) {
    std::ostringstream text;
    text << figure;
    return text.str();
}

MenuItem::Callback Title::callback() {
    return [this](Ref* sender) { menuCallback(sender); };
}

// ---------------------------------------------------------------------------
// Creation face

void Title::buildCreationFace(const Size& visible) {
    const Vec2 centre(visible.width / 2, visible.height / 2);
    Sprite* background = spriteFromFrame("peo_bg.png", IfFrameMissing::BLANK);
    background->setPosition(centre);
    background->setScale(CREATION_BACKGROUND_SCALE);
    addChild(background);

    LabelTTF* heading = LabelTTF::create(toUtf8("创建角色"), HEADING_FONT, HEADING_SIZE, Size::ZERO,
                                         TextHAlignment::CENTER, TextVAlignment::TOP);
    heading->setPosition(centre.x, centre.y + HEADING_ABOVE_CENTRE);
    addChild(heading);
    LabelTTF* prompt = LabelTTF::create(toUtf8("输入角色名字"), HEADING_FONT, PROMPT_SIZE, Size::ZERO,
                                        TextHAlignment::CENTER, TextVAlignment::TOP);
    prompt->setPosition(centre.x, centre.y + PROMPT_ABOVE_CENTRE);
    addChild(prompt);

    EditBox* nameBox = EditBox::create(NAME_BOX_SIZE, Scale9Sprite::createWithSpriteFrame(sharedFrame("9.png")));
    nameBox->setTag(TAG_NAME_BOX);
    nameBox->setPosition(centre);
    nameBox->setFont(HEADING_FONT, NAME_FONT_SIZE);
    nameBox->setInputMode(EditBox::InputMode::ANY);
    nameBox->setScale(NAME_BOX_SCALE);
    addChild(nameBox);

    MenuItemFont* confirm = MenuItemFont::create(toUtf8("确定"), callback());
    confirm->setFontNameObj(HEADING_FONT);
    confirm->setTag(TAG_CONFIRM);
    confirm->setPosition(Vec2::ZERO);
    // The confirm item keeps the size in force when it was made; every text
    // button made from now on, here or on other screens, is this size.
    MenuItemFont::setFontSize(MENU_FONT_SIZE);
    Menu* menu = Menu::create(confirm);
    menu->setTag(TAG_CONFIRM_MENU);
    menu->setPosition(centre.x, centre.y - CONFIRM_BELOW_CENTRE);
    addChild(menu);
}

// Only with a keeper that found a hero or has something to say.
void Title::addKeptHeroPanel() {
    const HeroKeeper* keeper = HeroKeeper::current();
    if (keeper == nullptr || (!keeper->kept() && keeper->notice().empty())) return;
    addChild(KeptHeroPanel::create(keeper->kept(), keeper->notice(), [this] { continueKeptHero(); }), 0,
             TAG_KEPT_HERO);
}

void Title::continueKeptHero() {
    HeroKeeper* keeper = HeroKeeper::current();
    if (keeper == nullptr) return;
    if (Scene* next = keeper->continueKept()) Director::getInstance()->replaceScene(next);
}

void Title::enableCreationFace(bool enabled) {
    static_cast<Menu*>(getChildByTag(TAG_CONFIRM_MENU))->setEnabled(enabled);
    static_cast<EditBox*>(getChildByTag(TAG_NAME_BOX))->setEnabled(enabled);
}

void Title::confirmName() {
    const std::string name = static_cast<EditBox*>(getChildByTag(TAG_NAME_BOX))->getText();
    if (name.empty()) return;
    HeroKeeper* keeper = HeroKeeper::current();
    auto* panel = static_cast<KeptHeroPanel*>(getChildByTag(TAG_KEPT_HERO));
    if (keeper == nullptr || !keeper->kept() || panel == nullptr) {
        createHero(name);
        return;
    }
    panel->askToAbandon(
        [this, keeper, name] {
            keeper->dropKept();
            createHero(name);
        },
        [this](bool enabled) { enableCreationFace(enabled); });
}

void Title::createHero(const std::string& name) {
    currentHero = std::make_unique<HeroState>(name);
    Director::getInstance()->replaceScene(createScene());
}

// ---------------------------------------------------------------------------
// Title face

void Title::buildTitleFace(const Size& visible) {
    addArtAndMainMenu(visible);
    addDifficultyMenuAndMarker(visible);
    const float centreX = visible.width / 2;
    const float quarterY = visible.height * 0.25F;
    addSlider(TAG_MINE_SLIDER, Vec2(centreX, quarterY + MINE_SLIDER_ABOVE_QUARTER), MINE_RATIO_MIN, MINE_RATIO_MAX,
              START_MINE_RATIO, TAG_MINE_LABEL, MINE_LABEL_START);
    addSlider(TAG_ROW_SLIDER, Vec2(centreX, quarterY - ROW_SLIDER_BELOW_QUARTER), SIDE_MIN, SIDE_MAX, START_ROWS,
              TAG_ROW_LABEL, ROW_LABEL_START);
    addSlider(TAG_COLUMN_SLIDER, Vec2(centreX, quarterY - COLUMN_SLIDER_BELOW_QUARTER), SIDE_MIN, SIDE_MAX,
              START_COLUMNS, TAG_COLUMN_LABEL, COLUMN_LABEL_START);
    addReadouts();
    addStartMenu(visible);
    addResultsPanel(visible);
}

void Title::addArtAndMainMenu(const Size& visible) {
    Sprite* art = spriteFromFrame("TITLE.png", IfFrameMissing::BLANK);
    art->setPosition(visible.width / 2, visible.height * 0.25F * 3);
    art->setScale(TITLE_ART_SCALE);
    addChild(art);
    Sprite* foreground = spriteFromFrame("Title02.png", IfFrameMissing::BLANK);
    foreground->setPosition(visible.width / 2, visible.height / 2);
    addChild(foreground);

    MenuItemImage* rank = imageItem("btn_rank.png", TAG_HONOUR_ROLL, callback());
    rank->setPosition(0.0F, visible.height * 0.25F - RANK_BUTTON_BELOW_QUARTER);
    MenuItemImage* help = imageItem("btn_help.png", TAG_HELP, callback());
    help->setPosition(LOWER_BUTTONS_X,
                      rank->getPositionY() - rank->getContentSize().height - MAIN_BUTTON_GAP);
    MenuItemImage* quit = imageItem("btn_end.png", TAG_QUIT, callback());
    quit->setPosition(LOWER_BUTTONS_X,
                      help->getPositionY() - help->getContentSize().height * 0.5F - MAIN_BUTTON_GAP);
    Menu* menu = Menu::create(quit, help, rank);
    menu->setPosition(visible.width * 0.125F * MAIN_MENU_X_EIGHTHS + MAIN_MENU_X_SHIFT, 0.0F);
    menu->setAnchorPoint(Vec2::ZERO);
    addChild(menu);
}

void Title::addDifficultyMenuAndMarker(const Size& visible) {
    Menu* menu = Menu::create();
    menu->setPosition(visible.width * 0.5F - DIFFICULTY_LEFT_OF_CENTRE,
                      visible.height * 0.25F + DIFFICULTY_ABOVE_QUARTER);
    MenuItemImage* caption = imageItem("SelectDiff.png", TAG_CAPTION, callback());
    caption->setPosition(CAPTION_X, 0.0F);
    menu->addItem(caption);
    for (const Preset& preset : PRESETS) {
        MenuItemFont* item = MenuItemFont::create(toUtf8(preset.text), callback());
        item->setTag(preset.tag);
        item->setPosition(preset.x, 0.0F);
        if (preset.coloured) item->setColor(preset.colour);
        menu->addItem(item);
    }
    MenuItemImage* noItems = imageItem(currentHero->noItems ? NO_ITEMS_ON : NO_ITEMS_OFF, TAG_NO_ITEMS, callback());
    noItems->setPosition(NO_ITEMS_X, 0.0F);
    menu->addItem(noItems);
    MenuItemImage* noGuess = imageItem(noGuessMissions ? NO_GUESS_ON : NO_GUESS_OFF, TAG_NO_GUESS, callback());
    noGuess->setPosition(NO_GUESS_X, NO_GUESS_Y);
    menu->addItem(noGuess);
    addChild(menu);

    Sprite* marker = spriteFromFrame("selectB.png", IfFrameMissing::BLANK);
    marker->setTag(TAG_MARKER);
    marker->setPosition(menu->convertToWorldSpace(menu->getChildByTag(PRESETS[0].tag)->getPosition()));
    addChild(marker);
}

// The handler is attached after the starting value is set, so building the
// face runs no handler and the labels keep their starting texts.
void Title::addSlider(int tag, const Vec2& position, float minimum, float maximum, float value,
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
    control->addTargetWithActionForControlEvents(this, &Title::sliderCallback, Control::EventType::VALUE_CHANGED);

    Label* caption = textLabel(toUtf8(labelText), SLIDER_FONT, SLIDER_LABEL_SIZE);
    caption->setTag(labelTag);
    const float width = caption->getContentSize().width;
    caption->setPosition(-width - width / 5, 0.0F);
    control->addChild(caption);
    addChild(control);
}

// The read-outs show the figures of the starting setup from the start, as a
// drag would write them, so a new player never sees a wrong number.
void Title::addReadouts() {
    const ControlSlider* columns = slider(TAG_COLUMN_SLIDER);
    const double points = pointsPerMineFigure(START_MINE_RATIO, START_ROWS, START_COLUMNS);
    Label* pointsLabel = textLabel(pointsText(std::to_string(static_cast<int>(points))), HEADING_FONT, POINTS_SIZE);
    pointsLabel->setTag(TAG_POINTS);
    pointsLabel->setPosition(columns->getPositionX() + columns->getContentSize().width * 0.5F + POINTS_RIGHT_OF_COLUMNS,
                             columns->getPositionY() + POINTS_ABOVE_COLUMNS);
    addChild(pointsLabel);

    Label* probability = textLabel(
        probabilityText(itemProbabilityFigure(START_MINE_RATIO, START_ROWS, START_COLUMNS)), HEADING_FONT,
        PROBABILITY_SIZE);
    probability->setTag(TAG_PROBABILITY);
    probability->setPosition(pointsLabel->getPositionX(), pointsLabel->getPositionY() - PROBABILITY_BELOW_POINTS);
    addChild(probability);
}

void Title::addStartMenu(const Size& visible) {
    MenuItemImage* start = imageItem("btn_start.png", TAG_START, callback());
    start->setPosition(Vec2::ZERO);
    Menu* menu = Menu::create(start);
    menu->setPosition(visible.width / 2, slider(TAG_COLUMN_SLIDER)->getPositionY() - START_BELOW_COLUMNS);
    addChild(menu);
}

// Only the panel's right sixth shows at first: it starts folded in.
void Title::addResultsPanel(const Size& visible) {
    const HeroState& hero = *currentHero;
    Sprite* panel = spriteFromFrame("peo_data.png", IfFrameMissing::BLANK);
    const Size size = panel->getContentSize();
    panel->setPosition(size.width / -3.0F, visible.height * 0.25F);
    panel->setTag(TAG_RESULTS_PANEL);
    struct Line {
        std::string text;
        float fontSize;
        float y;
    };
    const Line lines[] = {
        {toUtf8("姓名 : ") + hero.name, NAME_LINE_SIZE, size.height / 6 * 5},
        {toUtf8("排雷 : " + std::to_string(hero.minesCleared)), TOTAL_LINE_SIZE, size.height / 3 * 2},
        {toUtf8("分数 : " + std::to_string(hero.totalPoints)), TOTAL_LINE_SIZE, size.height * 0.5F},
        {toUtf8("所用时间 : " + std::to_string(hero.totalSeconds)), TOTAL_LINE_SIZE, size.height / 3},
        {toUtf8("军衔 : " + std::to_string(hero.rank)), TOTAL_LINE_SIZE, size.height / 6},
    };
    for (const Line& line : lines) {
        Label* shown = textLabel(line.text, HEADING_FONT, line.fontSize);
        shown->setPosition(size.width * 0.5F, line.y);
        panel->addChild(shown);
    }
    addChild(panel);

    MenuItemFont* toggle = MenuItemFont::create(toUtf8(FOLDED_IN), callback());
    toggle->setFontNameObj(HEADING_FONT);
    toggle->setTag(TAG_RESULTS_TOGGLE);
    toggle->setPosition(toggle->getContentSize().width, visible.height * TOGGLE_HEIGHT_FRACTION);
    Menu* menu = Menu::create(toggle);
    menu->setPosition(Vec2::ZERO);
    menu->setAnchorPoint(Vec2::ZERO);
    addChild(menu);
}

// ---------------------------------------------------------------------------
// Handlers

// Tags not listed, such as the difficulty caption, do nothing; the honour
// roll button leads nowhere yet.
void Title::menuCallback(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (item == nullptr) return;
    const int tag = item->getTag();
    switch (tag) {
        case TAG_QUIT: Director::getInstance()->end(); return;
        case TAG_HELP: showHelp(); return;
        case TAG_START: startMission(); return;
        case TAG_CONFIRM: confirmName(); return;
        case TAG_RESULTS_TOGGLE: foldResults(sender); return;
        case TAG_NO_ITEMS: toggleNoItems(sender); return;
        case TAG_NO_GUESS: toggleNoGuess(sender); return;
        case TAG_HONOUR_ROLL: Director::getInstance()->replaceScene(HeroScene::createScene()); return;
        default: break;
    }
    for (const Preset& preset : PRESETS) {
        if (preset.tag == tag) {
            applyPreset(item, preset);
            return;
        }
    }
}

void Title::sliderCallback(Ref* sender, Control::EventType /*event*/) {
    const auto* moved = dynamic_cast<ControlSlider*>(sender);
    if (moved == nullptr) return;
    const float value = moved->getValue();
    switch (moved->getTag()) {
        case TAG_MINE_SLIDER:
            sliderLabel(TAG_MINE_SLIDER, TAG_MINE_LABEL)
                ->setString(toUtf8(MINE_DRAGGED) + std::to_string(wholePercent(value)) + "%");
            break;
        case TAG_ROW_SLIDER:
            sliderLabel(TAG_ROW_SLIDER, TAG_ROW_LABEL)->setString(toUtf8(ROWS_PREFIX) + std::to_string(wholeCount(value)));
            break;
        case TAG_COLUMN_SLIDER:
            sliderLabel(TAG_COLUMN_SLIDER, TAG_COLUMN_LABEL)
                ->setString(toUtf8(COLUMNS_PREFIX) + std::to_string(wholeCount(value)));
            break;
        default: break;
    }
    const float ratio = slider(TAG_MINE_SLIDER)->getValue();
    const float rows = slider(TAG_ROW_SLIDER)->getValue();
    const float columns = slider(TAG_COLUMN_SLIDER)->getValue();
    const int points = static_cast<int>(pointsPerMineFigure(ratio, rows, columns));
    readout(TAG_POINTS)->setString(pointsText(std::to_string(points)));
    readout(TAG_PROBABILITY)->setString(probabilityText(itemProbabilityFigure(ratio, rows, columns)));
}

// Each setValue runs the slider handler first; the preset's own texts then
// replace what it wrote.
void Title::applyPreset(Node* item, const Preset& preset) {
    getChildByTag(TAG_MARKER)
        ->runAction(MoveTo::create(MARKER_MOVE_SEC, item->getParent()->convertToWorldSpace(item->getPosition())));
    ControlSlider* mines = slider(TAG_MINE_SLIDER);
    mines->setValue(preset.mineRatio);
    sliderLabel(TAG_MINE_SLIDER, TAG_MINE_LABEL)
        ->setString(toUtf8(MINE_PRESET) + std::to_string(wholePercent(mines->getValue())) + "%");
    ControlSlider* rows = slider(TAG_ROW_SLIDER);
    rows->setValue(preset.rows);
    sliderLabel(TAG_ROW_SLIDER, TAG_ROW_LABEL)->setString(toUtf8(ROWS_PREFIX) + std::to_string(wholeCount(rows->getValue())));
    ControlSlider* columns = slider(TAG_COLUMN_SLIDER);
    columns->setValue(preset.columns);
    sliderLabel(TAG_COLUMN_SLIDER, TAG_COLUMN_LABEL)
        ->setString(toUtf8(COLUMNS_PREFIX) + std::to_string(wholeCount(columns->getValue())));
    readout(TAG_POINTS)->setString(
        pointsText(figureText(pointsPerMineFigure(preset.mineRatio, preset.rows, preset.columns))));
    readout(TAG_PROBABILITY)
        ->setString(probabilityText(itemProbabilityFigure(preset.mineRatio, preset.rows, preset.columns)));
}

// Pushed, so this face waits underneath as it is, and the music plays on.
void Title::showHelp() { Director::getInstance()->pushScene(Help::createScene()); }

void Title::toggleNoItems(Ref* sender) {
    currentHero->noItems = !currentHero->noItems;
    static_cast<MenuItemImage*>(sender)->setNormalSpriteFrame(sharedFrame(currentHero->noItems ? NO_ITEMS_ON : NO_ITEMS_OFF));
}

void Title::toggleNoGuess(Ref* sender) {
    noGuessMissions = !noGuessMissions;
    static_cast<MenuItemImage*>(sender)->setNormalSpriteFrame(sharedFrame(noGuessMissions ? NO_GUESS_ON : NO_GUESS_OFF));
}

// The mine count comes from the untruncated values, in single precision; the
// board's sides are cut toward zero.
void Title::startMission() {
    const float ratio = slider(TAG_MINE_SLIDER)->getValue();
    const float rows = slider(TAG_ROW_SLIDER)->getValue();
    const float columns = slider(TAG_COLUMN_SLIDER)->getValue();
    const float mines = columns * rows * ratio;
    Scene* game = Game::createScene(static_cast<int>(mines), static_cast<int>(rows), static_cast<int>(columns));
    if (game == nullptr) {
        std::cerr << "The game screen could not be built; the title screen stays\n";
        return;
    }
    Director::getInstance()->replaceScene(game);
    SimpleAudioEngine::getInstance()->stopBackgroundMusic(false);
}

// The direction comes from where the panel is at the click, so a click while
// it is still moving turns it back from there.
void Title::foldResults(Ref* sender) {
    Node* panel = getChildByTag(TAG_RESULTS_PANEL);
    const float width = panel->getContentSize().width;
    const bool out = panel->getPositionX() > width / 2;
    static_cast<MenuItemFont*>(sender)->setString(toUtf8(out ? FOLDED_IN : FOLDED_OUT));
    panel->runAction(EaseSineOut::create(MoveBy::create(FOLD_SEC, Vec2(out ? -width : width, 0.0F))));
}

ControlSlider* Title::slider(int tag) const { return static_cast<ControlSlider*>(getChildByTag(tag)); }

Label* Title::sliderLabel(int sliderTag, int labelTag) const {
    return static_cast<Label*>(slider(sliderTag)->getChildByTag(labelTag));
}

Label* Title::readout(int tag) const { return static_cast<Label*>(getChildByTag(tag)); }
