// Loading that overlaps start-up: a sprite sheet decoding or a text
// rendering while the window opens. The work runs on a thread of its own at
// a lower priority, so that the thread opening the window keeps its core on
// a two-core machine; once the caller waits for the result, nothing else of
// ours competes with it.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <future>
#include <utility>

namespace engine {

// Nice values run from -20 to 19; ten yields a core to normal work without
// starving the load on a busy machine.
inline constexpr int BACKGROUND_LOAD_NICENESS = 10;

template <typename Work>
auto loadInBackground(Work work) -> std::future<decltype(work())> {
    return std::async(std::launch::async, [work = std::move(work)]() mutable {
        // On Linux a thread's niceness is its own; failing to lower it only
        // loses the head start.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), BACKGROUND_LOAD_NICENESS);
        return work();
    });
}

}  // namespace engine
