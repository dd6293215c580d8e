#include "Platform/Events.h"

namespace Platform {

bool Events::Peek()
{
    Pump(false);
    return HasQueued();
}

Event Events::Get()
{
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
