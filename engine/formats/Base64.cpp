/*
 * Decodes base64 by shifting each character's six bits into a buffer and emitting a byte whenever
 * eight or more bits are pending; fewer than eight leftover bits are dropped.
 */
#include "engine/formats/Base64.h"

namespace engine {

namespace {

constexpr int NOT_IN_ALPHABET = -1;
constexpr int BITS_PER_CHARACTER = 6;

// Maps the standard alphabet to 0..63, e.g. 'a' is 26 and '0' is 52; every other character gives
// NOT_IN_ALPHABET.
int valueOf(char character) {
    if (character >= 'A' && character <= 'Z') return character - 'A';
    if (character >= 'a' && character <= 'z') return character - 'a' + 26;
    if (character >= '0' && character <= '9') return character - '0' + 52;
    if (character == '+') return 62;
    if (character == '/') return 63;
    return NOT_IN_ALPHABET;
}

bool isSpace(char character) { return character == ' ' || character == '\n' || character == '\r' || character == '\t'; }

}  // namespace

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    int characters = 0;
    bool padding = false;
    for (const char character : text) {
        if (isSpace(character)) continue;
        // Padding is only noted, never counted; any alphabet character after it fails the decode.
        if (character == '=') {
            padding = true;
            continue;
        }
        const int value = valueOf(character);
        if (value == NOT_IN_ALPHABET || padding) return std::nullopt;
        // Old bits shift past the top of the buffer and the byte cast keeps eight, e.g. three
        // characters give 18 bits: two bytes and 2 bits left over.
        buffer = (buffer << BITS_PER_CHARACTER) | static_cast<std::uint32_t>(value);
        bits += BITS_PER_CHARACTER;
        ++characters;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> static_cast<unsigned>(bits)));
        }
    }
    // One character alone cannot make a byte.
    if (characters % 4 == 1) return std::nullopt;
    return bytes;
}

}  // namespace engine
