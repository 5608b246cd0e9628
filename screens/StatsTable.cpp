/*
 * Builds the table of figures per board as a node whose rows hang downward from its origin: row i
 * spans y from −30·i down to −30·(i+1). Each row gets a striped background, kept in backgrounds_,
 * and one label per column placed from the shared COLUMNS array, which addHeads also uses so the
 * heads line up with the cells. rowAt reverses the row geometry, and choose recolours the
 * backgrounds. With no figures, one message is shown and there are no backgrounds, yet height
 * still reports one row.
 */
#include "screens/StatsTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"

#include "common/TextFit.h"
#include "common/Translation.h"
#include "model/BoardPresets.h"
#include "model/RecordsLine.h"

using namespace engine;

namespace {

struct Column {
    const char* head;
    float x;  // of the text's centre; the board's column is left-aligned at it
};
// There are eleven columns, one for each string rowTexts returns and in the same order; place
// indexes this array by a text's position.
constexpr std::array<Column, 11> COLUMNS{{
    {N_("雷区"), 24.0F},
    {N_("场数"), 296.0F},
    {N_("完成"), 356.0F},
    {N_("牺牲"), 416.0F},
    {N_("放弃"), 476.0F},
    {N_("完成率"), 546.0F},
    {N_("最快(秒)"), 634.0F},
    {N_("无伤最快"), 724.0F},
    {N_("平均(秒)"), 812.0F},
    {"3BV/s", 890.0F},
    {N_("连胜"), 962.0F},
}};
// The board's name ends this far left of the played count's centre, clear
// of a four-digit count; a longer name is drawn smaller.
constexpr float BOARD_MAX_WIDTH = 250.0F;
constexpr float HEAD_SIZE = 18.0F;
constexpr float ROW_TEXT_SIZE = 17.0F;
constexpr Color3B HEAD_COLOUR{255, 214, 120};
constexpr Color4B ROW_SHADE{40, 48, 72, 255};
constexpr Color4B ROW_PLAIN{24, 28, 44, 255};
constexpr Color4B ROW_CHOSEN{120, 92, 30, 255};
constexpr double PERCENT = 100.0;

Label* textLabel(const std::string& text, float size) {
    return Label::create(text, StatsTable::FONT, size, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

// Labels keep their centre anchor; the board's name stands left-aligned.
void place(Label* label, std::size_t column, float y) {
    // For column 0 the centre is pushed right by half the label's width, so its left edge sits at
    // 24: a name 100 wide is centred at 74.
    const float x = column == 0 ? COLUMNS[0].x + label->getContentSize().width / 2 : COLUMNS[column].x;
    label->setPosition(x, y);
}

std::string timeText(const std::optional<int>& ms) { return ms ? secondsText(*ms) : StatsTable::NO_FIGURE; }

std::string rateText(const std::optional<double>& rate) {
    if (!rate) return StatsTable::NO_FIGURE;
    // A rate of 0.666 becomes 66.6, rounds to 67 and shows as "67%".
    return std::to_string(static_cast<int>(std::lround(*rate * PERCENT))) + "%";
}

std::string speedOf(const BoardFigures& figures) {
    if (!figures.best3BVPerSecond) return StatsTable::NO_FIGURE;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *figures.best3BVPerSecond);
    return text;
}

void fitBoardName(Label& label) {
    // The font size is reset only when sizeWithin returns a different size, so names that fit keep
    // ROW_TEXT_SIZE.
    const float fitted = text_fit::sizeWithin(ROW_TEXT_SIZE, label.getContentSize().width, BOARD_MAX_WIDTH);
    if (fitted != ROW_TEXT_SIZE) label.setSystemFontSize(fitted);
}

// Even rows are shaded and odd rows plain, and choose uses the same rule to restore rows that are
// no longer chosen.
Color4B shadeOf(std::size_t row) { return row % 2 == 0 ? ROW_SHADE : ROW_PLAIN; }

}  // namespace

StatsTable* StatsTable::create(const std::vector<BoardFigures>& figures, float width) {
    return createAutoreleasedWith<StatsTable>(
        [&](StatsTable& table) { return table.initWithFigures(figures, width); });
}

bool StatsTable::initWithFigures(const std::vector<BoardFigures>& figures, float width) {
    if (!Node::init()) return false;
    width_ = width;
    if (figures.empty()) {
        Label* none = textLabel(tr(NO_RECORDS), ROW_TEXT_SIZE);
        // The message sits centred where the first row would be, inside the one-row height that
        // height() reports.
        none->setPosition(width / 2, -ROW_HEIGHT / 2);
        addChild(none);
    }
    for (std::size_t i = 0; i < figures.size(); ++i) addRow(i, figures[i]);
    return true;
}

void StatsTable::addHeads(Node& parent, float y) {
    for (std::size_t column = 0; column < COLUMNS.size(); ++column) {
        Label* head = textLabel(tr(COLUMNS[column].head), HEAD_SIZE);
        head->setColor(HEAD_COLOUR);
        place(head, column, y);
        parent.addChild(head);
    }
}

std::vector<std::string> StatsTable::rowTexts(const BoardFigures& figures) {
    return {boardKindText(figures.kind),
            std::to_string(figures.played),
            std::to_string(figures.cleared),
            std::to_string(figures.fallen),
            std::to_string(figures.abandoned),
            rateText(figures.clearRate()),
            timeText(figures.bestMs),
            timeText(figures.bestFlawlessMs),
            timeText(figures.meanClearMs),
            speedOf(figures),
            std::to_string(figures.currentStreak) + " / " + std::to_string(figures.bestStreak)};
}

void StatsTable::addRow(std::size_t index, const BoardFigures& figures) {
    // Row 2 has its top at −60, its background spans −90 to −60, and its labels are centred at
    // −75.
    const float top = -static_cast<float>(index) * ROW_HEIGHT;
    LayerColor* background = LayerColor::create(shadeOf(index), width_, ROW_HEIGHT);
    background->setPosition(0.0F, top - ROW_HEIGHT);
    addChild(background);
    backgrounds_.push_back(background);
    const std::vector<std::string> texts = rowTexts(figures);
    for (std::size_t column = 0; column < texts.size(); ++column) {
        Label* label = textLabel(texts[column], ROW_TEXT_SIZE);
        if (column == 0) fitBoardName(*label);
        place(label, column, top - ROW_HEIGHT / 2);
        addChild(label);
    }
}

std::optional<std::size_t> StatsTable::rowAt(const Vec2& point) const {
    // Only points left of the table, right of it or above its top are refused here; the bottom is
    // bounded by the row count.
    if (point.x < 0.0F || point.x > width_ || point.y > 0.0F) return std::nullopt;
    // A point at y −45 gives floor(1.5) = 1, the second row.
    const auto row = static_cast<std::size_t>(std::floor(-point.y / ROW_HEIGHT));
    // With no figures backgrounds_ is empty, so every point misses.
    if (row >= backgrounds_.size()) return std::nullopt;
    return row;
}

void StatsTable::choose(std::size_t row) {
    for (std::size_t i = 0; i < backgrounds_.size(); ++i) {
        // The chosen row is lit and every other row gets its stripe back, so the previous choice
        // is cleared; the alpha is not passed on.
        const Color4B colour = i == row ? ROW_CHOSEN : shadeOf(i);
        backgrounds_[i]->setColor(Color3B(colour.r, colour.g, colour.b));
    }
}

float StatsTable::height() const {
    return static_cast<float>(std::max<std::size_t>(backgrounds_.size(), 1)) * ROW_HEIGHT;
}
