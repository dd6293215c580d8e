#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "GameSupport/PlatformAccess.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/AppGlobals.h"
#include "Shell/MainLoop.h"
#include "Shell/Screens.h"
#include "Support/ScreenFixture.h"
#include "Support/TempFolders.h"

using Platform::EventType;

namespace {

// What the test's start screen saw.
struct Observed {
    std::vector<uint32_t> stepTicks;
    std::vector<int32_t> redrawAllAtStep;
    std::vector<uint64_t> stepMs;  // the virtual clock at each step
    int enters = 0;
    int32_t redrawAllAtEnter = -1;
    uint32_t tickAtEnter = 0;
};
Observed gSeen;
// Per-test behaviour of the start screen's frame phase.
uint32_t (*gFrame)(uint32_t stepIndex) = nullptr;

uint32_t TestStart(STATEMACHINE* m)
{
    if (m->phase == SM_ENTER) {
        ++gSeen.enters;
        gSeen.redrawAllAtEnter = gRedrawAll;
        gSeen.tickAtEnter = gTickCount.load();
        return 1;
    }
    if (m->phase != SM_FRAME)
        return 1;
    m->request = 0;
    gSeen.stepTicks.push_back(gTickCount.load());
    gSeen.redrawAllAtStep.push_back(gRedrawAll);
    gSeen.stepMs.push_back(gPlatform->GetClock().NowMs());
    return gFrame != nullptr ? gFrame(static_cast<uint32_t>(gSeen.stepTicks.size() - 1)) : 1;
}

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSeen = Observed{};
        gFrame = nullptr;
        gPlatform = &backend;
        screen.emplace();
        StartGameTimer();
        screens.Register(TestStart, STATE_START);
        gAppActive = 1;
        gQuitRequested = 0;
        gRedrawAll = 0;
        gFrameTicks = 1;
        gNextTick = gTickCount.load() + gFrameTicks;
    }
    void TearDown() override
    {
        StopGameTimer();
        screen.reset();
        gPlatform = nullptr;
        gAppActive = 0;  // as after the program: nothing active
    }
    int Run() { return RunMainLoop(screens); }
    uint64_t Frames() { return backend.FrameStore().FrameCount(); }

    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    STATEMACHINE screens{kScreenMachineCapacity};
    std::optional<TestSupport::TestScreen> screen;
};

TEST_F(MainLoopTest, StartScreenIsEnteredOnceAfterTheWaitingMessages)
{
    // Two messages wait before the first pass: lose and regain the focus.
    backend.ScheduleAtTick(0, EventType::Activate, 0);
    backend.ScheduleAtTick(0, EventType::Activate, 1);
    backend.ScheduleAtTick(5, EventType::WindowClosed);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(gSeen.enters, 1);
    EXPECT_EQ(gSeen.redrawAllAtEnter, 1);  // both were handled first
    EXPECT_EQ(gSeen.tickAtEnter, 0u);
    // One step a tick from tick 1 until the window closed at tick 5.
    EXPECT_EQ(gSeen.stepTicks, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Frames(), 4u);
}

TEST_F(MainLoopTest, QuitRequestEndsTheLoopWithoutFurtherSteps)
{
    gFrame = [](uint32_t i) -> uint32_t {
        if (i == 2)
            gQuitRequested = 1;
        return 1;
    };
    backend.SetTickLimit(100);  // a safety net: the request must end it first
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(gSeen.stepTicks.size(), 3u);
    EXPECT_TRUE(backend.GetEvents().QuitPosted());
    EXPECT_LT(backend.GetClock().NowMs(), 100 * Platform::kScriptTickMs);
}

TEST_F(MainLoopTest, NoStepsWhileInactiveAndAPromptStepAfter)
{
    backend.ScheduleAt(5 * 33 + 10, Platform::Event{EventType::Activate, 0, 0});
    backend.ScheduleAt(20 * 33 + 10, Platform::Event{EventType::Activate, 1, 0});
    backend.ScheduleAtTick(23, EventType::WindowClosed);
    gFrame = [](uint32_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(), 0);
    // Steps at 1..5; none while inactive (ticks 6..20 went on counting);
    // the deadline has passed on re-activation, so a step follows at once.
    EXPECT_EQ(gSeen.stepTicks, (std::vector<uint32_t>{1, 2, 3, 4, 5, 20, 21, 22}));
    // Set on re-activation, so the first step after it sees it; cleared by
    // the frame that step presented.
    EXPECT_EQ(gSeen.redrawAllAtStep, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(gRedrawAll, 0);
}

TEST_F(MainLoopTest, LateStepBringsNoCatchUpSteps)
{
    static Platform::HeadlessBackend* clock;
    clock = &backend;
    gFrame = [](uint32_t i) -> uint32_t {
        if (i == 2)  // this step takes five ticks
            clock->VirtualClock().AdvanceTo(clock->VirtualClock().NowMs() + 5 * 33);
        return 1;
    };
    backend.ScheduleAtTick(12, EventType::WindowClosed);
    Run();
    EXPECT_EQ(gSeen.stepTicks, (std::vector<uint32_t>{1, 2, 3, 8, 9, 10, 11}));
}

TEST_F(MainLoopTest, StepThatReportsNoChangePresentsNothing)
{
    gFrame = [](uint32_t i) -> uint32_t {
        if (i == 1)
            gRedrawAll = 1;
        return i % 2 == 0 ? 1 : 0;
    };
    backend.ScheduleAtTick(5, EventType::WindowClosed);
    Run();
    ASSERT_EQ(gSeen.stepTicks.size(), 4u);
    EXPECT_EQ(Frames(), 2u);
    gFrame = nullptr;
}

TEST_F(MainLoopTest, ZeroFrameTicksStepsOnEveryPass)
{
    gFrameTicks = 0;
    gNextTick = gTickCount.load();
    backend.ScheduleAtTick(2, EventType::WindowClosed);
    Run();
    // Each headless frame costs a virtual millisecond and nothing else
    // passes between two steps: the loop never waits for a tick.
    EXPECT_GE(gSeen.stepTicks.size(), 60u);
    for (size_t i = 1; i < gSeen.stepMs.size(); ++i)
        ASSERT_LE(gSeen.stepMs[i] - gSeen.stepMs[i - 1], 1u) << "a wait before step " << i;
}

TEST_F(MainLoopTest, ModalPumpSeesTheQuitAndLeavesItForTheMainLoop)
{
    backend.ScheduleAtTick(0, EventType::WindowClosed);
    EXPECT_FALSE(PumpMessages());
    EXPECT_FALSE(PumpMessages());  // still there for the next loop
    EXPECT_TRUE(backend.GetEvents().QuitPosted());
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(gSeen.stepTicks.empty());
}

TEST_F(MainLoopTest, ModalPumpWaitsWhileInactive)
{
    backend.ScheduleAtTick(0, EventType::Activate, 0);
    backend.ScheduleAtTick(10, EventType::Activate, 1);
    EXPECT_TRUE(PumpMessages());
    EXPECT_EQ(gAppActive, 1);
    EXPECT_EQ(backend.GetClock().NowMs(), 330u);
}

} // namespace
