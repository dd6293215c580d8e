// The board's piece of a saved game: its layout, the blocks its reader
// refuses, and placed tools saved and loaded through a factory of fakes.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "GameSupport/Blob.h"
#include "Map/MapFixture.h"
#include "Map/MapSave.h"
#include "Map/RoadItems.h"
#include "Support/FakeTools.h"

using DataBuilder::BoardFile;

namespace {

using TestSupport::AsFake;
using TestSupport::FakeTool;
using TestSupport::kFakeTools;
using TestSupport::MakeTool;

// Checks the saved block in two steps: the plain encoder and decoder on hand-made content, then
// saving and loading real boards. A block is a 272-byte head with a length word and three counts,
// then the tool, item and mark records. Data goes from a board through SaveMapPiece to bytes,
// through DecodeMapSave to a content record, and through LoadMapPiece onto a freshly opened board.
// The board tests write and open board 1 first, and their tear-down checks that no fake tool
// outlives its board.
TEST(MapSaveFormatTest, AnEmptyBoardGivesTheBareBlock)
{
    const std::vector<uint8_t> block = EncodeMapSave({});
    ASSERT_EQ(block.size(), 272u);
    EXPECT_EQ(GetU32(block.data()), 268u);
    for (size_t i = 4; i < block.size(); ++i)
        EXPECT_EQ(block[i], 0) << i;
}

// One record of each kind keeps the offsets easy to follow: the tool takes 8 + 324 = 332 bytes
// from 272, the item 12 from 604, the mark 12 from 616, and the block ends at 628. The length word
// leaves itself out and reads 624.
TEST(MapSaveFormatTest, RecordsStandAfterTheCountsInTheirOrder)
{
    MAPSAVECONTENT content;
    MAPSAVETOOL tool;
    tool.x = 3;
    tool.y = 4;
    PutU32(tool.record.data(), 28);
    // The record's last byte, to show that the copy reaches its end: 280 + 323 = 603, just before
    // the item.
    tool.record[323] = 0xAB;
    content.tools.push_back(tool);
    content.items.push_back({12, 30, 1});
    content.marks.push_back({5, 6});
    const std::vector<uint8_t> block = EncodeMapSave(content);
    ASSERT_EQ(block.size(), 272u + 332 + 12 + 12);
    EXPECT_EQ(GetU32(&block[0]), block.size() - 4);
    EXPECT_EQ(GetU32(&block[4]), 1u);
    EXPECT_EQ(GetU32(&block[8]), 1u);
    EXPECT_EQ(GetU32(&block[12]), 1u);
    EXPECT_EQ(GetU32(&block[272]), 3u);
    EXPECT_EQ(GetU32(&block[276]), 4u);
    EXPECT_EQ(GetU32(&block[280]), 28u);
    EXPECT_EQ(block[280 + 323], 0xAB);
    const std::vector<uint8_t> item(block.begin() + 604, block.begin() + 616);
    EXPECT_EQ(item, (std::vector<uint8_t>{12, 0, 0, 0, 30, 0, 0, 0, 1, 0, 0, 0}));
    const std::vector<uint8_t> mark(block.begin() + 616, block.end());
    EXPECT_EQ(mark, (std::vector<uint8_t>{5, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0}));

    MAPSAVECONTENT back;
    std::string error;
    ASSERT_TRUE(DecodeMapSave(block, back, error)) << error;
    ASSERT_EQ(back.tools.size(), 1u);
    EXPECT_EQ(back.tools[0].record, tool.record);
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].x, 12);
    EXPECT_EQ(back.items[0].y, 30);
    EXPECT_EQ(back.items[0].kind, 1u);
    ASSERT_EQ(back.marks.size(), 1u);
    EXPECT_EQ(back.marks[0].x, 5);
}

TEST(MapSaveFormatTest, DamagedBlocksAreRefusedWithTheirReason)
{
    MAPSAVECONTENT content;
    content.tools.resize(1);
    content.items.push_back({1, 1, 0});
    const std::vector<uint8_t> good = EncodeMapSave(content);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    };
    // The block before damage is 272 + 332 + 12 = 616 bytes. With two tools claimed it would need
    // 948. The kind words sit third in their records, at 280 for the tool and 612 for the item.
    const Case cases[] = {
        {"shorter than the counts", [](std::vector<uint8_t>& b) { b.resize(200); }, "less than 272"},
        {"the length word off by one", [](std::vector<uint8_t>& b) { PutU32(&b[0], GetU32(&b[0]) + 1); },
         "says"},
        {"one tool too many", [](std::vector<uint8_t>& b) { PutU32(&b[4], 2); }, "need"},
        {"counts that overflow 32 bits",
         [](std::vector<uint8_t>& b) {
             // 272 + 332 T wraps to the block's 616 bytes in 32 bits.
             PutU32(&b[4], 0x018ACB92u);
             // With the other counts at 0, 25873298 x 332 = 8589934936, which is 2 x 2^32 + 344,
             // and 344 + 272 = 616. A sum kept in 32 bits would match the block's true size.
             PutU32(&b[8], 0);
             PutU32(&b[12], 0);
         },
         "need"},
        {"an item of kind 2", [](std::vector<uint8_t>& b) { PutU32(&b[272 + 332 + 8], 2); }, "kind 2"},
        {"a tool of kind 29", [](std::vector<uint8_t>& b) { PutU32(&b[272 + 8], 29); }, "kind 29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block = good;
        c.damage(block);
        MAPSAVECONTENT out;
        std::string error;
        EXPECT_FALSE(DecodeMapSave(block, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A null factory is refused when the content holds a tool; items alone and empty content pass
// without one.
TEST(MapSaveFormatTest, ABlockWithPlacedToolsNeedsTheToolsOwnCode)
{
    MAPSAVECONTENT tools;
    tools.tools.resize(1);
    MAPSAVECONTENT items;
    items.items.push_back({1, 2, 1});
    std::string error;
    EXPECT_FALSE(CanLoadMapPiece(tools, nullptr, error));
    EXPECT_NE(error.find("placed tools"), std::string::npos);
    EXPECT_TRUE(CanLoadMapPiece(tools, &kFakeTools, error));
    EXPECT_TRUE(CanLoadMapPiece(items, nullptr, error));
    EXPECT_TRUE(CanLoadMapPiece({}, nullptr, error));
}

class MapSaveTest : public TestSupport::MapFixture {
protected:
    // The board goes first because it holds the tools, so the live count must be 0 right after.
    // The count is tested with EXPECT, so the fixture's own tear-down still runs when it fails.
    void TearDown() override
    {
        map.reset();
        EXPECT_EQ(FakeTool::live, 0);
        TestSupport::MapFixture::TearDown();
    }
    // Opens board 1 again as a separate object. A failure is recorded but does not end the test,
    // so callers assert the pointer before using it.
    std::unique_ptr<MAPOBJ> OpenFresh()
    {
        std::unique_ptr<MAPOBJ> m = Open(1);
        EXPECT_NE(m, nullptr);
        return m;
    }
    void Place(MAPOBJ& m, int32_t x, int32_t y, int slot, FakeTool* tool)
    {
        TestSupport::PlaceFakeTool(m, x, y, slot, tool);
    }
    // The board is 16 wide and 40 high, so a cell such as 12, 30 falls off it if x and y are
    // swapped.
    void SetUpBoard()
    {
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x03E0}, {{80, 60, 0x001F}}));
        WriteBoard(1, BoardFile::Blank(16, 40), &elements);
        Start();
        map = OpenFresh();
    }
    std::unique_ptr<MAPOBJ> map;
};

TEST_P(MapSaveTest, EveryPlacedToolComesBackInTheFirstFreeSlotOfItsCell)
{
    SetUpBoard();
    ASSERT_NE(map, nullptr);
    // Slot positions are not kept: slots 0 and 2 of cell 2, 1 come back as 0 and 1, and slot 3 of
    // cell 5, 9 comes back as 0.
    Place(*map, 2, 1, 0, MakeTool(3, 1));
    Place(*map, 2, 1, 2, MakeTool(7, 2));
    Place(*map, 5, 9, 3, MakeTool(28, 3));
    std::vector<uint8_t> block;
    std::string error;
    ASSERT_TRUE(SaveMapPiece(*map, &kFakeTools, block, error)) << error;
    ASSERT_EQ(block.size(), 272u + 3 * 332);
    EXPECT_EQ(GetU32(&block[4]), 3u);
    // Cell order, then slot order.
    const uint32_t expected[3][3] = {{2, 1, 3}, {2, 1, 7}, {5, 9, 28}};
    for (int i = 0; i < 3; ++i)
        for (int w = 0; w < 3; ++w)
            EXPECT_EQ(GetU32(&block[272 + 332 * i + 4 * w]), expected[i][w]) << i << " " << w;

    MAPSAVECONTENT content;
    ASSERT_TRUE(DecodeMapSave(block, content, error)) << error;
    // Loading twice from the same content shows that LoadMapPiece leaves it reusable.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<MAPOBJ> fresh = OpenFresh();
        ASSERT_NE(fresh, nullptr);
        ASSERT_TRUE(LoadMapPiece(*fresh, content, &kFakeTools, error)) << error;
        MAPCELLITEMS* a = fresh->GetCellItems(2, 1);
        MAPCELLITEMS* b = fresh->GetCellItems(5, 9);
        ASSERT_NE(a->tools[0], nullptr);
        ASSERT_NE(a->tools[1], nullptr);
        EXPECT_EQ(a->tools[2], nullptr);
        ASSERT_NE(b->tools[0], nullptr);
        EXPECT_EQ(b->tools[3], nullptr);
        EXPECT_EQ(AsFake(a->tools[0])->record, AsFake(map->GetCellItems(2, 1)->tools[0])->record);
        EXPECT_EQ(AsFake(a->tools[1])->record, AsFake(map->GetCellItems(2, 1)->tools[2])->record);
        EXPECT_EQ(AsFake(b->tools[0])->record, AsFake(map->GetCellItems(5, 9)->tools[3])->record);
        EXPECT_EQ(fresh->GetPlacedTools().count, 3);
        // Saved again, the board gives the same block.
        std::vector<uint8_t> again;
        ASSERT_TRUE(SaveMapPiece(*fresh, &kFakeTools, again, error)) << error;
        EXPECT_EQ(again, block);
    }
}

TEST_P(MapSaveTest, RoadItemsAndMarksComeBackOnTheirCells)
{
    SetUpBoard();
    ASSERT_NE(map, nullptr);
    auto putItem = [](MAPOBJ& m, int32_t x, int32_t y, uint32_t kind) {
        m.GetCellItems(x, y)->roadItem = new ROADITEMOBJ(x, y, &m, kind, 0);
        m.AddRoadItem(m.GetCellItems(x, y)->roadItem);
    };
    // Added out of cell order, yet the block must list 2, 3 first.
    putItem(*map, 12, 30, 1);
    putItem(*map, 2, 3, 0);
    map->GetCellItems(4, 5)->roadMark = new ROADMARKOBJ(4, 5, map.get());
    map->AddRoadMark(map->GetCellItems(4, 5)->roadMark);
    std::vector<uint8_t> block;
    std::string error;
    ASSERT_TRUE(SaveMapPiece(*map, nullptr, block, error)) << error;
    ASSERT_EQ(block.size(), 272u + 2 * 12 + 12);
    EXPECT_EQ(GetU32(&block[8]), 2u);
    EXPECT_EQ(GetU32(&block[12]), 1u);
    // Cell order: (2, 3) before (12, 30); the kind-1 item as 12, 30, 1.
    const uint32_t words[9] = {2, 3, 0, 12, 30, 1, 4, 5, 0};
    for (int w = 0; w < 9; ++w)
        EXPECT_EQ(GetU32(&block[272 + 4 * w]), words[w]) << w;
    MAPSAVECONTENT content;
    ASSERT_TRUE(DecodeMapSave(block, content, error)) << error;
    // A cell that already holds an item keeps it.
    std::unique_ptr<MAPOBJ> fresh = OpenFresh();
    ASSERT_NE(fresh, nullptr);
    // The saved item for this cell has kind 0, so finding kind 1 after the load shows which of the
    // two stayed. The list then counts 2: this one and the one at 12, 30.
    putItem(*fresh, 2, 3, 1);
    ASSERT_TRUE(LoadMapPiece(*fresh, content, nullptr, error)) << error;
    ASSERT_NE(fresh->GetCellItems(12, 30)->roadItem, nullptr);
    EXPECT_EQ(fresh->GetCellItems(12, 30)->roadItem->GetKind(), 1u);
    EXPECT_EQ(fresh->GetCellItems(2, 3)->roadItem->GetKind(), 1u);
    EXPECT_NE(fresh->GetCellItems(4, 5)->roadMark, nullptr);
    EXPECT_EQ(fresh->GetRoadItems().count, 2);
    EXPECT_EQ(fresh->GetRoadMarks().count, 1);
}

TEST_P(MapSaveTest, RecordsOffTheBoardAndToolsBeyondACellsSlotsAreSkipped)
{
    SetUpBoard();
    ASSERT_NE(map, nullptr);
    MAPSAVECONTENT content;
    MAPSAVETOOL off;
    // Columns run from 0 to 15, so 16 and then -1 are the nearest ones off the board.
    off.x = 16;
    off.y = 0;
    content.tools.push_back(off);
    off.x = -1;
    content.tools.push_back(off);
    MAPSAVETOOL on;
    on.x = 1;
    on.y = 39;
    // One tool more than the cell has slots; the load still succeeds, and the live count shows
    // that the extra record leaves no object behind.
    for (int i = 0; i < kPlacedToolSlots + 1; ++i)
        content.tools.push_back(on);
    std::string error;
    ASSERT_TRUE(LoadMapPiece(*map, content, &kFakeTools, error)) << error;
    EXPECT_EQ(map->GetPlacedTools().count, kPlacedToolSlots);
    EXPECT_EQ(FakeTool::live, kPlacedToolSlots);
}

TEST_P(MapSaveTest, ABoardWhoseToolsCannotBeSavedIsNotSaved)
{
    SetUpBoard();
    ASSERT_NE(map, nullptr);
    std::vector<uint8_t> block;
    std::string error;
    ASSERT_TRUE(SaveMapPiece(*map, nullptr, block, error)) << error;
    EXPECT_EQ(block, EncodeMapSave({}));
    // Until now a null tool factory was enough, as no tool stood on the board; one tool makes the
    // save fail, with its cell in the message.
    Place(*map, 0, 0, 1, MakeTool(1, 0));
    EXPECT_FALSE(SaveMapPiece(*map, nullptr, block, error));
    EXPECT_NE(error.find("(0, 0)"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Rgb565, MapSaveTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
