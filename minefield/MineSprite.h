// One cell of the minefield: what it holds, whether it is open or flagged,
// its eight neighbours, and what it does when the player opens, flags or
// chords it, or when a mine next to it goes off.
//
// The fields are read by the status bar and the game screen through the
// board's grid; only the cell's own operations and the board's mine
// placement change them, and each change is counted in stateRevision(). Invariants: `opened` and `flagged` are never
// both true; a cell whose value is MINE_EXPLODED or MINE_GUARDED is opened.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"

#include "model/SavedGame.h"

class MineSprite : public engine::Sprite {
public:
    // Values of `value` besides 0..8, the number of adjacent mines.
    static constexpr int MINE = -1;
    static constexpr int MINE_EXPLODED = -2;
    static constexpr int MINE_GUARDED = -3;

    // Neighbour slots, in the order every walk over the neighbours uses.
    enum Neighbour { NORTH_WEST, NORTH, NORTH_EAST, WEST, EAST, SOUTH_WEST, SOUTH, SOUTH_EAST, NEIGHBOUR_COUNT };

    // Every mine that goes off costs the hero this much health.
    static constexpr float EXPLOSION_DAMAGE = 0.05F;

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
    static constexpr const char* FOUND_ITEM_TEXT = "发现物品";
    static constexpr const char* BANNER_FONT = "黑体";
    static constexpr float BANNER_FONT_SIZE = 20.0F;
    static constexpr float BANNER_FADE_IN_SEC = 0.7F;
    static constexpr float BANNER_FADE_OUT_SEC = 1.0F;
    static constexpr float BANNER_LINGER_SEC = 0.1F;
    // A found item first shows this far above the cell's centre.
    static constexpr float ITEM_RISE = 20.0F;

    using Grid = std::vector<std::vector<MineSprite*>>;

    // A closed empty cell; null when the closed frame is missing.
    static MineSprite* create(int cellRow, int cellColumn);
    bool init(int cellRow, int cellColumn);

    // Links the existing neighbours from the grid and, unless this cell is a
    // mine, adds the number of adjacent mines to `value`.
    void linkNeighbours(const Grid& grid);

    // The left-click opening. A blank cell opens its whole blank region,
    // depth first in neighbour order. False when the cell refuses (flagged,
    // open or exploded), in which case nothing changes, not even the guard.
    bool open();
    // Flags a closed cell or takes its flag away; an open cell ignores it.
    void toggleFlag();
    // The flag a cleared board puts on each mine it still hides: they come
    // all at once, so without the flag's sound.
    void flagWithoutSound();
    // A closed cell held down, and back: the first click of a no-guess
    // mission while its mines are being placed.
    void showPressed();
    void showClosed();

    // The two-button chord. The board refreshes the preview every frame
    // while both buttons are held over this cell; the release opens every
    // neighbour when the flags (and known mines) around it match its number
    // at that moment.
    void refreshChordPreview();
    bool chordRelease();
    void cancelChordPreview();

    // The cell as a kept game stores it: its state and, for an exploded
    // cell whose neighbours have yet to follow, the time left until they do.
    SavedCell saved() const;
    // Puts the cell in a kept state and shows it so, silently; a chain that
    // was due goes on after the time it had left. The board links the
    // neighbours first.
    void restore(const SavedCell& state);

    // The frame name of the number shown on an open cell with that many
    // adjacent mines.
    static std::string numberFrameName(int adjacentMines);

    // An exploded cell stands above the other cells while its blast or smoke
    // lives (their particles fly over the neighbours); the last effect to
    // remove itself puts the cell back among them.
    void removeChild(engine::Node* child, bool cleanup = true) override;

    // Grows with every change to any cell's value, opened or flagged state,
    // so that a reader of the whole grid can skip walking it again when
    // nothing changed. Whoever changes those fields calls noteStateChange().
    static std::uint64_t stateRevision() { return stateRevision_; }
    static void noteStateChange() { ++stateRevision_; }

    int row = 0;
    int column = 0;
    int value = 0;
    bool opened = false;
    bool flagged = false;
    bool chordReady = false;
    std::array<MineSprite*, NEIGHBOUR_COUNT> neighbours{};  // not owning; null where the board ends

private:
    static inline std::uint64_t stateRevision_ = 0;

    // Seconds between a mine going off and its neighbours following:
    // (draw mod STEPS + FIRST) tenths, so 0.5 s to 1.4 s.
    static constexpr int CHAIN_DELAY_STEPS = 10;
    static constexpr int CHAIN_DELAY_FIRST_TENTH = 5;
    static constexpr float TENTHS_PER_SECOND = 10.0F;
    static constexpr int CHAIN_ACTION_TAG = 1;
    // Every cell is added to the board at 0.
    static constexpr int CELL_Z_ORDER = 0;
    static constexpr int EFFECT_Z_ORDER = 1;
    // The item draw: a draw mod ITEM_DRAW_MODULUS below the board's item
    // probability × ITEM_DRAW_SCALE finds an item.
    static constexpr double ITEM_DRAW_SCALE = 10000.0;
    static constexpr int ITEM_DRAW_MODULUS = 1000000;

    // What one cell's own opening did.
    enum class Opening { REFUSED, OPENED, SPREADS };

    friend class engine::Creation;

    MineSprite() = default;
    // Only the sized init makes a usable cell.
    using engine::Sprite::init;

    bool refusesOpening() const;
    bool isOpenSafeCell() const;
    bool chordSatisfied() const;
    Opening openSelf();
    void tryRevealItem();
    void announceFind(const std::string& itemName);
    void showOpened();
    void showOpenFace();
    void explode();
    void scheduleChain(float delaySec);
    void afterExplosion();
    void addParticles(const char* plist);
    bool hasEffects() const;
    void showFrame(const char* frameName);
    void showClosedNeighbours(const char* frameName);
    engine::Vec2 centre() const;
};
