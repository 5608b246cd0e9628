/*
 * Produces numbers in [-1, 1] from the function set by setSource when one is held, otherwise from
 * std::rand mapped onto that range.
 */
#include "engine/particles/ParticleRandom.h"

#include <cstdlib>

namespace engine {

float ParticleRandom::minusOneToOne() {
    if (const Source& custom = source()) return custom();
    const float unit = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
    return unit * 2.0F - 1.0F;
}

void ParticleRandom::setSource(Source replacement) { source() = std::move(replacement); }

ParticleRandom::Source& ParticleRandom::source() {
    static Source custom;
    return custom;
}

}  // namespace engine
