// Loading boards: the default town, small boards, damaged boards that fail
// with a reason, the cell accessors and the order of destruction.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "GameSupport/MapSprite.h"
#include "Map/MapFixture.h"
#include "Support/BuiltOnce.h"
#include "Map/RoadItems.h"

using DataBuilder::BoardFile;
using DataBuilder::ElementFile;

namespace {

// Writes boards and their element files into the test's data folder, starts the pixel set-up,
// opens the boards by number and checks what comes back. The files must be on disk before Start,
// so a test that opens boards runs in the order build, write, Start, open. A table of small boards
// covers refusals and their reasons, the three built towns are checked for what play needs from
// them, and one hand-made board tries the accessors at and past its edges. The last test leaves
// the deletion of road items to the board.
constexpr uint16_t kMapLoadGreen = 0x03E0;
constexpr uint16_t kMapLoadRed = 0x7C00;

ElementFile SmallElements()
{
    return DataBuilder::SolidElements({kMapLoadGreen, kMapLoadRed}, {{80, 60, 0x001F}, {80, 50, 0x7C1F}});
}

class MapLoadTest : public TestSupport::MapFixture {};

// One row of the table. When damage runs, mapBytes already holds the unchanged board, so a row
// that alters the board must build the bytes again, while a change to the element file is picked
// up later, when that file is written.
struct LoadCase {
    const char* name;
    // Changes the board and the element file before they are written; an
    // empty reason means the board loads.
    std::function<void(BoardFile&, ElementFile&, std::vector<uint8_t>& mapBytes)> damage;
    const char* reason;
};

TEST_P(MapLoadTest, BoardsLoadOrFailWithAReason)
{
    // Row order counts: the short palette row is at index 12 and its reason quotes
    // mapElem0112.dat, so a row put in before it shifts that number.
    const LoadCase cases[] = {
        {"minimal", [](BoardFile&, ElementFile&, std::vector<uint8_t>&) {}, ""},
        {"two layers", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             // Blank replaces the whole setup too, so the element file number is carried over;
             // otherwise the board would no longer name the file written for this row.
             const uint32_t elementFile = b.setup.elementFile;
             b = BoardFile::Blank(3, 2, 2);
             b.setup.elementFile = elementFile;
             m = DataBuilder::BuildMapFile(b);
         }, ""},
        {"few buildings", [](BoardFile&, ElementFile& e, std::vector<uint8_t>&) { e.buildings.resize(3); }, ""},
        {"zero width", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             b.header.width = 0;
             m = DataBuilder::BuildMapFile(b);
         }, "size 0 x 4"},
        {"negative height", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             b.header.height = -4;
             m = DataBuilder::BuildMapFile(b);
         }, "size 4 x -4"},
        {"huge board", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             // 2^20 x 2^20 is 2^40 cells, which is 0 in 32-bit arithmetic, so a product kept in 32
             // bits would look harmless.
             b.header.width = 1 << 20;
             b.header.height = 1 << 20;
             m = DataBuilder::BuildMapFile(b);
         }, "not a usable size"},
        {"no layers", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             b.header.layerCount = 0;
             m = DataBuilder::BuildMapFile(b);
         }, "0 layers"},
        {"more layers than written", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             b.header.layerCount = 3;
             m = DataBuilder::BuildMapFile(b);
         }, "shorter than its 3 layers"},
        {"redirect past the layers", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             b.At(2, 1).redirect = 1;
             m = DataBuilder::BuildMapFile(b);
         }, "cell 2 1 of layer 0 names layer 1"},
        {"site count too large", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             b.sites.resize(2);
             m = DataBuilder::BuildMapFile(b);
             // The count word of member 3 sits 4 + 2 x 348 bytes before the end.
             const size_t at = m.size() - 2 * kSiteRecordSize - 4;
             // 0x40000000 is 1073741824, and times the 348 bytes of a site it is 87 x 2^32, or 0
             // in 32 bits; a size worked out that way would seem to fit.
             const uint32_t count = 0x40000000;
             std::memcpy(&m[at], &count, 4);
         }, "1073741824 sites"},
        {"short setup", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             std::vector<uint8_t> tiles(64, 0);
             std::memcpy(tiles.data(), &b.header, 64);
             m = DataBuilder::BuildPack({tiles, {0}, std::vector<uint8_t>(399, 0), {0, 0, 0, 0}});
         }, "setup block is missing or short"},
        {"no element file", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             b.setup.elementFile = 9999;
             m = DataBuilder::BuildMapFile(b);
         }, "mapElem9999.dat is missing"},
        {"short palette", [](BoardFile&, ElementFile& e, std::vector<uint8_t>&) { e.palette.resize(700); },
         "palette of mapElem0112.dat is missing or short"},
        {"damaged picture", [](BoardFile&, ElementFile& e, std::vector<uint8_t>&) { e.ground[1].resize(5); },
         "ground picture 1 is damaged"},
        {"far view origin", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             b.header.originX = 0x76000000;
             m = DataBuilder::BuildMapFile(b);
         }, "view origin 1979711488 0 lies far outside"},
        {"far area", [](BoardFile& b, ElementFile&, std::vector<uint8_t>& m) {
             // One above the lowest signed 32-bit value. The area's upper bound for x - y is x1 -
             // y1, so with x1 = 1 it would be 2147483648, one past the largest signed value.
             b.setup.area[2].y1 = -0x7FFFFFFF;
             m = DataBuilder::BuildMapFile(b);
         }, "area 2 reaches cell -2147483647"},
    };
    // Case i is board 100 + i with element file 100 + i.
    std::vector<size_t> buildingCounts;
    for (size_t i = 0; i < std::size(cases); ++i) {
        BoardFile board = BoardFile::Blank(4, 4);
        board.setup.elementFile = static_cast<uint32_t>(100 + i);
        ElementFile elements = SmallElements();
        std::vector<uint8_t> mapBytes = DataBuilder::BuildMapFile(board);
        cases[i].damage(board, elements, mapBytes);
        char name[32];
        std::snprintf(name, sizeof name, "map%04zu.dat", 100 + i);
        TestSupport::WriteBytes(folders.Root() / "data" / name, mapBytes);
        WriteElements(static_cast<uint32_t>(100 + i), elements);
        buildingCounts.push_back(elements.buildings.size());
    }
    Start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const LoadCase& c = cases[i];
        SCOPED_TRACE(c.name);
        char name[32];
        std::snprintf(name, sizeof name, "map%04zu.dat", 100 + i);
        std::string error;
        auto map = Open(static_cast<int>(100 + i), &error);
        if (*c.reason == '\0') {
            ASSERT_NE(map, nullptr) << error;
            EXPECT_GE(map->GetBuildingCount(), kMinBuildingPictures);
            // The board offers at least kMinBuildingPictures entries even when the file has fewer.
            // In the few buildings row, 3 >= 1000 is false, so the last of those entries must give
            // a null image.
            EXPECT_EQ(map->GetBuildingImage(kMinBuildingPictures - 1) != nullptr, buildingCounts[i] >= 1000);
        } else {
            EXPECT_EQ(map, nullptr);
            // The message must name the map file even when the trouble is in the element file;
            // map0112.dat is not a part of mapElem0112.dat, so the second name cannot satisfy this
            // check.
            EXPECT_NE(error.find(name), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

// Compares the written files and the builder's own board without opening a board, so Start is not
// called and TearDown has no pixel set-up to undo.
TEST_P(MapLoadTest, TheThreeTownsAreBoardsOfTheirOwn)
{
    std::string error;
    ASSERT_TRUE(TestSupport::WriteBuiltOnce("default-boards", folders.Root() / "data", DataBuilder::WriteDefaultBoards, error))
        << error;
    std::vector<std::vector<uint8_t>> files;
    for (const char* name : {"map0000.dat", "map0001.dat", "map0002.dat"}) {
        std::ifstream in(folders.Root() / "data" / name, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(files.back().empty()) << name;
    }
    EXPECT_NE(files[0], files[1]);
    EXPECT_NE(files[0], files[2]);
    EXPECT_NE(files[1], files[2]);
    // The harbour lies by the sea: a long run of water along its east side.
    const BoardFile harbour = DataBuilder::HarbourBoard();
    // The ground of the cell at index width - 1 stands for water, and the cells of layer 0 with
    // that ground are counted wherever they lie.
    int water = 0;
    for (const MAPTILE& t : harbour.layers[0])
        water += t.ground == harbour.layers[0][static_cast<size_t>(harbour.header.width - 1)].ground;
    EXPECT_GT(water, harbour.header.height * 4);
}

TEST_P(MapLoadTest, TheDefaultTownsLoad)
{
    std::string error;
    ASSERT_TRUE(TestSupport::WriteBuiltOnce("default-boards", folders.Root() / "data", DataBuilder::WriteDefaultBoards, error))
        << error;
    Start();
    for (int number : {0, 1, 2}) {
        SCOPED_TRACE(number);
        auto map = Open(number, &error);
        ASSERT_NE(map, nullptr) << error;
        int32_t w = 0, h = 0;
        ASSERT_EQ(map->GetSize(&w, &h), 1);
        EXPECT_GE(w, 25);
        EXPECT_GE(h, 25);
        EXPECT_GE(map->GetBuildingCount(), kMinBuildingPictures);
        EXPECT_GT(map->GetBuildingList().count, 0);
        // Every start cell is a free road, with a direction.
        for (uint32_t i = 0; i < kStartRecords; ++i) {
            MAPSTARTRECORD start{};
            // 9 lies outside 0 to 3, so the check below fails if the call returns 1 without
            // writing a direction.
            uint32_t direction = 9;
            ASSERT_EQ(map->GetStartCell(i, &start), 1);
            ASSERT_EQ(map->GetStartDirection(i, &direction), 1);
            EXPECT_LE(direction, 3u);
            EXPECT_NE(map->GetFreeRoadTile(start.x, start.y, 0), nullptr) << "start " << i;
        }
        // Area 0 holds every cell strictly inside its diamond bounds.
        MAPAREA area{};
        map->GetArea(0, &area);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // The bounds are limits on x + y and x - y. On a 25 x 30 board the sums run from 0
                // to 53 and the differences from -29 to 24, so area 0 needs x0 + y0 below 0, x1 +
                // y1 above 53, x0 - y0 below -29 and x1 - y1 above 24.
                EXPECT_TRUE(area.x0 + area.y0 < x + y && x + y < area.x1 + area.y1);
                EXPECT_TRUE(area.x0 - area.y0 < x - y && x - y < area.x1 - area.y1);
            }
        // The whirlwind sets a figure down on a free road of area 3, with
        // the cell behind it (where a follower goes) a road too.
        uint32_t zone[3] = {};
        ASSERT_EQ(map->GetZoneRect(3, zone), 1);
        MAPAREA lane{};
        map->GetArea(3, &lane);
        const auto zx = static_cast<int32_t>(zone[0]), zy = static_cast<int32_t>(zone[1]);
        EXPECT_TRUE(lane.Contains(zx, zy));
        EXPECT_NE(map->GetFreeRoadTile(zx, zy, 0), nullptr);
        // Indexed by direction, giving the step back from where the figure faces. A zone of 10,
        // 12, 2 puts the follower at 11, 12. The mask keeps the index inside the four rows.
        constexpr int32_t kBehind[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        EXPECT_NE(map->GetFreeRoadTile(zx + kBehind[zone[2] & 3][0], zy + kBehind[zone[2] & 3][1], 0), nullptr);
        // The places the characters need: each class is found, every place
        // is a listed site that a figure on a road beside it stops at, and
        // there are plots with land values.
        int classes[16] = {};
        int plots = 0, sprites = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const MAPTILE* t = map->GetTile(x, y, 0);
                if (t->cellClass >= 0 && t->cellClass < 16)
                    ++classes[t->cellClass];
                plots += t->siteCode > 0 && (t->flags & TILE_ROAD) == 0;
                sprites += t->Kind() == TILEKIND_ANIMATED;
                const int8_t c = t->cellClass;
                // The counting above must come before this skip, since it covers the whole board;
                // the checks below are for four classes.
                if (c != CELLCLASS_MINIGAME && c != CELLCLASS_SHOP && c != CELLCLASS_BANK && c != CELLCLASS_LANDMARK)
                    continue;
                SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
                EXPECT_NE(map->FindSite(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), nullptr);
                bool stopped = false;
                // One side with a free road is enough. sx and sy start at -1 for each side, and
                // the answer must be this very cell: for a place at 12, 8 with a road at 12, 9,
                // the search from 12, 9 must return 12, 8.
                for (const auto& [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}}) {
                    int32_t sx = -1, sy = -1;
                    stopped |= map->GetFreeRoadTile(x + dx, y + dy, 0) != nullptr &&
                               map->FindSiteBeside(x + dx, y + dy, &sx, &sy, 1) == 1 && sx == x && sy == y;
                }
                EXPECT_TRUE(stopped);
                // The bank and the landmark stand on their last frame until
                // a figure lands beside them.
                if (c == CELLCLASS_BANK || c == CELLCLASS_LANDMARK) {
                    const MAPSPRITEOBJ* sprite = map->GetCell(x, y)->sprite;
                    ASSERT_NE(sprite, nullptr);
                    // With a single frame the last would also be frame 0, and the next check would
                    // prove little.
                    EXPECT_GT(sprite->GetFrameCount(), 1u);
                    EXPECT_EQ(sprite->GetFrame(), static_cast<int32_t>(sprite->GetFrameCount()) - 1);
                }
            }
        for (int8_t c : {CELLCLASS_MINIGAME, CELLCLASS_SHOP, CELLCLASS_BANK, CELLCLASS_DICE, CELLCLASS_MONEY,
                         CELLCLASS_FINE, CELLCLASS_TURNABOUT, CELLCLASS_TOOLPOINTS, CELLCLASS_LANDMARK})
            EXPECT_GT(classes[c], 0) << "class " << int(c);
        EXPECT_GT(plots, 60);
        EXPECT_EQ(map->GetPalette()[3 * 215], 255);
        // The animated cells, and the balloon, the tram, the ducks and the
        // walkers of the setup stand on the board.
        EXPECT_EQ(map->GetSprites().count, sprites + 4);
    }
    // The hill town as its scripts know it: the shop up the avenue, the
    // bank, the fountain that plays on, the clock tower.
    auto map = Open(0, &error);
    ASSERT_NE(map, nullptr) << error;
    EXPECT_NE(map->FindSite(12, 8), nullptr);
    // 3 animated cells plus the 4 setup sprites make 7; an animated cell added to this town
    // changes the 3.
    EXPECT_EQ(map->GetSprites().count, 3 + 4);
    EXPECT_NE(map->GetCell(14, 19)->sprite, nullptr);
    EXPECT_EQ(map->GetCell(8, 16)->sprite, nullptr);
    EXPECT_NE(map->GetCell(8, 25)->sprite, nullptr);
}

TEST_P(MapLoadTest, CellAccessorsSeeThroughLayersAndStayInside)
{
    BoardFile board = BoardFile::Blank(3, 3, 2);
    board.At(1, 1, 0).siteCode = 700;
    board.At(1, 1, 0).flags |= TILE_ROAD;
    board.At(1, 1, 1).redirect = 0;  // layer 1 of this cell is described by layer 0
    board.At(2, 2, 0).flags |= TILE_ROAD | TILE_CLOSED;
    board.At(0, 2, 0).flags |= TILEKIND_FRONTBUILDING;
    board.At(0, 2, 0).tag = 1;
    board.At(2, 0, 0).flags |= TILEKIND_FRONTBUILDING;
    board.At(2, 0, 0).tag = 2000;  // no such picture
    board.setup.startDirection[2] = 5;
    board.setup.zone1[0] = 11;
    board.setup.zone3[2] = 33;
    MAPSITE site{};
    // Unequal coordinates reveal a swap of x and y: the later look-up at 2, 1 must find nothing.
    site.x = 1;
    site.y = 2;
    board.sites.push_back(site);
    const std::vector<uint8_t> elements = DataBuilder::BuildElementFile(SmallElements());
    WriteBoard(1, board, &elements);
    Start();
    // The capture spans the Open call alone, because the text is compared whole, and it ends
    // before the ASSERT that could leave the test with stdout still captured.
    testing::internal::CaptureStdout();
    auto map = Open(1);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(map, nullptr);

    // A bad building tag is reported once while loading and not listed.
    EXPECT_EQ(printed, "Error in draw building at2 0 0 with code 2000\n");
    EXPECT_EQ(map->GetBuildingList().count, 1);

    MAPTILEATTR* attr = nullptr;
    EXPECT_EQ(map->GetTile(1, 1, 1, &attr), map->GetTile(1, 1, 0));
    MAPTILEATTR* attr0 = nullptr;
    map->GetTile(1, 1, 0, &attr0);
    EXPECT_EQ(attr, attr0);
    EXPECT_EQ(attr->mark, 0xFFFF);
    EXPECT_EQ(map->GetTile(1, 1, 0)->Overlay(), kNoOverlay);
    EXPECT_EQ(map->GetSiteCode(1, 1), 700u);
    EXPECT_EQ(map->GetSiteCode(-1, 1), 0u);

    EXPECT_NE(map->GetFreeRoadTile(1, 1, 0), nullptr);
    // An occupant makes the road unfree, yet the attributes are still handed out. attr0 is cleared
    // first so that a stale pointer cannot pass for an answer.
    attr->occupant = 1;
    attr0 = nullptr;
    EXPECT_EQ(map->GetFreeRoadTile(1, 1, 0, &attr0), nullptr);
    EXPECT_EQ(attr0, attr);
    attr0 = nullptr;
    EXPECT_EQ(map->GetFreeRoadTile(2, 2, 0, &attr0), nullptr);  // closed
    EXPECT_NE(attr0, nullptr);

    EXPECT_EQ(map->GetTileTag(0, 2), 1);
    EXPECT_EQ(map->GetTileTag(1, 1), -1);
    EXPECT_EQ(map->GetTileTag(3, 0), -1);

    for (auto [x, y, z] : {std::array<int, 3>{3, 0, 0}, {0, 3, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 2}, {0, 0, -1}})
        EXPECT_EQ(map->GetTile(x, y, z), nullptr) << x << " " << y << " " << z;
    EXPECT_EQ(map->GetCell(3, 3), nullptr);
    EXPECT_EQ(map->GetCellItems(-1, 0), nullptr);
    EXPECT_EQ(map->GetCell(2, 1)->picture, -1);
    EXPECT_EQ(map->GetPlacedTool(1, 1), nullptr);
    // Used as a distinct address and never dereferenced here. It goes in slot 3 with the slots
    // before it empty, so the look-up must go past those, and it is taken out again before the
    // board is destroyed.
    auto* tool = reinterpret_cast<TOOLOBJ*>(&board);
    map->GetCellItems(1, 1)->tools[3] = tool;
    EXPECT_EQ(map->GetPlacedTool(1, 1), tool);
    map->GetCellItems(1, 1)->tools[3] = nullptr;

    // Start 2 stores 5, outside 0 to 3. The call still returns 1, and direction must read 2, the
    // value it had before.
    uint32_t direction = 2;
    EXPECT_EQ(map->GetStartDirection(2, &direction), 1);
    EXPECT_EQ(direction, 2u);
    EXPECT_EQ(map->GetStartDirection(5, &direction), 0);
    MAPSTARTRECORD start{};
    EXPECT_EQ(map->GetStartCell(5, &start), 0);
    MAPAREA area{};
    // The return value is 0 here although the bounds are written: area began as zeros, so a sum
    // below 0 must come from the call.
    EXPECT_EQ(map->GetArea(0, &area), 0);
    EXPECT_LT(area.x0 + area.y0, 0);
    uint32_t zone[3] = {};
    EXPECT_EQ(map->GetZoneRect(1, zone), 1);
    EXPECT_EQ(zone[0], 11u);
    EXPECT_EQ(map->GetZoneRect(3, zone), 1);
    EXPECT_EQ(zone[2], 33u);
    EXPECT_EQ(map->GetZoneRect(2, zone), 0);
    EXPECT_NE(map->FindSite(1, 2), nullptr);
    EXPECT_EQ(map->FindSite(2, 1), nullptr);

    uint8_t* cells = map->NewCellMap();
    EXPECT_EQ(map->IsCellFree(2, 1, cells), 1);
    map->MarkCell(2, 1, cells);
    EXPECT_EQ(map->IsCellFree(2, 1, cells), 0);
    // 3 is one past the last column. In a row-by-row map 1 x 3 + 3 = 6 would be cell 0, 2, so the
    // column needs a check of its own.
    EXPECT_EQ(map->IsCellFree(3, 1, cells), 0);
    MemFree(cells);
}

TEST_P(MapLoadTest, ObjectsOnCellsAreDeletedWhileTheCellsExist)
{
    BoardFile board = BoardFile::Blank(4, 4);
    for (MAPTILE& tile : board.layers[0])
        tile.flags |= TILE_ROAD;
    const std::vector<uint8_t> elements = DataBuilder::BuildElementFile(SmallElements());
    WriteBoard(1, board, &elements);
    Start();
    std::string error;
    // The board is held by a bare pointer in the global, so the test deletes it itself instead of
    // through the unique_ptr that Open returns.
    gMap = OpenBoard(1, error);
    ASSERT_NE(gMap, nullptr) << error;
    for (int i = 0; i < 3; ++i) {
        auto* item = new ROADITEMOBJ(i, i + 1, gMap, 0, 0);
        gMap->GetCellItems(i, i + 1)->roadItem = item;
        gMap->AddRoadItem(item);
    }
    delete gMap;  // the sanitizer build catches a cell array freed too early
    // Leaves no dangling global for whatever runs next.
    gMap = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Rgb565, MapLoadTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
