#include "common/SheetLease.h"

#include <unordered_map>

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"

using namespace engine;

int& SheetLease::holders(const std::string& texture) {
    static std::unordered_map<std::string, int> counts;
    return counts[texture];
}

// The cache itself, not the game's pointer to it: a screen may go after that
// pointer has been cleared. A sheet that cannot be loaded has said why on
// stderr; its frames are then missing, which the screens survive.
SheetLease::SheetLease(const SheetFiles& sheet) : sheet_(sheet) {
    if (holders(sheet_.texture)++ == 0) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet_.plist, sheet_.texture);
    }
}

SheetLease::~SheetLease() {
    if (--holders(sheet_.texture) > 0) return;
    TextureCache* textures = TextureCache::getInstance();
    if (const Texture2D* texture = textures->getTextureForKey(sheet_.texture)) {
        SpriteFrameCache::getInstance()->removeSpriteFramesFromTexture(texture);
        textures->removeTextureForKey(sheet_.texture);
    }
}
