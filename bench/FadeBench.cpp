// A fade step of a full 640 x 480 picture next to a plain copy of it, with
// the alpha tables the game loads (a fade without them draws black).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Transitions.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace {

// Sets up what both benchmarks draw with and takes it down again. The folders are declared before
// the backend, which is built from them and is destroyed first. As gPlatform is global, only one
// of these may live at a time.
struct Screens {
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    IMAGE* source = nullptr;
    IMAGE* destination = nullptr;
    Screens()
    {
        std::string error;
        // Tables for both pixel formats are written before InitPixelFormat runs, and a failure
        // aborts rather than timing a fade without them.
        for (bool rgb555 : {true, false}) {
            const char* name = rgb555 ? "mapper1.idx" : "mapper2.idx";
            if (!DataBuilder::WriteBytes(folders.Root() / "data" / name, DataBuilder::BuildAlphaTable(rgb555), error))
                std::abort();
        }
        gPlatform = &backend;
        if (InitPixelFormat(1) != 1)
            std::abort();
        source = CreateImage(kFadeWidth, kFadeHeight, 0x1234);
        destination = CreateImage(kFadeWidth, kFadeHeight, 0);
    }
    ~Screens()
    {
        // Images and pixel format go while the backend still exists; gPlatform is cleared last, so
        // it never points to a destroyed backend.
        FreeImage(source);
        FreeImage(destination);
        FreePixelFormat();
        gPlatform = nullptr;
    }
};

void BM_FadeInStep(benchmark::State& state)
{
    Screens s;
    for (auto _ : state) {
        // Set anew on each pass, so every iteration times the same step whatever level the last
        // one left.
        gFadeLevel = 4;
        FadeInStep(s.destination, s.source);
    }
}
BENCHMARK(BM_FadeInStep)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state)
{
    Screens s;
    for (auto _ : state) {
        // The copy goes through the images that LockImage returns, stepping by each one's own
        // width in pixels.
        IMAGE* to = LockImage(s.destination);
        IMAGE* from = LockImage(s.source);
        for (int y = 0; y < kFadeHeight; ++y)
            std::memcpy(static_cast<uint16_t*>(to->surface) + y * to->width,
                        static_cast<uint16_t*>(from->surface) + y * from->width, kFadeWidth * 2);
        // Unlocking takes the original images, while the ones LockImage returned are freed
        // separately; without that each iteration would leak two.
        UnlockImage(s.source);
        UnlockImage(s.destination);
        MemFree(from);
        MemFree(to);
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

} // namespace
