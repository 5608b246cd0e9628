// Where particle systems get their randomness: the C library's rand, as the
// rest of the program. Tests put in a source of their own so that a burst
// repeats exactly.
#pragma once

#include <functional>

namespace engine {

class ParticleRandom {
public:
    // Returns values in [-1, 1].
    using Source = std::function<float()>;

    // A number in [-1, 1] from the current source.
    static float minusOneToOne();
    // An empty source goes back to rand.
    static void setSource(Source source);

private:
    static Source& source();
};

}  // namespace engine
