/*
 * Builds a FadeTo whose end opacity is OPAQUE_OPACITY, fading from the target's opacity at start.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

namespace {
constexpr std::uint8_t OPAQUE_OPACITY = 255;
}  // namespace

FadeIn* FadeIn::create(float durationSec) { return createAutoreleased<FadeIn>(durationSec); }

bool FadeIn::init(float durationSec) { return FadeTo::init(durationSec, OPAQUE_OPACITY); }

}  // namespace engine
