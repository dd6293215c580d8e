// Frames at the display's pace. A frame shown by flipping pages waits for
// the display's next refresh, so a loop that presents frames of its own (a
// scroll, a fade, a panel sliding in) takes a refresh per frame however fast
// the machine draws. The window keeps that pace with this pacer: every frame
// it is given, also one it does not send on because the display already
// shows it, goes out at least one refresh period after the one before. A
// frame that comes after a longer pause goes out at once, and nothing is
// made up for later.
//
// Where the display's present waits for the refresh itself (vsync), a frame
// sent to it is only held back to half a period, and the present does the
// rest; a present that says it waits but keeps returning early (some
// drivers and virtual displays do) is found out after a few frames, and the
// pacer then keeps the whole period itself.
#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

class FramePacer {
public:
    using Microseconds = uint64_t;
    // The time (monotonic) and a sleep; the real ones by default.
    struct Timing {
        std::function<Microseconds()> now;
        std::function<void(Microseconds)> sleep;
    };
    static Timing SteadyTiming();

    static constexpr Microseconds kDefaultPeriod = 1'000'000 / 60;
    // Presents in a row that returned too early before their wait for the
    // refresh is no longer believed.
    static constexpr int kEarlyPresentsToDistrust = 6;

    explicit FramePacer(Timing timing = SteadyTiming());

    // The period of one refresh, and whether the display's present waits
    // for the next refresh.
    void SetDisplay(Microseconds period, bool presentWaits);
    Microseconds Period() const { return period_; }
    bool PresentWaits() const { return presentWaits_; }

    // Before a frame goes out; sent is false for a frame the display
    // already shows (nothing is handed to it). Waits as long as the pace
    // asks.
    void BeforeFrame(bool sent);
    // After the frame went out.
    void AfterFrame(bool sent);

private:
    Microseconds Now() const { return timing_.now(); }
    void WaitUntil(Microseconds target);

    Timing timing_;
    Microseconds period_ = kDefaultPeriod;
    bool presentWaits_ = false;
    bool hasLast_ = false;
    Microseconds last_ = 0;  // when the last frame went out
    bool soon_ = false;      // the frame going out came well within a period of the last
    int earlyPresents_ = 0;
};

} // namespace Platform
