/*
 * Runs per-frame update entries and per-target timers for the director's loop. Update entries are
 * owned by updates_ (sorted) or pendingUpdates_ and found by target through updateByTarget_;
 * timers are shared_ptrs grouped in TimerTarget records owned by timerTargets_ and found through
 * timersByTarget_. Removal only sets a removed or cancelled flag, and compactUpdates and
 * compactTimers erase later: at once outside update(), otherwise when it ends, so the loops in
 * runUpdates and runTimers never see their vectors shrink. getSecondsUntilDue and getLatestDueBy
 * read the same state to tell the loop how long it may sleep.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

namespace engine {

// While removed is set the entry stays in its vector but is no longer mapped, so a pass in
// progress simply skips it until compactUpdates erases it.
struct Scheduler::UpdateEntry {
    const void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool removed = false;
    UpdatePace pace = UpdatePace::EveryFrame;
    Callback callback;
};

// elapsedSec below zero means the timer has not had its initialising tick; useDelay stays true
// only until the delayed first call has run.
struct Scheduler::Timer {
    Callback callback;
    std::string key;
    float intervalSec = 0.0F;
    float delaySec = 0.0F;
    unsigned int repeat = 0;
    bool runForever = false;
    bool useDelay = false;
    // -1 until the initialising tick
    float elapsedSec = -1.0F;
    unsigned int timesExecuted = 0;
    bool cancelled = false;
};

// The record is stable in memory because timerTargets_ holds it by unique_ptr; compactTimers drops
// it with its last timer.
struct Scheduler::TimerTarget {
    const void* target = nullptr;
    bool paused = false;
    // shared so that a timer survives its own cancellation while it runs
    std::vector<std::shared_ptr<Timer>> timers;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// With the same priority the existing callback is kept and the one passed in is dropped; a new
// priority needs a new entry, because updates_ is kept sorted and an entry is never moved in
// place.
void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback, UpdatePace pace) {
    const auto found = updateByTarget_.find(target);
    if (found != updateByTarget_.end()) {
        UpdateEntry& existing = *found->second;
        if (existing.priority == priority) {
            existing.removed = false;
            existing.paused = paused;
            existing.pace = pace;
            return;
        }
        existing.removed = true;
        updateByTarget_.erase(found);
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    entry->pace = pace;
    entry->callback = std::move(callback);
    // The map points at the pending entry, so pause, resume and unschedule reach it before it
    // joins updates_.
    updateByTarget_[target] = entry.get();
    pendingUpdates_.push_back(std::move(entry));
    // Inside update() the merge waits until the pass ends, so the range loop in runUpdates is not
    // invalidated.
    if (!updating_) compactUpdates();
}

void Scheduler::unscheduleUpdate(const void* target) {
    const auto found = updateByTarget_.find(target);
    if (found == updateByTarget_.end()) return;
    found->second->removed = true;
    updateByTarget_.erase(found);
    if (!updating_) compactUpdates();
}

bool Scheduler::isUpdateScheduled(const void* target) const { return updateByTarget_.contains(target); }

void Scheduler::schedule(Callback callback, const void* target, float intervalSec, unsigned int repeat, float delaySec,
                         bool paused, const std::string& key) {
    assert(target && "a timer needs a target");
    if (Timer* existing = findTimer(key, target)) {
        existing->intervalSec = intervalSec;
        return;
    }
    // A target that already has timers keeps its own paused state whatever `paused` says here.
    TimerTarget*& owner = timersByTarget_[target];
    if (!owner) {
        auto created = std::make_unique<TimerTarget>();
        created->target = target;
        created->paused = paused;
        owner = created.get();
        timerTargets_.push_back(std::move(created));
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->key = key;
    timer->intervalSec = intervalSec;
    timer->delaySec = delaySec;
    timer->repeat = repeat;
    timer->runForever = repeat == REPEAT_FOREVER;
    // With no positive delay, the first call waits intervalSec like every later one.
    timer->useDelay = delaySec > 0.0F;
    // When this runs inside a timer callback, runTimers re-reads the size and reaches this timer
    // in the same pass; that tick only initialises it.
    owner->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    // findTimer skips cancelled timers, so the same key can be scheduled again at once, even
    // before compaction.
    if (Timer* timer = findTimer(key, target)) timer->cancelled = true;
    if (!updating_) compactTimers();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    const auto found = timersByTarget_.find(target);
    if (found == timersByTarget_.end()) return;
    for (const auto& timer : found->second->timers) timer->cancelled = true;
    if (!updating_) compactTimers();
}

// Entries in both vectors are flagged, because a pending entry is not yet in updates_.
void Scheduler::unscheduleAll() {
    for (const auto& entry : updates_) entry->removed = true;
    for (const auto& entry : pendingUpdates_) entry->removed = true;
    updateByTarget_.clear();
    for (const auto& owner : timerTargets_) {
        for (const auto& timer : owner->timers) timer->cancelled = true;
    }
    if (!updating_) {
        compactUpdates();
        compactTimers();
    }
}

// A paused timer target is skipped by runTimers, so its timers gather no time until resumed; a
// target with no entry or timer is left alone.
void Scheduler::pauseTarget(const void* target) {
    if (const auto found = updateByTarget_.find(target); found != updateByTarget_.end()) {
        found->second->paused = true;
    }
    if (const auto found = timersByTarget_.find(target); found != timersByTarget_.end()) {
        found->second->paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    if (const auto found = updateByTarget_.find(target); found != updateByTarget_.end()) {
        found->second->paused = false;
    }
    if (const auto found = timersByTarget_.find(target); found != timersByTarget_.end()) {
        found->second->paused = false;
    }
}

// Queued functions run first, so what they change is seen by updates and timers in the same frame;
// pending entries are merged after updating_ is cleared and run from the next update.
void Scheduler::update(float dt) {
    updating_ = true;
    runQueuedFunctions();
    runUpdates(dt);
    runTimers(dt);
    updating_ = false;
    compactUpdates();
    compactTimers();
}

// The waker is copied under the lock but called after it is released, so a waker that calls back
// into the queue does not block on queueMutex_.
void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::function<void()> waker;
    {
        const std::lock_guard lock(queueMutex_);
        queuedFunctions_.push_back(std::move(function));
        functionsQueued_ = true;
        waker = waker_;
    }
    if (waker) waker();
}

void Scheduler::setWaker(std::function<void()> waker) {
    const std::lock_guard lock(queueMutex_);
    waker_ = std::move(waker);
}

// Taken out of the queue first, so that a call may queue another (for the
// next update) without waiting on the lock it would hold.
void Scheduler::runQueuedFunctions() {
    // The atomic flag skips the lock when nothing is queued; a function queued after the swap
    // waits for the next update.
    if (!functionsQueued_) return;
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(queueMutex_);
        due.swap(queuedFunctions_);
        functionsQueued_ = false;
    }
    for (const auto& function : due) function();
}

void Scheduler::runUpdates(float dt) {
    // Entries added meanwhile wait in pendingUpdates_, so the vector holds still.
    for (const auto& entry : updates_) {
        // OnWake entries run here like EveryFrame ones; pace only matters to getSecondsUntilDue.
        if (!entry->removed && !entry->paused) entry->callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Targets and timers added by callbacks are appended and reached later in
    // this pass; indices stay valid because nothing is erased until the end.
    for (std::size_t i = 0; i < timerTargets_.size(); ++i) {
        // Taken by reference: a callback that adds a target may reallocate timerTargets_, but the
        // record itself does not move.
        TimerTarget& owner = *timerTargets_[i];
        // The paused flag is re-read on each step, so a callback that pauses its own target stops
        // that target's remaining timers for this pass.
        for (std::size_t j = 0; j < owner.timers.size() && !owner.paused; ++j) {
            // A copy, not a reference: a callback that schedules on the same target may reallocate
            // owner.timers.
            const std::shared_ptr<Timer> timer = owner.timers[j];
            if (!timer->cancelled) tick(*timer, dt);
        }
    }
}

void Scheduler::tick(Timer& timer, float dt) {
    if (timer.elapsedSec < 0.0F) {
        timer.elapsedSec = 0.0F;
        return;
    }
    timer.elapsedSec += dt;
    if (timer.useDelay) {
        if (timer.elapsedSec < timer.delaySec) return;
        // With delaySec 1.0 and dt 0.4: ticks give 0 (initialising), 0.4, 0.8, then 1.2 fires with
        // 1.2 and carries 0.2 toward the interval.
        timer.callback(timer.elapsedSec);
        timer.elapsedSec -= timer.delaySec;
        timer.useDelay = false;
    } else {
        if (timer.elapsedSec < timer.intervalSec) return;
        // With intervalSec 0.5 and dt 0.3: elapsed reaches 0.3, then 0.6 fires with 0.6 and resets
        // to 0, so the extra 0.1 is lost.
        timer.callback(timer.elapsedSec);
        timer.elapsedSec = 0.0F;
    }
    if (timer.runForever) return;
    ++timer.timesExecuted;
    // With repeat 2 the calls raise timesExecuted to 1, 2 and 3, and the third call cancels:
    // repeat + 1 calls in all, a delayed first call included.
    if (timer.timesExecuted > timer.repeat) timer.cancelled = true;
}

float Scheduler::getSecondsUntilDue() const {
    if (functionsQueued_) return 0.0F;
    const auto needsEveryFrame = [](const auto& entry) {
        return !entry->removed && !entry->paused && entry->pace == UpdatePace::EveryFrame;
    };
    // pendingUpdates_ counts too, for a call made during update().
    if (std::ranges::any_of(updates_, needsEveryFrame) || std::ranges::any_of(pendingUpdates_, needsEveryFrame)) {
        return 0.0F;
    }
    float soonestSec = std::numeric_limits<float>::infinity();
    for (const auto& owner : timerTargets_) {
        if (owner->paused) continue;
        for (const auto& timer : owner->timers) {
            if (!timer->cancelled) soonestSec = std::min(soonestSec, secondsUntilDue(*timer));
        }
    }
    return soonestSec;
}

float Scheduler::getLatestDueBy(float limitSec) const {
    float latestSec = 0.0F;
    for (const auto& owner : timerTargets_) {
        if (owner->paused) continue;
        for (const auto& timer : owner->timers) {
            if (timer->cancelled) continue;
            const float dueSec = secondsUntilDue(*timer);
            // Timers due at 0.2, 0.5 and 2.0 with limitSec 1.0 give 0.5.
            if (dueSec <= limitSec) latestSec = std::max(latestSec, dueSec);
        }
    }
    return latestSec;
}

// Mirrors tick(): the initialising tick is due at once, then the delay or
// the interval counts from the time already gathered.
float Scheduler::secondsUntilDue(const Timer& timer) {
    if (timer.elapsedSec < 0.0F) return 0.0F;
    const float periodSec = timer.useDelay ? timer.delaySec : timer.intervalSec;
    // The clamp gives 0 for an overdue timer, for instance one whose interval was shortened by
    // schedule() below the time already gathered.
    return std::max(0.0F, periodSec - timer.elapsedSec);
}

void Scheduler::compactUpdates() {
    // Removed entries go first, so upper_bound searches only live, sorted entries.
    std::erase_if(updates_, [](const auto& entry) { return entry->removed; });
    for (auto& entry : pendingUpdates_) {
        if (entry->removed) continue;
        // After every entry of lower or equal priority: equal ones keep their
        // registration order.
        const auto position = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                               [](int priority, const auto& e) { return priority < e->priority; });
        updates_.insert(position, std::move(entry));
    }
    pendingUpdates_.clear();
}

void Scheduler::compactTimers() {
    for (auto& owner : timerTargets_) {
        std::erase_if(owner->timers, [](const auto& timer) { return timer->cancelled; });
        // Unmapping with the last timer means a later schedule() creates a fresh record that takes
        // its `paused` argument.
        if (owner->timers.empty()) timersByTarget_.erase(owner->target);
    }
    std::erase_if(timerTargets_, [](const auto& owner) { return owner->timers.empty(); });
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    const auto found = timersByTarget_.find(target);
    if (found == timersByTarget_.end()) return nullptr;
    for (const auto& timer : found->second->timers) {
        if (!timer->cancelled && timer->key == key) return timer.get();
    }
    return nullptr;
}

}  // namespace engine
