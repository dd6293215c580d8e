/*
 * Hands the game's loops the events that Pump, implemented by the back end, puts in the queue, and
 * answers a posted quit only once that queue is empty.
 */
#include "Platform/Events.h"

#include <algorithm>

namespace Platform {

bool Events::Peek()
{
    Pump(false);
    return HasQueued();
}

bool Events::TakeInSeeingClose()
{
    Pump(false);
    return quitPosted_ ||
           std::any_of(queue_.begin(), queue_.end(), [](const Event& e) { return e.type == EventType::WindowClosed; });
}

Event Events::Get()
{
    // A posted quit must not block here.
    if (queue_.empty() && !quitPosted_)
        Pump(true);
    if (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        return e;
    }
    return Event{EventType::Quit, quitCode_, 0};
}

void Events::PostQuit(int exitCode)
{
    if (quitPosted_)
        return;
    quitPosted_ = true;
    quitCode_ = exitCode;
}

} // namespace Platform
