// Held for its whole life by the one game that keeps its hero in a folder.
// A second game started in the same folder finds it claimed and keeps no
// hero, so that the two never overwrite each other's "Hero.save".
//
// The claim is a flock on "Hero.save.run" beside the save, taken without
// waiting. The system lets go of it when the process ends however it ends
// (kill -9 too), so a crash never leaves a folder claimed. As the roll's
// lock file, the run file stays in place, empty.
#pragma once

#include <filesystem>
#include <system_error>

#include "model/HeroSave.h"

class SaveFolderClaim {
public:
    explicit SaveFolderClaim(const std::filesystem::path& save = HERO_SAVE_FILE);
    ~SaveFolderClaim();
    SaveFolderClaim(const SaveFolderClaim&) = delete;
    SaveFolderClaim& operator=(const SaveFolderClaim&) = delete;

    static std::filesystem::path claimFileFor(const std::filesystem::path& save);

    bool claimed() const { return descriptor >= 0; }
    // Why the folder is not claimed: operation_would_block while another
    // live game holds it, else what kept the run file from being opened.
    std::error_code error() const { return failure; }

private:
    int descriptor = -1;
    std::error_code failure;
};
