// Keeps the living hero between runs in "Hero.save": what it carries, its
// totals and the mission in progress, so that quitting never costs a hero.
//
// The game's one keeper claims the folder when it is made: a second game
// started in the same folder keeps nothing, so the two never overwrite each
// other's hero; a folder no game can claim (one that cannot be written, say)
// offers its kept hero all the same, and says that it will not be saved. It
// reads the kept hero once, for the creation face to offer, and from then on
// writes the hero in play whenever asked (off the frame), keeping the last
// write's outcome for the game screen to tell; a hero that dies goes to the
// honour roll through it, so that no kept copy outlives the
// record.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "common/Translation.h"
#include "model/HeroSave.h"
#include "model/HeroSaveWriter.h"
#include "model/SaveFolderClaim.h"
#include "model/SavedGame.h"
#include "screens/KeptMission.h"

struct HeroState;

class HeroKeeper {
public:
    static constexpr const char* OTHER_GAME_TEXT = N_("另一个游戏正在这个文件夹运行，这个英雄不会被保存");
    static constexpr const char* SET_ASIDE_TEXT = N_("存档无法读取，已改名为 ");

    // Where the keeper finds the hero to write: the living one, null while
    // none lives. Asked at each write, so a hero that fell is never written.
    using LivingHero = std::function<const HeroState*()>;

    explicit HeroKeeper(LivingHero livingHero, HeroFiles files = {});
    // Writes what is still queued.
    ~HeroKeeper();
    HeroKeeper(const HeroKeeper&) = delete;
    HeroKeeper& operator=(const HeroKeeper&) = delete;

    // The keeper of the running game; null where none was made (most tests),
    // and then nothing is kept.
    static HeroKeeper* current();

    // The hero found at start, until it is continued or dropped.
    const std::optional<SavedGame>& kept() const { return keptGame; }
    // One line for the creation face: that nothing will be kept, and why; or
    // that a broken save was set aside. Empty when all is well.
    const std::string& notice() const { return noticeText; }
    // Makes the kept hero the living one and switches to where it goes on:
    // its mission as it was left, or the title face. Nothing without one.
    void continueKept();
    // The player made a new hero instead: the kept one is gone for good.
    void dropKept();

    // Writes the hero in play as it stands now, with the mission in play if
    // there is one; nothing without a hero or a claim on the folder.
    void keep();
    // Waits until everything kept is on disk: before the program ends.
    void flush();

    // What the player is to be told of keeping the hero: FAILS, with why,
    // while the last write failed; WORKS_AGAIN once, at the first look after
    // a write worked again; NOTHING otherwise, and always without a keeper.
    struct KeepingNews {
        enum class Kind { NOTHING, FAILS, WORKS_AGAIN } kind = Kind::NOTHING;
        std::error_code error;
    };
    static KeepingNews keepingNews();
    // Whether a write is queued or under way; false without a keeper.
    static bool writing();
    // Called on the game's thread, at the frame after the writer fell idle
    // with an outcome, so that the screen on show tells it; empty to stop.
    // It outlasts any one keeper: the screen watches whatever keeper the
    // game has.
    static void watchWrites(std::function<void()> watcher);

    // Each of these does nothing while no keeper exists.
    static void keepNow();
    static void setMissionInPlay(const KeptMission* mission);
    static void missionGone(const KeptMission* mission);
    // Appends the fallen hero's record to the honour roll and, with a
    // keeper, removes the kept copy, in an order that survives a crash.
    static HonourSaveResult recordDeath(const HeroState& hero);

    // The kept form of a hero and of the mission it plays (null between
    // missions), and back.
    static SavedGame snapshot(const HeroState& hero, const KeptMission* mission);
    static std::unique_ptr<HeroState> heroFrom(const SavedGame& saved);

private:
    LivingHero livingHero;
    HeroFiles files;
    SaveFolderClaim claim;
    std::unique_ptr<HeroSaveWriter> writer;  // null without the claim
    std::optional<SavedGame> keptGame;
    std::string noticeText;
    bool keptHeroInPlay = false;                 // the hero in play is the one continued, until it falls
    const KeptMission* missionInPlay = nullptr;  // the running scene or one under it
    bool toldFailing = false;             // the player was told keeping fails, and not yet that it works
    static void tellWatcherOnGameThread();

    static inline std::function<void()> writeWatcher;
};
