// Root may write where permissions forbid it, so a test about permissions
// runs its body in a child process that has given up root for "nobody"
// (when the tests do not run as root, the child keeps the test's user).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged_child {

constexpr uid_t NOBODY = 65534;
constexpr int RAN = 0;
constexpr int NO_UNPRIVILEGED_USER = 3;

// What the body returned, or nothing when root could not be given up. The
// body must not use gtest's assertions: it runs in another process; it
// reports through the text it returns.
inline std::optional<std::string> run(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return "could not start the child process";
    }
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) ::_exit(NO_UNPRIVILEGED_USER);
        const std::string said = body();
        for (std::size_t sent = 0; sent < said.size();) {
            const ssize_t written = ::write(channel[1], said.data() + sent, said.size() - sent);
            if (written <= 0) break;
            sent += static_cast<std::size_t>(written);
        }
        // Skips the destructors and exit handlers that belong to the parent.
        ::_exit(RAN);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "the child process failed";
    if (WEXITSTATUS(status) == NO_UNPRIVILEGED_USER) return std::nullopt;
    return said;
}

}  // namespace unprivileged_child
