/*
 * Builds a FadeTo whose end opacity is TRANSPARENT_OPACITY, fading from the target's opacity at
 * start.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

namespace {
constexpr std::uint8_t TRANSPARENT_OPACITY = 0;
}  // namespace

FadeOut* FadeOut::create(float durationSec) { return createAutoreleased<FadeOut>(durationSec); }

bool FadeOut::init(float durationSec) { return FadeTo::init(durationSec, TRANSPARENT_OPACITY); }

}  // namespace engine
