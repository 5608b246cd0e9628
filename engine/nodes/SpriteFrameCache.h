// Sprite frames by name, loaded from sprite-sheet property lists (the
// "format 2" layout: a "frames" dictionary whose entries give frame,
// offset, rotated, sourceColorRect and sourceSize).
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

class PlistValue;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Adds the frames of a sheet whose texture file is given explicitly
    // (whatever the plist's own metadata says). Both are resource names.
    // False, with one line on stderr, when either cannot be read.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& textureFilePath);
    // The same from plist text already in memory.
    bool addSpriteFramesWithContent(const std::string& plistText, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null, with one line on stderr naming the frame, for an unknown name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Whether the name is known, without a word on stderr.
    bool hasSpriteFrame(const std::string& name) const { return frames_.contains(name); }
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame cut from this texture (a sheet's frames), so that
    // the cache no longer keeps the texture alive.
    void removeSpriteFramesFromTexture(const Texture2D* texture);

private:
    SpriteFrameCache() = default;

    // False when the list has no "frames" dictionary; a malformed entry is
    // skipped with one line on stderr.
    bool addSpriteFrames(const PlistValue& sheet, Texture2D* texture);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
