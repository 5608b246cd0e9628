// Writes the kept hero off the frame: the game hands over its newest state
// and goes on; a thread of the writer's own serializes it and writes it with
// writeHeroSave.
//
// Only the newest state matters: one submitted while an older one still
// waits replaces it, so a slow disk never makes the writes pile up. One
// write runs at a time, in the order the states were submitted.
//
// Death and dropping the hero: a write that lands after recordDeath or
// removeHeroSave would bring the hero back. The game calls
// discardPendingAndWait() first, then recordDeath / removeHeroSave, all on
// its own thread, and submits nothing for that hero afterwards.
//
// Thread-safe: any thread may call any member; the destructor must not race
// the other members. The settled call, if given, runs on the writer's own
// thread each time it falls idle with a new outcome stored.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "model/HeroSave.h"
#include "model/SavedGame.h"

class HeroSaveWriter {
public:
    using Settled = std::function<void()>;

    explicit HeroSaveWriter(HeroFiles files = {}, Settled settled = {});
    // Flushes: everything submitted is on the disk before the game goes.
    ~HeroSaveWriter();
    HeroSaveWriter(const HeroSaveWriter&) = delete;
    HeroSaveWriter& operator=(const HeroSaveWriter&) = delete;

    // Queues `game` to be written, in place of any state still waiting.
    void submit(SavedGame game);

    // Waits until every submitted state is written and its settled call made
    // (on quit, on close, on a signal); the outcome of the last write, or a
    // stored result when none was ever made.
    HonourSaveResult flush();

    // The outcome of the last write that ended, without waiting; a stored
    // result while none has.
    HonourSaveResult lastResult();

    // Whether a state waits or is being written.
    bool busy();

    // Drops the waiting state and waits for a write under way to end, so
    // that nothing this writer was given lands afterwards.
    void discardPendingAndWait();

private:
    void run(const std::stop_token& stop);
    bool idle() const { return !pending_ && !writing_; }

    const HeroFiles files_;
    const Settled settled_;
    std::mutex mutex_;
    std::condition_variable_any wake_;  // a state was submitted, or the writer stops
    std::condition_variable writeEnded_;
    std::optional<SavedGame> pending_;
    bool writing_ = false;
    bool announcing_ = false;  // the settled call is being made
    HonourSaveResult lastResult_{true, {}, {}};
    // Last, so that it starts once the members above exist and is joined
    // before they go.
    std::jthread thread_;
};
