// What the types are, and the check of an event record read from a file,
// on its bytes alone: the loads of a saved game ask it before anything of
// the game in play changes, so a record the game could not restore as it
// was is refused.
#include <string>

#include "Events/Event.h"
#include "GameSupport/Blob.h"
#include "Players/CharacterSave.h"

uint32_t EventTypeSide(uint32_t type)
{
    return type < kEventFirstHarmful ? EVENTSIDE_FAVOURABLE : EVENTSIDE_HARMFUL;
}

int IsLastingEventType(uint32_t type)
{
    return type == 1 || type == 2 || (type >= 5 && type <= 7) || (type >= 14 && type <= 24) ? 1 : 0;
}

uint32_t EventTypeDuration(uint32_t type)
{
    if (IsLastingEventType(type) == 0)
        return 0;
    return type == EVENT_LAIDUP ? kEventLaidUpRounds : kEventLastingRounds;
}

bool CanLoadEventRecord(const uint8_t* record, uint32_t holderIndex, std::string& error)
{
    const uint32_t type = GetU32(record + kEventRecordType);
    if (IsLastingEventType(type) == 0) {
        error = "an event is of type " + std::to_string(type) + ", which does not last";
        return false;
    }
    const auto ownerIndex = static_cast<int32_t>(GetU32(record + kEventRecordOwner));
    if (ownerIndex != kEventRecordNobody && ownerIndex != static_cast<int32_t>(holderIndex)) {
        error = "an event of " + SeatName(holderIndex) + " names " + SeatName(ownerIndex) + " as its owner";
        return false;
    }
    const uint32_t rounds = GetU32(record + kEventRecordRounds);
    const uint32_t duration = EventTypeDuration(type);
    if (rounds < 1 || rounds > duration + 1) {
        error = "an event of type " + std::to_string(type) + " has " + std::to_string(rounds) +
                " rounds left, not 1 to " + std::to_string(duration + 1);
        return false;
    }
    const uint32_t side = GetU32(record + kEventRecordSide);
    if (side != EventTypeSide(type)) {
        error = "an event of type " + std::to_string(type) + " stands on side " + std::to_string(side) +
                ", not " + std::to_string(EventTypeSide(type));
        return false;
    }
    return true;
}
