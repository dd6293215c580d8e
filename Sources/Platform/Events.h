// The event queue between the back end and the game's message loops.
//
// It keeps the message-loop shape the game expects: look whether anything is
// waiting, fetch it, post a quit. A posted quit is sticky: once posted, every
// fetch after the waiting events answers Quit again, so no modal loop can
// swallow it before the main loop sees it.
#pragma once

#include <cstdint>
#include <deque>

namespace Platform {

enum class EventType {
    Quit,          // the posted quit message; carries the exit code
    WindowClosed,  // the window was closed by the player
    Activate,      // focus gained (code 1) or lost (code 0)
    KeyDown,       // code: keyboard scan code (extended keys + 0x80)
    KeyUp,
};

struct Event {
    EventType type = EventType::Quit;
    int32_t code = 0;
    uint64_t timeMs = 0;
};

class Events {
public:
    virtual ~Events() = default;

    // True when an event (or the posted quit) is waiting; never blocks.
    bool Peek();
    // Takes the next event, blocking until there is one.
    Event Get();
    // Takes in what the back end has without waiting, so that the window
    // keeps answering while the game waits on something else; true when
    // the window's closing (or the quit) waits in the queue.
    bool TakeInSeeingClose();
    // Posts the quit message with an exit code; a second post is ignored.
    void PostQuit(int exitCode);
    bool QuitPosted() const { return quitPosted_; }
    int QuitCode() const { return quitCode_; }

    // Sleeps until an event arrives or the clock's next timer is due, then
    // fires the due timers. Used by loops that wait for the next tick.
    virtual void WaitEventOrDeadline() = 0;
    // Sleeps until the clock's next timer is due, whatever events wait (they
    // stay queued), then fires the due timers. Used by waits that handle no
    // messages. Returns at once when no timer runs.
    virtual void WaitDeadline() = 0;

protected:
    // Moves whatever the back end has into the queue and fires due timers;
    // when block is set, waits until at least one event arrived.
    virtual void Pump(bool block) = 0;
    void Push(const Event& e) { queue_.push_back(e); }
    bool HasQueued() const { return !queue_.empty() || quitPosted_; }

private:
    std::deque<Event> queue_;
    bool quitPosted_ = false;
    int quitCode_ = 0;
};

} // namespace Platform
