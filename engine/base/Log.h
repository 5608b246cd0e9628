// One line on stderr for a data or environment error the program lives
// through (a missing file, frame, font or sound, a file that cannot be read),
// made of the parts given, as a stream would print them, without a newline.
// reportOnce is for a failure that would otherwise repeat, such as a sound
// played at every click: only its first report is written.
#pragma once

#include <sstream>
#include <string>

namespace engine {

void reportLine(const std::string& line);
// False, and nothing written, when this very line was reported before.
bool reportLineOnce(const std::string& line);

template <typename... Parts>
void report(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    reportLine(line.str());
}

template <typename... Parts>
bool reportOnce(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    return reportLineOnce(line.str());
}

}  // namespace engine
