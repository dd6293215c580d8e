#include "Platform/Clock.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace Platform {

CalendarDate UtcDate(int64_t seconds)
{
    const auto t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (gmtime_r(&t, &parts) == nullptr)
        return CalendarDate{1970, 1, 1, 4};
    return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_wday};
}

uint32_t Clock::SetPeriodicTimer(uint32_t periodMs, TimerProc proc, void* user)
{
    if (periodMs == 0 || proc == nullptr || refuseTimers_)
        return 0;
    uint32_t id = nextId_++;
    if (nextId_ == 0)
        nextId_ = 1;
    timers_.push_back(Timer{id, periodMs, NowMs() + periodMs, proc, user});
    return id;
}

void Clock::KillTimer(uint32_t id)
{
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool Clock::Runs(uint32_t id, TimerProc proc, const void* user) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.id == id && t.proc == proc && t.user == user; });
}

void Clock::RunDueTimers()
{
    const uint64_t now = NowMs();
    // Fire in deadline order across all timers, so two timers keep their
    // relative order however far behind the game fell. A callback may kill
    // timers, so look each one up again by id.
    for (;;) {
        auto due = std::min_element(timers_.begin(), timers_.end(),
                                    [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (due == timers_.end() || due->due > now)
            return;
        due->due += due->periodMs;
        TimerProc proc = due->proc;
        void* user = due->user;
        proc(user);
    }
}

uint64_t Clock::NextDeadline() const
{
    uint64_t next = std::numeric_limits<uint64_t>::max();
    for (const Timer& t : timers_)
        next = std::min(next, t.due);
    return next;
}

} // namespace Platform
