/*
 * Feeds XML text to parseHonourRoll and compares the records it returns with expected ones. The
 * cases cover how the root's Pnum limits how many children are read, how attributes and element
 * text become numbers and names, and that unreadable text yields an empty list. Each case is a
 * string in a table, with nothing read from disk.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "model/HonourRoll.h"

// Prints the name in quotes, or "no name", then the five numbers, so a mismatch shows readable
// values.
void PrintTo(const HonourRecord& record, std::ostream* out) {
    *out << '{' << (record.name ? '"' + *record.name + '"' : std::string("no name")) << ' ' << record.msNum << ' '
         << record.time << ' ' << record.missionNum << ' ' << record.rank << ' ' << record.point << '}';
}

namespace {

// Numbers default to 0, the value the reader gives missing or malformed attributes.
HonourRecord named(const char* name, int msNum = 0, int time = 0, int missionNum = 0, int rank = 0, int point = 0) {
    return {name, msNum, time, missionNum, rank, point};
}

struct ReadCase {
    const char* label;
    const char* xml;
    // Records expected, in document order.
    std::vector<HonourRecord> expected;
};

void PrintTo(const ReadCase& readCase, std::ostream* out) { *out << readCase.label; }

class HonourRollReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HonourRollReader, ReadsWhatTheDocumentHolds) { EXPECT_EQ(parseHonourRoll(GetParam().xml), GetParam().expected); }

// Pnum sets the count: with three children and Pnum 2 only a and b are read, with two children and
// Pnum 9 both are; a missing, 0, negative or non-numeric Pnum reads none. 99999999999 is beyond
// int and reads as 0, while -2147483648, the int minimum, is kept. &#9; and &#10; are a tab and a
// line break, blanks allowed around a number.
INSTANTIATE_TEST_SUITE_P(
    Documents, HonourRollReader,
    ::testing::Values(
        ReadCase{
            "all five values and the name",
            R"(<HeroRank Pnum="1"><PeoPle msNum="7" time="95" missionNum="2" rank="0" point="41">Ann</PeoPle></HeroRank>)",
            {named("Ann", 7, 95, 2, 0, 41)}},
        ReadCase{"Pnum smaller than the records gives the first Pnum",
                 R"(<R Pnum="2"><PeoPle>a</PeoPle><PeoPle>b</PeoPle><PeoPle>c</PeoPle></R>)",
                 {named("a"), named("b")}},
        ReadCase{"Pnum larger than the records gives those that exist",
                 R"(<R Pnum="9"><PeoPle>a</PeoPle><PeoPle>b</PeoPle></R>)",
                 {named("a"), named("b")}},
        ReadCase{"Pnum missing counts as 0", R"(<R><PeoPle>a</PeoPle></R>)", {}},
        ReadCase{"Pnum 0", R"(<R Pnum="0"><PeoPle>a</PeoPle></R>)", {}},
        ReadCase{"Pnum negative", R"(<R Pnum="-3"><PeoPle>a</PeoPle></R>)", {}},
        ReadCase{"Pnum not a number", R"(<R Pnum="many"><PeoPle>a</PeoPle></R>)", {}},
        ReadCase{"a record without text has no name",
                 R"(<R Pnum="2"><PeoPle point="5"/><PeoPle>b</PeoPle></R>)",
                 {HonourRecord{std::nullopt, 0, 0, 0, 0, 5}, named("b")}},
        ReadCase{"any child element counts as a record, whatever its name",
                 R"(<R Pnum="2"><Other>x</Other><!-- note --><PeoPle>y</PeoPle></R>)",
                 {named("x"), named("y")}},
        ReadCase{"missing and malformed values read as 0",
                 R"(<R Pnum="1"><PeoPle msNum="" time="12abc" missionNum="x" point="99999999999">n</PeoPle></R>)",
                 {named("n")}},
        ReadCase{"blanks around Pnum and the values and a plus sign are read as usual",
                 "<R Pnum=\"2 \"><PeoPle msNum=\" 7\" time=\"+95\" missionNum=\"&#9;2&#10;\" rank=\" -1 \" "
                 "point=\"+0\">a</PeoPle><PeoPle>b</PeoPle></R>",
                 {named("a", 7, 95, 2, -1, 0), named("b")}},
        ReadCase{"blanks inside a number, a sign alone or two signs are not numbers",
                 R"(<R Pnum=" +1"><PeoPle msNum="1 2" time="+" missionNum="- 4" rank="+-1" point="--5">n</PeoPle></R>)",
                 {named("n")}},
        ReadCase{"negative values are kept",
                 R"(<R Pnum="1"><PeoPle msNum="-4" point="-2147483648">n</PeoPle></R>)",
                 {named("n", -4, 0, 0, 0, -2147483648)}},
        ReadCase{"entities are decoded and blanks kept",
                 "<R Pnum=\"1\"><PeoPle> &amp; &lt;&gt; &quot;&apos; \n李四 </PeoPle></R>",
                 {named(" & <> \"' \n李四 ")}},
        ReadCase{"the root's name is not examined",
                 R"(<?xml version="1.0"?><Anything Pnum="1"><PeoPle>a</PeoPle></Anything>)",
                 {named("a")}},
        ReadCase{"truncated document", R"(<HeroRank Pnum="2"><PeoPle msNum="1">a</PeoPle><PeoPle msNum)", {}},
        ReadCase{"no root element, only a comment", "<!-- nothing here -->", {}},
        ReadCase{"not XML at all", "\x01\x02 binary", {}}, ReadCase{"empty text", "", {}}));

// The count is an upper bound, not a number of records to produce.
TEST(HonourRollReaderLimits, ReadsNoMoreRecordsThanExistWhenPnumIsHuge) {
    const auto records = parseHonourRoll(R"(<R Pnum="2147483647"><PeoPle>only</PeoPle></R>)");
    EXPECT_EQ(records, std::vector<HonourRecord>{named("only")});
}

}  // namespace
