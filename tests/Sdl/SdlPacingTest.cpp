// The window's frames at the display's pace, on SDL's dummy video driver
// (no refresh to wait for: a sixtieth of a second a frame). A loop that
// presents frames of its own takes a period per frame, whether the frame
// differs from the one on show or not.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Platform/FramePacer.h"
#include "Sdl/SdlDummyTest.h"

using namespace Platform;

namespace {

constexpr int kPacedFrames = 12;

class SdlPacingTest : public SdlDummyTest {
protected:
    void SetUp() override
    {
        SdlDummyTest::SetUp();
        OpenWindow("Paced");
    }
    ShowResult Show(const std::vector<uint16_t>& frame)
    {
        return backend->GetVideo().Present(frame.data(), 640, 480, 640 * 2, PixelFormat::RGB565);
    }
};

TEST_F(SdlPacingTest, FramesInARowTakeAPeriodEachChangedOrNot)
{
    const std::vector<uint16_t> grey(640 * 480, 0x8410), blue(640 * 480, 0x001F);
    for (bool changing : {false, true}) {
        SCOPED_TRACE(changing ? "each frame differs" : "the same frame again");
        // From before the first of 1 + N frames to after the last: N periods.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Show(grey), ShowResult::Ok);
        const uint64_t framesBefore = backend->GetVideo().FrameCount();
        for (int i = 0; i < kPacedFrames; ++i)
            ASSERT_EQ(Show(changing && i % 2 == 0 ? blue : grey), ShowResult::Ok);
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_GE(static_cast<uint64_t>(took.count()), kPacedFrames * FramePacer::kDefaultPeriod);
        EXPECT_EQ(backend->GetVideo().FrameCount(), framesBefore + kPacedFrames);
    }
}

} // namespace
