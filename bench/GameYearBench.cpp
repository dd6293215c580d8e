// One headless game year of four computer seats (the autoplay script: seat 0
// gives his turns to the computer at his first menu), as the real program
// plays it on the default town, beside a bare frame loop of as many frames
// (the title, which only animates; timed to the program's end) and a frame
// loop that only steps (the floor: the wait for the tick, the events and the
// screen object's present of the two canvases, nothing composed). The game
// is timed as a run of the program plays it (only the frames asked for are
// composed) and, cut to a month or a day, with every frame kept as the tests
// keep it. Every run plays on the whole default data set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "DataBuilder/DataSet.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Timer.h"
#include "Map/Map.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Shell/BoardScreen.h"
#include "Shell/GameValues.h"
#include "Support/TempFolders.h"

namespace {

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The whole default data set, as the program plays on it: written once
// for the program's runs, each of which has folders of its own beside it.
// Empty when it could not be written.
const std::filesystem::path& DefaultData()
{
    static const TestSupport::TempFolders shared;
    static const std::filesystem::path data = [] {
        std::string error;
        if (DataBuilder::WriteDefaultDataSet(shared.Root() / "data", error))
            return shared.Root() / "data";
        std::fprintf(stderr, "%s\n", error.c_str());
        return std::filesystem::path();
    }();
    return data;
}

// A run's folders on the default data set; false when there is none.
bool RunFolders(const TestSupport::TempFolders& folders, Platform::FolderSettings& settings)
{
    settings = folders.Folders();
    settings.dataDir = DefaultData();
    return !settings.dataDir.empty();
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
    int32_t days = 0;      // days played (a month back gives more)
};

// The game cut to days days when the board first shows, timed from then
// to its ending; keepEvery composes and keeps every frame.
DAYRUN PlayDays(int32_t days, bool keepEvery)
{
    DAYRUN run;
    TestSupport::TempFolders folders;
    Platform::FolderSettings settings;
    if (!RunFolders(folders, settings))
        return run;
    Platform::HeadlessBackend backend{settings};
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    std::string error;
    if (!backend.LoadScript(Script(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return run;
    }
    // Room for the months a computer turns the calendar back.
    backend.SetTickLimit(1200 + 6000 * static_cast<uint64_t>(days));
    backend.FrameStore().KeepEveryFrame(keepEvery);
    bool started = false, ended = false;
    double start = 0.0;
    uint64_t first = 0;
    int32_t firstDay = 0;
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>&, uint64_t number) {
        // A new game's calendar starts on the year's whole count of days.
        if (!started && gMap != nullptr && gCalendar.daysLeft == kGameDays) {
            started = true;
            gCalendar.daysLeft = std::min(gCalendar.daysLeft, days);
            start = CpuSeconds();
            first = number;
            firstDay = gCalendar.daysElapsed;
        } else if (started && !ended && gEndingPending != 0) {
            ended = true;
            run.seconds = CpuSeconds() - start;
            run.frames = number - first;
            run.days = gCalendar.daysElapsed - firstDay;
            // The ending and the title after it are not timed.
            backend.SetTickLimit(backend.VirtualClock().NowMs() / Platform::kScriptTickMs + 1);
        }
    }, false);
    std::fflush(stdout);
    WinMain(backend, "");
    return run;
}

// The program on its title for the frames given, timed over them.
double BareFrames(uint64_t frames)
{
    TestSupport::TempFolders folders;
    Platform::FolderSettings settings;
    if (!RunFolders(folders, settings))
        return 0.0;
    Platform::HeadlessBackend backend{settings};
    backend.FrameStore().KeepEveryFrame(false);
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
    }, false);
    WinMain(backend, "");
    return start > 0.0 ? CpuSeconds() - start : 0.0;
}

// A loop of the frames given that only steps: each waits for its tick as
// the main loop does, handles the events and presents the screen object
// with the program's two canvases in their slots, nothing asked to be seen.
double FloorFrames(uint64_t frames)
{
    TestSupport::TempFolders folders;
    Platform::FolderSettings settings;
    if (!RunFolders(folders, settings))
        return 0.0;
    Platform::HeadlessBackend backend{settings};
    backend.FrameStore().KeepEveryFrame(false);
    gPlatform = &backend;
    double seconds = 0.0;
    std::string error;
    if (backend.GetVideo().CreateWindow(Platform::WindowSettings{"floor", false, 640, 480}, error) &&
        InitPixelFormat(1) != 0) {
        gScreen = new SCREENOBJ;
        if (gScreen->Init(100) != 0) {
            gBackCanvas = CreateImage(640, 480, 0);
            gCanvas = CreateImage(640, 480, 0);
            gScreen->AddObject(-1, gBackCanvas, 0);
            gScreen->AddObject(-1, gCanvas, 0);
            gCanvas->kind = IMAGE_OPAQUE;
            StartGameTimer();
            Platform::Events& events = gPlatform->GetEvents();
            const double start = CpuSeconds();
            uint32_t next = gTickCount.load() + gFrameTicks;
            for (uint64_t frame = 0; frame < frames; ++frame) {
                while (gTickCount.load() < next)
                    events.WaitEventOrDeadline();
                next = gTickCount.load() + gFrameTicks;
                while (events.Peek())
                    events.Get();
                PresentScreen();
            }
            seconds = CpuSeconds() - start;
            StopGameTimer();
            FreeImage(gCanvas);
            FreeImage(gBackCanvas);
            gCanvas = gBackCanvas = nullptr;
        }
        delete gScreen;
        gScreen = nullptr;
        FreePixelFormat();
    } else {
        std::fprintf(stderr, "the floor's screen could not be set up: %s\n", error.c_str());
    }
    gPlatform = nullptr;
    return seconds;
}

// Arguments: the days played, and 1 to keep every frame.
void BM_GameYear(benchmark::State& state)
{
    const auto days = static_cast<int32_t>(state.range(0));
    const bool keepEvery = state.range(1) != 0;
    DAYRUN run;
    double bare = 0.0, floor = 0.0;
    if (DefaultData().empty()) {
        state.SkipWithError("the default data set could not be written");
        return;
    }
    for (auto _ : state) {
        run = PlayDays(days, keepEvery);
        bare = BareFrames(run.frames);
        floor = FloorFrames(run.frames);
    }
    if (run.frames == 0 || run.days <= 0) {
        state.SkipWithError("the game did not reach its ending");
        return;
    }
    const double year = run.seconds * kGameDays / run.days;
    state.counters["cpu_s"] = run.seconds;
    state.counters["bare_cpu_s"] = bare;
    state.counters["floor_cpu_s"] = floor;
    state.counters["frames"] = static_cast<double>(run.frames);
    state.counters["year_cpu_s"] = year;
    std::printf("%d game days of four computer seats%s: %.2f s CPU in %llu frames; a bare frame loop of as many "
                "frames: %.2f s; a loop of as many frames that only steps: %.2f s; a year (%d days): %.1f s\n",
                run.days, keepEvery ? ", every frame kept" : "", run.seconds,
                static_cast<unsigned long long>(run.frames), bare, floor, kGameDays, year);
}
// The year, a month with every frame kept, and a day with every frame kept:
// the same run at its cheapest, which the tests make to see that it runs.
BENCHMARK(BM_GameYear)->Args({kGameDays, 0})->Args({30, 1})->Args({1, 1})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
