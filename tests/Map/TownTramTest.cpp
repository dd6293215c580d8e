// The tram of the default data set's towns: it runs along a track of its
// own, clear of everything the town puts on the ground, and its cars join
// into one train.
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
    TestSupport::WriteStartupData(folders);
    std::string error;
    ASSERT_TRUE(TestSupport::WriteBuiltOnce("default-boards", folders.Root() / "data", DataBuilder::WriteDefaultBoards, error))
        << error;
    Start();
    gCanvas = CreateImage(640, 480, 0);
    gAnimePack = new ARCHIVEOBJ;
    ASSERT_EQ(gAnimePack->Open("VynAnime.dat", 0, 0), 1);
    gSprite1Pack = new ARCHIVEOBJ;
    ASSERT_EQ(gSprite1Pack->Open("Vynsprite1.dat", 0, 0), 1);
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

INSTANTIATE_TEST_SUITE_P(Rgb565, TownTramTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
