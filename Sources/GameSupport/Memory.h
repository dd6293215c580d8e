// The program's own buffers (pack entries, tables, pixel copies, texts) are
// taken and given back through this pair, which keeps the current and the
// peak use; the shutdown prints the peak when memory tracking is on.
#pragma once

#include <cstddef>
#include <cstdint>

// A block of size bytes with undefined contents, or null.
void* MemAlloc(uint32_t size);
// Gives a block back; null is ignored.
void MemFree(void* block);

// Tests: after n more allocations every MemAlloc fails, until n is -1.
void SetMemAllocFailAfter(int32_t n);

size_t MemCurrentBytes();
size_t MemPeakBytes();
// Memory tracking: off unless a run turns it on (debugging mode, the tests
// that read the peak).
void SetMemoryTracking(bool on);
bool MemoryTracking();
// With tracking on, "Peak memory used : %fKB\n" below one megabyte, else
// "...%fMB\n"; with it off nothing.
void PrintPeakMemory();
