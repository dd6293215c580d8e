// Which lots of a board a walking figure is ever offered. A figure that
// ends its walk on a cell is offered the site the board answers beside it
// (MAPOBJ::FindSiteBeside: the first site of y - 1, y + 1, x - 1, x + 1),
// unless the cell sends it on before the site is looked at: another roll
// of the dice (tile class 7) has it roll and walk again. So a lot that is
// that answer beside no other cell a figure can stop on looks like every
// other lot and is bought from the board only while an effect withholds
// the bonus.
#pragma once

#include <cstdint>
#include <vector>

class MAPOBJ;

namespace DataBuilder {

struct LotCell {
    int32_t x, y;
    bool operator==(const LotCell&) const = default;
};

struct LotReach {
    int32_t lots = 0;                // cells off the free roads with a land value
    int32_t stops = 0;               // cells a walking figure can end its walk on
    std::vector<LotCell> unoffered;  // lots offered at none of them, in cell order
};

// Walks the figures of the four seats from their start cells as the walk
// goes for a figure of full size that is not restrained: at each step
// every direction the game leaves open (OpenWalkDirections), the way back
// where none is, and turned about by a turnabout cell it lands on; any
// cell reached after a step is one a walk can end on, and one offers its
// site unless it is another roll's. Works on any board
// in the game's format, freshly loaded (no lot owned, no figure on it).
LotReach FindUnofferedLots(MAPOBJ& map);

} // namespace DataBuilder
