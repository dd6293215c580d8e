// ARCHIVEOBJ::GetEntry in members per second: on cache hits, and under
// eviction pressure (a cache that holds about a third of the members
// walked round-robin, so every request evicts and reads the file).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchPack.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"

namespace {

constexpr int32_t kMembers = 300;
constexpr uint32_t kMemberSize = 4'096;

void GetEntries(benchmark::State& state, uint32_t cacheSize)
{
    std::vector<std::vector<uint8_t>> members(kMembers, std::vector<uint8_t>(kMemberSize, 0x5A));
    BenchPack file("members.dat", DataBuilder::BuildPack(members));
    {
        ARCHIVEOBJ archive;
        archive.Open("members.dat", cacheSize, ARCHIVE_FIXEDCACHE);
        for (auto _ : state) {
            for (int32_t i = 0; i < kMembers; ++i) {
                void* entry = archive.GetEntry(i);
                benchmark::DoNotOptimize(entry);
                MemFree(entry);
            }
        }
        if (archive.GetLastError() != 0)
            state.SkipWithError("the archive failed");
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}

void BM_GetEntryHits(benchmark::State& s) { GetEntries(s, kMembers * (kMemberSize + 12) + 12); }
void BM_GetEntryEvicting(benchmark::State& s) { GetEntries(s, kMembers / 3 * (kMemberSize + 12) + 12); }

} // namespace

BENCHMARK(BM_GetEntryHits);
BENCHMARK(BM_GetEntryEvicting);
