// The cells a character owns (lots of types 7-11 and house lots, type 12,
// each with up to three levels), the connected areas of lots that fees are
// counted over, and the road searches that decide where a figure may walk.
#pragma once

#include <cstdint>
#include <string>

#include "GameSupport/List.h"

class ARCHIVEOBJ;
class MAPOBJ;
class PLAYEROBJ;
struct MAPCELL;

// One node per owned cell, a copy of its MAPCELL kept in step with it.
struct OWNEDCELL : LISTNODE {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t zero = 0;
    uint32_t type = 0;       // 7-12, the cell's type word
    uint32_t kinds[3] = {};  // the kind of each level, 0-6
    uint32_t level = 0;      // the highest level index: 0 = one level
    uint32_t reserved = 0;
    int32_t image = 0;       // the building picture on the cell
};

// A node copying the cell at (x, y); the caller appends it.
OWNEDCELL* NewOwnedCell(int32_t x, int32_t y, const MAPCELL& cell);

// The picture of a lot of type 7-11 at a level for its owner: the owner's
// piece (types 7 and 8 two per level), the road-side-1 twin when the road
// lies on that side; 0 for another type.
int32_t LotPicture(const PLAYEROBJ* owner, uint32_t type, uint32_t level, int32_t x, int32_t y);
// Takes the highest level off an owned cell above level 0 (a house lot's
// kind of that level cleared and its picture composed again); answers the
// new picture, which the caller stores.
int32_t LowerLevel(PLAYEROBJ* owner, MAPCELL& cell, int32_t x, int32_t y);
// The cell belongs to nobody: no type, levels or kinds, no picture.
void ClearLot(MAPCELL& cell);
// The owner's node of the cell takes its level, kinds and picture (a node
// the owner lacks is appended).
void UpdateOwnedCell(PLAYEROBJ* owner, int32_t x, int32_t y, const MAPCELL& cell);
// A lot whose owner's node is gone leaves the board as a sale leaves it:
// the change animation takes its building off, its house slot is freed and
// the cell is cleared with its animated sprite.
void ClearLotOnBoard(PLAYEROBJ* player, int32_t x, int32_t y);

// What keeps the players' owned cells and gMap apart, empty when they
// agree: every node's cell on the board, owned by that player with the
// node's type and level, no cell in two nodes, and every owned cell of the
// board owned by a player who lists it.
std::string FindOwnedCellFault();

// A cell of a collected area, or an end cell of a walk with the direction
// the figure arrives in.
struct AREANODE : LISTNODE {
    float x = 0.0f;
    float y = 0.0f;
    uint32_t direction = 0;
};
// Unlinks and frees every node of a list of AREANODEs.
void FreeAreaList(LISTOBJ* list);

// The directions (bits 1 y - 1, 2 y + 1, 4 x - 1, 8 x + 1) open on the
// board to a figure at (x, y) travelling in direction 0-3: the road's
// branches, only straight on from a half cell at speed 0.5, never straight
// back, a turn only after a straight run of a whole cell (stepValue) and,
// unless the figure is restrained, never a turn into map area 3.
uint32_t OpenWalkDirections(MAPOBJ& map, float x, float y, uint32_t direction, float speed, float stepValue,
                            bool restrained);
// The way back (the reverse direction's bit), which a walk takes where no
// direction is open.
constexpr uint32_t WayBack(uint32_t facing)
{
    return 1u << ((facing & 3u) ^ 1u);
}

// The cell tests of the area fills.
using AREATEST = int (*)(int32_t x, int32_t y, void* argument);
using AREATEST2 = int (*)(int32_t x, int32_t y, void* argument1, intptr_t argument2);

// Level factors of an area's fee, by level index 0-4.
constexpr float kAreaFeeFactors[5] = {0.5f, 0.75f, 1.125f, 1.6875f, 2.53125f};

// A sprite wait of the cell animations gives up after this many steps and
// goes on as if its event had come.
constexpr int kCellWaitSteps = 450;

// The sequence of the money animation for an amount against the cash:
// 96 below a tenth, 97 from a tenth, 98 above three tenths, above half 98
// below 10,000 and 99 from it.
int32_t MoneyAnimation(float amount, float cash);

// A sparkle of the tools pack's sequence (images of the sprite pack 1), and
// a pop-up of text in a glyph set raised by raise pixels, played once on the
// cell facing 3, handed to the board and counted busy until they end.
void SparkleOnCell(int32_t sequence, int32_t x, int32_t y);
// The same for a sequence of another pack.
void OneShotOnCell(ARCHIVEOBJ* sequences, int32_t sequence, int32_t x, int32_t y);
void PopUpOnCell(const std::string& text, int32_t glyphSet, int32_t x, int32_t y, int32_t raise = 0);

// owner (a PLAYEROBJ) owns the cell and it has the type: the owner's
// OwnsCellOfType.
int CellOwnerTypeTest(int32_t x, int32_t y, void* owner, intptr_t type);
// The fee base of the lot at (x, y): with fewer than two lots of its owner
// and type connected to it, its level factor times its land price; with n,
// n times the sum of every connected lot's factor times its land price.
// count gets n.
float GetAreaFee(int32_t x, int32_t y, int32_t* count);
// Floats the numbers 1..n over the lots of the area when n is 2 or more;
// answers n.
int32_t ShowAreaNumbers(int32_t x, int32_t y);
// A random cell of the visible board that a site of type 9, 10 or 11
// strikes; 0 when there is none.
int FindVisibleTargetCell(uint32_t siteType, int32_t* x, int32_t* y);
