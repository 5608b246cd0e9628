/*
 * Keeps sprite frames by name, loaded from XML plist frame lists whose entries give each frame's
 * rectangle, offset, source size and rotation. addSpriteFramesWithFile reads the file and takes
 * the texture from TextureCache, then hands both to addSpriteFramesWithContent, which parses the
 * list, adds each well-formed entry and reports each malformed one. Adding a name that already
 * exists replaces its frame. Frames can be removed by name, by texture, or all at once. One
 * process-wide instance serves every caller.
 */
#include "engine/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

// Reads the numbers of a plist geometry string such as "{{1,2},{3,4}}".
bool parseNumbers(const char* text, float* values, int count) {
    // Any character that cannot start a number is skipped, so "{{1,2},{3,4}}" yields 1, 2, 3, 4.
    // Numbers beyond `count` are ignored. Too few numbers fails, as does a sign or dot that strtof
    // cannot read, such as "+,".
    if (!text) return false;
    int found = 0;
    const char* cursor = text;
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

// A <dict> as the element following each <key>.
const XMLElement* valueForKey(const XMLElement* dict, std::string_view key) {
    // The first key with matching text wins, and its value is the next sibling element whatever
    // that element's tag; an absent key gives null.
    for (const XMLElement* child = dict->FirstChildElement("key"); child;
         child = child->NextSiblingElement("key")) {
        if (child->GetText() && key == child->GetText()) return child->NextSiblingElement();
    }
    return nullptr;
}

const char* stringForKey(const XMLElement* dict, std::string_view key) {
    const XMLElement* value = valueForKey(dict, key);
    return value ? value->GetText() : nullptr;
}

SpriteFrame* frameFromEntry(const XMLElement* entry, Texture2D* texture) {
    float frame[4];
    float offset[2];
    float sourceSize[2];
    // A missing or short frame, offset or sourceSize string rejects the whole entry.
    if (!parseNumbers(stringForKey(entry, "frame"), frame, 4)) return nullptr;
    if (!parseNumbers(stringForKey(entry, "offset"), offset, 2)) return nullptr;
    if (!parseNumbers(stringForKey(entry, "sourceSize"), sourceSize, 2)) return nullptr;
    const XMLElement* rotated = valueForKey(entry, "rotated");
    // The plist writes a boolean as an empty <true/> or <false/> element, so the tag name is the
    // value; an absent key means not rotated.
    const bool isRotated = rotated && std::string_view(rotated->Name()) == "true";
    return SpriteFrame::create(texture, Rect(frame[0], frame[1], frame[2], frame[3]), isRotated,
                               Vec2(offset[0], offset[1]), Size(sourceSize[0], sourceSize[1]));
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Built on the first call and kept until the program exits.
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& textureFilePath) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistPath);
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        std::cerr << "cannot read sprite sheet " << fullPath << '\n';
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The texture is fetched before the text is parsed, so it stays in TextureCache even when the
    // list turns out not to be a frame list.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFilePath);
    if (!texture) return false;
    if (!addSpriteFramesWithContent(text.str(), texture)) {
        std::cerr << "sprite sheet " << fullPath << " is not a frame list\n";
        return false;
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithContent(const std::string& plistText, Texture2D* texture) {
    tinyxml2::XMLDocument document;
    // Parsing is bounded by the size, so the text needs no terminator.
    if (document.Parse(plistText.data(), plistText.size()) != tinyxml2::XML_SUCCESS) return false;
    const XMLElement* plist = document.FirstChildElement("plist");
    const XMLElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
    const XMLElement* frames = root ? valueForKey(root, "frames") : nullptr;
    // Only plist > dict > frames, with a <dict> value under frames, counts as a frame list.
    if (!frames || std::string_view(frames->Name()) != "dict") return false;
    for (const XMLElement* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const XMLElement* entry = key->NextSiblingElement();
        // A key with no text or no following element counts as malformed; the loop moves on, and
        // the result stays true even if every entry was skipped.
        SpriteFrame* frame = entry && key->GetText() ? frameFromEntry(entry, texture) : nullptr;
        if (!frame) {
            std::cerr << "sprite sheet entry " << (key->GetText() ? key->GetText() : "") << " is malformed\n";
            continue;
        }
        addSpriteFrame(frame, key->GetText());
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Stored in a RefPtr, replacing any frame already under the same name.
    frames_[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    // An unknown name is reported and gives null.
    if (found == frames_.end()) {
        std::cerr << "sprite frame '" << name << "' is not in the frame cache\n";
        return nullptr;
    }
    return found->second.get();
}

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture) {
    // Matching is by texture pointer, so only frames made on this exact texture are removed.
    std::erase_if(frames_, [texture](const auto& entry) { return entry.second->getTexture() == texture; });
}

}  // namespace engine
