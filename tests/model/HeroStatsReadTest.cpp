// The records file read from text: what the writer writes comes back equal,
// an interrupted last entry is left out, and anything the writer would not
// have written makes the whole file unreadable, with the reason.

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <zlib.h>

#include "model/HeroStats.h"
#include "model/StatsLine.h"

namespace {

// Builds the record whose formatted line is VALID_BODY for hero Ann: the brace group becomes 9x9
// mines=10 noguess=1 noitems=0, and 42317 ms is written as time=42.317, as the last check of the
// first test confirms.
MissionRecord mission(const std::string& hero, MissionOutcome outcome = MissionOutcome::CLEARED, int timeMs = 42317) {
    return {"2026-12-18T20:15:03", {9, 9, 10, true, false}, hero, outcome, timeMs, 17, 23, 1};
}

// A line with a checksum that matches, so that only what the case is about
// is wrong with it.
std::string signedLine(const std::string& body) {
    // The checksum covers the body alone; the " crc=" separator and the line break are added after
    // it, so any later edit to the body no longer matches.
    const auto crc = ::crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    char hex[9];
    // %08lx pads to exactly eight lowercase hex digits, so a checksum of 0x1a2b is written
    // 00001a2b; nine bytes leave room for the terminating NUL.
    std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(crc));
    return body + " crc=" + hex + "\n";
}

const std::string HEADER(HERO_STATS_HEADER);
const std::string VALID_BODY =
    "2026-12-18T20:15:03 9x9 mines=10 noguess=1 noitems=0 cleared time=42.317 3bv=17 clicks=23 explosions=1 hero=Ann";

TEST(HeroStatsRead, WhatTheWriterWritesComesBackEqual) {
    // The second and third names hold spaces, a percent sign, non-ASCII text, a tab and a DEL
    // byte, and their times are 0 and 2000000000 ms, so the round trip also covers the writer's
    // escaping.
    const std::vector<MissionRecord> missions = {
        mission("Ann"),
        mission("两个 空格 100%", MissionOutcome::FALLEN, 0),
        mission("tab\tand\x7f", MissionOutcome::ABANDONED, 2000000000),
    };
    std::string text = HEADER;
    for (const MissionRecord& record : missions) text += stats_line::format(record);
    const StatsRead read = parseHeroStats(text);
    EXPECT_EQ(read.failure, "");
    EXPECT_EQ(read.records, missions);
    EXPECT_FALSE(read.droppedTail);
    // Pins the exact bytes for one record, so a format change fails here even if reader and writer
    // change together.
    EXPECT_EQ(stats_line::format(missions[0]), signedLine(VALID_BODY)) << "the line's documented form";
}

TEST(HeroStatsRead, AnInterruptedLastEntryIsLeftOutAndAWholeOneKept) {
    const std::string first = stats_line::format(mission("Ann"));
    const std::string second = stats_line::format(mission("Bo"));
    // Each cut keeps at most size-2 bytes of the second line, so at least its line break and last
    // checksum digit are lost; every such prefix, down to one byte, is dropped instead of failing
    // the file.
    for (std::size_t cut = 1; cut < second.size() - 1; ++cut) {
        const StatsRead read = parseHeroStats(HEADER + first + second.substr(0, cut));
        ASSERT_EQ(read.failure, "") << "cut after " << cut << " bytes";
        EXPECT_EQ(read.records, std::vector<MissionRecord>{mission("Ann")}) << "cut after " << cut << " bytes";
        EXPECT_TRUE(read.droppedTail);
    }
    // Forty NUL bytes after a whole line count as an interrupted tail, not as a malformed line.
    const StatsRead zeros = parseHeroStats(HEADER + first + std::string(40, '\0'));
    EXPECT_EQ(zeros.records.size(), 1U);
    EXPECT_TRUE(zeros.droppedTail) << "a disk that lost the write's data";

    // Losing only the final line break still leaves a whole entry, so the second record is kept
    // and nothing is reported dropped.
    const StatsRead unbroken = parseHeroStats(HEADER + first + second.substr(0, second.size() - 1));
    EXPECT_EQ(unbroken.records, (std::vector<MissionRecord>{mission("Ann"), mission("Bo")}));
    EXPECT_FALSE(unbroken.droppedTail);
}

struct Unreadable {
    const char* label;
    std::string text;
    // Compared as a substring of the failure text, so a case names only the distinctive words.
    const char* because;  // part of the reason
};

void PrintTo(const Unreadable& row, std::ostream* out) { *out << row.label; }

class UnreadableStats : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableStats, FailsWholeWithItsReason) {
    const StatsRead read = parseHeroStats(GetParam().text);
    EXPECT_TRUE(read.records.empty());
    EXPECT_NE(read.failure.find(GetParam().because), std::string::npos) << read.failure;
}

// Replaces the first occurrence only; if from is absent, find returns npos and
// std::string::replace throws std::out_of_range, so each case must quote text really present.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// Each edited body is re-signed, so only the edit is judged; FigureChangedAfterTheChecksum and
// WindowsBreaks change bytes after signing. Bounds follow from the 9x9 board with 10 mines:
// mines=81 fills all 81 cells, 3bv=72 exceeds the 81-10=71 safe cells, and explosions=11 exceeds
// the 10 mines.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableStats,
    ::testing::Values(
        Unreadable{"Empty", "", "header"}, Unreadable{"AnotherFile", "<HeroRank Pnum=\"0\"/>\n", "header"},
        Unreadable{"NewerVersion", "Zandorel Hero.stats 2\n", "header"},
        Unreadable{"FigureChangedAfterTheChecksum",
                   HEADER + replaced(signedLine(VALID_BODY), "time=42.317", "time=12.317") + signedLine(VALID_BODY),
                   "line 2: the checksum does not match"},
        Unreadable{"BlankLineBetween", HEADER + signedLine(VALID_BODY) + "\n" + signedLine(VALID_BODY), "line 3"},
        Unreadable{"WindowsBreaks", HEADER + replaced(signedLine(VALID_BODY), "\n", "\r\n"), "checksum"},
        Unreadable{"LeadingZero", HEADER + signedLine(replaced(VALID_BODY, "mines=10", "mines=010")), "malformed"},
        Unreadable{"SignedNumber", HEADER + signedLine(replaced(VALID_BODY, "3bv=17", "3bv=+17")), "malformed"},
        Unreadable{"TwoSpaces", HEADER + signedLine(replaced(VALID_BODY, " cleared", "  cleared")), "eleven fields"},
        Unreadable{"FieldsSwapped",
                   HEADER + signedLine(replaced(VALID_BODY, "noguess=1 noitems=0", "noitems=0 noguess=1")),
                   "malformed"},
        Unreadable{"UnknownOutcome", HEADER + signedLine(replaced(VALID_BODY, "cleared", "won")), "malformed"},
        Unreadable{"TwoDecimals", HEADER + signedLine(replaced(VALID_BODY, "42.317", "42.31")), "malformed"},
        Unreadable{"ThirteenthMonth", HEADER + signedLine(replaced(VALID_BODY, "2026-12", "2026-13")), "date"},
        Unreadable{"MinesFillTheBoard", HEADER + signedLine(replaced(VALID_BODY, "mines=10", "mines=81")),
                   "no safe cell"},
        Unreadable{"MoreThreeBVThanSafeCells", HEADER + signedLine(replaced(VALID_BODY, "3bv=17", "3bv=72")),
                   "allows"},
        Unreadable{"MoreExplosionsThanMines",
                   HEADER + signedLine(replaced(VALID_BODY, "explosions=1", "explosions=11")), "allows"},
        Unreadable{"EscapeNotNeeded", HEADER + signedLine(replaced(VALID_BODY, "hero=Ann", "hero=%41nn")),
                   "malformed"},
        Unreadable{"BrokenEscape", HEADER + signedLine(replaced(VALID_BODY, "hero=Ann", "hero=Ann%2")), "malformed"},
        Unreadable{"NoName", HEADER + signedLine(replaced(VALID_BODY, "hero=Ann", "hero=")), "malformed"},
        Unreadable{"NameNotUtf8", HEADER + signedLine(replaced(VALID_BODY, "hero=Ann", "hero=\xff\xfe")),
                   "malformed"},
        Unreadable{"SideTooLarge", HEADER + signedLine(replaced(VALID_BODY, "9x9", "9x1001")), "board"},
        Unreadable{"LineLongerThanAnyEntry",
                   HEADER + signedLine(replaced(VALID_BODY, "hero=Ann", "hero=" + std::string(600, 'a'))),
                   "longer"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
