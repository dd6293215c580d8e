/*
 * Turns a tool into a fixed-size byte record and back. Save writes characters as indexes, since
 * pointers mean nothing in a later run. ToolFromRecord makes the tool from the kind word, then
 * Load fills in the rest. PlacedToolRecords hands both directions and the checks to the map as
 * callbacks.
 */
#include "Tools/ToolRecord.h"

#include <algorithm>

#include "GameSupport/Blob.h"
#include "Players/Player.h"

namespace {

int32_t IndexOf(const PLAYEROBJ* character)
{
    return character != nullptr ? static_cast<int32_t>(character->GetIndex()) : kToolRecordNobody;
}

// The character of a saved index (4 the heroine); null for none.
PLAYEROBJ* CharacterOf(int32_t index)
{
    return index >= 0 && index < kCharacterCount ? CharacterSlot(index) : nullptr;
}

} // namespace

TOOLRECORD TOOLOBJ::Save() const
{
    // Zeroed first, so the bytes between the fields are always 0.
    TOOLRECORD record{};
    uint8_t* r = record.data();
    PutU32(r + kToolRecordKind, kind);
    // Nobody, -1, is stored as 0xFFFFFFFF and cast back to -1 by Load.
    PutU32(r + kToolRecordUser, static_cast<uint32_t>(IndexOf(user)));
    PutU32(r + kToolRecordTarget, static_cast<uint32_t>(IndexOf(target)));
    PutU32(r + kToolRecordTurns, turnsLeft);
    for (uint32_t i = 0; i < 3; ++i)
        PutU32(r + kToolRecordPlace + 4 * i, placeData[i]);
    PutU32(r + kToolRecordPlaceState, placeData[3]);
    PutU32(r + kToolRecordRemoval, removalClass);
    return record;
}

void TOOLOBJ::Load(const TOOLRECORD& record)
{
    const uint8_t* r = record.data();
    // An index of no character leaves the new tool's own user in place, and likewise its target.
    if (PLAYEROBJ* who = CharacterOf(static_cast<int32_t>(GetU32(r + kToolRecordUser))))
        user = who;
    if (PLAYEROBJ* who = CharacterOf(static_cast<int32_t>(GetU32(r + kToolRecordTarget))))
        target = who;
    turnsLeft = GetU32(r + kToolRecordTurns);
    for (uint32_t i = 0; i < 3; ++i)
        placeData[i] = GetU32(r + kToolRecordPlace + 4 * i);
    placeData[3] = GetU32(r + kToolRecordPlaceState);
    removalClass = GetU32(r + kToolRecordRemoval);
}

TOOLOBJ* ToolFromRecord(const uint8_t* record)
{
    TOOLOBJ* tool = CreateTool(GetU32(record + kToolRecordKind));
    if (tool == nullptr)
        return nullptr;
    TOOLRECORD copy;
    // The pointer must lead to at least kToolRecordBytes readable bytes.
    std::copy(record, record + kToolRecordBytes, copy.begin());
    tool->Load(copy);
    return tool;
}

MAPTOOLFACTORY PlacedToolRecords()
{
    MAPTOOLFACTORY factory;
    factory.save = [](TOOLOBJ* tool, uint8_t* record) {
        const TOOLRECORD saved = tool->Save();
        std::copy(saved.begin(), saved.end(), record);
        return true;
    };
    factory.create = ToolFromRecord;
    factory.canLoad = CanLoadToolRecord;
    factory.canLoadOn = CanLoadPlacedToolRecord;
    factory.canStandOn = CanPlacedToolsStand;
    return factory;
}
