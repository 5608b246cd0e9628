// One mission's minefield as plain state: the cells, the mines and how they
// are laid, opening and its flood, flags and chords, the chain of explosions
// with its delays, what the mission costs the hero (health, the mine guard,
// the hint), the points a mine is worth and the mission clock. It knows
// nothing of the engine: the board's sprites show it and forward the
// player's input to it, and it tells its listeners what happened.
//
// Cells are numbered row by row (row × columns + column), row 0 at the top.
// A cell's value is the number of mines next to it, or one of the mine
// values below. Invariants: a cell is never both opened and flagged; a cell
// whose value is MINE_EXPLODED or MINE_GUARDED is opened.
//
// The mines are laid at the first left click on a cell, away from that cell
// and its neighbours; a no-guess mission instead searches off the frame for
// a board that reasoning alone can clear, and the first click takes effect
// when the search ends.
//
// Time: advance(dt) runs the clock and the chains. A mine that goes off
// sets off its mine neighbours after its own delay, counted from the first
// step after the one it went off in (as an engine action would). The clock
// tells each whole second. The mission ends once, at the hero's fall or at
// the board's clearing, whichever comes first, and from then on the board
// does nothing more: no input, no chain, no clock. The fall is told once the
// move that caused it has finished; the clear is judged at the next step
// (a frame), so that a fatal blast in the frame that opened the last safe
// cell ends the mission as a fall.
//
// Random draws (the game's generator, in this order within an operation):
// the placement's two per pick, one per safe cell opened by the player while
// the item source has room, one per explosion for its chain delay.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "minefield/BoardGeometry.h"
#include "minefield/MinefieldListener.h"
#include "minefield/NoGuessSearch.h"
#include "model/SavedGame.h"

class HeroVitals;
class ItemSource;

class Minefield {
public:
    // Values besides 0..8, the number of adjacent mines.
    static constexpr int MINE = -1;
    static constexpr int MINE_EXPLODED = -2;
    static constexpr int MINE_GUARDED = -3;

    // Every mine that goes off costs the hero this much health; so does a hint.
    static constexpr float EXPLOSION_DAMAGE = 0.05F;
    static constexpr float HINT_COST = 0.02F;

    struct Cell {
        int value = 0;
        bool opened = false;
        bool flagged = false;
    };

    // A board with fewer than one mine or fewer than two rows or columns has
    // no cells at all. `hero` (may be null: nothing is taken then) must
    // outlive the mission's play; it is not touched once the mission ended.
    // `withItems` false: no item is ever drawn.
    Minefield(int mines, int rows, int columns, HeroVitals* hero, bool withItems);
    ~Minefield();
    Minefield(const Minefield&) = delete;
    Minefield& operator=(const Minefield&) = delete;

    // Listeners are told in the order they were added; each must outlive the
    // model or be removed first.
    void addListener(MinefieldListener* listener);
    void removeListener(MinefieldListener* listener);
    // Null, or a source that outlives the model.
    void setItemSource(ItemSource* source) { itemSource_ = source; }

    // The setup as given.
    int mineCount() const { return mineCount_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool hasCells() const { return !cells_.empty(); }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    int cellAt(int row, int column) const { return row * columns_ + column; }
    int rowOf(int cell) const { return cell / columns_; }
    int columnOf(int cell) const { return cell % columns_; }
    const Cell& cell(int at) const { return cells_[static_cast<std::size_t>(at)]; }
    const Cell& cell(int row, int column) const { return cell(cellAt(row, column)); }
    std::span<const int> neighbours(int at) const { return geometry_->neighbours(at); }

    // The points for one correctly flagged mine on a board of that size and
    // density, and the chance term of an opened cell's item draw. One
    // formula for the setup's preview and the mission's results.
    static int pointsPerMine(int mines, int rows, int columns);
    // The same points before they are cut to whole ones, for a mine share
    // given in percent: the setup's sliders and presets preview it so.
    static float pointsPerMineFigure(float minePercent, float rows, float columns);
    static double itemProbability(int mines, int rows, int columns);
    int pointsPerMine() const { return pointsPerMine(mineCount_, rows_, columns_); }
    double itemProbability() const { return itemProbability_; }
    // A test's seam: items found as often as the test needs.
    void setItemProbability(double chance) { itemProbability_ = chance; }

    // No-guess placement for the first click, searched for at most `timeLimit`.
    void setNoGuess(bool noGuess, std::chrono::milliseconds timeLimit = NoGuessSearch::TIME_LIMIT);
    bool noGuess() const { return noGuess_; }
    bool noGuessSearchRunning() const { return search_ != nullptr; }
    // Whether the board laid by the search was checked to need no guess.
    bool noGuessGuaranteed() const { return noGuessGuaranteed_; }
    // True until the first left click on a cell has laid the mines.
    bool firstClickPending() const { return firstClickPending_; }

    // The player's moves. Each returns whether it changed anything; none does
    // anything once the mission ended or while the no-guess search runs.
    //
    // A left click: the first one lays the mines (or starts the search); a
    // blank cell opens its whole blank region, depth first in neighbour
    // order. Refused on a flagged, open or exploded cell, guard untouched.
    bool open(int at);
    // Flags a closed cell or takes its flag away; an open cell ignores it.
    bool toggleFlag(int at);
    // Both buttons on an open number whose known mines around it (flags,
    // exploded and guarded mines) match it, with something left to open:
    // every neighbour opens.
    bool chord(int at);
    bool chordSatisfied(int at) const;
    // The hint's price, paid when the view shows one.
    void payForHint();
    // The cleared board's last mines get their flags, quietly.
    void flagRemainingMines();
    // A hero who comes into the mission with no health left (kept while it
    // fell) falls at once, with no mine to mark.
    void endIfHeroFallen();

    // The clock and the chains; also takes the no-guess search's result
    // once it is there, and judges whether the board is cleared.
    void advance(float dtSec);
    void advanceClock(float dtSec);
    void advanceChains(float dtSec);
    // Whether something needs stepping every frame: a chain due or the
    // search running. Otherwise only the clock's next whole second is due.
    bool needsEveryFrame() const { return !chains_.empty() || noGuessSearchRunning(); }
    float secondsToNextTick() const;
    float elapsedSec() const { return elapsedSec_; }
    // Sets the clock, as a kept mission goes on from its time.
    void setElapsedSec(float seconds) { elapsedSec_ = seconds; }

    bool ended() const { return fell_ || cleared_; }
    bool fell() const { return fell_; }
    bool cleared() const { return cleared_; }
    std::optional<int> lastBlow() const { return lastBlow_; }

    // Counts for the status bar and the records.
    int hiddenMines() const { return hiddenMines_; }
    int flags() const { return flags_; }
    int explosions() const { return explosions_; }
    // Clicks, chords and flags that changed something.
    int effectiveClicks() const { return effectiveClicks_; }
    // One entry per cell, 1 for a mine (any kind); empty until the mines are laid.
    std::vector<std::uint8_t> mineLayout() const;

    // Lays the mines where `mines` says (one entry per cell, row by row) and
    // counts every cell's neighbours, as the first click would.
    void layMines(const std::vector<std::uint8_t>& mines);

    // The cells as a kept game stores them, row by row, and back; the pending
    // first click and the no-guess flags travel beside them.
    std::vector<SavedCell> savedCells() const;
    void restore(const std::vector<SavedCell>& cells, bool firstClickPending, bool noGuessGuaranteed);

private:
    // Timed as an engine action is, so that kept and seeded missions go off
    // at the same frames: the first step only starts it, and it is due once
    // the time stepped reaches its delay.
    struct Chain {
        int cell = 0;
        float delaySec = 0.0F;
        float elapsedSec = 0.0F;
        bool started = false;
        bool due() const { return started && elapsedSec >= delaySec; }
    };
    // What one cell's own opening did.
    enum class Opening { REFUSED, OPENED, SPREADS };

    bool takesMoves() const { return !ended() && !noGuessSearchRunning(); }
    bool refusesOpening(int at) const;
    bool isOpenSafeCell(int at) const;
    bool openRegion(int at);
    Opening openOne(int at);
    void drawItem(int at);
    void explode(int at);
    void fireChain(int at);
    void hurtHero(float amount, std::optional<int> blow);
    void placeMines(int firstCell);
    void startNoGuessSearch(int firstCell);
    void takeSearchResult();
    void countNeighbours();
    void setFlag(int at, bool flagged);
    void finishMove(bool openedByPlayer);
    void tellFall();
    void judgeClear();
    void tell(int at, MinefieldListener::Change change);
    Cell& cellRef(int at) { return cells_[static_cast<std::size_t>(at)]; }

    int mineCount_;
    int rows_;
    int columns_;
    std::vector<Cell> cells_;
    std::optional<BoardGeometry> geometry_;  // none without cells
    HeroVitals* hero_;                       // not owned
    double itemProbability_;
    ItemSource* itemSource_ = nullptr;  // not owned
    std::vector<MinefieldListener*> listeners_;

    bool firstClickPending_ = true;
    bool noGuess_ = false;
    bool noGuessGuaranteed_ = false;
    std::chrono::milliseconds noGuessTimeLimit_ = NoGuessSearch::TIME_LIMIT;
    std::unique_ptr<NoGuessSearch> search_;
    int searchFirstCell_ = 0;

    std::vector<Chain> chains_;  // in the order the mines went off
    bool advancingChains_ = false;
    float elapsedSec_ = 0.0F;

    int hiddenMines_ = 0;
    int flags_ = 0;
    int explosions_ = 0;
    int effectiveClicks_ = 0;
    bool fatalPending_ = false;
    bool fell_ = false;
    bool cleared_ = false;
    std::optional<int> lastBlow_;
};
