#include "GameSupport/Timer.h"

#include "GameSupport/PlatformAccess.h"

std::atomic<uint32_t> gTickCount{0};
uint32_t* gTimerId = nullptr;

void GameTimerProc(void*)
{
    gTickCount.fetch_add(1, std::memory_order_relaxed);
}

void StartGameTimer()
{
    if (gPlatform == nullptr)
        return;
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
    if (*gTimerId != 0 && gPlatform != nullptr)
        gPlatform->GetClock().KillTimer(*gTimerId);
    *gTimerId = 0;
    delete gTimerId;
    gTimerId = nullptr;
}

void WaitTicks(uint32_t n)
{
    const uint32_t target = gTickCount.load() + n;
    if (target <= gTickCount.load())
        return;
    // Without a running timer the count never moves: waiting would hang.
    if (gTimerId == nullptr || *gTimerId == 0 || gPlatform == nullptr)
        return;
    while (gTickCount.load() < target)
        gPlatform->GetEvents().WaitDeadline();
}
