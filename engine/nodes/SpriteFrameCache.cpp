/*
 * Keeps one process-wide table of sprite frames by name. A sheet read from a file or from text
 * goes to addSpriteFrames, which walks its "frames" dictionary, builds each frame through
 * parseNumbers and frameFromEntry, and stores it with addSpriteFrame; lookups and removals all
 * work on that same table.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/formats/PlistReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"

namespace engine {

namespace {

// Reads the numbers of a plist geometry string such as "{{1,2},{3,4}}".
bool parseNumbers(const std::string& text, float* values, int count) {
    // Lets strtof read from each character that can start a number and skips braces and commas, so
    // "{{1,2},{3,4}}" with count 4 gives 1, 2, 3, 4. A lone sign or dot that strtof cannot read
    // fails. A string with fewer numbers than count, such as an empty one, also fails, and numbers
    // past count are ignored.
    int found = 0;
    const char* cursor = text.c_str();
    while (*cursor && found < count) {
        if ((*cursor >= '0' && *cursor <= '9') || *cursor == '-' || *cursor == '+' || *cursor == '.') {
            char* end = nullptr;
            values[found++] = std::strtof(cursor, &end);
            if (end == cursor) return false;
            cursor = end;
        } else {
            ++cursor;
        }
    }
    return found == count;
}

SpriteFrame* frameFromEntry(const PlistValue& entry, Texture2D* texture) {
    float frame[4];
    float offset[2];
    float sourceSize[2];
    if (!entry.isDictionary()) return nullptr;
    if (!parseNumbers(entry.stringForKey("frame"), frame, 4)) return nullptr;
    if (!parseNumbers(entry.stringForKey("offset"), offset, 2)) return nullptr;
    if (!parseNumbers(entry.stringForKey("sourceSize"), sourceSize, 2)) return nullptr;
    return SpriteFrame::create(texture, Rect(frame[0], frame[1], frame[2], frame[3]), entry.boolForKey("rotated"),
                               Vec2(offset[0], offset[1]), Size(sourceSize[0], sourceSize[1]));
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Built on the first call and shared by every caller; with copying deleted and the constructor
    // private, it is the only instance.
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& textureFilePath) {
    const std::optional<PlistValue> sheet = PlistReader::readFile(plistPath);
    if (!sheet) return false;
    // The texture is loaded only once the plist has parsed, and it stays in the texture cache even
    // if the sheet then has no frames dictionary.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFilePath);
    if (!texture) return false;
    if (!addSpriteFrames(*sheet, texture)) {
        engine::report("sprite sheet ", FileUtils::getInstance()->fullPathForFilename(plistPath),
                       " is not a frame list");
        return false;
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithContent(const std::string& plistText, Texture2D* texture) {
    std::string error;
    const std::optional<PlistValue> sheet = PlistReader::parse(plistText, error);
    return sheet && addSpriteFrames(*sheet, texture);
}

bool SpriteFrameCache::addSpriteFrames(const PlistValue& sheet, Texture2D* texture) {
    const PlistValue* frames = sheet.isDictionary() ? sheet.find("frames") : nullptr;
    if (!frames || !frames->isDictionary()) return false;
    // Names and entries are paired by index. Malformed entries are skipped yet the result stays
    // true, so only a missing frames dictionary gives false.
    const std::vector<std::string>& names = frames->getKeys();
    const std::vector<PlistValue>& entries = frames->getItems();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SpriteFrame* frame = frameFromEntry(entries[i], texture);
        if (!frame) {
            engine::report("sprite sheet entry ", names[i], " is malformed");
            continue;
        }
        addSpriteFrame(frame, names[i]);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A duplicate name replaces the earlier frame.
    frames_[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    if (found == frames_.end()) {
        engine::reportOnce("sprite frame '", name, "' is not in the frame cache");
        return nullptr;
    }
    return found->second.get();
}

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture) {
    // Matches by pointer, so only frames holding this very texture are dropped.
    std::erase_if(frames_, [texture](const auto& entry) { return entry.second->getTexture() == texture; });
}

}  // namespace engine
