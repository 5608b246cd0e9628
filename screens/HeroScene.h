// The honour roll of fallen heroes: a page with the title, the column
// headers and one row per record of "Hero.rank", oldest first, and a back
// button on a footer of its own that stays where it is while the page moves.
// The page moves up and down by dragging with the left button, by the wheel
// (a row a notch) and by the keys Up / Down (a row), Page Up / Page Down (a
// page), Home and End (PageScroller); Escape goes back like the button.
//
// The page never goes below its start and never higher than where the last
// row stands just above the back button. Rows are cheap sprites: their
// labels are made the first time a row comes into view, and rows out of
// view are hidden, so a roll of thousands builds at once and only what is in
// the window is drawn.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/events/EventKeyboard.h"
#include "engine/platform/GlyphAdvances.h"

#include "common/BaseScene.h"
#include "common/Translation.h"
#include "model/HonourRoll.h"

namespace engine {
class Label;
class Ref;
class Scene;
}  // namespace engine

class PageScroller;

class HeroScene : public BaseScene {
public:
    // Tags of the nodes within, each found again by its tag.
    enum Tag : int {
        TAG_CONTENT = 841,
        TAG_BACK = 819,
        TAG_ROW_LIST = 842,
    };

    static constexpr const char* ROW_FRAME = "hero_bg.png";
    static constexpr const char* FONT = NC_("font family", "黑体");
    static constexpr const char* ELLIPSIS = "…";
    static constexpr float NAME_FONT_SIZE = 20.0F;
    // The last row can rise this far above the back button's top.
    static constexpr float BACK_CLEARANCE = 20.0F;
    // A name stands centred 60 units into its row; this much room keeps a
    // long one inside the row and clear of the first number column.
    static constexpr float NAME_MAX_WIDTH = 112.0F;

    static HeroScene* create();
    // A new scene holding a new honour roll.
    static engine::Scene* createScene();
    ~HeroScene() override;
    bool init() override;

    void menuCallback(engine::Ref* sender);

    // The page's y runs from 0 (its start, the title at the top) up to this.
    float getTopY() const;
    // How far Page Up and Page Down move the page: the whole rows that fit
    // between the top of the list and the back button.
    float getPageStep() const;
    float getRowHeight() const { return rowHeight; }

private:
    friend class engine::Creation;

    HeroScene() = default;

    void addTitleAndHeaders(engine::Node* page, const engine::Size& visible);
    void addRows(engine::Node* page, const engine::Vec2& listPosition);
    float addBackButton(const engine::Size& visible);
    void measurePage(float listY, float backTop);
    void addListeners();

    void fillRow(engine::Node* row, const HonourRecord& record);
    engine::Label* nameLabel(const HonourRecord& record);
    std::size_t charactersThatFit(const std::u32string& name);

    engine::Node* content() const;
    engine::Node* rowList() const;
    void showRowsInView();
    void onKeyPressed(engine::KeyCode keyCode);
    void backToTitle();

    std::unique_ptr<PageScroller> scroller;
    std::vector<HonourRecord> records;
    float viewHeight = 0.0F;
    float rowHeight = 0.0F;
    // The rows currently shown: [shownBegin, shownEnd).
    std::size_t shownBegin = 0;
    std::size_t shownEnd = 0;
    engine::GlyphAdvances nameAdvances{FONT, NAME_FONT_SIZE};
};
