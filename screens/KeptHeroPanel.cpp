/*
 * Builds the kept-hero panel from labels and menus placed against the centre of the visible area.
 * init adds the continue button and the summary line only when a kept game is given, and the
 * notice line only when its text is not empty. askToAbandon lays a shade over the panel holding an
 * edged box, the question and two answers, and switches off the face, through the caller's
 * callback, and the continue menu while it stands; closeQuestion removes the shade and switches
 * both back on. Whether a question is open is just whether questionShade is non-null.
 */
#include "screens/KeptHeroPanel.h"

#include <cmath>
#include <utility>

#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"

#include "common/Translation.h"

using namespace engine;

namespace {

constexpr const char* FONT = NC_("font family", "黑体");
constexpr float CONTINUE_FONT_SIZE = 30.0F;
constexpr float LINE_FONT_SIZE = 20.0F;
// Below the centre of the face, under the card with the name box.
constexpr float CONTINUE_BELOW_CENTRE = 190.0F;
constexpr float SUMMARY_BELOW_CENTRE = 232.0F;
constexpr float NOTICE_BELOW_CENTRE = 275.0F;
// The card's gold, for the one button outside it.
constexpr Color3B CONTINUE_COLOUR{247, 200, 80};
constexpr Color3B SUMMARY_COLOUR{210, 214, 228};
constexpr Color3B NOTICE_COLOUR{255, 170, 120};

constexpr Color4B QUESTION_SHADE{0, 0, 0, 150};
// The question stands on a box of the card's night blue, edged in its gold.
constexpr Color4B QUESTION_BOX{28, 34, 58, 255};
constexpr Color4B QUESTION_EDGE{247, 200, 80, 255};
constexpr Size QUESTION_BOX_SIZE{440.0F, 190.0F};
constexpr float QUESTION_EDGE_WIDTH = 3.0F;
constexpr float QUESTION_FONT_SIZE = 36.0F;
constexpr float QUESTION_ABOVE_CENTRE = 40.0F;
constexpr float ANSWERS_BELOW_CENTRE = 40.0F;
constexpr float ANSWER_SPACING = 80.0F;
constexpr int QUESTION_Z_ORDER = 10;

// Health is scaled by this and rounded: a health of 0.846 becomes 84.6, then 85.
constexpr double PERCENT = 100.0;

// Every line of text here uses the one font, centred; only the size differs.
Label* line(const std::string& text, float fontSize) {
    return Label::create(text, FONT, fontSize, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::TOP);
}

}  // namespace

KeptHeroPanel* KeptHeroPanel::create(const std::optional<SavedGame>& kept, const std::string& notice,
                                     std::function<void()> onContinue) {
    return createAutoreleased<KeptHeroPanel>(kept, notice, std::move(onContinue));
}

bool KeptHeroPanel::init(const std::optional<SavedGame>& kept, const std::string& notice,
                         std::function<void()> onContinue) {
    if (!Node::init()) return false;
    // Stored before the button exists; the button's handler reads it only when tapped and skips an
    // empty one.
    continueKept = std::move(onContinue);
    if (kept) addContinue(*kept);
    if (!notice.empty()) addNotice(notice);
    return true;
}

std::string KeptHeroPanel::summaryLine(const SavedGame& kept) {
    const long healthPercent = std::lround(static_cast<double>(kept.health) * PERCENT);
    return tr("血量 ") + std::to_string(healthPercent) + tr("%  任务 ") + std::to_string(kept.missionCount) +
           tr("  总分 ") + std::to_string(kept.totalPoints);
}

void KeptHeroPanel::addContinue(const SavedGame& kept) {
    // Stays empty when no game is kept; askToAbandon builds its question from it.
    keptName = kept.name;
    const Size visible = Director::getInstance()->getVisibleSize();
    MenuItemFont* button = MenuItemFont::create(tr(CONTINUE_PREFIX) + kept.name, [this](Ref* /*sender*/) {
        if (continueKept) continueKept();
    });
    button->setFontNameObj(FONT);
    button->setFontSizeObj(static_cast<int>(CONTINUE_FONT_SIZE));
    button->setTag(TAG_CONTINUE);
    button->setColor(CONTINUE_COLOUR);
    button->setPosition(Vec2::ZERO);
    continueMenu = Menu::create(button);
    // On a 960×640 view the menu stands at (480, 130); the summary below it at y 88 and the notice
    // at y 45.
    continueMenu->setPosition(visible.width / 2, visible.height / 2 - CONTINUE_BELOW_CENTRE);
    addChild(continueMenu);

    Label* summary = line(summaryLine(kept), LINE_FONT_SIZE);
    summary->setTag(TAG_SUMMARY);
    summary->setColor(SUMMARY_COLOUR);
    summary->setPosition(visible.width / 2, visible.height / 2 - SUMMARY_BELOW_CENTRE);
    addChild(summary);
}

void KeptHeroPanel::addNotice(const std::string& notice) {
    const Size visible = Director::getInstance()->getVisibleSize();
    Label* text = line(notice, LINE_FONT_SIZE);
    text->setTag(TAG_NOTICE);
    text->setColor(NOTICE_COLOUR);
    text->setPosition(visible.width / 2, visible.height / 2 - NOTICE_BELOW_CENTRE);
    addChild(text);
}

void KeptHeroPanel::askToAbandon(std::function<void()> onAbandon, std::function<void(bool)> setFaceEnabled) {
    // Without this a second call would stack another shade and lose the pointer to the first.
    if (asking()) return;
    faceEnabler = std::move(setFaceEnabled);
    // The face goes off before the shade appears, so nothing beneath takes a tap meanwhile.
    if (faceEnabler) faceEnabler(false);
    if (continueMenu != nullptr) continueMenu->setEnabled(false);

    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* shade = LayerColor::create(QUESTION_SHADE);
    questionShade = shade;
    // Z order 10 puts the shade above the panel's other children.
    addChild(shade, QUESTION_Z_ORDER, TAG_QUESTION);
    addQuestionBox(*shade);
    Label* question = line(tr(ABANDON_PREFIX) + keptName + tr(ABANDON_SUFFIX), QUESTION_FONT_SIZE);
    question->setPosition(visible.width / 2, visible.height / 2 + QUESTION_ABOVE_CENTRE);
    shade->addChild(question);

    MenuItemFont* abandon =
        MenuItemFont::create(tr(ABANDON_TEXT), [this, onAbandon = std::move(onAbandon)](Ref* /*sender*/) {
            closeQuestion();
            if (onAbandon) onAbandon();
        });
    abandon->setTag(TAG_ABANDON);
    // The answers sit 80 either side of the menu's centre, at x 400 and 560 on a 960-wide view.
    abandon->setPosition(-ANSWER_SPACING, 0.0F);
    MenuItemFont* keep = MenuItemFont::create(tr(KEEP_TEXT), [this](Ref* /*sender*/) { closeQuestion(); });
    keep->setTag(TAG_KEEP);
    keep->setPosition(ANSWER_SPACING, 0.0F);
    // Only the font family is set; the answers keep the items' default size.
    for (MenuItemFont* answer : {abandon, keep}) answer->setFontNameObj(FONT);
    Menu* answers = Menu::create(abandon, keep);
    answers->setPosition(visible.width / 2, visible.height / 2 - ANSWERS_BELOW_CENTRE);
    shade->addChild(answers);
}

void KeptHeroPanel::addQuestionBox(Node& shade) {
    const Size visible = Director::getInstance()->getVisibleSize();
    // The edge layer is the box plus 3 on each side, 446×196; on 960×640 it is centred at (257,
    // 222), and the box at (3, 3) inside it leaves a 3-unit rim showing all round.
    const Size edged(QUESTION_BOX_SIZE.width + 2 * QUESTION_EDGE_WIDTH,
                     QUESTION_BOX_SIZE.height + 2 * QUESTION_EDGE_WIDTH);
    LayerColor* edge = LayerColor::create(QUESTION_EDGE, edged.width, edged.height);
    edge->setPosition((visible.width - edged.width) / 2, (visible.height - edged.height) / 2);
    shade.addChild(edge);
    LayerColor* box = LayerColor::create(QUESTION_BOX, QUESTION_BOX_SIZE.width, QUESTION_BOX_SIZE.height);
    box->setPosition(QUESTION_EDGE_WIDTH, QUESTION_EDGE_WIDTH);
    edge->addChild(box);
}

// The menu whose button is being handled keeps itself alive until it returns.
void KeptHeroPanel::closeQuestion() {
    // A second call, or one with no question open, does nothing.
    if (questionShade == nullptr) return;
    // The pointer is cleared before removal, so asking() is already false for anything the removal
    // triggers.
    std::exchange(questionShade, nullptr)->removeFromParent();
    if (faceEnabler) faceEnabler(true);
    if (continueMenu != nullptr) continueMenu->setEnabled(true);
}
