// Held for its whole life by the one game that keeps its hero in a folder.
// A second game started in the same folder finds it claimed and keeps no
// hero, so that the two never overwrite each other's "Hero.save".
//
// The claim is a flock on "Hero.save.run" beside the save, taken without
// waiting. The system lets go of it when the process ends however it ends
// (kill -9 too), so a crash never leaves a folder claimed. As the roll's
// lock file, the run file stays in place, empty. A run file this game may
// not write (left by a game run as root, say) is locked through a read-only
// descriptor, which flock takes as well.
//
// A folder that cannot be claimed for any other reason than a second game
// (one that may not be written, say) is no sign of another game: whoever
// holds the claim says why no hero will be kept there.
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
    bool heldByAnotherGame() const { return failure == std::errc::operation_would_block; }
    // Why a hero will not be kept here, as far as can be told at the claim:
    // the claim's own error, or, claimed, why no file can be made beside the
    // save while the save itself cannot be rewritten in place. Empty when it
    // will be kept. Reported on stderr when the claim is taken.
    std::error_code notKeptBecause() const { return notKept; }

private:
    void openClaimFile(const std::filesystem::path& claimFile);
    void lock();

    int descriptor = -1;
    std::error_code failure;
    std::error_code notKept;
};
