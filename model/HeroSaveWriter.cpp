#include "model/HeroSaveWriter.h"

#include <utility>

HeroSaveWriter::HeroSaveWriter(HeroFiles files, Settled settled)
    : files_(std::move(files)),
      settled_(std::move(settled)),
      thread_([this](const std::stop_token& stop) { run(stop); }) {}

// The thread is stopped and joined as thread_ goes, before the members it uses.
HeroSaveWriter::~HeroSaveWriter() { flush(); }

void HeroSaveWriter::submit(SavedGame game) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(game);
    }
    wake_.notify_one();
}

HonourSaveResult HeroSaveWriter::flush() {
    std::unique_lock lock(mutex_);
    writeEnded_.wait(lock, [this] { return idle() && !announcing_; });
    return lastResult_;
}

HonourSaveResult HeroSaveWriter::lastResult() {
    const std::lock_guard lock(mutex_);
    return lastResult_;
}

bool HeroSaveWriter::busy() {
    const std::lock_guard lock(mutex_);
    return !idle();
}

void HeroSaveWriter::discardPendingAndWait() {
    std::unique_lock lock(mutex_);
    pending_.reset();
    writeEnded_.wait(lock, [this] { return !writing_; });
}

void HeroSaveWriter::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        // Wakes for a state, or for the stop once nothing is left to write.
        if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) return;
        SavedGame game = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        HonourSaveResult result = writeHeroSave(game, files_);
        lock.lock();
        writing_ = false;
        lastResult_ = std::move(result);
        announcing_ = settled_ && idle();
        writeEnded_.notify_all();
        if (!announcing_) continue;
        // Outside the lock: the call may ask the writer how it went.
        lock.unlock();
        settled_();
        lock.lock();
        announcing_ = false;
        writeEnded_.notify_all();
    }
}
