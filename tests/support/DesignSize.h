#pragma once

#include "engine/base/Types.h"

namespace test_support {

// The size of the game's window. The engine takes the scene's size from its
// view; the game's size keeps the numbers in engine tests familiar, and the
// game's own tests check it against the game's constant.
constexpr engine::Size DESIGN_SIZE{1024.0F, 700.0F};

}  // namespace test_support
