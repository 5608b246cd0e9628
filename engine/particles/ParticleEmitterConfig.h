// What a particle-designer property list says about an emitter. Angles are in
// degrees, times in seconds, sizes in scene units (the full side of a
// particle's square), colours in [0, 1].
#pragma once

#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace engine {

class PlistValue;

struct ParticleColor {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 0.0F;
};

struct ParticleEmitterConfig {
    enum class Mode { Gravity, Radius };

    // A finish size of SAME_SIZE keeps each particle at its start size.
    static constexpr float SAME_SIZE = -1.0F;
    // A duration of INFINITE_DURATION never stops emitting.
    static constexpr float INFINITE_DURATION = -1.0F;
    // OpenGL blend factors as the files number them.
    static constexpr int GL_ONE = 1;
    static constexpr int GL_SRC_ALPHA = 0x0302;
    static constexpr int GL_ONE_MINUS_SRC_ALPHA = 0x0303;

    // The sane range of what a file may say. A number beyond it is clamped
    // into it, with one line on stderr naming the file and the key.
    static constexpr int MAX_PARTICLES = 10000;
    static constexpr float MAX_SECONDS = 3600.0F;
    static constexpr float MAX_SIZE = 4096.0F;
    // Angles, positions, speeds, accelerations, radii and turns.
    static constexpr float MAX_MAGNITUDE = 100000.0F;
    static constexpr int MAX_BLEND_FACTOR = 0xFFFF;

    int maxParticles = 0;
    float durationSec = INFINITE_DURATION;
    float lifespanSec = 0.0F;
    float lifespanVarianceSec = 0.0F;
    float angleDeg = 0.0F;
    float angleVarianceDeg = 0.0F;

    ParticleColor startColor;
    ParticleColor startColorVariance;
    ParticleColor finishColor;
    ParticleColor finishColorVariance;

    float startSize = 0.0F;
    float startSizeVariance = 0.0F;
    float finishSize = SAME_SIZE;
    float finishSizeVariance = 0.0F;

    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;

    float rotationStartDeg = 0.0F;
    float rotationStartVarianceDeg = 0.0F;
    float rotationEndDeg = 0.0F;
    float rotationEndVarianceDeg = 0.0F;

    int blendSource = GL_SRC_ALPHA;
    int blendDestination = GL_ONE_MINUS_SRC_ALPHA;

    Mode mode = Mode::Gravity;
    // Gravity mode: particles fly off at `speed` and accelerate.
    Vec2 gravity;
    float speed = 0.0F;
    float speedVariance = 0.0F;
    float radialAccel = 0.0F;
    float radialAccelVariance = 0.0F;
    float tangentialAccel = 0.0F;
    float tangentialAccelVariance = 0.0F;
    bool rotationIsDir = false;
    // Radius mode: particles circle the emitter, going from the start radius
    // (maxRadius) to the end radius (minRadius) over their life.
    float maxRadius = 0.0F;
    float maxRadiusVariance = 0.0F;
    float minRadius = 0.0F;
    float minRadiusVariance = 0.0F;
    float rotatePerSecondDeg = 0.0F;
    float rotatePerSecondVarianceDeg = 0.0F;

    std::string textureFileName;
    // Base64 of a gzip- or zlib-compressed image, used when the file is missing.
    std::string textureImageData;

    // The emitter keeps the pool full: one particle per lifespan ÷ pool size.
    float emissionRate() const;
    // Both sources that make a glow (SRC_ALPHA or ONE) with the destination ONE.
    bool isAdditive() const;

    // Nothing, with the reason in `error`, when the root is not a dictionary
    // or the pool size is not positive. `fileName` names the file in the
    // lines about clamped numbers.
    static std::optional<ParticleEmitterConfig> fromPlist(const PlistValue& root, const std::string& fileName,
                                                          std::string& error);
};

}  // namespace engine
