// LZW decoding through the archive against zlib's inflate of the same
// content: decoded bytes per second for one picture-like member of 600 KiB
// and for many small members, side by side in one run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "BenchPack.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"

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
            Bytes out(content.members[i].size());
            uLongf size = out.size();
            if (uncompress(out.data(), &size, deflated[i].data(), deflated[i].size()) != Z_OK)
                state.SkipWithError("inflate failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(content));
}

void BM_LzwPicture(benchmark::State& s) { LzwDecode(s, Picture()); }
void BM_InflatePicture(benchmark::State& s) { Inflate(s, Picture()); }
void BM_LzwSmallMembers(benchmark::State& s) { LzwDecode(s, Small()); }
void BM_InflateSmallMembers(benchmark::State& s) { Inflate(s, Small()); }

} // namespace

BENCHMARK(BM_LzwPicture);
BENCHMARK(BM_InflatePicture);
BENCHMARK(BM_LzwSmallMembers);
BENCHMARK(BM_InflateSmallMembers);
