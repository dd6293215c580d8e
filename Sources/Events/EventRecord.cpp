// The saved form of an active event, and the check of one read from a file:
// the loads of a saved game ask it before anything of the game in play
// changes, so a record the game could not restore faithfully is refused.
#include <algorithm>
#include <string>

#include "Events/Event.h"
#include "GameSupport/Blob.h"
#include "Players/Player.h"

EVENTRECORD EVENTOBJ::Save() const
{
    EVENTRECORD record{};
    uint8_t* r = record.data();
    const int32_t ownerIndex = owner != nullptr ? static_cast<int32_t>(owner->GetIndex()) : kEventRecordNobody;
    PutU32(r + kEventRecordType, type);
    PutU32(r + kEventRecordOwner, static_cast<uint32_t>(ownerIndex));
    PutU32(r + kEventRecordRounds, roundsLeft);
    PutU32(r + kEventRecordSide, side);
    return record;
}

void EVENTOBJ::Load(const EVENTRECORD& record)
{
    const uint8_t* r = record.data();
    const auto ownerIndex = static_cast<int32_t>(GetU32(r + kEventRecordOwner));
    if (ownerIndex >= 0 && ownerIndex < kCharacterCount)
        owner = CharacterSlot(ownerIndex);
    roundsLeft = GetU32(r + kEventRecordRounds);
    side = GetU32(r + kEventRecordSide);
    ShowRounds();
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
        error = "an event of character " + std::to_string(holderIndex) + " names character " +
                std::to_string(ownerIndex) + " as its owner";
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

EVENTOBJ* EventFromRecord(const uint8_t* record, PLAYEROBJ* holder)
{
    EVENTOBJ* event = CreateEvent(GetU32(record + kEventRecordType));
    if (event == nullptr)
        return nullptr;
    EVENTRECORD copy{};
    std::copy(record, record + kEventRecordBytes, copy.begin());
    event->Load(copy);
    event->SetOwner(holder);
    return event;
}
