// The program's navigator: the one class that knows every screen, builds the
// one asked for and makes the switch. Between calls it keeps only the living
// hero, which it owns and hands to the screens it builds.
#pragma once

#include <memory>

#include "model/HeroState.h"
#include "screens/Navigator.h"

namespace engine {
class Scene;
}  // namespace engine

class ScreenNavigator final : public Navigator {
public:
    // Null while no hero lives.
    const std::shared_ptr<HeroState>& hero() const { return hero_; }

    void heroBegins(std::unique_ptr<HeroState> hero) override;
    void heroFell() override;
    void toTitle() override;
    void toHonourRoll() override;
    void toStats() override;
    void toHelp() override;
    void back() override;
    bool toNewMission(int mineCount, int rowCount, int columnCount) override;
    bool toKeptMission(const SavedMission& mission, const std::vector<SavedItem>& items) override;
    void toMissionMenu(int mineCount, int rowCount, int columnCount, std::function<void()> giveUp) override;
    Switch toMissionEnd(bool cleared, const MissionResults& results) override;

private:
    static bool replaceWith(engine::Scene* scene);

    std::shared_ptr<HeroState> hero_;
};
