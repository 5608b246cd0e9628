// The one place through which a screen reaches another. Each destination is a
// function here; the program implements them all (app/ScreenNavigator) and
// installs that at launch, so no screen includes another to switch to it and
// the screens stay free of circles between them. The status bar and the board
// reach a destination through the game screen that holds them.
//
// The navigator also holds the living hero and hands it to each screen it
// builds; a screen tells it when a hero begins and when the hero falls, and
// never keeps the hero's life in its own hands.
//
// Without one installed, the first call stops the program with a line on
// stderr naming the fix: a switch with nowhere to go would leave the player
// on a dead screen in silence. A test installs one in its fixture, as the
// program does.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "hud/MissionResults.h"
#include "model/SavedGame.h"

struct HeroState;

class Navigator {
public:
    // A switch decided now and made later.
    using Switch = std::function<void()>;

    // The installed navigator; stops the program when there is none.
    static Navigator& current();
    // Replaces the installed navigator; null uninstalls it. The caller keeps
    // ownership and uninstalls it before it goes.
    static void install(Navigator* navigator);

    virtual ~Navigator() = default;

    // The hero made on the creation face, or a kept one continued, is the
    // living hero from now on, in place of any other.
    virtual void heroBegins(std::unique_ptr<HeroState> hero) = 0;
    // The living hero fell: no screen built from now on is handed it. The
    // screen it fell on holds it on through the fall's reveal.
    virtual void heroFell() = 0;

    // The title screen in place of the running one: its creation face while
    // no hero lives, its title face with one.
    virtual void toTitle() = 0;
    // The honour roll in place of the running screen.
    virtual void toHonourRoll() = 0;
    // The records pushed over the running screen (the title face, a
    // mission's end), which waits underneath as it is; their 返回 comes
    // back to it.
    virtual void toStats() = 0;
    // Help over the running screen, which waits underneath as it is.
    virtual void toHelp() = 0;
    // From a screen pushed over another (help, a mission's menu) back to the
    // one underneath.
    virtual void back() = 0;
    // A new mission of this setup in place of the running screen; false, with
    // nothing switched, when its screen cannot be built.
    virtual bool toNewMission(int mineCount, int rowCount, int columnCount) = 0;
    // A kept mission as it was left, with its bag's items; false, with
    // nothing switched, when its screen cannot be built.
    virtual bool toKeptMission(const SavedMission& mission, const std::vector<SavedItem>& items) = 0;
    // The running mission's pause menu, pushed over it; the mission waits
    // paused underneath. The menu calls `giveUp` before it leaves the mission
    // for another (a restart, the title).
    virtual void toMissionMenu(int mineCount, int rowCount, int columnCount, std::function<void()> giveUp) = 0;
    // The end screen of a mission, already recorded by the game screen. It is
    // built now; the returned switch shows it, a cleared one with a fade,
    // once the mission's last moments have been seen.
    virtual Switch toMissionEnd(bool cleared, const MissionResults& results) = 0;

protected:
    Navigator() = default;
    Navigator(const Navigator&) = default;
    Navigator& operator=(const Navigator&) = default;
};
