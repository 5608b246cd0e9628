#pragma once

#include <map>
#include <optional>
#include <string>

namespace resources_test {

// A property-list value as the checks need it: a dictionary's entries, or the
// text of a scalar (<string>, <integer>, <real>; <true/> and <false/> become
// "true" and "false").
struct PlistNode {
    std::string text;
    std::map<std::string, PlistNode> entries;

    const PlistNode* find(const std::string& key) const;
    double number(const std::string& key) const;
};

// Reads the top-level dictionary of an XML property list; nothing when the
// file is missing or is not one.
std::optional<PlistNode> readPlist(const std::string& path);

struct SheetRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Parses the sheet notations "{{x,y},{w,h}}" and "{w,h}" (x and y left 0).
std::optional<SheetRect> parseRect(const std::string& text);
std::optional<SheetRect> parseSize(const std::string& text);

std::string resourcePath(const std::string& relative);

}  // namespace resources_test
