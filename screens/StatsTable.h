// The records screen's table: a fixed line of column heads, and one row per
// kind of board with its figures, hanging down from the table's point. The
// chosen row is lit. Rows are made once; the screen moves the table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/nodes/Node.h"

#include "common/Translation.h"
#include "model/RecordFigures.h"

class StatsTable : public engine::Node {
public:
    static constexpr float ROW_HEIGHT = 30.0F;
    static constexpr const char* FONT = NC_("font family", "黑体");
    static constexpr const char* NO_FIGURE = "-";
    static constexpr const char* NO_RECORDS = N_("还没有战绩：完成、牺牲或放弃一次任务，这里就会记下。");

    static StatsTable* create(const std::vector<BoardFigures>& figures, float width);

    // The column heads, as the screen shows them above the table at `y`.
    static void addHeads(engine::Node& parent, float y);
    // A row's texts: the board, played, cleared, fallen, abandoned, the
    // clear rate, the best, flawless best and mean times in seconds, the
    // best 3BV/s and the streaks (current / best).
    static std::vector<std::string> rowTexts(const BoardFigures& figures);

    // The row under a point in the table's space, if any.
    std::optional<std::size_t> rowAt(const engine::Vec2& point) const;
    void choose(std::size_t row);
    float height() const;

private:
    friend class engine::Creation;
    StatsTable() = default;
    bool initWithFigures(const std::vector<BoardFigures>& figures, float width);

    void addRow(std::size_t index, const BoardFigures& figures);

    float width_ = 0.0F;
    std::vector<engine::Node*> backgrounds_;  // one per row, children of this table
};
