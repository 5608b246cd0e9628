/*
 * Runs a particle emitter as a scene node. initWithFile reads a plist into a ParticleEmitterConfig
 * and loads its texture, either from a file beside the plist or from the base64 image inside it;
 * initWithConfig takes both directly. While the node is in the running tree, update emits
 * particles at the config's rate, moves them by gravity or radius mode, steps their colour, size
 * and spin, and refreshes drawRect_. It unschedules itself or leaves its parent once nothing is
 * left. Each particle keeps its world-space birth place plus an offset, and draw turns each one
 * into a tinted square.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/formats/Base64.h"
#include "engine/formats/Inflate.h"
#include "engine/formats/PlistReader.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"

namespace engine {

namespace {

// After priority-0 updates and the actions, as particle designers expect.
constexpr int UPDATE_PRIORITY = 1;
// Half the diagonal of a unit square: the reach of a turned particle.
constexpr float HALF_DIAGONAL = 0.7072F;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0F; }

// Spreads value uniformly by up to variance either way, so vary(10, 2) lies in [8, 12].
float vary(float value, float variance) { return value + variance * ParticleRandom::minusOneToOne(); }

float clampUnit(float value) { return std::clamp(value, 0.0F, 1.0F); }

ParticleColor varyColor(const ParticleColor& base, const ParticleColor& variance) {
    return {clampUnit(vary(base.r, variance.r)), clampUnit(vary(base.g, variance.g)),
            clampUnit(vary(base.b, variance.b)), clampUnit(vary(base.a, variance.a))};
}

std::uint8_t toByte(float unit) { return static_cast<std::uint8_t>(std::lround(clampUnit(unit) * 255.0F)); }

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // Keeps the trailing slash, so "fx/fire.plist" gives "fx/". A bare name gives an empty folder,
    // so the texture name is used as it is.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Base64 of a gzip- or zlib-packed image (or of the image itself), cached
// under the plist's path.
Texture2D* embeddedTexture(const std::string& imageData, const std::string& plistFullPath) {
    const std::optional<std::vector<std::uint8_t>> packed = Base64::decode(imageData);
    if (!packed) {
        engine::report("the embedded texture of ", plistFullPath, " is not base64");
        return nullptr;
    }
    // When inflating fails, the decoded bytes are handed over unchanged as the image itself.
    std::optional<std::vector<std::uint8_t>> image = Inflate::decompress(*packed);
    return TextureCache::getInstance()->addImageData(image ? *image : *packed, plistFullPath + "#textureImageData");
}

// The file next to the plist, else the image embedded in it.
Texture2D* loadTexture(const ParticleEmitterConfig& config, const std::string& plistFullPath) {
    if (!config.textureFileName.empty()) {
        // A name starting with a slash is used as given; any other name is taken relative to the
        // plist's folder.
        const std::string path = config.textureFileName.front() == '/'
                                     ? config.textureFileName
                                     : folderOf(plistFullPath) + config.textureFileName;
        if (FileUtils::getInstance()->isFileExist(path)) return TextureCache::getInstance()->addImage(path);
        // A missing file with embedded data present falls through to the embedded image instead of
        // failing.
        if (config.textureImageData.empty()) {
            engine::report("particle texture ", path, " is missing");
            return nullptr;
        }
    }
    // With neither a file name nor embedded data, the system gets no texture. It then draws
    // nothing and keeps an empty draw rect.
    if (config.textureImageData.empty()) return nullptr;
    return embeddedTexture(config.textureImageData, plistFullPath);
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistPath) {
    return createAutoreleasedWith<ParticleSystemQuad>(&ParticleSystemQuad::initWithFile, plistPath);
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleEmitterConfig& config, Texture2D* texture) {
    return createAutoreleasedWith<ParticleSystemQuad>(&ParticleSystemQuad::initWithConfig, config, texture);
}

bool ParticleSystemQuad::initWithFile(const std::string& plistPath) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistPath);
    const std::optional<PlistValue> root = PlistReader::readFile(fullPath);
    if (!root) return false;
    std::string error;
    const std::optional<ParticleEmitterConfig> config = ParticleEmitterConfig::fromPlist(*root, fullPath, error);
    if (!config) {
        engine::report("cannot use particle file ", fullPath, ": ", error);
        return false;
    }
    return initWithConfig(*config, loadTexture(*config, fullPath));
}

bool ParticleSystemQuad::initWithConfig(const ParticleEmitterConfig& config, Texture2D* texture) {
    // The pool size is checked again because createWithConfig receives a config that never passed
    // through fromPlist.
    if (!Node::init() || config.maxParticles <= 0) return false;
    config_ = config;
    emissionRate_ = config.emissionRate();
    blendMode_ = config.isAdditive() ? BlendMode::Additive : BlendMode::Alpha;
    // emit never lets the vector grow past maxParticles, so this reserve keeps push_back from
    // reallocating.
    particles_.reserve(static_cast<std::size_t>(config.maxParticles));
    texture_.reset(texture);
    setPosition(config.sourcePosition);
    return true;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(UPDATE_PRIORITY);
}

void ParticleSystemQuad::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    // Emission stops, but live particles keep moving until they die; update then finishes the
    // system.
    elapsedSec_ = config_.durationSec;
    emitCounterSec_ = 0.0F;
}

void ParticleSystemQuad::resetSystem() {
    active_ = true;
    // Reschedules only when running, since onEnter schedules a node that enters later, and update
    // may have unscheduled a finished system.
    if (isRunning()) scheduleUpdateWithPriority(UPDATE_PRIORITY);
    elapsedSec_ = 0.0F;
    emitCounterSec_ = 0.0F;
    if (!particles_.empty()) {
        particles_.clear();
        refreshDrawRect();
        markVisualDirty();
    }
}

void ParticleSystemQuad::update(float dt) {
    // Particles born this frame are moved by the same dt straight afterwards, so they start ageing
    // at once.
    if (active_ && emissionRate_ > 0.0F) emit(dt);
    const bool hadParticles = !particles_.empty();
    moveParticles(dt);
    // Checking both before and after moving means the frame that kills the last particle still
    // clears the draw rect.
    if (hadParticles || !particles_.empty()) {
        refreshDrawRect();
        markVisualDirty();
    }
    if (active_ || !particles_.empty()) return;
    if (autoRemoveOnFinish_ && getParent()) {
        // May destroy this system: nothing may touch it afterwards.
        removeFromParentAndCleanup(true);
        return;
    }
    // A finished system kept in the tree must not keep an idle loop ticking;
    // resetSystem starts it again.
    unscheduleUpdate();
}

void ParticleSystemQuad::emit(float dt) {
    const float secondsPerParticle = 1.0F / emissionRate_;
    const auto capacity = static_cast<std::size_t>(config_.maxParticles);
    // Time builds up only while the pool has room, so a full pool does not store up a burst for
    // later.
    if (particles_.size() < capacity) emitCounterSec_ += dt;
    // At 50 particles per second, 0.02 s each, a dt of 0.05 emits two particles and carries 0.01
    // to the next frame. The strict compare waits a frame on an exact match.
    while (particles_.size() < capacity && emitCounterSec_ > secondsPerParticle) {
        addParticle();
        emitCounterSec_ -= secondsPerParticle;
    }
    // Counts only active time, since update calls emit only while active; once past durationSec,
    // the system stops.
    elapsedSec_ += dt;
    if (config_.durationSec != INFINITE_DURATION && elapsedSec_ > config_.durationSec) stopSystem();
}

void ParticleSystemQuad::addParticle() {
    Particle particle;
    // Lifespan is clamped to zero, and a particle with zero life dies on its first move.
    particle.secondsLeft = std::max(0.0F, vary(config_.lifespanSec, config_.lifespanVarianceSec));
    // The world position of the node's origin at birth, so later moves of the node leave this
    // particle where it is.
    particle.birthPlace = convertToWorldSpace(Vec2::ZERO);
    particle.offset = Vec2(config_.sourcePositionVariance.x * ParticleRandom::minusOneToOne(),
                           config_.sourcePositionVariance.y * ParticleRandom::minusOneToOne());
    // initColors must run first, because initMotion may overwrite the start rotation it sets,
    // while the spin rate from initColors stays.
    initColors(particle);
    initMotion(particle);
    particles_.push_back(particle);
}

// Colour, size and spin go linearly from their start to their end values
// over the particle's life.
void ParticleSystemQuad::initColors(Particle& particle) const {
    // Rates are per second, so each value reaches its end at death: a 2 s life with alpha going
    // from 1 to 0 gives -0.5 per second. Zero life gives zero rates.
    const float perLife = particle.secondsLeft > 0.0F ? 1.0F / particle.secondsLeft : 0.0F;
    const ParticleColor start = varyColor(config_.startColor, config_.startColorVariance);
    const ParticleColor end = varyColor(config_.finishColor, config_.finishColorVariance);
    particle.color = start;
    particle.colorPerSec = {(end.r - start.r) * perLife, (end.g - start.g) * perLife, (end.b - start.b) * perLife,
                            (end.a - start.a) * perLife};

    particle.size = std::max(0.0F, vary(config_.startSize, config_.startSizeVariance));
    // With SAME_SIZE this leaves sizePerSec as it is and draws one random number fewer.
    if (config_.finishSize != ParticleEmitterConfig::SAME_SIZE) {
        const float endSize = std::max(0.0F, vary(config_.finishSize, config_.finishSizeVariance));
        particle.sizePerSec = (endSize - particle.size) * perLife;
    }

    particle.rotationDeg = vary(config_.rotationStartDeg, config_.rotationStartVarianceDeg);
    const float endRotation = vary(config_.rotationEndDeg, config_.rotationEndVarianceDeg);
    particle.rotationPerSecDeg = (endRotation - particle.rotationDeg) * perLife;
}

void ParticleSystemQuad::initMotion(Particle& particle) const {
    const float angle = radians(vary(config_.angleDeg, config_.angleVarianceDeg));
    const float perLife = particle.secondsLeft > 0.0F ? 1.0F / particle.secondsLeft : 0.0F;
    if (config_.mode == ParticleEmitterConfig::Mode::Gravity) {
        const float speed = vary(config_.speed, config_.speedVariance);
        particle.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        particle.radialAccel = vary(config_.radialAccel, config_.radialAccelVariance);
        particle.tangentialAccel = vary(config_.tangentialAccel, config_.tangentialAccelVariance);
        if (config_.rotationIsDir) {
            // Rotation turns clockwise in particleToNode, so the direction angle is negated: when
            // flying straight up, atan2 gives 90 and the rotation is -90.
            particle.rotationDeg =
                -std::atan2(particle.velocity.y, particle.velocity.x) * 180.0F / std::numbers::pi_v<float>;
        }
        return;
    }
    const float startRadius = vary(config_.maxRadius, config_.maxRadiusVariance);
    const float endRadius = vary(config_.minRadius, config_.minRadiusVariance);
    particle.angleRad = angle;
    particle.angleRadPerSec = radians(vary(config_.rotatePerSecondDeg, config_.rotatePerSecondVarianceDeg));
    particle.radius = startRadius;
    particle.radiusPerSec = (endRadius - startRadius) * perLife;
}

void ParticleSystemQuad::moveParticles(float dt) {
    const bool gravityMode = config_.mode == ParticleEmitterConfig::Mode::Gravity;
    std::size_t i = 0;
    while (i < particles_.size()) {
        Particle& particle = particles_[i];
        particle.secondsLeft -= dt;
        // Swapping in the last particle without advancing i lets that particle be handled on this
        // same pass. If the dead one is last, it copies itself before the pop.
        if (particle.secondsLeft <= 0.0F) {
            // Order does not matter: swap the dead particle with the last.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (gravityMode) {
            moveByGravity(particle, config_.gravity, dt);
        } else {
            moveByRadius(particle, dt);
        }
        // Colour is clamped at each step, so it stays in [0, 1] even when a step overshoots.
        particle.color.r = clampUnit(particle.color.r + particle.colorPerSec.r * dt);
        particle.color.g = clampUnit(particle.color.g + particle.colorPerSec.g * dt);
        particle.color.b = clampUnit(particle.color.b + particle.colorPerSec.b * dt);
        particle.color.a = clampUnit(particle.color.a + particle.colorPerSec.a * dt);
        particle.size = std::max(0.0F, particle.size + particle.sizePerSec * dt);
        particle.rotationDeg += particle.rotationPerSecDeg * dt;
        ++i;
    }
}

// Radial acceleration pushes away from the birth place, tangential turns
// about it.
void ParticleSystemQuad::moveByGravity(Particle& particle, const Vec2& gravity, float dt) {
    const float distance = particle.offset.length();
    // At zero offset there is no direction, so only gravity acts.
    const Vec2 radial = distance > 0.0F ? particle.offset / distance : Vec2::ZERO;
    const Vec2 tangential(-radial.y, radial.x);
    const Vec2 acceleration = radial * particle.radialAccel + tangential * particle.tangentialAccel + gravity;
    particle.velocity += acceleration * dt;
    particle.offset += particle.velocity * dt;
}

void ParticleSystemQuad::moveByRadius(Particle& particle, float dt) {
    particle.angleRad += particle.angleRadPerSec * dt;
    particle.radius += particle.radiusPerSec * dt;
    // The offset points opposite the angle's direction, so angle 0 with radius 10 puts the
    // particle at (-10, 0).
    particle.offset =
        Vec2(-std::cos(particle.angleRad) * particle.radius, -std::sin(particle.angleRad) * particle.radius);
}

void ParticleSystemQuad::refreshDrawRect() {
    drawRect_ = Rect::ZERO;
    if (!texture_) return;
    const AffineTransform worldToNode = getWorldToNodeTransform();
    for (const Particle& particle : particles_) {
        if (particle.size <= 0.0F) continue;
        const Vec2 centre = worldToNode.apply(particle.birthPlace) + particle.offset;
        // Half the diagonal covers the square at any turn: size 10 gives a reach of 7.072, which
        // is a square of side 14.144.
        const float reach = particle.size * HALF_DIAGONAL;
        drawRect_ = drawRect_.unionWithRect(Rect(centre.x - reach, centre.y - reach, reach * 2.0F, reach * 2.0F));
    }
}

Rect ParticleSystemQuad::getLocalDrawRect() const { return drawRect_; }

// A square of the particle's size centred on it, turned clockwise by its
// rotation, in the system's own space.
AffineTransform ParticleSystemQuad::particleToNode(const Particle& particle, const AffineTransform& worldToNode) const {
    const Vec2 centre = worldToNode.apply(particle.birthPlace) + particle.offset;
    const float turn = radians(particle.rotationDeg);
    const float cosine = std::cos(turn);
    const float sine = std::sin(turn);
    const float half = particle.size * 0.5F;
    // The translation makes the square's middle (half, half) land on centre; with no turn, size 10
    // and centre (50, 50), it is (45, 45).
    return {cosine, -sine, sine, cosine, centre.x - (cosine + sine) * half, centre.y - (cosine - sine) * half};
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    // Birth places are in world space, so the inverse brings them back into the node's space
    // before particleToNode adds the offset.
    const AffineTransform worldToNode = nodeToWorld.inverse();
    const Rect source(Vec2::ZERO, texture_->getContentSize());
    for (const Particle& particle : particles_) {
        if (particle.size <= 0.0F) continue;
        const Color4B tint(toByte(particle.color.r), toByte(particle.color.g), toByte(particle.color.b),
                           toByte(particle.color.a));
        renderer.drawTexture(*texture_, source, Size(particle.size, particle.size),
                             nodeToWorld.concat(particleToNode(particle, worldToNode)), tint, blendMode_);
    }
}

}  // namespace engine
