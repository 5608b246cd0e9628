#include "model/HeroSave.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

#include "model/FileLock.h"
#include "model/HeroState.h"

namespace {

constexpr const char* SET_ASIDE_SUFFIX = ".bad-";

atomic_file::BeforeReplaceHook beforeReplaceHook;
atomic_file::BeforeRemoveHook beforeRemoveHook;

using Failure = atomic_file::Result;

// Both files at the end of their links: the lock and every write go there.
struct Paths {
    std::filesystem::path roll;
    std::filesystem::path save;
};

Paths resolved(const HeroFiles& files) {
    return {atomic_file::followLinks(files.roll), atomic_file::followLinks(files.save)};
}

std::error_code lastError() { return {errno, std::generic_category()}; }

// "Hero.save" as it is on the disk now.
struct SaveFile {
    bool missing = false;
    std::error_code readError;  // set when the file is there but cannot be read
    HeroSaveContent content;
};

// Reads no more than one byte past the largest save, so that a file of any
// size is refused in bounded time. Opened without blocking, so that a pipe
// in its place does not hang the game.
std::optional<std::string> readBounded(const std::filesystem::path& path, std::error_code& error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        error = lastError();
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        error = lastError();
    else if (!S_ISREG(status.st_mode))
        error = std::make_error_code(std::errc::not_supported);
    if (error) {
        ::close(descriptor);
        return std::nullopt;
    }
    std::string content(hero_save_format::MAX_BYTES + 1, '\0');
    std::size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t got = ::read(descriptor, content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = lastError();
            ::close(descriptor);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    content.resize(filled);
    return content;
}

SaveFile readSave(const std::filesystem::path& path) {
    SaveFile file;
    std::error_code error;
    const std::optional<std::string> text = readBounded(path, error);
    if (!text) {
        const bool missing = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
        file.missing = missing;
        if (!missing) file.readError = error;
        return file;
    }
    file.content = readHeroSave(*text);
    return file;
}

Failure lockFailure(const FileLock& lock) { return atomic_file::Failure{lock.failure(), lock.error()}; }

// Every writer of "Hero.save" holds the roll's lock while it replaces the
// file: once the lock is had, a temporary file beside the save was left by a
// game killed in the middle of a save.
void removeLeftovers(const Paths& paths, [[maybe_unused]] const FileLock& held) {
    assert(held.held() && "take the roll's FileLock first");
    atomic_file::removeTemporaries(paths.save);
}

// Puts the record of a fallen form on the roll unless it is there already.
// Other games may have appended since the count was taken, so the record is
// looked for from there on; a roll that has fewer records by now was started
// anew, and is searched whole.
Failure confirmRecord(const FallenHero& fallen, const Paths& paths, const FileLock& lock) {
    const std::vector<HonourRecord> records = loadHonourRoll(paths.roll);
    const auto countBefore = static_cast<std::size_t>(fallen.rollCountBefore);
    const auto from = records.begin() + static_cast<std::ptrdiff_t>(countBefore <= records.size() ? countBefore : 0);
    if (std::find(from, records.end(), fallen.record) != records.end()) return std::nullopt;
    HonourSaveResult appended = appendHonourRecord(fallen.record, paths.roll, lock);
    if (!appended.stored) return atomic_file::Failure{std::move(appended.reason), appended.error};
    return std::nullopt;
}

// The rest of a death that a crash or a failure interrupted after its
// fallen form was written.
Failure finishDeath(const FallenHero& fallen, const Paths& paths, const FileLock& lock) {
    if (Failure failure = confirmRecord(fallen, paths, lock)) return failure;
    return atomic_file::remove(paths.save, beforeRemoveHook);
}

// Before "Hero.save" is overwritten, the record of a fallen form in it must
// be on the roll: it would be lost otherwise. The form itself need not be
// removed first, which a folder where files can only be rewritten in place
// does not allow.
Failure confirmAnyRecord(const SaveFile& file, const Paths& paths, const FileLock& lock) {
    if (!file.content.fallen) return std::nullopt;
    return confirmRecord(*file.content.fallen, paths, lock);
}

HonourSaveResult reported(Failure failure, const char* what) {
    if (!failure) return {true, {}, {}};
    engine::report(what, failure->text);
    return {false, std::move(failure->text), failure->error};
}

Failure writeLocked(const SavedGame& game, const Paths& paths) {
    const FileLock lock(paths.roll);
    if (!lock.held()) return lockFailure(lock);
    removeLeftovers(paths, lock);
    if (Failure failure = confirmAnyRecord(readSave(paths.save), paths, lock)) return failure;
    return atomic_file::replace(paths.save, serializeHeroSave(game), beforeReplaceHook);
}

Failure removeLocked(const Paths& paths) {
    const FileLock lock(paths.roll);
    if (!lock.held()) return lockFailure(lock);
    removeLeftovers(paths, lock);
    const SaveFile file = readSave(paths.save);
    if (file.content.fallen) return finishDeath(*file.content.fallen, paths, lock);
    return atomic_file::remove(paths.save, beforeRemoveHook);
}

HonourSaveResult recordDeathLocked(const HonourRecord& record, const Paths& paths, const FileLock& lock) {
    constexpr const char* NOT_STORED = "The fallen hero's record was not stored: ";
    const SaveFile file = readSave(paths.save);
    if (Failure failure = confirmAnyRecord(file, paths, lock)) return reported(std::move(failure), NOT_STORED);
    if (file.missing) return appendHonourRecord(record, paths.roll, lock);

    const FallenHero fallen{record, static_cast<int>(loadHonourRoll(paths.roll).size())};
    if (Failure failure = atomic_file::replace(paths.save, serializeFallenHero(fallen), beforeReplaceHook)) {
        return reported(std::move(failure), NOT_STORED);
    }
    HonourSaveResult appended = appendHonourRecord(record, paths.roll, lock);
    if (!appended.stored) return appended;
    // The record is stored; a fallen form that stays is finished later.
    if (Failure failure = atomic_file::remove(paths.save, beforeRemoveHook)) {
        engine::report("The fallen hero is on the roll but ", paths.save.string(),
                       " is not yet removed: ", failure->text);
    }
    return appended;
}

HeroSaveLoad setAside(const std::filesystem::path& path, const std::string& refusal) {
    const atomic_file::MovedAside aside = atomic_file::moveAside(path, SET_ASIDE_SUFFIX);
    if (aside.error) {
        engine::report(path.string(), " could not be read (", refusal, ") nor moved aside: ", aside.error.message(),
                       "; no hero is kept");
        return {};
    }
    engine::report(path.string(), " could not be read (", refusal, "); kept as ", aside.path.string());
    return {HeroSaveLoad::Status::SET_ASIDE, std::nullopt, aside.path};
}

// Says what a file that is there but offers no hero is, and acts on it.
HeroSaveLoad settle(const SaveFile& file, const Paths& paths, const FileLock& lock) {
    if (file.missing) return {};
    if (file.readError) {
        engine::report("could not read ", paths.save.string(), ": ", file.readError.message());
        return {};
    }
    if (file.content.game) return {HeroSaveLoad::Status::LOADED, file.content.game, {}};
    if (file.content.fallen) {
        if (Failure failure = finishDeath(*file.content.fallen, paths, lock)) {
            engine::report("A fallen hero's death could not be finished: ", failure->text);
        }
        return {};
    }
    return setAside(paths.save, file.content.refusal);
}

}  // namespace

HeroSaveLoad loadHeroSave(const HeroFiles& files) {
    const Paths paths = resolved(files);
    const SaveFile file = readSave(paths.save);
    if (file.missing) return {};
    if (file.content.game) return {HeroSaveLoad::Status::LOADED, file.content.game, {}};
    // Anything else changes files: under the lock, and from what is there
    // once the lock is had.
    const FileLock lock(paths.roll);
    if (!lock.held()) {
        engine::report(paths.save.string(), " offers no hero and cannot be dealt with now: ", lock.failure());
        return {};
    }
    removeLeftovers(paths, lock);
    return settle(readSave(paths.save), paths, lock);
}

HonourSaveResult writeHeroSave(const SavedGame& game, const HeroFiles& files) {
    return reported(writeLocked(game, resolved(files)), "The kept hero was not saved: ");
}

HonourSaveResult removeHeroSave(const HeroFiles& files) {
    return reported(removeLocked(resolved(files)), "The kept hero was not dropped: ");
}

HonourSaveResult recordDeath(const HeroState& hero, const HeroFiles& files) {
    const Paths paths = resolved(files);
    const FileLock lock(paths.roll);
    if (!lock.held()) return reported(lockFailure(lock), "The fallen hero's record was not stored: ");
    removeLeftovers(paths, lock);
    return recordDeathLocked(honourRecordOf(hero), paths, lock);
}

namespace hero_save_testing {

void setBeforeReplaceHook(atomic_file::BeforeReplaceHook hook) { beforeReplaceHook = std::move(hook); }

void setBeforeRemoveHook(atomic_file::BeforeRemoveHook hook) { beforeRemoveHook = std::move(hook); }

}  // namespace hero_save_testing
