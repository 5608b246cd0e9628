// What a player reads and presses fits the 1024 × 700 picture and keeps
// apart, in Chinese and in English (whose texts run longer): on the creation
// face, the title face (as built, after every preset,
// and with the results folded out), the game screen (with its notices shown,
// and with each item of a full first row of the bag hovered, too) and both
// mission ends, every visible label, menu item and control lies wholly
// inside the picture and no two of them overlap, but for the few overlaps
// listed with their reasons.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Control.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"

#include "app/AppDelegate.h"
#include "hud/LabelPlate.h"
#include "model/HeroSave.h"
#include "model/HeroStats.h"
#include "model/RecordsLine.h"
#include "model/HonourRoll.h"
#include "screens/ClearStatsPrompt.h"
#include "screens/HeroKeeper.h"
#include "screens/HeroScene.h"
#include "screens/StatsScreen.h"
#include "screens/Title.h"

#include "../hud/ItemFixture.h"
#include "tests/support/EnglishGame.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using item_test::ItemFixture;

// A label, menu item or control, and the part of the picture it takes: a
// label its text box, an image item the visible pixels of its image, a
// control its content box.
struct Piece {
    std::string name;
    int tag;
    Rect area;
};

// A piece named by its tag, or by the start of its text when it has none,
// the text as written in the sources: it is matched in the language shown.
struct PieceKey {
    int tag;
    std::string text;

    bool matches(const Piece& piece) const {
        return tag != Node::INVALID_TAG ? piece.tag == tag : piece.name.rfind(tr(text), 0) == 0;
    }
};

// Two pieces whose overlap the screen's layout makes on purpose. Each of
// these is a text's line box reaching into its neighbour's by a few units of
// leading; the glyphs themselves keep apart.
struct IntendedOverlap {
    PieceKey first;
    PieceKey second;
    const char* reason;
};

const std::vector<IntendedOverlap> CREATION_FACE_OVERLAPS = {
    {{Node::INVALID_TAG, "输入角色名字"},
     {Title::TAG_NAME_BOX, ""},
     "the 30-point prompt is centred 16 units above the name box's top edge, less than half its line box"},
};

constexpr const char* SLIDER_LABELS_REASON =
    "the sliders stand 30 apart and their labels are 30-point lines, whose boxes are taller than that";
const std::vector<IntendedOverlap> TITLE_FACE_OVERLAPS = {
    {{Title::TAG_MINE_LABEL, ""}, {Title::TAG_ROW_LABEL, ""}, SLIDER_LABELS_REASON},
    {{Title::TAG_ROW_LABEL, ""}, {Title::TAG_COLUMN_LABEL, ""}, SLIDER_LABELS_REASON},
    {{Title::TAG_POINTS, ""},
     {Title::TAG_PROBABILITY, ""},
     "the two-line probability read-out is centred 50 below the points read-out, less than half the sum of "
     "their boxes' heights"},
};

const std::vector<IntendedOverlap> RESULTS_PANEL_OVERLAPS = {
    {{Node::INVALID_TAG, "所用时间 : "},
     {Title::TAG_RESULTS_TOGGLE, ""},
     "the 40-point toggle stands at an eighth of the height, 44 units below the time line: their line boxes "
     "meet"},
};

const Rect PICTURE(Vec2::ZERO, AppDelegate::DESIGN_SIZE);

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

constexpr const char* HEALTH_CAPTION = "血量";
constexpr const char* HOVER_PLATE_REASON =
    "a hovered item's name and description keep their place above the bag, over the health caption, on a plate "
    "of their own that hides the caption under them";

// Every catalogue item's name and description, each against the caption.
std::vector<IntendedOverlap> hoveredItemOverlaps() {
    std::vector<IntendedOverlap> overlaps;
    for (const ItemDef& entry : ItemCatalogue) {
        // As shown: the keys are the Chinese texts.
        for (const std::string& line : {tr(entry.name), firstLine(tr(entry.description))}) {
            overlaps.push_back({{Node::INVALID_TAG, line}, {Node::INVALID_TAG, HEALTH_CAPTION}, HOVER_PLATE_REASON});
        }
    }
    return overlaps;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

std::string describe(const Piece& piece) {
    std::ostringstream text;
    text << '"' << piece.name << "\" (tag " << piece.tag << ") at x " << piece.area.getMinX() << ".."
         << piece.area.getMaxX() << ", y " << piece.area.getMinY() << ".." << piece.area.getMaxY();
    return text.str();
}

bool intended(const Piece& a, const Piece& b, const std::vector<IntendedOverlap>& overlaps) {
    for (const IntendedOverlap& o : overlaps) {
        if ((o.first.matches(a) && o.second.matches(b)) || (o.first.matches(b) && o.second.matches(a))) return true;
    }
    return false;
}

Rect sceneArea(const Node* node, const Rect& local) { return node->getNodeToWorldTransform().applyToRect(local); }
Rect contentArea(const Node* node) { return sceneArea(node, Rect(Vec2::ZERO, node->getContentSize())); }

// The pieces of the visible subtree under `node`; a menu item or edit box is
// one piece with whatever it is made of. `skipped` (and its subtree) is left
// out.
void collectPieces(const Node* node, const Node* skipped, std::vector<Piece>& pieces) {
    if (node == skipped || !node->isVisible()) return;
    if (const auto* item = dynamic_cast<const engine::MenuItemLabel*>(node)) {
        pieces.push_back({firstLine(item->getString()), node->getTag(), contentArea(node)});
        return;
    }
    if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(node)) {
        const auto* image = dynamic_cast<const engine::Sprite*>(item->getNormalImage());
        const Rect area = image == nullptr ? contentArea(node) : sceneArea(image, image->getLocalDrawRect());
        pieces.push_back({"image item", node->getTag(), area});
        return;
    }
    if (dynamic_cast<const engine::EditBox*>(node) != nullptr) {
        pieces.push_back({"edit box", node->getTag(), contentArea(node)});
        return;
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        pieces.push_back({firstLine(label->getString()), node->getTag(), contentArea(node)});
    } else if (dynamic_cast<const engine::Control*>(node) != nullptr) {
        pieces.push_back({"control", node->getTag(), contentArea(node)});
    }
    for (const Node* child : node->getChildren()) collectPieces(child, skipped, pieces);
}

std::vector<Piece> piecesOf(const Node* root, const Node* skipped = nullptr) {
    std::vector<Piece> pieces;
    collectPieces(root, skipped, pieces);
    return pieces;
}

void expectTidy(const std::vector<Piece>& pieces, const std::vector<IntendedOverlap>& overlaps = {}) {
    EXPECT_FALSE(pieces.empty()) << "nothing to read or press";
    for (const Piece& piece : pieces) {
        EXPECT_TRUE(inside(piece.area, PICTURE)) << describe(piece) << " leaves the picture";
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            if (overlap(pieces[i].area, pieces[j].area) && !intended(pieces[i], pieces[j], overlaps)) {
                ADD_FAILURE() << describe(pieces[i]) << " overlaps " << describe(pieces[j]);
            }
        }
    }
}

enum class Language { CHINESE, ENGLISH };

class LayoutTest : public ItemFixture, public ::testing::WithParamInterface<Language> {
protected:
    static constexpr float END_ANIMATIONS_SEC = 4.0F;

    void SetUp() override {
        if (GetParam() == Language::ENGLISH) english_ = std::make_unique<EnglishGame>();
        ItemFixture::SetUp();
    }

    void TearDown() override {
        ItemFixture::TearDown();
        english_.reset();
    }

    static Node* show(Node* layer) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        if (director()->getRunningScene() == nullptr) {
            runScene(scene);
        } else {
            director()->replaceScene(scene);
            step();
        }
        return layer;
    }

    static Node* menuItem(const Node* screen, int tag) {
        for (Node* child : screen->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child) == nullptr) continue;
            if (Node* found = child->getChildByTag(tag)) return found;
        }
        return nullptr;
    }

    static void press(const Node* item) {
        ASSERT_NE(item, nullptr);
        const Rect area = contentArea(item);
        click(Vec2(area.getMidX(), area.getMidY()));
        step();
    }

private:
    std::unique_ptr<EnglishGame> english_;
};

// The confirm button is made at the engine's first text size on the first
// creation face of a run, and at the title's larger one afterwards.
TEST_P(LayoutTest, TheCreationFaceFitsAtBothConfirmSizes) {
    for (const int menuFontSize : {engine::MenuItemFont::DEFAULT_FONT_SIZE, Title::MENU_FONT_SIZE}) {
        SCOPED_TRACE("confirm at size " + std::to_string(menuFontSize));
        navigator.heroFell();
        engine::MenuItemFont::setFontSize(menuFontSize);
        const Node* title = show(Title::create(navigator.hero()));
        expectTidy(piecesOf(title), CREATION_FACE_OVERLAPS);
    }
}

// The folded results panel keeps its lines left of the picture until it is
// folded out, so they are left out here and looked at folded out below.
TEST_P(LayoutTest, TheTitleFaceFitsAsBuiltAndAfterEveryPreset) {
    const Node* title = show(Title::create(navigator.hero()));
    const Node* panel = title->getChildByTag(Title::TAG_RESULTS_PANEL);
    {
        SCOPED_TRACE("as built");
        expectTidy(piecesOf(title, panel), TITLE_FACE_OVERLAPS);
    }
    for (const SetupPanel::Preset& preset : SetupPanel::PRESETS) {
        SCOPED_TRACE(tr(preset.board.name));
        press(menuItem(title, preset.tag));
        step(static_cast<int>(SetupPanel::MARKER_MOVE_SEC / FRAME_SEC) + 1);
        expectTidy(piecesOf(title, panel), TITLE_FACE_OVERLAPS);
    }
}

// Folded out, the panel lies over the setup on purpose; its own lines and
// the toggle beside them must fit and keep apart.
TEST_P(LayoutTest, FoldedOutTheResultsPanelShowsEveryLineWhole) {
    livingHero()->totalPoints = 123456;
    livingHero()->totalSeconds = 98765;
    const Node* title = show(Title::create(navigator.hero()));
    press(menuItem(title, Title::TAG_RESULTS_TOGGLE));
    step(static_cast<int>(ResultsPanel::FOLD_SEC / FRAME_SEC) + 2);

    std::vector<Piece> pieces = piecesOf(title->getChildByTag(Title::TAG_RESULTS_PANEL));
    ASSERT_EQ(pieces.size(), 5U);
    const std::vector<Piece> toggle = piecesOf(menuItem(title, Title::TAG_RESULTS_TOGGLE));
    pieces.insert(pieces.end(), toggle.begin(), toggle.end());
    expectTidy(pieces, RESULTS_PANEL_OVERLAPS);
}

TEST_P(LayoutTest, TheGameScreenFitsAtRestAndWithItsBannerAndNoticesShown) {
    Game* game = startGame(12, 10, 10);
    {
        SCOPED_TRACE("at rest");
        expectTidy(piecesOf(game));
    }
    press(menuItem(game, Game::TAG_CONTROLS_BUTTON));
    livingHero()->armMineGuard();
    // The longest line of a hero that cannot be kept.
    HeroKeeper keeper(heroToKeep());
    hero_save_testing::setBeforeReplaceHook(
        [](const std::filesystem::path&) { return std::make_error_code(std::errc::operation_would_block); });
    ::testing::internal::CaptureStderr();
    keeper.keep();
    keeper.flush();
    ::testing::internal::GetCapturedStderr();
    hero_save_testing::setBeforeReplaceHook(nullptr);
    step(static_cast<int>(Game::BANNER_SLIDE_SEC / FRAME_SEC) + 2);
    ASSERT_TRUE(game->getChildByTag(Game::TAG_GUARD_NOTICE)->isVisible());
    ASSERT_NE(game->getChildByTag(Game::TAG_KEEP_NOTICE), nullptr);
    SCOPED_TRACE("banner, guard notice and keep notice shown");
    expectTidy(piecesOf(game));
}

TEST_P(LayoutTest, TheGameScreenFitsWithEachItemOfTheBagHovered) {
    livingHero()->noItems = true;
    Game* game = startGame(12, 10, 10);
    Bag* bag = bagOf(game);
    for (const item_test::Entry entry : {item_test::DRINK, item_test::MINE_GUARD, item_test::RATION}) {
        addFoundItem(bag, entry);
    }
    step(framesIn(Bag::GLIDE_SEC + 0.1F));
    for (const Stuff* item : bag->items()) {
        SCOPED_TRACE(item->nameLabel->getString());
        input().mouseMoved(centreOf(item));
        step();
        ASSERT_TRUE(item->labelPlate->isVisible()) << "the lines' overlaps are intended on their plate only";
        expectTidy(piecesOf(game), hoveredItemOverlaps());
    }
}

// Twenty flags are the tightest row; the score then has three digits. The
// cleared end carries its records at their widest: a new record, long
// figures.
TEST_P(LayoutTest, BothMissionEndsFitOnceTheirFlagsHaveLanded) {
    std::vector<Vec2> flags;
    for (int i = 0; i < 20; ++i) flags.emplace_back(250.0F + 30.0F * static_cast<float>(i), 400.0F);
    MissionRecord clear;
    clear.kind = {40, 40, 576, true, true};
    clear.timeMs = 1234567;
    clear.threeBV = 1024;
    MissionRecord slower = clear;
    slower.timeMs = 2345678;
    const RecordsLine records = RecordsLine::of(clear, {slower});
    for (const bool cleared : {true, false}) {
        SCOPED_TRACE(cleared ? "cleared" : "lost");
        if (!livingHero()) makeHero("测试英雄");
        const Node* end = show(GameOver::create(cleared, flags, 30, 0.8125F, std::nullopt,
                                                cleared ? std::optional(records) : std::nullopt));
        step(framesIn(END_ANIMATIONS_SEC));
        expectTidy(piecesOf(end));
    }
}

// The widest figures a row can have under each column, and a name cut to
// its own.
TEST_P(LayoutTest, TheHonourRollFitsWithItsWidestRows) {
    std::ofstream(HONOUR_ROLL_FILE, std::ios::binary)
        << "<HeroRank Pnum=\"2\">\n"
           "<PeoPle msNum=\"99999\" time=\"9999999\" missionNum=\"9999\" rank=\"99\" point=\"99999999\">"
           "测试英雄测试英雄测试英雄测试英雄</PeoPle>\n"
           "<PeoPle msNum=\"1\" time=\"99999\" missionNum=\"1\" rank=\"0\" point=\"99999\">Bartholomew "
           "Montgomery</PeoPle>\n"
           "</HeroRank>\n";
    const Node* roll = show(HeroScene::create());
    expectTidy(piecesOf(roll));
}

// The longest names a board can have, a full chart and a long hero's name
// on the switch; the question is looked at on its own, as it covers the rest.
TEST_P(LayoutTest, TheRecordsScreenFitsWithItsTableChartAndQuestion) {
    const std::string& name = livingHero()->name = "测试英雄测试英雄测试英雄测试英雄";
    const BoardKind kinds[] = {{40, 40, 576, true, true}, {6, 6, 1, false, false}, {49, 49, 2040, true, true}};
    for (const BoardKind& kind : kinds) {
        for (int i = 0; i < 60; ++i) {
            const MissionRecord record{"2026-12-18T20:15:03", kind, name, MissionOutcome::CLEARED,
                                       123456 + i * 1000, 1, 9999, 1};
            ASSERT_TRUE(appendMissionRecord(record).stored);
        }
    }
    StatsScreen* screen = dynamic_cast<StatsScreen*>(show(StatsScreen::create(livingHero(), [] {})));
    expectTidy(piecesOf(screen));
    for (Node* child : screen->getChildren()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child->getChildByTag(StatsScreen::TAG_WHOSE))) press(item);
    }
    ASSERT_TRUE(screen->showsOneHero());
    expectTidy(piecesOf(screen));
    for (Node* child : screen->getChildren()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child->getChildByTag(StatsScreen::TAG_CLEAR))) press(item);
    }
    const Node* prompt = screen->getChildByTag(StatsScreen::TAG_PROMPT);
    ASSERT_NE(prompt, nullptr);
    expectTidy(piecesOf(prompt));
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, LayoutTest, ::testing::Values(Language::CHINESE, Language::ENGLISH),
                         [](const ::testing::TestParamInfo<Language>& param) {
                             return param.param == Language::ENGLISH ? "English" : "Chinese";
                         });

}  // namespace
