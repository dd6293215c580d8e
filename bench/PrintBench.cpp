// Printing an album photo on a 600-ppi A4 page: the page composed (white,
// the print version stretched to 3 x 2.4 inches) and encoded as the PNG the
// printer is handed, beside a plain PNG write of the same page with
// libpng's default settings.
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstdio>

#include "DataBuilder/BmpFiles.h"
#include "DataBuilder/PackWriter.h"
#include "GameSupport/Archive.h"
#include "GameSupport/PlatformAccess.h"
#include "Main/BenchArguments.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/Printer.h"
#include "RatioReporter.h"
#include "Shell/AlbumPrint.h"
#include "Shell/Bmp.h"
#include "Support/TempFolders.h"

namespace {

// A 150 x 120 print version of bands of colour in a pack, for the run.
class Photo {
public:
    Photo()
    {
        std::vector<uint8_t> rgb;
        // Red climbs by 17 a column and wraps in the cast (x = 15 gives 255, x = 16 gives 272 -
        // 256 = 16), which makes the bands. Green climbs by 2 a row and reaches 238 without
        // wrapping.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 150; ++x)
                rgb.insert(rgb.end(), {static_cast<uint8_t>(x * 17), static_cast<uint8_t>(y * 2), 90});
        std::string error;
        if (!DataBuilder::WriteBytes(folders_.Root() / "data" / "prints.dat",
                                     DataBuilder::BuildPack({DataBuilder::BuildBmp24(150, 120, rgb)}), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        gPlatform = &backend_;
        if (archive_.Open("prints.dat", 1 << 20, 0) != 1)
            return;
        bmp_ = std::make_unique<BMPOBJ>(&archive_, 0);
    }
    // Null covers both failures, a set-up that stopped early and a picture that came out empty, so
    // callers need a single test.
    const BMPOBJ* Bmp() const { return bmp_ != nullptr && !bmp_->IsEmpty() ? bmp_.get() : nullptr; }

private:
    TestSupport::TempFolders folders_;
    Platform::HeadlessBackend backend_{folders_.Folders()};
    // Declared before bmp_, which is made from its address, so that the picture is destroyed
    // before the archive.
    ARCHIVEOBJ archive_;
    std::unique_ptr<BMPOBJ> bmp_;
};

const BMPOBJ* ThePhoto()
{
    static Photo photo;
    return photo.Bmp();
}

// Shared by both benchmarks, so that they encode a page of the same size.
const Platform::PageGeometry kPage = Platform::A4Geometry(600, 600);

void BM_ComposeAndEncodePage(benchmark::State& state)
{
    const BMPOBJ* bmp = ThePhoto();
    if (bmp == nullptr) {
        state.SkipWithError("no print version");
        return;
    }
    // Kept outside the loop so that the buffer can be reused between iterations; the counter below
    // reports the size of the last encoding.
    std::vector<uint8_t> png;
    std::string error;
    for (auto _ : state) {
        const std::vector<uint8_t> page = ComposePrintPage(kPage, *bmp);
        benchmark::DoNotOptimize(Platform::EncodePagePng(kPage, page, png, error));
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_ComposeAndEncodePage)->Unit(benchmark::kMillisecond);

void BM_PlainPngWrite(benchmark::State& state)
{
    const BMPOBJ* bmp = ThePhoto();
    if (bmp == nullptr) {
        state.SkipWithError("no print version");
        return;
    }
    // Composed once, before the loop: this benchmark times the encoding alone, while the one above
    // also composes the page in each iteration.
    const std::vector<uint8_t> page = ComposePrintPage(kPage, *bmp);
    std::vector<uint8_t> png;
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(kPage.width);
        image.height = static_cast<png_uint_32>(kPage.height);
        image.format = PNG_FORMAT_RGB;
        png_alloc_size_t size = 0;
        // Called without a buffer, libpng reports the size the PNG needs; png is grown to that and
        // the second call fills it. Both calls are timed. The zero row stride stands for tightly
        // packed rows.
        png_image_write_to_memory(&image, nullptr, &size, 0, page.data(), 0, nullptr);
        png.resize(size);
        benchmark::DoNotOptimize(png_image_write_to_memory(&image, png.data(), &size, 0, page.data(), 0, nullptr));
        png_image_free(&image);
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
}
// The same unit as the benchmark above, which the ratio depends on: the reporter keeps each time
// in its run's own unit and divides them as they are.
BENCHMARK(BM_PlainPngWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const int status = InitializeBench(&argc, argv); status >= 0)
        return status;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("Page composed and encoded against a plain PNG write of it:\n");
    // The names must match the benchmark functions exactly. If either has no recorded time,
    // because it was renamed, filtered out or skipped, no ratio is printed. A plain write of 300
    // ms against 150 ms for the page would print 2.00x.
    reporter.PrintRatio("compose + encode vs plain write", "BM_ComposeAndEncodePage", "BM_PlainPngWrite");
    benchmark::Shutdown();
    return 0;
}
