// The weekend and the ending as a player sees them, from the script
// tests/Shell/scripts/weekend.txt over the near-end save: the date picture
// shown is the date scene of its entry, the progress file keeps that
// picture and the ending of heroine 2 (not the fourth heroine), and the
// ending plays through its credits to the logo.
#include <gtest/gtest.h>

#include <string>

#include "DataBuilder/AlbumContent.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SaveFiles.h"
#include "Map/Map.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/BoardScreen.h"
#include "Shell/DatePicture.h"
#include "Shell/Ending.h"
#include "Shell/ProgressFile.h"
#include "Shell/SaveFormat.h"
#include "Shell/SaveSlots.h"
#include "Support/FramePixels.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace WeekendScriptTest {

using TestSupport::FrameColour;

constexpr int64_t kWallSeconds = 1'700'000'001;
constexpr uint64_t kPressesFrom = 700;
constexpr uint64_t kPressEvery = 25;

// A pixel of a shown frame (RGB565) as 8-bit RGB.
TestSupport::FrameRgb ShownPixel(const std::vector<uint16_t>& frame, int x, int y)
{
    const uint16_t p = frame[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)];
    const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

TEST(WeekendScript, TheContestsWinnerSeesHisDatePictureAndTheEndingPlaysToTheLogo)
{
#if defined(__SANITIZE_ADDRESS__)
    // Some 25,000 frames: over 40 s there. The screens' own tests run in
    // that build; this one only in the normal build.
    GTEST_SKIP() << "the whole weekend and ending runs in the normal build";
#endif
    TestSupport::TempFolders folders;
    TestSupport::WriteTownData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetWallSeconds(kWallSeconds);
    std::string error;
    ASSERT_TRUE(backend.GetFiles().ReplaceUser(SaveFileName(1), EncodeSaveFile(DataBuilder::NearEndSave()), error))
        << error;
    std::string script = TestSupport::ReadScriptFile(std::string(TVO_SHELL_SCRIPTS) + "/weekend.txt");
    ASSERT_FALSE(script.empty());
    constexpr uint64_t kTicks = 4300;
    for (uint64_t t = kPressesFrom; t < kTicks; t += kPressEvery)
        script += std::to_string(t) + " keydown 0xD3\n" + std::to_string(t + 3) + " keyup 0xD3\n";

    // What the frames showed: the date picture's frame, the ending's stages.
    int32_t picture = -1;
    std::vector<uint16_t> dateFrame;
    bool ended = false, credits = false;
    int32_t winner = -2, human = -1;
    uint64_t endedAt = 0;
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t number) {
        if (picture < 0 && GetLastDate().picture >= 0) {
            picture = GetLastDate().picture;
            dateFrame = frame;
        }
        if (gEndingPending != 0) {
            winner = gEndingWinner;
            human = gEndingHumanWin;
            credits = credits || (GetEndingState().stage == 3 && GetEndingState().subStep >= 2);
        } else if (winner != -2 && gMap == nullptr && !ended) {
            ended = true;
            endedAt = number;
        }
    });
    TestSupport::RunScript(backend, script, kTicks);
    EXPECT_TRUE(backend.Messages().empty());
    ASSERT_GE(picture, 0) << "no date picture";
    EXPECT_LE(picture, 3);  // a March date: spring
    // Where no portrait or window lies, the frame is the scene.
    const DataBuilder::Painter scene = DataBuilder::DateScene(2, picture);
    for (auto [x, y] : {std::pair{20, 20}, {320, 12}, {620, 60}, {300, 200}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(ShownPixel(dateFrame, x, y), FrameColour(scene.At(x, y)));
    }
    std::vector<uint8_t> progress;
    ASSERT_TRUE(DataBuilder::ReadBytes(folders.Root() / "user" / kProgressFileName, progress, error)) << error;
    ASSERT_EQ(progress.size(), static_cast<size_t>(kProgressBytes));
    EXPECT_EQ(progress[static_cast<size_t>(40 + picture)], 1);
    EXPECT_EQ(progress[83], 1);
    EXPECT_EQ(progress[80], 0);
    EXPECT_EQ(winner, 0);
    EXPECT_EQ(human, 1);
    EXPECT_TRUE(credits);
    EXPECT_TRUE(ended) << "the ending did not reach the logo";
    RecordProperty("logoFrame", static_cast<int>(endedAt));
}

} // namespace WeekendScriptTest
