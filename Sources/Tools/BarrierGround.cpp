// Where a barrier may stand on a board: the cell rule of the placed tool,
// which its own choice and the check of a saved board's piece share.
#include "Map/Map.h"
#include "Map/MapFormat.h"
#include "Tools/BoardTools.h"

namespace {

// Road branch bits by direction (y - 1, y + 1, x - 1, x + 1).
constexpr int32_t kBranchY = 1 | 2;
constexpr int32_t kBranchX = 4 | 8;

} // namespace

bool RoadRunsAlongX(MAPOBJ& board, int32_t x, int32_t y)
{
    return ((board.GetRoadBranches(1, x, y) | board.GetRoadBranches(0, x, y)) & kBranchX) == kBranchX;
}

bool RoadRunsAlongY(MAPOBJ& board, int32_t x, int32_t y)
{
    return ((board.GetRoadBranches(3, x, y) | board.GetRoadBranches(2, x, y)) & kBranchY) == kBranchY;
}

bool IsBarrierGround(MAPOBJ& board, int32_t x, int32_t y)
{
    for (uint32_t area : {3u, 1u})
        if (board.InArea(area, x, y))
            return false;
    const MAPTILE* tile = board.GetFreeRoadTile(x, y, 0);
    return tile != nullptr && tile->cellClass == 0;
}
