// The clock: monotonic milliseconds and periodic timers.
//
// Timers never run on a thread of their own: the clock fires every due timer
// on the main thread whenever the game polls events or waits, so callbacks
// never race the game. A timer that fell behind (the game was busy) is fired
// once for every period that elapsed, so counters driven by it still follow
// real (or virtual) time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// A calendar date: month 1..12, day 1..31, weekday 0 (Sunday) .. 6.
struct CalendarDate {
    int year;
    int month;
    int day;
    int weekday;
};

// The date of a count of seconds since the epoch, in UTC.
CalendarDate UtcDate(int64_t seconds);

class Clock {
public:
    using TimerProc = void (*)(void* user);

    virtual ~Clock() = default;

    // Milliseconds since the back end started (virtual in the headless one).
    virtual uint64_t NowMs() = 0;
    // Seconds since the epoch, for seeding and for the calendar's real date.
    virtual int64_t WallSeconds() = 0;
    // Today's date where the player is. By default the wall seconds read as
    // UTC, so that a headless run gives the same date anywhere.
    virtual CalendarDate LocalDate() { return UtcDate(WallSeconds()); }

    // Starts a periodic timer; returns its id (never 0), or 0 on failure.
    uint32_t SetPeriodicTimer(uint32_t periodMs, TimerProc proc, void* user);
    // Stops a timer; unknown ids are ignored.
    void KillTimer(uint32_t id);
    // True while this clock runs the timer of that id with that callback and
    // user value: a caller's own timer, not one of another clock's or one
    // that took over a freed id.
    bool Runs(uint32_t id, TimerProc proc, const void* user) const;
    // Fires every timer whose deadline has passed, as often as it is due.
    void RunDueTimers();
    // The earliest pending timer deadline, or UINT64_MAX when none runs.
    uint64_t NextDeadline() const;
    size_t TimerCount() const { return timers_.size(); }

protected:
    // Tests: the clock refuses new timers, as a timer device that failed.
    bool refuseTimers_ = false;

private:
    struct Timer {
        uint32_t id;
        uint32_t periodMs;
        uint64_t due;
        TimerProc proc;
        void* user;
    };
    std::vector<Timer> timers_;
    uint32_t nextId_ = 1;
};

} // namespace Platform
