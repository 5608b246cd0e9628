/*
 * Reads an XML property list into a PlistNode tree with tinyxml2 and looks values up by key. It
 * also holds the strict sheet geometry parsers and the resource path helper. readPlist loads the
 * file and requires a plist root that holds a dict. It hands that dict to readValue, which
 * recurses into nested dicts and keeps every other element only as its text. find and number then
 * read the resulting tree.
 */
#include "PlistNode.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>

namespace resources_test {

namespace {

PlistNode readValue(const tinyxml2::XMLElement* element) {
    PlistNode node;
    const std::string kind = element->Name();
    if (kind == "dict") {
        // Each key is paired with its next sibling element of any kind. A key with no following
        // element or no text is dropped, and a repeated key keeps its last value.
        for (auto* key = element->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
            const auto* value = key->NextSiblingElement();
            if (value && key->GetText()) {
                node.entries[key->GetText()] = readValue(value);
            }
        }
    } else if (kind == "true" || kind == "false") {
        node.text = kind;
    } else if (element->GetText()) {
        node.text = element->GetText();
    }
    return node;
}

}  // namespace

const PlistNode* PlistNode::find(const std::string& key) const {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

double PlistNode::number(const std::string& key) const {
    const PlistNode* node = find(key);
    // A missing key gives 0.0, and so does text strtod cannot read, such as "true".
    return node ? std::strtod(node->text.c_str(), nullptr) : 0.0;
}

std::optional<PlistNode> readPlist(const std::string& path) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    const auto* root = document.FirstChildElement("plist");
    const auto* top = root ? root->FirstChildElement("dict") : nullptr;
    if (!top) {
        return std::nullopt;
    }
    return readValue(top);
}

std::optional<SheetRect> parseRect(const std::string& text) {
    SheetRect rect;
    char end = 0;
    // The trailing %c must read the closing brace. For example, "{{1,2},{3,4}}" fills all five
    // fields, while "{{0.5,0},{40,40}}" stops at the dot after one field and yields nothing.
    if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}%c", &rect.x, &rect.y, &rect.width, &rect.height, &end) != 5 ||
        end != '}') {
        return std::nullopt;
    }
    return rect;
}

std::optional<SheetRect> parseSize(const std::string& text) {
    SheetRect rect;
    char end = 0;
    if (std::sscanf(text.c_str(), "{%d,%d%c", &rect.width, &rect.height, &end) != 3 || end != '}') {
        return std::nullopt;
    }
    return rect;
}

std::string resourcePath(const std::string& relative) {
    return std::string(ZANDOREL_TEST_RESOURCE_DIR) + "/" + relative;
}

}  // namespace resources_test
