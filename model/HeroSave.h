// The kept hero, "Hero.save": written beside the honour roll, under the
// roll's FileLock, replaced whole (see AtomicFile.h), read strictly (see
// HeroSaveFormat.h). Only the game holding the folder's SaveFolderClaim
// writes it. Temporary files that a game killed in the middle of a save left
// beside it are removed by the next change made under the lock.
//
// Death, the one step that changes both files. Under the roll's lock:
//   (a) "Hero.save" is replaced by the fallen form: the hero's record and
//       the number of records the roll holds at that moment;
//   (b) the record is appended to the roll;
//   (c) "Hero.save" is removed.
// A crash before (a) lands leaves the hero kept as last written, and the
// roll without it: the death never happened. From (a) on, the file is never
// offered as a hero again; whoever next reads or writes it under the lock
// finishes the step: the record is appended unless a record equal to it is
// already on the roll at or after the count it holds (other games may have
// appended since), and the file is removed, or overwritten by the next
// kept hero once the record is there. So no crash ever leaves a kept hero
// who is on the roll, loses the record or appends it twice. Where files can
// only be rewritten in place (a folder the game may not write), (c) fails
// and the fallen form stays until the next write overwrites it.
#pragma once

#include <filesystem>
#include <optional>

#include "model/AtomicFile.h"
#include "model/HeroSaveFormat.h"
#include "model/HonourRoll.h"
#include "model/SavedGame.h"

struct HeroState;

// Relative on purpose, as the roll: beside it in the working directory.
inline constexpr const char* HERO_SAVE_FILE = "Hero.save";

struct HeroFiles {
    std::filesystem::path roll = HONOUR_ROLL_FILE;
    std::filesystem::path save = HERO_SAVE_FILE;
};

struct HeroSaveLoad {
    enum class Status {
        NONE,      // no kept hero (no file, or a death it finished)
        LOADED,    // `game` holds the kept hero
        SET_ASIDE  // the file failed a check and was moved to `setAsidePath`
    } status = Status::NONE;
    std::optional<SavedGame> game;
    std::filesystem::path setAsidePath;
};

// The kept hero, if there is one. A file that fails any check (damaged,
// truncated, written by a later version) is renamed aside as
// "Hero.save.bad-<date>", never over an earlier one, with a line on stderr.
// A fallen form left by a crash is finished (see above) and gives NONE.
HeroSaveLoad loadHeroSave(const HeroFiles& files = {});

// Replaces the kept hero by `game`. A fallen form still there has its
// record put on the roll first, so that it is not lost. A failure is also
// written as one line on stderr.
HonourSaveResult writeHeroSave(const SavedGame& game, const HeroFiles& files = {});

// Drops the kept hero (the player made a new one instead); a fallen form is
// finished instead of dropped.
HonourSaveResult removeHeroSave(const HeroFiles& files = {});

// Puts the fallen hero on the roll and drops the kept hero, in the order
// above. With no "Hero.save" it only appends. Only for the game holding the
// SaveFolderClaim: another game's "Hero.save" is not its own, and it
// appends with appendHonourRecord instead. `stored` tells whether the record
// reached the roll; if it did not, the hero stays kept as last written, or
// its fallen form stays to be finished later.
HonourSaveResult recordDeath(const HeroState& hero, const HeroFiles& files = {});

namespace hero_save_testing {

// As honour_roll_testing's hook, for each replacement and removal of
// "Hero.save". The game never sets them; reset with nullptr.
void setBeforeReplaceHook(atomic_file::BeforeReplaceHook hook);
void setBeforeRemoveHook(atomic_file::BeforeRemoveHook hook);

}  // namespace hero_save_testing
