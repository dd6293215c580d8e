// A game timer that is not on the back end's clock: the game timer is
// started on one headless back end, then gPlatform names a second one,
// whose clock does not run it (as after a back end was replaced under a
// timer that was never stopped). A watchdog on the second clock ends any
// wait that would go on for ever: every 100 of its periods it moves the
// tick count far ahead, and it counts its periods, so a test sees whether
// a wait gave up by itself or spun. Gone with it: the timer stopped on its
// own clock, gPlatform and the tick count as before.
#pragma once

#include <atomic>
#include <cstdint>

#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Timer.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace TestSupport {

class StaleGameTimer {
public:
    StaleGameTimer()
    {
        ticksBefore_ = gTickCount.load();
        platformBefore_ = gPlatform;
        gPlatform = &timerBackend_;
        StartGameTimer();
        gPlatform = &backend;
        watchdogPeriods_ = 0;
        backend.GetClock().SetPeriodicTimer(33, Watchdog, nullptr);
    }
    ~StaleGameTimer()
    {
        gPlatform = &timerBackend_;
        StopGameTimer();
        gPlatform = platformBefore_;
        gTickCount.store(ticksBefore_);
    }
    StaleGameTimer(const StaleGameTimer&) = delete;
    StaleGameTimer& operator=(const StaleGameTimer&) = delete;

    // The watchdog's periods so far: 0 when no wait ran the clock on.
    static uint32_t WatchdogPeriods() { return watchdogPeriods_.load(); }

private:
    static void Watchdog(void*)
    {
        if (++watchdogPeriods_ % 100 == 0)
            gTickCount.fetch_add(1'000'000);
    }
    static inline std::atomic<uint32_t> watchdogPeriods_{0};

    TempFolders timerFolders_;
    Platform::HeadlessBackend timerBackend_{timerFolders_.Folders()};
    Platform::Backend* platformBefore_ = nullptr;
    uint32_t ticksBefore_ = 0;
    TempFolders folders_;

public:
    // The back end in gPlatform meanwhile, whose clock runs only the watchdog.
    Platform::HeadlessBackend backend{folders_.Folders()};
};

} // namespace TestSupport
