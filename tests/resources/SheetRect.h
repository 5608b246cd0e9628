// The sheets' geometry notation, read strictly: "{{x,y},{w,h}}" and "{w,h}"
// in whole pixels. The engine reads the same strings as floats and would
// take "{{0.5,0},{40,40}}" without a word; a sheet that put a frame between
// pixels would blur it, so these checks parse the notation themselves.
#pragma once

#include <optional>
#include <string>

namespace resources_test {

struct SheetRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// "{{x,y},{w,h}}"; nothing unless it reads as that in whole numbers.
std::optional<SheetRect> parseRect(const std::string& text);
// "{w,h}", with x and y left 0.
std::optional<SheetRect> parseSize(const std::string& text);

}  // namespace resources_test
