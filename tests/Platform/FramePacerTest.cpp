// The window's frames at the display's pace, on a clock of the test's own:
// the pacer's sleeps move it on, and a present that waits for the refresh
// moves it to the next refresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/FramePacer.h"

using Platform::FramePacer;

namespace {

constexpr FramePacer::Microseconds kPacerPeriod = FramePacer::kDefaultPeriod;

struct PacerClock {
    FramePacer::Microseconds now = 1'000'000;
    // The share of each sleep that is slept, in percent (a sleep that ends
    // early), and at least this much.
    int sleptPercent = 100;
    FramePacer::Microseconds leastSleep = 1;
    std::vector<FramePacer::Microseconds> sleeps;

    FramePacer::Timing Timing()
    {
        return FramePacer::Timing{[this] { return now; },
                                  [this](FramePacer::Microseconds us) {
                                      sleeps.push_back(us);
                                      now += std::max(leastSleep, us * sleptPercent / 100);
                                  }};
    }
};

// How a frame goes out: sent to the display or already shown there; and
// what the display's present does with a frame sent.
enum class PacedFrame { Sent, Unchanged };
enum class DisplayPresent { Returns, WaitsForRefresh, SaysItWaitsButReturns };

struct PacedDisplay {
    PacerClock clock;
    FramePacer pacer{clock.Timing()};
    DisplayPresent present = DisplayPresent::Returns;
    FramePacer::Microseconds work = 0;  // the game's drawing before each frame
    std::vector<FramePacer::Microseconds> out;  // when each frame went out

    explicit PacedDisplay(DisplayPresent how) : present(how)
    {
        pacer.SetDisplay(kPacerPeriod, how != DisplayPresent::Returns);
    }
    void Frame(PacedFrame kind)
    {
        clock.now += work;
        const bool sent = kind == PacedFrame::Sent;
        pacer.BeforeFrame(sent);
        if (sent && present == DisplayPresent::WaitsForRefresh)
            clock.now = (clock.now / kPacerPeriod + 1) * kPacerPeriod;
        pacer.AfterFrame(sent);
        out.push_back(clock.now);
    }
    // The shortest time between two frames that went out, from frame from.
    FramePacer::Microseconds ShortestGap(size_t from = 1) const
    {
        FramePacer::Microseconds least = UINT64_MAX;
        for (size_t i = std::max<size_t>(from, 1); i < out.size(); ++i)
            least = std::min(least, out[i] - out[i - 1]);
        return least;
    }
};

TEST(FramePacer, FramesInARowTakeAPeriodEachSentOrNot)
{
    struct Case {
        std::string name;
        DisplayPresent present;
        std::vector<PacedFrame> frames;
    };
    using enum PacedFrame;
    const std::vector<Case> cases = {
        {"sent", DisplayPresent::Returns, {Sent, Sent, Sent, Sent, Sent, Sent, Sent, Sent}},
        {"unchanged", DisplayPresent::Returns, {Unchanged, Unchanged, Unchanged, Unchanged, Unchanged, Unchanged}},
        {"mixed", DisplayPresent::Returns, {Sent, Unchanged, Unchanged, Sent, Sent, Unchanged, Sent}},
        {"sent, present waits", DisplayPresent::WaitsForRefresh, {Sent, Sent, Sent, Sent, Sent, Sent, Sent}},
        {"mixed, present waits", DisplayPresent::WaitsForRefresh, {Sent, Unchanged, Unchanged, Sent, Sent, Unchanged, Sent}},
    };
    for (const Case& c : cases) {
        for (FramePacer::Microseconds work : {FramePacer::Microseconds{0}, FramePacer::Microseconds{3'000}}) {
            SCOPED_TRACE(c.name + ", work " + std::to_string(work));
            PacedDisplay display(c.present);
            display.work = work;
            display.Frame(PacedFrame::Sent);
            for (PacedFrame f : c.frames)
                display.Frame(f);
            const size_t n = c.frames.size();
            // Each frame a period after the one before, and not two: a
            // present that waits for the refresh is not made to miss one.
            EXPECT_GE(display.out.back() - display.out.front(), n * kPacerPeriod);
            EXPECT_LT(display.out.back() - display.out.front(), n * kPacerPeriod + n * kPacerPeriod / 2);
            EXPECT_GE(display.ShortestGap(), kPacerPeriod);
            EXPECT_TRUE(display.pacer.PresentWaits() == (c.present == DisplayPresent::WaitsForRefresh));
        }
    }
}

TEST(FramePacer, WhatTheGameSpentCountsAndAFrameAfterAPauseGoesOutAtOnce)
{
    PacedDisplay display(DisplayPresent::Returns);
    display.Frame(PacedFrame::Sent);
    // Ten milliseconds of drawing: only the rest of the period is slept.
    display.clock.now += 10'000;
    display.Frame(PacedFrame::Sent);
    ASSERT_EQ(display.clock.sleeps.size(), 1U);
    EXPECT_EQ(display.clock.sleeps[0], kPacerPeriod - 10'000);
    // The main loop's frames, a tick of 33 ms apart, and a long pause:
    // nothing waits, and nothing is made up afterwards.
    for (FramePacer::Microseconds pause : {33'000U, 33'000U, 2'000'000U, 33'000U}) {
        display.clock.now += pause;
        display.Frame(PacedFrame::Unchanged);
        display.clock.now += 33'000;
        display.Frame(PacedFrame::Sent);
    }
    EXPECT_EQ(display.clock.sleeps.size(), 1U);
    // The first frame there ever is waits for nothing.
    PacedDisplay fresh(DisplayPresent::WaitsForRefresh);
    fresh.pacer.BeforeFrame(false);
    EXPECT_TRUE(fresh.clock.sleeps.empty());
}

TEST(FramePacer, ASleepThatEndsEarlyIsSleptAgain)
{
    for (int percent : {0, 50, 99}) {
        SCOPED_TRACE(percent);
        PacedDisplay display(DisplayPresent::Returns);
        display.clock.sleptPercent = percent;
        for (int i = 0; i < 10; ++i)
            display.Frame(i % 3 == 0 ? PacedFrame::Unchanged : PacedFrame::Sent);
        EXPECT_GE(display.ShortestGap(), kPacerPeriod);
        EXPECT_GE(display.out.back() - display.out.front(), 9 * kPacerPeriod);
    }
}

TEST(FramePacer, APresentThatDoesNotWaitForTheRefreshIsFoundOut)
{
    PacedDisplay display(DisplayPresent::SaysItWaitsButReturns);
    for (int i = 0; i <= FramePacer::kEarlyPresentsToDistrust; ++i)
        display.Frame(PacedFrame::Sent);
    EXPECT_FALSE(display.pacer.PresentWaits());
    // Until then frames went out at least half a period apart; from now on
    // a whole one.
    EXPECT_GE(display.ShortestGap(), kPacerPeriod / 2);
    const size_t from = display.out.size();
    for (int i = 0; i < 10; ++i)
        display.Frame(i % 4 == 3 ? PacedFrame::Unchanged : PacedFrame::Sent);
    EXPECT_GE(display.ShortestGap(from), kPacerPeriod);
}

TEST(FramePacer, APresentThatWaitsIsBelievedThroughSlowAndLateFrames)
{
    PacedDisplay display(DisplayPresent::WaitsForRefresh);
    // Frames close together, a slow one (most of a period spent drawing),
    // the main loop's ticks and frames after a pause, many times over.
    for (int round = 0; round < 20; ++round) {
        display.work = 0;
        for (int i = 0; i < 4; ++i)
            display.Frame(PacedFrame::Sent);
        display.work = kPacerPeriod * 2 / 3;
        display.Frame(PacedFrame::Sent);
        display.work = 33'000;
        display.Frame(PacedFrame::Sent);
        display.Frame(PacedFrame::Unchanged);
    }
    EXPECT_TRUE(display.pacer.PresentWaits());
    EXPECT_GE(display.ShortestGap(), kPacerPeriod);
}

} // namespace
