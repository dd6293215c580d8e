/*
 * Puts a size header before each malloc block, so that MemFree can take the right amount off the
 * running total without being told the size. The tracking flag gates only the printed report; the
 * totals are counted either way.
 */
#include "GameSupport/Memory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Each block carries its size in front, aligned for any type.
struct alignas(std::max_align_t) BlockHeader {
    size_t size;
};

size_t gCurrentBytes = 0;
size_t gPeakBytes = 0;
// At -1 nothing is made to fail. A positive value drops by one per MemAlloc and then stays at 0,
// where every call fails: 2 lets two calls through.
int32_t gFailAfter = -1;
bool gTracking = false;

} // namespace

void SetMemAllocFailAfter(int32_t n)
{
    gFailAfter = n;
}

void* MemAlloc(uint32_t size)
{
    if (gFailAfter == 0)
        return nullptr;
    if (gFailAfter > 0)
        --gFailAfter;
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (header == nullptr)
        return nullptr;
    header->size = size;
    gCurrentBytes += size;
    gPeakBytes = std::max(gPeakBytes, gCurrentBytes);
    return header + 1;
}

void MemFree(void* block)
{
    if (block == nullptr)
        return;
    // The header is found just before the block, so block must have come from MemAlloc.
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    gCurrentBytes -= header->size;
    std::free(header);
}

size_t MemCurrentBytes()
{
    return gCurrentBytes;
}

size_t MemPeakBytes()
{
    return gPeakBytes;
}

void SetMemoryTracking(bool on)
{
    gTracking = on;
}

bool MemoryTracking()
{
    return gTracking;
}

void PrintPeakMemory()
{
    if (!gTracking)
        return;
    const double bytes = static_cast<double>(gPeakBytes);
    if (gPeakBytes < 1024 * 1024)
        std::printf("Peak memory used : %fKB\n", bytes / 1024.0);
    else
        std::printf("Peak memory used : %fMB\n", bytes / (1024.0 * 1024.0));
    std::fflush(stdout);
}
