// The steps the three towns share, and their plans in small.
#include "DataBuilder/TownParts.h"

#include <algorithm>

namespace DataBuilder {

// Fills in the parts of a town on the caller's BoardFile and paints a finished board as a small
// slanted plan. The steps write to the same tiles and overwrite what they find, so their order
// counts: roads and lots come first, then the places and bonus cells that take over some of those
// cells. The free-ground tests read what has been laid so far, so a step that claims a cell has to
// run before anything is planted by them.
void PutBuilding(BoardFile& board, int x, int y, uint16_t picture, uint8_t kind, int8_t cellClass,
                 uint32_t siteCode, uint16_t ground)
{
    MAPTILE& t = board.At(x, y);
    t.ground = ground;
    t.tag = picture;
    // Only the kind bits are replaced, so a road bit set earlier survives. The other fields are
    // overwritten whole, and a siteCode of 0 takes away the value of a lot that was here.
    t.flags = static_cast<uint8_t>((t.flags & ~TILE_KIND_MASK) | kind);
    t.cellClass = cellClass;
    t.siteCode = siteCode;
}

void LayRoadsAndLots(BoardFile& board, const std::function<bool(int x, int y)>& isRoad,
                     const std::function<bool(int x, int y)>& mayBuild,
                     const std::function<uint32_t(int x, int y)>& value, const MAPAREA& lane,
                     std::span<const TownBonus> bonuses)
{
    auto anotherRoll = [&](int x, int y) {
        return std::any_of(bonuses.begin(), bonuses.end(),
                           [&](const TownBonus& b) { return b.x == x && b.y == y && b.cellClass == CELLCLASS_DICE; });
    };
    const int32_t width = board.header.width, height = board.header.height;
    // The bounds are tested before isRoad is called, so the town's own function is never asked
    // about a cell off the board.
    auto road = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && isRoad(x, y); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (road(x, y)) {
                board.At(x, y).ground = G_ROAD;
                board.At(x, y).flags |= TILE_ROAD;
            }
    constexpr int kLandingOrder[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!road(x, y) || lane.Contains(x, y) || anotherRoll(x, y))
                continue;
            // The first cell that qualifies ends the search, so a road cell makes at most one lot.
            // For a straight road along y 5, cell (5, 5) tries (5, 4) first and turns to (5, 6)
            // only if that one is off the board, a road or refused by mayBuild.
            for (const auto& [dx, dy] : kLandingOrder) {
                const int lx = x + dx, ly = y + dy;
                if (lx < 0 || ly < 0 || lx >= width || ly >= height || road(lx, ly) || !mayBuild(lx, ly))
                    continue;
                // Two road cells may choose the same cell, as at the inside of a bend; it then
                // simply gets its ground and value again. The value should not be 0, since
                // FreeGround and InFrontOfLot know a lot by its siteCode alone.
                MAPTILE& t = board.At(lx, ly);
                t.ground = G_PLOT;
                t.siteCode = value(lx, ly);
                break;
            }
        }
}

bool FreeGround(const BoardFile& board, int x, int y)
{
    // The index is not checked, so x and y must lie on the board. Of the ground pictures only the
    // track counts as taken, because it leaves no other mark on its tiles; water or a plaza
    // passes, and a caller that wants neither must test for it.
    const MAPTILE& t = board.layers[0][static_cast<size_t>(y * board.header.width + x)];
    return t.Kind() == 0 && t.siteCode == 0 && (t.flags & TILE_ROAD) == 0 && t.cellClass == 0 && t.ground != G_TRACK;
}

bool InFrontOfLot(const BoardFile& board, int x, int y)
{
    // Cells of row 0 or column 0 have no neighbour at x - 1 and y - 1, and the index below would
    // leave the board or land in another row.
    if (x < 1 || y < 1)
        return false;
    const MAPTILE& t = board.layers[0][static_cast<size_t>((y - 1) * board.header.width + x - 1)];
    return t.siteCode != 0 && (t.flags & TILE_ROAD) == 0;
}

void LayTramTrack(BoardFile& board)
{
    // Only the ground picture changes; flags, class and siteCode stay as they were.
    for (int32_t x = 0; x < board.header.width; ++x)
        board.At(x, kTownTramRow).ground = G_TRACK;
    // The pieces stand on the row just in front of the track, 27, at x 0 to 6 and 23 to 27.
    // Picture and piece share the index i, so the order of kTramBanks is also the order of the
    // pictures. The ground is read first and handed back, so that each piece keeps what lay under
    // it.
    for (size_t i = 0; i < kTramBanks.size(); ++i) {
        const uint16_t ground = board.At(kTramBanks[i].x, kTownSide - 1).ground;
        PutBuilding(board, kTramBanks[i].x, kTownSide - 1, static_cast<uint16_t>(B_TRAM_BANK_FIRST + i),
                    TILEKIND_FRONTBUILDING, 0, 0, ground);
    }
}

void AddPlaces(BoardFile& board, std::initializer_list<TownPlace> places, uint16_t ground)
{
    for (const TownPlace& p : places) {
        const bool animated = p.cellClass == CELLCLASS_LANDMARK || p.cellClass == CELLCLASS_BANK;
        const uint8_t kind = animated ? TILEKIND_ANIMATED : TILEKIND_FRONTBUILDING;
        // The siteCode of 0 turns a lot into a place. This has to follow LayRoadsAndLots, which
        // could otherwise lay a lot's ground and value over the place wherever mayBuild allows it.
        PutBuilding(board, p.x, p.y, p.tag, kind, p.cellClass, 0, ground);
        MAPSITE site{};
        site.x = static_cast<uint32_t>(p.x);
        site.y = static_cast<uint32_t>(p.y);
        board.sites.push_back(site);
    }
}

void AddBonuses(BoardFile& board, std::span<const TownBonus> bonuses)
{
    for (const TownBonus& b : bonuses) {
        MAPTILE& t = board.At(b.x, b.y);
        t.cellClass = b.cellClass;
        // Run this after LayRoadsAndLots, which would paint G_ROAD over these pictures. The road
        // flag is left alone, so the cell still counts as a road. A class not named here gets the
        // points picture.
        t.ground = b.cellClass == CELLCLASS_DICE        ? G_DICE
                   : b.cellClass == CELLCLASS_MONEY     ? G_MONEY
                   : b.cellClass == CELLCLASS_FINE      ? G_FINE
                   : b.cellClass == CELLCLASS_TURNABOUT ? G_TURN
                                                        : G_POINTS;
    }
}

void SetTownSetup(BoardFile& board, int32_t side, const TownSetup& town)
{
    MAPSETUP& s = board.setup;
    s.elementFile = 0;
    for (int i = 0; i < kStartRecords; ++i) {
        s.start[i] = town.starts[i];
        s.startDirection[i] = town.directions[i];
    }
    s.area[1] = town.area1;
    // Both corners belong to the area, so a side of 28 ends at 27.
    s.area[2] = MAPAREA{0, 0, 0, side - 1, side - 1, 0};
    s.area[3] = HospitalLane(town.laneRow, town.laneEnd);
    // The row is the same one that area 3 is built from; changing one without the other would set
    // the figure down outside the lane.
    s.zone3[0] = 1;
    s.zone3[1] = static_cast<uint32_t>(town.laneRow);
    s.zone3[2] = kDirLeft;
    s.roadItems = 20;
    s.roadMarks = 10;
    s.swapFlag = 1;
    s.roamerFlag = 1;
    for (int i = 0; i < 3; ++i) {
        s.swapRoute[i] = town.balloon[i];
        s.decorRoute[i] = town.walkers[i];
    }
    // The tram's five parts trail 3 cells apart behind its head: its last
    // one is 12 cells behind.
    constexpr int32_t kTramLength = 13;
    s.roamerRoute[0] = 0;
    // With a side of 28 this is 41. A head at 41 has its last part at 29, past the board's last
    // cell, 27.
    s.roamerRoute[1] = static_cast<uint32_t>(side + kTramLength);
    // LayTramTrack always uses kTownTramRow, so tramRow must equal it for the tram to run on its
    // track.
    s.roamerRoute[2] = static_cast<uint32_t>(town.tramRow);
    s.quad[0].flag = 1;
    s.quad[0].rect = town.pond;
    s.quad[0].extra = 0;
    s.decorFlag = 1;
}

BoardFile DefaultTown(int number)
{
    switch (number) {
    case 1: return HarbourBoard();
    case 2: return OldTownBoard();
    // Every other number, 0 and negative ones included, gives the default board, so a caller
    // always gets a town.
    default: return DefaultBoard();
    }
}

void DrawBoardPlan(const BoardFile& board, Painter& p, double x, double y, double cellWidth)
{
    // Entries not set below stay 0, which is black, so a new ground picture needs its colour here.
    uint16_t grounds[G_COUNT] = {};
    grounds[G_GRASS] = Rgb(9, 20, 7);
    grounds[G_ROAD] = Rgb(22, 22, 24);
    grounds[G_PLOT] = Rgb(24, 19, 12);
    grounds[G_PLAZA] = Rgb(25, 24, 21);
    grounds[G_WATER] = Rgb(5, 12, 26);
    grounds[G_DICE] = Rgb(30, 28, 4);
    grounds[G_MONEY] = Rgb(6, 27, 8);
    grounds[G_FINE] = Rgb(28, 4, 4);
    grounds[G_TURN] = Rgb(20, 6, 26);
    grounds[G_POINTS] = Rgb(4, 24, 28);
    grounds[G_PARK] = Rgb(6, 17, 6);
    grounds[G_SAND] = Rgb(29, 26, 17);
    grounds[G_PIER] = Rgb(19, 13, 7);
    grounds[G_COBBLE] = Rgb(19, 18, 17);
    grounds[G_TRACK] = Rgb(15, 13, 11);
    grounds[G_BREAKWATER] = Rgb(14, 14, 15);
    // A cell is a diamond twice as wide as it is high, and (x, y) is the top corner of cell (0,
    // 0). With a cellWidth of 16, cell (3, 1) has its top corner at x + 16, y + 16.
    const double hw = cellWidth / 2, hh = cellWidth / 4;
    const int32_t width = board.header.width, height = board.header.height;
    // Back to front, so that a block hides the cells behind it.
    for (int32_t sum = 0; sum <= width + height - 2; ++sum)
        for (int32_t cx = 0; cx < width; ++cx) {
            // Cells with the same cx + cy lie side by side on the screen, so each sum is one row
            // of the picture; the cells it would reach beyond the board are skipped.
            const int32_t cy = sum - cx;
            if (cy < 0 || cy >= height)
                continue;
            const MAPTILE& t = board.layers[0][static_cast<size_t>(cy * width + cx)];
            const double top = y + (cx + cy) * hh, mid = x + (cx - cy) * hw;
            const uint16_t ground = t.ground < G_COUNT ? grounds[t.ground] : grounds[G_GRASS];
            p.Triangle(mid, top, mid + hw, top + hh, mid - hw, top + hh, ground);
            p.Triangle(mid - hw, top + hh, mid + hw, top + hh, mid, top + 2 * hh, ground);
            // Roads, lots and bonus cells without a building end here, shown by their ground
            // alone.
            if (t.Kind() == 0)
                continue;
            // An animated cell's tag is a sequence number, not a building, and the two ranges
            // overlap. The tag is therefore compared with building pictures only where this is
            // false.
            const bool place = t.cellClass != 0 || t.Kind() == TILEKIND_ANIMATED;
            // Trees green and round, boats a hull with a sail, the walls
            // grey, the places, houses and warehouses blocks with roofs.
            if (!place && (t.tag == B_TREE || t.tag == B_PINE)) {
                p.Disc(mid, top + hh - cellWidth * 0.3, cellWidth * 0.32, Rgb(3, 12, 4));
                continue;
            }
            if (!place && t.tag == B_BOAT) {
                p.Triangle(mid - hw * 0.7, top + hh, mid + hw * 0.7, top + hh, mid, top + hh * 1.6, Rgb(16, 9, 4));
                p.Triangle(mid, top + hh - cellWidth * 0.6, mid, top + hh, mid + hw * 0.6, top + hh, Rgb(30, 30, 28));
                continue;
            }
            const bool low = !place && (t.tag == B_LOW_WALL_X || t.tag == B_LOW_WALL_Y);
            const bool wall = low || (!place && (t.tag == B_WALL || t.tag == B_WALL_TOWER));
            const uint16_t side = wall ? Rgb(15, 14, 13) : place ? Rgb(28, 26, 22) : Rgb(26, 18, 12);
            // The class is asked first, so a shop, bank or minigame keeps its own roof colour; the
            // plain place colour is for the remaining classes.
            const uint16_t roof = t.cellClass == CELLCLASS_SHOP       ? Rgb(4, 12, 28)
                                  : t.cellClass == CELLCLASS_BANK     ? Rgb(28, 24, 4)
                                  : t.cellClass == CELLCLASS_MINIGAME ? Rgb(26, 6, 22)
                                  : wall                              ? Rgb(11, 10, 10)
                                  : !place && t.tag == B_WAREHOUSE    ? Rgb(12, 12, 14)
                                  : place                             ? Rgb(20, 20, 22)
                                                                      : Rgb(22, 6, 4);
            // This height hides the board's inside the loop body only. Blocks stand on the middle
            // of the diamond, top + hh, and grow upward: with a cellWidth of 16 a place is 17.6
            // high, a house 9.6.
            const double height = place  ? cellWidth * 1.1
                                  : low  ? cellWidth * 0.2
                                  : wall ? cellWidth * 0.5
                                         : cellWidth * 0.6;
            p.Box(static_cast<int>(mid - hw * 0.6), static_cast<int>(top + hh - height), static_cast<int>(hw * 1.2),
                  static_cast<int>(height), side);
            if (wall)
                p.Box(static_cast<int>(mid - hw * 0.7), static_cast<int>(top + hh - height - 2),
                      static_cast<int>(hw * 1.4), 2, roof);
            else
                p.Triangle(mid - hw * 0.8, top + hh - height, mid + hw * 0.8, top + hh - height, mid,
                           top + hh - height - cellWidth * 0.4, roof);
        }
}

} // namespace DataBuilder
