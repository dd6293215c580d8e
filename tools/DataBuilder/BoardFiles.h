// The board files: the map file "map%04d.dat" and the element file
// "mapElem%04d.dat", and the default town board of the data set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "Map/MapFormat.h"

namespace DataBuilder {

struct BoardFile {
    MAPHEADER header{};  // width, height, origin and layer count are what matter
    std::vector<std::vector<MAPTILE>> layers;  // width x height entries each
    MAPSETUP setup{};
    std::vector<MAPSITE> sites;

    // A board of one or more layers of plain entries (ground 0, no overlay,
    // redirect to the layer itself) with area 0 covering it in diamond form.
    static BoardFile Blank(int32_t width, int32_t height, uint32_t layerCount = 1);
    MAPTILE& At(int32_t x, int32_t y, uint32_t layer = 0);
    // Area i set to cover the whole board in diamond form: every cell lies
    // strictly inside its diamond bounds.
    void CoverWithArea(int i);
};

// The map file's pack. The header's layer count is written as it stands, so
// a test may make it disagree with the layers.
std::vector<uint8_t> BuildMapFile(const BoardFile& board);

struct ElementFile {
    std::vector<std::vector<uint8_t>> ground;     // picture entries
    std::vector<std::vector<uint8_t>> overlays;
    std::vector<std::vector<uint8_t>> buildings;
    std::vector<std::vector<uint8_t>> cellPictures;   // members of the cell sprites' picture pack
    std::vector<std::vector<uint8_t>> cellSequences;  // members of their sequence pack
    std::vector<uint8_t> palette;                     // 768 bytes
};

// The element file's pack; an empty set gets one empty picture so that its
// nested pack exists.
std::vector<uint8_t> BuildElementFile(const ElementFile& elements);

// Small run-length pictures for fixtures: a w x h rectangle of one file
// colour, and an 80 x 40 ground diamond of one colour.
std::vector<uint8_t> SolidPicture(uint16_t width, uint16_t height, uint16_t colour);
std::vector<uint8_t> DiamondPicture(uint16_t colour);
// An element file whose pictures are all solid: ground diamonds of the
// colours given, nine overlay diamonds, at least 1,000 buildings, the first
// ones the given sizes and colours, the rest 1 x 1, and one cell sprite:
// sequence 0 of three frames, frame f a 20 x 20 square of colour f of
// kSolidCellSpriteColours at (30, 10) from the cell's corner.
constexpr uint16_t kSolidCellSpriteColours[3] = {0x7E00, 0x03F0, 0x41FF};
struct SolidBuilding {
    uint16_t width;
    uint16_t height;
    uint16_t colour;
};
ElementFile SolidElements(const std::vector<uint16_t>& groundColours, const std::vector<SolidBuilding>& buildings);

// A 12 x 8 board for the lots' tests, to be drawn with the elements of
// SolidElements (its animated cells play that file's sequence 0). A road
// runs along row 3 from x 0 to 11; every lot has the site code
// kFixtureLandValue. Map area 1 holds the road cells x 6-8 and map area 3
// lies off the board. Beside the road, each found first from the road cell
// next to it: a lot at x = 0, three connected lots, a bank that is an
// animated cell, a bank without a sprite and a landmark beside area 1;
// away from every road a lot whose road side is 4 (none).
struct FixtureCell {
    int32_t x, y;
};
constexpr uint32_t kFixtureLandValue = 1000;
constexpr int32_t kFixtureRoadRow = 3;
constexpr FixtureCell kFixtureEdgeLot = {0, 2};
constexpr FixtureCell kFixtureRoadlessLot = {5, 0};
constexpr FixtureCell kFixtureConnectedLots[3] = {{2, 4}, {3, 4}, {4, 4}};
constexpr FixtureCell kFixtureBank = {9, 2};
constexpr FixtureCell kFixtureBankWithoutSprite = {11, 2};
constexpr FixtureCell kFixtureLandmark = {7, 4};
constexpr MAPAREA kFixtureArea1 = {6, 3, 0, 8, 3, 0};
BoardFile LotFixtureBoard();

// The default data set's towns: board 0, the town on the hill (28 x 28),
// whose layout the scripted runs walk; board 1, the harbour by the sea;
// board 2, the old town inside its walls. All three draw on one element
// file.
BoardFile DefaultBoard();
BoardFile HarbourBoard();
BoardFile OldTownBoard();
constexpr int kDefaultTowns = 3;
// Board file number's town.
BoardFile DefaultTown(int number);
ElementFile DefaultElements();
// A town as its board shows it, in small: each cell a diamond cellWidth
// pixels wide in the colour of its ground, each building, tree and place
// a block on it; the top corner of cell (0, 0) at (x, y).
void DrawBoardPlan(const BoardFile& board, Painter& p, double x, double y, double cellWidth);
// Writes the default boards "map0000.dat" to "map0002.dat" and their
// element file "mapElem0000.dat" into folder.
bool WriteDefaultBoards(const std::filesystem::path& folder, std::string& error);

} // namespace DataBuilder
