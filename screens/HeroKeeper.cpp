#include "screens/HeroKeeper.h"

#include <cassert>
#include <utility>

#include "common/Translation.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "hud/Stuff.h"
#include "model/HeroState.h"
#include "model/HonourRoll.h"
#include "screens/Navigator.h"
#include "screens/NotSavedNotice.h"

using namespace engine;

namespace {

HeroKeeper* instance = nullptr;

std::vector<SavedItem> carriedItemsOf(const HeroState& hero) {
    std::vector<SavedItem> items;
    for (const RefPtr<Node>& carried : hero.carriedItems) {
        if (const auto* item = dynamic_cast<const Stuff*>(carried.get())) items.push_back({item->entryName});
    }
    return items;
}

// Between missions only the order of the items matters: the next bag takes
// them into its lowest free slots.
void keepOnlyTheOrder(std::vector<SavedItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = SavedItem{items[i].name, static_cast<int>(i)};
}

}  // namespace

HeroKeeper::HeroKeeper(LivingHero living, HeroFiles heroFiles)
    : livingHero(std::move(living)), files(std::move(heroFiles)), claim(files.save) {
    assert(instance == nullptr && "one keeper per game");
    instance = this;
    if (claim.heldByAnotherGame()) {
        noticeText = tr(OTHER_GAME_TEXT);
        return;
    }
    // A folder that cannot be claimed for another reason still offers its
    // kept hero, to be played without being saved again.
    if (claim.claimed()) writer = std::make_unique<HeroSaveWriter>(files, tellWatcherOnGameThread);
    HeroSaveLoad load = loadHeroSave(files);
    if (load.status == HeroSaveLoad::Status::SET_ASIDE)
        noticeText = tr(SET_ASIDE_TEXT) + load.setAsidePath.filename().string();
    keptGame = std::move(load.game);
    if (const std::error_code cause = claim.notKeptBecause()) noticeText = not_saved_notice::text(cause);
}

HeroKeeper::~HeroKeeper() {
    flush();
    instance = nullptr;
}

HeroKeeper* HeroKeeper::current() { return instance; }

void HeroKeeper::continueKept() {
    if (!keptGame) return;
    const SavedGame saved = std::move(*keptGame);
    keptGame.reset();
    keptHeroInPlay = true;
    Navigator& navigator = Navigator::current();
    navigator.heroBegins(heroFrom(saved));
    if (!saved.mission || !navigator.toKeptMission(*saved.mission, saved.items)) navigator.toTitle();
}

void HeroKeeper::dropKept() {
    keptGame.reset();
    if (!writer) return;
    writer->discardPendingAndWait();
    removeHeroSave(files);
}

void HeroKeeper::keep() {
    const HeroState* hero = livingHero();
    if (!writer || hero == nullptr) return;
    writer->submit(snapshot(*hero, missionInPlay));
}

void HeroKeeper::flush() {
    if (writer) writer->flush();
}

HeroKeeper::KeepingNews HeroKeeper::keepingNews() {
    if (instance == nullptr || !instance->writer) return {};
    const HonourSaveResult last = instance->writer->lastResult();
    if (!last.stored) {
        instance->toldFailing = true;
        return {KeepingNews::Kind::FAILS, last.error};
    }
    if (!instance->toldFailing) return {};
    instance->toldFailing = false;
    return {KeepingNews::Kind::WORKS_AGAIN, {}};
}

void HeroKeeper::watchWrites(std::function<void()> watcher) { writeWatcher = std::move(watcher); }

// The writer settles on its own thread; the screen hears of it at the next
// frame, woken for it, and never between frames.
void HeroKeeper::tellWatcherOnGameThread() {
    Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
        if (writeWatcher) writeWatcher();
    });
}

bool HeroKeeper::writing() { return instance != nullptr && instance->writer && instance->writer->busy(); }

void HeroKeeper::keepNow() {
    if (instance != nullptr) instance->keep();
}

void HeroKeeper::setMissionInPlay(const KeptMission* mission) {
    if (instance != nullptr) instance->missionInPlay = mission;
}

void HeroKeeper::missionGone(const KeptMission* mission) {
    if (instance != nullptr && instance->missionInPlay == mission) instance->missionInPlay = nullptr;
}

HonourSaveResult HeroKeeper::recordDeath(const HeroState& hero) {
    if (instance == nullptr) return appendHonourRecord(hero);
    // Without the claim another game keeps its hero here: only the roll is
    // ours. Unless the hero is the kept one, continued where no game could
    // claim the folder: its kept copy must not outlive its record.
    const bool keptHero = std::exchange(instance->keptHeroInPlay, false);
    if (!instance->writer && !keptHero) return appendHonourRecord(hero, instance->files.roll);
    if (instance->writer) instance->writer->discardPendingAndWait();
    return ::recordDeath(hero, instance->files);
}

SavedGame HeroKeeper::snapshot(const HeroState& hero, const KeptMission* mission) {
    SavedGame saved{hero.name,         hero.rank,         hero.noItems,     hero.mineGuard,    hero.health,
                    hero.minesCleared, hero.totalSeconds, hero.totalPoints, hero.missionCount, {},
                    std::nullopt};
    // Every item the hero holds is kept, wherever it is at this moment: in
    // the bag, or handed to the hero while the menu is over the mission.
    if (mission != nullptr) {
        saved.mission = mission->savedMission();
        saved.items = mission->savedItems(hero);
    } else {
        saved.items = carriedItemsOf(hero);
    }
    if (!saved.mission) keepOnlyTheOrder(saved.items);
    return saved;
}

std::unique_ptr<HeroState> HeroKeeper::heroFrom(const SavedGame& saved) {
    auto hero = std::make_unique<HeroState>(saved.name);
    hero->rank = saved.rank;
    hero->noItems = saved.noItems;
    hero->mineGuard = saved.mineGuard;
    hero->health = saved.health;
    hero->minesCleared = saved.minesCleared;
    hero->totalSeconds = saved.totalSeconds;
    hero->totalPoints = saved.totalPoints;
    hero->missionCount = saved.missionCount;
    if (saved.mission) return hero;
    for (const SavedItem& item : saved.items) {
        const ItemDef* entry = Stuff::catalogueEntry(item.name);
        Stuff* carried = entry == nullptr ? nullptr : Stuff::createKept(*entry);
        if (carried != nullptr) hero->carriedItems.emplace_back(carried);
    }
    return hero;
}
