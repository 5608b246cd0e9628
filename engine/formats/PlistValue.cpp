/*
 * Stores a dictionary as two parallel vectors, keys_ and items_, searched linearly in file order,
 * and turns a scalar's kept text into numbers or booleans only when asked. Wherever the type or
 * the text does not fit, the caller's fallback comes back, and the ForKey shorthands combine find
 * with one of these conversions.
 */
#include "engine/formats/PlistValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

// A repeated key is overwritten in place, so it keeps its first position but takes the last value,
// and keys_ and items_ stay the same length.
void PlistValue::insert(const std::string& key, PlistValue value) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return;
        }
    }
    keys_.push_back(key);
    items_.push_back(std::move(value));
}

const PlistValue* PlistValue::find(const std::string& key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

double PlistValue::asNumber(double fallback) const {
    if (type_ == Type::Boolean) return text_ == "true" ? 1.0 : 0.0;
    if (type_ == Type::Dictionary || type_ == Type::Array || text_.empty()) return fallback;
    // errno is cleared first so an ERANGE left by an earlier call is not read as this one. strtod
    // reads a leading number only, so "12px" gives 12 while "px" gives the fallback.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text_.c_str(), &end);
    if (end == text_.c_str() || errno == ERANGE || !std::isfinite(value)) return fallback;
    return value;
}

bool PlistValue::asBool(bool fallback) const {
    if (type_ == Type::Boolean) return text_ == "true";
    if (type_ == Type::Integer || type_ == Type::Real) return asNumber() != 0.0;
    if (type_ == Type::String && (text_ == "true" || text_ == "YES")) return true;
    if (type_ == Type::String && (text_ == "false" || text_ == "NO")) return false;
    return fallback;
}

double PlistValue::numberForKey(const std::string& key, double fallback) const {
    const PlistValue* value = find(key);
    return value ? value->asNumber(fallback) : fallback;
}

std::string PlistValue::stringForKey(const std::string& key) const {
    const PlistValue* value = find(key);
    return value ? value->asString() : std::string();
}

bool PlistValue::boolForKey(const std::string& key, bool fallback) const {
    const PlistValue* value = find(key);
    return value ? value->asBool(fallback) : fallback;
}

}  // namespace engine
