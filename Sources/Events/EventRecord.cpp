// The saved form of an active event, and the event made again from one.
#include <algorithm>
#include <string>

#include "Events/Event.h"
#include "GameSupport/Blob.h"
#include "Players/Player.h"

// The owner is stored as a seat index, since a pointer would mean nothing in a later run.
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

// An owner index outside the seats leaves the present owner alone. The type is not read, as the
// object was already made from it.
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

// The holder replaces whatever owner the record named. At least kEventRecordBytes must be readable
// at record, and the caller receives the new event.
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
