// What the three towns of the default data set share: the pictures of
// their element file by number, and the steps that put places, bonus cells
// and buildings on a board.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "DataBuilder/BoardFiles.h"

namespace DataBuilder {

// File colours from 0-31 channels.
constexpr uint16_t Rgb(int r, int g, int b)
{
    return static_cast<uint16_t>(r << 10 | g << 5 | b);
}

// Ground pictures.
enum Ground : uint16_t {
    G_GRASS, G_ROAD, G_PLOT, G_PLAZA, G_WATER, G_DICE, G_MONEY, G_FINE, G_TURN, G_POINTS, G_PARK,
    G_SAND, G_PIER, G_COBBLE, G_TRACK, G_BREAKWATER,
    G_COUNT
};

// Buildings with pictures of their own; the rest of the first 128 are
// houses of the players' colours, and the harbour's and the old town's
// own buildings come after them (the low walls: the old town's walls on
// the sides toward the view, along x and along y, low enough to show what
// stands behind them).
enum Building : uint16_t {
    B_SHOP = 0, B_BANK, B_ARCADE, B_TOWER, B_TREE, B_PINE, B_FOUNTAIN, B_HOSPITAL, B_HOUSE_FIRST,
};
constexpr int kHouseStyles = 120;
// The towns' side and the row of their tram's track.
constexpr int32_t kTownSide = 28, kTownTramRow = 26;

// The banks at the two ends of the tram's track: a ridge in front of the
// track along the board's edge, over its first cells and its last, which
// the cars come out from behind and go behind. The tram draws
// a car only while all of it stands over the board, so each comes into
// sight and leaves it behind a bank. A bank stands in pieces on the cells
// of the last row, each showing the ridge across one strip of the screen
// (x - y from low to high), so that the board draws each piece again over
// a car standing behind it.
struct TramBankPiece {
    int32_t x;          // the piece's cell on the last row
    double low, high;   // the strip of x - y it shows
};
// The bank starts 0.85 of a cell into the track's row (past the cars' near
// side) and reaches 5 cells in from the board's end, the fifth its slope.
// Over the track's last cell it covers the track too: a car's front is
// never seen beyond it.
constexpr double kTramBankFrom = kTownTramRow + 0.85, kTramTunnelFrom = kTownTramRow - 0.1;
constexpr int32_t kTramBankLength = 5, kTramBankPieces = 12;
// The pieces, west then east: the west bank covers x - y from -side to
// length - from, the east one from -length to side less the tunnel's
// start; a cell of the last row shows the strip of its own picture, the
// east corner's the rest too. kTramBankPieces, the picture slots they
// take, must be their count: any other stops the build.
constexpr std::array<TramBankPiece, kTramBankPieces> TramBankPieces()
{
    constexpr double side = kTownSide, length = kTramBankLength;
    std::array<TramBankPiece, kTramBankPieces> pieces{};
    size_t count = 0;
    auto add = [&](TramBankPiece piece) {
        if (count == pieces.size())
            throw std::length_error("more tram bank pieces than kTramBankPieces");
        pieces[count++] = piece;
    };
    for (int32_t x = 0; x - side < length - kTramBankFrom; ++x)
        add({x, x - side, std::min(x - side + 1, length - kTramBankFrom)});
    for (int32_t x = kTownSide - kTramBankLength; x < kTownSide; ++x)
        add({x, x - side, x == kTownSide - 1 ? side - kTramTunnelFrom : x - side + 1});
    if (count != pieces.size())
        throw std::length_error("fewer tram bank pieces than kTramBankPieces");
    return pieces;
}
inline constexpr std::array<TramBankPiece, kTramBankPieces> kTramBanks = TramBankPieces();

enum TownBuilding : uint16_t {
    B_BOAT = B_HOUSE_FIRST + kHouseStyles, B_WAREHOUSE, B_WALL, B_WALL_TOWER, B_CHURCH, B_CRANE,
    B_LOW_WALL_X, B_LOW_WALL_Y,
    B_TRAM_BANK_FIRST,
    kPaintedBuildings = B_TRAM_BANK_FIRST + kTramBankPieces
};

// The animated cells' sequences.
enum CellSequence : uint16_t { S_FOUNTAIN = 0, S_TOWER, S_BANK, S_LIGHTHOUSE };

// A house picture for a cell, its style from the cell's place.
inline uint16_t HouseAt(int x, int y)
{
    return static_cast<uint16_t>(B_HOUSE_FIRST + (x * 7 + y * 11) % kHouseStyles);
}

void PutBuilding(BoardFile& board, int x, int y, uint16_t picture, uint8_t kind, int8_t cellClass,
                 uint32_t siteCode, uint16_t ground);

// The hospital lane of a town: along row laneRow from x 0 to laneEnd. It is
// map area 3, which no walking figure turns into.
constexpr MAPAREA HospitalLane(int32_t laneRow, int32_t laneEnd)
{
    return MAPAREA{0, laneRow, 0, laneEnd, laneRow, 0};
}

// A road cell that gives its bonus to a figure stopping there.
struct TownBonus {
    int x, y;
    int8_t cellClass;
};

// The roads of a town and its lots. A figure that ends its walk on a road
// cell is offered the first site beside it in the order y - 1, y + 1,
// x - 1, x + 1; so beside each road cell outside the hospital lane the
// first cell of that order that is no road and may be built on becomes a
// lot of the value the town gives it, and the cells behind it stay the
// town's own (free ground for its houses, gardens and trees). Another roll
// of the dice (a bonus of class 7) has the figure roll and walk on before
// the site beside is looked at: no lot is laid for its cell. A place put on
// a lot's cell afterwards takes the lot's landing.
void LayRoadsAndLots(BoardFile& board, const std::function<bool(int x, int y)>& isRoad,
                     const std::function<bool(int x, int y)>& mayBuild,
                     const std::function<uint32_t(int x, int y)>& value, const MAPAREA& lane,
                     std::span<const TownBonus> bonuses);
// Ground that holds nothing: no road, lot, place or building.
bool FreeGround(const BoardFile& board, int x, int y);
// A cell right in front of a lot (at x + 1 and y + 1 from it): a house or
// a tree there would hide the front of what a player builds on the lot.
bool InFrontOfLot(const BoardFile& board, int x, int y);
// The tram's track along the tram row of a town's board, across whatever
// ground lies there, and its banks; nothing is planted on either afterwards.
void LayTramTrack(BoardFile& board);

// A place beside a road, listed among the board's sites: the landmark and
// the bank are animated cells whose tag is their sequence, the others
// buildings in front of the figures.
struct TownPlace {
    int x, y;
    uint16_t tag;
    int8_t cellClass;
};
void AddPlaces(BoardFile& board, std::initializer_list<TownPlace> places, uint16_t ground);

void AddBonuses(BoardFile& board, std::span<const TownBonus> bonuses);

// The setup block of a town on a side x side board: element file 0, the
// five start cells with their directions, area 1 (kept free of road items
// and marks), area 2 the whole board, the hospital lane (area 3, where the
// whirlwind sets a figure down at x 1 facing the hospital), twenty road
// items and ten marks, and the decorations: a balloon, a tram, ducks round
// a pond and walkers, each on its route of the setup. The tram comes onto
// the board from behind the bank at the west end of its track and drives
// along it until its last car has gone behind the bank at the east end.
struct TownSetup {
    MAPSTARTRECORD starts[kStartRecords];
    uint32_t directions[kStartRecords];
    MAPAREA area1;
    int32_t laneRow, laneEnd;
    uint32_t balloon[3];
    int32_t tramRow;
    MAPAREA pond;
    uint32_t walkers[3];
};
void SetTownSetup(BoardFile& board, int32_t side, const TownSetup& town);

} // namespace DataBuilder
