// The blits side by side on the same pixels: our colour-keyed surface copy
// against SDL's keyed blit, our opaque full-screen copy against memcpy, and
// run-length sprite draws (plain, half, add) with the SIMD and the plain
// blend routines. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DataBuilder/Pictures.h"
#include "GameSupport/Blitter.h"
#include "GameSupport/PixelFormat.h"
#include "Main/BenchArguments.h"
#include "Platform/MemorySurfaces.h"
#include "Platform/Sdl/SdlReferenceBlit.h"
#include "RatioReporter.h"

namespace {

// Picture masks its colours with 0xF7DE, which clears bits 0, 5 and 11, so no coloured pixel can
// equal this key by chance.
constexpr uint16_t kKey = 0xFFFF;
const int kSizes[][2] = {{16, 16}, {80, 40}, {160, 120}, {640, 480}};

// A picture with about one pixel in three transparent, in runs as sprites
// have them.
std::vector<uint16_t> Picture(int width, int height, uint16_t key)
{
    // The seed is fixed, so two calls with the same size and key give identical pixels, which is
    // what lets the rival copies be compared.
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    uint32_t seed = 7;
    for (size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        // Runs are counted over the whole buffer, not per row: of each 36 pixels the first 12 are
        // the key and the next 24 coloured. At width 16, row 0 has the key at 0 to 11, while row 1
        // starts at index 16 and is coloured throughout.
        pixels[i] = ((i / 12) % 3 == 0) ? key : static_cast<uint16_t>((seed >> 10) & 0xF7DE);
    }
    return pixels;
}

// The pixels are packed without gaps and must hold width times height entries. Surface rows are
// found through the pitch in bytes, which may exceed the width times 2, so one memcpy over the
// whole picture would not do.
void FillSurface(Platform::MemorySurfaces& store, Platform::Surface* s, const std::vector<uint16_t>& pixels)
{
    Platform::SurfaceLock lock;
    store.Lock(s, lock);
    for (int y = 0; y < store.Height(s); ++y)
        std::memcpy(reinterpret_cast<uint8_t*>(lock.pixels) + static_cast<ptrdiff_t>(y) * lock.pitchBytes,
                    pixels.data() + static_cast<size_t>(y) * store.Width(s), static_cast<size_t>(store.Width(s)) * 2);
    store.Unlock(s);
}

void KeyedOurs(benchmark::State& state, int w, int h)
{
    Platform::MemorySurfaces store;
    Platform::Surface* source = store.Create(w, h);
    Platform::Surface* destination = store.Create(w, h);
    FillSurface(store, source, Picture(w, h, kKey));
    store.SetColorKey(source, kKey);
    for (auto _ : state) {
        store.Copy(destination, 0, 0, source, 0, 0, w, h, true);
        // Tells the compiler that memory may be read here, so the stores of the copy cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

void KeyedSdl(benchmark::State& state, int w, int h)
{
    // Declared before the SDL object so that the pixels outlive it.
    const std::vector<uint16_t> pixels = Picture(w, h, kKey);
    Platform::SdlReferenceBlit sdl(w, h, pixels.data(), kKey);
    if (!sdl.Valid()) {
        state.SkipWithError("SDL cannot make the surfaces");
        // Leaves before the timing loop, as there are no valid surfaces to blit.
        return;
    }
    for (auto _ : state) {
        sdl.Blit();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

void OpaqueOurs(benchmark::State& state)
{
    Platform::MemorySurfaces store;
    Platform::Surface* source = store.Create(640, 480);
    Platform::Surface* destination = store.Create(640, 480);
    FillSurface(store, source, Picture(640, 480, kKey));
    for (auto _ : state) {
        // No key is set on the source and the last argument is false, so the key-coloured pixels
        // are copied like the others, matching the work of OpaqueMemcpy.
        store.Copy(destination, 0, 0, source, 0, 0, 640, 480, false);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}

void OpaqueMemcpy(benchmark::State& state)
{
    std::vector<uint16_t> source = Picture(640, 480, kKey), destination(source.size());
    for (auto _ : state) {
        // 307,200 pixels of 2 bytes, 614,400 bytes in one call with no rows or pitch to follow:
        // the bound that OpaqueOurs is held against.
        std::memcpy(destination.data(), source.data(), source.size() * 2);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}

// A 160 x 120 sprite drawn onto a 640 x 480 memory image, RGB565.
void Sprite(benchmark::State& state, int16_t effect, bool simd)
{
    // The format globals are set by hand for RGB565, as InitPixelFormat is not called here. Each
    // mask covers two pixels: 0x7BEF leaves out the top bit of each channel, 0x8410 holds just
    // those top bits and 0x0821 the lowest bits.
    gIsRgb555 = 0;
    gHalfMask = 0x7BEF7BEF;
    gAddHighMask = 0x84108410;
    gAddLowMask = 0x08210821;
    ChooseBlendRoutines(simd);
    std::vector<uint16_t> picture = Picture(160, 120, DataBuilder::kFileWhite);
    std::vector<uint8_t> data = DataBuilder::EncodeRle(160, 120, picture);
    std::vector<uint16_t> canvas = Picture(640, 480, 0);
    // Both IMAGEs point into the vectors above, which must stay alive and unresized while drawing
    // goes on.
    IMAGE sprite{160, 120, data.data(), 0, 0, CLIPAREA{0, 0, 160, 120}, IMAGE_RLE, nullptr, effect};
    IMAGE target{640, 480, canvas.data(), 0, 0, CLIPAREA{0, 0, 640, 480}, IMAGE_OPAQUE, nullptr, 0};
    const BLITRECT rect{0, 0, 100, 100, 160, 120};
    for (auto _ : state) {
        // The canvas is not refilled between passes, so each draw lands on the result of the one
        // before.
        BlitImage(&sprite, &target, &rect);
        benchmark::ClobberMemory();
    }
    // One draw counts as 0.0192 megapixels, transparent ones included. The flag multiplies that by
    // the iterations and divides by the time.
    state.counters["MP/s"] = benchmark::Counter(160.0 * 120.0 / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// The names built here are the keys main looks its times up by, so a change to one must be made in
// both.
void Register()
{
    for (const auto& s : kSizes) {
        const std::string size = std::to_string(s[0]) + "x" + std::to_string(s[1]);
        const int w = s[0], h = s[1];
        // Width and height are captured by value, because the lambda runs after this loop has
        // ended.
        benchmark::RegisterBenchmark(("Keyed/ours/" + size).c_str(), [w, h](benchmark::State& st) { KeyedOurs(st, w, h); });
        benchmark::RegisterBenchmark(("Keyed/SDL/" + size).c_str(), [w, h](benchmark::State& st) { KeyedSdl(st, w, h); });
    }
    benchmark::RegisterBenchmark("Opaque/ours/640x480", OpaqueOurs);
    benchmark::RegisterBenchmark("Opaque/memcpy/640x480", OpaqueMemcpy);
    const std::pair<const char*, int16_t> effects[] = {{"plain", 0}, {"half", EFFECT_HALF}, {"add", EFFECT_ADD}};
    for (auto [name, effect] : effects)
        for (bool simd : {true, false})
            benchmark::RegisterBenchmark((std::string("Sprite/") + name + (simd ? "/simd" : "/plain")).c_str(),
                                         [effect, simd](benchmark::State& st) { Sprite(st, effect, simd); });
}

} // namespace

int main(int argc, char** argv)
{
    // A status of zero or more ends the program with that exit code; a negative one lets the run
    // go on.
    if (const int status = InitializeBench(&argc, argv); status >= 0)
        return status;
    Register();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nSpeed-ups (time of the other / time of ours; above 1 means ours is faster):\n");
    for (const auto& s : kSizes) {
        const std::string size = std::to_string(s[0]) + "x" + std::to_string(s[1]);
        reporter.PrintRatio("keyed " + size + " vs SDL_BlitSurface", "Keyed/ours/" + size, "Keyed/SDL/" + size);
    }
    reporter.PrintRatio("opaque 640x480 vs memcpy", "Opaque/ours/640x480", "Opaque/memcpy/640x480");
    for (const char* name : {"plain", "half", "add"})
        for (const char* form : {"simd", "plain"}) {
            const std::string key = std::string("Sprite/") + name + "/" + form;
            // A benchmark that did not run has no entry and is passed over. Times are in
            // nanoseconds, so pixels per nanosecond times 1e3 gives megapixels per second: 19,200
            // pixels in 9,600 ns print as 2000.0.
            if (auto t = reporter.times.find(key); t != reporter.times.end() && t->second > 0)
                std::printf("  sprite %-5s %-5s %10.1f megapixels/s\n", name, form, 160.0 * 120.0 / t->second * 1e3);
        }
    // Here the SIMD form takes the place of ours and the plain one that of the other, so above 1
    // means SIMD is faster.
    for (const char* name : {"plain", "half", "add"})
        reporter.PrintRatio(std::string("sprite ") + name + " SIMD vs plain", std::string("Sprite/") + name + "/simd",
                   std::string("Sprite/") + name + "/plain");
    benchmark::Shutdown();
    return 0;
}
