// The harbour and the old town. The harbour: two streets along the shore
// joined by three cross streets, a promenade with plots by the sea, two
// piers into the harbour water (a lighthouse at the end of one, an arcade
// at the end of the other), boats at anchor, warehouses on the quay,
// cranes by the piers and the tram's track out to sea on a breakwater. The
// old town: a ring road inside its walls (low on the sides toward the
// view), a market street and lanes between, a market square with the bell
// tower, a pond in the east block, and the hospital outside the west gate.
#include <cstdlib>
#include <utility>

#include "DataBuilder/TownParts.h"

namespace DataBuilder {

namespace {

constexpr int32_t kSide = kTownSide;

} // namespace

BoardFile HarbourBoard()
{
    BoardFile board = BoardFile::Blank(kSide, kSide);
    board.header.originX = 2;
    board.header.originY = 13;
    constexpr int kPromenade = 19, kQuay = 20, kBeach = 21, kInland = 4, kPier = 10, kFishPier = 20;
    constexpr int kLaneRow = 18, kTramRow = kTownTramRow;
    auto isRoad = [](int x, int y) {
        const bool rows = (y == 3 || y == 13 || y == 24) && x >= kInland && x <= kPromenade;
        const bool columns = (x == kInland || x == kPromenade) && y >= 3 && y <= 24;
        const bool lane = x == 11 && y >= 13 && y <= 24;
        const bool hospital = y == kLaneRow && x >= 0 && x < kInland;
        const bool piers = (y == kPier && x > kPromenade && x <= 25) || (y == kFishPier && x > kPromenade && x <= 24);
        return rows || columns || lane || hospital || piers;
    };
    auto value = [](int x, int y) -> uint32_t {
        if (x == kQuay)
            return 1500;
        if (y < 3 || y > 24 || x < kInland)
            return 400;
        if (x > 11 && y > 13)
            return 1200;
        return x == kPromenade - 1 ? 1200 : 800;
    };
    // The promenade's lots are those by the sea: its landward side is the
    // warehouses' and the houses'.
    auto mayBuild = [](int x, int y) {
        return x > 0 && y > 0 && x <= kQuay && y < kSide - 1 && !(x == kPromenade - 1 && y > 3 && y < 24);
    };
    // Bonus cells on the roads, put on them once the town stands.
    constexpr TownBonus kBonuses[] = {
        {4, 8, CELLCLASS_DICE},       {19, 17, CELLCLASS_DICE},      {8, 3, CELLCLASS_MONEY},
        {15, 24, CELLCLASS_MONEY},    {11, 19, CELLCLASS_MONEY},     {8, 13, CELLCLASS_FINE},
        {19, 5, CELLCLASS_FINE},      {14, 3, CELLCLASS_TURNABOUT},  {4, 15, CELLCLASS_TOOLPOINTS},
        {22, kPier, CELLCLASS_TOOLPOINTS},
    };
    LayRoadsAndLots(board, isRoad, mayBuild, value, HospitalLane(kLaneRow, kInland - 1), kBonuses);
    LayTramTrack(board);

    // The sea, the beach, the piers' planks over both, and the breakwater
    // that carries the tram's track out across the sea.
    for (int y = 0; y < kSide; ++y)
        for (int x = kBeach; x < kSide; ++x) {
            MAPTILE& t = board.At(x, y);
            if ((t.flags & TILE_ROAD) != 0)
                t.ground = G_PIER;
            else if (t.ground != G_TRACK)
                t.ground = x == kBeach ? G_SAND : std::abs(y - kTramRow) == 1 ? G_BREAKWATER : G_WATER;
        }
    board.At(kQuay, kPier).ground = G_PIER;
    board.At(kQuay, kFishPier).ground = G_PIER;

    // Boats at anchor, and cranes on the beach beside the piers' landward
    // ends: the pier's planks behind a crane hold no lot for its mast and
    // jib to stand in front of.
    for (const auto& [x, y] : {std::pair{23, 7}, std::pair{25, 13}, std::pair{23, 16}, std::pair{26, 18},
                               std::pair{24, 23}, std::pair{26, 4}, std::pair{26, 23}})
        PutBuilding(board, x, y, B_BOAT, TILEKIND_FRONTBUILDING, 0, 0, G_WATER);
    for (const int y : {kPier, kFishPier})
        PutBuilding(board, kBeach, y + 1, B_CRANE, TILEKIND_FRONTBUILDING, 0, 0, G_SAND);

    // Warehouses behind the promenade, houses in the western blocks, a
    // green with trees north of the middle street.
    for (int y = 4; y <= 23; ++y)
        for (int x = kInland + 1; x < kPromenade; ++x) {
            if (!FreeGround(board, x, y))
                continue;
            if (x > 11 && y > 13) {
                if ((x + y) % 2 == 0)
                    PutBuilding(board, x, y, B_WAREHOUSE, TILEKIND_BUILDING, 0, 0, G_PLAZA);
            } else if (y < 13 && x >= 8 && x <= 15) {
                board.At(x, y).ground = G_PARK;
                if ((x * 3 + y * 5) % 4 == 0)
                    PutBuilding(board, x, y, (x + y) % 3 == 0 ? B_PINE : B_TREE, TILEKIND_FRONTBUILDING, 0, 0, G_PARK);
            } else if ((x + y) % 2 == 0) {
                PutBuilding(board, x, y, HouseAt(x, y), TILEKIND_BUILDING, 0, 0, G_GRASS);
            }
        }
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kBeach; ++x)
            if (FreeGround(board, x, y) && board.At(x, y).ground == G_GRASS && (x < kInland || y < 3 || y > 24) &&
                (x * 5 + y * 3) % 3 == 0)
                PutBuilding(board, x, y, (x * y) % 2 == 0 ? B_PINE : B_TREE, TILEKIND_FRONTBUILDING, 0, 0, G_GRASS);

    // Places: the ship's chandler on the quay, the bank on the middle
    // street, the lighthouse at the end of the long pier, the arcade at the
    // end of the fish pier, the market shop and a second arcade inland,
    // the hospital at the end of the west lane.
    AddPlaces(board,
              {
                  {kQuay, 6, B_SHOP, CELLCLASS_SHOP},        {13, 12, S_BANK, CELLCLASS_BANK},
                  {26, kPier, S_LIGHTHOUSE, CELLCLASS_LANDMARK}, {25, kFishPier, B_ARCADE, CELLCLASS_MINIGAME},
                  {10, 23, B_SHOP, CELLCLASS_SHOP},       {3, 21, B_ARCADE, CELLCLASS_MINIGAME},
                  {0, 17, B_HOSPITAL, 0},
              },
              G_PLAZA);
    board.At(26, kPier).ground = G_PIER;
    board.At(25, kFishPier).ground = G_PIER;

    AddBonuses(board, kBonuses);

    // Area 1: the bank's stretch of the middle street. A balloon over the
    // sea, a tram along the row south of the town and on out along the
    // breakwater, ducks on the harbour water between the piers and people
    // walking the beach, who turn back two rows before the track: the board
    // draws a walker over the tram wherever the two meet.
    SetTownSetup(board, kSide,
                 {{{11, 21, 0}, {19, 8, 0}, {6, 3, 0}, {17, 24, 0}, {15, 13, 0}},
                  {kDirUp, kDirDown, kDirRight, kDirLeft, kDirRight},
                  MAPAREA{9, 13, 0, 16, 13, 0},
                  kLaneRow,
                  kInland - 1,
                  {24, 27, kSide},
                  kTramRow,
                  MAPAREA{22, 12, 0, 25, 18, 0},
                  {kBeach, kBeach + 1, kTramRow - 2}});
    return board;
}

BoardFile OldTownBoard()
{
    BoardFile board = BoardFile::Blank(kSide, kSide);
    board.header.originX = 4;
    board.header.originY = 11;
    constexpr int kRingLow = 4, kRingHigh = 23, kWallLow = 2, kWallHigh = 25, kGateRow = 8, kMarket = 12;
    constexpr int kTramRow = kTownTramRow;
    auto isRoad = [](int x, int y) {
        const bool inX = x >= kRingLow && x <= kRingHigh, inY = y >= kRingLow && y <= kRingHigh;
        const bool ring = ((x == kRingLow || x == kRingHigh) && inY) || ((y == kRingLow || y == kRingHigh) && inX);
        const bool streets = (x == 10 && inY) || (x == 17 && y >= kRingLow && y <= kMarket) || (y == kMarket && inX) ||
                             (y == 18 && x >= 10 && x <= kRingHigh);
        const bool gate = y == kGateRow && x >= 0 && x < kRingLow;
        return ring || streets || gate;
    };
    auto value = [](int x, int y) -> uint32_t {
        if (x < kRingLow || x > kRingHigh || y < kRingLow || y > kRingHigh)
            return 400;
        if (x > 10 && y > kMarket)
            return 1500;
        if (x > 10)
            return 1200;
        return x == 9 || x == 11 ? 1000 : 800;
    };
    // Bonus cells on the roads, put on them once the town stands.
    constexpr TownBonus kBonuses[] = {
        {4, 15, CELLCLASS_DICE},      {23, 15, CELLCLASS_DICE},      {14, 4, CELLCLASS_MONEY},
        {7, 23, CELLCLASS_MONEY},     {20, 18, CELLCLASS_MONEY},     {10, 9, CELLCLASS_FINE},
        {17, 7, CELLCLASS_FINE},      {4, 19, CELLCLASS_TURNABOUT},  {10, 15, CELLCLASS_TOOLPOINTS},
        {23, 6, CELLCLASS_TOOLPOINTS},
    };
    LayRoadsAndLots(
        board, isRoad, [](int x, int y) { return x > 0 && y > 0 && x < kSide - 1 && y < kSide - 1; }, value,
        HospitalLane(kGateRow, kRingLow - 1), kBonuses);
    LayTramTrack(board);

    // The walls, with a tower at each corner and the west gate open. The
    // south and east sides stand in front of the town: low, so that they
    // hide nothing built on the lots along them.
    for (int i = kWallLow; i <= kWallHigh; ++i)
        for (const auto& [x, y] : {std::pair{i, kWallLow}, std::pair{i, kWallHigh}, std::pair{kWallLow, i},
                                   std::pair{kWallHigh, i}}) {
            MAPTILE& t = board.At(x, y);
            if ((t.flags & TILE_ROAD) != 0)
                continue;
            const bool corner = (x == kWallLow || x == kWallHigh) && (y == kWallLow || y == kWallHigh);
            const uint16_t wall = corner             ? B_WALL_TOWER
                                  : y == kWallHigh ? B_LOW_WALL_X
                                  : x == kWallHigh ? B_LOW_WALL_Y
                                                   : B_WALL;
            t.siteCode = 0;
            PutBuilding(board, x, y, wall, TILEKIND_BUILDING, 0, 0, G_COBBLE);
        }

    // The market square paved round its fountain and church, a pond in the
    // east block, houses and trees in the other blocks, none right in front
    // of a lot.
    for (int y = 14; y <= 16; ++y)
        for (int x = 12; x <= 15; ++x)
            board.At(x, y).ground = G_COBBLE;
    PutBuilding(board, 13, 15, S_FOUNTAIN, TILEKIND_ANIMATED, 0, 0, G_COBBLE);
    PutBuilding(board, 15, 14, B_CHURCH, TILEKIND_FRONTBUILDING, 0, 0, G_COBBLE);
    for (int y = 14; y <= 16; ++y)
        for (int x = 18; x <= 21; ++x)
            board.At(x, y).ground = G_WATER;
    for (int y = kWallLow + 1; y < kWallHigh; ++y)
        for (int x = kWallLow + 1; x < kWallHigh; ++x) {
            if (!FreeGround(board, x, y) || board.At(x, y).ground != G_GRASS || InFrontOfLot(board, x, y))
                continue;
            if ((x + y) % 2 == 0)
                PutBuilding(board, x, y, HouseAt(x, y), TILEKIND_BUILDING, 0, 0, G_GRASS);
            else if ((x * 3 + y) % 5 == 0)
                PutBuilding(board, x, y, B_TREE, TILEKIND_FRONTBUILDING, 0, 0, G_GRASS);
        }
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (FreeGround(board, x, y) && board.At(x, y).ground == G_GRASS &&
                (x < kWallLow || y < kWallLow || x > kWallHigh || y > kWallHigh) && (x * 5 + y * 3) % 3 == 0)
                PutBuilding(board, x, y, (x * y) % 2 == 0 ? B_PINE : B_TREE, TILEKIND_FRONTBUILDING, 0, 0, G_GRASS);

    // Places: a shop on the west street and one on the east ring, the bank
    // and an arcade on the market street's side, the bell tower in the
    // square, a second arcade on the south ring, the hospital outside the
    // gate.
    AddPlaces(board,
              {
                  {9, 6, B_SHOP, CELLCLASS_SHOP},          {22, 20, B_SHOP, CELLCLASS_SHOP},
                  {14, 11, S_BANK, CELLCLASS_BANK},        {16, 8, B_ARCADE, CELLCLASS_MINIGAME},
                  {13, 17, S_TOWER, CELLCLASS_LANDMARK},   {12, 22, B_ARCADE, CELLCLASS_MINIGAME},
                  {0, 7, B_HOSPITAL, 0},
              },
              G_COBBLE);

    AddBonuses(board, kBonuses);

    // Area 1: the bank's stretch of the market street. A balloon east of
    // the walls, a tram along the row south of them, ducks round the pond
    // and people crossing the town through the square.
    SetTownSetup(board, kSide,
                 {{{10, 20, 0}, {23, 8, 0}, {7, 4, 0}, {20, 23, 0}, {20, 12, 0}},
                  {kDirUp, kDirDown, kDirRight, kDirLeft, kDirRight},
                  MAPAREA{11, kMarket, 0, 16, kMarket, 0},
                  kGateRow,
                  kRingLow - 1,
                  {26, 27, kSide},
                  kTramRow,
                  MAPAREA{18, 14, 0, 21, 16, 0},
                  {12, 16, 22}});
    return board;
}

} // namespace DataBuilder
