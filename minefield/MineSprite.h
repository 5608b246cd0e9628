// One cell of the board on screen: the frame that shows its state, the
// number on an open cell, the sounds and the particles of what happens to
// it. It holds nothing of the cell's state: the board tells it what
// changed in the mission's model, and it shows that.
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"

#include "common/Translation.h"
#include "minefield/Minefield.h"

class MineSprite : public engine::Sprite {
public:
    // Cells are 40 × 40 frames laid edge to edge.
    static constexpr float CELL_PITCH = 40.0F;
    static constexpr const char* FRAME_CLOSED = "Mine_Close.png";
    static constexpr const char* FRAME_CHORD_CHECK = "Mine_Close_Check.png";
    static constexpr const char* FRAME_FLAG = "Mine_Flag.png";
    static constexpr const char* FRAME_OPEN = "Mine_Open.png";
    static constexpr const char* FRAME_EXPLODED = "Mine_Open_Boom6.png";
    static constexpr const char* FRAME_GUARDED = "Mine_Open_Mine.png";
    static constexpr const char* SOUND_OPEN = "sound/Click3.wav";
    static constexpr const char* SOUND_FLAG = "sound/Click2.wav";
    static constexpr const char* SOUND_EXPLOSION = "sound/boom.mp3";
    static constexpr const char* PARTICLES_EXPLOSION = "bomb.plist";
    static constexpr const char* PARTICLES_SMOKE = "smoke.plist";
    static constexpr const char* SOUND_FOUND_ITEM = "sound/FoundItem.wav";
    static constexpr const char* FOUND_ITEM_TEXT = N_("发现物品");
    static constexpr const char* BANNER_FONT = NC_("font family", "黑体");
    static constexpr float BANNER_FONT_SIZE = 20.0F;
    static constexpr float BANNER_FADE_IN_SEC = 0.7F;
    static constexpr float BANNER_FADE_OUT_SEC = 1.0F;
    static constexpr float BANNER_LINGER_SEC = 0.1F;
    // A found item first shows this far above the cell's centre.
    static constexpr float ITEM_RISE = 20.0F;

    using Grid = std::vector<std::vector<MineSprite*>>;

    // A closed cell at that place on the board; null when the closed frame
    // is missing.
    static MineSprite* create(int cellRow, int cellColumn);
    bool init(int cellRow, int cellColumn);

    int row() const { return row_; }
    int column() const { return column_; }

    // Shows the cell's state after the change, with the change's sound and
    // effects; RESTORED and FLAGGED_QUIETLY come silently.
    void show(const Minefield::Cell& state, MinefieldListener::Change change);
    // The smoke of a blast whose delay ran out.
    void showSmoke();
    // Held down: a chord's preview, the no-guess first click while its
    // mines are being placed. And back.
    void showPressed();
    void showClosed();

    // The frame name of the number shown on an open cell with that many
    // adjacent mines.
    static std::string numberFrameName(int adjacentMines);

    // Where a found item starts its flight into the bag, in world space.
    engine::Vec2 itemStart() const;

    // An exploded cell stands above the other cells while its blast or smoke
    // lives (their particles fly over the neighbours); the last effect to
    // remove itself puts the cell back among them.
    void removeChild(engine::Node* child, bool cleanup = true) override;

private:
    // Every cell is added to the board at 0.
    static constexpr int CELL_Z_ORDER = 0;
    static constexpr int EFFECT_Z_ORDER = 1;

    friend class engine::Creation;

    MineSprite() = default;
    // Only the sized init makes a usable cell.
    using engine::Sprite::init;

    void showState(const Minefield::Cell& state);
    void showOpenFace(int value);
    void addParticles(const char* plist);
    bool hasEffects() const;
    void showFrame(const char* frameName);
    engine::Vec2 centre() const;

    int row_ = 0;
    int column_ = 0;
};
