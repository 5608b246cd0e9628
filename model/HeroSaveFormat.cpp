// Sections: the format's names and limits; writing; reading values; reading
// the cells; reading the elements.
#include "model/HeroSaveFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <tinyxml2.h>
#include <utility>
#include <vector>

#include "engine/base/Utf8Codec.h"

#include "model/HeroName.h"
#include "model/ItemCatalogue.h"

namespace {

using tinyxml2::XMLAttribute;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// --- the format's names and limits ------------------------------------------

constexpr const char* SAVE_ROOT = "HeroSave";
// The fallen form's root. readHeroSave reads a file as a kept hero or as a fallen form only by
// this name or SAVE_ROOT, and refuses any other root.
constexpr const char* FALLEN_ROOT = "HeroFallen";
constexpr const char* ITEM_ELEMENT = "Item";
constexpr const char* MISSION_ELEMENT = "Mission";

// Counted in bytes, not characters: the static_assert below checks that the longest name the box
// allows (16 × 4 = 64 bytes) fits well within it. It also sets how many '=' signs MAX_EQUALS_SIGNS
// allows, since a name may be made of them.
constexpr std::size_t MAX_NAME_BYTES = 1024;
static_assert(MAX_NAME_BYTES >= hero_name::MAX_CHARACTERS * hero_name::MAX_BYTES_PER_CHARACTER,
              "every name the name box lets through must be read back");
// The characters the name box refuses: C0 and C1 controls, DEL and the two
// Unicode line breaks.
constexpr char32_t LAST_C0_CONTROL = 0x1F;
// DEL (0x7F) and the C1 block join into one range, 0x7F to 0x9F, which isControl tests in a single
// comparison.
constexpr char32_t FIRST_C1_CONTROL = 0x7F;
constexpr char32_t LAST_C1_CONTROL = 0x9F;
constexpr char32_t LINE_SEPARATOR = 0x2028;
constexpr char32_t PARAGRAPH_SEPARATOR = 0x2029;

// The bag's six slots, written from 1.
constexpr int MAX_ITEMS = 6;
// Slots are 0 to 5 in memory and 1 to 6 in the file. pushItem adds this offset and readItem takes
// it off again.
constexpr int FIRST_SLOT_IN_FILE = 1;
// An item glides into its slot in the bag's 2 s.
constexpr float MAX_GLIDE_SEC = 2.0F;
// The sides the title's sliders offer.
constexpr int MIN_SIDE = 4;
// With both sides at most 49, a board holds at most 2401 cells, so rows × columns and the mine
// count's upper bound stay small ints.
constexpr int MAX_SIDE = 49;
// A chain explosion is due 0.5 s to 1.4 s after its mine went off.
constexpr float MAX_CHAIN_DELAY_SEC = 1.4F;
// The board's zoom range. Zooming stops at 2, but a small board starts
// larger: its longer side is drawn 650 units long, so 4 cells of 40 units
// each are scaled by 650 / 160.
constexpr float CELL_SIDE = 40.0F;
constexpr float MIN_BOARD_SCALE = 0.3F;
// 650 / (4 × 40) = 4.0625, the scale at which the smallest board starts.
constexpr float MAX_BOARD_SCALE = 650.0F / (MIN_SIDE * CELL_SIDE);
// The game screen the board is placed on, in the units of its position.
constexpr float SCREEN_WIDTH = 1024.0F;
constexpr float SCREEN_HEIGHT = 700.0F;
// tinyxml2 checks each attribute against those before it on its element, so
// a root of tens of thousands of attributes takes seconds to parse. Each
// attribute takes a '=' outside its value; a save has 52 of them at most
// (the declaration's two among them) besides those its name may hold, so a
// file with more is refused unparsed.
constexpr std::size_t MAX_EQUALS_SIGNS = MAX_NAME_BYTES + 64;
// Three years of one mission: beyond any real clock, well within the int
// the hero's total seconds are counted in.
constexpr float MAX_ELAPSED_SEC = 1.0e8F;

// A cell that is not a mine holds one digit, 0 to 8, written as itself. The three mine values are
// negative and each has its own letter.
constexpr int MAX_CELL_VALUE = 8;
constexpr int MINE = -1;
constexpr int MINE_EXPLODED = -2;
constexpr int MINE_GUARDED = -3;
constexpr char CLOSED = 'c';
constexpr char FLAGGED = 'f';
constexpr char OPENED = 'o';
constexpr char MINE_CODE = 'm';
constexpr char EXPLODED_CODE = 'x';
constexpr char GUARDED_CODE = 'g';
constexpr char CHAIN_MARK = '@';

// --- writing ------------------------------------------------------------------

// The shortest text that reads back as the same float.
std::string floatText(float value) {
    // 32 characters are more than the shortest round-trip text of any float needs. The result runs
    // up to written.ptr, so no terminating zero is needed.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), written.ptr};
}

// The only two texts readBool accepts.
const char* boolText(bool value) { return value ? "1" : "0"; }

void pushInt(tinyxml2::XMLPrinter& printer, const char* name, int value) {
    printer.PushAttribute(name, std::to_string(value).c_str());
}

void pushFloat(tinyxml2::XMLPrinter& printer, const char* name, float value) {
    printer.PushAttribute(name, floatText(value).c_str());
}

// The inverse of valueOf: 3 gives '3', MINE gives 'm', MINE_EXPLODED gives 'x'.
char valueCode(int value) {
    switch (value) {
        case MINE: return MINE_CODE;
        case MINE_EXPLODED: return EXPLODED_CODE;
        case MINE_GUARDED: return GUARDED_CODE;
        default: return static_cast<char>('0' + value);
    }
}

// An opened cell is written 'o' even if it is also flagged, so the flag does not survive a save
// and reload.
char stateCode(const SavedCell& cell) {
    if (cell.opened) return OPENED;
    return cell.flagged ? FLAGGED : CLOSED;
}

// Each cell takes two characters and a separator. A newline ends each row and a space separates
// the other cells, so a board of 4 columns writes its cells 3, 7, 11 … followed by '\n'. The text
// begins with a newline, so the first row starts on a line of its own. With a column count of 0 or
// less, no row ever ends and every cell is followed by a space.
std::string cellsText(const SavedMission& mission) {
    std::string text = "\n";
    text.reserve(mission.cells.size() * 3 + static_cast<std::size_t>(std::max(mission.rowCount, 0)) + 1);
    for (std::size_t i = 0; i < mission.cells.size(); ++i) {
        const SavedCell& cell = mission.cells[i];
        text += stateCode(cell);
        text += valueCode(cell.value);
        // Only a cell with a due chain gets the mark and its delay; readCell accepts the mark only
        // after an exploded mine.
        if (cell.chainDelaySec != SavedCell::NO_CHAIN) {
            text += CHAIN_MARK;
            text += floatText(cell.chainDelaySec);
        }
        const bool rowEnds = mission.columnCount > 0 && (i + 1) % static_cast<std::size_t>(mission.columnCount) == 0;
        text += rowEnds ? '\n' : ' ';
    }
    return text;
}

// The attributes may come in any order, because Attributes::take looks each one up by name.
void pushMission(tinyxml2::XMLPrinter& printer, const SavedMission& mission) {
    printer.OpenElement(MISSION_ELEMENT);
    pushInt(printer, "mineCount", mission.mineCount);
    pushInt(printer, "rows", mission.rowCount);
    pushInt(printer, "columns", mission.columnCount);
    printer.PushAttribute("noGuess", boolText(mission.noGuess));
    printer.PushAttribute("noGuessGuaranteed", boolText(mission.noGuessGuaranteed));
    printer.PushAttribute("firstClickPending", boolText(mission.firstClickPending));
    pushFloat(printer, "elapsedSec", mission.elapsedSec);
    pushFloat(printer, "boardScale", mission.boardScale);
    pushFloat(printer, "boardX", mission.boardX);
    pushFloat(printer, "boardY", mission.boardY);
    // The cell text uses only state and value letters, digits, '@', '.', '-', 'e' and blanks, so
    // the printer has nothing to escape.
    printer.PushText(cellsText(mission).c_str());
    printer.CloseElement();
}

void pushItem(tinyxml2::XMLPrinter& printer, const SavedItem& item) {
    printer.OpenElement(ITEM_ELEMENT);
    printer.PushAttribute("name", item.name.c_str());
    pushInt(printer, "slot", item.slot + FIRST_SLOT_IN_FILE);
    pushFloat(printer, "x", item.x);
    pushFloat(printer, "y", item.y);
    pushFloat(printer, "glideSec", item.glideSec);
    printer.CloseElement();
}

// Its two '=' signs are counted in the 52 that MAX_EQUALS_SIGNS allows for.
void pushDeclaration(tinyxml2::XMLPrinter& printer) {
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
}

std::string printed(const tinyxml2::XMLPrinter& printer) {
    // CStrSize counts the terminating zero; the returned string leaves it out.
    return {printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)};  // without the final '\0'
}

// --- reading values -------------------------------------------------------------

bool isControl(char32_t c) {
    // Tab, newline and carriage return are in the C0 range, so a name holding any of them is
    // refused.
    return c <= LAST_C0_CONTROL || (c >= FIRST_C1_CONTROL && c <= LAST_C1_CONTROL) || c == LINE_SEPARATOR ||
           c == PARAGRAPH_SEPARATOR;
}

// The first check that failed, in words; empty while all passed.
class Refusal {
public:
    // Keeps only the first reason, so the message names the check that failed first. It always
    // returns false, so a check can fail and report in one statement: return refusal.refuse(...).
    bool refuse(std::string why) {
        if (text.empty()) text = std::move(why);
        return false;
    }
    // Empty until something is refused. readHeroSave also writes it directly when the version is
    // too new.
    std::string text;
};

// An element's attributes, each to be taken once: one left over once the
// element is read is not of the format. (tinyxml2 itself refuses an
// attribute given twice.)
class Attributes {
public:
    // Stores pointers to the attribute names held by the element. They stay valid only while the
    // XMLDocument that owns the element does.
    Attributes(const XMLElement& element, Refusal& refusal) : element_(element), refusal_(refusal) {
        for (const XMLAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next()) names_.push_back(a->Name());
    }

    // The attribute's text, or nothing (refused) when it is missing.
    const char* take(const char* name) {
        // Looked up by name, so the order of the attributes in the file does not matter. Taking an
        // attribute removes its name from names_, and noneLeft reports whatever names remain.
        const char* value = element_.Attribute(name);
        if (value == nullptr) {
            refusal_.refuse(where() + " has no " + name);
            return nullptr;
        }
        std::erase_if(names_, [&](const char* left) { return std::strcmp(left, name) == 0; });
        return value;
    }

    // Must come after every take for this element. Otherwise an attribute not yet taken is
    // reported as unknown.
    bool noneLeft() {
        if (names_.empty()) return true;
        return refusal_.refuse(where() + " has an unknown attribute " + names_.front());
    }

    // from_chars must use up the whole text, so "12 ", " 12" and "+12" are refused. A number too
    // big for an int makes from_chars fail and is reported as not an integer. Both bounds are
    // inclusive.
    bool readInt(const char* name, int& out, int least, int most) {
        const char* text = take(name);
        if (text == nullptr) return false;
        const char* end = text + std::strlen(text);
        const auto [stop, error] = std::from_chars(text, end, out);
        if (error != std::errc{} || stop != end) return refusal_.refuse(where(name) + " is not an integer");
        if (out < least || out > most) return refusal_.refuse(where(name) + " is out of range");
        return true;
    }

    // from_chars accepts "inf" and "nan", so isfinite refuses them, and NaN would slip past the
    // range comparisons without it. A value such as "1e39", which no float holds, fails in
    // from_chars.
    bool readFloat(const char* name, float& out, float least, float most) {
        const char* text = take(name);
        if (text == nullptr) return false;
        const char* end = text + std::strlen(text);
        const auto [stop, error] = std::from_chars(text, end, out);
        if (error != std::errc{} || stop != end) return refusal_.refuse(where(name) + " is not a number");
        if (!std::isfinite(out) || out < least || out > most) return refusal_.refuse(where(name) + " is out of range");
        return true;
    }

    // Any finite float: used for positions that keptOnScreen clamps afterwards.
    bool readFinite(const char* name, float& out) {
        constexpr float LARGEST = std::numeric_limits<float>::max();
        return readFloat(name, out, -LARGEST, LARGEST);
    }

    // Only "0" or "1": "true", "01" or an empty text are refused.
    bool readBool(const char* name, bool& out) {
        const char* text = take(name);
        if (text == nullptr) return false;
        if (std::strcmp(text, "0") != 0 && std::strcmp(text, "1") != 0) {
            return refusal_.refuse(where(name) + " is neither 0 nor 1");
        }
        out = text[0] == '1';
        return true;
    }

    // A name as the name box lets one be typed.
    bool readName(const char* name, std::string& out) {
        const char* text = take(name);
        if (text == nullptr) return false;
        const std::string_view value(text);
        if (value.empty()) return refusal_.refuse(where(name) + " is empty");
        if (value.size() > MAX_NAME_BYTES) return refusal_.refuse(where(name) + " is too long");
        for (std::size_t position = 0; position < value.size();) {
            const std::optional<char32_t> c = engine::utf8::next(value, position);
            if (!c) return refusal_.refuse(where(name) + " is not UTF-8");
            if (isControl(*c)) return refusal_.refuse(where(name) + " holds a control character");
        }
        out = value;
        return true;
    }

    // Puts the element and, if given, the attribute into messages, as in "<Mission> rows is out of
    // range".
    std::string where(const char* attribute = nullptr) const {
        std::string text = std::string("<") + element_.Name() + ">";
        return attribute == nullptr ? text : text + " " + attribute;
    }

private:
    const XMLElement& element_;
    Refusal& refusal_;
    std::vector<const char*> names_;
};

// --- reading the cells ------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Each digit 0 to 8 gives its own value, and '9' or any other character gives nothing.
std::optional<int> valueOf(char code) {
    switch (code) {
        case MINE_CODE: return MINE;
        case EXPLODED_CODE: return MINE_EXPLODED;
        case GUARDED_CODE: return MINE_GUARDED;
        default:
            if (code >= '0' && code <= '0' + MAX_CELL_VALUE) return code - '0';
            return std::nullopt;
    }
}

// True for all three mine values, MINE, MINE_EXPLODED and MINE_GUARDED, since each is negative.
bool isMine(int value) { return value < 0; }

// One token: state, value and the chain's delay if one is due.
bool readCell(std::string_view token, SavedCell& cell, Refusal& refusal) {
    // A token needs at least a state and a value. A token longer than two characters can only
    // continue with a chain.
    if (token.size() < 2) return refusal.refuse("a cell is cut short: " + std::string(token));
    const char state = token[0];
    if (state != CLOSED && state != FLAGGED && state != OPENED) {
        return refusal.refuse("a cell has an unknown state: " + std::string(token));
    }
    cell.opened = state == OPENED;
    cell.flagged = state == FLAGGED;
    const std::optional<int> value = valueOf(token[1]);
    if (!value) return refusal.refuse("a cell has an unknown value: " + std::string(token));
    cell.value = *value;
    // An exploded or guarded mine exists only once its cell is opened, so "cx" is refused and "ox"
    // is accepted.
    if ((cell.value == MINE_EXPLODED || cell.value == MINE_GUARDED) && !cell.opened) {
        return refusal.refuse("an exploded or guarded mine is not opened: " + std::string(token));
    }
    // Set before the length check, so a two-character token leaves no delay behind from earlier.
    cell.chainDelaySec = SavedCell::NO_CHAIN;
    if (token.size() == 2) return true;
    if (token[2] != CHAIN_MARK) {
        return refusal.refuse("a cell has more than a state and a value: " + std::string(token));
    }
    if (cell.value != MINE_EXPLODED) return refusal.refuse("a chain is due from a cell that did not explode");
    const char* begin = token.data() + 3;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(begin, end, cell.chainDelaySec);
    if (error != std::errc{} || stop != end) return refusal.refuse("a chain's delay is not a number");
    // Written as the negation of a range test, so a NaN read from "nan" fails it as well.
    if (!(cell.chainDelaySec >= 0.0F && cell.chainDelaySec <= MAX_CHAIN_DELAY_SEC)) {
        return refusal.refuse("a chain's delay is out of range");
    }
    return true;
}

bool readCells(std::string_view text, SavedMission& mission, Refusal& refusal) {
    // Rows and columns are already checked to lie between 4 and 49, so a 9 × 9 board expects
    // exactly 81 tokens and the product cannot overflow.
    const auto expected = static_cast<std::size_t>(mission.rowCount) * static_cast<std::size_t>(mission.columnCount);
    mission.cells.reserve(expected);
    std::size_t position = 0;
    while (true) {
        while (position < text.size() && isBlank(text[position])) ++position;
        if (position == text.size()) break;
        const std::size_t start = position;
        while (position < text.size() && !isBlank(text[position])) ++position;
        // The check comes before emplace_back, so a file with too many cells is refused before the
        // vector grows past the board.
        if (mission.cells.size() == expected) return refusal.refuse("<Mission> holds more cells than its board");
        SavedCell& cell = mission.cells.emplace_back();
        if (!readCell(text.substr(start, position - start), cell, refusal)) return false;
        // While the first click is pending, the board has no mines laid or cells opened yet, so
        // any token saying otherwise is refused.
        if (mission.firstClickPending && (cell.opened || isMine(cell.value))) {
            return refusal.refuse("a cell is opened or mined before the first click");
        }
    }
    if (mission.cells.size() != expected) return refusal.refuse("<Mission> holds fewer cells than its board");
    return true;
}

// --- reading the elements -----------------------------------------------------------

// Text outside the elements that is not blank is not of the format; comments
// are let through for whoever edits a save by hand.
bool onlyBlankText(const XMLNode& node, Refusal& refusal) {
    // Comments pass and text made only of blanks passes. Any other kind of node, or text holding
    // anything else, is refused.
    if (node.ToComment() != nullptr) return true;
    const tinyxml2::XMLText* text = node.ToText();
    if (text == nullptr) return refusal.refuse("an unknown kind of node");
    const std::string_view value(text->Value());
    if (std::all_of(value.begin(), value.end(), isBlank)) return true;
    return refusal.refuse("text outside the cells");
}

// A board dragged off the screen comes back with the next drag; one placed
// far off by a hand-edited file would not (a drag's few units are lost in a
// float near 1e30), so it is drawn back until one of its cells is on the
// screen.
float keptOnScreen(float position, int cells, float scale, float screenSide) {
    // Keeps the board's near edge from going further off than one cell, with at least one cell on
    // screen. Example: 9 columns at scale 1 give cells 40 wide, so x is clamped to between 40 −
    // 360 = −320 and 1024 − 40 = 984.
    const float cellSide = CELL_SIDE * scale;
    return std::clamp(position, cellSide - static_cast<float>(cells) * cellSide, screenSide - cellSide);
}

// The order of the && chain matters. It stops at the first failure, and rows and columns must be
// read before mineCount, whose upper bound is rows × columns (at most 2401).
bool readMission(const XMLElement& element, SavedMission& mission, Refusal& refusal) {
    Attributes attributes(element, refusal);
    const bool read = attributes.readInt("rows", mission.rowCount, MIN_SIDE, MAX_SIDE) &&
                      attributes.readInt("columns", mission.columnCount, MIN_SIDE, MAX_SIDE) &&
                      attributes.readInt("mineCount", mission.mineCount, 1, mission.rowCount * mission.columnCount) &&
                      attributes.readBool("noGuess", mission.noGuess) &&
                      attributes.readBool("noGuessGuaranteed", mission.noGuessGuaranteed) &&
                      attributes.readBool("firstClickPending", mission.firstClickPending) &&
                      attributes.readFloat("elapsedSec", mission.elapsedSec, 0.0F, MAX_ELAPSED_SEC) &&
                      attributes.readFloat("boardScale", mission.boardScale, MIN_BOARD_SCALE, MAX_BOARD_SCALE) &&
                      attributes.readFinite("boardX", mission.boardX) &&
                      attributes.readFinite("boardY", mission.boardY) && attributes.noneLeft();
    if (!read) return false;
    // The clamp uses the scale that was just read, so the placement is only fixed once every
    // attribute has passed.
    mission.boardX = keptOnScreen(mission.boardX, mission.columnCount, mission.boardScale, SCREEN_WIDTH);
    mission.boardY = keptOnScreen(mission.boardY, mission.rowCount, mission.boardScale, SCREEN_HEIGHT);
    std::string cells;
    // A comment may split the cell text into several text nodes. A space goes after each one, so
    // "c1" and "c2" on either side of a comment stay two tokens and do not become the refused
    // "c1c2".
    for (const XMLNode* child = element.FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (child->ToComment() != nullptr) continue;
        const tinyxml2::XMLText* text = child->ToText();
        if (text == nullptr) return refusal.refuse("<Mission> holds an element");
        cells += text->Value();
        cells += ' ';
    }
    return readCells(cells, mission, refusal);
}

bool readItem(const XMLElement& element, SavedItem& item, Refusal& refusal) {
    // An <Item> takes nothing between its tags, not even blanks or a comment.
    if (element.FirstChild() != nullptr) return refusal.refuse("<Item> holds something");
    Attributes attributes(element, refusal);
    if (!attributes.readName("name", item.name)) return false;
    // Compared with the catalogue's names as registered, not translated. The catalogue is filled
    // by initGameModel, so reading an item before that refuses it.
    const bool known = std::any_of(ItemCatalogue.begin(), ItemCatalogue.end(),
                                   [&](const ItemDef& entry) { return entry.name == item.name; });
    if (!known) return refusal.refuse("<Item> name is not in the catalogue");
    int slot = 0;
    // The file's slots run from 1 to 6.
    const bool read = attributes.readInt("slot", slot, FIRST_SLOT_IN_FILE, FIRST_SLOT_IN_FILE + MAX_ITEMS - 1) &&
                      attributes.readFinite("x", item.x) && attributes.readFinite("y", item.y) &&
                      attributes.readFloat("glideSec", item.glideSec, 0.0F, MAX_GLIDE_SEC) && attributes.noneLeft();
    // Set even if a check failed; readChildren then stops, and readHeroSave discards the whole
    // game.
    item.slot = slot - FIRST_SLOT_IN_FILE;
    return read;
}

// Shared by both roots: the name and the five totals. The rank may be any int, and the totals may
// not be negative.
bool readHero(Attributes& attributes, HonourRecord& record) {
    std::string name;
    const bool read = attributes.readName("name", name) && attributes.readInt("rank", record.rank, INT_MIN, INT_MAX) &&
                      attributes.readInt("minesCleared", record.msNum, 0, INT_MAX) &&
                      attributes.readInt("totalSeconds", record.time, 0, INT_MAX) &&
                      attributes.readInt("totalPoints", record.point, 0, INT_MAX) &&
                      attributes.readInt("missionCount", record.missionNum, 0, INT_MAX);
    // The name is assigned even after a refusal. Callers read record.name only when read is true.
    record.name = std::move(name);
    return read;
}

// Items and the mission may come in any order, with blanks and comments between them. There may be
// at most six items, no two in one slot, and at most one mission.
bool readChildren(const XMLElement& root, SavedGame& game, Refusal& refusal) {
    for (const XMLNode* child = root.FirstChild(); child != nullptr; child = child->NextSibling()) {
        const XMLElement* element = child->ToElement();
        if (element == nullptr) {
            if (!onlyBlankText(*child, refusal)) return false;
        } else if (std::strcmp(element->Name(), ITEM_ELEMENT) == 0) {
            if (game.items.size() == MAX_ITEMS) return refusal.refuse("more than six <Item>");
            if (!readItem(*element, game.items.emplace_back(), refusal)) return false;
            const int slot = game.items.back().slot;
            const auto sameSlot = [&](const SavedItem& other) { return other.slot == slot; };
            // The count includes the item just read, so a count above 1 means an earlier item
            // already holds its slot.
            if (std::count_if(game.items.begin(), game.items.end(), sameSlot) > 1) {
                return refusal.refuse("two <Item> in one slot");
            }
        } else if (std::strcmp(element->Name(), MISSION_ELEMENT) == 0) {
            if (game.mission) return refusal.refuse("more than one <Mission>");
            if (!readMission(*element, game.mission.emplace(), refusal)) return false;
        } else {
            return refusal.refuse(std::string("an unknown element <") + element->Name() + ">");
        }
    }
    return true;
}

// A mission's clock is added to the hero's seconds when it ends.
bool totalsStaySane(const SavedGame& game, Refusal& refusal) {
    // The sum is done in double so it cannot overflow itself. Example: with totalSeconds at
    // INT_MAX − 10 and a clock of 10.2 s, rounding up gives 11 s, which goes past INT_MAX and is
    // refused.
    if (!game.mission) return true;
    if (static_cast<double>(game.totalSeconds) + std::ceil(game.mission->elapsedSec) > INT_MAX) {
        return refusal.refuse("the mission's clock would overflow the hero's seconds");
    }
    return true;
}

// The "version" attribute was already taken by readHeroSave, so noneLeft here sees only the kept
// hero's own attributes. Children are read only once the root's attributes have all passed. Health
// is a fraction from 0 to 1.
bool readGame(const XMLElement& root, Attributes& attributes, SavedGame& game, Refusal& refusal) {
    HonourRecord hero;
    const bool read = readHero(attributes, hero) && attributes.readBool("noItems", game.noItems) &&
                      attributes.readBool("mineGuard", game.mineGuard) &&
                      attributes.readFloat("health", game.health, 0.0F, 1.0F) && attributes.noneLeft();
    if (!read) return false;
    // readHero has set the name whenever read is true, so dereferencing it here is sound.
    game.name = std::move(*hero.name);
    game.rank = hero.rank;
    game.minesCleared = hero.msNum;
    game.totalSeconds = hero.time;
    game.totalPoints = hero.point;
    game.missionCount = hero.missionNum;
    return readChildren(root, game, refusal) && totalsStaySane(game, refusal);
}

bool readFallen(const XMLElement& root, Attributes& attributes, FallenHero& fallen, Refusal& refusal) {
    // The fallen form is only attributes, so any child node is refused.
    if (root.FirstChild() != nullptr) return refusal.refuse("<HeroFallen> holds something");
    // rollCountBefore is where confirmRecord in HeroSave.cpp starts its search of the roll, so it
    // may not be negative.
    return readHero(attributes, fallen.record) &&
           attributes.readInt("rollCountBefore", fallen.rollCountBefore, 0, INT_MAX) && attributes.noneLeft();
}

// The one root element, with nothing but a declaration and comments around it.
const XMLElement* rootOf(const XMLDocument& document, Refusal& refusal) {
    // Declarations and comments may appear at document level; any other kind of node, a second
    // element, or no element at all makes the file refused.
    const XMLElement* root = nullptr;
    for (const XMLNode* node = document.FirstChild(); node != nullptr; node = node->NextSibling()) {
        if (node->ToDeclaration() != nullptr || node->ToComment() != nullptr) continue;
        if (node->ToElement() == nullptr) {
            refusal.refuse("an unknown kind of node beside the root");
            return nullptr;
        }
        if (root != nullptr) {
            refusal.refuse("more than one root");
            return nullptr;
        }
        root = node->ToElement();
    }
    if (root == nullptr) refusal.refuse("no root element");
    return root;
}

}  // namespace

std::string serializeHeroSave(const SavedGame& game) {
    // With no FILE the printer writes into its own buffer, which printed copies out. Passing false
    // asks for non-compact output.
    tinyxml2::XMLPrinter printer(nullptr, false);
    pushDeclaration(printer);
    printer.OpenElement(SAVE_ROOT);
    // Written first; readHeroSave checks the version before anything else in the file.
    pushInt(printer, "version", hero_save_format::VERSION);
    printer.PushAttribute("name", game.name.c_str());
    pushInt(printer, "rank", game.rank);
    printer.PushAttribute("noItems", boolText(game.noItems));
    printer.PushAttribute("mineGuard", boolText(game.mineGuard));
    pushFloat(printer, "health", game.health);
    pushInt(printer, "minesCleared", game.minesCleared);
    pushInt(printer, "totalSeconds", game.totalSeconds);
    pushInt(printer, "totalPoints", game.totalPoints);
    pushInt(printer, "missionCount", game.missionCount);
    // Items are written in vector order, and reading places each one by its slot, not by its
    // position in the file.
    for (const SavedItem& item : game.items) pushItem(printer, item);
    if (game.mission) pushMission(printer, *game.mission);
    printer.CloseElement();
    return printed(printer);
}

std::string serializeFallenHero(const FallenHero& fallen) {
    const HonourRecord& record = fallen.record;
    tinyxml2::XMLPrinter printer(nullptr, false);
    pushDeclaration(printer);
    printer.OpenElement(FALLEN_ROOT);
    pushInt(printer, "version", hero_save_format::VERSION);
    // A record with no name is written with an empty one, and readName refuses an empty name when
    // it is read back.
    printer.PushAttribute("name", record.name.value_or("").c_str());
    pushInt(printer, "rank", record.rank);
    pushInt(printer, "minesCleared", record.msNum);
    pushInt(printer, "totalSeconds", record.time);
    pushInt(printer, "totalPoints", record.point);
    pushInt(printer, "missionCount", record.missionNum);
    pushInt(printer, "rollCountBefore", fallen.rollCountBefore);
    printer.CloseElement();
    return printed(printer);
}

HeroSaveContent readHeroSave(std::string_view xml) {
    HeroSaveContent content;
    // Three cheap checks come before parsing: the file's size, zero bytes and the count of '='
    // signs. Each refuses a file without handing it to tinyxml2.
    if (xml.size() > hero_save_format::MAX_BYTES) {
        content.refusal = "larger than any save";
        return content;
    }
    // tinyxml2 would stop at a zero byte as at the end of the text.
    if (xml.find('\0') != std::string_view::npos) {
        content.refusal = "a zero byte";
        return content;
    }
    // Example: even a name of 1024 '=' signs, plus the 52 attributes of a save, gives 1076 signs,
    // within the 1088 allowed.
    if (static_cast<std::size_t>(std::count(xml.begin(), xml.end(), '=')) > MAX_EQUALS_SIGNS) {
        content.refusal = "more attributes than any save";
        return content;
    }
    // The first argument turns on entity processing. PRESERVE_WHITESPACE keeps the cell text's
    // blanks as written, and Parse is given the length, so the text needs no terminating zero.
    XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        content.refusal = std::string("not well-formed XML (") + document.ErrorName() + ")";
        return content;
    }
    Refusal refusal;
    const XMLElement* root = rootOf(document, refusal);
    if (root == nullptr) {
        content.refusal = std::move(refusal.text);
        return content;
    }
    const bool isSave = std::strcmp(root->Name(), SAVE_ROOT) == 0;
    const bool isFallen = std::strcmp(root->Name(), FALLEN_ROOT) == 0;
    // Collects every attribute on the root, version included, so the readers that follow take them
    // one by one and noneLeft can catch any left over.
    Attributes attributes(*root, refusal);
    int version = 0;
    bool read = false;
    if (!isSave && !isFallen) {
        refusal.refuse(std::string("an unknown root <") + root->Name() + ">");
    } else if (!attributes.readInt("version", version, 1, INT_MAX)) {
        // refused: no version, or not one
    } else if (version > hero_save_format::VERSION) {
        // Before anything else: a later format may hold what this one does not know.
        refusal.text = "written by a later version of the game (format " + std::to_string(version) + ")";
    } else if (isSave) {
        // A refusal partway through leaves content.game partly filled; the resets below clear it.
        read = readGame(*root, attributes, content.game.emplace(), refusal);
    } else {
        // The fallen form holds only the record and rollCountBefore; settle in HeroSave.cpp
        // finishes its death.
        read = readFallen(*root, attributes, content.fallen.emplace(), refusal);
    }
    // On any refusal neither a game nor a fallen form is returned, only the reason, including for
    // a later version, whose text was set directly.
    if (read) return content;
    content.game.reset();
    content.fallen.reset();
    content.refusal = std::move(refusal.text);
    return content;
}

// A fallen form gives nullopt here, as a refused file does; only readHeroSave tells them apart.
std::optional<SavedGame> parseHeroSave(std::string_view xml) { return readHeroSave(xml).game; }
