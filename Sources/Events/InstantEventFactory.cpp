// The instant event types' half of the factory.
#include <new>

#include "Events/InstantEvents.h"

namespace {

// One function per type, all with the same signature, so that the table can hold them. When memory
// runs out it returns null instead of throwing.
template <class T>
EVENTOBJ* MakeInstant()
{
    return new (std::nothrow) T;
}

using MAKER = EVENTOBJ* (*)();

// The position is the type number: EVENTCUREOBJ stands at 10 and EVENTRELOCATEOBJ at 30. A null
// marks a type that is not instant, so an entry must never be dropped or moved.
constexpr MAKER kInstantMakers[kEventTypeCount] = {
    MakeInstant<EVENTGETTOOLOBJ>,       nullptr,
    nullptr,                            MakeInstant<EVENTGAINLANDOBJ>,
    MakeInstant<EVENTRAISEBUILDINGOBJ>, nullptr,
    nullptr,                            nullptr,
    MakeInstant<EVENTMONEYCHANGEOBJ>,   MakeInstant<EVENTINTERESTUPOBJ>,
    MakeInstant<EVENTCUREOBJ>,          MakeInstant<EVENTNOEFFECTOBJ>,
    MakeInstant<EVENTBUILDINGMONEYOBJ>, MakeInstant<EVENTTOOLSALEOBJ>,
    nullptr,                            nullptr,
    nullptr,                            nullptr,
    nullptr,                            nullptr,
    nullptr,                            nullptr,
    nullptr,                            nullptr,
    nullptr,                            MakeInstant<EVENTMONEYLOSSOBJ>,
    MakeInstant<EVENTLOSETOOLOBJ>,      MakeInstant<EVENTDISASTEROBJ>,
    MakeInstant<EVENTINTERESTDOWNOBJ>,  MakeInstant<EVENTPROPERTYTAXOBJ>,
    MakeInstant<EVENTRELOCATEOBJ>,      MakeInstant<EVENTBANKCLOSEDOBJ>,
    MakeInstant<EVENTUPKEEPOBJ>,        MakeInstant<EVENTRELOADOBJ>,
    MakeInstant<EVENTSHAREMONEYOBJ>,
};

} // namespace

// The range is tested before the table is read; a type out of range or with a null entry gives
// null.
EVENTOBJ* CreateInstantEvent(uint32_t type)
{
    return type < kEventTypeCount && kInstantMakers[type] != nullptr ? kInstantMakers[type]() : nullptr;
}
