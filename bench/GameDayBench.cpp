// One headless game day of four computer seats (the autoplay script: seat 0
// gives his turns to the computer at his first menu), as the real program
// plays it on the default town, beside a bare frame loop of as many frames
// (the title, which only animates; timed to the program's end), and the CPU time a game year implies.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/SoundBuilder.h"
#include "DataBuilder/StartupPacks.h"
#include "Map/Map.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Shell/BoardScreen.h"
#include "Shell/GameValues.h"
#include "Support/TempFolders.h"

namespace {

constexpr int32_t kDays = 4;

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool WriteData(const TestSupport::TempFolders& folders)
{
    const auto data = folders.Root() / "data";
    std::string error;
    const bool ok = DataBuilder::WriteDefaultSounds(data, error) && DataBuilder::WriteDefaultFonts(data, error) &&
                    DataBuilder::WriteStartupPacks(data, error) && DataBuilder::WriteDefaultBoards(data, error);
    if (!ok)
        std::fprintf(stderr, "%s\n", error.c_str());
    return ok;
}

std::string Script()
{
    std::ifstream in(std::string(TVO_BENCH_SCRIPTS) + "/autoplay.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct DAYRUN {
    double seconds = 0.0;  // CPU time of the days on the board
    uint64_t frames = 0;   // frames they showed
};

// The game cut to kDays days when the board first shows, timed from then
// to its ending.
DAYRUN PlayDays()
{
    DAYRUN run;
    TestSupport::TempFolders folders;
    if (!WriteData(folders))
        return run;
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    std::string error;
    if (!backend.LoadScript(Script(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return run;
    }
    backend.SetTickLimit(1200 + 900 * kDays);
    bool started = false, ended = false;
    double start = 0.0;
    uint64_t first = 0;
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>&, uint64_t number) {
        if (!started && gMap != nullptr && gCalendar.daysLeft > kDays) {
            started = true;
            gCalendar.daysLeft = kDays;
            start = CpuSeconds();
            first = number;
        } else if (started && !ended && gEndingPending != 0) {
            ended = true;
            run.seconds = CpuSeconds() - start;
            run.frames = number - first;
        }
    });
    std::fflush(stdout);
    WinMain(backend, "");
    return run;
}

// The program on its title for the frames given, timed over them.
double BareFrames(uint64_t frames)
{
    TestSupport::TempFolders folders;
    if (!WriteData(folders))
        return 0.0;
    Platform::HeadlessBackend backend{folders.Folders()};
    constexpr uint64_t kSettle = 300;  // the logo and the title's fade in
    backend.SetTickLimit(kSettle + frames + 10);
    // An event far on keeps the run from closing once nothing can happen.
    std::string error;
    if (!backend.LoadScript(std::to_string(kSettle + frames + 100) + " mousemove 1 0\n", error))
        std::fprintf(stderr, "%s\n", error.c_str());
    // Timed from the first frame after the settling ticks to the tick limit
    // (the title presents only the frames that change).
    double start = 0.0;
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>&, uint64_t) {
        if (start == 0.0 && backend.VirtualClock().NowMs() >= kSettle * 33)
            start = CpuSeconds();
    });
    WinMain(backend, "");
    return start > 0.0 ? CpuSeconds() - start : 0.0;
}

void BM_GameDay(benchmark::State& state)
{
    DAYRUN days;
    double bare = 0.0;
    for (auto _ : state) {
        days = PlayDays();
        bare = BareFrames(days.frames);
    }
    if (days.frames == 0) {
        state.SkipWithError("the game did not reach its ending");
        return;
    }
    const double day = days.seconds / kDays, bareDay = bare / kDays;
    state.counters["day_cpu_s"] = day;
    state.counters["bare_day_cpu_s"] = bareDay;
    state.counters["frames_a_day"] = static_cast<double>(days.frames) / kDays;
    state.counters["year_cpu_s"] = day * kGameDays;
    std::printf("A game day of four computer seats: %.3f s CPU in %.0f frames; a bare frame loop of as many "
                "frames: %.3f s; a year (%d days): %.1f s\n",
                day, static_cast<double>(days.frames) / kDays, bareDay, kGameDays, day * kGameDays);
}
BENCHMARK(BM_GameDay)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
