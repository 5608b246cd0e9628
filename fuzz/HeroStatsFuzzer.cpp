// Runs the records reader on arbitrary bytes: a damaged or hand-edited
// "Hero.stats" must read whole or fail with a reason, never crash or hang,
// and what it reads must be what the writer would write.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/HeroStats.h"
#include "model/StatsLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const StatsRead read = parseHeroStats(bytes);
    if (!read.failure.empty() && !read.records.empty()) __builtin_trap();
    // The reader accepts one form per record: the writer's, found in the input.
    std::size_t from = 0;
    for (const MissionRecord& record : read.records) {
        const std::string line = stats_line::format(record);
        const std::size_t at = bytes.find(std::string_view(line).substr(0, line.size() - 1), from);
        if (at == std::string_view::npos) __builtin_trap();
        from = at + 1;
    }
    return 0;
}
