// The engine's one line on stderr for errors the program lives through.
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "engine/base/Log.h"

namespace {

// Runs the reports with stderr captured and returns exactly what they wrote, so tests compare the
// full text, newlines included.
std::string captured(const std::function<void()>& reports) {
    testing::internal::CaptureStderr();
    reports();
    return testing::internal::GetCapturedStderr();
}

// The parts are joined with no separator and end with one newline. The same report twice is
// written twice.
TEST(LogTest, AReportIsOneLineOfItsPartsEveryTime) {
    EXPECT_EQ(captured([] {
                  engine::report("sound ", 3, " missing: ", std::string("eat.wav"));
                  engine::report("sound ", 3, " missing: ", std::string("eat.wav"));
              }),
              "sound 3 missing: eat.wav\nsound 3 missing: eat.wav\n");
}

// reportOnce returns true when it writes and false when the same text was already written, while a
// different file name counts as new text. The names are unique to this test, so no other test has
// reported them first.
TEST(LogTest, AReportOnceIsWrittenTheFirstTimeOnly) {
    bool first = false;
    bool again = true;
    EXPECT_EQ(captured([&] {
                  first = engine::reportOnce("frame ", "LogTest-once.png", " is missing");
                  again = engine::reportOnce("frame ", "LogTest-once.png", " is missing");
                  engine::reportOnce("frame ", "LogTest-other.png", " is missing");
              }),
              "frame LogTest-once.png is missing\nframe LogTest-other.png is missing\n");
    EXPECT_TRUE(first);
    EXPECT_FALSE(again);
}

}  // namespace
