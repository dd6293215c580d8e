// A fade step of a full 640 x 480 picture next to a plain copy of it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Transitions.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace {

struct Screens {
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    IMAGE* source = nullptr;
    IMAGE* destination = nullptr;
    Screens()
    {
        gPlatform = &backend;
        InitPixelFormat(1);
        source = CreateImage(kFadeWidth, kFadeHeight, 0x1234);
        destination = CreateImage(kFadeWidth, kFadeHeight, 0);
    }
    ~Screens()
    {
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
        gFadeLevel = 4;
        FadeInStep(s.destination, s.source);
    }
}
BENCHMARK(BM_FadeInStep)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state)
{
    Screens s;
    for (auto _ : state) {
        IMAGE* to = LockImage(s.destination);
        IMAGE* from = LockImage(s.source);
        for (int y = 0; y < kFadeHeight; ++y)
            std::memcpy(static_cast<uint16_t*>(to->surface) + y * to->width,
                        static_cast<uint16_t*>(from->surface) + y * from->width, kFadeWidth * 2);
        UnlockImage(s.source);
        UnlockImage(s.destination);
        MemFree(from);
        MemFree(to);
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

} // namespace
