// Road items, road marks and placed tools: which cells may take an item or
// a mark, the limits checked before a batch, a board where scattering finds
// no cell, and the placed tools counting down, expiring and being deleted
// once.
#include <gtest/gtest.h>

#include <functional>

#include "GameSupport/EngineValues.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "Map/MapFixture.h"
#include "Map/RoadItems.h"
#include "Tools/TestTool.h"

using DataBuilder::BoardFile;
using TestSupport::TestTool;

namespace {

// Checks a map's road items, road marks and placed tools through boards written for each test. A
// test changes a blank road board, saves it with Write, opens it with OpenMap and then compares
// two records of the same objects: the map's lists and the slots of its cells. Boards are written
// before the first OpenMap, which also starts the engine and makes the canvas. The deletion
// counter, canvas and random sources are shared by the whole process, so SetUp and TearDown reset
// them between tests.
class RoadItemsTest : public TestSupport::MapFixture {
protected:
    void SetUp() override { TestTool::sDeleted = 0; }
    void TearDown() override
    {
        // The maps go first, while the canvas and the engine are still there. Left to the
        // destructor, they would outlive the base TearDown.
        maps.clear();
        SetRandomSource(nullptr);
        SetCosmeticSource(nullptr);
        FreeImage(gCanvas);
        gCanvas = nullptr;
        MapFixture::TearDown();
    }
    // A side x side board, every cell a road unless told otherwise, area 0
    // covering it; written as board number.
    static BoardFile RoadBoard(int32_t side)
    {
        BoardFile board = BoardFile::Blank(side, side);
        for (MAPTILE& tile : board.layers[0]) {
            tile.ground = 0;
            tile.flags |= TILE_ROAD;
        }
        // Areas 1 and 3 keep items off the cells they cover, so both shrink to the point (-5, -5),
        // which no board cell has.
        board.setup.area[1] = MAPAREA{-5, -5, 0, -5, -5, 0};
        board.setup.area[3] = MAPAREA{-5, -5, 0, -5, -5, 0};
        return board;
    }
    void Write(int number, const BoardFile& board)
    {
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x0200}, {}));
        WriteBoard(number, board, &elements);
    }
    // The returned pointer is borrowed from maps and stays valid until that vector is cleared;
    // growing the vector moves only the owners. EXPECT does not stop a test, so callers assert
    // that the result is not null.
    MAPOBJ* OpenMap(int number)
    {
        if (!started_) {
            Start();
            gCanvas = CreateImage(640, 480, 0);
        }
        std::string error;
        maps.push_back(Open(number, &error));
        EXPECT_NE(maps.back(), nullptr) << error;
        return maps.back().get();
    }
    // Unsigned, so that the counts compare with literals such as 199u without mixing signs.
    static uint32_t Count(LISTOBJ& list) { return static_cast<uint32_t>(list.count); }

    std::vector<std::unique_ptr<MAPOBJ>> maps;
};

TEST_P(RoadItemsTest, OnlyFreeRoadCellsStrictlyInsideThePlayingAreaTakeAnItem)
{
    // The board function edits the file before it is written, the map function edits the opened
    // map, and either may be empty. The placed value is both the expected return value and the
    // expected growth of the list.
    struct Case {
        const char* name;
        int32_t x, y;
        std::function<void(BoardFile&)> board;
        std::function<void(MAPOBJ&)> map;
        int placed;
    };
    // Area 0 of the first cases: sums 6 < x + y < 10, differences
    // -2 < x - y < 6.
    auto tight = [](BoardFile& b) { b.setup.area[0] = MAPAREA{2, 4, 0, 8, 2, 0}; };
    // With the tight area, (4, 3) has sum 7 and difference 1 and lies inside. The bounds
    // themselves are excluded: (3, 3) has sum 6, (6, 4) has sum 10 and (7, 1) has difference 6.
    const Case cases[] = {
        {"inside", 4, 3, tight, nullptr, 1},
        {"on the lower sum", 3, 3, tight, nullptr, 0},
        {"on the upper sum", 6, 4, tight, nullptr, 0},
        {"on the lower difference", 2, 4, tight, nullptr, 0},
        {"on the upper difference", 7, 1, tight, nullptr, 0},
        {"plain ground", 5, 5, [](BoardFile& b) { b.At(5, 5).flags &= ~TILE_ROAD; }, nullptr, 0},
        {"closed road", 5, 5, [](BoardFile& b) { b.At(5, 5).flags |= TILE_CLOSED; }, nullptr, 0},
        {"occupied road", 5, 5, nullptr,
         [](MAPOBJ& m) {
             // The occupant belongs to the opened map's tile attributes, so this case cannot be
             // prepared in the board file.
             MAPTILEATTR* attr = nullptr;
             m.GetTile(5, 5, 0, &attr);
             attr->occupant = 1;
         },
         0},
        {"area 1", 5, 5, [](BoardFile& b) { b.setup.area[1] = MAPAREA{5, 4, 0, 6, 5, 0}; }, nullptr, 0},
        {"area 3", 5, 5, [](BoardFile& b) { b.setup.area[3] = MAPAREA{4, 5, 0, 5, 7, 0}; }, nullptr, 0},
        {"area 2 counts for nothing", 5, 5, [](BoardFile& b) { b.setup.area[2] = MAPAREA{5, 5, 0, 5, 5, 0}; },
         nullptr, 1},
        {"class 4", 5, 5, [](BoardFile& b) { b.At(5, 5).cellClass = CELLCLASS_MINIGAME; }, nullptr, 0},
        {"holding a mark", 5, 5, nullptr,
         [](MAPOBJ& m) {
             // A mark is known both to its cell's slot and to the map's list; here both are filled
             // by hand.
             m.GetCellItems(5, 5)->roadMark = new ROADMARKOBJ(5, 5, &m);
             m.AddRoadMark(m.GetCellItems(5, 5)->roadMark);
         },
         0},
        {"holding an item", 5, 5, nullptr, [](MAPOBJ& m) { m.PlaceRoadItem(5, 5, 0); }, 0},
        {"a tool in the first slot", 5, 5, nullptr, [](MAPOBJ& m) { (new TestTool)->PlaceOn(&m, 5, 5); }, 0},
        {"outside the board", 12, 5, nullptr, nullptr, 0},
    };
    int number = 1;
    for (const Case& c : cases) {
        BoardFile board = RoadBoard(10);
        if (c.board)
            c.board(board);
        Write(number++, board);
    }
    // Counting restarts at 1 so that each case opens the board the first loop wrote for it.
    number = 1;
    for (const Case& c : cases) {
        MAPOBJ* map = OpenMap(number++);
        ASSERT_NE(map, nullptr);
        if (c.map)
            c.map(*map);
        // Taken after the case's own setup: a cell already holding an item starts from 1 and must
        // stay at 1.
        const uint32_t before = Count(map->GetRoadItems());
        EXPECT_EQ(map->PlaceRoadItem(c.x, c.y, 0), c.placed) << c.name;
        EXPECT_EQ(Count(map->GetRoadItems()), before + c.placed) << c.name;
        // Only a successful case looks at its cell, since (12, 5) has none on a board of side 10.
        if (c.placed != 0) {
            ROADITEMOBJ* item = map->GetCellItems(c.x, c.y)->roadItem;
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetKind(), 0u);
            EXPECT_EQ(map->HasSprite(item->GetSprite()), 1);
            EXPECT_EQ(item->GetSprite()->GetDelay(), kRoadItemDelay);
        }
    }
}

TEST_P(RoadItemsTest, LimitsAreCheckedOnceBeforeTheBatch)
{
    // A side of 24 gives 576 road cells, room enough for the 221 items and 28 marks reached below.
    BoardFile board = RoadBoard(24);
    board.setup.roadItems = 12;
    board.setup.roadMarks = 8;
    Write(1, board);
    MAPOBJ* map = OpenMap(1);
    ASSERT_NE(map, nullptr);

    // The limit is compared with what lies there before the batch, not with the sum: at 199 a
    // batch of 10 still goes, at 209 it is refused. A count of 0 asks for the board's 12 and skips
    // that limit, giving 209 + 12 = 221.
    map->ScatterRoadItems(0, 199);
    EXPECT_EQ(Count(map->GetRoadItems()), 199u);
    map->ScatterRoadItems(0, 10);  // 199 lie there: the whole batch goes
    EXPECT_EQ(Count(map->GetRoadItems()), 209u);
    map->ScatterRoadItems(0, 10);
    EXPECT_EQ(Count(map->GetRoadItems()), 209u);
    map->ScatterRoadItems(0, 0);  // the start number, whatever lies there
    EXPECT_EQ(Count(map->GetRoadItems()), 221u);
    EXPECT_EQ(map->PlaceRoadItem(0, 12, 0), 0);

    // For marks a count of 0 does look at what lies there: with 8 present nothing is added, with 7
    // the full 8 are, giving 15.
    map->ScatterRoadMarks(0, 0);
    EXPECT_EQ(Count(map->GetRoadMarks()), 8u);
    map->ScatterRoadMarks(0, 0);
    EXPECT_EQ(Count(map->GetRoadMarks()), 8u);
    int32_t x = 0, y = 0;
    // The walk leaves x and y on the last listed mark, because scattering chose the cells and the
    // test cannot know one beforehand.
    for (LISTNODE* node = map->GetRoadMarks().head; node != nullptr; node = node->next) {
        MAPSPRITEOBJ* sprite = static_cast<ROADMARKOBJ*>(static_cast<LISTITEM*>(node)->object)->GetSprite();
        int32_t cell[3];
        sprite->GetCell(cell);
        x = cell[0], y = cell[1];
    }
    map->RemoveRoadMark(x, y);
    EXPECT_EQ(Count(map->GetRoadMarks()), 7u);
    map->ScatterRoadMarks(0, 0);
    EXPECT_EQ(Count(map->GetRoadMarks()), 15u);
    // Single marks go from 15 up to 28, so 13 of the 20 calls place one and the other 7 are
    // refused.
    for (int i = 0; i < 20; ++i)
        map->ScatterRoadMarks(0, 1);
    EXPECT_EQ(Count(map->GetRoadMarks()), 28u);

    // Every object stands on its own eligible cell and names it.
    int32_t width, height;
    map->GetSize(&width, &height);
    uint32_t items = 0, marks = 0;
    for (int32_t cy = 0; cy < height; ++cy)
        for (int32_t cx = 0; cx < width; ++cx) {
            const MAPCELLITEMS* cell = map->GetCellItems(cx, cy);
            items += cell->roadItem != nullptr;
            marks += cell->roadMark != nullptr;
            EXPECT_FALSE(cell->roadItem != nullptr && cell->roadMark != nullptr);
        }
    // A slot holds one object, so these totals match the lists only if no two items, and no two
    // marks, share a cell.
    EXPECT_EQ(items, 221u);
    EXPECT_EQ(marks, 28u);
}

TEST_P(RoadItemsTest, ABoardWithoutAnEligibleCellGivesUpTheBatch)
{
    BoardFile board = RoadBoard(6);
    for (MAPTILE& tile : board.layers[0])
        tile.flags &= ~TILE_ROAD;
    board.setup.roadMarks = 3;
    Write(1, board);
    MAPOBJ* map = OpenMap(1);
    ASSERT_NE(map, nullptr);
    // The source lambda captures nothing and can only reach a static, which keeps its value
    // between runs and is therefore set to 0 separately.
    static int draws;
    draws = 0;
    SetRandomSource([] { return ++draws, 1000; });
    // One object uses up 7200 numbers on the 36 cells; trying all five would take 36000.
    map->ScatterRoadItems(0, 5);
    EXPECT_EQ(Count(map->GetRoadItems()), 0u);
    // The first object's 100 draws per cell, two numbers a draw; the rest
    // of the batch is not tried.
    EXPECT_EQ(draws, 2 * 100 * 36);
    map->ScatterRoadMarks(0, 0);
    EXPECT_EQ(Count(map->GetRoadMarks()), 0u);
}

TEST_P(RoadItemsTest, ScatteringDrawsCellsFromTheGameAndDelaysFromTheCosmeticSource)
{
    BoardFile board = RoadBoard(8);
    Write(1, board);
    MAPOBJ* map = OpenMap(1);
    ASSERT_NE(map, nullptr);
    // Game draws pick cell (2, 3); the cosmetic draw gives the delay.
    static const int kDraws[] = {2 * 32767 / 8 + 1, 3 * 32767 / 8 + 1};
    static int game;
    game = 0;
    // The draws alternate between 8192 and 12288. Times 8 over 32767 these give just over 2 and 3,
    // for x and then y. The added 1 makes up for the integer division: 8191 would fall back to
    // column 1.
    SetRandomSource([] { return kDraws[game++ % 2]; });
    SetCosmeticSource([] { return 32767; });
    map->ScatterRoadMarks(0, 1);
    // Two draws mean that the first cell was accepted and that the delay took nothing from the
    // game source.
    EXPECT_EQ(game, 2);
    ROADMARKOBJ* mark = map->GetCellItems(2, 3)->roadMark;
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetSprite()->GetDelay(), 29);
    EXPECT_EQ(mark->GetSprite()->GetDepth() % 10, 5);  // bias -5 on a key of whole tens
    // Items scattered by count are of kind 1 with the fixed delay.
    SetRandomSource(nullptr);
    map->ScatterRoadItems(0, 4);
    EXPECT_EQ(Count(map->GetRoadItems()), 4u);
    // The mark still stands on (2, 3), so no scattered item may have landed there.
    EXPECT_EQ(map->GetCellItems(2, 3)->roadItem, nullptr);
    for (LISTNODE* node = map->GetRoadItems().head; node != nullptr; node = node->next) {
        auto* scattered = static_cast<ROADITEMOBJ*>(static_cast<LISTITEM*>(node)->object);
        EXPECT_EQ(scattered->GetKind(), 1u);
        EXPECT_EQ(scattered->GetSprite()->GetDelay(), kRoadItemDelay);
    }
}

TEST_P(RoadItemsTest, RemovingTakesTheObjectOffItsCellItsListAndTheBoard)
{
    Write(1, RoadBoard(8));
    MAPOBJ* map = OpenMap(1);
    ASSERT_NE(map, nullptr);
    map->RemoveRoadItem(4, 4);  // nothing there: nothing changes
    map->RemoveRoadItem(-1, 4);
    ASSERT_EQ(map->PlaceRoadItem(4, 4, 1), 1);
    ROADITEMOBJ* item = map->GetCellItems(4, 4)->roadItem;
    map->AddRoadItem(item);  // listed once however often it is added
    EXPECT_EQ(Count(map->GetRoadItems()), 1u);
    // Counted while the item's sprite is on the board, so that removal must lower it by exactly
    // one.
    const int listed = map->GetSprites().count;
    map->RemoveRoadItem(4, 4);
    EXPECT_EQ(map->GetCellItems(4, 4)->roadItem, nullptr);
    EXPECT_EQ(Count(map->GetRoadItems()), 0u);
    EXPECT_EQ(map->GetSprites().count, listed - 1);

    auto* mark = new ROADMARKOBJ(3, 3, map);
    map->GetCellItems(3, 3)->roadMark = mark;
    map->AddRoadMark(mark);
    map->AddRoadMark(mark);
    EXPECT_EQ(Count(map->GetRoadMarks()), 1u);
    map->RemoveRoadMark(3, 3);
    EXPECT_EQ(map->GetCellItems(3, 3)->roadMark, nullptr);
    EXPECT_EQ(Count(map->GetRoadMarks()), 0u);
}

TEST_P(RoadItemsTest, PlacedToolsCountDownAndTheExpiredOnesAreRunAndDeletedOnce)
{
    Write(1, RoadBoard(8));
    MAPOBJ* map = OpenMap(1);
    ASSERT_NE(map, nullptr);
    gFrameTicks = 0;
    // The listed numbers steer the countdown: the tool with 1 survives the purge, those with 0
    // expire in it.
    auto* staying = new TestTool({1, 1});
    staying->PlaceOn(map, 1, 1);
    auto* expiring = new TestTool({0});
    expiring->PlaceOn(map, 2, 2);
    map->AddPlacedTool(expiring);  // listed once: deleted once
    auto* cutOff = new TestTool({0}, 100000);  // its expiry never ends
    cutOff->PlaceOn(map, 3, 3);
    auto* second = new TestTool({0});
    second->PlaceOn(map, 3, 3);  // the cell's second slot
    EXPECT_EQ(Count(map->GetPlacedTools()), 4u);
    EXPECT_EQ(map->GetPlacedTool(3, 3), cutOff);

    map->PurgePlacedTools();
    // The expiring tool, the cut-off one and the one in the second slot go. Being added twice must
    // not delete the first of them twice, and an expiry that does not end must not hold up the
    // purge.
    EXPECT_EQ(TestTool::sDeleted, 3);
    EXPECT_EQ(Count(map->GetPlacedTools()), 1u);
    EXPECT_EQ(map->GetPlacedTool(1, 1), staying);
    EXPECT_EQ(staying->countDownCalls, 1);
    for (int32_t c : {2, 3}) {
        // The slots must be emptied along with the list, or the cell would keep pointers to
        // deleted tools.
        EXPECT_EQ(map->GetPlacedTool(c, c), nullptr) << c;
        for (TOOLOBJ* slot : map->GetCellItems(c, c)->tools)
            EXPECT_EQ(slot, nullptr) << c;
    }
    map->RemovePlacedTool(staying);
    EXPECT_EQ(Count(map->GetPlacedTools()), 0u);
    EXPECT_EQ(map->GetPlacedTool(1, 1), staying);  // the slot is the caller's
    // RemovePlacedTool only takes the tool off the list. The slot is cleared before Delete because
    // the map deletes tools still on its cells when it goes.
    map->GetCellItems(1, 1)->tools[0] = nullptr;
    staying->Delete(1);
}

TEST_P(RoadItemsTest, TheMapDeletesWhatLiesOnItsCellsWhileTheCellsExist)
{
    Write(1, RoadBoard(8));
    MAPOBJ* map = OpenMap(1);
    ASSERT_NE(map, nullptr);
    (new TestTool)->PlaceOn(map, 1, 1);
    (new TestTool)->PlaceOn(map, 1, 1);
    map->ScatterRoadItems(0, 3);
    map->ScatterRoadMarks(0, 3);
    // Cleared here rather than in TearDown so that the deletions can be counted; both tools share
    // cell (1, 1), so both of its slots must be visited.
    maps.clear();  // the sanitizer build catches a cell array freed too early
    EXPECT_EQ(TestTool::sDeleted, 2);
}

INSTANTIATE_TEST_SUITE_P(Rgb565, RoadItemsTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
