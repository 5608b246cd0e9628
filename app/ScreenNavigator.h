// The program's navigator: the one class that knows every screen, builds the
// one asked for and makes the switch. It keeps nothing between calls.
#pragma once

#include "screens/Navigator.h"

namespace engine {
class Scene;
}  // namespace engine

class ScreenNavigator final : public Navigator {
public:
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
};
