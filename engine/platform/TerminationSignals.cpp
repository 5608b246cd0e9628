#include "engine/platform/TerminationSignals.h"

#include <SDL.h>
#include <pthread.h>
#include <unistd.h>

namespace engine {

TerminationSignals::TerminationSignals() {
    sigemptyset(&signals_);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&signals_, signal);
    pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
    watcher_ = std::thread([this] { watch(); });
}

// The watcher is woken by a signal of its own kind, sent to it alone.
TerminationSignals::~TerminationSignals() {
    stopping_ = true;
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void TerminationSignals::watch() {
    for (;;) {
        int signal = 0;
        if (sigwait(&signals_, &signal) != 0) continue;
        if (stopping_) return;
        if (requested_.exchange(true)) _exit(SIGNAL_STATUS_BASE + signal);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // Fails harmlessly when no window was opened: the run loop also reads
        // requested() on its own.
        SDL_PushEvent(&quit);
    }
}

}  // namespace engine
