// LZW decoding through the archive against zlib's inflate of the same
// content: decoded bytes per second for one picture-like member of 600 KiB
// and for many small members, side by side in one run, with the plain
// decoder on the same coded bytes. Prints the speed-ups at the end.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchPack.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Lzw.h"
#include "GameSupport/Memory.h"
#include "Main/BenchArguments.h"
#include "RatioReporter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 16-bit pixels in rows: flat areas of colour with a little noise, as in a
// painted picture. (Without a clear code the dictionary freezes within the
// first rows, so a large member codes to little less than its size.)
Bytes PictureLike(size_t size, uint32_t seed)
{
    Bytes b(size);
    uint32_t x = seed;
    for (size_t i = 0; i + 1 < size; i += 2) {
        x = x * 1103515245u + 12345u;
        const size_t pixel = i / 2;
        const uint32_t column = pixel % 640, row = pixel / 640;
        uint16_t colour = static_cast<uint16_t>(((column / 40) * 0x0421 + (row / 30) * 0x0063) & 0x7FFF);
        if ((x >> 24) < 6)
            colour ^= static_cast<uint16_t>(x >> 29);
        b[i] = static_cast<uint8_t>(colour);
        b[i + 1] = static_cast<uint8_t>(colour >> 8);
    }
    return b;
}

struct Content {
    std::vector<Bytes> members;
    const char* name;
};

const Content& Picture()
{
    static const Content c{{PictureLike(600 * 1024, 1)}, "picture.dat"};
    return c;
}

const Content& Small()
{
    static const Content c = [] {
        Content s{{}, "small.dat"};
        for (uint32_t i = 0; i < 400; ++i)
            s.members.push_back(PictureLike(1'500, i + 7));
        return s;
    }();
    return c;
}

int64_t TotalBytes(const Content& c)
{
    int64_t total = 0;
    for (const Bytes& m : c.members)
        total += static_cast<int64_t>(m.size());
    return total;
}

void LzwDecode(benchmark::State& state, const Content& content)
{
    BenchPack file(content.name, DataBuilder::BuildPack(content.members, DataBuilder::PackForm::Extended, true));
    {
        ARCHIVEOBJ cached;
        cached.Open(content.name, 64u << 20, ARCHIVE_FIXEDCACHE);
        for (auto _ : state) {
            for (int32_t i = 0; i < cached.GetCount(); ++i) {
                void* entry = cached.GetEntry(i);
                benchmark::DoNotOptimize(entry);
                MemFree(entry);
            }
        }
        if (cached.GetLastError() != 0)
            state.SkipWithError("the archive failed");
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(content));
}

// The plain decoder on the members as the archive caches them, each into a
// new buffer as GetEntry gives it.
void LzwPlain(benchmark::State& state, const Content& content)
{
    ARCHIVEOBJ tables;  // the shared tables live while an archive does
    std::vector<Bytes> coded;
    for (const Bytes& m : content.members)
        coded.push_back(DataBuilder::LzwEncodeMember(m));
    for (auto _ : state) {
        for (size_t i = 0; i < coded.size(); ++i) {
            const auto size = static_cast<uint32_t>(content.members[i].size());
            auto* out = static_cast<uint8_t*>(MemAlloc(size));
            if (LzwDecodePlain(coded[i].data() + 4, static_cast<uint32_t>(coded[i].size() - 4), out, size) == 0)
                state.SkipWithError("the plain decoder failed");
            benchmark::DoNotOptimize(out);
            MemFree(out);
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(content));
}

// Each member into a new buffer left unfilled, as GetEntry gives it.
void Inflate(benchmark::State& state, const Content& content)
{
    std::vector<Bytes> deflated;
    for (const Bytes& m : content.members) {
        uLongf size = compressBound(m.size());
        Bytes out(size);
        compress2(out.data(), &size, m.data(), m.size(), Z_BEST_COMPRESSION);
        out.resize(size);
        deflated.push_back(std::move(out));
    }
    for (auto _ : state) {
        for (size_t i = 0; i < deflated.size(); ++i) {
            uLongf size = content.members[i].size();
            auto out = std::make_unique_for_overwrite<uint8_t[]>(size);
            if (uncompress(out.get(), &size, deflated[i].data(), deflated[i].size()) != Z_OK)
                state.SkipWithError("inflate failed");
            benchmark::DoNotOptimize(out.get());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(content));
}

void BM_LzwPicture(benchmark::State& s) { LzwDecode(s, Picture()); }
void BM_LzwPlainPicture(benchmark::State& s) { LzwPlain(s, Picture()); }
void BM_InflatePicture(benchmark::State& s) { Inflate(s, Picture()); }
void BM_LzwSmallMembers(benchmark::State& s) { LzwDecode(s, Small()); }
void BM_LzwPlainSmallMembers(benchmark::State& s) { LzwPlain(s, Small()); }
void BM_InflateSmallMembers(benchmark::State& s) { Inflate(s, Small()); }

} // namespace

BENCHMARK(BM_LzwPicture);
BENCHMARK(BM_LzwPlainPicture);
BENCHMARK(BM_InflatePicture);
BENCHMARK(BM_LzwSmallMembers);
BENCHMARK(BM_LzwPlainSmallMembers);
BENCHMARK(BM_InflateSmallMembers);

int main(int argc, char** argv)
{
    if (const int status = InitializeBench(&argc, argv); status >= 0)
        return status;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nSpeed-ups (time of the other / time of ours; above 1 means ours is faster):\n");
    reporter.PrintRatio("picture vs zlib inflate", "BM_LzwPicture", "BM_InflatePicture");
    reporter.PrintRatio("small members vs zlib inflate", "BM_LzwSmallMembers", "BM_InflateSmallMembers");
    reporter.PrintRatio("picture vs the plain decoder", "BM_LzwPicture", "BM_LzwPlainPicture");
    reporter.PrintRatio("small members vs the plain decoder", "BM_LzwSmallMembers", "BM_LzwPlainSmallMembers");
    benchmark::Shutdown();
    return 0;
}
