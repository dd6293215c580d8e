#include <gtest/gtest.h>

#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Timer.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/StaleGameTimer.h"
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
    EXPECT_FALSE(WaitTicks(3));  // no timer: gives up instead of hanging
}

// A game timer the back end's clock does not run never moves the count: a
// wait on it gives up at once, says so once, and runs no clock on.
TEST(TimerOffTheClock, AWaitGivesUpInsteadOfWaitingForEver)
{
    TestSupport::StaleGameTimer stale;
    ASSERT_NE(gTimerId, nullptr);
    EXPECT_FALSE(GameTimerRuns());
    const uint32_t start = gTickCount.load();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WaitTicks(3));
    EXPECT_FALSE(WaitUntilTick(start + 5));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "The game timer does not run: a wait for tick " + std::to_string(start + 3) +
                        " gives up at tick " + std::to_string(start) + ".\n");
    EXPECT_EQ(TestSupport::StaleGameTimer::WatchdogPeriods(), 0u);
    EXPECT_EQ(stale.backend.VirtualClock().NowMs(), 0u);
    EXPECT_EQ(gTickCount.load(), start);
    // A wait already over needs no timer.
    EXPECT_TRUE(WaitTicks(0));
    EXPECT_TRUE(WaitUntilTick(start));
}

} // namespace
