/*
 * Counts game ticks from a periodic clock callback and lets callers sleep until a chosen count.
 * StartGameTimer registers GameTimerProc, which advances gTickCount; the waits compare that count
 * with their target, sleep between timer deadlines, and give up when GameTimerRuns finds no live
 * timer. gGiveUpTold holds back repeated messages until a start or stop clears it.
 */
#include "GameSupport/Timer.h"

#include <cstdio>

#include "GameSupport/PlatformAccess.h"

std::atomic<uint32_t> gTickCount{0};
uint32_t* gTimerId = nullptr;

namespace {

// A wait gave up since the timer was last started or stopped: it was said.
bool gGiveUpTold = false;

bool GiveUp(uint32_t target)
{
    if (!gGiveUpTold)
        std::fprintf(stderr, "The game timer does not run: a wait for tick %u gives up at tick %u.\n",
                     static_cast<unsigned>(target), static_cast<unsigned>(gTickCount.load()));
    gGiveUpTold = true;
    return false;
}

} // namespace

void GameTimerProc(void*)
{
    gTickCount.fetch_add(1, std::memory_order_relaxed);
}

void StartGameTimer()
{
    if (gPlatform == nullptr)
        return;
    gGiveUpTold = false;
    gTimerId = new uint32_t(0);
    *gTimerId = gPlatform->GetClock().SetPeriodicTimer(kTickMs, GameTimerProc, gTimerId);
    if (*gTimerId == 0) {
        gPlatform->GetDialogs().MessageBox("ERROR", "Error in setting TIMER");
        return;
    }
    gTickCount.store(0);
}

void StopGameTimer()
{
    if (gTimerId == nullptr)
        return;
    gGiveUpTold = false;
    if (*gTimerId != 0 && gPlatform != nullptr)
        gPlatform->GetClock().KillTimer(*gTimerId);
    *gTimerId = 0;
    delete gTimerId;
    gTimerId = nullptr;
}

bool GameTimerRuns()
{
    return gTimerId != nullptr && *gTimerId != 0 && gPlatform != nullptr &&
           gPlatform->GetClock().Runs(*gTimerId, GameTimerProc, gTimerId);
}

bool WaitUntilTick(uint32_t target)
{
    // The unsigned difference read as signed survives the counter's wrap: target 5 with the count
    // at 0xFFFFFFFE gives 7, so the wait goes on.
    while (static_cast<int32_t>(target - gTickCount.load()) > 0) {
        // Asked again on each round, because a timer lost during the wait would leave the count
        // below target for good.
        if (!GameTimerRuns())
            return GiveUp(target);
        gPlatform->GetEvents().WaitDeadline();
    }
    return true;
}

bool WaitTicks(uint32_t n)
{
    return n == 0 || WaitUntilTick(gTickCount.load() + n);
}
