// What a player sees of a board's lots: a seat's house or building put on a
// lot as the game leaves it, the tallest one put on every lot, and the lots
// whose building the whole picture of the board hides, computed from what
// it draws.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "DataBuilder/LotReach.h"

class MAPOBJ;
class PLAYEROBJ;

namespace MapView {

// What stands on a lot: a house plot (cell type 12) of storeys 0 to level
// of kinds 1-6, or a building of cell type 7-11 at its level (0-2 for
// types 7 and 8; the strike towers have one).
struct LotBuilding {
    uint32_t type;
    uint32_t level;
    uint32_t kinds[3];
};
constexpr uint32_t kHousePlot = 12;
// The office block at its third level: its flat roof as high as the point
// of a house of three storeys and as wide at every height; only the strike
// towers' marks reach higher, on a shaft a third as wide.
constexpr LotBuilding kTallestLot{7, 2, {0, 0, 0}};

// Puts the building on the lot (x, y) as the owner's: the cell's owner,
// type, level and kinds, and its picture, turned to the lot's road (a
// house plot above level 0 composed into a house slot, which takes the
// sprite pack's house canvas). The picture put on.
uint32_t BuildOnLot(MAPOBJ& map, PLAYEROBJ* owner, int32_t x, int32_t y, const LotBuilding& what);

using DataBuilder::LotCell;

// The four seats, played by the computer, whose lots these are, for as long
// as it lives (the board keeps pointers to them: it goes first).
class LotSeats {
public:
    LotSeats();
    ~LotSeats();
    LotSeats(const LotSeats&) = delete;
    LotSeats& operator=(const LotSeats&) = delete;
    std::span<PLAYEROBJ* const> Seats() const { return seats_; }

private:
    std::array<PLAYEROBJ*, 4> seats_{};
};

// Puts kTallestLot on every lot of the board (a cell off the free roads
// with a land value and no place on it), the seats' in turn in cell order
// (y, then x); the lots in that order.
std::vector<LotCell> BuildEveryLot(MAPOBJ& map, std::span<PLAYEROBJ* const> seats);

// How much of a lot's building the whole picture shows: of the pixels of
// its picture's top rows (its roof) and of its bottom rows (its front,
// standing on the ground), the share drawn as the building draws them.
struct LotView {
    int32_t x, y;
    double roof, front;
};
struct LotSight {
    std::vector<LotView> lots;    // every lot, in cell order
    std::vector<LotView> hidden;  // those that show less than half of either
};
// A quarter of the building's drawn rows is its roof, a quarter its front.
constexpr int kSightBands = 4;
constexpr double kShownEnough = 0.5;

// Builds every lot of a board freshly loaded (BuildEveryLot) and measures
// each lot's building in the whole picture of the board (DrawWholeBoard,
// which changes the view origin). A lot is judged by what the town draws
// in front of it, not by the other lots, whose buildings are the players'
// doing: the lots are drawn in groups whose pictures do not overlap, the
// others left off. The lots stay built.
LotSight FindHiddenLots(MAPOBJ& map, std::span<PLAYEROBJ* const> seats);

} // namespace MapView
