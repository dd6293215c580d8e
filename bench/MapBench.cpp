// The board's drawing on the default town, in one run: a full redraw of
// the background, a pixel scroll of a few pixels (a figure being followed),
// one frame of the board with 50 sprites on it (stepped, drawn over the
// copied background with the buildings in front drawn again) and, next to
// them, the plain 640 x 480 copy that every frame makes; and one frame of
// the town alive: its decorations, the road items and marks of a new game
// and a figure walking with the view following; beside the frame, the
// barrier's test on every cell of the town.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/StartupPacks.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Tools/Tool.h"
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
            !DataBuilder::WriteBytes(data / "mapper2.idx", DataBuilder::BuildAlphaTable(false), error) ||
            !DataBuilder::WriteStartupPacks(data, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        gPlatform = &backend_;
        if (InitPixelFormat(1) != 1)
            return;
        // The town's animated cells draw on the canvas named at load.
        canvas_ = CreateImage(640, 480, 0);
        gCanvas = canvas_;
        map_.reset(OpenBoard(0, error));
        if (map_ == nullptr)
            std::fprintf(stderr, "%s\n", error.c_str());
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

void BM_AnimateFrame(benchmark::State& state)
{
    MAPOBJ* map = TownOrSkip(state);
    if (map == nullptr)
        return;
    map->SetViewOrigin(3, 12);
    map->Redraw(0);
    // 50 looping sprites (the fountain's sequence) spread over the view in
    // rows of 14: cells with x - y from -7 to 6 and x + y from 18 to 37 are
    // on the screen, in front of and behind the buildings.
    std::vector<std::unique_ptr<MAPSPRITEOBJ>> sprites;
    for (int i = 0; i < 50; ++i) {
        auto sprite = std::make_unique<MAPSPRITEOBJ>(map->GetCellSequencePack(), map->GetCellPicturePack(), 0,
                                                     TheTown().Canvas(), 0);
        const int d = -7 + i % 14;
        int s = 18 + i / 14 * 6;
        s += (s + d) & 1;
        sprite->Place((s + d) / 2, (s - d) / 2, 0, 3, 12);
        sprite->SetFrame(i % 8);
        map->AddSprite(sprite.get());
        sprites.push_back(std::move(sprite));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(map->Animate(0));
    for (auto& sprite : sprites)
        map->RemoveSprite(sprite.get());
}
BENCHMARK(BM_AnimateFrame);

// The barrier's test on every cell of the town, as the cell chooser marks
// the view and a computer weighs its cells: to be set beside one frame.
void BM_BarrierTestEveryCell(benchmark::State& state)
{
    MAPOBJ* map = TownOrSkip(state);
    if (map == nullptr)
        return;
    MAPOBJ* before = gMap;
    gMap = map;
    TOOLOBJ* barrier = CreateTool(22);
    int32_t width = 0, height = 0;
    map->GetSize(&width, &height);
    int accepted = 0;
    for (auto _ : state) {
        accepted = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                accepted += barrier->CanPlaceAt(x, y);
        benchmark::DoNotOptimize(accepted);
    }
    state.SetItemsProcessed(state.iterations() * width * height);
    state.counters["accepted"] = accepted;
    barrier->Delete(1);
    gMap = before;
}
BENCHMARK(BM_BarrierTestEveryCell);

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

// The town loaded with the packs its objects read: decorations, the start
// items and marks, and boy A walking the avenue with the view following.
void BM_AnimateLivelyTown(benchmark::State& state)
{
    if (TownOrSkip(state) == nullptr)
        return;
    std::vector<std::pair<ARCHIVEOBJ**, const char*>> packs = {{&gAnimePack, "VynAnime.dat"},
                                                                 {&gSprite1Pack, "Vynsprite1.dat"},
                                                                 {&gSprite2Pack, "VynSprite2.Dat"},
                                                                 {&gToolsPack, "VynTools.dat"}};
    for (auto& [global, name] : packs) {
        *global = new ARCHIVEOBJ;
        (*global)->Open(name, 409'600, 0);
    }
    std::string error;
    std::unique_ptr<MAPOBJ> map(OpenBoard(0, error));
    if (map == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    map->ScatterRoadItems(0, 0);
    map->ScatterRoadMarks(0, 0);
    const int32_t walking[4] = {92, 93, 94, 95};
    WALKEROBJ boy(gAnimePack, gSprite1Pack, walking, map.get(), TheTown().Canvas());
    boy.SetCell(13, 22);
    boy.SetDirection(kDirUp);
    boy.SetViewFollow(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->Animate(0));
        for (int32_t e = boy.GetChainEvent(nullptr); e != -1; e = boy.GetChainEvent(nullptr)) {
            boy.Step(e == SPRITE_EVENT_END ? 1 : 0);
            int32_t x, y;
            boy.GetCell(&x, &y);
            if (e == SPRITE_EVENT_END)
                boy.SetDirection(y <= 4 ? kDirDown : y >= 22 ? kDirUp : boy.GetDirection());
        }
    }
    boy.Destroy();
    map.reset();
    for (auto& [global, name] : packs) {
        delete *global;
        *global = nullptr;
    }
}
BENCHMARK(BM_AnimateLivelyTown);

} // namespace
