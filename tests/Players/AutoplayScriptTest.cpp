// A game that plays itself to its ending, from the script
// tests/Players/scripts/autoplay.txt: seat 0 gives his turns to the computer
// at his first menu, and the four computer seats and the heroine play on
// without input. The game is played twice with the same wall clock: the two
// runs show the same frames, ask the same of the mixer and leave the same
// last automatic save, and by the ending every seat has its pieces on plots.
// A year takes over a minute of CPU, so the runs cut the game to a few
// weeks by its days left when the board first shows (fewer under the
// sanitizer); the ending comes as it does when a year has run out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "Map/Map.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Players/Player.h"
#include "Shell/Application.h"
#include "Shell/BoardScreen.h"
#include "Shell/GameValues.h"
#include "Support/BuiltOnce.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace AutoplayScriptTestLocal {

#if defined(__SANITIZE_ADDRESS__)
constexpr int32_t kGameDays = 5;
#else
constexpr int32_t kGameDays = 21;
#endif
// Days run about 600 frames, a weekend (the report, from the second week
// the contest's speech) up to 3,000 more; the ending comes well before this.
constexpr uint64_t kTicks = 1200 + 900 * kGameDays + 3000 * (kGameDays / 7 + 1);

// What a seat held on the last frame of the board.
struct SEATMARK {
    int32_t cells = 0;     // owned plots
    int32_t houses = 0;    // house lots
    bool banked = false;   // bank moved off its start
};

struct RUN {
    std::vector<uint64_t> frames;  // a digest of every frame shown
    std::string sounds;
    std::vector<char> save;        // the last automatic save
    int32_t saveDaysLeft = -1;
    uint64_t endingFrame = 0;      // the frame the ending came on (0 never)
    SEATMARK seats[kPlayerCount];
};

uint64_t Digest(const std::vector<uint16_t>& frame)
{
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size() * sizeof(uint16_t)));
}

void MarkSeats(RUN& run)
{
    for (uint32_t seat = 0; seat < kPlayerCount; ++seat) {
        PLAYEROBJ* p = gPlayers[seat];
        if (p == nullptr)
            continue;
        SEATMARK& m = run.seats[seat];
        m = SEATMARK{};
        for (LISTNODE* n = p->GetOwnedCells()->head; n != nullptr; n = n->next) {
            const auto* cell = static_cast<const OWNEDCELL*>(n);
            const MAPCELL* onMap = gMap != nullptr ? gMap->GetCell(cell->x, cell->y) : nullptr;
            if (onMap == nullptr || onMap->owner != p)
                continue;
            ++m.cells;
            m.houses += cell->type == 12 ? 1 : 0;
        }
        m.banked = p->bank != 20000.0f;
    }
}

// The game within the ticks; with every > 0 only each every-th frame is
// asked for (and digested), as a run of the program keeps only the frames
// it is asked for.
RUN Play(const std::string& script, uint64_t ticks, uint64_t every)
{
    RUN run;
    TestSupport::TempFolders folders;
    TestSupport::WriteTownData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    Platform::HeadlessVideo& video = backend.FrameStore();
    video.KeepEveryFrame(every <= 1);
    bool cut = false;
    video.SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t number) {
        if (every == 0 || number % every == 0)
            run.frames.push_back(Digest(frame));
        if (every > 1)
            video.KeepEveryFrame((number + 1) % every == 0);
        // Again whenever the calendar is above the cut: what earlier tests
        // left in the globals may show a board before the game's own.
        if (gMap != nullptr && gCalendar.daysLeft > kGameDays) {
            cut = true;
            gCalendar.daysLeft = kGameDays;
        }
        // The seats as the last frame of the board left them; the ending
        // is this game's once its board has shown.
        if (run.endingFrame == 0 && cut && gEndingPending != 0)
            run.endingFrame = number;
        else if (run.endingFrame == 0 && cut && gMap != nullptr)
            MarkSeats(run);
    }, every == 0);
    const std::string errors = TestSupport::RunScript(backend, script, ticks);
    EXPECT_TRUE(backend.Messages().empty()) << errors;
    run.sounds = backend.VirtualAudio().LogText();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.Root()))
        if (entry.path().filename() == "Save0005.dat") {
            std::ifstream in(entry.path(), std::ios::binary);
            run.save.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    // The header's calendar: days left is its ninth word.
    if (run.save.size() >= 76) {
        const auto* b = reinterpret_cast<const uint8_t*>(run.save.data() + 72);
        run.saveDaysLeft = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
    }
    return run;
}

// A run in a child process, so that each starts from the same state of the
// program's globals (what earlier runs in this process left is not part of
// the game); its results come back through a file.
template <typename T>
void PutBytes(std::ofstream& out, const T* data, size_t count)
{
    const uint64_t n = count;
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(count * sizeof(T)));
}

template <typename T>
void GetBytes(std::ifstream& in, std::vector<T>& data)
{
    uint64_t n = 0;
    in.read(reinterpret_cast<char*>(&n), sizeof n);
    if (!in || n > (1u << 28))
        return;
    data.resize(n);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(n * sizeof(T)));
}

RUN PlayApart(const std::string& script, const std::filesystem::path& results, uint64_t ticks = kTicks,
              uint64_t every = 0)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const RUN run = Play(script, ticks, every);
        std::ofstream out(results, std::ios::binary);
        PutBytes(out, run.frames.data(), run.frames.size());
        PutBytes(out, run.sounds.data(), run.sounds.size());
        PutBytes(out, run.save.data(), run.save.size());
        const int32_t numbers[2] = {run.saveDaysLeft, static_cast<int32_t>(run.endingFrame)};
        PutBytes(out, numbers, 2);
        PutBytes(out, run.seats, kPlayerCount);
        out.close();
        std::_Exit(testing::Test::HasFailure() || !out ? 1 : 0);
    }
    RUN run;
    int status = -1;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in the child failed: " << status;
    std::ifstream in(results, std::ios::binary);
    GetBytes(in, run.frames);
    std::vector<char> sounds;
    GetBytes(in, sounds);
    run.sounds.assign(sounds.begin(), sounds.end());
    GetBytes(in, run.save);
    std::vector<int32_t> numbers;
    GetBytes(in, numbers);
    if (numbers.size() == 2)
        run.saveDaysLeft = numbers[0], run.endingFrame = static_cast<uint64_t>(numbers[1]);
    std::vector<SEATMARK> seats;
    GetBytes(in, seats);
    for (size_t i = 0; i < seats.size() && i < kPlayerCount; ++i)
        run.seats[i] = seats[i];
    return run;
}

TEST(AutoplayScript, TheComputerSeatsPlayTheGameToItsEndingTheSameEachTime)
{
    const std::string script = TestSupport::ReadScriptFile(std::string(TVO_TEST_SCRIPTS) + "/autoplay.txt");
    ASSERT_FALSE(script.empty());
    TestSupport::TempFolders results;
    const RUN first = PlayApart(script, results.Root() / "first");
    const RUN second = PlayApart(script, results.Root() / "second");
    ASSERT_GT(first.endingFrame, 0u) << "no ending in " << first.frames.size() << " frames";
    EXPECT_EQ(first.endingFrame, second.endingFrame);
    EXPECT_EQ(first.frames.size(), second.frames.size());
    EXPECT_TRUE(first.frames == second.frames);

    EXPECT_FALSE(first.sounds.empty());
    EXPECT_TRUE(first.sounds == second.sounds);
    ASSERT_FALSE(first.save.empty());
    EXPECT_TRUE(first.save == second.save);
    EXPECT_EQ(first.saveDaysLeft, 1) << "the last save is of the last day";
    int32_t houses = 0, banked = 0;
    for (uint32_t seat = 0; seat < kPlayerCount; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_GT(first.seats[seat].cells, 0);
        EXPECT_EQ(first.seats[seat].cells, second.seats[seat].cells);
        EXPECT_EQ(first.seats[seat].houses, second.seats[seat].houses);
        houses += first.seats[seat].houses;
        banked += first.seats[seat].banked ? 1 : 0;
    }
    EXPECT_GT(houses, 0);
    EXPECT_GT(banked, 0);
    RecordProperty("endingFrame", static_cast<int>(first.endingFrame));
}

// Frames no one asks for are neither composed nor kept; the ones asked for
// (each 30th here) are the very frames of a run that keeps them all, and the
// game plays on the same: the same sounds and the same automatic save.
TEST(AutoplayScript, TheFramesAskedForAreTheSameWhenTheOthersAreNotComposed)
{
    const std::string script = TestSupport::ReadScriptFile(std::string(TVO_TEST_SCRIPTS) + "/autoplay.txt");
    ASSERT_FALSE(script.empty());
    constexpr uint64_t kEvery = 30;
    // The front end, the first turns, the view following the walkers, and
    // the round's automatic save.
    constexpr uint64_t kSomeTicks = 2600;
    TestSupport::TempFolders results;
    const RUN all = PlayApart(script, results.Root() / "all", kSomeTicks);
    const RUN asked = PlayApart(script, results.Root() / "asked", kSomeTicks, kEvery);
    std::vector<uint64_t> sampled;
    for (size_t i = kEvery - 1; i < all.frames.size(); i += kEvery)
        sampled.push_back(all.frames[i]);
    ASSERT_GT(sampled.size(), 50u);
    EXPECT_EQ(asked.frames.size(), sampled.size());
    EXPECT_TRUE(asked.frames == sampled);
    EXPECT_FALSE(all.sounds.empty());
    EXPECT_TRUE(asked.sounds == all.sounds);
    ASSERT_FALSE(all.save.empty());
    EXPECT_TRUE(asked.save == all.save);
}

} // namespace AutoplayScriptTestLocal
