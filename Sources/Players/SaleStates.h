// Selling a lot back and striking another lot from one's own strike
// building: the sale price, and the cell tests and picker predicates that
// say which cells may be picked.
#pragma once

#include <cstdint>

// The sale price of the lot at (x, y): half its land price raised by its
// level's multiplier, trunc(trunc(site code x price index) x M[level] x
// 0.5), worked out wide and capped at the money limit; 0 off the board.
int64_t SalePrice(int32_t x, int32_t y);

// The lot types a strike building of type siteType (9, 10, 11) strikes:
// the three strike buildings, and lots of type 7, 8 or house lots (12)
// for 9, 10 and 11 in that order. 0 for another siteType.
int StrikesCellType(uint32_t siteType, uint32_t type);

// The picker predicates (cell x, cell y, the character picking): a lot
// of the character's own for the sale; a strike target of the building's
// type (the character is not looked at).
int OwnCellProc(int32_t x, int32_t y, void* player);
int SiteCellProc(int32_t x, int32_t y, void* player);
int SiteCellProc10(int32_t x, int32_t y, void* player);
int SiteCellProc11(int32_t x, int32_t y, void* player);

class PLAYEROBJ;
// Closes the character's cell picker and waits, the board animated, until
// it has gone, giving up after kCellWaitSteps steps.
void ClosePickerAndWait(PLAYEROBJ* player);
