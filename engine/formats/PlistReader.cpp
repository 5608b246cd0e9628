/*
 * Parses an XML property list with tinyxml2 into a PlistValue tree by recursive descent, one
 * reader per element kind, all sharing a depth count and an error string. readElement picks the
 * reader from the tag name; the first failure sets error and each caller passes the empty result
 * up unchanged. readFile resolves the path, loads the whole file and logs any failure.
 */
#include "engine/formats/PlistReader.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

// Declared ahead because the dictionary and array readers recurse into it.
std::optional<PlistValue> readElement(const XMLElement& element, int depth, std::string& error);

std::string textOf(const XMLElement& element) {
    const char* text = element.GetText();
    // An element without text, e.g. <string/>, reads as an empty string.
    return text ? std::string(text) : std::string();
}

std::optional<PlistValue> readDictionary(const XMLElement& element, int depth, std::string& error) {
    PlistValue dict = PlistValue::dictionary();
    // Children alternate key and value; the loop ends on the value, so the next step lands on the
    // following key.
    for (const XMLElement* key = element.FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::string_view(key->Name()) != "key") {
            error = std::string("expected <key> in <dict>, found <") + key->Name() + ">";
            return std::nullopt;
        }
        const XMLElement* valueElement = key->NextSiblingElement();
        if (!valueElement) {
            error = "key \"" + textOf(*key) + "\" has no value";
            return std::nullopt;
        }
        std::optional<PlistValue> value = readElement(*valueElement, depth + 1, error);
        if (!value) return std::nullopt;
        dict.insert(textOf(*key), std::move(*value));
        key = valueElement;
    }
    return dict;
}

std::optional<PlistValue> readArray(const XMLElement& element, int depth, std::string& error) {
    PlistValue array = PlistValue::array();
    for (const XMLElement* item = element.FirstChildElement(); item; item = item->NextSiblingElement()) {
        std::optional<PlistValue> value = readElement(*item, depth + 1, error);
        if (!value) return std::nullopt;
        array.append(std::move(*value));
    }
    return array;
}

std::optional<PlistValue> readElement(const XMLElement& element, int depth, std::string& error) {
    // The root is depth 0, so elements may sit up to MAX_DEPTH levels below it; deeper input fails
    // rather than recursing without bound.
    if (depth > PlistReader::MAX_DEPTH) {
        error = "nested too deeply";
        return std::nullopt;
    }
    const std::string_view name = element.Name();
    if (name == "dict") return readDictionary(element, depth, error);
    if (name == "array") return readArray(element, depth, error);
    // Data and date are kept as their raw text with type String; data is not decoded here.
    if (name == "string" || name == "data" || name == "date") {
        return PlistValue::scalar(PlistValue::Type::String, textOf(element));
    }
    if (name == "real") return PlistValue::scalar(PlistValue::Type::Real, textOf(element));
    if (name == "integer") return PlistValue::scalar(PlistValue::Type::Integer, textOf(element));
    // The tag name is the value, e.g. <false/> stores "false".
    if (name == "true" || name == "false") return PlistValue::scalar(PlistValue::Type::Boolean, std::string(name));
    error = "unknown element <" + std::string(name) + ">";
    return std::nullopt;
}

}  // namespace

std::optional<PlistValue> PlistReader::parse(const std::string& text, std::string& error) {
    tinyxml2::XMLDocument document;
    // Parse gets the length, so the text need not end at the first null character.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not XML: ") + document.ErrorStr();
        return std::nullopt;
    }
    const XMLElement* plist = document.FirstChildElement("plist");
    // Only the first child of <plist> is read; any further siblings are ignored.
    const XMLElement* root = plist ? plist->FirstChildElement() : nullptr;
    if (!root) {
        error = "no <plist> root with a value";
        return std::nullopt;
    }
    return readElement(*root, 0, error);
}

std::optional<PlistValue> PlistReader::readFile(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // Binary mode keeps the bytes as stored, with no newline translation.
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        engine::report("cannot open property list ", fullPath);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    std::optional<PlistValue> value = parse(text.str(), error);
    // Failures are logged here with the full path; the caller just gets nothing.
    if (!value) engine::report("cannot read property list ", fullPath, ": ", error);
    return value;
}

}  // namespace engine
