#include <gtest/gtest.h>

#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Timer.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { gPlatform = &backend; }
    void TearDown() override
    {
        StopGameTimer();
        gPlatform = nullptr;
    }
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

TEST_F(TimerTest, TicksEvery33VirtualMilliseconds)
{
    StartGameTimer();
    ASSERT_NE(gTimerId, nullptr);
    EXPECT_EQ(gTickCount.load(), 0u);
    backend.VirtualClock().AdvanceTo(32);
    EXPECT_EQ(gTickCount.load(), 0u);
    backend.VirtualClock().AdvanceTo(33);
    EXPECT_EQ(gTickCount.load(), 1u);
    backend.VirtualClock().AdvanceTo(33 * 10 + 5);
    EXPECT_EQ(gTickCount.load(), 10u);
}

TEST_F(TimerTest, WaitTicksOnTheVirtualClock)
{
    StartGameTimer();
    WaitTicks(0);
    EXPECT_EQ(backend.VirtualClock().NowMs(), 0u);
    WaitTicks(1);
    EXPECT_EQ(gTickCount.load(), 1u);
    EXPECT_EQ(backend.VirtualClock().NowMs(), 33u);
    backend.VirtualClock().AdvanceTo(50);  // part-way into a tick
    WaitTicks(1);
    EXPECT_EQ(gTickCount.load(), 2u);
    EXPECT_EQ(backend.VirtualClock().NowMs(), 66u);
    WaitTicks(30);
    EXPECT_EQ(gTickCount.load(), 32u);
    // A waiting event does not cut the wait short: it stays queued.
    backend.ScheduleAtTick(33, Platform::EventType::KeyDown, 1);
    WaitTicks(5);
    EXPECT_EQ(gTickCount.load(), 37u);
    EXPECT_TRUE(backend.GetEvents().Peek());
}

TEST_F(TimerTest, StopTwiceStopsOnce)
{
    StartGameTimer();
    EXPECT_EQ(backend.GetClock().TimerCount(), 1u);
    StopGameTimer();
    EXPECT_EQ(gTimerId, nullptr);
    EXPECT_EQ(backend.GetClock().TimerCount(), 0u);
    StopGameTimer();
    backend.VirtualClock().AdvanceTo(1000);
    EXPECT_EQ(gTickCount.load(), 0u);
    WaitTicks(3);  // no timer: returns instead of hanging
}

} // namespace
