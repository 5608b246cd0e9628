// One mission as one line of "Hero.stats", and back:
//
//   2026-12-18T20:15:03 9x9 mines=10 noguess=1 noitems=0 cleared time=42.317 3bv=17 clicks=23 explosions=1 hero=Ann%20Lee crc=0badf00d
//
// Fields come in this order, each exactly once, separated by one space. The
// hero's name is its UTF-8 bytes with '%', spaces and control characters
// written as %XX (upper-case hex), so a line never holds a break and splits
// at its spaces. "crc" is the CRC-32 of everything before " crc=", in eight
// lower-case hex digits: a line damaged on the disk or edited carelessly
// does not pass for a mission.
//
// The reading is strict: one form for every record (no leading zeros, no
// signs, no blanks, no escape that is not needed), and figures that can be
// true of a mission (mines fewer than cells, 3BV no more than the safe
// cells). Whatever the writer writes, the reader reads back equal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/MissionRecord.h"

namespace stats_line {

// No line the writer makes is longer (a board side and a name at their
// largest); a reader refuses longer ones.
inline constexpr std::size_t MAX_BYTES = 512;
inline constexpr int MAX_SIDE = 1000;

// The line with its '\n'.
std::string format(const MissionRecord& record);

struct Parsed {
    std::optional<MissionRecord> record;
    std::string failure;  // why the line is not a record; empty when it is
};
// `line` without its '\n'.
Parsed parse(std::string_view line);

}  // namespace stats_line
