/*
 * Gives the current local time as a mission record's date.
 */
#include "model/MissionRecord.h"

#include <ctime>

namespace {

constexpr const char* DATE_FORMAT = "%Y-%m-%dT%H:%M:%S";

}  // namespace

std::string missionDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The 19-character date and its terminator fit easily in 32 bytes.
    char text[32];
    std::strftime(text, sizeof text, DATE_FORMAT, &local);
    return text;
}
