// The instant event types' half of the factory.
#include "Events/Event.h"

EVENTOBJ* CreateInstantEvent(uint32_t)
{
    return nullptr;
}
