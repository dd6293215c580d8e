/*
 * Runs WinMain on a headless back end over temporary folders, once with the start-up data whole
 * and once with one data file removed. The first run saves a scripted frame as a PNG, whose
 * channels are compared with the picture's own bytes taken from the default content. The second
 * expects the failure exit code and a single message. The data has to be in the folders before
 * WinMain is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "DataBuilder/PackContent.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Support/StartupData.h"
#include "Support/PngRead.h"
#include "Support/TempFolders.h"

namespace {

// Picture 83 of the default data set as its file colours.
std::vector<uint16_t> LogoFileColours(int& width, int& height)
{
    DataBuilder::PackContent content;
    std::string error;
    EXPECT_TRUE(DataBuilder::AddDefaultContent(content, error)) << error;
    const std::vector<uint8_t> entry = content.Members("interj.dat", {}).at(83);
    // Sizes are low byte first: bytes 0x80, 0x02 give 640. The pixels start at byte 4.
    width = entry[0] | entry[1] << 8;
    height = entry[2] | entry[3] << 8;
    std::vector<uint16_t> out(static_cast<size_t>(width) * height);
    // An entry too short for its size leaves the remaining pixels 0.
    for (size_t i = 0; i < out.size() && 4 + 2 * i + 1 < entry.size(); ++i)
        out[i] = static_cast<uint16_t>(entry[4 + 2 * i] | entry[5 + 2 * i] << 8);
    return out;
}

TEST(StartFrame, TheHeadlessRunShowsTheLogoAsANamedPng)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteStartupData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    const auto frames = folders.Root() / "frames";
    backend.FrameStore().SetFrameFolder(frames, 0);
    std::string error;
    // Tick 50 lies in the logo's wait, after its fade in.
    ASSERT_TRUE(backend.LoadScript("50 frame logo\n", error)) << error;
    backend.SetTickLimit(120);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(backend, ""), 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(backend.Messages().empty());

    int w = 0, h = 0;
    const std::vector<uint8_t> got = TestSupport::ReadPngRgb(frames / "logo.png", w, h);
    // The sizes must match before the loop below, which indexes the frame by the logo's pixel
    // count.
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    int pw = 0, ph = 0;
    const std::vector<uint16_t> logo = LogoFileColours(pw, ph);
    ASSERT_EQ(pw, 640);
    ASSERT_EQ(ph, 480);
    // Each 5-bit file channel against the frame's 8-bit one: the display's
    // 5 or 6 bits widened lie within a step of c * 255 / 31.
    size_t differing = 0;
    for (size_t i = 0; i < logo.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            // Shifts of 10, 5 and 0 take red, green and blue; a channel of 16 is expected near 16
            // * 255 / 31 = 131.
            const int file = (logo[i] >> (10 - 5 * c)) & 31;
            // Counted, so that a wrong picture gives one failure, not up to 921,600.
            differing += std::abs(got[3 * i + c] - file * 255 / 31) > 8;
        }
    EXPECT_EQ(differing, 0u);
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
    // Asserted, since the lines below index the first message.
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].caption, "Notice");
    EXPECT_EQ(backend.Messages()[0].text, "The data file \"VynTools.dat\" cannot be read, program cannot run!");
}

} // namespace
