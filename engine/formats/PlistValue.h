// One value of an Apple property list: a dictionary, an array or a scalar
// (string, real, integer, boolean). Scalars keep their text, so a number
// written as a string still reads as a number, as particle-designer files
// sometimes do.
#pragma once

#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { Dictionary, Array, String, Real, Integer, Boolean };

    static PlistValue dictionary() { return PlistValue(Type::Dictionary, {}); }
    static PlistValue array() { return PlistValue(Type::Array, {}); }
    static PlistValue scalar(Type type, std::string text) { return PlistValue(type, std::move(text)); }

    Type getType() const { return type_; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // Dictionary entries in file order; a repeated key keeps its last value.
    void insert(const std::string& key, PlistValue value);
    const PlistValue* find(const std::string& key) const;
    const std::vector<std::string>& getKeys() const { return keys_; }
    // The values of a dictionary (parallel to getKeys) or the items of an array.
    const std::vector<PlistValue>& getItems() const { return items_; }
    void append(PlistValue value) { items_.push_back(std::move(value)); }

    // A scalar's text ("" for a container, "true"/"false" for booleans).
    const std::string& asString() const { return text_; }
    // Booleans count as 0 and 1; text that is not a number gives the fallback.
    double asNumber(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;

    // Shorthands for a dictionary member; a missing key gives the fallback.
    double numberForKey(const std::string& key, double fallback = 0.0) const;
    std::string stringForKey(const std::string& key) const;
    bool boolForKey(const std::string& key, bool fallback = false) const;

private:
    PlistValue(Type type, std::string text) : type_(type), text_(std::move(text)) {}

    Type type_;
    std::string text_;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
};

}  // namespace engine
