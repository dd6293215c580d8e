// Cells as property: the road side of a plot, where the road goes on, the
// sites beside a cell, buildings put on cells, and house pictures composed
// from the owner's storey pieces, checked by their pixels.
#include <gtest/gtest.h>

#include <functional>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "Map/MapFixture.h"
#include "Players/Player.h"

using DataBuilder::BoardFile;

namespace {

constexpr uint16_t kKey = 0x7FFF;
constexpr uint32_t kCanvasPicture = 338;

// Piece p of the element file: a square of side PieceSide(p) in colour
// PieceColour(p), so that a later, smaller storey leaves the earlier ones
// visible around it.
uint16_t PieceColour(uint32_t p)
{
    return static_cast<uint16_t>((p * 97 + 11) & 0x7BDE);
}

class HousesTest : public TestSupport::MapFixture {
protected:
    void TearDown() override
    {
        map.reset();
        players.clear();
        delete gSprite2Pack;
        gSprite2Pack = nullptr;
        MapFixture::TearDown();
    }
    // Road cells from a picture: '#' a road, anything else plain ground;
    // row y is line y.
    static BoardFile Roads(const std::vector<std::string>& rows)
    {
        const auto h = static_cast<int32_t>(rows.size()), w = static_cast<int32_t>(rows[0].size());
        BoardFile board = BoardFile::Blank(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (rows[y][x] == '#')
                    board.At(x, y).flags |= TILE_ROAD;
        return board;
    }
    void Build(const BoardFile& board, const std::function<void(uint32_t, DataBuilder::SolidBuilding&)>& piece = nullptr)
    {
        std::vector<DataBuilder::SolidBuilding> buildings;
        for (uint32_t p = 0; p < 340; ++p) {
            DataBuilder::SolidBuilding b{60, 60, PieceColour(p)};
            if (piece)
                piece(p, b);
            buildings.push_back(b);
        }
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x0200}, buildings));
        WriteBoard(1, board, &elements);
        std::vector<std::vector<uint8_t>> sprite2(kCanvasPicture + 1, DataBuilder::SolidPicture(1, 1, kKey));
        sprite2[kCanvasPicture] =
            DataBuilder::BuildKeyedEntry(80, 80, std::vector<uint16_t>(80 * 80, kKey));
        TestSupport::WriteBytes(folders.Root() / "data" / "VynSprite2.Dat", DataBuilder::BuildPack(sprite2));
        Start();
        gSprite2Pack = new ARCHIVEOBJ;
        ASSERT_EQ(gSprite2Pack->Open("VynSprite2.Dat", 0, 0), 1);
        std::string error;
        map = Open(1, &error);
        ASSERT_NE(map, nullptr) << error;
        for (uint32_t seat = 0; seat < 4; ++seat)
            players.emplace_back(CreatePlayer(seat, CONTROL_COMPUTER, seat));
    }
    MAPCELL& Plot(int32_t x, int32_t y, uint32_t level, uint32_t k0, uint32_t k1 = 0, uint32_t k2 = 0)
    {
        MAPCELL& cell = *map->GetCell(x, y);
        cell.owner = players[0].get();
        cell.type = 12;
        cell.level = level;
        cell.kinds[0] = k0, cell.kinds[1] = k1, cell.kinds[2] = k2;
        return cell;
    }
    uint16_t At(uint32_t picture, int x, int y) { return PixelAt(map->GetBuildingImage(picture), x, y); }
    uint16_t Native(uint32_t piece) const { return FileToNative(PieceColour(piece)); }

    std::unique_ptr<MAPOBJ> map;
    std::vector<std::unique_ptr<PLAYEROBJ>> players;
};

TEST_P(HousesTest, TheRoadSideComesFromTheRoadNeighboursAndTheLongerRunOfNonRoad)
{
    // Plot (4, 4): roads above (4, 3) and to the right (5, 4). Along y the
    // cells up to the next road count, along x too.
    Build(Roads({
        "..........",  // 0
        "....#.....",  // 1
        "..........",  // 2
        "....#.....",  // 3
        ".....#..#.",  // 4
        "..........",  // 5
        "....#.....",  // 6
        "..........",  // 7
        "..........",  // 8
        "..........",  // 9
    }));
    struct Case {
        int32_t x, y, side;
    } const cases[] = {
        // Up: 0 non-road; down: (4, 5) then (4, 6) is road: 1. Along x: left
        // (3..0, 4) 4 cells; right: 0. ny = 1 < nx = 4: up/down kept.
        {4, 4, kDirUp},
        // One road neighbour only: that side, whatever the runs.
        {4, 2, kDirUp},
        {4, 5, kDirDown},
        {6, 4, kDirLeft},
        {7, 4, kDirRight},
        // No road neighbour.
        {0, 9, kDirNone},
        // Outside the board.
        {-1, 4, kDirNone},
        {4, 10, kDirNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map->GetRoadSide(c.x, c.y), c.side) << c.x << " " << c.y;
}

TEST_P(HousesTest, TheRoadSideExamplesOfThreeAgainstFive)
{
    // Roads at (x, y - 1) and (x + 1, y) of plot (5, 5); the runs of
    // non-road along y and x are set by roads further out.
    Build(Roads({
        "..........",  // 0
        "..........",  // 1
        "..........",  // 2
        "..........",  // 3
        ".....#....",  // 4
        "......#...",  // 5
        "..........",  // 6
        "..........",  // 7
        ".....#....",  // 8
        "..........",  // 9
    }));
    // Along y: up 0, down (5, 6), (5, 7) = 2 ... 3 with the row 8 road
    // stopping it: 2. Along x: left (4..0, 5) = 5, right 0: 5 > 2.
    EXPECT_EQ(map->GetRoadSide(5, 5), kDirUp);
}

TEST_P(HousesTest, TheRoadSideTurnsToXWhenTheRunAlongYIsLonger)
{
    Build(Roads({
        "..........",  // 0
        "..........",  // 1
        "..........",  // 2
        "..........",  // 3
        ".....#....",  // 4
        "..#...#...",  // 5
        "..........",  // 6
        "..........",  // 7
        "..........",  // 8
        "..........",  // 9
    }));
    // Along y: up 0, down (5, 6..9) = 4; along x: left (4, 5), (3, 5) = 2,
    // right 0. 4 >= 2: x kept, and the road is at x + 1.
    EXPECT_EQ(map->GetRoadSide(5, 5), kDirRight);
}

TEST_P(HousesTest, RoadBranchesFollowAheadAndTheSides)
{
    Build(Roads({
        "..........",  // 0
        "..........",  // 1
        "...#......",  // 2
        "#.##......",  // 3
        "...#.#....",  // 4
        "..........",  // 5
        "....#.....",  // 6
        ".....#....",  // 7
        "..........",  // 8
        "..........",  // 9
    }));
    struct Case {
        const char* name;
        int32_t direction, x, y, mask;
    } const cases[] = {
        // Coming up to (3, 4): ahead (3, 3) road, side 2 (2, 4) not, side 1
        // (4, 4) not: side 2 not a road, side 1 then: two steps (5, 4) is.
        {"ahead, side 1 two away", 0, 3, 4, 1 | 8},
        // At (3, 3) going up: ahead (3, 2), side 2 (2, 3) road, side 1
        // (4, 3) not; side 2 two away (1, 3) not a road.
        {"ahead and side 2 without its second", 0, 3, 3, 1},
        // Going right at (2, 3): ahead (3, 3) road; sides (2, 4), (2, 2) not;
        // side 1 two steps (2, 5) not: ahead only.
        {"ahead only", 3, 2, 3, 8},
        // Dead end (4, 5) going down: nothing beside or ahead; two ahead
        // (4, 7) is not a road, so nothing.
        {"nothing", 1, 4, 4, 0},
        // Going down at (4, 5): ahead (4, 6) road.
        {"ahead down", 1, 4, 5, 2},
        // Going down at (5, 5): nothing near; two ahead (5, 7) is a road.
        {"jump ahead", 1, 5, 5, 2},
        {"no direction", 4, 3, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map->GetRoadBranches(c.direction, c.x, c.y), c.mask) << c.name;
}

TEST_P(HousesTest, TravelUpWithTheRoadLeftGivesBitFourOnlyWhenTwoCellsLeftIsARoad)
{
    Build(Roads({
        "..........",  // 0
        "....#.....",  // 1
        "...##.....",  // 2  (4, 2) and (3, 2)
        "....#.....",  // 3
        "..........",  // 4
        "........#.",  // 5
        ".......##.",  // 6  (8, 6), (7, 6) and (6, 6) not
        "........#.",  // 7
        "..........",  // 8
        "..........",  // 9
    }));
    // (4, 3) going up: (4, 2) road, (3, 3) not... the Part's example: at
    // (4, 2), (4, 1) ahead and (3, 2) left are roads, (5, 2) is not.
    EXPECT_EQ(map->GetRoadBranches(0, 4, 2), 1);  // (2, 2) is no road
    EXPECT_EQ(map->GetRoadBranches(0, 8, 6), 1);  // (6, 6) is no road either
    // With (2, 2) a road too.
    map->GetTile(2, 2, 0)->flags |= TILE_ROAD;
    EXPECT_EQ(map->GetRoadBranches(0, 4, 2), 1 | 4);
}

TEST_P(HousesTest, TheSiteBesideIsTheFirstNeighbourThatIsNoRoadAndASite)
{
    BoardFile board = Roads({
        "......",
        "......",
        "..#...",
        "......",
        "......",
        "......",
    });
    board.At(2, 1).siteCode = 500;               // y - 1 of (2, 2)
    board.At(2, 3).cellClass = CELLCLASS_SHOP;   // y + 1 of (2, 2)
    board.At(0, 4).cellClass = CELLCLASS_LANDMARK;
    board.At(4, 5).cellClass = CELLCLASS_DICE;   // no site class
    board.At(4, 4).flags |= TILE_ROAD;           // a road with a site code
    board.At(4, 4).siteCode = 100;
    Build(board);
    map->GetCell(5, 2)->type = 7;
    struct Case {
        int32_t x, y;
        int found, sx, sy;
    } const cases[] = {
        {2, 2, 1, 2, 1},  {2, 4, 1, 2, 3},   {1, 4, 1, 0, 4}, {4, 2, 1, 5, 2},
        {4, 5, 0, 0, 0},  {-1, 0, 0, 0, 0},  {0, 5, 1, 0, 4}, {5, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t sx = -7, sy = -7;
        EXPECT_EQ(map->FindSiteBeside(c.x, c.y, &sx, &sy, 1), c.found) << c.x << " " << c.y;
        if (c.found != 0) {
            EXPECT_EQ(sx, c.sx) << c.x << " " << c.y;
            EXPECT_EQ(sy, c.sy) << c.x << " " << c.y;
        }
    }
}

TEST_P(HousesTest, SetBuildingListsOneNodePerCellInCellOrderAndMinusOneTakesItAway)
{
    Build(BoardFile::Blank(6, 6));
    auto nodes = [&] {
        std::vector<std::array<int32_t, 3>> out;
        for (LISTNODE* n = map->GetBuildingList().head; n != nullptr; n = n->next) {
            auto* b = static_cast<MAPBUILDING*>(n);
            out.push_back({b->x, b->y, b->picture});
        }
        return out;
    };
    map->SetBuilding(1, -1, 0);  // outside: nothing
    map->SetBuilding(2000, 2, 2);  // no such picture: nothing
    map->SetBuilding(-1, 2, 2);  // no node: the entry stays
    EXPECT_TRUE(nodes().empty());
    map->GetTile(2, 2, 0)->tag = 77;
    map->SetBuilding(-1, 2, 2);
    EXPECT_EQ(map->GetTile(2, 2, 0)->tag, 77);

    EXPECT_EQ(map->SetBuilding(3, 2, 4), 0);
    map->SetBuilding(4, 1, 5);
    map->SetBuilding(5, 2, 1);
    map->SetBuilding(6, 2, 4);  // the same cell: its node takes the picture
    using Node = std::array<int32_t, 3>;
    EXPECT_EQ(nodes(), (std::vector<Node>{{1, 5, 4}, {2, 1, 5}, {2, 4, 6}}));
    EXPECT_EQ(map->GetTile(2, 4, 0)->Kind(), TILEKIND_FRONTBUILDING);
    EXPECT_EQ(map->GetTile(2, 4, 0)->tag, 6);
    EXPECT_EQ(map->GetTileTag(2, 4), 6);
    auto* first = static_cast<MAPBUILDING*>(map->GetBuildingList().head);
    EXPECT_EQ(first->screenX, (1 - 5) * 40);
    EXPECT_EQ(first->screenY, (1 + 5) * 20 + 60 - 60);

    map->SetBuilding(-1, 2, 1);
    EXPECT_EQ(nodes(), (std::vector<Node>{{1, 5, 4}, {2, 4, 6}}));
    EXPECT_EQ(map->GetTile(2, 1, 0)->Kind(), 0);
    EXPECT_EQ(map->GetTile(2, 1, 0)->tag, 0xFFFF);
    EXPECT_EQ(map->GetTileTag(2, 1), -1);
}

TEST_P(HousesTest, AHouseOfThreeStoreysIsDrawnFromItsPiecesInOrder)
{
    // Plot (4, 4) with its only road below: road side 1, the pieces' second
    // pictures.
    Build(Roads({"........", "........", "........", "........", "........", "....#...", "........",
                 "........"}),
          [](uint32_t p, DataBuilder::SolidBuilding& b) {
              const uint16_t side = p == 313 ? 60 : p == 303 ? 40 : p == 335 ? 20 : 60;
              b.width = b.height = side;
          });
    ASSERT_EQ(map->GetRoadSide(4, 4), kDirDown);
    MAPCELL& cell = Plot(4, 4, 2, 3, 1, 6);
    cell.picture = 312;
    const uint32_t slot = map->ComposeHouse(4, 4, players[0].get(), 0);
    EXPECT_EQ(slot, 500u);
    EXPECT_EQ(cell.picture, 500);
    EXPECT_EQ(map->GetHouseSlots()[0], 1u);
    // Storey 0: GetPieceImage(8) + 1 = 313; 1: GetPieceImage(6) + 3 = 303;
    // 2: GetPieceImage(11) + 5 = 335.
    EXPECT_EQ(At(500, 5, 5), Native(335));
    EXPECT_EQ(At(500, 30, 30), Native(303));
    EXPECT_EQ(At(500, 50, 50), Native(313));
    EXPECT_EQ(At(500, 70, 70), FileToNative(kKey));
    // The ready-made picture it stood on is untouched.
    EXPECT_EQ(At(312, 30, 30), Native(312));
    // The memory copy holds the house too, so a restored surface shows it.
    IMAGE* house = map->GetBuildingImage(500);
    RestoreImageFromCopy(house);
    EXPECT_EQ(At(500, 30, 30), Native(303));
}

TEST_P(HousesTest, SlotsAreTakenLowestFirstGivenBackAtLevelZeroAndReused)
{
    Build(BoardFile::Blank(8, 8));
    PLAYEROBJ* owner = players[0].get();
    MAPCELL& a = Plot(1, 1, 1, 2, 2);
    MAPCELL& b = Plot(3, 3, 1, 4, 4);
    a.picture = b.picture = -1;
    EXPECT_EQ(map->ComposeHouse(1, 1, owner, 0), 500u);
    EXPECT_EQ(map->ComposeHouse(3, 3, owner, 0), 501u);
    // A's storey goes: the ready-made picture of storey 0's kind, slot free.
    a.level = 0;
    EXPECT_EQ(map->ComposeHouse(1, 1, owner, 1), owner->GetPieceImage(5 + 2));
    EXPECT_EQ(map->GetHouseSlots()[0], 0u);
    EXPECT_EQ(At(500, 10, 10), FileToNative(kKey));  // a fresh canvas
    MAPCELL& c = Plot(5, 5, 1, 1, 1);
    c.picture = -1;
    EXPECT_EQ(map->ComposeHouse(5, 5, owner, 0), 500u);
    // B grows in its own slot.
    b.level = 2;
    b.kinds[2] = 5;
    EXPECT_EQ(map->ComposeHouse(3, 3, owner, 0), 501u);
    // FreeHouseSlot gives B's slot back; level 0 plots keep theirs.
    map->FreeHouseSlot(3, 3);
    EXPECT_EQ(map->GetHouseSlots()[1], 0u);
    // Not a house plot: 0.
    EXPECT_EQ(map->ComposeHouse(0, 0, owner, 0), 0u);
}

TEST_P(HousesTest, FullAndBadSlotsLevelsAndKindsStayInBounds)
{
    Build(BoardFile::Blank(8, 8));
    PLAYEROBJ* owner = players[1].get();
    // Level 3 counts as 2, kind 9 as 0 (entry 0: pieces 0 + 2 s).
    MAPCELL& odd = Plot(2, 2, 3, 9, 9, 9);
    odd.owner = owner;
    odd.picture = 250;  // a ready-made picture, no slot: a free one is taken
    EXPECT_EQ(map->ComposeHouse(2, 2, owner, 0), 500u);
    EXPECT_EQ(At(500, 10, 10), Native(4));  // storey 2 of entry 0: piece 4
    EXPECT_EQ(At(250, 10, 10), Native(250));
    // A restore into a slot outside 500-999, or into one another plot
    // holds, composes the plot into a free slot: no two houses share one.
    map->RestoreHouse(2, 2, owner, 1000);
    EXPECT_EQ(odd.picture, 501);
    map->RestoreHouse(2, 2, owner, 499);
    EXPECT_EQ(odd.picture, 502);
    map->RestoreHouse(2, 2, owner, 500);
    EXPECT_EQ(odd.picture, 503);
    EXPECT_EQ(At(503, 10, 10), Native(4));
    // Restoring into a free slot takes it.
    map->RestoreHouse(2, 2, owner, 777);
    EXPECT_EQ(odd.picture, 777);
    EXPECT_EQ(map->GetHouseSlots()[277], 1u);
    // With every slot taken a plot keeps its ready-made picture, composed
    // or restored.
    for (uint32_t i = 0; i < 500; ++i)
        map->GetHouseSlots()[i] = 1;
    MAPCELL& restored = Plot(4, 4, 1, 2);
    map->RestoreHouse(4, 4, players[0].get(), 1200);
    EXPECT_EQ(restored.picture, static_cast<int32_t>(players[0]->GetPieceImage(5 + 2)));
    MAPCELL& late = Plot(6, 6, 1, 3);
    late.picture = -1;
    EXPECT_EQ(map->ComposeHouse(6, 6, players[0].get(), 0), players[0]->GetPieceImage(5 + 3));
    EXPECT_EQ(late.picture, static_cast<int32_t>(players[0]->GetPieceImage(5 + 3)));
    // Rebuilding in place keeps the slot and its memory copy.
    EXPECT_EQ(map->RebuildHouse(2, 2, owner), 777);
    RestoreImageFromCopy(map->GetBuildingImage(777));
    EXPECT_EQ(At(777, 10, 10), Native(4));
    EXPECT_EQ(map->RebuildHouse(6, 6, owner), late.picture);
}

TEST_P(HousesTest, PiecesBeyondThePictureCountAreSkipped)
{
    Build(BoardFile::Blank(8, 8));
    PLAYEROBJ* owner = players[2].get();
    owner->pictureTable[6] = 100;     // kind 1: pieces 100 + 2 s
    owner->pictureTable[7] = 60'000;  // kind 2: no such pictures
    MAPCELL& cell = Plot(3, 3, 1, 1, 2);
    cell.owner = owner;
    cell.picture = -1;
    EXPECT_EQ(map->ComposeHouse(3, 3, owner, 0), 500u);
    EXPECT_EQ(At(500, 10, 10), Native(100));
}

INSTANTIATE_TEST_SUITE_P(Rgb565, HousesTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
