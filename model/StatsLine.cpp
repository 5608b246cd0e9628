/*
 * Turns a MissionRecord into one checksummed text line and reads such a line back. format joins
 * eleven fields in a fixed order, escapes the hero name, and appends the zlib CRC-32 of everything
 * before the checksum key. parse runs the same steps in reverse: it checks the length, checks the
 * checksum of the body, splits at single spaces into exactly eleven fields, and then readFields
 * checks each field in its position and the figures against the board. Each reading helper accepts
 * only the form its writing counterpart produces; anything else gives a Parsed with a reason and
 * no record.
 */
#include "model/StatsLine.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <zlib.h>

#include "engine/base/Utf8Codec.h"

#include "model/HeroName.h"

namespace stats_line {

namespace {

// The leading space is the separator after the hero field, so the body that parse checksums ends
// at the name itself.
constexpr std::string_view CRC_KEY = " crc=";
constexpr std::size_t CRC_DIGITS = 8;
// The fields are date, board, mines, noguess, noitems, outcome, time, 3bv, clicks, explosions and
// hero.
constexpr std::size_t FIELD_COUNT = 11;  // before the checksum
constexpr std::size_t MAX_NAME_BYTES = hero_name::MAX_CHARACTERS * hero_name::MAX_BYTES_PER_CHARACTER;
constexpr int MS_PER_SECOND = 1000;
// With a 32-bit int, INT_MAX has ten digits. Refusing longer text before summing keeps the long
// long in number() far from overflow, so the INT_MAX comparison can be trusted.
constexpr std::size_t MAX_INT_DIGITS = 10;
// Upper-case only. Escaping writes these digits and hexValue finds only these, so a lower-case
// escape such as "%2f" is refused on reading.
constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE = 0x7F;
// "YYYY-MM-DDTHH:MM:SS": where the separators stand, and each part's range.
constexpr std::string_view DATE_SHAPE = "dddd-dd-ddTdd:dd:dd";
// One numeric part of the date: its offset in the text, its length, and its inclusive range.
struct DatePart {
    std::size_t at;
    std::size_t digits;
    int least;
    int most;
};
// For example, {5, 2, 1, 12} is the month at offset 5 and must be 01 to 12. The seconds run to 60.
constexpr std::array<DatePart, 6> DATE_PARTS{{
    {0, 4, 0, 9999}, {5, 2, 1, 12}, {8, 2, 1, 31}, {11, 2, 0, 23}, {14, 2, 0, 59}, {17, 2, 0, 60},
}};

const char* outcomeWord(MissionOutcome outcome) {
    switch (outcome) {
        case MissionOutcome::CLEARED: return "cleared";
        case MissionOutcome::FALLEN: return "fallen";
        case MissionOutcome::ABANDONED: return "abandoned";
    }
    return "";
}

// Space is escaped because fields split at spaces, and '%' because it starts an escape. Bytes from
// 0x80 up pass through unchanged, so UTF-8 names keep their bytes.
bool needsEscape(unsigned char byte) { return byte < FIRST_PRINTABLE || byte == DELETE || byte == ' ' || byte == '%'; }

std::string escaped(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (!needsEscape(byte)) {
            out += c;
            continue;
        }
        out += '%';
        // The high nibble comes first: a space (0x20) becomes "%20" and a newline (0x0A) becomes
        // "%0A".
        out += HEX_DIGITS[byte >> 4U];
        out += HEX_DIGITS[byte & 0xFU];
    }
    return out;
}

std::uint32_t checksum(std::string_view text) {
    return static_cast<std::uint32_t>(
        ::crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

std::string hex8(std::uint32_t value) {
    char text[CRC_DIGITS + 1];
    // The value is zero-padded to eight lower-case digits, the only form checksumOf accepts.
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::string secondsText(int ms) {
    // Adding 1000 gives four digits, and dropping the first keeps the leading zeros: 42017 ms
    // gives "1017", then "017", then "42.017".
    const std::string fraction = std::to_string(1000 + ms % MS_PER_SECOND).substr(1);
    return std::to_string(ms / MS_PER_SECOND) + "." + fraction;
}

// --- reading ---------------------------------------------------------------

// A whole number in its one form: digits only, no leading zero but for 0,
// no more than an int holds.
std::optional<int> number(std::string_view text) {
    // "0" passes but "07" does not, so each number has exactly one written form.
    if (text.empty() || text.size() > MAX_INT_DIGITS || (text.size() > 1 && text.front() == '0')) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// "key=" and what follows it, or nothing when the key is another.
std::optional<std::string_view> valueOf(std::string_view field, std::string_view key) {
    // The key must be followed by '=' and at least one character. "mines=" with no value fails,
    // and so does "minesx=5".
    if (!field.starts_with(key) || field.size() <= key.size() || field[key.size()] != '=') return std::nullopt;
    return field.substr(key.size() + 1);
}

std::optional<int> numberField(std::string_view field, std::string_view key) {
    const auto value = valueOf(field, key);
    return value ? number(*value) : std::nullopt;
}

std::optional<bool> switchField(std::string_view field, std::string_view key) {
    const auto value = valueOf(field, key);
    // When the key is wrong, value is empty, compares unequal to both strings and falls through to
    // nothing.
    if (value == "0") return false;
    if (value == "1") return true;
    return std::nullopt;
}

bool isDate(std::string_view text) {
    if (text.size() != DATE_SHAPE.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Positions marked 'd' must hold a digit; every other position must equal the shape's '-',
        // 'T' or ':' exactly.
        if (DATE_SHAPE[i] == 'd' ? !digit : text[i] != DATE_SHAPE[i]) return false;
    }
    for (const DatePart& part : DATE_PARTS) {
        int value = 0;
        // The digits are already checked, so summing them is enough. Each part is compared only
        // against its own range.
        for (const char c : text.substr(part.at, part.digits)) value = value * 10 + (c - '0');
        if (value < part.least || value > part.most) return false;
    }
    return true;
}

std::optional<MissionOutcome> outcomeOf(std::string_view word) {
    for (const MissionOutcome outcome : {MissionOutcome::CLEARED, MissionOutcome::FALLEN, MissionOutcome::ABANDONED}) {
        if (word == outcomeWord(outcome)) return outcome;
    }
    return std::nullopt;
}

// "seconds.mmm", three decimals always.
std::optional<int> milliseconds(std::string_view text) {
    const std::size_t point = text.find('.');
    // Exactly three decimals are required: "42.317" passes, while "42.3" and "42" do not.
    if (point == std::string_view::npos || text.size() - point - 1 != 3) return std::nullopt;
    const auto seconds = number(text.substr(0, point));
    const std::string_view fraction = text.substr(point + 1);
    // The seconds go through number(), so "01.000" is refused just as "01" is.
    if (!seconds || fraction.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // This guarantees that seconds × 1000 + 999 still fits in an int. With a 32-bit int, the
    // largest seconds accepted is 2147482.
    if (*seconds > (INT_MAX - (MS_PER_SECOND - 1)) / MS_PER_SECOND) return std::nullopt;
    int thousandths = 0;
    for (const char c : fraction) thousandths = thousandths * 10 + (c - '0');
    return *seconds * MS_PER_SECOND + thousandths;
}

int hexValue(char c) {
    const std::size_t at = HEX_DIGITS.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool isUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        if (!engine::utf8::next(text, position)) return false;
    }
    return true;
}

// The name back from its escaped form, which must be the one the writer
// makes; nothing for anything else.
std::optional<std::string> unescaped(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            // The run of plain bytes up to the next escape, whole.
            const std::size_t end = std::min(text.find('%', i), text.size());
            const std::string_view run = text.substr(i, end - i);
            if (std::any_of(run.begin(), run.end(), [](char c) { return needsEscape(static_cast<unsigned char>(c)); })) {
                return std::nullopt;
            }
            name += run;
            // After the loop's ++i, reading resumes exactly at `end`, the next '%' or the end.
            i = end - 1;
            continue;
        }
        // Two hex characters must follow the '%'. A trailing "%4" or "%" is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const auto byte = static_cast<unsigned char>(high * 16 + low);
        // An escape for a byte that needs none, such as "%41", is refused. Together with the
        // plain-run check above, only the writer's own spelling of a name reads back.
        if (!needsEscape(byte)) return std::nullopt;
        name += static_cast<char>(byte);
        i += 2;
    }
    // The length and UTF-8 checks apply to the decoded bytes, not to the escaped text.
    if (name.empty() || name.size() > MAX_NAME_BYTES || !isUtf8(name)) return std::nullopt;
    return name;
}

using Fields = std::array<std::string_view, FIELD_COUNT>;

// The fields between single spaces; nothing when there are more or fewer.
std::optional<Fields> fieldsOf(std::string_view text) {
    Fields fields;
    std::size_t count = 0;
    // Eleven fields need exactly ten spaces, and an eleventh space fails here. Two spaces in a row
    // give an empty field, which the field readers then refuse.
    for (std::size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ')) {
        if (count + 1 == FIELD_COUNT) return std::nullopt;
        fields[count++] = text.substr(0, space);
        text.remove_prefix(space + 1);
    }
    // Fewer than ten spaces leaves too few fields.
    if (count + 1 != FIELD_COUNT) return std::nullopt;
    fields[count] = text;
    return fields;
}

// Eight lower-case hex digits, as the writer prints the checksum.
std::optional<std::uint32_t> checksumOf(std::string_view digits) {
    // parse always passes exactly eight characters, which fits a uint32. Upper-case digits are
    // refused, as format never writes them.
    std::uint32_t value = 0;
    for (const char c : digits) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && (c < 'a' || c > 'f')) return std::nullopt;
        value = value * 16U + static_cast<std::uint32_t>(digit ? c - '0' : c - 'a' + 10);
    }
    return value;
}

// "<rows>x<columns>", each side 1..MAX_SIDE.
bool readSides(std::string_view field, BoardKind& kind) {
    // The split is at the first 'x', so "9x9x9" fails because number() refuses "9x9".
    const std::size_t cross = field.find('x');
    if (cross == std::string_view::npos) return false;
    const auto rows = number(field.substr(0, cross));
    const auto columns = number(field.substr(cross + 1));
    if (!rows || !columns || *rows < 1 || *rows > MAX_SIDE || *columns < 1 || *columns > MAX_SIDE) return false;
    kind.rows = *rows;
    kind.columns = *columns;
    return true;
}

Parsed failed(std::string why) { return {std::nullopt, std::move(why)}; }

Parsed readFields(const Fields& fields) {
    MissionRecord record;
    if (!isDate(fields[0])) return failed("the date is not YYYY-MM-DDTHH:MM:SS");
    record.date = fields[0];
    if (!readSides(fields[1], record.kind)) return failed("the board is not <rows>x<columns>");
    // Every field is read before anything is checked, so one message covers any field that is
    // missing, misplaced or malformed.
    const auto mines = numberField(fields[2], "mines");
    const auto noGuess = switchField(fields[3], "noguess");
    const auto noItems = switchField(fields[4], "noitems");
    const auto outcome = outcomeOf(fields[5]);
    const auto time = valueOf(fields[6], "time");
    const auto timeMs = time ? milliseconds(*time) : std::nullopt;
    const auto threeBV = numberField(fields[7], "3bv");
    const auto clicks = numberField(fields[8], "clicks");
    const auto explosions = numberField(fields[9], "explosions");
    const auto hero = valueOf(fields[10], "hero");
    const auto name = hero ? unescaped(*hero) : std::nullopt;
    if (!mines || !noGuess || !noItems || !outcome || !timeMs || !threeBV || !clicks || !explosions || !name) {
        return failed("a field is missing, out of order or malformed");
    }
    // For 9x9 with 10 mines this is 71, so 3BV 17 passes. A side is at most 1000, so the product
    // fits; a mines value above it makes this negative and it is refused.
    const int safeCells = record.kind.rows * record.kind.columns - *mines;
    if (safeCells < 1) return failed("the board has no safe cell");
    // This bounds explosions by the mine count, and 3BV by the safe cells.
    if (*threeBV > safeCells || *explosions > *mines) return failed("more 3BV or explosions than the board allows");
    record.kind.mines = *mines;
    record.kind.noGuess = *noGuess;
    record.kind.noItems = *noItems;
    record.outcome = *outcome;
    record.timeMs = *timeMs;
    record.threeBV = *threeBV;
    record.clicks = *clicks;
    record.explosions = *explosions;
    record.hero = *name;
    return {std::move(record), {}};
}

}  // namespace

std::string format(const MissionRecord& record) {
    const BoardKind& kind = record.kind;
    std::string line = record.date + " " + std::to_string(kind.rows) + "x" + std::to_string(kind.columns) +
                       " mines=" + std::to_string(kind.mines) + " noguess=" + (kind.noGuess ? "1" : "0") +
                       " noitems=" + (kind.noItems ? "1" : "0") + " " + outcomeWord(record.outcome) +
                       " time=" + secondsText(record.timeMs) + " 3bv=" + std::to_string(record.threeBV) +
                       " clicks=" + std::to_string(record.clicks) + " explosions=" + std::to_string(record.explosions) +
                       " hero=" + escaped(record.hero);
    // The checksum covers the line before " crc=" and before the newline, which is exactly the
    // body parse recomputes.
    const std::string crc = hex8(checksum(line));
    return line + std::string(CRC_KEY) + crc + "\n";
}

Parsed parse(std::string_view line) {
    // This is checked first, so an oversized line is never checksummed or split.
    if (line.size() > MAX_BYTES) return failed("the line is longer than any entry");
    // The line needs at least thirteen bytes, with " crc=" sitting immediately before the last
    // eight.
    if (line.size() < CRC_KEY.size() + CRC_DIGITS ||
        line.substr(line.size() - CRC_DIGITS - CRC_KEY.size(), CRC_KEY.size()) != CRC_KEY) {
        return failed("the line does not end in its checksum");
    }
    const std::string_view body = line.substr(0, line.size() - CRC_DIGITS - CRC_KEY.size());
    // An empty result from checksumOf never equals a value, so non-hex digits fail here as a
    // mismatch.
    if (checksumOf(line.substr(line.size() - CRC_DIGITS)) != checksum(body)) {
        return failed("the checksum does not match");
    }
    const std::optional<Fields> fields = fieldsOf(body);
    if (!fields) return failed("the line does not have its eleven fields");
    return readFields(*fields);
}

}  // namespace stats_line
