// The question "清除战绩" asks once before the records go: a dimmed screen
// with a panel, a confirm and a cancel button. It swallows every touch while
// it is up, so nothing under it is pressed; either button takes it away.
#pragma once

#include <functional>

#include "engine/nodes/LayerColor.h"

#include "common/Translation.h"

class ClearStatsPrompt : public engine::LayerColor {
public:
    enum Tag : int {
        TAG_CONFIRM = 871,
        TAG_CANCEL = 872,
    };
    static constexpr const char* QUESTION = N_("清除全部战绩？");
    static constexpr const char* WARNING = N_("所有英雄的任务记录都会删掉，无法恢复。");
    static constexpr const char* CONFIRM = N_("清除");
    static constexpr const char* CANCEL = N_("取消");

    // `confirmed` runs after the prompt has removed itself.
    static ClearStatsPrompt* create(std::function<void()> confirmed);

    engine::Node* button(Tag tag) const;

private:
    friend class engine::Creation;
    ClearStatsPrompt() = default;
    bool initWithAction(std::function<void()> confirmed);

    void answer(bool confirm);

    std::function<void()> confirmed_;
};
