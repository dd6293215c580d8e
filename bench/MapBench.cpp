// The board's drawing on the default town, in one run: a full redraw of
// the background, a pixel scroll of a few pixels (a figure being followed)
// and, next to them, a plain 640 x 480 copy such as every frame makes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "Map/Map.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace {

// The default town loaded on a headless back end, for the whole run.
class Town {
public:
    Town()
    {
        std::string error;
        const auto data = folders_.Root() / "data";
        if (!DataBuilder::WriteDefaultBoards(data, error) ||
            !DataBuilder::WriteBytes(data / "mapper1.idx", DataBuilder::BuildAlphaTable(true), error) ||
            !DataBuilder::WriteBytes(data / "mapper2.idx", DataBuilder::BuildAlphaTable(false), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        gPlatform = &backend_;
        if (InitPixelFormat(1) != 1)
            return;
        map_.reset(OpenBoard(0, error));
        if (map_ == nullptr)
            std::fprintf(stderr, "%s\n", error.c_str());
        canvas_ = CreateImage(640, 480, 0);
    }
    MAPOBJ* Map() const { return map_.get(); }
    IMAGE* Canvas() const { return canvas_; }

private:
    TestSupport::TempFolders folders_;
    Platform::HeadlessBackend backend_{folders_.Folders()};
    std::unique_ptr<MAPOBJ> map_;
    IMAGE* canvas_ = nullptr;
};

Town& TheTown()
{
    static Town town;
    return town;
}

// The town's map, or null with the benchmark marked skipped.
MAPOBJ* TownOrSkip(benchmark::State& state)
{
    MAPOBJ* map = TheTown().Map();
    if (map == nullptr)
        state.SkipWithError("the default town does not load");
    return map;
}

void BM_FullRedraw(benchmark::State& state)
{
    MAPOBJ* map = TownOrSkip(state);
    if (map == nullptr)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(map->Redraw(0));
}
BENCHMARK(BM_FullRedraw);

void BM_PixelScroll(benchmark::State& state)
{
    MAPOBJ* map = TownOrSkip(state);
    if (map == nullptr)
        return;
    map->SetViewOrigin(3, 12);
    map->Redraw(0);
    int32_t step = 4;
    for (auto _ : state) {
        // Back and forth, so the view stays on the board.
        int32_t dx = step, dy = step / 2;
        map->ScrollPixels(&dx, &dy);
        step = -step;
    }
}
BENCHMARK(BM_PixelScroll);

void BM_PlainScreenCopy(benchmark::State& state)
{
    MAPOBJ* map = TownOrSkip(state);
    if (map == nullptr)
        return;
    for (auto _ : state) {
        DrawWholeImage(TheTown().Canvas(), map->GetBackground());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainScreenCopy);

} // namespace
