#include "engine/base/Log.h"

#include <iostream>
#include <mutex>
#include <unordered_set>

namespace engine {

namespace {

// Fonts are opened on a loader thread, which reports too.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void reportLine(const std::string& line) {
    const std::lock_guard<std::mutex> lock(logMutex());
    std::cerr << line + '\n' << std::flush;
}

bool reportLineOnce(const std::string& line) {
    static std::unordered_set<std::string> reported;
    {
        const std::lock_guard<std::mutex> lock(logMutex());
        if (!reported.insert(line).second) return false;
    }
    reportLine(line);
    return true;
}

}  // namespace engine
