// Runs the property-list reader on arbitrary bytes and reads what it gives
// as a particle emitter and as a sprite sheet, as the engine does with the
// files it loads: a damaged or hostile file must give a refusal or some
// values, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/formats/PlistReader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/particles/ParticleEmitterConfig.h"
#include "engine/render/Texture2D.h"

namespace {

// A sheet's frames point into a texture; the reader never looks at its pixels.
class SheetTexture : public engine::Texture2D {
public:
    static constexpr int SIDE = 1024;
    SheetTexture() : Texture2D(SIDE, SIDE) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SheetTexture* const texture = new SheetTexture();
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string error;
    const std::optional<engine::PlistValue> root = engine::PlistReader::parse(text, error);
    if (root) {
        const auto config = engine::ParticleEmitterConfig::fromPlist(*root, "fuzz.plist", error);
        if (config && config->maxParticles > engine::ParticleEmitterConfig::MAX_PARTICLES) __builtin_trap();
    }

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithContent(text, texture);
    // Every frame stands for an entry of the input, so there can never be
    // more of them than bytes.
    if (frames->getSpriteFrameCount() > size) __builtin_trap();
    frames->removeSpriteFrames();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
