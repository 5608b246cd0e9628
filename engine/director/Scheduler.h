// Per-frame updates and interval timers, stepped by the director once per
// frame.
//
// Order inside one update(dt): per-frame entries by ascending priority (equal
// priorities in registration order), then timers: targets in the order they
// first got a timer, each target's timers in the order they were scheduled.
//
// Timer rules the game's timing depends on:
// - a timer's first tick only initialises it: that tick's dt is lost;
// - a repeating timer fires at most once per frame, with the time elapsed
//   since its previous call, and drops the remainder;
// - a delayed first call keeps the remainder for the next one;
// - scheduling a key that is already scheduled on the target only changes
//   its interval (so re-arming a one-shot timer from inside its own callback
//   is lost: unschedule first);
// - a paused target's timers neither tick nor accumulate time.
//
// Waking: the application's loop sleeps until the director's next wake (the
// soonest deadline, joined with those a timer slack later); a
// per-frame entry either needs every frame (EveryFrame) or only re-reads
// state and runs on the frames that happen anyway (OnWake).
//
// Other threads: performFunctionInMainThread queues a call for the start of
// the next update and wakes the loop through the waker the director gives.
//
// Re-entrancy: callbacks may schedule, unschedule (themselves included) and
// destroy their target. Entries added during a pass run from the next pass
// for per-frame updates, and later in the same pass for timers (their first,
// initialising tick).
#pragma once

#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/nodes/UpdatePace.h"

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // repeat value for timers that never stop by themselves
    static constexpr unsigned int REPEAT_FOREVER = 0xFFFFFFFEU;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One per-frame entry per target: scheduling it again with the same
    // priority only refreshes its paused flag and its pace.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback,
                        UpdatePace pace = UpdatePace::EveryFrame);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // repeat = number of calls after the first (REPEAT_FOREVER for no end);
    // delaySec before the first call. `paused` applies when the target has
    // no timer yet.
    void schedule(Callback callback, const void* target, float intervalSec, unsigned int repeat, float delaySec,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Removes the target's timers and its per-frame entry.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(float dt);

    // Thread-safe: `function` runs on the loop's thread at the start of the
    // next update, after those queued before it, and the loop is woken for it.
    void performFunctionInMainThread(std::function<void()> function);
    // How another thread wakes the loop (empty: it cannot); thread-safe.
    void setWaker(std::function<void()> waker);

    // Seconds until an update or a timer would next do something: 0 while an
    // EveryFrame entry runs, a timer still has to start or a call is queued, infinity when
    // nothing is scheduled but OnWake entries and paused targets.
    float getSecondsUntilDue() const;
    // The latest moment, in seconds from now and not after `limitSec`, at
    // which a timer falls due; 0 when none does by then.
    float getLatestDueBy(float limitSec) const;

private:
    struct UpdateEntry;
    struct Timer;
    struct TimerTarget;

    void runQueuedFunctions();
    void runUpdates(float dt);
    void runTimers(float dt);
    static void tick(Timer& timer, float dt);
    static float secondsUntilDue(const Timer& timer);
    void compactUpdates();
    void compactTimers();
    Timer* findTimer(const std::string& key, const void* target) const;

    // Sorted by priority; entries added during a pass wait in pendingUpdates_.
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::unordered_map<const void*, UpdateEntry*> updateByTarget_;

    std::vector<std::unique_ptr<TimerTarget>> timerTargets_;
    std::unordered_map<const void*, TimerTarget*> timersByTarget_;

    bool updating_ = false;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queuedFunctions_;  // guarded by queueMutex_
    std::function<void()> waker_;                         // guarded by queueMutex_
    std::atomic<bool> functionsQueued_ = false;
};

}  // namespace engine
