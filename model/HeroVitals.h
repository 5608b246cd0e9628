// What a mission changes of the hero: its health and its mine guard. Kept
// apart from the rest of the hero so that the minefield's model can hold it
// without the engine. Whoever shows them watches for their changes instead
// of reading them every frame.
#pragma once

#include <functional>
#include <vector>

class HeroVitals {
public:
    static constexpr float FULL_HEALTH = 1.0F;
    static constexpr float NO_HEALTH = 0.0F;
    using Watcher = std::function<void()>;
    using WatchId = int;

    // Every change of health during play goes through here so that it stays
    // within [NO_HEALTH, FULL_HEALTH], in single precision, and is told.
    void addHealth(float amount);
    // Arming an armed guard leaves it armed; guards do not stack.
    void armMineGuard();
    // Uses up the guard: whether it was armed.
    bool takeMineGuard();
    bool mineGuardArmed() const { return mineGuard; }

    // Called after every change made through the functions above. A watcher
    // must stop watching before it goes.
    WatchId watch(Watcher watcher);
    void stopWatching(WatchId id);

    // Written as they are only while nobody watches: a kept hero restored,
    // a test's setup.
    float health = FULL_HEALTH;
    bool mineGuard = false;

private:
    void tell() const;

    struct Watching {
        WatchId id = 0;
        Watcher watcher;
    };
    std::vector<Watching> watchers_;
    WatchId nextId_ = 0;
};
