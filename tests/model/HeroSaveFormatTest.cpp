/*
 * Tests the save format in memory, with no files. Every example game is written and read back to
 * an equal game that writes the same text again, floats come back bit for bit, and the fallen form
 * reads as a FallenHero, never as a game. A small valid save is kept as text. Each BrokenSave row
 * changes one piece of it, or supplies a whole document, and expects readHeroSave and
 * parseHeroSave to refuse it with a reason that contains the row's words. Further tests show that
 * a board placed off the screen is drawn back when read, and that flags, but not opened cells, may
 * stand before the first click.
 */
#include <bit>
#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "model/GameModel.h"
#include "model/HeroSaveFormat.h"

#include "tests/model/SavedGameExamples.h"

namespace {

class HeroSaveFormat : public ::testing::Test {
protected:
    // Each test starts from a freshly initialised game model, as the file tests do.
    void SetUp() override { initGameModel(); }
};

// Field by field, so that a failure names what changed on the way.
void expectSameGame(const SavedGame& read, const SavedGame& written) {
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.rank, written.rank);
    EXPECT_EQ(read.noItems, written.noItems);
    EXPECT_EQ(read.mineGuard, written.mineGuard);
    // Health is compared by its bits, so -0.0 against 0.0, or a drift of one unit in the last
    // place, would show.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.health), std::bit_cast<std::uint32_t>(written.health));
    EXPECT_EQ(read.minesCleared, written.minesCleared);
    EXPECT_EQ(read.totalSeconds, written.totalSeconds);
    EXPECT_EQ(read.totalPoints, written.totalPoints);
    EXPECT_EQ(read.missionCount, written.missionCount);
    ASSERT_EQ(read.items.size(), written.items.size());
    // The item index is printed so that a failure names the item that differs.
    for (std::size_t i = 0; i < read.items.size(); ++i) EXPECT_EQ(read.items[i], written.items[i]) << "item " << i;
    ASSERT_EQ(read.mission.has_value(), written.mission.has_value());
    if (!read.mission) return;
    const SavedMission& a = *read.mission;
    const SavedMission& b = *written.mission;
    EXPECT_EQ(a.mineCount, b.mineCount);
    EXPECT_EQ(a.rowCount, b.rowCount);
    EXPECT_EQ(a.columnCount, b.columnCount);
    EXPECT_EQ(a.noGuess, b.noGuess);
    EXPECT_EQ(a.noGuessGuaranteed, b.noGuessGuaranteed);
    EXPECT_EQ(a.firstClickPending, b.firstClickPending);
    EXPECT_EQ(a.elapsedSec, b.elapsedSec);
    EXPECT_EQ(a.boardScale, b.boardScale);
    EXPECT_EQ(a.boardX, b.boardX);
    EXPECT_EQ(a.boardY, b.boardY);
    ASSERT_EQ(a.cells.size(), b.cells.size());
    // ASSERT stops at the first differing cell, so a board that is shifted by one does not flood
    // the output.
    for (std::size_t i = 0; i < a.cells.size(); ++i) ASSERT_EQ(a.cells[i], b.cells[i]) << "cell " << i;
    // Catches any member that SavedGame's operator== compares but the list above leaves out.
    EXPECT_EQ(read, written) << "a field the comparisons above do not name";
}

TEST_F(HeroSaveFormat, EveryKindOfStateComesBackTheSame) {
    for (const saved_game_examples::Example& example : saved_game_examples::all()) {
        SCOPED_TRACE(example.label);
        const std::string written = serializeHeroSave(example.game);
        const HeroSaveContent content = readHeroSave(written);
        ASSERT_TRUE(content.game) << content.refusal << "\n" << written;
        // A game must never also be read as a fallen hero.
        EXPECT_FALSE(content.fallen);
        expectSameGame(*content.game, example.game);
        // Writing what was read must give the same text, so each value has exactly one written
        // form.
        EXPECT_EQ(serializeHeroSave(*content.game), written);
    }
}

// Shortest-form floats: values with no short decimal form, the smallest and
// largest, and a subnormal all read back bit for bit.
TEST_F(HeroSaveFormat, FloatsComeBackBitForBit) {
    // 0.1 and 0.3 have no exact binary value. FLT_TRUE_MIN and 1e-40 are subnormal. -0.0 differs
    // from 0.0 only in its sign bit. 16777217 rounds to 16777216 as a float. 2 - FLT_EPSILON is
    // the largest float below 2.
    const std::vector<float> awkward{0.1F,  1.0F / 3.0F, FLT_MIN, FLT_TRUE_MIN, FLT_MAX,           -FLT_MAX,
                                     -0.0F, 1.0e-40F,    0.3F,    16777217.0F,  2.0F - FLT_EPSILON};
    SavedGame game = saved_game_examples::hero("Ann");
    for (const float value : awkward) {
        // Each value goes in as an item's x, with its negation as y, so both signs of every value
        // are tried.
        game.items = {saved_game_examples::item(0, 0, value, -value)};
        const std::optional<SavedGame> read = parseHeroSave(serializeHeroSave(game));
        ASSERT_TRUE(read) << value;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->items[0].x), std::bit_cast<std::uint32_t>(value)) << value;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->items[0].y), std::bit_cast<std::uint32_t>(-value)) << value;
    }
}

TEST_F(HeroSaveFormat, TheFallenFormIsReadBackAsAFallenHeroNotAGame) {
    // The name mixes non-ASCII text with &, < and >, which the writer must escape and the reader
    // must restore.
    const FallenHero fallen{{"张三 & <李四>", 12, 340, 3, -1, 95}, 41};
    const std::string written = serializeFallenHero(fallen);
    const HeroSaveContent content = readHeroSave(written);
    ASSERT_TRUE(content.fallen) << content.refusal << "\n" << written;
    EXPECT_EQ(*content.fallen, fallen);
    EXPECT_FALSE(content.game);
    // parseHeroSave yields only games, so it gives nothing for a fallen form.
    EXPECT_FALSE(parseHeroSave(written));
}

// A small valid save; each row below breaks one rule of the format in it.
constexpr const char* VALID_SAVE = R"(<?xml version="1.0" encoding="UTF-8"?>
<HeroSave version="1" name="Ann" rank="0" noItems="0" mineGuard="0" health="0.85" minesCleared="3" totalSeconds="120" totalPoints="40" missionCount="2">
    <Item name="猜雷器" slot="1" x="10" y="-4" glideSec="0.5"/>
    <Item name="军用王老吉" slot="3" x="0" y="0" glideSec="0"/>
    <Mission mineCount="3" rows="4" columns="4" noGuess="0" noGuessGuaranteed="0" firstClickPending="0" elapsedSec="12.5" boardScale="1" boardX="-30" boardY="4.5">
ox@0.7 o1 c1 c1
o1 o1 c1 fm
c1 c1 c2 c1
c1 cm c1 o0
</Mission>
</HeroSave>
)";

// Six items, one in each of slots 1 to 6. SevenItems adds one more to these to break the limit.
constexpr const char* SIX_ITEMS = R"(<Item name="猜雷器" slot="1" x="0" y="0" glideSec="0"/>
<Item name="猜雷器" slot="2" x="0" y="0" glideSec="0"/><Item name="猜雷器" slot="3" x="0" y="0" glideSec="0"/>
<Item name="猜雷器" slot="4" x="0" y="0" glideSec="0"/><Item name="猜雷器" slot="5" x="0" y="0" glideSec="0"/>
<Item name="猜雷器" slot="6" x="0" y="0" glideSec="0"/>)";

TEST_F(HeroSaveFormat, TheTablesValidSaveIsRead) {
    const HeroSaveContent content = readHeroSave(VALID_SAVE);
    ASSERT_TRUE(content.game) << content.refusal;
    // The second item's slot="3" is read as 2: slots are counted from 1 in the text and from 0
    // once read.
    EXPECT_EQ(content.game->items.at(1).slot, 2);
    EXPECT_EQ(content.game->mission->cells.at(0).chainDelaySec, 0.7F);
    // Cell 7 is the last of the second row, fm, a flagged cell.
    EXPECT_TRUE(content.game->mission->cells.at(7).flagged);
    std::string sixItems(VALID_SAVE);
    // Replaces everything from the first indented <Item up to <Mission with the six items.
    sixItems.replace(sixItems.find("    <Item"), sixItems.find("    <Mission") - sixItems.find("    <Item"), SIX_ITEMS);
    EXPECT_TRUE(parseHeroSave(sixItems)) << readHeroSave(sixItems).refusal;
}

// One rule of the format: the text to find in the valid save, what it becomes, and words the
// refusal must contain.
struct Broken {
    const char* label;
    std::string find;     // in VALID_SAVE; empty: `replace` is the whole document
    std::string replace;  // what it becomes
    const char* refusal;  // a part of the reason given
};

void PrintTo(const Broken& row, std::ostream* out) { *out << row.label; }

class BrokenSave : public HeroSaveFormat, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenSave, IsRefusedForTheRuleItBreaks) {
    std::string document = GetParam().replace;
    if (!GetParam().find.empty()) {
        document = VALID_SAVE;
        const std::size_t at = document.find(GetParam().find);
        // A row whose text is missing would otherwise end up testing the valid save itself.
        ASSERT_NE(at, std::string::npos) << "the row's text is not in the valid save";
        document.replace(at, GetParam().find.size(), GetParam().replace);
    }
    const HeroSaveContent content = readHeroSave(document);
    EXPECT_FALSE(content.game);
    EXPECT_FALSE(content.fallen);
    // Both entry points must refuse the document, and neither may give a game or a fallen hero.
    EXPECT_FALSE(parseHeroSave(document));
    EXPECT_NE(content.refusal.find(GetParam().refusal), std::string::npos) << content.refusal;
}

// Builds a root holding depth nested <a> elements. At a depth of 20000, tinyxml2 refuses the
// document with XML_ELEMENT_DEPTH_EXCEEDED, as the DeepNesting row expects.
std::string nested(int depth) {
    std::string text = "<HeroSave version=\"1\">";
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text + "</HeroSave>";
}

// As the crafted root that took tinyxml2 seconds to parse: names of a few
// letters, so that 30,000 of them fit in a save's size.
std::string manyAttributes(int count) {
    constexpr int LETTERS = 26;
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += ' ';
        // Writes i in base 26, with a as 0 and the lowest letter first. The loop also runs while
        // the last character is the space, so i = 0 still gets "a". For example, 27 gives 'b' from
        // 27 % 26, then 'b' from 1, making "bb"; 26 gives "ab".
        for (int rest = i; rest > 0 || text.back() == ' '; rest /= LETTERS)
            text += static_cast<char>('a' + rest % LETTERS);
        // Every attribute has an empty value, the shortest form, so that 30,000 of them stay
        // small.
        text += "=\"\"";
    }
    return text;
}

// Half of the valid save, cut off mid-document, for the Truncated row.
const std::string HALF_SAVE = std::string(VALID_SAVE).substr(0, std::string(VALID_SAVE).size() / 2);

INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenSave,
    ::testing::Values(
        // The document as a whole.
        Broken{"Empty", "", "", "not well-formed"}, Broken{"Truncated", "", HALF_SAVE, "not well-formed"},
        Broken{"NotXml", "", "a hero", "not well-formed"}, Broken{"OnlyAComment", "", "<!-- nothing -->", "no root"},
        Broken{"TwoRoots", "</HeroSave>\n", "</HeroSave><HeroSave version=\"1\"/>", "more than one root"},
        Broken{"ADoctypeWithAnEntity", "<HeroSave", "<!DOCTYPE h [<!ENTITY e \"x\">]><HeroSave",
               "unknown kind of node"},
        Broken{"DeepNesting", "", nested(20000), "XML_ELEMENT_DEPTH_EXCEEDED"},
        Broken{"LargerThanAnySave", "</Mission>", std::string(hero_save_format::MAX_BYTES, ' ') + "</Mission>",
               "larger than any save"},
        Broken{"AZeroByte", "Ann", std::string("A\0n", 3), "zero byte"},
        Broken{"ThirtyThousandAttributes", "rank=\"0\"", "rank=\"0\"" + manyAttributes(30000),
               "more attributes than any save"},
        Broken{"WrongRoot", "", "<HeroRank Pnum=\"0\"/>", "unknown root"},
        // The version.
        Broken{"NewerVersion", "version=\"1\"", "version=\"2\"", "later version"},
        Broken{"VersionZero", "version=\"1\"", "version=\"0\"", "version is out of range"},
        Broken{"NoVersion", "version=\"1\" ", "", "has no version"},
        // The hero.
        Broken{"NameEmpty", "name=\"Ann\"", "name=\"\"", "name is empty"},
        Broken{"NameNotUtf8", "name=\"Ann\"", "name=\"A\xC3(n\"", "not UTF-8"},
        Broken{"NameWithATab", "name=\"Ann\"", "name=\"A&#9;n\"", "control character"},
        Broken{"NameWithAC1Control", "name=\"Ann\"", "name=\"A\xC2\x85n\"", "control character"},
        Broken{"NameWithALineSeparator", "name=\"Ann\"", "name=\"A\xE2\x80\xA8n\"", "control character"},
        Broken{"NameTooLong", "name=\"Ann\"", "name=\"" + std::string(1025, 'a') + "\"", "name is too long"},
        Broken{"NameMissing", "name=\"Ann\" ", "", "has no name"},
        Broken{"HealthAboveOne", "health=\"0.85\"", "health=\"1.0000001\"", "health is out of range"},
        Broken{"HealthNegative", "health=\"0.85\"", "health=\"-0.01\"", "health is out of range"},
        Broken{"HealthNotANumber", "health=\"0.85\"", "health=\"nan\"", "health is out of range"},
        Broken{"HealthInfinite", "health=\"0.85\"", "health=\"inf\"", "health is out of range"},
        Broken{"HealthText", "health=\"0.85\"", "health=\"full\"", "health is not a number"},
        Broken{"HealthWithABlank", "health=\"0.85\"", "health=\" 0.85\"", "health is not a number"},
        Broken{"CountNegative", "minesCleared=\"3\"", "minesCleared=\"-1\"", "minesCleared is out of range"},
        Broken{"CountOverflowing", "totalPoints=\"40\"", "totalPoints=\"2147483648\"", "totalPoints is not an integer"},
        Broken{"CountNotAnInteger", "missionCount=\"2\"", "missionCount=\"2.0\"", "missionCount is not an integer"},
        Broken{"CountWithAPlus", "missionCount=\"2\"", "missionCount=\"+2\"", "missionCount is not an integer"},
        Broken{"SecondsOverflowingWithTheClock", "totalSeconds=\"120\"", "totalSeconds=\"2147483640\"",
               "overflow the hero's seconds"},
        Broken{"RankNotAnInteger", "rank=\"0\"", "rank=\"first\"", "rank is not an integer"},
        Broken{"FlagNeitherZeroNorOne", "mineGuard=\"0\"", "mineGuard=\"true\"", "mineGuard is neither 0 nor 1"},
        Broken{"UnknownAttribute", "rank=\"0\"", "rank=\"0\" level=\"3\"", "unknown attribute level"},
        Broken{"RepeatedAttribute", "rank=\"0\"", "rank=\"0\" rank=\"0\"", "XML_ERROR_PARSING_ATTRIBUTE"},
        // The elements.
        Broken{"UnknownElement", "<Mission", "<Quest/><Mission", "unknown element <Quest>"},
        Broken{"TwoMissions", "</HeroSave>", "<Mission/></HeroSave>", "more than one <Mission>"},
        Broken{"SevenItems", "    <Item", std::string(SIX_ITEMS) + "<Item", "more than six <Item>"},
        Broken{"TextInTheRoot", "<Mission", "hello<Mission", "text outside the cells"},
        Broken{"AnElementInTheMission", "c1 c1 c2 c1", "c1 c1 <b/>c2 c1", "<Mission> holds an element"},
        // The items.
        Broken{"ItemNotInTheCatalogue", "name=\"猜雷器\"", "name=\"屠龙刀\"", "not in the catalogue"},
        Broken{"ItemSlotZero", "slot=\"1\"", "slot=\"0\"", "slot is out of range"},
        Broken{"ItemSlotSeven", "slot=\"1\"", "slot=\"7\"", "slot is out of range"},
        Broken{"TwoItemsInOneSlot", "slot=\"3\"", "slot=\"1\"", "two <Item> in one slot"},
        Broken{"ItemPositionNotFinite", "x=\"10\"", "x=\"inf\"", "<Item> x is out of range"},
        Broken{"ItemGlideTooLong", "glideSec=\"0.5\"", "glideSec=\"2.01\"", "glideSec is out of range"},
        Broken{"ItemGlideNegative", "glideSec=\"0.5\"", "glideSec=\"-0.5\"", "glideSec is out of range"},
        Broken{"ItemWithContent", "glideSec=\"0\"/>", "glideSec=\"0\">x</Item>", "<Item> holds something"},
        Broken{"ItemMissingItsSlot", "slot=\"1\" ", "", "has no slot"},
        // The mission.
        Broken{"RowsBelowFour", "rows=\"4\"", "rows=\"3\"", "rows is out of range"},
        Broken{"ColumnsAboveFortyNine", "columns=\"4\"", "columns=\"50\"", "columns is out of range"},
        Broken{"NoMines", "mineCount=\"3\"", "mineCount=\"0\"", "mineCount is out of range"},
        Broken{"MoreMinesThanCells", "mineCount=\"3\"", "mineCount=\"17\"", "mineCount is out of range"},
        Broken{"ClockNegative", "elapsedSec=\"12.5\"", "elapsedSec=\"-1\"", "elapsedSec is out of range"},
        Broken{"ClockBeyondAnyMission", "elapsedSec=\"12.5\"", "elapsedSec=\"1e9\"", "elapsedSec is out of range"},
        Broken{"ZoomTooSmall", "boardScale=\"1\"", "boardScale=\"0.29\"", "boardScale is out of range"},
        Broken{"ZoomTooLarge", "boardScale=\"1\"", "boardScale=\"4.07\"", "boardScale is out of range"},
        Broken{"BoardPositionNotANumber", "boardY=\"4.5\"", "boardY=\"nan\"", "boardY is out of range"},
        Broken{"MissionMissingItsSide", "columns=\"4\" ", "", "has no columns"},
        // The cells.
        Broken{"FewerCells", " o0\n", "\n", "fewer cells"}, Broken{"MoreCells", " o0\n", " o0 c0\n", "more cells"},
        Broken{"CellValueNine", "c1 fm", "c9 fm", "unknown value"},
        Broken{"CellStateUnknown", "c1 fm", "q1 fm", "unknown state"},
        Broken{"CellCutShort", "c1 fm", "c fm", "cut short"},
        Broken{"CellWithMore", "c1 fm", "c1x fm", "more than a state and a value"},
        Broken{"ExplodedButClosed", "ox@0.7", "cx", "not opened"},
        Broken{"ExplodedButFlagged", "ox@0.7", "fx", "not opened"},
        Broken{"GuardedButClosed", "c1 cm", "c1 cg", "not opened"},
        Broken{"ChainFromACellThatDidNotExplode", " o0\n", " o0@0.5\n", "did not explode"},
        Broken{"ChainFromAMine", "c1 cm", "c1 om@0.5", "did not explode"},
        Broken{"ChainTooLate", "ox@0.7", "ox@1.41", "delay is out of range"},
        Broken{"ChainNegative", "ox@0.7", "ox@-0.1", "delay is out of range"},
        Broken{"ChainNotANumber", "ox@0.7", "ox@nan", "delay is out of range"},
        Broken{"ChainEmpty", "ox@0.7", "ox@", "not a number"},
        Broken{"MinesBeforeTheFirstClick", "firstClickPending=\"0\"", "firstClickPending=\"1\"",
               "before the first click"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// The check that keeps a crafted root from being parsed counts '=': a name
// may be nothing else, up to the longest a save holds.
TEST_F(HeroSaveFormat, ANameOfOnlyEqualsSignsIsStillRead) {
    SavedGame game = saved_game_examples::all().at(0).game;
    // 1024 is the longest name a save holds, as NameTooLong's 1025 shows; all those equals signs
    // must not be counted as attributes.
    game.name = std::string(1024, '=');
    const HeroSaveContent content = readHeroSave(serializeHeroSave(game));
    ASSERT_TRUE(content.game) << content.refusal;
    EXPECT_EQ(content.game->name, game.name);
}

// A board dragged off the screen and kept there comes back with one cell on
// the screen (1024 × 700); the valid save's board is 4 × 4 cells of 40 units
// at scale 1. A drag could not bring back one placed at 1e30.
TEST_F(HeroSaveFormat, ABoardPlacedOffTheScreenIsDrawnBackUntilACellIsOnIt) {
    struct Case {
        const char* position;
        float boardX;
        float boardY;
    };
    // At scale 1 the board is 4 × 40 = 160 units on a side. An x of 1e30 is drawn back to 984, so
    // one 40-unit cell remains before 1024, and a y of -1e30 becomes -120, so the bottom row ends
    // at 40. -121 and 661 pass the limits by one unit and are drawn back, while -120 and 660 sit
    // exactly on the limits and are kept.
    const Case cases[] = {
        {R"(boardX="-30" boardY="4.5")", -30.0F, 4.5F},
        {R"(boardX="1e30" boardY="-1e30")", 1024.0F - 40.0F, 40.0F - 160.0F},
        {R"(boardX="-3.4e38" boardY="3.4e38")", 40.0F - 160.0F, 700.0F - 40.0F},
        {R"(boardX="-121" boardY="661")", 40.0F - 160.0F, 700.0F - 40.0F},
        {R"(boardX="-120" boardY="660")", -120.0F, 660.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        std::string document = VALID_SAVE;
        const std::string kept = R"(boardX="-30" boardY="4.5")";
        document.replace(document.find(kept), kept.size(), c.position);
        const std::optional<SavedGame> read = parseHeroSave(document);
        ASSERT_TRUE(read) << readHeroSave(document).refusal;
        EXPECT_EQ(read->mission->boardX, c.boardX);
        EXPECT_EQ(read->mission->boardY, c.boardY);
        EXPECT_EQ(parseHeroSave(serializeHeroSave(*read)), read) << "written back, it stays where it was drawn";
    }
    SavedGame zoomed = saved_game_examples::all().at(0).game;
    // A larger closed mission at scale 0.3, placed far to the right. Only one cell's width, 40 ×
    // 0.3 = 12 units, must stay on the screen, so x is drawn back to 1012 whatever the board's
    // size.
    zoomed.mission = saved_game_examples::closedMission(30, 40, 200, 23);
    zoomed.mission->boardScale = 0.3F;
    zoomed.mission->boardX = 2000.0F;
    const std::optional<SavedGame> read = parseHeroSave(serializeHeroSave(zoomed));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->mission->boardX, 1024.0F - 40.0F * 0.3F) << "a cell is as large as the board's zoom";
}

// Before the first click no cell is opened, but flags may stand.
TEST_F(HeroSaveFormat, AFlagBeforeTheFirstClickIsAllowedAnOpenedCellIsNot) {
    // Example 1 has its first click pending; the assertion confirms this before the example is
    // changed.
    saved_game_examples::Example pending = saved_game_examples::all().at(1);
    ASSERT_TRUE(pending.game.mission->firstClickPending);
    ASSERT_TRUE(parseHeroSave(serializeHeroSave(pending.game)));
    // Opening a single cell before the first click is enough to make the save refused.
    pending.game.mission->cells[3].opened = true;
    EXPECT_EQ(readHeroSave(serializeHeroSave(pending.game)).refusal,
              "a cell is opened or mined before the first click");
}

}  // namespace
