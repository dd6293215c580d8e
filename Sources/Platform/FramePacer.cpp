#include "Platform/FramePacer.h"

#include <chrono>
#include <thread>
#include <utility>

namespace Platform {

FramePacer::Timing FramePacer::SteadyTiming()
{
    return Timing{[] {
                      return static_cast<Microseconds>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                           std::chrono::steady_clock::now().time_since_epoch())
                                                           .count());
                  },
                  [](Microseconds us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }};
}

FramePacer::FramePacer(Timing timing) : timing_(std::move(timing)) {}

void FramePacer::SetDisplay(Microseconds period, bool presentWaits)
{
    period_ = period > 0 ? period : kDefaultPeriod;
    presentWaits_ = presentWaits;
    earlyPresents_ = 0;
}

void FramePacer::WaitUntil(Microseconds target)
{
    // A sleep may end a little early (whole milliseconds, a signal): sleep
    // again for what is left.
    for (Microseconds now = Now(); now < target; now = Now())
        timing_.sleep(target - now);
}

void FramePacer::BeforeFrame(bool sent)
{
    const bool refreshWaits = sent && presentWaits_;
    if (hasLast_)
        WaitUntil(last_ + (refreshWaits ? period_ / 2 : period_));
    const Microseconds now = Now();
    // Whether a present that waits for the refresh must wait now: the frame
    // comes well within a period of the last one.
    soon_ = hasLast_ && now - last_ < period_ * 3 / 4;
    if (!refreshWaits) {
        last_ = now;
        hasLast_ = true;
    }
}

void FramePacer::AfterFrame(bool sent)
{
    if (!sent || !presentWaits_)
        return;
    const Microseconds now = Now();
    if (soon_) {
        // Waiting for the refresh, the present would have ended about a
        // period after the last frame went out.
        if (now - last_ < period_ * 3 / 4) {
            if (++earlyPresents_ >= kEarlyPresentsToDistrust)
                presentWaits_ = false;
        } else {
            earlyPresents_ = 0;
        }
    }
    last_ = now;
    hasLast_ = true;
}

} // namespace Platform
