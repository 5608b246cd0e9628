// Runs the honour-roll reader on arbitrary bytes: a hand-edited or damaged
// "Hero.rank" must give records or none, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/HonourRoll.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto records = parseHonourRoll(bytes);
    // Every record stands for a distinct element of the input, so there can
    // never be more of them than bytes.
    if (records.size() > size) __builtin_trap();
    return 0;
}
