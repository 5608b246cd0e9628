/*
 * Strict integer parsers for the sheets' rectangle and size notation. Each returns nothing unless
 * sscanf fills every field and the last character it reads is the closing brace.
 */
#include "SheetRect.h"

#include <cstdio>

namespace resources_test {

std::optional<SheetRect> parseRect(const std::string& text) {
    SheetRect rect;
    char end = 0;
    if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}%c", &rect.x, &rect.y, &rect.width, &rect.height, &end) != 5 ||
        end != '}') {
        return std::nullopt;
    }
    return rect;
}

std::optional<SheetRect> parseSize(const std::string& text) {
    SheetRect rect;
    char end = 0;
    // Only width and height are written, so x and y keep their 0 defaults.
    if (std::sscanf(text.c_str(), "{%d,%d%c", &rect.width, &rect.height, &end) != 3 || end != '}') {
        return std::nullopt;
    }
    return rect;
}

}  // namespace resources_test
