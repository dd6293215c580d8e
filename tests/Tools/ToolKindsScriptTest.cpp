// A tool used from the box in a whole game, from the script
// tests/Tools/scripts/tool_kinds.txt: in debugging mode seat 0 takes 99
// tool points with TOOLCHEST and a second amulet from F2's forms, is
// refused the amulet (kind 13) and turns the calendar back a month with
// kind 27. The checks read the forms' report, the frames the script names
// and the game the run saved after the round.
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
#include "Support/UnseenFrames.h"

namespace ToolKindsScriptTest {

using TestSupport::FrameRgbAt;

// The script in debugging mode, the frames recorded: every one, or only
// every k-th composed. What the run wrote to standard error.
std::string PlayToolKinds(TestSupport::TempFolders& folders, Platform::HeadlessBackend& backend, bool everyFrame)
{
    TestSupport::WriteTownData(folders);
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    TestSupport::RecordFrames(backend, folders, everyFrame ? 1 : TestSupport::kUnseenFramesEvery, !everyFrame);
    const std::string errors = TestSupport::RunScript(
        backend, TestSupport::ReadScriptFile(std::string(TVO_TOOL_SCRIPTS) + "/tool_kinds.txt"), 3200, "orladebug");
    EXPECT_TRUE(backend.Messages().empty()) << errors;
    return errors;
}

TEST(ToolKindsScript, TheAmuletIsRefusedAndTheCalendarGoesBackAMonthInAWhiteFlash)
{
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    const auto frames = folders.Root() / "frames";
    backend.FrameStore().SetFrameFolder(frames, 0);
    const std::string errors = PlayToolKinds(folders, backend, true);
    // The forms took their answers: kind 13's count became 2.
    EXPECT_NE(errors.find("check 1009 \"Debugging mode on\" = on"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Tool 13, Qty 2"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("closed:"), std::string::npos) << errors;

    auto at = [&frames](const char* name, int x, int y) { return FrameRgbAt(frames / (std::string(name) + ".png"), x, y); };
    // The amulet: its Use? is ringed when asked (its edge, y 383), its line
    // (a window over the board) refuses it, and the box is as before once
    // the line is closed.
    const std::vector<int> useLit = at("box-kind-13", 92, 383);
    EXPECT_NE(at("use-asked", 92, 383), useLit);
    EXPECT_NE(at("refusal", 420, 60), at("box-kind-13", 420, 60));
    EXPECT_EQ(at("after-refusal", 92, 383), useLit);
    EXPECT_EQ(at("after-refusal", 420, 60), at("box-kind-13", 420, 60));

    // The banner across the middle; the board whitened in the flash; the
    // board itself again while the user speaks.
    EXPECT_EQ(at("banner", 320, 250), (std::vector<int>{49, 81, 198}));
    for (int channel : at("flash", 320, 240))
        EXPECT_GT(channel, 200);
    for (const char* frame : {"calendar-back", "lines", "round-over"})
        EXPECT_NE(at(frame, 320, 240), at("flash", 320, 240)) << frame;

    // The round's save: 14 November went back to 14 October with 31 days
    // more, then the day passed; the 80 points of kind 27 were paid, none
    // for the amulet.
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
    // The count the form gave holds in the save.
    EXPECT_EQ(GetU32(&file.pieces[1][kRecordToolCountsOffset + 4 * 13]), 2u);

    // Played again composing only every k-th frame: those frames (the dim,
    // the flash, the calendar turned back), the sounds and the save are the
    // same.
    TestSupport::TempFolders sampledFolders;
    Platform::HeadlessBackend sampledBackend{sampledFolders.Folders()};
    PlayToolKinds(sampledFolders, sampledBackend, false);
    TestSupport::ExpectSameWhereComposed(TestSupport::ReadRunRecord(backend, folders),
                                         TestSupport::ReadRunRecord(sampledBackend, sampledFolders));
}

} // namespace ToolKindsScriptTest
