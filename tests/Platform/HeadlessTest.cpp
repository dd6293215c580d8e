/*
 * Drives the headless back end through its clock, events, script and files. Time is virtual: a
 * wait jumps straight to the next timer deadline or scheduled event, and the tests then compare
 * the clock with the expected millisecond. Script lines give their times in ticks of 33 ms and end
 * up in the same event queue as events scheduled from code. The file tests work in temporary data,
 * user and cache folders and check which names are found, refused or created there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

using Platform::Event;
using Platform::EventType;

namespace {

// The folders come first because the back end is built from their paths; each test gets a new
// pair, so no timer, event or file carries over.
class HeadlessTest : public ::testing::Test {
protected:
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

// Shared by the tests in this file, so a test that reads it sets it to 0 first.
int gFired = 0;
void CountFire(void*)
{
    ++gFired;
}

TEST_F(HeadlessTest, WaitingJumpsToTheNextDeadline)
{
    gFired = 0;
    Platform::Clock& clock = backend.GetClock();
    uint32_t id = clock.SetPeriodicTimer(33, CountFire, nullptr);
    ASSERT_NE(id, 0u);
    // Nothing is scheduled yet, so the wait ends at the timer's first deadline, 33 ms, and fires
    // it on the way.
    backend.GetEvents().WaitEventOrDeadline();
    EXPECT_EQ(clock.NowMs(), 33u);
    EXPECT_EQ(gFired, 1);
    // A scripted event before the next deadline ends the wait there.
    backend.ScheduleAt(40, Event{EventType::KeyDown, 0x1C, 0});
    backend.GetEvents().WaitEventOrDeadline();
    EXPECT_EQ(clock.NowMs(), 40u);
    // The key is already down before its event is taken from the queue: the wait itself updates
    // the keyboard.
    EXPECT_TRUE(backend.GetKeyboard().IsDown(0x1C));
    EXPECT_TRUE(backend.GetEvents().Peek());
    EXPECT_EQ(backend.GetEvents().Get().type, EventType::KeyDown);
    clock.KillTimer(id);
}

// One jump over several periods fires the timer once for each: going to 95 with a period of 10
// passes 10, 20 and so on to 90, which makes nine.
TEST_F(HeadlessTest, LateTimersCatchUpEveryPeriod)
{
    gFired = 0;
    backend.GetClock().SetPeriodicTimer(10, CountFire, nullptr);
    backend.VirtualClock().AdvanceTo(95);
    EXPECT_EQ(gFired, 9);
}

TEST_F(HeadlessTest, PostedQuitIsStickyAndComesAfterWaitingEvents)
{
    Platform::Events& events = backend.GetEvents();
    backend.ScheduleAt(0, Event{EventType::Activate, 1, 0});
    EXPECT_TRUE(events.Peek());
    events.PostQuit(3);
    events.PostQuit(5);  // a second post is ignored
    EXPECT_EQ(events.Get().type, EventType::Activate);
    // Taking the quit does not use it up, so every later read gets it again with the first code,
    // 3.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(events.Peek());
        Event e = events.Get();
        EXPECT_EQ(e.type, EventType::Quit);
        EXPECT_EQ(e.code, 3);
    }
}

TEST_F(HeadlessTest, EndOfScriptClosesTheWindowInsteadOfHanging)
{
    Event e = backend.GetEvents().Get();  // nothing scheduled, no timer
    EXPECT_EQ(e.type, EventType::WindowClosed);

    // A blocking wait with only timers running: they bring no events.
    Platform::HeadlessBackend other(folders.Folders());
    other.GetClock().SetPeriodicTimer(33, CountFire, nullptr);
    // Tick 3 is at 3 x 33 = 99 ms.
    other.ScheduleAtTick(3, EventType::Activate, 1);
    EXPECT_EQ(other.GetEvents().Get().type, EventType::Activate);
    EXPECT_EQ(other.GetEvents().Get().type, EventType::WindowClosed);
    // The clock stayed at the last event: once the script is used up, the running timer does not
    // carry the time further.
    EXPECT_EQ(other.GetClock().NowMs(), 99u);
}

TEST_F(HeadlessTest, TickLimitClosesTheWindow)
{
    backend.SetTickLimit(10);
    backend.GetClock().SetPeriodicTimer(33, CountFire, nullptr);
    Platform::Events& events = backend.GetEvents();
    // The timer always offers another deadline, so it is the tick limit that ends this loop, by
    // closing the window at tick 10, 10 x 33 = 330 ms.
    while (!events.Peek())
        events.WaitEventOrDeadline();
    EXPECT_EQ(events.Get().type, EventType::WindowClosed);
    EXPECT_EQ(backend.GetClock().NowMs(), 330u);
}

TEST_F(HeadlessTest, ScriptLines)
{
    std::string error;
    ASSERT_TRUE(backend.LoadScript("# a comment\n\n2 key 0x01\n1 activate 0\n5 close  # done\n", error)) << error;
    Platform::Events& events = backend.GetEvents();
    std::vector<std::pair<EventType, uint64_t>> got;
    for (int i = 0; i < 4; ++i) {
        Event e = events.Get();
        got.emplace_back(e.type, e.timeMs);
    }
    // The lines are sorted by tick, not by their place in the text. One key line makes two events,
    // the press at its tick 2 (66 ms) and the release a tick later (99 ms).
    const std::vector<std::pair<EventType, uint64_t>> expected = {
        {EventType::Activate, 33}, {EventType::KeyDown, 66}, {EventType::KeyUp, 99}, {EventType::WindowClosed, 165}};
    EXPECT_EQ(got, expected);

    struct Bad {
        const char* text;
        const char* reason;
    };
    const Bad bad[] = {
        {"x close", "line 1: the tick"},      {"1 jump", "line 1: unknown verb"},
        {"1 close 2", "line 1: this verb takes no value"},
        {"\n1 keydown 256", "line 2: the value"}, {"1 keydown", "line 1: the value"},
        {"1 activate 1 2", "line 1: too many words"}, {"-1 close", "line 1: the tick"},
        {"1 frame", "line 1: the frame needs one plain name"},
        {"1 frame a b", "line 1: the frame needs one plain name"},
        {"1 frame ../up", "line 1: the frame needs one plain name"},
    };
    for (const Bad& b : bad) {
        // A new back end for each text, so that no earlier line can influence the result.
        Platform::HeadlessBackend fresh(folders.Folders());
        std::string why;
        EXPECT_FALSE(fresh.LoadScript(b.text, why)) << b.text;
        EXPECT_NE(why.find(b.reason), std::string::npos) << b.text << " -> " << why;
    }
}

TEST_F(HeadlessTest, DataFilesAreFoundWithoutRegardToCase)
{
    const auto data = folders.Root() / "data";
    std::filesystem::create_directories(data / "Music");
    std::ofstream(data / "vynsprite2.dat") << "x";
    std::ofstream(data / "Music" / "Track02.OGG") << "y";
    Platform::Files& files = backend.GetFiles();
    // The answer is the path as spelled on disk, not as asked for, so it can be opened on a file
    // system that tells case apart.
    EXPECT_EQ(files.FindData("VynSprite2.Dat"), data / "vynsprite2.dat");
    EXPECT_EQ(files.FindData("music/track02.ogg"), data / "Music" / "Track02.OGG");
    EXPECT_FALSE(files.FindData("missing.dat"));
    // This would lead back to a file that exists, so it is the step out of the folder that is
    // refused.
    EXPECT_FALSE(files.FindData("../data/vynsprite2.dat"));
    EXPECT_FALSE(files.FindData("/etc/passwd"));
    auto f = files.OpenData("VYNSPRITE2.DAT");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Size(), 1u);
}

// A data file served from memory reads like one on disk: its size, seeks
// within it, and short reads at its end; other names still come from disk.
TEST_F(HeadlessTest, DataFilesServedFromMemory)
{
    std::ofstream(folders.Root() / "data" / "disk.dat") << "disk";
    Platform::Files& files = backend.GetFiles();
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    files.ServeDataFromMemory("Fuzz.dat", bytes);
    auto f = files.OpenData("FUZZ.DAT");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Size(), 5u);
    uint8_t got[8] = {};
    ASSERT_TRUE(f->Seek(3));
    // Eight bytes are asked for at offset 3 of 5, so two come back and the position stops at the
    // end.
    EXPECT_EQ(f->Read(got, sizeof got), 2u);
    EXPECT_EQ(got[0], 4);
    EXPECT_EQ(got[1], 5);
    EXPECT_EQ(f->Tell(), 5u);
    ASSERT_TRUE(files.OpenData("disk.dat"));
    EXPECT_EQ(files.OpenData("disk.dat")->Size(), 4u);
    // Serving the same name again, in other case, replaces the first bytes. An empty file is still
    // a file: it opens and has size 0.
    files.ServeDataFromMemory("fuzz.dat", {});
    auto empty = files.OpenData("fuzz.dat");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Size(), 0u);
    EXPECT_EQ(empty->Read(got, sizeof got), 0u);
}

TEST_F(HeadlessTest, WrittenFilesGoToTheUserAndCacheFolders)
{
    Platform::Files& files = backend.GetFiles();
    {
        // The handle lives only in this block, so the file is closed before its existence is
        // checked.
        auto f = files.CreateUser("Save0001.dat");
        ASSERT_TRUE(f);
        f->Write("abc", 3);
    }
    EXPECT_TRUE(std::filesystem::exists(folders.Root() / "user" / "Save0001.dat"));
    EXPECT_EQ(files.CachePath("mapper.idx"), folders.Root() / "cache" / "mapper.idx");
    // A name that leaves the folder gives an empty path, and creating under it gives no file.
    EXPECT_TRUE(files.UserPath("../escape").empty());
    EXPECT_FALSE(files.CreateUser("../escape"));
    files.DeleteUser("Save0001.dat");
    files.DeleteUser("Save0001.dat");  // already gone: fine
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "user" / "Save0001.dat"));
}

TEST_F(HeadlessTest, AUserEntryIsMissingAFileOrSomethingElse)
{
    using Entry = Platform::Files::Entry;
    Platform::Files& files = backend.GetFiles();
    // The returned handle is dropped at once, which leaves an empty file behind.
    files.CreateUser("system.dat");
    std::filesystem::create_directories(folders.Root() / "user" / "folder.dat");
    std::filesystem::create_symlink(folders.Root() / "nowhere", folders.Root() / "user" / "dangling.dat");
    // A link is followed, so one that leads nowhere counts as missing. A name outside the folder
    // is something else even though nothing is there, so a caller cannot take it for a free name.
    const std::pair<const char*, Entry> cases[] = {
        {"system.dat", Entry::File},   {"missing.dat", Entry::Missing}, {"folder.dat", Entry::Other},
        {"../escape", Entry::Other},   {"dangling.dat", Entry::Missing},
    };
    for (const auto& [name, entry] : cases)
        EXPECT_EQ(files.UserEntry(name), entry) << name;
    // Only a file opens for reading: a folder would give no size nor bytes.
    EXPECT_NE(files.OpenUser("system.dat"), nullptr);
    EXPECT_EQ(files.OpenUser("folder.dat"), nullptr);
}

TEST(Files, FoldersFromTheEnvironment)
{
    // The last argument replaces a value the environment may already have, so the result does not
    // depend on the machine.
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    setenv("XDG_CACHE_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    setenv("TVO_DATA", "/opt/tvo-data", 1);
    Platform::FolderSettings f = Platform::Files::FromEnvironment("/usr/games/tavrin");
    // This variable names the data folder itself, so nothing is added to it, while the user and
    // cache folders get the game's own folder below the base.
    EXPECT_EQ(f.dataDir, "/opt/tvo-data");
    EXPECT_EQ(f.userDir, "/tmp/xdg-data/tavrin-vyn-orla-2");
    // The relative cache path is passed over, and the folder falls back to .cache under HOME.
    EXPECT_EQ(f.cacheDir, "/home/someone/.cache/tavrin-vyn-orla-2");
    unsetenv("TVO_DATA");
    // Without the variable the data folder is looked for beside the program: its file name is
    // replaced by data.
    EXPECT_EQ(Platform::Files::FromEnvironment("/usr/games/tavrin").dataDir, "/usr/games/data");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
}

} // namespace
