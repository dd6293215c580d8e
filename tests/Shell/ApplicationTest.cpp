/*
 * Runs the real program inside the test process on a headless backend and checks how it starts,
 * how it ends and how it refuses to start. The fixture writes a full set of start-up files into
 * temporary folders. A test then schedules events, damages a file or makes the backend refuse
 * something, and calls WinMain, which returns only once the program has ended, so everything must
 * be arranged first. Exit code, message boxes, frames and globals are read afterwards. The
 * instance lock and the globals outlast a run, so several tests also check that they were let go.
 * The command line switches are tested alone, without a backend.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "DataBuilder/BrainContent.h"
#include "DataBuilder/PackWriter.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Timer.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/InstanceLock.h"
#include "Shell/AppGlobals.h"
#include "Shell/Application.h"
#include "Shell/DataPacks.h"
#include "Shell/GameValues.h"
#include "Shell/StartupOptions.h"
#include "Support/ProgramRun.h"
#include "Support/StartupData.h"
#include "Support/TempFolders.h"

using Platform::EventType;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Runs before the test body, so a test that removes or overwrites a file damages a complete
    // set and only that one thing is wrong.
    void SetUp() override { TestSupport::WriteStartupData(folders); }
    int Run(std::string_view commandLine = "") { return WinMain(backend, commandLine); }
    // Flattens the messages to caption and text pairs, so one comparison checks their wording,
    // number and order.
    std::vector<std::pair<std::string, std::string>> Boxes() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& m : backend.Messages())
            out.emplace_back(m.caption, m.text);
        return out;
    }
    using Boxes_t = std::vector<std::pair<std::string, std::string>>;

    // Must stay declared before the backend, whose initializer reads it; members are destroyed in
    // reverse, so the backend also goes before the folders.
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

TEST_F(ApplicationTest, StartsRunsAndEndsThroughTheTitle)
{
    // Past the logo: left selects the title's quit, button 1 opens the
    // question, right moves to yes and button 1 answers.
    std::string error;
    ASSERT_TRUE(backend.LoadScript("150 key 0xCB\n170 key 0xD3\n190 key 0xCD\n200 key 0xD3\n", error)) << error;
    // An upper bound in case the keys miss the quit; the clock check below shows that the run
    // ended long before it.
    backend.SetTickLimit(1000);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run("-w"), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // A player's run prints nothing of its own (the peak memory only in
    // debugging mode).
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Boxes().empty());
    Platform::HeadlessVideo& video = backend.FrameStore();
    EXPECT_EQ(video.Settings().title, "Tavrin Vyn Orla II");
    EXPECT_FALSE(video.Settings().fullScreen);
    EXPECT_TRUE(video.Shown());
    // It ended soon after the answer, the title faded out to black.
    EXPECT_LT(backend.GetClock().NowMs(), 260 * Platform::kScriptTickMs);
    EXPECT_GT(video.FrameCount(), 100u);
    // Asserted before the count, so that the count of zero pixels below stands for the whole
    // picture and not for an empty or smaller frame.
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
    // Run without "-w", so this run also covers the full-screen default.
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(backend.FrameStore().Settings().fullScreen);
    // The close arrives at tick 3 and exactly three frames were shown, so the program neither
    // stops early nor draws on after the close.
    EXPECT_EQ(backend.FrameStore().FrameCount(), 3u);
}

TEST_F(ApplicationTest, SecondCopyIsRefused)
{
    bool held = false;
    // Kept in a variable so the lock stays held until the test ends; a discarded result would free
    // it before Run.
    auto first = Platform::InstanceLock::Acquire(held);
    ASSERT_TRUE(first);
    EXPECT_EQ(Run(), kExitStartupFailed);
    EXPECT_EQ(Boxes(), (Boxes_t{{"Error", "One copy of program is running"}}));
    // The lock is tried before the window is made, so a refused copy never opens one.
    EXPECT_FALSE(backend.FrameStore().HasWindow());
}

TEST_F(ApplicationTest, FailedWindowEndsTheStartUp)
{
    backend.FrameStore().failCreate = true;
    EXPECT_EQ(Run(), kExitStartupFailed);
    EXPECT_EQ(Boxes(), (Boxes_t{{"Notice", "Error in creating window, program cannot run!"}}));
    bool held = false;
    // A start-up that fails after taking the lock must still give it back. The lock acquired here
    // is a temporary and is freed again with this statement, so it cannot block the next test.
    EXPECT_TRUE(Platform::InstanceLock::Acquire(held));
}

TEST_F(ApplicationTest, TimerFailureIsReportedAndTheStartUpGoesOn)
{
    // Unlike the other refusals this one is not fatal: the box is shown, yet the exit code is 0.
    backend.VirtualClock().SetRefuseTimers(true);
    EXPECT_EQ(Run(), 0);  // ends when nothing more can happen
    EXPECT_EQ(Boxes(), (Boxes_t{{"ERROR", "Error in setting TIMER"}}));
    EXPECT_EQ(backend.FrameStore().FrameCount(), 1u);  // only the closing black one
}

TEST_F(ApplicationTest, SnapshotFilesAreDeletedAtStartUp)
{
    const auto user = folders.Root() / "user";
    // Two names that must go and two that must stay: one differs from a deleted name only in its
    // last digit, so a deletion by a wider pattern would be noticed.
    for (const char* name : {"Databaseaeb8.dat", "Databaseaebd.dat", "Databaseaebe.dat", "Save0000.dat"})
        std::ofstream(user / name) << "x";
    // Closes at the first tick, so the deletion has to come from the start-up and not from later
    // play.
    backend.ScheduleAtTick(1, EventType::WindowClosed);
    Run();
    EXPECT_FALSE(std::filesystem::exists(user / "Databaseaeb8.dat"));
    EXPECT_FALSE(std::filesystem::exists(user / "Databaseaebd.dat"));
    EXPECT_TRUE(std::filesystem::exists(user / "Databaseaebe.dat"));
    EXPECT_TRUE(std::filesystem::exists(user / "Save0000.dat"));
    EXPECT_EQ(gSnapshotIndex, 0);
}

// A container of `count` packs, member `damaged` (when in range) junk
// instead of a pack; each pack holds `inner` members of a few bytes.
std::vector<uint8_t> Container(int count, int damaged, int inner)
{
    // Passing -1 as the damaged index matches no member and gives a sound container.
    std::vector<std::vector<uint8_t>> members;
    for (int i = 0; i < count; ++i) {
        std::vector<std::vector<uint8_t>> entries(static_cast<size_t>(inner), std::vector<uint8_t>{0, 0, 0, 0});
        // Only the member's bytes are junk; the outer pack is still well formed, so the damage can
        // be found only by looking into that member.
        members.push_back(i == damaged ? std::vector<uint8_t>(64, 0x5A) : DataBuilder::BuildPack(entries));
    }
    return DataBuilder::BuildPack(members);
}

// "voice.dat": five containers of two voice packs, one container damaged.
std::vector<uint8_t> VoiceContainer(int damaged)
{
    std::vector<std::vector<uint8_t>> containers;
    // Container c is either 64 junk bytes or two sound packs of one entry: with damaged = 3,
    // containers 0 to 2 and 4 stay good, so checking only the first one would not be enough.
    for (int c = 0; c < kVoiceContainerCount; ++c)
        containers.push_back(c == damaged ? std::vector<uint8_t>(64, 0x5A) : Container(2, -1, 1));
    return DataBuilder::BuildPack(containers);
}

// One way to make the start-up fail. The arrange function gets the backend, the data folder and a
// slot for a lock; the slot belongs to the caller, so a lock put there is still held when WinMain
// runs. It returns void because gtest's ASSERT macros need that.
struct StartupFailure {
    const char* name;
    std::function<void(Platform::HeadlessBackend&, const std::filesystem::path& data,
                       std::unique_ptr<Platform::InstanceLock>& other)>
        arrange;
    std::vector<std::pair<std::string, std::string>> boxes;
};

// Each failure runs the real start-up headless: its boxes in order, exit
// code 1, and everything let go again (timers, the lock, the memory).
// The program ended in the middle of a turn, its question still open:
// the game's turn is left with it, so that nothing of the game is held
// after the program nor met again by a next run in this process.
TEST_F(ApplicationTest, AProgramEndedInTheMiddleOfATurnHoldsNothingAfterIt)
{
    // oneround.txt's seat 0 lands beside a free plot and is asked whether
    // he buys it; the run ends before his answer.
    TestSupport::WriteTownData(folders);
    // Pins the wall clock before the script runs, so the time of day cannot make one run differ
    // from the next.
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    const std::string errors =
        TestSupport::RunScript(backend, TestSupport::ReadScriptFile(std::string(TVO_SHELL_SCRIPTS) + "/oneround.txt"), 715);
    // The script's errors are printed only if a box did appear, to help explain it.
    EXPECT_TRUE(Boxes().empty()) << errors;
    EXPECT_EQ(MemCurrentBytes(), 0u);
}

TEST_F(ApplicationTest, EveryStartupFailureEndsWithItsMessagesAndLetsGo)
{
    namespace fs = std::filesystem;
    // Starts with the quote that closes the file name, so the cases below open the quote and leave
    // it open.
    const std::string unreadable = "\" cannot be read, program cannot run!";
    const StartupFailure cases[] = {
        {"second copy",
         [](Platform::HeadlessBackend&, const fs::path&, std::unique_ptr<Platform::InstanceLock>& other) {
             bool held = false;
             other = Platform::InstanceLock::Acquire(held);
         },
         {{"Error", "One copy of program is running"}}},
        {"window refused",
         [](Platform::HeadlessBackend& b, const fs::path&, auto&) { b.FrameStore().failCreate = true; },
         {{"Notice", "Error in creating window, program cannot run!"}}},
        {"sfx.dat missing", [](Platform::HeadlessBackend&, const fs::path& d, auto&) { fs::remove(d / "sfx.dat"); },
         {{"ERROR", "Error in reading SFX.DAT"}, {"Notice", "Error in hardware initialization, program cannot run!"}}},
        {"display surface refused",
         [](Platform::HeadlessBackend& b, const fs::path&, auto&) { b.SurfaceStore().FailNextCreate(); },
         {{"ERROR", "Error in creating primary surface, code = 4"},
          {"Error", "DirectDraw initialization error"},
          {"Notice", "Error in creating DirectDraw, program cannot run!"}}},
        {"pixel format refused",
         [](Platform::HeadlessBackend& b, const fs::path&, auto&) { b.SurfaceStore().refuseMasks = true; },
         {{"Notice", "Error in setting the pixel format, program cannot run!"}}},
        {"data pack missing",
         [](Platform::HeadlessBackend&, const fs::path& d, auto&) { fs::remove(d / "VynAnime.dat"); },
         {{"Notice", "The data file \"VynAnime.dat" + unreadable}}},
        {"strings.dat one member short",
         [](Platform::HeadlessBackend&, const fs::path& d, auto&) {
             std::string error;
             // Every member is sound and only the number is one too small, so it is the count that
             // must be refused.
             ASSERT_TRUE(DataBuilder::WriteBytes(d / "strings.dat", Container(kStringPackCount - 1, -1, 1), error));
         },
         {{"Notice", "The data file \"strings.dat" + unreadable}}},
        {"voice.dat with a damaged container",
         [](Platform::HeadlessBackend&, const fs::path& d, auto&) {
             std::string error;
             ASSERT_TRUE(DataBuilder::WriteBytes(d / "voice.dat", VoiceContainer(3), error));
         },
         {{"Notice", "The data file \"voice.dat" + unreadable}}},
        {"AIData.AI missing", [](Platform::HeadlessBackend&, const fs::path& d, auto&) { fs::remove(d / "AIData.AI"); },
         {{"Notice", "The data file \"AIData.AI" + unreadable}}},
        {"AIData.AI with four profiles",
         [](Platform::HeadlessBackend&, const fs::path& d, auto&) {
             // All remaining profiles are whole; dropping the last leaves the 4 that the message
             // names against the 5 needed.
             std::vector<DataBuilder::Profile> four = DataBuilder::DefaultProfiles();
             four.pop_back();
             std::string error;
             ASSERT_TRUE(DataBuilder::WriteBytes(d / "AIData.AI", DataBuilder::ProfilePack(four), error));
         },
         {{"Notice", "The data file \"AIData.AI\" holds 4 profiles, fewer than 5, program cannot run!"}}},
        {"AIData.AI with a short profile",
         [](Platform::HeadlessBackend&, const fs::path& d, auto&) {
             std::vector<std::vector<uint8_t>> entries;
             for (const DataBuilder::Profile& p : DataBuilder::DefaultProfiles())
                 entries.push_back(DataBuilder::ProfileEntry(p, entries.size() == 2 ? kProfileWords - 1 : kProfileWords));
             std::string error;
             ASSERT_TRUE(DataBuilder::WriteBytes(d / "AIData.AI", DataBuilder::BuildPack(entries), error));
         },
         {{"Notice", "The data file \"AIData.AI\" has a profile 2 of 258 words, fewer than 259, program cannot run!"}}},
    };
    for (const StartupFailure& c : cases) {
        SCOPED_TRACE(c.name);
        // Folders and backend are new for each case, so a removed file or a refusal set in one
        // case cannot reach the next.
        TestSupport::TempFolders caseFolders;
        TestSupport::WriteStartupData(caseFolders);
        Platform::HeadlessBackend caseBackend{caseFolders.Folders()};
        std::unique_ptr<Platform::InstanceLock> other;
        // Has to follow the writing of the start-up data, which would otherwise put the removed or
        // damaged file back, and come before WinMain.
        c.arrange(caseBackend, caseFolders.Root() / "data", other);
        caseBackend.SetTickLimit(50);  // a start-up that goes through ends soon
        EXPECT_EQ(WinMain(caseBackend, ""), kExitStartupFailed);
        Boxes_t boxes;
        for (const auto& m : caseBackend.Messages())
            boxes.emplace_back(m.caption, m.text);
        // Some failures show several boxes, the inner cause first and the general notice last, so
        // the whole list is compared.
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(gTimerId, nullptr);
        EXPECT_EQ(caseBackend.GetClock().TimerCount(), 0u);
        EXPECT_EQ(MemCurrentBytes(), 0u);
        // In the second copy case the test itself holds the lock; without this reset the check
        // below would fail there although the program kept nothing.
        other.reset();
        bool held = false;
        EXPECT_TRUE(Platform::InstanceLock::Acquire(held));  // the program let go of the lock
    }
}

TEST(CommandLine, Switches)
{
    struct Case {
        const char* line;
        int full, directMouse, single, info;
    };
    // The first row gives the defaults. The others show that the line must begin with a dash ("
    // -w" and "i" change nothing), that letters can share one dash, that a capital W works too and
    // that an unknown letter is ignored. In "-msW", m turns the direct mouse off, s sets the
    // single controller and W leaves full screen.
    const Case cases[] = {
        {"", 1, 1, 0, 1 - 1},   {"-w", 0, 1, 0, 0},   {"-iw", 0, 1, 0, 1}, {"-i -w", 0, 1, 0, 1},
        {"-msW", 1, 0, 1, 0},   {"i", 1, 1, 0, 0},    {"-x", 1, 1, 0, 0},  {" -w", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The switches are globals and a line changes just those it names, so without the reset
        // "-w" would leave the window mode on for the rows after it.
        ResetStartupOptions();
        ApplyCommandLineSwitches(c.line);
        EXPECT_EQ(gFullScreen, c.full);
        EXPECT_EQ(gUseDirectInputMouse, c.directMouse);
        EXPECT_EQ(gSingleController, c.single);
        EXPECT_EQ(gInfoMode, c.info);
    }
}

} // namespace
