/*
 * Checks the allocator's byte counters and the printed peak: frees bring the current total down
 * again but leave the peak up. Both counters outlive a single test, so the expectations start from
 * values read at run time.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "GameSupport/Memory.h"

TEST(Memory, PeakFollowsAllocations)
{
    const size_t base = MemCurrentBytes();
    void* a = MemAlloc(1000);
    void* b = MemAlloc(3000);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::memset(a, 1, 1000);
    std::memset(b, 2, 3000);
    EXPECT_EQ(MemCurrentBytes(), base + 4000);
    EXPECT_GE(MemPeakBytes(), base + 4000);
    MemFree(a);
    MemFree(b);
    MemFree(nullptr);
    EXPECT_EQ(MemCurrentBytes(), base);
    EXPECT_GE(MemPeakBytes(), base + 4000);
}

TEST(Memory, PeakIsPrintedOnlyWhenTrackingIsOn)
{
    void* block = MemAlloc(2000);
    MemFree(block);
    SetMemoryTracking(false);
    testing::internal::CaptureStdout();
    PrintPeakMemory();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The peak is kept all the same.
    EXPECT_GE(MemPeakBytes(), 2000u);
}

TEST(Memory, PeakIsPrintedInKilobytesOrMegabytes)
{
    SetMemoryTracking(true);
    testing::internal::CaptureStdout();
    PrintPeakMemory();
    std::string small = testing::internal::GetCapturedStdout();
    // Earlier allocations in the same process may already have taken the peak past 1 MB, so the
    // kilobyte form is expected only below that.
    if (MemPeakBytes() < 1024 * 1024) {
        EXPECT_NE(small.find("KB\n"), std::string::npos) << small;
    }

    void* big = MemAlloc(3 * 1024 * 1024);
    ASSERT_NE(big, nullptr);
    // The block is already freed when the line is printed, so the megabyte form must come from the
    // peak.
    MemFree(big);
    testing::internal::CaptureStdout();
    PrintPeakMemory();
    std::string large = testing::internal::GetCapturedStdout();
    char expected[64];
    std::snprintf(expected, sizeof expected, "Peak memory used : %fMB\n",
                  static_cast<double>(MemPeakBytes()) / (1024.0 * 1024.0));
    EXPECT_EQ(large, expected);
    SetMemoryTracking(false);
}
