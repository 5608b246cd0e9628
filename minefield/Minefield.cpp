// Sections: setup and the formulas; the player's moves; opening and items;
// explosions and the hero; placement and the no-guess search; time; the
// mission's end and the telling; kept missions.
#include "minefield/Minefield.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>

#include "common/Random.h"
#include "minefield/ItemSource.h"
#include "model/HeroVitals.h"

namespace {

constexpr int MIN_MINES = 1;
constexpr int MIN_SIDE_CELLS = 2;
// Item probability: (density × PERCENT / (rows + columns)) × density.
constexpr float PERCENT = 100.0F;
// Points per mine: rows × SIDE_WEIGHT + columns × SIDE_WEIGHT + (P / DENSITY_DIVISOR) × P,
// P the mine percentage.
constexpr float SIDE_WEIGHT = 0.25F;
constexpr float DENSITY_DIVISOR = 5.0F;
// Seconds between a mine going off and its neighbours following:
// (draw mod STEPS + FIRST) tenths, so 0.5 s to 1.4 s.
constexpr int CHAIN_DELAY_STEPS = 10;
constexpr int CHAIN_DELAY_FIRST_TENTH = 5;
constexpr float TENTHS_PER_SECOND = 10.0F;
// The item draw: a draw mod ITEM_DRAW_MODULUS below the item probability ×
// ITEM_DRAW_SCALE finds an item.
constexpr double ITEM_DRAW_SCALE = 10000.0;
constexpr int ITEM_DRAW_MODULUS = 1000000;
// A clock step meant to land on a whole second lands on it, not a float's
// hair short of it.
constexpr double CLOCK_SNAP_SEC = 1e-3;

bool isDegenerate(int mines, int rows, int columns) {
    return mines < MIN_MINES || rows < MIN_SIDE_CELLS || columns < MIN_SIDE_CELLS;
}

}  // namespace

Minefield::Minefield(int mines, int rows, int columns, HeroVitals* hero, bool withItems)
    : mineCount_(mines),
      rows_(rows),
      columns_(columns),
      hero_(hero),
      itemProbability_(withItems ? itemProbability(mines, rows, columns) : 0.0) {
    if (isDegenerate(mines, rows, columns)) return;
    cells_.resize(static_cast<std::size_t>(rows * columns));
    geometry_.emplace(rows, columns);
}

Minefield::~Minefield() = default;

void Minefield::addListener(MinefieldListener* listener) { listeners_.push_back(listener); }

void Minefield::removeListener(MinefieldListener* listener) { std::erase(listeners_, listener); }

// In single precision, as the game's balance was set.
int Minefield::pointsPerMine(int mines, int rows, int columns) {
    const float percent = static_cast<float>(mines) / static_cast<float>(rows * columns) * PERCENT;
    return static_cast<int>(pointsPerMineFigure(percent, static_cast<float>(rows), static_cast<float>(columns)));
}

float Minefield::pointsPerMineFigure(float minePercent, float rows, float columns) {
    return rows * SIDE_WEIGHT + columns * SIDE_WEIGHT + (minePercent / DENSITY_DIVISOR) * minePercent;
}

double Minefield::itemProbability(int mines, int rows, int columns) {
    const float counted = static_cast<float>(mines == 0 ? 1 : mines);
    const float density = counted / static_cast<float>(rows * columns);
    const float probability = (density * PERCENT / static_cast<float>(rows + columns)) * density;
    return static_cast<double>(probability);
}

void Minefield::setNoGuess(bool noGuess, std::chrono::milliseconds timeLimit) {
    noGuess_ = noGuess;
    noGuessTimeLimit_ = timeLimit;
}

// --- the player's moves -------------------------------------------------------

bool Minefield::open(int at) {
    if (!takesMoves() || !hasCells()) return false;
    if (firstClickPending_ && noGuess_ && !cell(at).flagged) {
        startNoGuessSearch(at);
        return true;
    }
    if (firstClickPending_) placeMines(at);
    const bool opened = openRegion(at);
    if (opened) ++effectiveClicks_;
    finishMove(opened);
    return opened;
}

bool Minefield::toggleFlag(int at) {
    if (!takesMoves() || !hasCells() || cell(at).opened) return false;
    setFlag(at, !cell(at).flagged);
    ++effectiveClicks_;
    tell(at, MinefieldListener::Change::FLAGGED);
    return true;
}

// Judged at the moment of the chord: flags may have changed since any preview.
bool Minefield::chord(int at) {
    if (!takesMoves() || !chordSatisfied(at)) return false;
    for (const int neighbour : neighbours(at)) openRegion(neighbour);
    ++effectiveClicks_;
    finishMove(true);
    return true;
}

bool Minefield::chordSatisfied(int at) const {
    if (firstClickPending_ || !isOpenSafeCell(at)) return false;
    int closed = 0;
    int known = 0;
    for (const int neighbour : neighbours(at)) {
        const Cell& around = cell(neighbour);
        if (!around.opened && !around.flagged) ++closed;
        if (around.flagged) ++known;
        if (around.value == MINE_EXPLODED || around.value == MINE_GUARDED) ++known;
    }
    return known == cell(at).value && closed > 0;
}

void Minefield::payForHint() {
    if (!takesMoves() || hero_ == nullptr || hero_->health <= HeroVitals::NO_HEALTH) return;
    hurtHero(HINT_COST, std::nullopt);
    finishMove(false);
}

void Minefield::flagRemainingMines() {
    for (int at = 0; at < cellCount(); ++at) {
        if (cell(at).value == MINE && !cell(at).flagged) {
            setFlag(at, true);
            tell(at, MinefieldListener::Change::FLAGGED_QUIETLY);
        }
    }
}

void Minefield::endIfHeroFallen() {
    if (ended() || hero_ == nullptr || hero_->health > HeroVitals::NO_HEALTH) return;
    fatalPending_ = true;
    tellFall();
}

void Minefield::setFlag(int at, bool flagged) {
    cellRef(at).flagged = flagged;
    flags_ += flagged ? 1 : -1;
}

// --- opening and items --------------------------------------------------------

bool Minefield::refusesOpening(int at) const {
    const Cell& c = cell(at);
    return c.flagged || c.opened || c.value == MINE_EXPLODED;
}

bool Minefield::isOpenSafeCell(int at) const {
    const Cell& c = cell(at);
    return c.opened && c.value != MINE_EXPLODED && c.value != MINE_GUARDED;
}

// The flood keeps its pending cells on an explicit stack (a whole board of
// blanks would otherwise recurse 2,401 calls deep). Neighbours are pushed in
// reverse so that they come off in neighbour order, and each cell is checked
// only when it comes off: the openings happen in exactly the order of a
// recursive depth-first, pre-order walk.
bool Minefield::openRegion(int at) {
    if (refusesOpening(at)) return false;
    std::vector<int> pending{at};
    while (!pending.empty()) {
        const int next = pending.back();
        pending.pop_back();
        if (openOne(next) != Opening::SPREADS) continue;
        const std::span<const int> around = neighbours(next);
        for (auto it = around.rbegin(); it != around.rend(); ++it) pending.push_back(*it);
    }
    return true;
}

Minefield::Opening Minefield::openOne(int at) {
    if (refusesOpening(at)) return Opening::REFUSED;

    // Whichever cell gets this far first uses up an armed guard, mine or not.
    const bool guarded = hero_ != nullptr && hero_->takeMineGuard();
    Cell& c = cellRef(at);
    if (c.value == MINE) {
        if (guarded) {
            if (c.flagged) --flags_;
            c = Cell{MINE_GUARDED, true, false};
            --hiddenMines_;
            tell(at, MinefieldListener::Change::GUARDED);
        } else {
            explode(at);
        }
        return Opening::OPENED;
    }
    drawItem(at);
    cellRef(at).opened = true;
    tell(at, MinefieldListener::Change::OPENED);
    return cell(at).value == 0 ? Opening::SPREADS : Opening::OPENED;
}

// One draw against the item chance (none when the bag is full); the source
// then rolls the catalogue in order, each entry with its own roll.
void Minefield::drawItem(int at) {
    if (itemSource_ == nullptr || !itemSource_->hasRoom()) return;
    const auto threshold = static_cast<long long>(itemProbability_ * ITEM_DRAW_SCALE);
    if (random_source::draw() % ITEM_DRAW_MODULUS >= threshold) return;
    const std::optional<std::string> found = itemSource_->takeItem(at);
    if (!found) return;
    for (MinefieldListener* listener : listeners_) listener->itemFound(at, *found);
}

// --- explosions and the hero --------------------------------------------------

void Minefield::explode(int at) {
    Cell& c = cellRef(at);
    if (c.flagged) --flags_;
    if (c.value == MINE) --hiddenMines_;
    c = Cell{MINE_EXPLODED, true, false};
    ++explosions_;
    tell(at, MinefieldListener::Change::EXPLODED);
    const float delaySec =
        static_cast<float>(random_source::draw() % CHAIN_DELAY_STEPS + CHAIN_DELAY_FIRST_TENTH) / TENTHS_PER_SECOND;
    // A chain set off while the chains are being stepped has had its
    // starting step, as an action run from another action's callback would.
    chains_.push_back({at, std::max(delaySec, FLT_EPSILON), 0.0F, advancingChains_});
    hurtHero(EXPLOSION_DAMAGE, at);
}

void Minefield::fireChain(int at) {
    for (MinefieldListener* listener : listeners_) listener->chainFired(at);
    for (const int neighbour : neighbours(at)) {
        const int value = cell(neighbour).value;
        if (value == MINE || value == MINE_GUARDED) explode(neighbour);
    }
}

// Only the blow that takes the last health is fatal; the first such blow is
// the one the fall's reveal marks.
void Minefield::hurtHero(float amount, std::optional<int> blow) {
    if (hero_ == nullptr) return;
    const bool wasAlive = hero_->health > HeroVitals::NO_HEALTH;
    hero_->addHealth(-amount);
    for (MinefieldListener* listener : listeners_) listener->heroHurt(hero_->health);
    if (wasAlive && hero_->health == HeroVitals::NO_HEALTH && !fatalPending_) {
        fatalPending_ = true;
        lastBlow_ = blow;
    }
}

// --- placement and the no-guess search ----------------------------------------

// Picks that land on the first cell's neighbourhood count without placing a
// mine, so the board may hold fewer mines than asked for, and the loop
// always ends.
void Minefield::placeMines(int firstCell) {
    firstClickPending_ = false;
    random_source::seedFromClock();
    for (int picks = 0; picks < mineCount_;) {
        const int r = random_source::draw() % rows_;
        const int c = random_source::draw() % columns_;
        const int picked = cellAt(r, c);
        if (geometry_->touching(firstCell, picked)) {
            ++picks;
        } else if (cell(picked).value != MINE) {
            cellRef(picked).value = MINE;
            ++picks;
        }
    }
    countNeighbours();
}

void Minefield::layMines(const std::vector<std::uint8_t>& mines) {
    assert(mines.size() == cells_.size() && "one entry per cell, row by row");
    firstClickPending_ = false;
    for (std::size_t at = 0; at < cells_.size(); ++at) cells_[at].value = mines[at] != 0 ? MINE : 0;
    countNeighbours();
}

void Minefield::countNeighbours() {
    hiddenMines_ = 0;
    for (int at = 0; at < cellCount(); ++at) {
        if (cell(at).value == MINE) {
            ++hiddenMines_;
            continue;
        }
        int around = 0;
        for (const int neighbour : neighbours(at)) around += cell(neighbour).value == MINE ? 1 : 0;
        cellRef(at).value = around;
    }
    for (MinefieldListener* listener : listeners_) listener->minesLaid();
}

std::vector<std::uint8_t> Minefield::mineLayout() const {
    if (firstClickPending_) return {};
    std::vector<std::uint8_t> layout;
    layout.reserve(cells_.size());
    for (const Cell& c : cells_) layout.push_back(c.value < 0 ? 1 : 0);
    return layout;
}

// The search draws its seed from the game's generator, so a fixed seed in a
// test gives the same board every time.
void Minefield::startNoGuessSearch(int firstCell) {
    constexpr unsigned int DRAW_BITS = 15;
    random_source::seedFromClock();
    const auto seed = (static_cast<unsigned int>(random_source::draw()) << DRAW_BITS) ^
                      static_cast<unsigned int>(random_source::draw());
    search_ = std::make_unique<NoGuessSearch>(NoGuessSearch::Setup{rows_, columns_, mineCount_, rowOf(firstCell),
                                                                   columnOf(firstCell), seed, noGuessTimeLimit_});
    searchFirstCell_ = firstCell;
    for (MinefieldListener* listener : listeners_) listener->noGuessSearchBegan(firstCell);
}

void Minefield::takeSearchResult() {
    if (!search_ || !search_->finished()) return;
    const NoGuessGenerator::Result result = search_->takeResult();
    search_.reset();
    noGuessGuaranteed_ = result.noGuess;
    if (result.noGuess) {
        layMines(result.mines);
    } else {
        placeMines(searchFirstCell_);
    }
    for (MinefieldListener* listener : listeners_) listener->noGuessSearchEnded(searchFirstCell_, result.noGuess);
    const bool opened = openRegion(searchFirstCell_);
    if (opened) ++effectiveClicks_;
    finishMove(opened);
}

// --- time ---------------------------------------------------------------------

void Minefield::advance(float dtSec) {
    advanceChains(dtSec);
    advanceClock(dtSec);
}

void Minefield::advanceClock(float dtSec) {
    if (ended()) return;
    const int before = static_cast<int>(std::floor(elapsedSec_));
    double after = static_cast<double>(elapsedSec_) + static_cast<double>(dtSec);
    const double whole = std::round(after);
    if (std::abs(after - whole) < CLOCK_SNAP_SEC) after = whole;
    elapsedSec_ = static_cast<float>(after);
    const int seconds = static_cast<int>(std::floor(elapsedSec_));
    if (seconds == before) return;
    for (MinefieldListener* listener : listeners_) listener->clockTicked(seconds);
}

float Minefield::secondsToNextTick() const { return std::floor(elapsedSec_) + 1.0F - elapsedSec_; }

// Chains set off during the pass join the list and wait for the next one.
void Minefield::advanceChains(float dtSec) {
    takeSearchResult();
    judgeClear();
    if (ended() || chains_.empty()) return;
    advancingChains_ = true;
    std::vector<int> due;
    const std::size_t stepped = chains_.size();
    for (std::size_t i = 0; i < stepped; ++i) {
        Chain& chain = chains_[i];
        if (!chain.started) {
            chain.started = true;
            continue;
        }
        chain.elapsedSec += dtSec;
        if (chain.due()) due.push_back(chain.cell);
    }
    std::erase_if(chains_, [](const Chain& chain) { return chain.due(); });
    for (const int at : due) {
        if (!ended()) fireChain(at);
    }
    advancingChains_ = false;
    finishMove(false);
}

// --- the mission's end and the telling ----------------------------------------

// The fall waits for the move to finish, so that a chord's later openings
// still happen and the listeners never see a half-done move.
void Minefield::finishMove(bool openedByPlayer) {
    if (openedByPlayer) {
        for (MinefieldListener* listener : listeners_) listener->playerOpened();
    }
    tellFall();
}

void Minefield::tellFall() {
    if (ended() || !fatalPending_) return;
    fell_ = true;
    chains_.clear();
    for (MinefieldListener* listener : listeners_) listener->heroFell(lastBlow_);
}

// Cleared when no closed safe cell is left: exploded and guarded mines count
// as open, flags play no part.
void Minefield::judgeClear() {
    if (ended() || firstClickPending_ || !hasCells()) return;
    const bool anyClosedSafe =
        std::any_of(cells_.begin(), cells_.end(), [](const Cell& c) { return !c.opened && c.value != MINE; });
    if (anyClosedSafe) return;
    cleared_ = true;
    chains_.clear();
    for (MinefieldListener* listener : listeners_) listener->boardCleared();
}

void Minefield::tell(int at, MinefieldListener::Change change) {
    for (MinefieldListener* listener : listeners_) listener->cellChanged(at, change);
}

// --- kept missions ------------------------------------------------------------

std::vector<SavedCell> Minefield::savedCells() const {
    std::vector<SavedCell> saved;
    saved.reserve(cells_.size());
    for (const Cell& c : cells_) saved.push_back({c.value, c.opened, c.flagged, SavedCell::NO_CHAIN});
    for (const Chain& chain : chains_) {
        saved[static_cast<std::size_t>(chain.cell)].chainDelaySec = std::max(0.0F, chain.delaySec - chain.elapsedSec);
    }
    return saved;
}

// A chain that was due goes on after the time it had left.
void Minefield::restore(const std::vector<SavedCell>& cells, bool firstClickPending, bool noGuessGuaranteed) {
    firstClickPending_ = firstClickPending;
    noGuessGuaranteed_ = noGuessGuaranteed;
    if (cells.size() != cells_.size()) return;
    chains_.clear();
    hiddenMines_ = 0;
    flags_ = 0;
    explosions_ = 0;
    for (std::size_t at = 0; at < cells.size(); ++at) {
        const SavedCell& saved = cells[at];
        cells_[at] = Cell{saved.value, saved.opened, saved.flagged};
        hiddenMines_ += saved.value == MINE ? 1 : 0;
        flags_ += saved.flagged ? 1 : 0;
        explosions_ += saved.value == MINE_EXPLODED ? 1 : 0;
        if (saved.value == MINE_EXPLODED && saved.chainDelaySec >= 0.0F) {
            chains_.push_back({static_cast<int>(at), std::max(saved.chainDelaySec, FLT_EPSILON), 0.0F, false});
        }
    }
    for (int at = 0; at < cellCount(); ++at) tell(at, MinefieldListener::Change::RESTORED);
}
