/*
 * Walks every cell in index order, keeping the scene position of each flagged cell that holds a
 * hidden mine, then copies the points per mine, the elapsed time and the board's scale.
 */
#include "hud/MissionResults.h"

#include "minefield/MinefieldView.h"

MissionResults MissionResults::collect(const MinefieldView& board) {
    const Minefield& field = board.minefield();
    MissionResults results;
    for (int at = 0; at < field.cellCount(); ++at) {
        const Minefield::Cell& cell = field.cell(at);
        if (cell.flagged && cell.value == Minefield::MINE) {
            results.flagPositions.push_back(board.convertToWorldSpace(board.cellSprite(at)->getPosition()));
        }
    }
    results.pointsPerMine = field.pointsPerMine();
    // Truncates, so 12.9 seconds counts as 12.
    results.seconds = static_cast<int>(field.elapsedSec());
    results.boardScale = board.getScale();
    return results;
}
