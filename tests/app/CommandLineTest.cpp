/*
 * Checks how CommandLine turns the program's arguments into a request, what answer writes to its
 * out and err streams, and the exit status it returns. A parameterised suite runs each OptionCase
 * through one test: build a CommandLine from the arguments, compare request(), then call answer
 * with two string streams and match each stream. A second test bounds the help screen to one 24 by
 * 80 terminal. The expected texts are MatchesRegex patterns, which must match the whole string.
 */
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using ::testing::IsEmpty;
using ::testing::Matcher;
using ::testing::MatchesRegex;
using Request = CommandLine::Request;

// Every misuse row expects this status, whatever argument caused it.
constexpr int MISUSED = CommandLine::EXIT_MISUSE;

// A pattern, not literal text: the brackets and the bar are escaped so that they match themselves,
// and the trailing newline must be there.
constexpr const char* USAGE_LINE = "Usage: zandorel \\[--help \\| --version\\]\n";
// Any three dot-separated numbers pass, so no particular version is pinned; the output must be
// this one line and nothing else.
constexpr const char* VERSION_LINE = "zandorel [0-9]+\\.[0-9]+\\.[0-9]+\n";

// One row of the table: the arguments as CommandLine receives them (an empty list for the first
// row), with the request, status and stream contents expected.
struct OptionCase {
    const char* label;
    std::vector<const char*> arguments;
    Request request;
    int exitStatus;
    // What each stream holds; the help screen is matched by its first line.
    Matcher<const std::string&> out;
    Matcher<const std::string&> err;
};

// gtest calls PrintTo to show a parameter, so a failing row is named by its label instead of by
// its vectors and matchers.
void PrintTo(const OptionCase& optionCase, std::ostream* out) { *out << optionCase.label; }

class CommandLineOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineOptions, AnswerWithTheirTextAndExitStatus) {
    const OptionCase& expected = GetParam();
    const CommandLine commandLine(expected.arguments);
    EXPECT_EQ(commandLine.request(), expected.request);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(commandLine.answer(out, err), expected.exitStatus);
    EXPECT_THAT(out.str(), expected.out);
    EXPECT_THAT(err.str(), expected.err);
}

// The help screen only has to begin with the usage line; (.|\n)* admits any text after it,
// newlines included.
const Matcher<const std::string&> HELP_SCREEN = MatchesRegex(std::string(USAGE_LINE) + "(.|\n)*");
const Matcher<const std::string&> VERSION = MatchesRegex(VERSION_LINE);

// A misuse writes one error line and then the usage line to err; for example, misuse("zandorel:
// unknown option '-h'") matches exactly those two lines. The caller must escape regex characters
// in the line, as 'Hero\\.rank' does.
Matcher<const std::string&> misuse(const std::string& line) { return MatchesRegex(line + "\n" + USAGE_LINE); }

// The rows show that, among valid options, the first one decides, so --version before --help
// answers with the version. An unknown option anywhere, even after --help, makes the whole run a
// misuse, and an argument that is not an option is rejected as unexpected.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineOptions,
    ::testing::Values(OptionCase{"no argument plays", {}, Request::PLAY, EXIT_SUCCESS, IsEmpty(), IsEmpty()},
                      OptionCase{"help", {"--help"}, Request::HELP, EXIT_SUCCESS, HELP_SCREEN, IsEmpty()},
                      OptionCase{"version", {"--version"}, Request::VERSION, EXIT_SUCCESS, VERSION, IsEmpty()},
                      OptionCase{"the first of two options answers",
                                 {"--version", "--help"},
                                 Request::VERSION,
                                 EXIT_SUCCESS,
                                 VERSION,
                                 IsEmpty()},
                      OptionCase{"an unknown option",
                                 {"--fullscreen"},
                                 Request::MISUSE,
                                 MISUSED,
                                 IsEmpty(),
                                 misuse("zandorel: unknown option '--fullscreen'")},
                      OptionCase{"a short option is unknown too",
                                 {"-h"},
                                 Request::MISUSE,
                                 MISUSED,
                                 IsEmpty(),
                                 misuse("zandorel: unknown option '-h'")},
                      OptionCase{"an unknown option after help",
                                 {"--help", "--bogus"},
                                 Request::MISUSE,
                                 MISUSED,
                                 IsEmpty(),
                                 misuse("zandorel: unknown option '--bogus'")},
                      OptionCase{"a file name",
                                 {"Hero.rank"},
                                 Request::MISUSE,
                                 MISUSED,
                                 IsEmpty(),
                                 misuse("zandorel: unexpected argument 'Hero\\.rank'")}));

// getline yields no empty extra line for a final newline, so the count is the number of printed
// lines. size() counts bytes, so each line must fit in 80 bytes.
TEST(CommandLineHelp, FitsOneTerminalScreen) {
    constexpr int SCREEN_LINES = 24;
    constexpr std::size_t SCREEN_COLUMNS = 80;
    const std::vector<const char*> help{"--help"};
    std::ostringstream out;
    std::ostringstream err;
    // The exit status is not checked here; only the text on out is measured.
    CommandLine(help).answer(out, err);
    std::istringstream lines(out.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), SCREEN_COLUMNS) << line;
    }
    EXPECT_LE(count, SCREEN_LINES);
}

}  // namespace
