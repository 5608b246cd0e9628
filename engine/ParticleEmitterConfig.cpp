/*
 * Reads a particle emitter description from a parsed plist dictionary. fromPlist fails, with a
 * message in `error`, only when the root is not a dictionary or maxParticles is not positive.
 * Every other key falls back to a default when it is absent. The emitterType number picks gravity
 * or radius mode, and only the chosen mode's fields are read; the other mode's fields keep their
 * defaults. emissionRate and isAdditive derive values from the loaded fields.
 */
#include "engine/ParticleEmitterConfig.h"

#include "engine/PlistValue.h"

namespace engine {

namespace {

// Plist numbers are doubles; an absent key gives `fallback` before the narrowing to float.
float number(const PlistValue& root, const char* key, float fallback = 0.0F) {
    return static_cast<float>(root.numberForKey(key, fallback));
}

// For the prefix "startColor" this reads startColorRed, startColorGreen, startColorBlue and
// startColorAlpha; any absent component is 0.
ParticleColor color(const PlistValue& root, const std::string& prefix) {
    return {number(root, (prefix + "Red").c_str()), number(root, (prefix + "Green").c_str()),
            number(root, (prefix + "Blue").c_str()), number(root, (prefix + "Alpha").c_str())};
}

void readGravityMode(const PlistValue& root, ParticleEmitterConfig& config) {
    config.gravity = Vec2(number(root, "gravityx"), number(root, "gravityy"));
    config.speed = number(root, "speed");
    config.speedVariance = number(root, "speedVariance");
    config.radialAccel = number(root, "radialAcceleration");
    config.radialAccelVariance = number(root, "radialAccelVariance");
    config.tangentialAccel = number(root, "tangentialAcceleration");
    config.tangentialAccelVariance = number(root, "tangentialAccelVariance");
    config.rotationIsDir = root.boolForKey("rotationIsDir");
}

void readRadiusMode(const PlistValue& root, ParticleEmitterConfig& config) {
    config.maxRadius = number(root, "maxRadius");
    config.maxRadiusVariance = number(root, "maxRadiusVariance");
    config.minRadius = number(root, "minRadius");
    config.minRadiusVariance = number(root, "minRadiusVariance");
    config.rotatePerSecondDeg = number(root, "rotatePerSecond");
    config.rotatePerSecondVarianceDeg = number(root, "rotatePerSecondVariance");
}

}  // namespace

// The rate that keeps maxParticles alive at once: 100 particles that live 2 s give 50 per second.
float ParticleEmitterConfig::emissionRate() const {
    // Particles that live no time show nothing: emit none.
    if (lifespanSec <= 0.0F) return 0.0F;
    return static_cast<float>(maxParticles) / lifespanSec;
}

// A GL_ONE destination adds the particle onto what lies beneath it; both GL_SRC_ALPHA and GL_ONE
// count as additive sources.
bool ParticleEmitterConfig::isAdditive() const {
    return blendDestination == GL_ONE && (blendSource == GL_SRC_ALPHA || blendSource == GL_ONE);
}

std::optional<ParticleEmitterConfig> ParticleEmitterConfig::fromPlist(const PlistValue& root, std::string& error) {
    if (!root.isDictionary()) {
        error = "the root is not a dictionary";
        return std::nullopt;
    }
    ParticleEmitterConfig config;
    // The count is truncated, so 10.7 becomes 10 and 0.5 becomes 0, which fails the check below.
    config.maxParticles = static_cast<int>(root.numberForKey("maxParticles"));
    if (config.maxParticles <= 0) {
        error = "maxParticles is missing or not positive";
        return std::nullopt;
    }
    // An absent duration takes INFINITE_DURATION instead of 0.
    config.durationSec = number(root, "duration", INFINITE_DURATION);
    config.lifespanSec = number(root, "particleLifespan");
    config.lifespanVarianceSec = number(root, "particleLifespanVariance");
    config.angleDeg = number(root, "angle");
    config.angleVarianceDeg = number(root, "angleVariance");

    config.startColor = color(root, "startColor");
    config.startColorVariance = color(root, "startColorVariance");
    config.finishColor = color(root, "finishColor");
    config.finishColorVariance = color(root, "finishColorVariance");

    config.startSize = number(root, "startParticleSize");
    config.startSizeVariance = number(root, "startParticleSizeVariance");
    // An absent finish size takes SAME_SIZE instead of 0.
    config.finishSize = number(root, "finishParticleSize", SAME_SIZE);
    config.finishSizeVariance = number(root, "finishParticleSizeVariance");

    config.sourcePosition = Vec2(number(root, "sourcePositionx"), number(root, "sourcePositiony"));
    config.sourcePositionVariance =
        Vec2(number(root, "sourcePositionVariancex"), number(root, "sourcePositionVariancey"));

    config.rotationStartDeg = number(root, "rotationStart");
    config.rotationStartVarianceDeg = number(root, "rotationStartVariance");
    config.rotationEndDeg = number(root, "rotationEnd");
    config.rotationEndVarianceDeg = number(root, "rotationEndVariance");

    // With both keys absent the blend is ordinary alpha blending (source alpha over one minus
    // source alpha), so isAdditive is false.
    config.blendSource = static_cast<int>(root.numberForKey("blendFuncSource", GL_SRC_ALPHA));
    config.blendDestination = static_cast<int>(root.numberForKey("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA));

    // Only a value of exactly 1 selects Radius; any other value, such as 0 or 2, gives Gravity.
    config.mode = root.numberForKey("emitterType") == 1.0 ? Mode::Radius : Mode::Gravity;
    if (config.mode == Mode::Gravity) {
        readGravityMode(root, config);
    } else {
        readRadiusMode(root, config);
    }

    // Both texture fields are read in either mode; either one may be empty.
    config.textureFileName = root.stringForKey("textureFileName");
    config.textureImageData = root.stringForKey("textureImageData");
    return config;
}

}  // namespace engine
