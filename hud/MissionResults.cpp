#include "hud/MissionResults.h"

#include "minefield/BoardLayer.h"
#include "minefield/MineSprite.h"

MissionResults MissionResults::collect(const BoardLayer& board, float elapsedTimeSec) {
    MissionResults results;
    for (const auto& cells : board.grid) {
        for (const MineSprite* cell : cells) {
            if (cell->flagged && cell->value == MineSprite::MINE) {
                results.flagPositions.push_back(board.convertToWorldSpace(cell->getPosition()));
            }
        }
    }
    results.pointsPerMine = board.pointsPerMine();
    results.seconds = static_cast<int>(elapsedTimeSec);
    results.boardScale = board.getScale();
    return results;
}
