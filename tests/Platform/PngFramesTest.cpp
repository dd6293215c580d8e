#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Headless/HeadlessBackend.h"
#include "Support/PngRead.h"
#include "Support/TempFolders.h"

namespace {

TEST(PngFrames, TheLastFrameIsWrittenWithWidenedChannels)
{
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    // Two rows of 3 pixels, one spare pixel of pitch per row.
    const uint16_t rgb565[] = {0xF800, 0x07E0, 0x001F, 0xAAAA, 0xFFFF, 0x0000, 0x0841, 0x1234};
    const uint16_t rgb555[] = {0x7C00, 0x03E0, 0x001F, 0xAAAA, 0x7FFF, 0x0000, 0x0421, 0x1234};
    struct Case {
        Platform::PixelFormat format;
        const uint16_t* pixels;
        std::vector<uint8_t> rgb;
    };
    const Case cases[] = {
        {Platform::PixelFormat::RGB565, rgb565, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 8, 8, 8}},
        {Platform::PixelFormat::RGB555, rgb555, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto path = folders.Root() / "user" / "frame.png";
        EXPECT_FALSE(backend.FrameStore().WritePng(path, error) && backend.FrameStore().FrameCount() == 0);
        // Row 0 is pixels 0..2, row 1 pixels 4..6 (pitch 4 pixels).
        backend.FrameStore().Present(c.pixels, 3, 2, 8, c.format);
        ASSERT_TRUE(backend.FrameStore().WritePng(path, error)) << error;
        int w = 0, h = 0;
        const std::vector<uint8_t> got = TestSupport::ReadPngRgb(path, w, h);
        ASSERT_EQ(w, 3);
        ASSERT_EQ(h, 2);
        EXPECT_EQ(got, c.rgb);
    }
}

void NoTimerWork(void*) {}

// A frame line is a look at the run, not an event: the waits end where
// they would without it, a run whose script is over ends at once, and the
// picture is the one shown at the line's tick.
TEST(PngFrames, AFrameLineWakesNothingAndShowsThePictureOfItsTick)
{
    TestSupport::TempFolders folders;
    const auto frames = folders.Root() / "frames";
    std::filesystem::create_directories(frames);
    auto picture = [&](const char* name) {
        int w = 0, h = 0;
        const std::vector<uint8_t> rgb = TestSupport::ReadPngRgb(frames / (std::string(name) + ".png"), w, h);
        return rgb.empty() ? -1 : rgb[0];
    };
    const uint16_t black = 0x0000, red = 0xF800;
    {
        // A wait for the next tick of a 100 ms timer, frame lines before it.
        Platform::HeadlessBackend backend{folders.Folders()};
        backend.FrameStore().SetFrameFolder(frames, 0);
        std::string error;
        ASSERT_TRUE(backend.LoadScript("1 frame first\n2 frame second\n", error)) << error;
        const uint32_t timer = backend.GetClock().SetPeriodicTimer(100, NoTimerWork, nullptr);
        backend.FrameStore().Present(&black, 1, 1, 2, Platform::PixelFormat::RGB565);
        backend.GetEvents().WaitEventOrDeadline();
        EXPECT_EQ(backend.GetClock().NowMs(), 100u);
        EXPECT_FALSE(backend.GetEvents().Peek());
        EXPECT_EQ(picture("first"), 0);
        EXPECT_EQ(picture("second"), 0);
        backend.GetClock().KillTimer(timer);
    }
    {
        // Nothing presented between the pumps: a newer frame does not
        // replace the picture a due line shows.
        Platform::HeadlessBackend backend{folders.Folders()};
        backend.FrameStore().SetFrameFolder(frames, 0);
        std::string error;
        ASSERT_TRUE(backend.LoadScript("1 frame before\n", error)) << error;
        backend.FrameStore().Present(&black, 1, 1, 2, Platform::PixelFormat::RGB565);
        backend.VirtualClock().AdvanceTo(40);
        backend.FrameStore().Present(&red, 1, 1, 2, Platform::PixelFormat::RGB565);
        EXPECT_EQ(picture("before"), 0);
    }
    {
        // After the script's last event nothing else can happen: the window
        // closes then, and the later line shows the picture standing.
        Platform::HeadlessBackend backend{folders.Folders()};
        backend.FrameStore().SetFrameFolder(frames, 0);
        std::string error;
        ASSERT_TRUE(backend.LoadScript("3 activate 0\n300 frame late\n", error)) << error;
        backend.FrameStore().Present(&red, 1, 1, 2, Platform::PixelFormat::RGB565);
        EXPECT_EQ(backend.GetEvents().Get().type, Platform::EventType::Activate);
        EXPECT_EQ(backend.GetEvents().Get().type, Platform::EventType::WindowClosed);
        EXPECT_EQ(backend.GetClock().NowMs(), 99u);
        EXPECT_EQ(picture("late"), 255);
    }
}

TEST(PngFrames, NoFrameNoPicture)
{
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    std::string error;
    EXPECT_FALSE(backend.FrameStore().WritePng(folders.Root() / "x.png", error));
    EXPECT_EQ(error, "no frame has been presented");
}

} // namespace
