#include <gtest/gtest.h>

#include <fstream>

#include "GameSupport/Timer.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/InstanceLock.h"
#include "Shell/AppGlobals.h"
#include "Shell/Application.h"
#include "Shell/GameValues.h"
#include "Shell/StartupOptions.h"
#include "Support/StartupData.h"
#include "Support/TempFolders.h"

using Platform::EventType;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::WriteStartupData(folders); }
    int Run(std::string_view commandLine = "") { return WinMain(backend, commandLine); }
    std::vector<std::pair<std::string, std::string>> Boxes() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& m : backend.Messages())
            out.emplace_back(m.caption, m.text);
        return out;
    }
    using Boxes_t = std::vector<std::pair<std::string, std::string>>;

    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

TEST_F(ApplicationTest, StartsRunsAndEndsThroughTheTitle)
{
    // Past the logo: left selects the title's quit, button 1 opens the
    // question, right moves to yes and button 1 answers.
    std::string error;
    ASSERT_TRUE(backend.LoadScript("150 key 0xCB\n170 key 0xD3\n190 key 0xCD\n200 key 0xD3\n", error)) << error;
    backend.SetTickLimit(1000);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run("-w"), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Peak memory used : "), std::string::npos);
    EXPECT_TRUE(Boxes().empty());
    Platform::HeadlessVideo& video = backend.FrameStore();
    EXPECT_EQ(video.Settings().title, "Tavrin Vyn Orla II");
    EXPECT_FALSE(video.Settings().fullScreen);
    EXPECT_TRUE(video.Shown());
    // It ended soon after the answer, the title faded out to black.
    EXPECT_LT(backend.GetClock().NowMs(), 260 * Platform::kScriptTickMs);
    EXPECT_GT(video.FrameCount(), 100u);
    ASSERT_EQ(video.LastFrame().size(), 640u * 480u);
    EXPECT_EQ(std::count(video.LastFrame().begin(), video.LastFrame().end(), 0), 640 * 480);
    EXPECT_EQ(gTimerId, nullptr);  // the hardware shutdown stopped the timers
    EXPECT_EQ(backend.GetClock().TimerCount(), 0u);
    bool held = false;
    EXPECT_TRUE(Platform::InstanceLock::Acquire(held));  // and the lock is gone
}

TEST_F(ApplicationTest, ClosingTheWindowEndsTheProgram)
{
    backend.ScheduleAtTick(3, EventType::WindowClosed);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(backend.FrameStore().Settings().fullScreen);
    EXPECT_EQ(backend.FrameStore().FrameCount(), 3u);
}

TEST_F(ApplicationTest, SecondCopyIsRefused)
{
    bool held = false;
    auto first = Platform::InstanceLock::Acquire(held);
    ASSERT_TRUE(first);
    EXPECT_EQ(Run(), kExitStartupFailed);
    EXPECT_EQ(Boxes(), (Boxes_t{{"Error", "One copy of program is running"}}));
    EXPECT_FALSE(backend.FrameStore().HasWindow());
}

TEST_F(ApplicationTest, FailedWindowEndsTheStartUp)
{
    backend.FrameStore().failCreate = true;
    EXPECT_EQ(Run(), kExitStartupFailed);
    EXPECT_EQ(Boxes(), (Boxes_t{{"Notice", "Error in creating window, program cannot run!"}}));
    bool held = false;
    EXPECT_TRUE(Platform::InstanceLock::Acquire(held));
}

TEST_F(ApplicationTest, TimerFailureIsReportedAndTheStartUpGoesOn)
{
    backend.VirtualClock().SetRefuseTimers(true);
    EXPECT_EQ(Run(), 0);  // ends when nothing more can happen
    EXPECT_EQ(Boxes(), (Boxes_t{{"ERROR", "Error in setting TIMER"}}));
    EXPECT_EQ(backend.FrameStore().FrameCount(), 1u);  // only the closing black one
}

TEST_F(ApplicationTest, SnapshotFilesAreDeletedAtStartUp)
{
    const auto user = folders.Root() / "user";
    for (const char* name : {"Databaseaeb8.dat", "Databaseaebd.dat", "Databaseaebe.dat", "Save0000.dat"})
        std::ofstream(user / name) << "x";
    backend.ScheduleAtTick(1, EventType::WindowClosed);
    Run();
    EXPECT_FALSE(std::filesystem::exists(user / "Databaseaeb8.dat"));
    EXPECT_FALSE(std::filesystem::exists(user / "Databaseaebd.dat"));
    EXPECT_TRUE(std::filesystem::exists(user / "Databaseaebe.dat"));
    EXPECT_TRUE(std::filesystem::exists(user / "Save0000.dat"));
    EXPECT_EQ(gSnapshotIndex, 0);
}

TEST(CommandLine, Switches)
{
    struct Case {
        const char* line;
        int full, directMouse, single, info;
    };
    const Case cases[] = {
        {"", 1, 1, 0, 1 - 1},   {"-w", 0, 1, 0, 0},   {"-iw", 0, 1, 0, 1}, {"-i -w", 0, 1, 0, 1},
        {"-msW", 1, 0, 1, 0},   {"i", 1, 1, 0, 0},    {"-x", 1, 1, 0, 0},  {" -w", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ResetStartupOptions();
        ApplyCommandLineSwitches(c.line);
        EXPECT_EQ(gFullScreen, c.full);
        EXPECT_EQ(gUseDirectInputMouse, c.directMouse);
        EXPECT_EQ(gSingleController, c.single);
        EXPECT_EQ(gInfoMode, c.info);
    }
}

} // namespace
