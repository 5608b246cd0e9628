#include "model/SaveFolderClaim.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr const char* CLAIM_SUFFIX = ".run";
constexpr mode_t CLAIM_FILE_MODE = 0666;  // narrowed by the umask, as any newly created file

}  // namespace

SaveFolderClaim::SaveFolderClaim(const std::filesystem::path& save) {
    const std::filesystem::path claimFile = claimFileFor(save);
    descriptor = ::open(claimFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, CLAIM_FILE_MODE);
    if (descriptor < 0) {
        failure = std::error_code(errno, std::generic_category());
        return;
    }
    int locked = 0;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        failure = std::error_code(errno, std::generic_category());
        ::close(descriptor);
        descriptor = -1;
    }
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
