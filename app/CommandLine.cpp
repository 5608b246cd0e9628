/*
 * Parses the arguments after the program's name into one request, then answers it. The constructor
 * reads them left to right: help and version set the request only while it is still PLAY, and any
 * other argument ends the scan as a misuse. answer() prints the translated help, the version, or
 * the misuse line followed by the help text's first line, and returns the exit status.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "common/Translation.h"

namespace {

constexpr std::string_view HELP_OPTION = "--help";
constexpr std::string_view VERSION_OPTION = "--version";

// The first line is also the reminder after a misuse. One screen at most.
// Written in English, as it was before the game spoke other languages, so
// that scripts reading it in the C locale see the same text.
constexpr const char* HELP_TEXT =
    N_("Usage: zandorel [--help | --version]\n"
       "Minesweeper as a small role-playing game, played in its window with the\n"
       "mouse and a few keys; zandorel(6) lists them.\n"
       "\n"
       "  --help     print this help and exit\n"
       "  --version  print the version and exit\n"
       "\n"
       "The honour roll of fallen heroes, Hero.rank, and the living hero, Hero.save,\n"
       "are kept in the folder the game is started from. The desktop entry starts\n"
       "it in $XDG_DATA_HOME/zandorel\n"
       "(~/.local/share/zandorel when XDG_DATA_HOME is not set).\n");
constexpr const char* UNKNOWN_OPTION = N_("unknown option");
constexpr const char* UNEXPECTED_ARGUMENT = N_("unexpected argument");

// Keeps the newline, so the usage line that closes a misuse message ends its own line.
std::string_view firstLine(std::string_view text) { return text.substr(0, text.find('\n') + 1); }

}  // namespace

CommandLine::CommandLine(std::span<const char* const> arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == HELP_OPTION || argument == VERSION_OPTION) {
            // The first of the two options wins: "--version --help" stays VERSION.
            if (request_ == Request::PLAY) request_ = argument == HELP_OPTION ? Request::HELP : Request::VERSION;
            continue;
        }
        // A misuse overrides an earlier option, so "--help x" answers the misuse of "x".
        request_ = Request::MISUSE;
        misused_ = argument;
        return;
    }
}

int CommandLine::answer(std::ostream& out, std::ostream& err) const {
    switch (request_) {
        case Request::HELP: out << tr(HELP_TEXT); return EXIT_SUCCESS;
        case Request::VERSION: out << "zandorel " << ZANDOREL_VERSION << '\n'; return EXIT_SUCCESS;
        case Request::MISUSE:
            // An argument starting with '-' counts as an unknown option, anything else as an
            // unexpected argument: "-v" gives "zandorel: unknown option '-v'".
            err << "zandorel: " << tr(misused_.starts_with('-') ? UNKNOWN_OPTION : UNEXPECTED_ARGUMENT) << " '"
                << misused_ << "'\n"
                << firstLine(tr(HELP_TEXT));
            return EXIT_MISUSE;
        case Request::PLAY: break;
    }
    // PLAY prints nothing and reports success.
    return EXIT_SUCCESS;
}
