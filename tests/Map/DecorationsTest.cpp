// The board's ambient objects with the cosmetic source replaced: their
// routes and turns, the roamer's sound, the flyer's flights, and the routes
// a board's setup cannot walk, which are left out at load.
#include <gtest/gtest.h>

#include <functional>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "Map/Decorations.h"
#include "Map/MapFixture.h"

using DataBuilder::BoardFile;

namespace {

// Opens a small board from files written for the test; most tests then make one ambient object
// themselves and drive it by hand with Tick and Draw. Cosmetic fixes what the random source
// returns, so pauses, columns and launches are known in advance.
class DecorationsTest : public TestSupport::MapFixture {
protected:
    void TearDown() override
    {
        // The map goes before the pack and canvas it was opened with, and the base fixture comes
        // down last. Objects a test keeps on its stack were made with map.get(); they are already
        // gone when this runs.
        map.reset();
        delete gAnimePack;
        gAnimePack = nullptr;
        SetCosmeticSource(nullptr);
        FreeImage(gCanvas);
        gCanvas = nullptr;
        MapFixture::TearDown();
    }
    // A 12 x 12 board; an animation pack whose sequences have one frame,
    // so that each step of an inner sprite ends its sequence.
    void Build(const std::function<void(BoardFile&)>& change = nullptr)
    {
        // The order matters: change edits the setup before the board is written, the board and
        // pack are on disk before Start, and gAnimePack is open before the map is loaded.
        BoardFile board = BoardFile::Blank(12, 12);
        if (change)
            change(board);
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x0200}, {}));
        WriteBoard(1, board, &elements);
        // The sequences have ids 0 to 659, which takes in the highest base the tests ask for, 651.
        std::vector<std::vector<uint8_t>> anime(660, DataBuilder::BuildSimpleSequence(1, {0}));
        TestSupport::WriteBytes(folders.Root() / "data" / "VynAnime.dat", DataBuilder::BuildPack(anime));
        Start();
        gCanvas = CreateImage(640, 480, 0);
        gAnimePack = new ARCHIVEOBJ;
        ASSERT_EQ(gAnimePack->Open("VynAnime.dat", 0, 0), 1);
        std::string error;
        map = Open(1, &error);
        ASSERT_NE(map, nullptr) << error;
    }
    static std::array<int32_t, 2> CellOf(const MAPSPRITEOBJ& object)
    {
        int32_t cell[3];
        object.GetCell(cell);
        return {cell[0], cell[1]};
    }
    static void Cosmetic(int draw)
    {
        sDraw = draw;
        // The value sits in a static, so the lambda needs no capture, and a later call to Cosmetic
        // changes what objects already made will draw next.
        SetCosmeticSource([] { return sDraw; });
    }
    std::unique_ptr<MAPOBJ> map;
    static inline int sDraw = 0;
};

TEST_P(DecorationsTest, AQuadGoesRoundItsRectangleAndAnUnknownVariantCountsAsZero)
{
    Build();
    EXPECT_EQ(QuadBaseSequence(12), 548);
    EXPECT_EQ(QuadBaseSequence(9), 651);
    EXPECT_EQ(QuadBaseSequence(8), 643);
    // The rectangle runs from (2, 3) to (4, 5), and the walk starts at its far corner, (x1, y1).
    MAPQUADOBJ quad(map.get(), MAPAREA{2, 3, 0, 4, 5, 0}, 12);
    EXPECT_EQ(quad.GetCurrent()->GetSequenceId(), 550);
    EXPECT_EQ(CellOf(quad), (std::array<int32_t, 2>{4, 5}));
    using Cell = std::array<int32_t, 2>;
    // From (x1, y1) left to x0, up to y0, right to x1, down to y1.
    const std::vector<std::pair<Cell, int32_t>> route = {
        {{3, 5}, kDirLeft}, {{2, 5}, kDirUp},   {{2, 4}, kDirUp},    {{2, 3}, kDirRight},
        {{3, 3}, kDirRight}, {{4, 3}, kDirDown}, {{4, 4}, kDirDown}, {{4, 5}, kDirLeft},
    };
    // Eight steps close the loop. The turn belongs to the arrival: on reaching the corner (2, 5)
    // the quad already faces up, the way of its next step.
    for (const auto& [cell, direction] : route) {
        // Cleared before every step, so that each move has to ask for the sort itself.
        gMapNeedsSort = 0;
        quad.Tick();
        quad.Draw(1);
        EXPECT_EQ(CellOf(quad), cell);
        EXPECT_EQ(quad.GetDirection(), direction);
        EXPECT_EQ(quad.GetFacing(), direction);
        EXPECT_EQ(quad.GetCurrent()->GetSequenceId(), 548 + direction);
        EXPECT_EQ(gMapNeedsSort, 1);
    }
    // The quad keeps the ordinary depth key of its cell and facing.
    EXPECT_LT(quad.GetDepth(), kDecorationDepth);
}

TEST_P(DecorationsTest, ASwapWithCThreeStepsThroughRowsOneAndTwoAndRestartsAtTheThirdEnd)
{
    Build();
    // Set before the object is made: a draw of 0 goes with the first column, 5, and no pause. The
    // later draw of 32767 gives the other end, column 7 and pause 999.
    Cosmetic(0);
    MAPSWAPOBJ swap(map.get(), 5, 8, 3);
    EXPECT_EQ(CellOf(swap), (std::array<int32_t, 2>{5, 0}));
    EXPECT_EQ(swap.GetPause(), 0);
    EXPECT_EQ(swap.GetCurrent()->GetSequenceId(), 580);
    EXPECT_EQ(swap.GetDepth(), kDecorationDepth);
    swap.Tick();
    swap.Draw(1);
    EXPECT_EQ(CellOf(swap), (std::array<int32_t, 2>{5, 1}));
    EXPECT_EQ(swap.GetDepth(), kDecorationDepth);
    swap.Tick();
    swap.Draw(1);
    EXPECT_EQ(CellOf(swap), (std::array<int32_t, 2>{5, 2}));
    Cosmetic(32767);  // the restart: column b - 1, pause 999, sequence 580
    swap.Tick();
    swap.Draw(1);
    EXPECT_EQ(CellOf(swap), (std::array<int32_t, 2>{7, 0}));
    EXPECT_EQ(swap.GetPause(), 999);
    EXPECT_EQ(swap.GetCurrent()->GetSequenceId(), 580);
    Cosmetic(0);
    // The pause runs down in Tick alone; no Draw is needed.
    for (int i = 0; i < 999; ++i)
        swap.Tick();
    EXPECT_EQ(swap.GetPause(), 0);
}

TEST_P(DecorationsTest, ADecorWalksUpToRowZeroAndBackDownToRowC)
{
    Build();
    Cosmetic(0);
    MAPDECOROBJ decor(map.get(), 3, 6, 2);
    EXPECT_EQ(CellOf(decor), (std::array<int32_t, 2>{3, 2}));
    EXPECT_EQ(decor.GetCurrent()->GetSequenceId(), 640);
    // The two turns differ. At row 0 the turn takes a step of its own, so (3, 0) appears twice,
    // first heading up and then down; at row 2 the heading flips in the same step that arrives
    // there.
    const struct {
        int32_t x, y, heading, sequence;
    } steps[] = {{3, 1, kDirUp, 640}, {3, 0, kDirUp, 640}, {3, 0, kDirDown, 641}, {3, 1, kDirDown, 641},
                 {3, 2, kDirUp, 640}};
    for (const auto& s : steps) {
        decor.Tick();
        decor.Draw(1);
        EXPECT_EQ(CellOf(decor), (std::array<int32_t, 2>{s.x, s.y}));
        EXPECT_EQ(decor.GetHeading(), s.heading);
        EXPECT_EQ(decor.GetCurrent()->GetSequenceId(), s.sequence);
        EXPECT_EQ(decor.GetPause(), 0);
    }
}

TEST_P(DecorationsTest, TheRoamersVolumeAndPanFollowItsDistanceFromTheScreensCentre)
{
    // With d the squared distance from (320, 240), the start volume is 100 x 102,400 / d, cut to a
    // whole number: 360 right gives d = 129,600 and 79. The running volume is 85 plus 15 times the
    // same fraction, here 11.85, so 85 + 11. Nearer than d = 102,400 both are 100.
    struct Case {
        int32_t x, y;
        int32_t volume, startVolume, pan;
    } const cases[] = {
        {720, 240, 85 + 9, 64, 10'000},   // 400 right: 102,400 / 160,000 x 15 = 9.6
        {-80, 240, 94, 64, -10'000},      // 400 left
        {320, 560, 85 + 15, 100, 0},      // d = 102,400: not below it
        {600, 240, 100, 100, 0},          // 280 right: near, and dx² below 129,601
        {680, 240, 85 + 11, 79, 0},       // 360 right: dx² = 129,600 is still centred
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MAPROAMEROBJ::Volume(c.x, c.y, false), c.volume) << c.x << " " << c.y;
        EXPECT_EQ(MAPROAMEROBJ::Volume(c.x, c.y, true), c.startVolume) << c.x << " " << c.y;
        EXPECT_EQ(MAPROAMEROBJ::Pan(c.x), c.pan) << c.x << " " << c.y;
    }
    // One pixel further than the centred case: 361² = 130,321 is past the limit, and the pan jumps
    // straight to full right.
    EXPECT_EQ(MAPROAMEROBJ::Pan(681), 10'000);
}

TEST_P(DecorationsTest, TheRoamerLoopsItsSoundAfterAPauseAndItsEndStopsAndReleasesTheChannel)
{
    std::vector<std::vector<uint8_t>> sounds;
    for (int32_t i = 0; i < 72; ++i)
        sounds.push_back(DataBuilder::DefaultSound(i));
    TestSupport::WriteBytes(folders.Root() / "data" / "bank.dat", DataBuilder::BuildPack(sounds));
    Build();
    SOUNDOBJ sound;
    sound.Init();
    ASSERT_EQ(sound.OpenBank("bank.dat", 409'600), 1);
    // gSound points at a local object, so it has to be cleared before the test returns.
    gSound = &sound;
    Cosmetic(0);
    // Made with new so that it can be deleted while the sound object is still there to be asked
    // about the channel.
    auto* roamer = new MAPROAMEROBJ(map.get(), 0, 3, 6);
    EXPECT_EQ(roamer->GetPause(), 0);
    for (int32_t x : {1, 2}) {
        roamer->Tick();
        roamer->Draw(1);
        EXPECT_EQ(CellOf(*roamer), (std::array<int32_t, 2>{x, 6}));
    }
    roamer->Tick();
    roamer->Draw(1);  // x reaches b: back to a, a pause of 200
    EXPECT_EQ(CellOf(*roamer), (std::array<int32_t, 2>{0, 6}));
    // The draw is still 0, so 200 is the shortest pause after a restart, though the first pause
    // was 0.
    EXPECT_EQ(roamer->GetPause(), 200);
    EXPECT_EQ(roamer->GetChannel(), -1);
    // No channel is held during the pause; by its last tick one has been taken and is playing.
    for (int i = 0; i < 200; ++i)
        roamer->Tick();
    const int32_t channel = roamer->GetChannel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(sound.IsPlaying(channel), 1);
    EXPECT_EQ(sound.Channel(channel).volume, 0);
    roamer->Tick();
    roamer->Draw(1);  // an end: the volume and pan of its place
    EXPECT_EQ(sound.IsPlaying(channel), 1);
    delete roamer;
    EXPECT_EQ(sound.IsPlaying(channel), 0);
    // Getting the same number back shows that the channel was released and not just stopped.
    EXPECT_EQ(sound.AllocChannel(), channel);  // free again
    gSound = nullptr;
}

TEST_P(DecorationsTest, AFlyerWithChanceHundredRelaunchesInTheFirstTickAfterItLeavesTheBounds)
{
    Build();
    // At a chance of 100 even a draw of 32767 launches.
    Cosmetic(32767);
    MAPFLYEROBJ flyer(map.get(), 100, 2, gCanvas);
    EXPECT_EQ(flyer.GetDepth(), kDecorationDepth);
    EXPECT_FALSE(flyer.IsFlying());
    flyer.Tick();
    ASSERT_TRUE(flyer.IsFlying());
    float vx, vy, x, y;
    flyer.GetVelocity(&vx, &vy);
    EXPECT_FLOAT_EQ(vx, 0.9f + 0.1f);
    EXPECT_FLOAT_EQ(vy, -0.4f);
    EXPECT_EQ(flyer.GetAltitude(), 339);
    EXPECT_EQ(flyer.GetVariant(), 1);
    flyer.GetPosition(&x, &y);
    MAPAREA area;
    map->GetArea(0, &area);
    EXPECT_FLOAT_EQ(x, static_cast<float>((area.x0 - area.y0) * 40 - 800));
    // The cap turns a flight that never ends into a failure instead of a hang.
    int ticks = 0;
    while (flyer.IsFlying() && ticks < 100'000) {
        flyer.Tick();
        ++ticks;
    }
    ASSERT_FALSE(flyer.IsFlying());
    flyer.Tick();
    EXPECT_TRUE(flyer.IsFlying());
    // A chance of 0 never launches.
    MAPFLYEROBJ grounded(map.get(), 0, 2, gCanvas);
    // With the chance at 0 even the lowest draw must not launch, so a draw equal to the chance is
    // no launch.
    Cosmetic(0);
    for (int i = 0; i < 10; ++i)
        grounded.Tick();
    EXPECT_FALSE(grounded.IsFlying());
}

TEST_P(DecorationsTest, RoutesThatCannotBeWalkedAreLeftOutAtLoadWithALineNamingThem)
{
    // Capture starts before Build because the lines are printed while the map loads.
    testing::internal::CaptureStdout();
    Build([](BoardFile& b) {
        MAPSETUP& s = b.setup;
        s.swapFlag = 1;
        s.swapRoute[0] = 4, s.swapRoute[1] = 4, s.swapRoute[2] = 3;  // b <= a
        s.roamerFlag = 1;
        s.roamerRoute[0] = 6, s.roamerRoute[1] = 2, s.roamerRoute[2] = 1;  // b <= a
        s.decorFlag = 1;
        s.decorRoute[0] = 1, s.decorRoute[1] = 4, s.decorRoute[2] = 0;  // c <= 0
        s.quad[0].flag = 1;
        s.quad[0].rect = MAPAREA{3, 3, 0, 3, 6, 0};  // x0 = x1
        s.quad[1].flag = 1;
        s.quad[1].rect = MAPAREA{3, 3, 0, 6, 6, 0};  // a good one
        // The corners are reversed, but with the flag at 0 the rectangle is not reported either.
        s.quad[2].flag = 0;
        s.quad[2].rect = MAPAREA{5, 5, 0, 1, 1, 0};  // not asked for
    });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("swap column"), std::string::npos) << out;
    EXPECT_NE(out.find("roamer"), std::string::npos) << out;
    EXPECT_NE(out.find("decoration"), std::string::npos) << out;
    // The printed numbers count from 1: quad 1 is s.quad[0].
    EXPECT_NE(out.find("quad 1"), std::string::npos) << out;
    EXPECT_EQ(out.find("quad 2"), std::string::npos) << out;
    EXPECT_EQ(out.find("quad 3"), std::string::npos) << out;
    EXPECT_EQ(map->GetSprites().count, 1);  // the good quad
}

// Routes and rectangles far off the board (a damaged setup block) are left
// out too: placing them would overflow the screen positions and depth keys.
TEST_P(DecorationsTest, RoutesAndRectanglesFarOffTheBoardAreLeftOutAtLoad)
{
    testing::internal::CaptureStdout();
    Build([](BoardFile& b) {
        // The swap, roamer and decoration routes keep b above a and a row c that is not 0, so the
        // order of the columns is not what rules them out. 0xB0000000 and 0xC6A2E049 are negative
        // when read as signed 32-bit numbers.
        MAPSETUP& s = b.setup;
        s.swapFlag = 1;
        s.swapRoute[0] = 2, s.swapRoute[1] = 0x7FFFFFF0, s.swapRoute[2] = 3;
        s.roamerFlag = 1;
        s.roamerRoute[0] = 1, s.roamerRoute[1] = 5, s.roamerRoute[2] = 0xB0000000;
        s.decorFlag = 1;
        s.decorRoute[0] = 0xC6A2E049, s.decorRoute[1] = 4, s.decorRoute[2] = 2;
        s.quad[0].flag = 1;
        s.quad[0].rect = MAPAREA{3, 3, 0, 0x10000000, 6, 0};
        s.quad[1].flag = 1;
        s.quad[1].rect = MAPAREA{-5000, 3, 0, 6, 6, 0};
        s.quad[2].flag = 1;
        // The limit is not the board's edge: on this 12 x 12 board corners at -1024 and 1024 are
        // accepted, while -5000 is refused.
        s.quad[2].rect = MAPAREA{-1024, -1024, 0, 1024, 1024, 0};  // far, but a good one
    });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("swap column"), std::string::npos) << out;
    EXPECT_NE(out.find("roamer"), std::string::npos) << out;
    EXPECT_NE(out.find("decoration"), std::string::npos) << out;
    // 268435456 is 0x10000000 in decimal, the x1 set above.
    EXPECT_NE(out.find("quad 1 is left out: its rectangle 3 3 268435456 6 lies off the board"), std::string::npos)
        << out;
    EXPECT_NE(out.find("quad 2 is left out"), std::string::npos) << out;
    EXPECT_EQ(out.find("quad 3"), std::string::npos) << out;
    EXPECT_EQ(map->GetSprites().count, 1);  // the good quad
}

// One pixel format is enough here: the tests look at cells, sequences, sounds and messages, not at
// pixels.
INSTANTIATE_TEST_SUITE_P(Rgb565, DecorationsTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
