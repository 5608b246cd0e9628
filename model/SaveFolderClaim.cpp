#include "model/SaveFolderClaim.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/Log.h"

#include "model/AtomicFile.h"

namespace {

constexpr const char* CLAIM_SUFFIX = ".run";
constexpr mode_t CLAIM_FILE_MODE = 0666;  // narrowed by the umask, as any newly created file

std::error_code lastError() { return {errno, std::generic_category()}; }

// This game may not create or write the file; it may still open it to read.
bool isDenied(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS; }

// Whether this game may make a file in the folder, or else write the file
// itself; as the save is written (see AtomicFile.h).
std::error_code writeError(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return {};
    const std::error_code folderError = lastError();
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0) return {};
    return folderError;
}

}  // namespace

SaveFolderClaim::SaveFolderClaim(const std::filesystem::path& save) {
    const std::filesystem::path claimFile = claimFileFor(save);
    openClaimFile(claimFile);
    if (claimed()) lock();
    if (heldByAnotherGame()) return;
    if (!claimed()) {
        notKept = failure;
        engine::report("could not claim the folder through ", claimFile.string(), ": ", failure.message(),
                       "; no hero will be saved");
        return;
    }
    // The save is written where its links lead.
    const std::filesystem::path written = atomic_file::followLinks(save);
    notKept = writeError(written);
    if (notKept) engine::report(written.string(), " cannot be written: ", notKept.message(), "; no hero will be saved");
}

SaveFolderClaim::~SaveFolderClaim() {
    if (descriptor < 0) return;
    // Explicitly, in case a child process shares the descriptor.
    ::flock(descriptor, LOCK_UN);
    ::close(descriptor);
}

std::filesystem::path SaveFolderClaim::claimFileFor(const std::filesystem::path& save) {
    return save.string() + CLAIM_SUFFIX;
}

void SaveFolderClaim::openClaimFile(const std::filesystem::path& claimFile) {
    descriptor = ::open(claimFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, CLAIM_FILE_MODE);
    if (descriptor >= 0) return;
    failure = lastError();
    if (!isDenied(failure.value())) return;
    descriptor = ::open(claimFile.c_str(), O_RDONLY | O_CLOEXEC);
    // With no run file to open either, the refusal to create one is the
    // reason to tell, not the missing file.
    if (descriptor >= 0) failure.clear();
}

void SaveFolderClaim::lock() {
    int locked = 0;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return;
    failure = lastError();
    ::close(descriptor);
    descriptor = -1;
}
