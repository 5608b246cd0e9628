/*
 * Draws a framed bar chart of recent clear times. The panel is drawn once at init; each show
 * empties the bar and text layers and redraws the title, axes, scale labels and one bar per time.
 * Bars are scaled to the slowest time and laid in RECENT_CLEARS equal slots, and the one at the
 * caller's best index is coloured and labelled above the plot. show and drawBars store the times,
 * count, slot width and slowest time that barArea reads.
 */
#include "screens/StatsChart.h"

#include <algorithm>

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"

#include "common/Translation.h"
#include "model/RecordsLine.h"

using namespace engine;

namespace {

constexpr Color4B PANEL{28, 32, 50, 255};
constexpr Color4B FRAME{170, 130, 60, 255};
constexpr Color4B AXIS{200, 200, 200, 255};
constexpr Color3B TITLE_COLOUR{255, 214, 120};
constexpr Color3B BEST_COLOUR{255, 196, 64};
constexpr float FRAME_WIDTH = 2.0F;
constexpr float AXIS_WIDTH = 1.0F;
// The plot inside the panel: room for the title above, the axis label on
// the left and the best time over its bar.
constexpr float PLOT_LEFT = 70.0F;
constexpr float PLOT_RIGHT = 24.0F;
constexpr float PLOT_BOTTOM = 16.0F;
constexpr float PLOT_TOP = 58.0F;
constexpr float TITLE_SIZE = 18.0F;
constexpr float TITLE_BELOW_TOP = 18.0F;
constexpr float LABEL_SIZE = 14.0F;
constexpr float BEST_ABOVE_PLOT = 10.0F;
constexpr float BAR_SHARE = 0.7F;  // of its slot; the rest is the gap
constexpr float NO_CLEARS_SIZE = 18.0F;

Label* textLabel(const std::string& text, float size) {
    return Label::create(text, StatsChart::FONT, size, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

}  // namespace

StatsChart* StatsChart::create(const Size& size) {
    return createAutoreleasedWith<StatsChart>([&](StatsChart& chart) { return chart.initWithSize(size); });
}

bool StatsChart::initWithSize(const Size& size) {
    if (!Node::init()) return false;
    setContentSize(size);
    panel_ = DrawNode::create();
    // The frame colour fills the whole size, then the panel colour covers all but a FRAME_WIDTH
    // border.
    panel_->drawSolidRect(Vec2::ZERO, Vec2(size.width, size.height), FRAME);
    panel_->drawSolidRect(Vec2(FRAME_WIDTH, FRAME_WIDTH), Vec2(size.width - FRAME_WIDTH, size.height - FRAME_WIDTH),
                          PANEL);
    addChild(panel_);
    // Bars and texts get their own nodes so that show can clear them without touching the panel.
    bars_ = DrawNode::create();
    addChild(bars_);
    texts_ = Node::create();
    addChild(texts_);
    return true;
}

Label* StatsChart::addText(const std::string& text, float size, const Vec2& position) {
    Label* label = textLabel(text, size);
    label->setPosition(position);
    texts_->addChild(label);
    return label;
}

void StatsChart::show(const RecentClears& clears, const std::string& board) {
    // Both layers are emptied, so each call redraws from scratch.
    bars_->clear();
    texts_->removeAllChildren();
    const Size size = getContentSize();
    const std::string title = tr("最近 ") + std::to_string(clears.timesMs.size()) + tr(" 次完成的用时：") + board;
    addText(title, TITLE_SIZE, Vec2(size.width / 2, size.height - TITLE_BELOW_TOP))->setColor(TITLE_COLOUR);
    timesMs_ = clears.timesMs;
    barCount_ = timesMs_.size();
    if (timesMs_.empty()) {
        // With no clears only the title and a notice are shown, centred in the plot's height: for
        // a 300-high chart the plot spans 16 to 242 and the notice sits at 129.
        addText(tr(NO_CLEARS), NO_CLEARS_SIZE, Vec2(size.width / 2, (size.height - PLOT_TOP + PLOT_BOTTOM) / 2));
        return;
    }
    drawBars(clears);
}

void StatsChart::drawBars(const RecentClears& clears) {
    const Size size = getContentSize();
    const float plotWidth = size.width - PLOT_LEFT - PLOT_RIGHT;
    const float plotHeight = size.height - PLOT_TOP - PLOT_BOTTOM;
    // Slots are fixed at RECENT_CLEARS, so with fewer clears the right-hand slots stay empty.
    slotWidth_ = plotWidth / static_cast<float>(RECENT_CLEARS);
    // At least 1, so the height division never divides by zero when every time is 0.
    slowestMs_ = std::max(1, *std::max_element(timesMs_.begin(), timesMs_.end()));

    bars_->drawLine(Vec2(PLOT_LEFT, PLOT_BOTTOM), Vec2(PLOT_LEFT + plotWidth, PLOT_BOTTOM), AXIS_WIDTH, AXIS);
    bars_->drawLine(Vec2(PLOT_LEFT, PLOT_BOTTOM), Vec2(PLOT_LEFT, PLOT_BOTTOM + plotHeight), AXIS_WIDTH, AXIS);
    // The scale runs from 0 at the axis to the slowest time at the plot's top, centred in the left
    // margin.
    addText(secondsText(slowestMs_) + tr(" 秒"), LABEL_SIZE, Vec2(PLOT_LEFT / 2, PLOT_BOTTOM + plotHeight));
    addText("0", LABEL_SIZE, Vec2(PLOT_LEFT / 2, PLOT_BOTTOM));

    for (std::size_t i = 0; i < barCount_; ++i) {
        const Rect area = barArea(i);
        // When bestIndex matches no bar, no bar is marked.
        const bool best = clears.bestIndex == i;
        bars_->drawSolidRect(area.origin, Vec2(area.getMaxX(), area.getMaxY()), best ? BEST_BAR : BAR);
        if (best) markBest(area, timesMs_[i]);
    }
}

// The best time stands over the plot, clear of the bars, with a gold line
// down to its bar: written on the bars it would cover its neighbours.
void StatsChart::markBest(const Rect& bar, int timeMs) {
    const Size size = getContentSize();
    const float plotTop = size.height - PLOT_TOP;
    Label* label = addText(tr("最佳 ") + secondsText(timeMs) + tr(" 秒"), LABEL_SIZE, Vec2::ZERO);
    label->setColor(BEST_COLOUR);
    const float halfWidth = label->getContentSize().width / 2;
    // Clamped so the label stays within the plot's left and right edges, keeping its bar's x where
    // it fits.
    label->setPosition(std::clamp(bar.getMidX(), PLOT_LEFT + halfWidth, size.width - PLOT_RIGHT - halfWidth),
                       plotTop + BEST_ABOVE_PLOT);
    // The lead line is drawn only when the bar stops below the plot's top; the slowest bar reaches
    // it and gets none.
    if (bar.getMaxY() < plotTop) {
        bars_->drawLine(Vec2(bar.getMidX(), bar.getMaxY()), Vec2(bar.getMidX(), plotTop), AXIS_WIDTH, BEST_BAR);
    }
}

Rect StatsChart::barArea(std::size_t bar) const {
    const float plotHeight = getContentSize().height - PLOT_TOP - PLOT_BOTTOM;
    // A 4000 ms clear against a slowest of 8000 on a 200-high plot is 100 high.
    const float height = plotHeight * static_cast<float>(timesMs_[bar]) / static_cast<float>(slowestMs_);
    // Each bar is centred in its slot: with BAR_SHARE 0.7 it starts 0.15 of a slot in.
    const float left = PLOT_LEFT + slotWidth_ * (static_cast<float>(bar) + (1.0F - BAR_SHARE) / 2);
    // Starts just above the axis line and is at least 1 high, so a zero time still shows.
    return {left, PLOT_BOTTOM + AXIS_WIDTH, slotWidth_ * BAR_SHARE, std::max(height, 1.0F)};
}
