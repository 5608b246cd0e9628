// The part of the hero-creation face that speaks of a kept hero: the button
// that continues it and one line of its state, under the name box; the line
// saying why nothing will be kept or that a broken save was set aside; and
// the question asked before a new hero replaces the kept one.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/nodes/Node.h"

#include "common/Translation.h"
#include "model/SavedGame.h"

namespace engine {
class LayerColor;
class Menu;
}  // namespace engine

class KeptHeroPanel : public engine::Node {
public:
    // Tags of the nodes within, each found again by its tag.
    enum Tag : int {
        TAG_CONTINUE = 852,
        TAG_SUMMARY = 853,
        TAG_NOTICE = 854,
        TAG_QUESTION = 855,
        TAG_ABANDON = 856,
        TAG_KEEP = 857,
    };
    static constexpr const char* CONTINUE_PREFIX = N_("继续：");
    static constexpr const char* ABANDON_PREFIX = N_("放弃 ");
    static constexpr const char* ABANDON_SUFFIX = N_("？");
    static constexpr const char* ABANDON_TEXT = N_("确定");
    static constexpr const char* KEEP_TEXT = N_("取消");

    // Either may be absent or empty; the panel then shows only the rest.
    static KeptHeroPanel* create(const std::optional<SavedGame>& kept, const std::string& notice,
                                 std::function<void()> onContinue);
    bool init(const std::optional<SavedGame>& kept, const std::string& notice, std::function<void()> onContinue);

    // "血量 85%  任务 3  总分 240"
    static std::string summaryLine(const SavedGame& kept);

    // Asks whether to give up the kept hero. The face's own controls are
    // switched off by `setFaceEnabled` while the question is shown; "确定"
    // then runs `onAbandon`.
    void askToAbandon(std::function<void()> onAbandon, std::function<void(bool)> setFaceEnabled);
    bool asking() const { return questionShade != nullptr; }

private:
    friend class engine::Creation;
    KeptHeroPanel() = default;
    using engine::Node::init;

    void addContinue(const SavedGame& kept);
    void addNotice(const std::string& notice);
    void addQuestionBox(engine::Node& shade);
    void closeQuestion();

    std::string keptName;
    std::function<void()> continueKept;
    std::function<void(bool)> faceEnabler;
    engine::Menu* continueMenu = nullptr;  // a child
    // The question's shade, this panel's child while the question is shown.
    engine::LayerColor* questionShade = nullptr;
};
