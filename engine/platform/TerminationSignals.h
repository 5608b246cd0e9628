// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) end the
// program as closing its window does, so that it can put its affairs in
// order first. While an instance lives, the three signals are blocked in
// every thread and taken by a thread of their own, outside any signal
// handler: it marks the request and wakes the event loop with a quit event.
// A second signal while the first is being handled ends the program at once.
//
// Made before any other thread starts, since threads inherit the blocked set.
#pragma once

#include <atomic>
#include <csignal>
#include <thread>

namespace engine {

class TerminationSignals {
public:
    // The exit status of a program ended by a second signal: 128 + signal.
    static constexpr int SIGNAL_STATUS_BASE = 128;

    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // True once one of the signals arrived.
    bool requested() const { return requested_.load(); }

private:
    void watch();

    sigset_t signals_{};
    sigset_t previousMask_{};
    std::atomic<bool> requested_{false};
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

}  // namespace engine
