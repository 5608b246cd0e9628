/*
 * Converts between UTF-8 bytes and code points. next reads one sequence and rejects bad lead
 * bytes, missing continuation bytes, overlong forms, values above U+10FFFF and surrogates. decode
 * keeps what next accepts and skips the rest, and encode writes each code point as one to four
 * bytes chosen by its range.
 */
#include "engine/base/Utf8Codec.h"

#include <cstdint>

namespace engine::utf8 {

namespace {

constexpr char32_t MAX_CODE_POINT = 0x10FFFF;
constexpr char32_t SURROGATE_FIRST = 0xD800;
constexpr char32_t SURROGATE_LAST = 0xDFFF;

// Bytes after the lead byte, and the smallest code point that needs them
// (anything smaller is an overlong form).
struct Lead {
    // 0 to 3 continuation bytes follow, so sequences are at most four bytes long.
    int continuationBytes;
    char32_t bits;
    char32_t minimum;
};

// Sorts a byte by its high bits. 0xxxxxxx is a one-byte character, and 110xxxxx, 1110xxxx and
// 11110xxx start two-, three- and four-byte sequences. Anything else, a continuation byte or 0xF8
// and above, is not a lead. The low bits that remain seed the code point.
bool leadByte(std::uint8_t byte, Lead& lead) {
    if (byte < 0x80U) {
        lead = {0, byte, 0};
    } else if ((byte & 0xE0U) == 0xC0U) {
        lead = {1, byte & 0x1FU, 0x80};
    } else if ((byte & 0xF0U) == 0xE0U) {
        lead = {2, byte & 0x0FU, 0x800};
    } else if ((byte & 0xF8U) == 0xF0U) {
        lead = {3, byte & 0x07U, 0x10000};
    } else {
        return false;
    }
    return true;
}

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0U) == 0x80U; }

}  // namespace

std::optional<char32_t> next(std::string_view text, std::size_t& position) {
    Lead lead{};
    // position moves past the lead byte even when it is rejected, so decode always advances and a
    // stray byte costs exactly one byte.
    if (!leadByte(static_cast<std::uint8_t>(text[position++]), lead)) return std::nullopt;
    char32_t codePoint = lead.bits;
    for (int k = 0; k < lead.continuationBytes; ++k, ++position) {
        // A byte that does not continue the sequence may start the next one.
        if (position >= text.size() || !isContinuation(static_cast<std::uint8_t>(text[position]))) {
            return std::nullopt;
        }
        // Each continuation byte adds six low bits; e.g. 0xC3 0xA9 gives (0x03 << 6) | 0x29 =
        // 0xE9.
        codePoint = (codePoint << 6U) | (static_cast<std::uint8_t>(text[position]) & 0x3FU);
    }
    // An overlong form fails here; e.g. 0xC0 0x80 decodes to 0, which is below that lead's minimum
    // of 0x80.
    const bool valid = codePoint >= lead.minimum && codePoint <= MAX_CODE_POINT &&
                       (codePoint < SURROGATE_FIRST || codePoint > SURROGATE_LAST);
    return valid ? std::optional<char32_t>(codePoint) : std::nullopt;
}

std::u32string decode(std::string_view text) {
    std::u32string result;
    // At most one code point per byte, so this reservation is never exceeded.
    result.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        if (const std::optional<char32_t> c = next(text, position)) result.push_back(*c);
    }
    return result;
}

// The range checks choose the shortest form, so the output is never overlong.
std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0U | (c >> 6U)));
        out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0U | (c >> 12U)));
        out.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
    } else {
        out.push_back(static_cast<char>(0xF0U | (c >> 18U)));
        out.push_back(static_cast<char>(0x80U | ((c >> 12U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
    }
    return out;
}

std::string encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t c : codePoints) out += encode(c);
    return out;
}

}  // namespace engine::utf8
