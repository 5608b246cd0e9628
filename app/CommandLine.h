// The game's two options. The game itself takes no argument; `--help` and
// `--version` print their answer and exit before any window opens, and
// anything else is a misuse, answered on stderr with the usage line.
#pragma once

#include <ostream>
#include <span>
#include <string>

class CommandLine {
public:
    enum class Request { PLAY, HELP, VERSION, MISUSE };

    static constexpr int EXIT_MISUSE = 2;

    // The arguments after the program's name.
    explicit CommandLine(std::span<const char* const> arguments);

    Request request() const { return request_; }

    // Prints what a request other than PLAY asks for (help and version on
    // `out`, a misuse on `err`) and returns the program's exit status.
    int answer(std::ostream& out, std::ostream& err) const;

private:
    Request request_ = Request::PLAY;
    // The argument that made it a misuse.
    std::string misused_;
};
