#include "engine/formats/Inflate.h"

#include <array>

namespace engine {

namespace {

constexpr int MAX_CODE_BITS = 15;
constexpr int LITERAL_CODES = 288;
constexpr int DISTANCE_CODES = 30;
constexpr int END_OF_BLOCK = 256;
constexpr int FIRST_LENGTH_CODE = 257;

constexpr std::array<std::uint16_t, 29> LENGTH_BASE{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LENGTH_EXTRA{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> DISTANCE_BASE{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                      33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                      1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DISTANCE_EXTRA{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block lists the code-length code's lengths.
constexpr std::array<std::uint8_t, 19> CODE_LENGTH_ORDER{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};

class BitReader {
public:
    BitReader(std::span<const std::uint8_t> data, std::size_t offset) : data_(data), position_(offset) {}

    bool read(int count, std::uint32_t& value) {
        while (bitCount_ < count) {
            if (position_ >= data_.size()) return false;
            buffer_ |= static_cast<std::uint32_t>(data_[position_++]) << static_cast<unsigned>(bitCount_);
            bitCount_ += 8;
        }
        value = buffer_ & ((1U << static_cast<unsigned>(count)) - 1U);
        buffer_ >>= static_cast<unsigned>(count);
        bitCount_ -= count;
        return true;
    }

    // Drops the rest of the current byte; stored blocks start on a byte.
    void alignToByte() {
        buffer_ = 0;
        bitCount_ = 0;
    }

    bool readByte(std::uint8_t& byte) {
        if (position_ >= data_.size()) return false;
        byte = data_[position_++];
        return true;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t position_;
    std::uint32_t buffer_ = 0;
    int bitCount_ = 0;
};

// A canonical Huffman code: how many codes each length has, and the symbols
// in code order.
struct HuffmanCode {
    std::array<std::uint16_t, MAX_CODE_BITS + 1> countPerLength{};
    std::vector<std::uint16_t> symbols;

    bool build(const std::uint8_t* lengths, int symbolCount) {
        countPerLength.fill(0);
        for (int symbol = 0; symbol < symbolCount; ++symbol) ++countPerLength[lengths[symbol]];
        countPerLength[0] = 0;
        int unused = 1;
        for (int length = 1; length <= MAX_CODE_BITS; ++length) {
            unused = unused * 2 - countPerLength[static_cast<std::size_t>(length)];
            if (unused < 0) return false;  // more codes than the lengths allow
        }
        std::array<std::uint16_t, MAX_CODE_BITS + 2> firstIndex{};
        for (int length = 1; length <= MAX_CODE_BITS; ++length) {
            const auto l = static_cast<std::size_t>(length);
            firstIndex[l + 1] = static_cast<std::uint16_t>(firstIndex[l] + countPerLength[l]);
        }
        symbols.assign(firstIndex[MAX_CODE_BITS + 1], 0);
        for (int symbol = 0; symbol < symbolCount; ++symbol) {
            if (lengths[symbol] != 0) symbols[firstIndex[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
        }
        return true;
    }

    // Codes are read bit by bit, most significant first; within one length
    // the codes are consecutive numbers.
    bool decode(BitReader& in, int& symbol) const {
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= MAX_CODE_BITS; ++length) {
            std::uint32_t bit = 0;
            if (!in.read(1, bit)) return false;
            code |= static_cast<int>(bit);
            const int count = countPerLength[static_cast<std::size_t>(length)];
            if (code - first < count) {
                symbol = symbols[static_cast<std::size_t>(index + code - first)];
                return true;
            }
            index += count;
            first = (first + count) * 2;
            code *= 2;
        }
        return false;
    }
};

class Inflater {
public:
    Inflater(std::span<const std::uint8_t> data, std::size_t offset) : in_(data, offset) {}

    std::optional<std::vector<std::uint8_t>> run() {
        std::uint32_t last = 0;
        do {
            std::uint32_t type = 0;
            if (!in_.read(1, last) || !in_.read(2, type)) return std::nullopt;
            bool ok = false;
            if (type == 0) ok = storedBlock();
            if (type == 1) ok = fixedBlock();
            if (type == 2) ok = dynamicBlock();
            if (!ok) return std::nullopt;
        } while (last == 0);
        return std::move(out_);
    }

private:
    bool storedBlock() {
        in_.alignToByte();
        std::array<std::uint8_t, 4> header{};
        for (std::uint8_t& byte : header) {
            if (!in_.readByte(byte)) return false;
        }
        const unsigned length = header[0] | (header[1] << 8U);
        const unsigned complement = header[2] | (header[3] << 8U);
        if ((length ^ 0xFFFFU) != complement) return false;
        if (out_.size() + length > Inflate::MAX_OUTPUT_BYTES) return false;
        for (unsigned i = 0; i < length; ++i) {
            std::uint8_t byte = 0;
            if (!in_.readByte(byte)) return false;
            out_.push_back(byte);
        }
        return true;
    }

    bool fixedBlock() {
        std::array<std::uint8_t, LITERAL_CODES + DISTANCE_CODES> lengths{};
        for (int symbol = 0; symbol < LITERAL_CODES; ++symbol) {
            lengths[static_cast<std::size_t>(symbol)] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        }
        for (int symbol = 0; symbol < DISTANCE_CODES; ++symbol) lengths[LITERAL_CODES + static_cast<std::size_t>(symbol)] = 5;
        HuffmanCode literals;
        HuffmanCode distances;
        literals.build(lengths.data(), LITERAL_CODES);
        distances.build(lengths.data() + LITERAL_CODES, DISTANCE_CODES);
        return codes(literals, distances);
    }

    bool dynamicBlock() {
        std::uint32_t literalCount = 0;
        std::uint32_t distanceCount = 0;
        std::uint32_t lengthCodeCount = 0;
        if (!in_.read(5, literalCount) || !in_.read(5, distanceCount) || !in_.read(4, lengthCodeCount)) return false;
        literalCount += 257;
        distanceCount += 1;
        lengthCodeCount += 4;
        if (literalCount > 286 || distanceCount > DISTANCE_CODES) return false;

        std::array<std::uint8_t, 19> codeLengthLengths{};
        for (std::uint32_t i = 0; i < lengthCodeCount; ++i) {
            std::uint32_t length = 0;
            if (!in_.read(3, length)) return false;
            codeLengthLengths[CODE_LENGTH_ORDER[i]] = static_cast<std::uint8_t>(length);
        }
        HuffmanCode codeLengthCode;
        if (!codeLengthCode.build(codeLengthLengths.data(), 19)) return false;

        std::array<std::uint8_t, LITERAL_CODES + DISTANCE_CODES> lengths{};
        const std::uint32_t total = literalCount + distanceCount;
        std::uint32_t filled = 0;
        while (filled < total) {
            int symbol = 0;
            if (!codeLengthCode.decode(in_, symbol)) return false;
            if (symbol < 16) {
                lengths[filled++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            std::uint32_t repeat = 0;
            if (symbol == 16) {
                if (filled == 0 || !in_.read(2, repeat)) return false;
                repeated = lengths[filled - 1];
                repeat += 3;
            } else if (symbol == 17) {
                if (!in_.read(3, repeat)) return false;
                repeat += 3;
            } else {
                if (!in_.read(7, repeat)) return false;
                repeat += 11;
            }
            if (filled + repeat > total) return false;
            while (repeat-- > 0) lengths[filled++] = repeated;
        }
        if (lengths[END_OF_BLOCK] == 0) return false;

        HuffmanCode literals;
        HuffmanCode distances;
        if (!literals.build(lengths.data(), static_cast<int>(literalCount))) return false;
        if (!distances.build(lengths.data() + literalCount, static_cast<int>(distanceCount))) return false;
        return codes(literals, distances);
    }

    bool codes(const HuffmanCode& literals, const HuffmanCode& distances) {
        for (;;) {
            int symbol = 0;
            if (!literals.decode(in_, symbol)) return false;
            if (symbol == END_OF_BLOCK) return true;
            if (symbol < END_OF_BLOCK) {
                if (out_.size() >= Inflate::MAX_OUTPUT_BYTES) return false;
                out_.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (!copyMatch(symbol - FIRST_LENGTH_CODE, distances)) return false;
        }
    }

    bool copyMatch(int lengthCode, const HuffmanCode& distances) {
        if (lengthCode >= static_cast<int>(LENGTH_BASE.size())) return false;
        const auto lengthIndex = static_cast<std::size_t>(lengthCode);
        std::uint32_t extra = 0;
        if (!in_.read(LENGTH_EXTRA[lengthIndex], extra)) return false;
        const std::size_t length = LENGTH_BASE[lengthIndex] + extra;

        int distanceCode = 0;
        if (!distances.decode(in_, distanceCode) || distanceCode >= DISTANCE_CODES) return false;
        const auto distanceIndex = static_cast<std::size_t>(distanceCode);
        if (!in_.read(DISTANCE_EXTRA[distanceIndex], extra)) return false;
        const std::size_t distance = DISTANCE_BASE[distanceIndex] + extra;

        if (distance > out_.size() || out_.size() + length > Inflate::MAX_OUTPUT_BYTES) return false;
        // Byte by byte: a match may overlap the bytes it produces.
        const std::size_t from = out_.size() - distance;
        for (std::size_t i = 0; i < length; ++i) out_.push_back(out_[from + i]);
        return true;
    }

    BitReader in_;
    std::vector<std::uint8_t> out_;
};

constexpr std::uint8_t GZIP_ID1 = 0x1F;
constexpr std::uint8_t GZIP_ID2 = 0x8B;
constexpr std::uint8_t DEFLATE_METHOD = 8;
constexpr std::size_t GZIP_FIXED_HEADER = 10;
constexpr std::uint8_t GZIP_HEADER_CRC = 0x02;
constexpr std::uint8_t GZIP_EXTRA = 0x04;
constexpr std::uint8_t GZIP_NAME = 0x08;
constexpr std::uint8_t GZIP_COMMENT = 0x10;
constexpr std::uint8_t ZLIB_PRESET_DICTIONARY = 0x20;

bool skipText(std::span<const std::uint8_t> data, std::size_t& offset) {
    while (offset < data.size() && data[offset] != 0) ++offset;
    if (offset >= data.size()) return false;
    ++offset;
    return true;
}

// Where the deflate data starts after a gzip header, if the header is whole.
std::optional<std::size_t> gzipPayload(std::span<const std::uint8_t> data) {
    if (data.size() < GZIP_FIXED_HEADER || data[2] != DEFLATE_METHOD) return std::nullopt;
    const std::uint8_t flags = data[3];
    std::size_t offset = GZIP_FIXED_HEADER;
    if (flags & GZIP_EXTRA) {
        if (offset + 2 > data.size()) return std::nullopt;
        offset += 2 + (data[offset] | (static_cast<std::size_t>(data[offset + 1]) << 8U));
    }
    if ((flags & GZIP_NAME) && !skipText(data, offset)) return std::nullopt;
    if ((flags & GZIP_COMMENT) && !skipText(data, offset)) return std::nullopt;
    if (flags & GZIP_HEADER_CRC) offset += 2;
    if (offset > data.size()) return std::nullopt;
    return offset;
}

bool isZlibHeader(std::span<const std::uint8_t> data) {
    if (data.size() < 2) return false;
    const unsigned header = (static_cast<unsigned>(data[0]) << 8U) | data[1];
    return (data[0] & 0x0FU) == DEFLATE_METHOD && header % 31U == 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Inflate::decompress(std::span<const std::uint8_t> data) {
    if (data.size() >= 2 && data[0] == GZIP_ID1 && data[1] == GZIP_ID2) {
        const std::optional<std::size_t> payload = gzipPayload(data);
        if (!payload) return std::nullopt;
        return inflateRaw(data, *payload);
    }
    if (isZlibHeader(data)) {
        if (data[1] & ZLIB_PRESET_DICTIONARY) return std::nullopt;
        return inflateRaw(data, 2);
    }
    return inflateRaw(data, 0);
}

std::optional<std::vector<std::uint8_t>> Inflate::inflateRaw(std::span<const std::uint8_t> data, std::size_t offset) {
    if (offset > data.size()) return std::nullopt;
    return Inflater(data, offset).run();
}

}  // namespace engine
