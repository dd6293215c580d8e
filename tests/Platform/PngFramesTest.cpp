#include <gtest/gtest.h>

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

TEST(PngFrames, NoFrameNoPicture)
{
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    std::string error;
    EXPECT_FALSE(backend.FrameStore().WritePng(folders.Root() / "x.png", error));
    EXPECT_EQ(error, "no frame has been presented");
}

} // namespace
