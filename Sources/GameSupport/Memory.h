// The program's own buffers (pack entries, tables, pixel copies, texts) are
// taken and given back through this pair, which keeps the peak use that the
// shutdown prints.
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
// "Peak memory used : %fKB\n" below one megabyte, else "...%fMB\n".
void PrintPeakMemory();
