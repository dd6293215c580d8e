#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "DataBuilder/FontBuilder.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Shell/Screens.h"
#include "Support/StartupData.h"
#include "Support/PngRead.h"
#include "Support/TempFolders.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

// The start picture as it must look, from the font's own glyphs: the
// background everywhere, the ink where a glyph of the line has a pixel.
std::vector<uint8_t> ExpectedStartFrame(Rgb background, Rgb ink)
{
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 640 * 480; ++i)
        rgb.insert(rgb.end(), background.begin(), background.end());
    const std::vector<DataBuilder::FontGlyph> glyphs = DataBuilder::DefaultFontGlyphs(false);
    EXPECT_EQ(glyphs.size(), 128u);  // empty when the font source cannot be read
    if (glyphs.size() < 128)
        return rgb;
    int pen = kStartTextX;
    for (const char* p = kStartText; *p != 0; ++p) {
        const DataBuilder::FontGlyph& g = glyphs[static_cast<uint8_t>(*p)];
        for (int row = 0; row < g.height; ++row)
            for (int column = 0; column < g.width; ++column)
                if (g.bytes[static_cast<size_t>(row) * g.width + column] != 0xFF)
                    std::memcpy(&rgb[(static_cast<size_t>(kStartTextY + row) * 640 + pen + column) * 3], ink.data(), 3);
        pen += g.width;
    }
    return rgb;
}

TEST(StartFrame, TheHeadlessRunShowsTheStartPictureAsAPng)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteStartupData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    const auto frames = folders.Root() / "frames";
    backend.FrameStore().SetFrameFolder(frames, 5);
    std::string error;
    ASSERT_TRUE(backend.LoadScript("12 key 0x01\n", error)) << error;
    backend.SetTickLimit(200);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(backend, ""), 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(backend.Messages().empty());

    int w = 0, h = 0;
    const std::vector<uint8_t> got = TestSupport::ReadPngRgb(frames / "frame000010.png", w, h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    // RGB565 widened to 8 bits: file blue 12 is 99; file yellow's green
    // (31 of 5 bits, 62 of 6) is 251.
    const std::vector<uint8_t> expected = ExpectedStartFrame(Rgb{0, 0, 99}, Rgb{255, 251, 0});
    ASSERT_EQ(got.size(), expected.size());
    size_t differing = 0;
    for (size_t i = 0; i < got.size(); i += 3)
        differing += std::memcmp(&got[i], &expected[i], 3) != 0;
    EXPECT_EQ(differing, 0u);
    // The line is really there: some pixels are ink.
    size_t ink = 0;
    for (size_t i = 0; i < expected.size(); i += 3)
        ink += expected[i] == 255;
    EXPECT_GT(ink, 200u);
}

TEST(StartFrame, AMissingDataPackIsNamedAndEndsTheStartUp)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteStartupData(folders);
    std::filesystem::remove(folders.Root() / "data" / "VynTools.dat");
    Platform::HeadlessBackend backend{folders.Folders()};
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(backend, ""), kExitStartupFailed);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].caption, "Notice");
    EXPECT_EQ(backend.Messages()[0].text, "The data file \"VynTools.dat\" cannot be read, program cannot run!");
}

} // namespace
