// Sections: creation and mine placement; listeners; the mouse (clicks,
// chords, drags); the no-guess first click; the hint; the wheel and the
// keys; the keyboard's cursor; the long press; the mission's end (the fall,
// the cleared board's flags); restart and the bag; hit tests.
#include "minefield/BoardLayer.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"

#include "common/Random.h"
#include "minefield/BoardCursor.h"
#include "minefield/BoardHint.h"
#include "minefield/BoardHost.h"
#include "minefield/CellFrame.h"
#include "minefield/FallReveal.h"
#include "model/HeroState.h"

using namespace engine;

namespace {

constexpr int MIN_MINES = 1;
constexpr int MIN_SIDE_CELLS = 2;
// Item probability: (density × PERCENT / (rows + columns)) × density.
constexpr float PERCENT = 100.0F;
// Points per mine: rows × SIDE_WEIGHT + columns × SIDE_WEIGHT + (P / DENSITY_DIVISOR) × P,
// P the mine percentage.
constexpr float SIDE_WEIGHT = 0.25F;
constexpr float DENSITY_DIVISOR = 5.0F;
constexpr const char* NO_GUESS_POLL_KEY = "noGuessSearch";
// Long enough to read before it fades.
constexpr float NO_GUARANTEE_SHOWN_SEC = 1.5F;
// The hint's mark: a bright frame around the cell, above the cells and their
// explosions' effects, breathing so that it catches the eye on a big board.
constexpr int HINT_Z_ORDER = 2;
constexpr float HINT_EDGE = 4.0F;
const Color4B HINT_COLOUR(255, 226, 60, 255);
const Color4B PROOF_COLOUR(255, 245, 150, 120);
constexpr float HINT_PULSE_SEC = 0.35F;
constexpr float HINT_PULSE_SCALE = 1.12F;
constexpr float HINT_LABEL_SIZE = 22.0F;
constexpr float PERCENT_OF_ONE = 100.0F;
constexpr const char* LONG_PRESS_KEY = "longPress";
// The long press's cue: a white frame that swells from the cell and fades.
const Color4B LONG_PRESS_CUE_COLOUR(255, 255, 255, 255);
constexpr float LONG_PRESS_CUE_SIDE = 44.0F;
constexpr float LONG_PRESS_CUE_EDGE = 5.0F;
constexpr float LONG_PRESS_CUE_SCALE = 1.6F;
constexpr int LONG_PRESS_CUE_Z_ORDER = 2;

std::size_t index(int i) { return static_cast<std::size_t>(i); }

bool isInNeighbourhood(const MineSprite* centre, const MineSprite* cell) {
    if (cell == centre) return true;
    for (const MineSprite* neighbour : centre->neighbours) {
        if (neighbour == cell) return true;
    }
    return false;
}

}  // namespace

BoardLayer* BoardLayer::create(int mines, int rows, int columns) {
    return createAutoreleased<BoardLayer>(mines, rows, columns);
}

bool BoardLayer::init(int mines, int rows, int columns) {
    if (!Sprite::init()) return false;
    mineCount = mines;
    rowCount = rows;
    columnCount = columns;
    itemProbability = computeItemProbability();
    generateCells();
    if (!grid.empty()) {
        cursorNode = BoardCursor::create(rowCount, columnCount);
        if (cursorNode == nullptr) return false;
        addChild(cursorNode, BoardCursor::Z_ORDER);
    }
    chordCell = nullptr;
    firstClickPending = true;
    // The chord preview only follows the board and the pointer.
    scheduleUpdate(UpdatePace::OnWake);
    return true;
}

// In single precision, as the game's balance was set.
double BoardLayer::computeItemProbability() const {
    if (currentHero && currentHero->noItems) return 0.0;
    const float mines = static_cast<float>(mineCount == 0 ? 1 : mineCount);
    const float density = mines / static_cast<float>(rowCount * columnCount);
    const float probability = (density * PERCENT / static_cast<float>(rowCount + columnCount)) * density;
    return static_cast<double>(probability);
}

int BoardLayer::pointsPerMine() const {
    const float percent = static_cast<float>(mineCount) / static_cast<float>(rowCount * columnCount) * PERCENT;
    const float points = static_cast<float>(rowCount) * SIDE_WEIGHT + static_cast<float>(columnCount) * SIDE_WEIGHT +
                         (percent / DENSITY_DIVISOR) * percent;
    return static_cast<int>(points);
}

void BoardLayer::generateCells() {
    if (mineCount < MIN_MINES || rowCount < MIN_SIDE_CELLS || columnCount < MIN_SIDE_CELLS) return;
    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) cell->removeFromParent();
    }
    grid.clear();

    grid.reserve(index(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        std::vector<MineSprite*> cells;
        cells.reserve(index(columnCount));
        for (int c = 0; c < columnCount; ++c) cells.push_back(MineSprite::create(r, c));
        grid.push_back(std::move(cells));
    }

    setAnchorPoint(Vec2::ZERO);
    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) {
            cell->setAnchorPoint(Vec2::ZERO);
            cell->setPosition(CELL_PITCH * static_cast<float>(cell->column),
                              CELL_PITCH * static_cast<float>(rowCount - 1 - cell->row));
            addChild(cell);
        }
    }
}

void BoardLayer::placeMines(MineSprite* firstCell) {
    firstClickPending = false;
    firstCell->linkNeighbours(grid);
    random_source::seedFromClock();

    for (int picks = 0; picks < mineCount;) {
        const int r = random_source::draw() % rowCount;
        const int c = random_source::draw() % columnCount;
        MineSprite* cell = grid[index(r)][index(c)];
        if (isInNeighbourhood(firstCell, cell)) {
            ++picks;
        } else if (cell->value != MineSprite::MINE) {
            cell->value = MineSprite::MINE;
            MineSprite::noteStateChange();
            ++picks;
        }
    }

    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) cell->linkNeighbours(grid);
    }
}

std::vector<SavedCell> BoardLayer::savedCells() const {
    std::vector<SavedCell> cells;
    cells.reserve(index(rowCount * columnCount));
    for (const auto& row : grid) {
        for (const MineSprite* cell : row) cells.push_back(cell->saved());
    }
    return cells;
}

void BoardLayer::restoreCells(const std::vector<SavedCell>& cells) {
    if (cells.size() != index(rowCount * columnCount) || grid.size() != index(rowCount)) return;
    auto next = cells.begin();
    for (const auto& row : grid) {
        for (MineSprite* cell : row) {
            if (!firstClickPending) cell->linkNeighbours(grid);
            cell->restore(*next++);
        }
    }
}

void BoardLayer::onEnter() {
    dragged = false;
    pointerPos = Vec2::ZERO;
    pressBoardPos = getPosition();

    mouseListener = EventListenerMouse::create();
    mouseListener->onMouseDown = [this](EventMouse* event) { onMouseDown(event); };
    mouseListener->onMouseUp = [this](EventMouse* event) { onMouseUp(event); };
    mouseListener->onMouseMove = [this](EventMouse* event) { onMouseMove(event); };
    mouseListener->onMouseScroll = [this](EventMouse* event) { onMouseScroll(event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouseListener, this);

    keyboardListener = EventListenerKeyboard::create();
    keyboardListener->onKeyPressed = [this](KeyCode keyCode, Event* /*event*/) { onKeyPressed(keyCode); };
    keyboardListener->onKeyRepeated = [this](KeyCode keyCode, Event* /*event*/) { onKeyRepeated(keyCode); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboardListener, this);

    Sprite::onEnter();
}

void BoardLayer::onExit() {
    getEventDispatcher()->removeEventListener(mouseListener);
    getEventDispatcher()->removeEventListener(keyboardListener);
    mouseListener = nullptr;
    keyboardListener = nullptr;
    Sprite::onExit();
}

void BoardLayer::update(float /*dt*/) {
    if (chordActive && chordCell != nullptr) chordCell->refreshChordPreview();
}

void BoardLayer::onMouseDown(EventMouse* event) {
    if (inputEnded) return;
    const int button = event->getMouseButton();
    dragged = false;
    chordActive = false;
    chordCell = nullptr;
    pressBoardPos = getPosition();

    if (button == EventMouse::BUTTON_RIGHT) {
        pointerPos = event->getLocation();
        lastDragPos = pointerPos;
        rightButtonDown = true;
    }
    if (button == EventMouse::BUTTON_LEFT) {
        leftButtonDown = true;
    } else if (!leftButtonDown) {
        return;
    }
    if (!rightButtonDown) {
        if (button == EventMouse::BUTTON_LEFT) beginLongPress(event->getLocation());
        return;
    }

    // Both buttons are held now. The chord takes the cell under the last
    // right press or move, not under this event.
    endLongPress();
    chordCell = lastCellAt(pointerPos);
    chordActive = chordCell != nullptr;
}

void BoardLayer::onMouseMove(EventMouse* event) {
    if (inputEnded) return;
    const Vec2 location = event->getLocation();
    longPress.follow(location);
    // The mouse has taken over from the keys.
    if (cursorNode != nullptr && cursorNode->isShown() && firstCellAt(location) != nullptr) cursorNode->hide();
    if (chordActive && chordCell != nullptr && !cellContains(chordCell, location)) {
        chordCell->cancelChordPreview();
        endChord();
    }
    if (event->getMouseButton() == EventMouse::BUTTON_RIGHT) {
        dragged = true;
        setPosition(getPositionX() + (location.x - lastDragPos.x), getPositionY() + (location.y - lastDragPos.y));
        lastDragPos = location;
    }
    pointerPos = location;
}

void BoardLayer::onMouseUp(EventMouse* event) {
    if (inputEnded) return;
    const int button = event->getMouseButton();
    // A long press has already had its effect: its release opens nothing.
    if (button == EventMouse::BUTTON_LEFT && longPress.end()) {
        unschedule(LONG_PRESS_KEY);
        leftButtonDown = false;
        return;
    }
    if (button == EventMouse::BUTTON_LEFT) endLongPress();
    if (inDeadZone(pointerPos)) {
        leftButtonDown = false;
        rightButtonDown = false;
        dragged = false;
        return;
    }
    if (button == EventMouse::BUTTON_LEFT) leftButtonDown = false;
    if (button == EventMouse::BUTTON_RIGHT) rightButtonDown = false;

    // The chord fires on the first of the two releases; the second one is an
    // ordinary release over an open cell.
    if (chordActive) {
        if (chordCell == nullptr) return;
        if (chordCell->chordRelease()) applyAfterOpeningPass();
        endChord();
        return;
    }
    if (dragged && boardMovedBeyondClick()) {
        dragged = false;
        return;
    }
    MineSprite* cell = firstCellAt(event->getLocation());
    if (cell != nullptr) click(cell, button);
}

void BoardLayer::click(MineSprite* cell, int button) {
    if (noGuessSearchRunning()) return;
    clearHint();
    if (button == EventMouse::BUTTON_LEFT) {
        leftButtonDown = false;
        openCell(cell);
    } else if (button == EventMouse::BUTTON_RIGHT) {
        rightButtonDown = false;
        cell->toggleFlag();
    }
}

// What a left click does to a cell: the first one lays the mines.
void BoardLayer::openCell(MineSprite* cell) {
    if (firstClickPending && noGuess && !cell->flagged) {
        startNoGuessSearch(cell);
        return;
    }
    if (firstClickPending) placeMines(cell);
    if (cell->open()) applyAfterOpeningPass();
}

// The search draws its seed from the game's generator, so a fixed seed in a
// test gives the same board every time.
void BoardLayer::startNoGuessSearch(MineSprite* firstCell) {
    constexpr unsigned int DRAW_BITS = 15;
    random_source::seedFromClock();
    const auto seed = (static_cast<unsigned int>(random_source::draw()) << DRAW_BITS) ^
                      static_cast<unsigned int>(random_source::draw());
    noGuessSearch = std::make_unique<NoGuessSearch>(NoGuessSearch::Setup{
        rowCount, columnCount, mineCount, firstCell->row, firstCell->column, seed, noGuessTimeLimit});
    noGuessFirstCell = firstCell;
    firstCell->showPressed();
    schedule([this](float /*dt*/) { pollNoGuessSearch(); }, NO_GUESS_POLL_KEY);
}

void BoardLayer::pollNoGuessSearch() {
    if (!noGuessSearch->finished()) return;
    unschedule(NO_GUESS_POLL_KEY);
    const NoGuessGenerator::Result result = noGuessSearch->takeResult();
    noGuessSearch.reset();
    MineSprite* firstCell = noGuessFirstCell;
    noGuessFirstCell = nullptr;
    firstCell->showClosed();
    noGuessGuaranteed = result.noGuess;
    if (result.noGuess) {
        layMines(result.mines);
    } else {
        placeMines(firstCell);
        announceNoGuarantee();
    }
    if (firstCell->open()) applyAfterOpeningPass();
}

void BoardLayer::layMines(const std::vector<std::uint8_t>& mines) {
    firstClickPending = false;
    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) {
            if (mines[index(cell->row * columnCount + cell->column)] != 0) cell->value = MineSprite::MINE;
        }
    }
    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) cell->linkNeighbours(grid);
    }
    MineSprite::noteStateChange();
}

// Shown in the middle like an item's banner, on the game screen above the
// board.
void BoardLayer::announceNoGuarantee() {
    Node* screen = getParent();
    if (screen == nullptr) return;
    Label* banner = Label::create(NO_GUARANTEE_TEXT, MineSprite::BANNER_FONT, MineSprite::BANNER_FONT_SIZE,
                                  Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    if (banner == nullptr) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    banner->setPosition(visible.width * 0.5F - banner->getContentSize().width * 0.5F, visible.height * 0.5F);
    banner->setOpacity(0);
    screen->addChild(banner);
    banner->runAction(Sequence::create(
        FadeIn::create(MineSprite::BANNER_FADE_IN_SEC), DelayTime::create(NO_GUARANTEE_SHOWN_SEC),
        FadeOut::create(MineSprite::BANNER_FADE_OUT_SEC), CallFunc::create([banner] { banner->removeFromParent(); })));
}

void BoardLayer::showHint() {
    if (firstClickPending || noGuessSearchRunning()) return;
    const std::optional<BoardHint> hint = BoardHint::find(grid);
    if (!hint) return;
    if (currentHero && currentHero->health > HeroState::NO_HEALTH) currentHero->addHealth(-HINT_COST);
    clearHint();
    hintMarkNode = makeHintMark(hint->cell);
    addChild(hintMarkNode, HINT_Z_ORDER);
    if (!hint->certain) {
        const int percent = static_cast<int>(std::lround(hint->mineProbability * PERCENT_OF_ONE));
        Label* chance =
            Label::create(HINT_GUESS_PREFIX + std::to_string(percent) + "%", MineSprite::BANNER_FONT,
                          HINT_LABEL_SIZE, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
        if (chance != nullptr) {
            chance->setPosition(-chance->getContentSize().width * 0.5F, CELL_PITCH * 0.5F + HINT_EDGE);
            hintMarkNode->addChild(chance);
        }
    }
    for (const MineSprite* number : hint->proof) lightProof(number);
}

void BoardLayer::clearHint() {
    if (hintMarkNode == nullptr) return;
    hintMarkNode->removeFromParent();
    hintMarkNode = nullptr;
}

// Four bright strips around the cell, about its centre so that it breathes
// in place.
Node* BoardLayer::makeHintMark(const MineSprite* cell) const {
    Node* mark = Node::create();
    mark->setPosition(cell->getPosition() + Vec2(CELL_PITCH * 0.5F, CELL_PITCH * 0.5F));
    const float half = CELL_PITCH * 0.5F;
    const struct {
        float x, y, width, height;
    } strips[] = {{-half, -half, CELL_PITCH, HINT_EDGE},
                  {-half, half - HINT_EDGE, CELL_PITCH, HINT_EDGE},
                  {-half, -half, HINT_EDGE, CELL_PITCH},
                  {half - HINT_EDGE, -half, HINT_EDGE, CELL_PITCH}};
    for (const auto& strip : strips) {
        LayerColor* edge = LayerColor::create(HINT_COLOUR, strip.width, strip.height);
        edge->setPosition(strip.x, strip.y);
        mark->addChild(edge);
    }
    mark->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(HINT_PULSE_SEC, HINT_PULSE_SCALE), ScaleTo::create(HINT_PULSE_SEC, 1.0F))));
    return mark;
}

void BoardLayer::lightProof(const MineSprite* number) {
    LayerColor* light = LayerColor::create(PROOF_COLOUR, CELL_PITCH, CELL_PITCH);
    light->setPosition(number->getPosition());
    addChild(light, HINT_Z_ORDER);
    light->runAction(
        Sequence::create(DelayTime::create(HINT_PROOF_SEC), CallFunc::create([light] { light->removeFromParent(); })));
}

void BoardLayer::endChord() {
    chordActive = false;
    chordCell = nullptr;
}

// The wheel turned towards the player (positive) zooms out.
void BoardLayer::onMouseScroll(EventMouse* event) {
    if (inputEnded) return;
    const float scrollY = event->getScrollY();
    if (scrollY > 0.0F) {
        zoomBy(-ZOOM_STEP);
    } else if (scrollY < 0.0F) {
        zoomBy(ZOOM_STEP);
    }
    if (getScale() < MIN_SCALE) setScale(MIN_SCALE);
    if (getScale() > MAX_SCALE) setScale(MAX_SCALE);
    keepCursorInView();
}

void BoardLayer::onKeyPressed(KeyCode keyCode) {
    if (inputEnded) return;
    if (BoardCursor::isMoveKey(keyCode)) {
        moveCursor(keyCode);
        return;
    }
    switch (keyCode) {
        case KeyCode::KEY_SPACE:
        case KeyCode::KEY_ENTER:
        case KeyCode::KEY_KP_ENTER: pressAtCursor(); break;
        case KeyCode::KEY_F: flagAtCursor(); break;
        case KeyCode::KEY_F2: restartMission(); break;
        case KeyCode::KEY_H: showHint(); break;
        case KeyCode::KEY_X:
            zoomBy(-ZOOM_STEP);
            if (getScale() < MIN_SCALE) setScale(MIN_SCALE);
            keepCursorInView();
            break;
        case KeyCode::KEY_Z:
            zoomBy(ZOOM_STEP);
            if (getScale() > MAX_SCALE) setScale(MAX_SCALE);
            keepCursorInView();
            break;
        default: break;
    }
}

// --- the keyboard's cursor --------------------------------------------------

// Only the cursor keys repeat: a held Space or F would open or flag on and
// off, a held F2 restart again and again.
void BoardLayer::onKeyRepeated(KeyCode keyCode) {
    if (!inputEnded && BoardCursor::isMoveKey(keyCode)) moveCursor(keyCode);
}

// The step is taken in double precision and stored as the node's float scale.
void BoardLayer::zoomBy(double step) { setScale(static_cast<float>(static_cast<double>(getScale()) + step)); }

// After a zoom, a cursor on show stays in view.
void BoardLayer::keepCursorInView() {
    if (cursorNode != nullptr && cursorNode->isShown()) scrollToShow(cursorCell());
}

// A hidden cursor comes back where it was without moving: the first key
// shows the player where the next one acts. The very first time it comes
// up in the middle of what is on show.
void BoardLayer::moveCursor(KeyCode keyCode) {
    if (cursorNode == nullptr) return;
    if (!cursorNode->isShown()) {
        placeCursorInView();
    } else {
        cursorNode->move(keyCode);
    }
    scrollToShow(cursorCell());
}

void BoardLayer::placeCursorInView() {
    if (cursorPlaced) {
        cursorNode->show();
        return;
    }
    cursorPlaced = true;
    const Rect board(
        convertToWorldSpace(Vec2::ZERO),
        Size(CELL_PITCH * static_cast<float>(columnCount), CELL_PITCH * static_cast<float>(rowCount)) * getScale());
    const float left = std::max(board.getMinX(), VIEW_AREA.getMinX());
    const float right = std::min(board.getMaxX(), VIEW_AREA.getMaxX());
    const float bottom = std::max(board.getMinY(), VIEW_AREA.getMinY());
    const float top = std::min(board.getMaxY(), VIEW_AREA.getMaxY());
    const MineSprite* middle = firstCellAt(Vec2((left + right) * 0.5F, (bottom + top) * 0.5F));
    if (middle != nullptr) {
        cursorNode->moveTo(middle->row, middle->column);
    } else {
        cursorNode->moveTo(rowCount / 2, columnCount / 2);
    }
    cursorNode->show();
}

MineSprite* BoardLayer::cursorCell() const { return grid[index(cursorNode->row())][index(cursorNode->column())]; }

// Moves the board just enough to bring the whole cell into the view area,
// along each axis on its own.
void BoardLayer::scrollToShow(const MineSprite* cell) {
    const Vec2 corner = convertToWorldSpace(cell->getPosition());
    const float side = CELL_PITCH * getScale();
    const auto shift = [](float low, float high, float viewLow, float viewHigh) {
        if (low < viewLow) return viewLow - low;
        if (high > viewHigh) return viewHigh - high;
        return 0.0F;
    };
    const float dx = shift(corner.x, corner.x + side, VIEW_AREA.getMinX(), VIEW_AREA.getMaxX());
    const float dy = shift(corner.y, corner.y + side, VIEW_AREA.getMinY(), VIEW_AREA.getMaxY());
    if (dx != 0.0F || dy != 0.0F) setPosition(getPosition() + Vec2(dx, dy));
}

// Space or Enter: a left click on a closed cell, a two-button click on an
// open one. With the cursor hidden it only shows the cursor.
void BoardLayer::pressAtCursor() {
    if (!readyAtCursor()) return;
    MineSprite* cell = cursorCell();
    if (!cell->opened) {
        openCell(cell);
    } else if (cell->chordRelease()) {
        applyAfterOpeningPass();
    }
}

void BoardLayer::flagAtCursor() {
    if (readyAtCursor()) cursorCell()->toggleFlag();
}

// Whether a key may act on the cursor's cell: a hidden cursor is only shown,
// and while a no-guess search places the mines the board takes nothing. A
// key that acts takes the hint's mark away, as a click does.
bool BoardLayer::readyAtCursor() {
    if (cursorNode == nullptr) return false;
    if (!cursorNode->isShown()) {
        moveCursor(KeyCode::KEY_NONE);
        return false;
    }
    if (noGuessSearchRunning()) return false;
    clearHint();
    return true;
}

// --- the long press ---------------------------------------------------------

// Timed from the frames after the press; see LongPress for the first one.
void BoardLayer::beginLongPress(const Vec2& scenePoint) {
    if (inDeadZone(scenePoint)) return;
    MineSprite* cell = firstCellAt(scenePoint);
    if (cell == nullptr || cell->opened) return;
    longPress.begin(cell, scenePoint);
    unschedule(LONG_PRESS_KEY);
    schedule([this](float dtSec) { advanceLongPress(dtSec); }, LONG_PRESS_KEY);
}

void BoardLayer::advanceLongPress(float dtSec) {
    MineSprite* cell = longPress.advance(dtSec);
    if (!longPress.isTiming()) unschedule(LONG_PRESS_KEY);
    if (cell == nullptr || noGuessSearchRunning()) return;
    clearHint();
    cell->toggleFlag();
    showLongPressCue(cell);
}

void BoardLayer::endLongPress() {
    longPress.cancel();
    unschedule(LONG_PRESS_KEY);
}

// Tells the player the flag is set and the press may end.
void BoardLayer::showLongPressCue(const MineSprite* cell) {
    CellFrame* cue = CellFrame::create(LONG_PRESS_CUE_COLOUR, LONG_PRESS_CUE_SIDE, LONG_PRESS_CUE_EDGE);
    if (cue == nullptr) return;
    cue->setPosition(cell->getPosition() + Vec2(CELL_PITCH * 0.5F, CELL_PITCH * 0.5F));
    addChild(cue, LONG_PRESS_CUE_Z_ORDER);
    cue->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(LONG_PRESS_CUE_SEC, LONG_PRESS_CUE_SCALE), FadeOut::create(LONG_PRESS_CUE_SEC)),
        CallFunc::create([cue] { cue->removeFromParent(); })));
}

// --- the mission's end --------------------------------------------------------

void BoardLayer::noteFatalBlow(MineSprite* cell) {
    if (fatalBlowCell == nullptr) fatalBlowCell = cell;
}

void BoardLayer::showFall() {
    if (inputEnded) return;
    inputEnded = true;
    endLongPress();
    endChord();
    clearHint();
    if (cursorNode != nullptr) cursorNode->hide();
    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) cell->stopAllActions();
    }
    fallRevealNode = FallReveal::create(grid, fatalBlowCell);
    if (fallRevealNode != nullptr) addChild(fallRevealNode, FallReveal::Z_ORDER);
}

void BoardLayer::flagRemainingMines() {
    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) {
            if (cell->value == MineSprite::MINE && !cell->flagged) cell->flagWithoutSound();
        }
    }
}

void BoardLayer::restartMission() {
    const bool restartedBefore = restartRequested;
    restartRequested = true;
    if (host_ != nullptr && host_->restartMission()) return;
    // Nothing changes: the mission on screen goes on.
    restartRequested = restartedBefore;
    engine::report("The new game screen could not be built; the mission goes on");
}

void BoardLayer::applyAfterOpeningPass() {
    if (host_ != nullptr) host_->afterOpening();
}

bool BoardLayer::inDeadZone(const Vec2& scenePoint) const {
    for (const Rect& zone : deadZones_) {
        if (zone.containsPoint(scenePoint)) return true;
    }
    return false;
}

bool BoardLayer::boardMovedBeyondClick() const {
    const Vec2 moved = getPosition() - pressBoardPos;
    return std::abs(moved.x) > DRAG_CLICK_TOLERANCE || std::abs(moved.y) > DRAG_CLICK_TOLERANCE;
}

bool BoardLayer::cellContains(const MineSprite* cell, const Vec2& scenePoint) const {
    return cell->getBoundingBox().containsPoint(convertToNodeSpace(scenePoint));
}

// Cells share their edges, so a point on an edge lies in two cells: a click
// takes the first in row order, a chord the last.
MineSprite* BoardLayer::firstCellAt(const Vec2& scenePoint) const {
    const Vec2 boardPoint = convertToNodeSpace(scenePoint);
    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) {
            if (cell->getBoundingBox().containsPoint(boardPoint)) return cell;
        }
    }
    return nullptr;
}

MineSprite* BoardLayer::lastCellAt(const Vec2& scenePoint) const {
    const Vec2 boardPoint = convertToNodeSpace(scenePoint);
    MineSprite* found = nullptr;
    for (const auto& cells : grid) {
        for (MineSprite* cell : cells) {
            if (cell->getBoundingBox().containsPoint(boardPoint)) found = cell;
        }
    }
    return found;
}
