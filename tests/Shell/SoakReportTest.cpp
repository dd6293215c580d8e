// The unattended run's report and watch: a new game cut to its days, the
// counters in the report, the report written as the game goes, the title
// after the ending ending the run, and a game without a new turn for the
// hang bound ending with its status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "GameSupport/PlatformAccess.h"
#include "GameSupport/PlayCounters.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/GameValues.h"
#include "Shell/SoakReport.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace {

bool SoakReportHas(const std::string& text, const std::string& line)
{
    // The line breaks put around both strings make this match whole lines only: "turns=1" is not
    // found in "turns=12". The one put before the text lets its first line match too; the last
    // line matches only if the report ends it with a line break.
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// Each test gets its own backend and folder, but the calendar, the counters and the run's state
// are globals, so set-up and tear-down must put them back.
class SoakReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The soak functions reach the backend through this pointer, so what a test sets in
        // backend.Soak() is what StartSoakGame and the watch go by.
        gPlatform = &backend;
        ResetGameCalendar();
        ResetGameState();
    }
    void TearDown() override
    {
        // Closes the run while gPlatform still points at the live backend; the pointer is cleared
        // only afterwards.
        SoakReportAtExit();
        ResetPlayCounters();
        gPlatform = nullptr;
        ResetGameCalendar();
    }
    // Plays frames as the game would: each one is presented first and then watched. The picture is
    // a single RGB565 pixel, hence the pitch of 2 bytes.
    void Present(int frames)
    {
        const uint16_t pixel = 0;
        for (int i = 0; i < frames; ++i) {
            backend.FrameStore().Present(&pixel, 1, 1, 2, Platform::PixelFormat::RGB565);
            WatchSoakFrame();
        }
    }

    // Declared first because the backend and the report path are both built from it; members are
    // made in this order and destroyed in reverse.
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    std::filesystem::path report = folders.Root() / "report.txt";
};

TEST_F(SoakReportTest, ANewGameIsCutToItsDaysAndNeverLengthened)
{
    struct Case {
        int32_t days;
        int32_t left;
    };
    // 0 days asks for no cut and leaves the full kGameDays.
    for (const Case c : {Case{0, kGameDays}, Case{5, 5}, Case{365, 365}}) {
        ResetGameCalendar();
        backend.Soak().gameDays = c.days;
        StartSoakGame();
        EXPECT_EQ(gCalendar.daysLeft, c.left) << c.days;
    }
    // A game already shorter keeps its days.
    ResetGameCalendar();
    // The smaller number wins: 3 days left against 10 asked for stays 3.
    gCalendar.daysLeft = 3;
    backend.Soak().gameDays = 10;
    StartSoakGame();
    EXPECT_EQ(gCalendar.daysLeft, 3);
}

TEST_F(SoakReportTest, TheCountersGoIntoTheReportAndANewGameClearsThem)
{
    StartSoakGame();
    CountToolUsed(0);
    // 28 is the last tool kind and 23 the last event, so the lists below have 29 and 24 entries.
    // CountToolUsed(29) and CountRandomEvent(24) fall just past them and must leave no trace.
    CountToolUsed(28);
    CountToolUsed(28);
    CountToolUsed(29);  // no such kind
    CountRandomEvent(23);
    CountRandomEvent(24);
    // Game 1 scores 40, -5 and 90, giving a low of -5 and a high of 90. Game 4 lies past the four
    // entries 0 to 3, so its 1000 shows nowhere.
    CountMiniGameScore(1, 40);
    CountMiniGameScore(1, -5);
    CountMiniGameScore(1, 90);
    CountMiniGameScore(4, 1000);
    // Scores do not count as games played: after three scores, only this call makes the entry 1.
    CountMiniGamePlayed(1);
    CountWeekend();
    // Both contests go into contests=2, but only the one passed true into contests_won=1.
    CountDateContest(true);
    CountDateContest(false);
    const std::string text = SoakReportText();
    EXPECT_TRUE(SoakReportHas(text, "tools=1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2")) << text;
    EXPECT_TRUE(SoakReportHas(text, "events=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1")) << text;
    EXPECT_TRUE(SoakReportHas(text, "minigames=0,1,0,0")) << text;
    EXPECT_TRUE(SoakReportHas(text, "score_low=0,-5,0,0")) << text;
    EXPECT_TRUE(SoakReportHas(text, "score_high=0,90,0,0")) << text;
    EXPECT_TRUE(SoakReportHas(text, "weekends=1")) << text;
    EXPECT_TRUE(SoakReportHas(text, "contests=2")) << text;
    EXPECT_TRUE(SoakReportHas(text, "contests_won=1")) << text;
    EXPECT_TRUE(SoakReportHas(text, "started=1")) << text;
    EXPECT_TRUE(SoakReportHas(text, "ended=0")) << text;
    StartSoakGame();
    EXPECT_TRUE(SoakReportHas(SoakReportText(), "weekends=0"));
    EXPECT_TRUE(SoakReportHas(SoakReportText(), "minigames=0,0,0,0"));
}

// Written at every new turn, at the ending and at the program's end; the
// title after the ending ends the run with status 0.
TEST_F(SoakReportTest, TheReportIsWrittenAsTheGameGoesAndTheTitleEndsTheRun)
{
    // Naming a report file is what switches the watch on, so it is set before the game starts.
    backend.Soak().reportFile = report;
    StartSoakGame();
    Present(2);
    EXPECT_FALSE(std::filesystem::exists(report));
    // Counting a turn writes nothing by itself; the next watched frame notices it and writes the
    // report. That is the third frame, hence frames=3.
    CountTurn();
    Present(1);
    EXPECT_TRUE(SoakReportHas(TestSupport::ReadScriptFile(report), "turns=1"));
    EXPECT_TRUE(SoakReportHas(TestSupport::ReadScriptFile(report), "frames=3"));
    // The ending writes the report at once but lets the program go on; the quit is posted only at
    // the title.
    SoakReportAtEnding();
    const std::string ended = TestSupport::ReadScriptFile(report);
    EXPECT_TRUE(SoakReportHas(ended, "ended=1")) << ended;
    EXPECT_TRUE(SoakReportHas(ended, "title=0")) << ended;
    EXPECT_TRUE(SoakReportHas(ended, "winner=-1")) << ended;
    EXPECT_FALSE(backend.GetEvents().QuitPosted());
    // What the ending found stands when the game is gone.
    CountTurn();
    // The title writes the report again with the figures kept from the ending, so the turn counted
    // in between is left out and turns stays 1.
    SoakReportAtTitle();
    const std::string title = TestSupport::ReadScriptFile(report);
    EXPECT_TRUE(SoakReportHas(title, "title=1")) << title;
    EXPECT_TRUE(SoakReportHas(title, "turns=1")) << title;
    EXPECT_TRUE(backend.GetEvents().QuitPosted());
    EXPECT_EQ(backend.GetEvents().QuitCode(), 0);
}

TEST_F(SoakReportTest, NoNewTurnWithinTheBoundIsAHang)
{
    backend.Soak().reportFile = report;
    // The bound is the number of quiet frames allowed, so the hang comes on the one after: five
    // pass, the sixth ends the run.
    backend.Soak().hangFrames = 5;
    StartSoakGame();
    testing::internal::CaptureStderr();
    Present(5);
    CountTurn();
    // The first of these six frames sees the new turn and starts the count afresh; the other five
    // reach the bound without passing it.
    Present(6);  // the turn's report, then five frames
    EXPECT_FALSE(backend.GetEvents().QuitPosted());
    Present(1);
    const std::string said = testing::internal::GetCapturedStderr();
    // rfind from position 0 returns 0 only if the text starts with the message, so nothing may be
    // printed before it.
    EXPECT_EQ(said.rfind("hang: no new turn in 5 frames", 0), 0u) << said;
    EXPECT_TRUE(backend.GetEvents().QuitPosted());
    EXPECT_EQ(backend.GetEvents().QuitCode(), kExitHang);
    EXPECT_TRUE(SoakReportHas(TestSupport::ReadScriptFile(report), "hang=1"));
}

// Without a report asked for, nothing is watched and the title ends nothing.
TEST_F(SoakReportTest, WithoutAReportTheRunIsLeftAlone)
{
    // With a bound of 1, the 20 frames below would be a hang many times over if the watch were on.
    backend.Soak().hangFrames = 1;
    StartSoakGame();
    Present(20);
    SoakReportAtEnding();
    SoakReportAtTitle();
    EXPECT_FALSE(backend.GetEvents().QuitPosted());
}

TEST_F(SoakReportTest, TheSettingsComeFromTheEnvironmentAndBadValuesAreRefused)
{
    struct Case {
        const char* days;
        const char* hang;
        bool ok;
        int32_t gameDays;
        uint64_t hangFrames;
    };
    // 365 is the highest number of days taken and 366 is refused. "5x" is refused whole and not
    // read as 5.
    const Case cases[] = {
        {"", "", true, 0, 0},   {"12", "900", true, 12, 900}, {"365", "", true, 365, 0},
        {"366", "", false, 0, 0}, {"-1", "", false, 0, 0},     {"5x", "", false, 0, 0},
        {"", "many", false, 0, 0},
    };
    for (const Case& c : cases) {
        // The last argument, 1, overwrites the value left by the case before.
        setenv("TVO_DAYS", c.days, 1);
        setenv("TVO_HANG_FRAMES", c.hang, 1);
        setenv("TVO_SOAK_REPORT", "/tmp/r.txt", 1);
        Platform::SoakSettings s;
        std::string error;
        EXPECT_EQ(Platform::SoakSettingsFromEnvironment(s, error), c.ok) << c.days << " " << c.hang;
        // After a refusal only the error text is checked, not what the settings hold.
        if (c.ok) {
            EXPECT_EQ(s.gameDays, c.gameDays);
            EXPECT_EQ(s.hangFrames, c.hangFrames);
            EXPECT_EQ(s.reportFile, "/tmp/r.txt");
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // The environment belongs to the whole process, so later tests would see these values. The
    // loop uses only EXPECT checks, which do not return early, so this is reached even when a case
    // fails.
    unsetenv("TVO_DAYS");
    unsetenv("TVO_HANG_FRAMES");
    unsetenv("TVO_SOAK_REPORT");
}

} // namespace
