// How often a per-frame update needs the loop to run.
#pragma once

namespace engine {

enum class UpdatePace {
    // Changes something each frame: keeps the loop ticking at its interval.
    EveryFrame,
    // Only re-reads state: runs on frames that input, timers, actions or a
    // scene switch bring, and never wakes the loop by itself.
    OnWake,
};

}  // namespace engine
