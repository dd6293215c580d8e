// The tool base: its count-down, the states its start modes enter, and the
// frame loop that runs it to its end within 450 steps.
#include <gtest/gtest.h>

#include "GameSupport/EngineValues.h"
#include "Shell/AppGlobals.h"
#include "Support/StaleGameTimer.h"
#include "Tools/TestTool.h"

using TestSupport::TestTool;

namespace {

TEST(ToolTest, CountDownTakesOneTurnOffUnlessTenOrMoreRemain)
{
    struct Case {
        uint32_t turns;
        int answer;
        uint32_t after;
    } const cases[] = {{1, 0, 0}, {2, 1, 1}, {9, 1, 8}, {10, 1, 10}, {25, 1, 25}, {0, 0, 0}};
    for (const Case& c : cases) {
        auto* tool = new TestTool;
        tool->SetTurnsLeft(c.turns);
        EXPECT_EQ(tool->CountDown(), c.answer) << c.turns;
        EXPECT_EQ(tool->GetTurnsLeft(), c.after) << c.turns;
        tool->Delete(1);
    }
}

TEST(ToolTest, EachStartModeEntersItsStateAndAnUnknownModeChangesNothing)
{
    struct Case {
        uint32_t mode;
        int answer;
        uint32_t state;
    } const cases[] = {{TOOLSTART_USE, 1, TOOLSTATE_INTRO},
                       {TOOLSTART_EXPIRE, 1, TOOLSTATE_EXPIRE},
                       {TOOLSTART_BLOCKING, 1, TOOLSTATE_BLOCKING}};
    for (const Case& c : cases) {
        auto* tool = new TestTool;
        EXPECT_EQ(tool->Start(c.mode), c.answer);
        EXPECT_EQ(tool->GetStartMode(), c.mode);
        EXPECT_EQ(tool->GetMachine()->CurrentId(), c.state);
        EXPECT_EQ(tool->Start(3), 0);
        EXPECT_EQ(tool->GetStartMode(), c.mode);
        EXPECT_EQ(tool->GetMachine()->CurrentId(), c.state);
        tool->Delete(1);
    }
}

TEST(ToolTest, TheBaseUseRunEndsWithoutAnIntroAnimation)
{
    auto* tool = new TestTool;
    tool->Start(TOOLSTART_USE);
    EXPECT_NE(tool->Step(), 0u);
    tool->Delete(1);
}

TEST(ToolTest, RunSequenceStopsAtTheEndOfTheRunOrAfter450Steps)
{
    gFrameTicks = 0;
    struct Case {
        uint32_t expirySteps;
        uint32_t framesRun;
    } const cases[] = {{1, 1}, {7, 7}, {450, 450}, {100000, 450}};
    for (const Case& c : cases) {
        auto* tool = new TestTool({}, c.expirySteps);
        tool->Start(TOOLSTART_EXPIRE);
        EXPECT_EQ(tool->RunSequence(), 1);
        EXPECT_EQ(tool->expiryFrames, c.framesRun) << c.expirySteps;
        tool->Delete(1);
    }
}

// At the game's speed, with a game timer the clock does not run (the count
// cannot move), the sequence plays its steps without waiting and ends, as
// it does at the fastest speed, instead of waiting for the next tick for
// ever.
TEST(ToolTest, RunSequenceEndsWhenTheGameTimerIsOffTheClock)
{
    TestSupport::StaleGameTimer stale;
    gFrameTicks = 1;
    gAppActive = 1;  // the window's messages are handled as in the main loop
    testing::internal::CaptureStderr();
    auto* tool = new TestTool({}, 7);
    tool->Start(TOOLSTART_EXPIRE);
    EXPECT_EQ(tool->RunSequence(), 1);
    EXPECT_EQ(tool->expiryFrames, 7u);
    tool->Delete(1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("The game timer does not run"), std::string::npos);
    EXPECT_EQ(TestSupport::StaleGameTimer::WatchdogPeriods(), 0u);
    gAppActive = 0;
}

TEST(ToolTest, DeleteWithoutBitZeroReleasesTheMachineOnly)
{
    auto* tool = new TestTool;
    tool->Delete(0);
    EXPECT_EQ(tool->GetMachine(), nullptr);
    EXPECT_EQ(tool->Start(TOOLSTART_USE), 0);
    tool->Delete(1);
}

} // namespace
