// Text that must stay within a width whatever the language: a translation can
// run longer than the Chinese the layout was made for, and is then drawn
// smaller rather than over its neighbours. Text that fits keeps its size, so
// the Chinese look does not change.
#pragma once

#include <algorithm>
#include <cmath>

namespace text_fit {

// The whole font size at which text measuring `width` at `size` stays within
// `maxWidth`, its width taken as proportional to its size; `size` itself when
// it fits already.
inline float sizeWithin(float size, float width, float maxWidth) {
    if (width <= maxWidth || width <= 0.0F) return size;
    return std::min(size, std::floor(size * maxWidth / width));
}

}  // namespace text_fit
