/*
 * Turns the root dictionary of a particle-designer plist into a ParticleEmitterConfig. fromPlist
 * first rejects a root that is not a dictionary or a pool size below one. It then reads every
 * number through a NumberReader, which clamps it into one of the Range constants and reports any
 * clamp before narrowing to float or int. Only the keys of the chosen mode are read, so the other
 * mode's fields keep their defaults. emissionRate and isAdditive derive values from the filled
 * config.
 */
#include "engine/particles/ParticleEmitterConfig.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/formats/PlistValue.h"

namespace engine {

namespace {

using Config = ParticleEmitterConfig;

struct Range {
    double min;
    double max;
};

constexpr Range ANY{-Config::MAX_MAGNITUDE, Config::MAX_MAGNITUDE};
constexpr Range UNIT{0.0, 1.0};
constexpr Range SECONDS{0.0, Config::MAX_SECONDS};
// Starts at INFINITE_DURATION, so -1 passes unchanged and anything lower, such as -5, becomes -1.
constexpr Range DURATION{Config::INFINITE_DURATION, Config::MAX_SECONDS};
constexpr Range SIZE{0.0, Config::MAX_SIZE};
// Likewise lets SAME_SIZE through as its lower bound.
constexpr Range FINISH_SIZE{Config::SAME_SIZE, Config::MAX_SIZE};
constexpr Range POOL{1.0, Config::MAX_PARTICLES};
constexpr Range BLEND_FACTOR{0.0, Config::MAX_BLEND_FACTOR};

// The numbers of one file, each clamped into its range before it is narrowed
// (a float or int cast of a number out of its reach is undefined).
class NumberReader {
public:
    // Holds references, so root and fileName must outlive the reader, as they do inside fromPlist.
    NumberReader(const PlistValue& root, const std::string& fileName) : root_(root), fileName_(fileName) {}

    double read(const char* key, Range range, double fallback = 0.0) const {
        // Whatever numberForKey returns, fallback included, goes through the clamp. For example,
        // maxParticles 12000 comes back as 10000, with a line naming the file, the key and both
        // numbers.
        const double value = root_.numberForKey(key, fallback);
        const double clamped = std::clamp(value, range.min, range.max);
        if (clamped != value) {
            engine::report(fileName_, ": ", key, " ", value, " is out of range; ", clamped, " is used");
        }
        return clamped;
    }
    float real(const char* key, Range range, float fallback = 0.0F) const {
        return static_cast<float>(read(key, range, fallback));
    }
    int integer(const char* key, Range range, int fallback) const {
        // The cast truncates toward zero, so 2.9 becomes 2.
        return static_cast<int>(read(key, range, fallback));
    }

private:
    const PlistValue& root_;
    const std::string& fileName_;
};

ParticleColor color(const NumberReader& numbers, const std::string& prefix) {
    // Keys are the prefix plus Red, Green, Blue and Alpha, such as startColorVarianceAlpha; each
    // temporary key string lives until its call returns.
    return {numbers.real((prefix + "Red").c_str(), UNIT), numbers.real((prefix + "Green").c_str(), UNIT),
            numbers.real((prefix + "Blue").c_str(), UNIT), numbers.real((prefix + "Alpha").c_str(), UNIT)};
}

void readGravityMode(const PlistValue& root, const NumberReader& numbers, ParticleEmitterConfig& config) {
    config.gravity = Vec2(numbers.real("gravityx", ANY), numbers.real("gravityy", ANY));
    config.speed = numbers.real("speed", ANY);
    config.speedVariance = numbers.real("speedVariance", ANY);
    config.radialAccel = numbers.real("radialAcceleration", ANY);
    config.radialAccelVariance = numbers.real("radialAccelVariance", ANY);
    config.tangentialAccel = numbers.real("tangentialAcceleration", ANY);
    config.tangentialAccelVariance = numbers.real("tangentialAccelVariance", ANY);
    config.rotationIsDir = root.boolForKey("rotationIsDir");
}

void readRadiusMode(const NumberReader& numbers, ParticleEmitterConfig& config) {
    config.maxRadius = numbers.real("maxRadius", ANY);
    config.maxRadiusVariance = numbers.real("maxRadiusVariance", ANY);
    config.minRadius = numbers.real("minRadius", ANY);
    config.minRadiusVariance = numbers.real("minRadiusVariance", ANY);
    config.rotatePerSecondDeg = numbers.real("rotatePerSecond", ANY);
    config.rotatePerSecondVarianceDeg = numbers.real("rotatePerSecondVariance", ANY);
}

}  // namespace

float ParticleEmitterConfig::emissionRate() const {
    // Particles that live no time show nothing: emit none.
    if (lifespanSec <= 0.0F) return 0.0F;
    // A pool of 100 with a 2-second lifespan gives 50 particles per second.
    return static_cast<float>(maxParticles) / lifespanSec;
}

bool ParticleEmitterConfig::isAdditive() const {
    // Compares against the numbers the files use: destination 1 with source 770 or 1.
    return blendDestination == GL_ONE && (blendSource == GL_SRC_ALPHA || blendSource == GL_ONE);
}

std::optional<ParticleEmitterConfig> ParticleEmitterConfig::fromPlist(const PlistValue& root,
                                                                      const std::string& fileName, std::string& error) {
    if (!root.isDictionary()) {
        error = "the root is not a dictionary";
        return std::nullopt;
    }
    // Checked on the raw number before any clamping, so 0, a negative or 0.5 is refused rather
    // than clamped up to 1.
    if (root.numberForKey("maxParticles") < POOL.min) {
        error = "maxParticles is missing or not positive";
        return std::nullopt;
    }
    const NumberReader numbers(root, fileName);
    ParticleEmitterConfig config;
    // The check above has passed, so this value lies between 1 and MAX_PARTICLES.
    config.maxParticles = numbers.integer("maxParticles", POOL, 0);
    // The fallback here is INFINITE_DURATION, as finishSize's below is SAME_SIZE, matching the
    // field defaults.
    config.durationSec = numbers.real("duration", DURATION, INFINITE_DURATION);
    config.lifespanSec = numbers.real("particleLifespan", SECONDS);
    config.lifespanVarianceSec = numbers.real("particleLifespanVariance", SECONDS);
    config.angleDeg = numbers.real("angle", ANY);
    config.angleVarianceDeg = numbers.real("angleVariance", ANY);

    config.startColor = color(numbers, "startColor");
    config.startColorVariance = color(numbers, "startColorVariance");
    config.finishColor = color(numbers, "finishColor");
    config.finishColorVariance = color(numbers, "finishColorVariance");

    config.startSize = numbers.real("startParticleSize", SIZE);
    config.startSizeVariance = numbers.real("startParticleSizeVariance", SIZE);
    config.finishSize = numbers.real("finishParticleSize", FINISH_SIZE, SAME_SIZE);
    config.finishSizeVariance = numbers.real("finishParticleSizeVariance", SIZE);

    config.sourcePosition = Vec2(numbers.real("sourcePositionx", ANY), numbers.real("sourcePositiony", ANY));
    config.sourcePositionVariance =
        Vec2(numbers.real("sourcePositionVariancex", ANY), numbers.real("sourcePositionVariancey", ANY));

    config.rotationStartDeg = numbers.real("rotationStart", ANY);
    config.rotationStartVarianceDeg = numbers.real("rotationStartVariance", ANY);
    config.rotationEndDeg = numbers.real("rotationEnd", ANY);
    config.rotationEndVarianceDeg = numbers.real("rotationEndVariance", ANY);

    config.blendSource = numbers.integer("blendFuncSource", BLEND_FACTOR, GL_SRC_ALPHA);
    config.blendDestination = numbers.integer("blendFuncDestination", BLEND_FACTOR, GL_ONE_MINUS_SRC_ALPHA);

    // Only an emitterType of exactly 1 selects radius mode; 0, 2 or any other value gives gravity
    // mode.
    config.mode = root.numberForKey("emitterType") == 1.0 ? Mode::Radius : Mode::Gravity;
    if (config.mode == Mode::Gravity) {
        readGravityMode(root, numbers, config);
    } else {
        readRadiusMode(numbers, config);
    }

    config.textureFileName = root.stringForKey("textureFileName");
    config.textureImageData = root.stringForKey("textureImageData");
    return config;
}

}  // namespace engine
