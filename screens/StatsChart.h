// The chart of a board's last clears: one bar per clear, oldest on the
// left, as tall as its time against the slowest shown, the fastest in gold
// with its time over the plot, and the slowest time beside the axis. Drawn with
// the engine's DrawNode, on a panel of its own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/nodes/Node.h"

#include "common/Translation.h"
#include "model/RecordFigures.h"

namespace engine {
class DrawNode;
class Label;
}  // namespace engine

class StatsChart : public engine::Node {
public:
    static constexpr const char* FONT = NC_("font family", "黑体");
    static constexpr const char* NO_CLEARS = N_("这种雷区还没有完成过");
    static constexpr engine::Color4B BAR{92, 140, 204, 255};
    static constexpr engine::Color4B BEST_BAR{255, 196, 64, 255};

    // The panel is `size`, with its lower-left corner at the node's point.
    static StatsChart* create(const engine::Size& size);

    // Shows the clears of one board; `board` names it in the chart's title.
    void show(const RecentClears& clears, const std::string& board);

    // Where bar i stands, in the chart's space, once shown.
    engine::Rect barArea(std::size_t bar) const;
    std::size_t barCount() const { return barCount_; }

private:
    friend class engine::Creation;
    StatsChart() = default;
    bool initWithSize(const engine::Size& size);

    void drawBars(const RecentClears& clears);
    void markBest(const engine::Rect& bar, int timeMs);
    engine::Label* addText(const std::string& text, float size, const engine::Vec2& position);

    engine::DrawNode* panel_ = nullptr;
    engine::DrawNode* bars_ = nullptr;
    engine::Node* texts_ = nullptr;
    std::size_t barCount_ = 0;
    float slotWidth_ = 0.0F;
    int slowestMs_ = 0;
    std::vector<int> timesMs_;
};
