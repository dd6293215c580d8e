// The tram of the default data set's towns: it runs along a track of its
// own, clear of everything the town puts on the ground, its cars join into
// one train, and no car of it is ever drawn beyond the board's edges.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "DataBuilder/TownParts.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "Map/Decorations.h"
#include "Map/MapFixture.h"
#include "Support/BuiltOnce.h"
#include "Support/StartupData.h"

namespace {

class TownTramTest : public TestSupport::MapFixture {
protected:
    // The default data set's towns and the packs the tram draws from.
    void WriteTowns()
    {
        TestSupport::WriteStartupData(folders);
        std::string error;
        ASSERT_TRUE(TestSupport::WriteBuiltOnce("default-boards", folders.Root() / "data",
                                                DataBuilder::WriteDefaultBoards, error))
            << error;
    }
    // Each town without its ambient objects as board kStill + its number,
    // and again with what the change takes away as board kChanged + it.
    static constexpr int kStill = 100, kChanged = 110;
    void WriteStillTowns(const std::function<void(DataBuilder::BoardFile&)>& change)
    {
        for (int number = 0; number < DataBuilder::kDefaultTowns; ++number) {
            DataBuilder::BoardFile town = DataBuilder::DefaultTown(number);
            town.setup.roamerFlag = town.setup.swapFlag = town.setup.decorFlag = town.setup.quad[0].flag = 0;
            WriteBoard(kStill + number, town);
            change(town);
            WriteBoard(kChanged + number, town);
        }
    }
    // The two boards of a town, open, and its tram's route.
    struct Towns {
        std::unique_ptr<MAPOBJ> still, changed;
        int32_t a = 0, b = 0, row = 0, width = 0;
    };
    Towns OpenTowns(int number)
    {
        std::string error;
        Towns t{Open(kStill + number, &error), nullptr};
        EXPECT_NE(t.still, nullptr) << error;
        t.changed = Open(kChanged + number, &error);
        EXPECT_NE(t.changed, nullptr) << error;
        const MAPSETUP& s = DataBuilder::DefaultTown(number).setup;
        t.a = static_cast<int32_t>(s.roamerRoute[0]);
        t.b = static_cast<int32_t>(s.roamerRoute[1]);
        t.row = static_cast<int32_t>(s.roamerRoute[2]);
        int32_t height;
        if (t.still)
            t.still->GetSize(&t.width, &height);
        return t;
    }
    // The engine started on the data written, with the canvas and the packs.
    void StartDrawing()
    {
        Start();
        gCanvas = CreateImage(640, 480, 0);
        gAnimePack = new ARCHIVEOBJ;
        ASSERT_EQ(gAnimePack->Open("VynAnime.dat", 0, 0), 1);
        gSprite1Pack = new ARCHIVEOBJ;
        ASSERT_EQ(gSprite1Pack->Open("Vynsprite1.dat", 0, 0), 1);
    }
    void TearDown() override
    {
        for (ARCHIVEOBJ** pack : {&gAnimePack, &gSprite1Pack}) {
            delete *pack;
            *pack = nullptr;
        }
        SetCosmeticSource(nullptr);
        FreeImage(gCanvas);
        gCanvas = nullptr;
        MapFixture::TearDown();
    }
};

// Every cell of the tram's row that a part of it crosses is track: no
// road, no lot or place, nothing standing on it. The route takes the last
// part, 12 cells behind the head, off the board's east edge.
TEST(TownTramRouteTest, EveryTownsTramRunsOnATrackOfItsOwnAcrossTheBoard)
{
    for (int number = 0; number < DataBuilder::kDefaultTowns; ++number) {
        SCOPED_TRACE(number);
        const DataBuilder::BoardFile town = DataBuilder::DefaultTown(number);
        const MAPSETUP& s = town.setup;
        ASSERT_NE(s.roamerFlag, 0u);
        const auto a = static_cast<int32_t>(s.roamerRoute[0]), b = static_cast<int32_t>(s.roamerRoute[1]);
        const auto row = static_cast<int32_t>(s.roamerRoute[2]);
        ASSERT_GE(row, 0);
        ASSERT_LT(row, town.header.height);
        EXPECT_LE(a, 0);
        EXPECT_GE(b - 13, town.header.width);
        for (int32_t x = 0; x < town.header.width; ++x) {
            const MAPTILE& t = town.layers[0][static_cast<size_t>(row * town.header.width + x)];
            EXPECT_EQ(t.ground, DataBuilder::G_TRACK) << x;
            EXPECT_EQ(t.Kind(), 0) << x;
            EXPECT_EQ(t.flags & TILE_ROAD, 0) << x;
            EXPECT_EQ(t.siteCode, 0u) << x;
            EXPECT_EQ(t.cellClass, 0) << x;
        }
    }
}

// The walkers of every town turn back two rows before the track: the board
// draws them after the tram (their depth is the tram's, and they are made
// after it), so one that met the train would stand over it even behind it.
TEST(TownTramRouteTest, NoTownsWalkersMeetTheTram)
{
    for (int number = 0; number < DataBuilder::kDefaultTowns; ++number) {
        SCOPED_TRACE(number);
        const MAPSETUP& s = DataBuilder::DefaultTown(number).setup;
        ASSERT_NE(s.decorFlag, 0u);
        EXPECT_LE(s.decorRoute[2] + 2, s.roamerRoute[2]) << "the walkers' last row";
    }
}

// The five parts drawn over the hill town's track: along the line the
// train runs on, from the head's front to the last car's back, the board
// shows through nowhere wider than the coupling's gap.
TEST_P(TownTramTest, TheTramsCarsJoinIntoOneTrain)
{
    ASSERT_NO_FATAL_FAILURE(WriteTowns());
    ASSERT_NO_FATAL_FAILURE(StartDrawing());
    std::string error;
    auto map = Open(0, &error);
    ASSERT_NE(map, nullptr) << error;
    const auto row = static_cast<int32_t>(map->GetSetup().roamerRoute[2]);
    // The head on (20, row) toward the view's lower right, the whole train in view.
    constexpr int32_t kHead = 20;
    map->SetViewOrigin(kHead - 16, row - 2);
    SetCosmeticSource([] { return 0; });
    map->Refresh(1);
    const std::vector<uint16_t> board = Pixels(gCanvas);
    MAPROAMEROBJ tram(map.get(), kHead, kHead + 10, row);
    ASSERT_EQ(tram.GetPause(), 0);
    tram.Tick();
    ASSERT_NE(tram.Draw(1), 0);
    const std::vector<uint16_t> drawn = Pixels(gCanvas);

    // Along the middle of the track, 15 pixels up: where the train is drawn
    // and the widest stretch of board between two of its cars. Its parts
    // stand 3 cells apart, the last one 12 cells behind the head.
    int32_t sx = 0, sy = 0;
    map->Project(kHead, row, 0, &sx, &sy);
    double front = -100, back = 100;
    int gap = 0, widest = 0;
    for (double t = 1.8; t >= -13.6; t -= 1.0 / 40) {
        const int x = static_cast<int>(sx + 40 + 40 * t), y = static_cast<int>(sy + 20 + 20 * t - 15);
        ASSERT_TRUE(x >= 0 && x < 640 && y >= 0 && y < 480) << t;
        const size_t i = static_cast<size_t>(y) * 640 + static_cast<size_t>(x);
        if (drawn[i] == board[i]) {
            ++gap;
            continue;
        }
        if (front == -100)
            front = t;
        else
            widest = std::max(widest, gap);
        back = t;
        gap = 0;
    }
    EXPECT_GT(front - back, 14.5) << "the train from " << front << " to " << back << " cells";
    EXPECT_LE(widest, 6) << "pixels of the board between two cars";
}

// A whole crossing of each town's tram, seen in a view of each end of its
// track: no pixel of it shows off the board's ground (where a drawing of
// the town's ground alone leaves black), and once it has come into a view
// it is seen in it at every step until it has left, from the head's coming
// onto the board to the last car's going behind the bank at its end.
TEST_P(TownTramTest, NoCarIsEverSeenBeyondTheBoardsEdges)
{
    ASSERT_NO_FATAL_FAILURE(WriteTowns());
    // Each town, and its ground alone.
    WriteStillTowns([](DataBuilder::BoardFile& town) {
        for (std::vector<MAPTILE>& layer : town.layers)
            for (MAPTILE& t : layer)
                t.flags = static_cast<uint8_t>(t.flags & ~TILE_KIND_MASK);
    });
    ASSERT_NO_FATAL_FAILURE(StartDrawing());
    SetCosmeticSource([] { return 0; });

    for (int number = 0; number < DataBuilder::kDefaultTowns; ++number) {
        const Towns towns = OpenTowns(number);
        ASSERT_TRUE(towns.still && towns.changed);
        MAPOBJ *map = towns.still.get(), *ground = towns.changed.get();
        const int32_t a = towns.a, b = towns.b, row = towns.row, width = towns.width;
        // The view of the west end shows the track's first 15 cells, that
        // of the east end its last 15 and the black beyond.
        for (const int32_t head : {14, width + 2}) {
            SCOPED_TRACE(testing::Message() << "town " << number << ", view of the head at " << head);
            ground->SetViewOrigin(head - 16, row - 2);
            ground->Refresh(1);
            const std::vector<uint16_t> onBoard = Pixels(gCanvas);
            map->SetViewOrigin(head - 16, row - 2);
            map->Refresh(1);
            const std::vector<uint16_t> board = Pixels(gCanvas);

            MAPROAMEROBJ tram(map, a, b, row);
            ASSERT_EQ(tram.GetPause(), 0);
            // The head's column at the first and last step the tram is seen.
            int offBoard = 0, firstSeen = -1, lastSeen = -1, lastSeenStep = -1, gaps = 0;
            for (int step = 0; tram.GetPause() == 0; ++step) {
                ASSERT_LT(step, 100'000) << "the tram never ends its crossing";
                int32_t cell[3];
                tram.GetCell(cell);
                tram.Tick();
                tram.Draw(1);
                // What shows of the tram, read and put back inside its rectangles.
                int seen = 0;
                IMAGE* view = LockImage(gCanvas);
                ASSERT_NE(view, nullptr);
                auto* pixels = static_cast<uint16_t*>(view->surface);
                tram.RewindDrawnRects();
                for (BLITRECT r; tram.NextDrawnRect(&r) != 0;)
                    for (int y = std::max<int>(r.dy, 0); y < std::min<int>(r.dy + r.height, 480); ++y)
                        for (int x = std::max<int>(r.dx, 0); x < std::min<int>(r.dx + r.width, 640); ++x) {
                            const size_t i = static_cast<size_t>(y) * 640 + static_cast<size_t>(x);
                            uint16_t& p = pixels[static_cast<size_t>(y) * view->width + static_cast<size_t>(x)];
                            if (p == board[i])
                                continue;
                            ++seen;
                            if (onBoard[i] == 0 && offBoard++ == 0)
                                ADD_FAILURE() << "a car shows off the board at pixel " << x << ", " << y
                                              << " with the head on column " << cell[0];
                            p = board[i];
                        }
                UnlockImage(gCanvas);
                MemFree(view);
                if (seen == 0)
                    continue;
                if (firstSeen < 0)
                    firstSeen = cell[0];
                else if (lastSeenStep + 1 != step)
                    ++gaps;
                lastSeen = cell[0];
                lastSeenStep = step;
            }
            EXPECT_EQ(offBoard, 0) << "pixels of the tram off the board";
            EXPECT_EQ(gaps, 0) << "steps of the crossing with the whole train out of sight";
            if (head < width) {
                EXPECT_GE(firstSeen, 0);
                EXPECT_LE(firstSeen, 4) << "the head comes onto the board";
            } else {
                // Behind the bank, not on at the edge, the cars go out of sight.
                EXPECT_GE(lastSeen - 12, width - 6) << "the last car goes behind the bank at the board's end";
                EXPECT_LE(lastSeen - 12, width - 4) << "the last car is seen over the bank";
            }
        }
    }
}

// What stands behind the track (the trees and houses on the rows north of
// it) is behind every car of the train, whose cars lie along the track: in
// a whole crossing of each town none of it is ever drawn over a car, while
// what stands in front of the track still is. Each step is drawn in the
// town and in the town without a building behind the track; where a car
// shows in the second, the first shows the same.
TEST_P(TownTramTest, NothingBehindTheTrackIsDrawnOverTheTram)
{
    ASSERT_NO_FATAL_FAILURE(WriteTowns());
    WriteStillTowns([](DataBuilder::BoardFile& town) {
        const auto row = static_cast<int32_t>(town.setup.roamerRoute[2]);
        for (std::vector<MAPTILE>& layer : town.layers)
            for (int32_t y = 0; y < row; ++y)
                for (int32_t x = 0; x < town.header.width; ++x) {
                    MAPTILE& t = layer[static_cast<size_t>(y * town.header.width + x)];
                    t.flags = static_cast<uint8_t>(t.flags & ~TILE_KIND_MASK);
                }
    });
    ASSERT_NO_FATAL_FAILURE(StartDrawing());
    SetCosmeticSource([] { return 0; });

    // The canvas as a board shows, and as a step of a tram left it.
    auto put = [](const std::vector<uint16_t>& board) {
        IMAGE* view = LockImage(gCanvas);
        ASSERT_NE(view, nullptr);
        for (size_t y = 0; y < 480; ++y)
            std::memcpy(static_cast<uint16_t*>(view->surface) + y * view->width, board.data() + y * 640, 1280);
        UnlockImage(gCanvas);
        MemFree(view);
    };
    for (int number = 0; number < DataBuilder::kDefaultTowns; ++number) {
        const Towns towns = OpenTowns(number);
        ASSERT_TRUE(towns.still && towns.changed);
        MAPOBJ *town = towns.still.get(), *bare = towns.changed.get();
        const int32_t a = towns.a, b = towns.b, row = towns.row, width = towns.width;
        // Views along the whole track, 16 cells of it each.
        for (int32_t head = 14; head < width + 16; head += 16) {
            SCOPED_TRACE(testing::Message() << "town " << number << ", view of the head at " << head);
            town->SetViewOrigin(head - 16, row - 2);
            bare->SetViewOrigin(head - 16, row - 2);
            bare->Refresh(1);
            const std::vector<uint16_t> bareBoard = Pixels(gCanvas);
            town->Refresh(1);
            const std::vector<uint16_t> townBoard = Pixels(gCanvas);
            MAPROAMEROBJ inTown(town, a, b, row), nothingBehind(bare, a, b, row);
            int covered = 0, seen = 0;
            for (int step = 0; inTown.GetPause() == 0; ++step) {
                ASSERT_LT(step, 100'000) << "the tram never ends its crossing";
                int32_t cell[3];
                inTown.GetCell(cell);
                // Every fourth step is looked at: a car moves a few pixels a step.
                const bool look = step % 4 == 0;
                put(townBoard);
                inTown.Tick();
                inTown.Draw(1);
                const std::vector<uint16_t> over = look ? Pixels(gCanvas) : std::vector<uint16_t>{};
                put(bareBoard);
                nothingBehind.Tick();
                nothingBehind.Draw(1);
                if (!look)
                    continue;
                const std::vector<uint16_t> overBare = Pixels(gCanvas);
                const uint16_t *town = over.data(), *townBare = overBare.data(), *board = bareBoard.data();
                nothingBehind.RewindDrawnRects();
                for (BLITRECT r; nothingBehind.NextDrawnRect(&r) != 0;)
                    for (int y = std::max<int>(r.dy, 0); y < std::min<int>(r.dy + r.height, 480); ++y)
                        for (int x = std::max<int>(r.dx, 0); x < std::min<int>(r.dx + r.width, 640); ++x) {
                            const int i = y * 640 + x;
                            if (townBare[i] == board[i])
                                continue;  // no car here
                            ++seen;
                            if (town[i] != townBare[i] && covered++ == 0)
                                ADD_FAILURE() << "something behind the track is drawn over a car at pixel " << x
                                              << ", " << y << " with the head on column " << cell[0];
                        }
            }
            EXPECT_EQ(covered, 0) << "pixels of cars covered by what stands behind the track";
            EXPECT_GT(seen, 0) << "the view never showed the tram";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rgb565, TownTramTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
