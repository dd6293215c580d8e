/*
 * Tests the headless back end's surfaces in memory: locks, fills, copies and the faults a test can
 * ask for, and then compares two versions of the keyed row copy. Pixels are reached through a
 * lock, and a surface has to be unlocked before it can be locked again. The helpers Number and At
 * take and return a lock themselves, so a test must not hold one on the same surface when it calls
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <numeric>
#include <vector>

#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/MemorySurfaces.h"
#include "Support/TempFolders.h"

using Platform::Surface;
using Platform::SurfaceLock;
using Platform::SurfaceResult;

namespace {

class SurfacesTest : public ::testing::Test {
protected:
    // Fills a surface with 0, 1, 2, ... row by row.
    void Number(Surface* s, uint16_t from = 0)
    {
        SurfaceLock lock;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(store.Lock(s, lock), SurfaceResult::Ok);
        // The pitch is in bytes and a pixel has two, so row y begins y * pitchBytes / 2 elements
        // in and the padding is stepped over. A surface 4 wide numbered from 1 has 6 at (1, 1).
        for (int y = 0; y < store.Height(s); ++y)
            for (int x = 0; x < store.Width(s); ++x)
                lock.pixels[y * lock.pitchBytes / 2 + x] = static_cast<uint16_t>(from++);
        store.Unlock(s);
    }
    uint16_t At(Surface* s, int x, int y)
    {
        SurfaceLock lock;
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(store.Lock(s, lock), SurfaceResult::Ok);
        uint16_t v = lock.pixels[y * lock.pitchBytes / 2 + x];
        store.Unlock(s);
        return v;
    }

    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    // Refers into backend, so it has to be declared after it.
    Platform::HeadlessSurfaces& store = backend.SurfaceStore();
};

TEST_F(SurfacesTest, RowsArePaddedAndTheFormatIsChosen)
{
    Surface* s = store.Create(5, 3);
    SurfaceLock lock;
    ASSERT_EQ(store.Lock(s, lock), SurfaceResult::Ok);
    EXPECT_EQ(lock.pitchBytes, (5 + Platform::HeadlessSurfaces::kPitchPadding) * 2);
    // A second lock of a locked surface is refused.
    SurfaceLock again;
    EXPECT_EQ(store.Lock(s, again), SurfaceResult::Failed);
    store.Unlock(s);
    EXPECT_EQ(store.Masks().green, 0x07E0u);
    store.SetPixelFormat(Platform::PixelFormat::RGB555);
    EXPECT_EQ(store.Masks().green, 0x03E0u);
    EXPECT_EQ(store.Create(0, 4), nullptr);
}

TEST_F(SurfacesTest, OpaqueAndKeyedCopiesOfARectangle)
{
    Surface* from = store.Create(4, 4);
    Surface* to = store.Create(6, 6);
    // The rectangle at (1, 1) then holds 6 and 7 above 10 and 11.
    Number(from, 1);
    ASSERT_EQ(store.Fill(to, 0xAAAA), SurfaceResult::Ok);
    ASSERT_EQ(store.Copy(to, 2, 3, from, 1, 1, 2, 2, false), SurfaceResult::Ok);
    EXPECT_EQ(At(to, 2, 3), 6);
    EXPECT_EQ(At(to, 3, 4), 11);
    EXPECT_EQ(At(to, 1, 3), 0xAAAA);
    // Pixel 6 becomes the key: it is left out of a keyed copy.
    store.SetColorKey(from, 6);
    // Filled again because the first copy left a 6 at (2, 3), where a skipped pixel could not be
    // told from a copied one.
    ASSERT_EQ(store.Fill(to, 0xAAAA), SurfaceResult::Ok);
    ASSERT_EQ(store.Copy(to, 2, 3, from, 1, 1, 2, 2, true), SurfaceResult::Ok);
    EXPECT_EQ(At(to, 2, 3), 0xAAAA);
    EXPECT_EQ(At(to, 3, 3), 7);
    // No clipping: a rectangle that leaves either surface is refused.
    EXPECT_EQ(store.Copy(to, 5, 0, from, 0, 0, 2, 2, false), SurfaceResult::Failed);
    // Here it is the source that is left: 3 + 2 is past its width of 4, while the target has room.
    EXPECT_EQ(store.Copy(to, 0, 0, from, 3, 0, 2, 1, false), SurfaceResult::Failed);
    EXPECT_EQ(store.Copy(to, -1, 0, from, 0, 0, 1, 1, false), SurfaceResult::Failed);
}

TEST_F(SurfacesTest, FaultsOnRequest)
{
    Surface* s = store.Create(8, 2);
    Surface* other = store.Create(8, 2);
    ASSERT_EQ(store.Fill(s, 0x1111), SurfaceResult::Ok);
    store.Lose(s);
    EXPECT_TRUE(store.IsLost(s));
    SurfaceLock lock;
    EXPECT_EQ(store.Lock(s, lock), SurfaceResult::Lost);
    // One lost surface is enough to stop the copy, though the target is intact.
    EXPECT_EQ(store.Copy(other, 0, 0, s, 0, 0, 1, 1, false), SurfaceResult::Lost);
    EXPECT_EQ(store.Fill(s, 0), SurfaceResult::Lost);
    // This refusal lasts until it is taken back with false; the three faults further down wear off
    // after one call.
    store.RefuseRestore(s, true);
    EXPECT_EQ(store.Restore(s), SurfaceResult::WrongMode);
    store.RefuseRestore(s, false);
    EXPECT_EQ(store.Restore(s), SurfaceResult::Ok);
    EXPECT_FALSE(store.IsLost(s));
    EXPECT_NE(At(s, 0, 0), 0x1111);  // scribbled over until refilled

    store.ReportStillDrawingOnce(s);
    EXPECT_EQ(store.Fill(s, 0), SurfaceResult::StillDrawing);
    EXPECT_EQ(store.Fill(s, 0), SurfaceResult::Ok);
    store.FailNextLock(s);
    EXPECT_EQ(store.Lock(s, lock), SurfaceResult::Failed);
    // Succeeds only because the failed attempt did not leave the surface locked.
    EXPECT_EQ(store.Lock(s, lock), SurfaceResult::Ok);
    store.Unlock(s);
    store.FailNextCreate();
    EXPECT_EQ(store.Create(4, 4), nullptr);
    EXPECT_NE(store.Create(4, 4), nullptr);
}

TEST(KeyedRowCopy, SimdAndPlainGiveTheSamePixels)
{
    // Which pixels of the source are the key: scattered ones, none, all,
    // and runs longer and shorter than a block of eight.
    const std::function<bool(size_t)> keyed[] = {
        [](size_t i) { return i % 3 == 0; },
        [](size_t) { return false; },
        [](size_t) { return true; },
        [](size_t i) { return (i / 11) % 2 == 0; },
        [](size_t i) { return (i / 5) % 2 == 1; },
    };
    for (size_t pattern = 0; pattern < std::size(keyed); ++pattern) {
        std::vector<uint16_t> source(40);
        // The largest plain value is 39 * 977 = 38103, so none equals the key 0xFFFF by chance.
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = keyed[pattern](i) ? 0xFFFF : static_cast<uint16_t>(i * 977);
        // Lengths from 0 to 33 give whole blocks of eight with each possible remainder, and the
        // starts shift the pointers off a block's alignment. At most 3 + 33 = 36 of the 40 pixels
        // are used.
        for (int n = 0; n <= 33; ++n)
            for (int start = 0; start < 4; ++start) {
                // No source pixel is 0x5555, so a pixel that was wrongly written, before, within
                // or after the row, shows in the comparison.
                std::vector<uint16_t> a(40, 0x5555), b(40, 0x5555);
                Platform::CopyRowKeyed(a.data() + start, source.data() + start, n, 0xFFFF);
                Platform::CopyRowKeyedPlain(b.data() + start, source.data() + start, n, 0xFFFF);
                ASSERT_EQ(a, b) << "pattern " << pattern << " n " << n << " start " << start;
            }
    }
}

} // namespace
