#include "screens/HelpSheet.h"

#include "app/SharedFrameCache.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

int HelpSheet::holders = 0;

// A sheet that cannot be loaded has said why on stderr; help then shows no
// pages but still closes.
HelpSheet::HelpSheet() {
    if (holders++ == 0) sharedFrameCache->addSpriteFramesWithFile(PLIST, TEXTURE);
}

HelpSheet::~HelpSheet() {
    if (--holders > 0) return;
    TextureCache* textures = TextureCache::getInstance();
    if (const Texture2D* texture = textures->getTextureForKey(TEXTURE)) {
        sharedFrameCache->removeSpriteFramesFromTexture(texture);
        textures->removeTextureForKey(TEXTURE);
    }
}
