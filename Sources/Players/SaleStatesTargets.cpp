// The cells a strike building may strike: lots of the types its own type
// strikes, on the board and outside map areas 1 and 3, whoever owns them.
#include "Map/Map.h"
#include "Players/Player.h"
#include "Players/SaleStates.h"

namespace {

int IsTargetOf(uint32_t siteType, int32_t x, int32_t y)
{
    const MAPCELL* cell = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
    if (cell == nullptr || StrikesCellType(siteType, cell->type) == 0)
        return 0;
    return gMap->InArea(1, x, y) || gMap->InArea(3, x, y) ? 0 : 1;
}

} // namespace

int StrikesCellType(uint32_t siteType, uint32_t type)
{
    if (siteType < 9 || siteType > 11)
        return 0;
    if (type >= 9 && type <= 11)
        return 1;
    return (siteType == 9 && type == 7) || (siteType == 10 && type == 8) || (siteType == 11 && type == 12) ? 1 : 0;
}

int PLAYEROBJ::IsSiteCell(int32_t x, int32_t y) { return IsTargetOf(9, x, y); }
int PLAYEROBJ::IsSiteCell10(int32_t x, int32_t y) { return IsTargetOf(10, x, y); }
int PLAYEROBJ::IsSiteCell11(int32_t x, int32_t y) { return IsTargetOf(11, x, y); }

int SiteCellProc(int32_t x, int32_t y, void*) { return PLAYEROBJ::IsSiteCell(x, y); }
int SiteCellProc10(int32_t x, int32_t y, void*) { return PLAYEROBJ::IsSiteCell10(x, y); }
int SiteCellProc11(int32_t x, int32_t y, void*) { return PLAYEROBJ::IsSiteCell11(x, y); }
