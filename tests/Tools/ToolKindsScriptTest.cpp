// A tool used from the box in a whole game, from the script
// tests/Tools/scripts/tool_kinds.txt: seat 0 takes 99 tool points with
// TOOLCHEST and turns the calendar back a month with kind 27. The checks
// read the frames the script names and the game the run saved after the
// round.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameSupport/Blob.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Players/CharacterSave.h"
#include "Shell/SaveFormat.h"
#include "Support/PngRead.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace ToolKindsScriptTest {

// The red, green and blue of a frame's pixel, -1 for a frame that is not
// a whole screen.
std::vector<int> RgbAt(const std::filesystem::path& png, int x, int y)
{
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = TestSupport::ReadPngRgb(png, w, h);
    if (w != 640 || h != 480)
        return {-1, -1, -1};
    const size_t at = (static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

TEST(ToolKindsScript, TheCalendarGoesBackAMonthInAWhiteFlash)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteTownData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    const auto frames = folders.Root() / "frames";
    backend.FrameStore().SetFrameFolder(frames, 0);
    const std::string errors = TestSupport::RunScript(
        backend, TestSupport::ReadScriptFile(std::string(TVO_TOOL_SCRIPTS) + "/tool_kinds.txt"), 3500);
    EXPECT_TRUE(backend.Messages().empty()) << errors;

    auto at = [&frames](const char* name, int x, int y) { return RgbAt(frames / (std::string(name) + ".png"), x, y); };
    // The banner across the middle; the board whitened in the flash; the
    // board itself again while the user speaks.
    EXPECT_EQ(at("banner", 320, 250), (std::vector<int>{49, 81, 198}));
    for (int channel : at("flash", 320, 240))
        EXPECT_GT(channel, 200);
    for (const char* frame : {"calendar-back", "lines", "round-over"})
        EXPECT_NE(at(frame, 320, 240), at("flash", 320, 240)) << frame;

    // The round's save: 14 November went back to 14 October with 31 days
    // more, then the day passed; the 80 points of the kind were paid.
    std::ifstream in(folders.Root() / "user" / "Save0005.dat", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    SAVEFILE file;
    std::string error;
    ASSERT_TRUE(DecodeSaveFile(bytes, file, error)) << error;
    // The game-wide piece: its length word, then the calendar.
    ASSERT_GE(file.pieces[0].size(), 40u);
    const uint8_t* calendar = file.pieces[0].data() + 4;
    EXPECT_EQ(GetU32(calendar + 0), 10u);
    EXPECT_EQ(GetU32(calendar + 4), 15u);
    EXPECT_EQ(GetU32(calendar + 32), 395u);
    EXPECT_EQ(static_cast<int32_t>(GetU32(&file.pieces[1][kRecordToolPointsOffset])), 19);
}

} // namespace ToolKindsScriptTest
