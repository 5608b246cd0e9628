// Reads Apple XML property lists into PlistValue trees: <dict>, <array>,
// <string>, <real>, <integer>, <true/>, <false/> (<data> and <date> are kept
// as strings). Nesting deeper than MAX_DEPTH is refused, so a hostile file
// cannot exhaust the stack.
#pragma once

#include <optional>
#include <string>

#include "engine/formats/PlistValue.h"

namespace engine {

class PlistReader {
public:
    static constexpr int MAX_DEPTH = 64;

    // The value under <plist>, or nothing with the reason in `error`.
    static std::optional<PlistValue> parse(const std::string& text, std::string& error);
    // The same from a file (a resource name or an absolute path); a failure
    // prints one line on stderr naming the file.
    static std::optional<PlistValue> readFile(const std::string& path);
};

}  // namespace engine
