// The questions about a cell's road and the sites beside it: which side
// of a lot the road runs, where the road branches, the site beside a road
// cell. They read the board's cells only.
#include "Map/Map.h"

namespace {

struct Offset {
    int32_t dx, dy;
};
// One step in each direction, and its bit.
constexpr Offset kStep[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr int32_t kBit[4] = {1, 2, 4, 8};
// The sides of a figure travelling in each direction: side 1, side 2.
constexpr int32_t kSides[4][2] = {{3, 2}, {2, 3}, {0, 1}, {1, 0}};

} // namespace

int32_t MAPOBJ::RunOfNonRoad(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    if (!Inside(x, y))
        return 1;
    int32_t run = 0;
    for (; Inside(x, y) && !IsRoad(x, y); x += dx, y += dy)
        ++run;
    return run;
}

int32_t MAPOBJ::GetRoadSide(int32_t x, int32_t y)
{
    if (!Inside(x, y))
        return kDirNone;
    int32_t mask = 0;
    for (int d = 0; d < 4; ++d)
        if (IsRoad(x + kStep[d].dx, y + kStep[d].dy))
            mask |= kBit[d];
    if (mask != 1 && mask != 2 && mask != 4 && mask != 8) {
        const int32_t ny = RunOfNonRoad(x, y - 1, 0, -1) + RunOfNonRoad(x, y + 1, 0, 1);
        const int32_t nx = RunOfNonRoad(x - 1, y, -1, 0) + RunOfNonRoad(x + 1, y, 1, 0);
        mask &= ny < nx ? 3 : 12;
    }
    for (int d = 0; d < 4; ++d)
        if ((mask & kBit[d]) != 0)
            return d;
    return kDirNone;
}

bool MAPOBJ::IsSiteCell(int32_t x, int32_t y)
{
    const MAPTILE* tile = GetTile(x, y, 0);
    if (tile == nullptr)
        return false;
    const int8_t c = tile->cellClass;
    return tile->siteCode != 0 || GetCell(x, y)->type != 0 || c == CELLCLASS_MINIGAME || c == CELLCLASS_SHOP ||
           c == CELLCLASS_BANK || c == CELLCLASS_LANDMARK;
}

int MAPOBJ::FindSiteBeside(int32_t x, int32_t y, int32_t* outX, int32_t* outY, int32_t)
{
    if (!Inside(x, y))
        return 0;
    for (const Offset& step : kStep) {
        const int32_t nx = x + step.dx, ny = y + step.dy;
        if (Inside(nx, ny) && !IsRoad(nx, ny) && IsSiteCell(nx, ny)) {
            *outX = nx;
            *outY = ny;
            return 1;
        }
    }
    return 0;
}

int32_t MAPOBJ::GetRoadBranches(int32_t direction, int32_t x, int32_t y)
{
    if (direction < 0 || direction > 3)
        return 0;
    auto roadAt = [&](int32_t d, int32_t steps) {
        return IsRoad(x + kStep[d].dx * steps, y + kStep[d].dy * steps);
    };
    const int32_t side1 = kSides[direction][0], side2 = kSides[direction][1];
    int32_t mask = roadAt(direction, 1) ? kBit[direction] : 0;
    const bool road1 = roadAt(side1, 1), road2 = roadAt(side2, 1);
    if (road1 && road2) {
        if (roadAt(side1, 2))
            mask |= kBit[side1];
        if (roadAt(side2, 2))
            mask |= kBit[side2];
    } else if (!road1 && !road2 && !roadAt(direction, 1)) {
        if (roadAt(direction, 2))
            mask |= kBit[direction];
    } else {
        const int32_t side = road2 ? side2 : side1;
        if (roadAt(side, 2))
            mask |= kBit[side];
    }
    return mask;
}
