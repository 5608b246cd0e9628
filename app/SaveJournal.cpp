#include "app/SaveJournal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "model/HeroSave.h"

namespace {

// Numbered per process: a game started again in the same folder adds to the
// journal of the one before.
constexpr const char* ENTRY_FORMAT = "%d-%06d.save";
constexpr std::size_t ENTRY_NAME_SIZE = 32;

}  // namespace

void SaveJournal::startFromEnvironment() {
    const char* folder = std::getenv(VARIABLE);
    if (folder == nullptr || *folder == '\0') return;
    const std::filesystem::path journal(folder);
    hero_save_testing::setBeforeReplaceHook([journal](const std::filesystem::path& temporaryFile) {
        static std::atomic<int> entries{0};
        char name[ENTRY_NAME_SIZE];
        std::snprintf(name, sizeof name, ENTRY_FORMAT, static_cast<int>(getpid()), ++entries);
        std::error_code error;
        std::filesystem::copy_file(temporaryFile, journal / name, std::filesystem::copy_options::overwrite_existing,
                                   error);
        // The journal only watches: a copy that failed does not stop the save.
        return std::error_code{};
    });
}
