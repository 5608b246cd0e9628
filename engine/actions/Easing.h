// Easing curves: pure functions from normalised time in [0, 1] to eased
// time, each with f(0) = 0 and f(1) = 1.
#pragma once

#include <cmath>
#include <numbers>

namespace engine::easing {

inline float sineIn(float t) { return 1.0F - std::cos(t * std::numbers::pi_v<float> / 2.0F); }
inline float sineOut(float t) { return std::sin(t * std::numbers::pi_v<float> / 2.0F); }
inline float sineInOut(float t) { return -0.5F * (std::cos(std::numbers::pi_v<float> * t) - 1.0F); }

}  // namespace engine::easing
