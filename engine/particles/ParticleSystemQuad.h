// A particle emitter read from a particle-designer property list, each
// particle drawn as a tinted, rotated square of the system's texture.
//
// Particles keep the emitter's world position at their birth (moving the
// emitter does not drag them along) and move from there in the system's own
// units, so a scaled parent scales their flight as well as their size. The system updates after ordinary
// updates and actions (priority 1) while it is running. It stops emitting
// once `duration` has elapsed (never for INFINITE_DURATION); existing
// particles live out their lives. The node's own opacity and colour do not
// tint the particles: fading the node out has no effect on them.
//
// Auto-removal is on by default, unlike the particle designer's own engine:
// effects are fire-and-forget, so a system that has stopped emitting and has
// no particle left removes itself from its parent (with cleanup). An
// endless system is never removed this way.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleEmitterConfig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ParticleSystemQuad : public Node {
public:
    static constexpr float INFINITE_DURATION = ParticleEmitterConfig::INFINITE_DURATION;

    // Null, with one line on stderr, when the file cannot be read. The
    // texture is `textureFileName` in the plist's folder, else the embedded
    // `textureImageData`; without either the system runs but draws nothing.
    static ParticleSystemQuad* create(const std::string& plistPath);
    // A system from a configuration already in memory (tests, tools).
    static ParticleSystemQuad* createWithConfig(const ParticleEmitterConfig& config, Texture2D* texture);

    bool initWithFile(const std::string& plistPath);
    bool initWithConfig(const ParticleEmitterConfig& config, Texture2D* texture);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Emitting: until the duration has elapsed or stopSystem.
    bool isActive() const { return active_; }
    void stopSystem();
    // Starts over: no particles, emitting again from elapsed time 0.
    void resetSystem();
    std::size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return config_.maxParticles; }
    float getDuration() const { return config_.durationSec; }
    void setDuration(float durationSec) { config_.durationSec = durationSec; }
    // Particles per second; the file's rate is the pool size over the lifespan.
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float particlesPerSec) { emissionRate_ = particlesPerSec; }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    const ParticleEmitterConfig& getConfig() const { return config_; }

    Texture2D* getTexture() const { return texture_.get(); }
    BlendMode getBlendMode() const { return blendMode_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The particles' squares as they were at the last update.
    Rect getLocalDrawRect() const override;

protected:
    friend class Creation;
    ParticleSystemQuad() = default;

private:
    struct Particle {
        Vec2 birthPlace;  // the emitter's world position at birth
        Vec2 offset;      // from birthPlace, in the system's own units
        ParticleColor color;
        ParticleColor colorPerSec;
        float size = 0.0F;
        float sizePerSec = 0.0F;
        float rotationDeg = 0.0F;
        float rotationPerSecDeg = 0.0F;
        float secondsLeft = 0.0F;
        // gravity mode
        Vec2 velocity;
        float radialAccel = 0.0F;
        float tangentialAccel = 0.0F;
        // radius mode
        float angleRad = 0.0F;
        float angleRadPerSec = 0.0F;
        float radius = 0.0F;
        float radiusPerSec = 0.0F;
    };

    void emit(float dt);
    void addParticle();
    void initColors(Particle& particle) const;
    void initMotion(Particle& particle) const;
    void moveParticles(float dt);
    static void moveByGravity(Particle& particle, const Vec2& gravity, float dt);
    static void moveByRadius(Particle& particle, float dt);
    void refreshDrawRect();
    AffineTransform particleToNode(const Particle& particle, const AffineTransform& worldToNode) const;

    ParticleEmitterConfig config_;
    RefPtr<Texture2D> texture_;
    BlendMode blendMode_ = BlendMode::Alpha;
    std::vector<Particle> particles_;
    float emissionRate_ = 0.0F;
    float emitCounterSec_ = 0.0F;
    float elapsedSec_ = 0.0F;
    bool active_ = true;
    bool autoRemoveOnFinish_ = true;
    Rect drawRect_;
};

}  // namespace engine
