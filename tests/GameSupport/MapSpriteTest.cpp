/*
 * Checks map sprites without drawing: cell to screen projection, depth order, sound volume by
 * position, playback and hot spots. The fixture writes a pack of two sequences and opens it as an
 * archive, and each test builds a sprite on one of them by index. Place sets the cell and the view
 * together, SetCell and SetView set one of them, and Tick advances playback.
 */
#include <gtest/gtest.h>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/Archive.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "GameSupport/EngineValues.h"
#include "Support/PixelFixture.h"
#include "Support/TempFolders.h"

namespace {

class MapSpriteTest : public ::testing::Test {
protected:
    // The pack has to be on disk before Open. Sequence 0 has three frames; sequence 1 has two, the
    // first with hot spot (7, -4).
    void SetUp() override
    {
        TestSupport::WriteBytes(
            folders.Root() / "data" / "seq.dat",
            DataBuilder::BuildPack({DataBuilder::BuildSimpleSequence(3, {0}),
                                    DataBuilder::BuildSequence(2, {0}, {DataBuilder::FrameRecord{0, 0, 0, 0, 0, 7, -4},
                                                                        DataBuilder::ImageRecord(0, 0)})}));
        gPlatform = &backend;
        gScreenWidth = 640;
        gScreenHeight = 480;
        ASSERT_EQ(sequences.Open("seq.dat", 65536, 0), 1);
    }
    // Runs before the members are destroyed, so gPlatform never points at a dead backend.
    void TearDown() override { gPlatform = nullptr; }

    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    ARCHIVEOBJ sequences;
};

TEST_F(MapSpriteTest, ProjectionAndDepth)
{
    struct Case {
        int32_t x, y, z, ox, oy, sx, sy;
    };
    // The view is taken off the cell first, then x = 40 * (cx - cy) - 40 and y = 20 * (cx + cy) -
    // 20 - 20 * z. Cell (5, 2) with view (2, 1) becomes (3, 1), which gives (40, 60).
    const Case cases[] = {
        {0, 0, 0, 0, 0, -40, -20}, {1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, -40, 20},
        {1, 1, 1, 0, 0, -40, 0},   {5, 2, 0, 2, 1, 40, 60},
    };
    MAPSPRITEOBJ sprite(&sequences, nullptr, 0, nullptr, SPRITE_NOIMAGES);
    for (const Case& c : cases) {
        sprite.Place(c.x, c.y, c.z, c.ox, c.oy);
        int32_t x = 0, y = 0;
        sprite.GetPos(&x, &y);
        EXPECT_EQ(x, c.sx) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(y, c.sy) << c.x << "," << c.y << "," << c.z;
        // Depth uses the cell itself, not the view, so scrolling leaves the drawing order alone.
        EXPECT_EQ(sprite.GetDepth(), (c.z + 80 * c.x + 6400 * c.y) * 10);
    }
    sprite.SetCell(2, 3, 0, 0);
    sprite.SetFacing(1);
    // (80 * 2 + 6400 * 3 + 6399) * 10, where 6399 is the offset of facing 1.
    EXPECT_EQ(sprite.GetDepth(), 257590);
    const int32_t offsets[] = {-6399, 6399, -79, 79, 0};
    for (int32_t facing = 0; facing < 5; ++facing)
        EXPECT_EQ(FacingOffset(facing), offsets[facing]);
    EXPECT_EQ(FacingOffset(-1), 0);
    // The bias is held within -10 to 10 and added after the multiplication by ten. Each new bias
    // replaces the last.
    for (auto [bias, stored] : {std::pair{15, 10}, {-20, -10}, {3, 3}}) {
        sprite.SetDepthBias(bias);
        EXPECT_EQ(sprite.GetDepth(), 257590 + stored);
    }
    int32_t cell[3];
    sprite.GetCell(cell);
    EXPECT_EQ(cell[0], 2);
    EXPECT_EQ(cell[1], 3);
    EXPECT_EQ(cell[2], 0);
}

TEST_F(MapSpriteTest, OffScreenSoundsAreQuieter)
{
    MAPSPRITEOBJ sprite(&sequences, nullptr, 0, nullptr, SPRITE_NOIMAGES);
    sprite.Place(10, -8, 0, 0, 0);  // x = 18 * 40 - 40 = 680
    EXPECT_EQ(sprite.GetSoundVolume(), 80);
    sprite.SetView(1, 0);  // (640, 0): the edges count as on screen
    EXPECT_EQ(sprite.GetSoundVolume(), 100);
    // Place also puts the view back to (0, 0), so this cell lies left of the screen, while (5, 4)
    // below has x = 0 and counts as on it.
    sprite.Place(4, 4, 0, 0, 0);  // x = -40
    EXPECT_EQ(sprite.GetSoundVolume(), 80);
    sprite.Place(5, 4, 0, 0, 0);
    EXPECT_EQ(sprite.GetSoundVolume(), 100);
}

TEST_F(MapSpriteTest, EndIsReportedOnceAndTheCallbackFollowsSteps)
{
    MAPSPRITEOBJ sprite(&sequences, nullptr, 0, nullptr, SPRITE_NOIMAGES);
    sprite.SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    int calls = 0;
    // Static, because a lambda used as a plain function pointer cannot capture a local.
    static int* counter;
    counter = &calls;
    sprite.SetFrameCallback([](MAPSPRITEOBJ*, uintptr_t argument) { *counter += static_cast<int>(argument); }, 1);
    std::string ends;
    for (int step = 0; step < 6; ++step) {
        sprite.Tick();
        ends += sprite.TakeEvent() == SPRITE_EVENT_END ? '1' : '0';
    }
    // The first tick shows frame 0, so the third reaches frame 2, the last. Later ticks hold that
    // frame and report no further end, yet still run the callback.
    EXPECT_EQ(ends, "001000");
    EXPECT_EQ(sprite.GetFrame(), 2);
    EXPECT_EQ(calls, 6);
    // Two ticks are used up by the delay, and the third runs the callback again.
    sprite.SetDelay(2);
    sprite.Tick();
    sprite.Tick();
    EXPECT_EQ(calls, 6);  // not during a delay
    sprite.Tick();
    EXPECT_EQ(calls, 7);
}

TEST_F(MapSpriteTest, HotSpotOfTheCurrentFrame)
{
    // Index 1 picks the sequence whose first frame carries the hot spot.
    MAPSPRITEOBJ sprite(&sequences, nullptr, 1, nullptr, SPRITE_NOIMAGES);
    int32_t x = 0, y = 0;
    EXPECT_EQ(sprite.GetHotSpot(&x, &y), 0);  // no frame yet
    sprite.Tick();
    ASSERT_EQ(sprite.GetHotSpot(&x, &y), 1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, -4);
    sprite.Tick();  // frame 1 is empty
    EXPECT_EQ(sprite.GetHotSpot(&x, &y), 0);
}

} // namespace
