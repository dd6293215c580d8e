// The tram of the default data set's towns: it runs along a track of its
// own, clear of everything the town puts on the ground, its cars join into
// one train, and no car of it is ever drawn beyond the board's edges.
#include <gtest/gtest.h>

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
    // Each town without its ambient objects, and its ground alone.
    constexpr int kStill = 100, kGroundOnly = 110;
    for (int number = 0; number < DataBuilder::kDefaultTowns; ++number) {
        DataBuilder::BoardFile town = DataBuilder::DefaultTown(number);
        town.setup.roamerFlag = town.setup.swapFlag = town.setup.decorFlag = town.setup.quad[0].flag = 0;
        WriteBoard(kStill + number, town);
        for (std::vector<MAPTILE>& layer : town.layers)
            for (MAPTILE& t : layer)
                t.flags = static_cast<uint8_t>(t.flags & ~TILE_KIND_MASK);
        WriteBoard(kGroundOnly + number, town);
    }
    ASSERT_NO_FATAL_FAILURE(StartDrawing());
    SetCosmeticSource([] { return 0; });

    std::string error;
    for (int number = 0; number < DataBuilder::kDefaultTowns; ++number) {
        auto map = Open(kStill + number, &error);
        ASSERT_NE(map, nullptr) << error;
        auto ground = Open(kGroundOnly + number, &error);
        ASSERT_NE(ground, nullptr) << error;
        int32_t width, height;
        map->GetSize(&width, &height);
        const MAPSETUP& s = DataBuilder::DefaultTown(number).setup;
        const auto a = static_cast<int32_t>(s.roamerRoute[0]), b = static_cast<int32_t>(s.roamerRoute[1]);
        const auto row = static_cast<int32_t>(s.roamerRoute[2]);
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

            MAPROAMEROBJ tram(map.get(), a, b, row);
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

INSTANTIATE_TEST_SUITE_P(Rgb565, TownTramTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
