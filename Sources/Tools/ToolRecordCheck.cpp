// The check of a tool record read from a file, on its bytes alone: the
// loads of a saved game ask it before anything of the game in play changes.
#include <string>

#include "GameSupport/Blob.h"
#include "Players/Player.h"
#include "Tools/ToolRecord.h"

namespace {

bool IndexFits(const uint8_t* record, uint32_t at, const char* whose, std::string& error)
{
    const auto index = static_cast<int32_t>(GetU32(record + at));
    if (index >= kToolRecordNobody && index < kCharacterCount)
        return true;
    error = "a tool's " + std::string(whose) + " is character " + std::to_string(index) + ", not -1 to 4";
    return false;
}

constexpr uint32_t kBarrierKind = 22;

} // namespace

bool CanLoadToolRecord(const uint8_t* record, std::string& error)
{
    const uint32_t kind = GetU32(record + kToolRecordKind);
    if (kind >= kToolKindCount) {
        error = "a tool is of kind " + std::to_string(kind) + ", not 0 to 28";
        return false;
    }
    if (!IndexFits(record, kToolRecordUser, "user", error) || !IndexFits(record, kToolRecordTarget, "target", error))
        return false;
    // A barrier stands across one of the two road axes.
    if (kind == kBarrierKind && GetU32(record + kToolRecordPlaceState) > 1) {
        error = "a barrier's axis is " + std::to_string(GetU32(record + kToolRecordPlaceState)) + ", not 0 or 1";
        return false;
    }
    return true;
}

bool CanLoadActiveToolRecord(const uint8_t* record, std::string& error)
{
    if (!CanLoadToolRecord(record, error))
        return false;
    const uint32_t kind = GetU32(record + kToolRecordKind);
    if (!IsTimedToolKind(kind)) {
        error = "a tool of kind " + std::to_string(kind) +
                " never lasts on a character (only kinds 0 to 5 and 21 do)";
        return false;
    }
    if (const auto user = static_cast<int32_t>(GetU32(record + kToolRecordUser)); user < 0 || user >= kPlayerCount) {
        error = "a lasting tool's user is character " + std::to_string(user) + ", not a player 0 to 3";
        return false;
    }
    if (const uint32_t turns = GetU32(record + kToolRecordTurns); turns < 1 || turns > kTimedToolTurns) {
        error = "a tool of kind " + std::to_string(kind) + " has " + std::to_string(turns) + " turns left, not 1 to " +
                std::to_string(kTimedToolTurns);
        return false;
    }
    return true;
}

bool CanLoadPlacedToolRecord(const uint8_t* record, int32_t x, int32_t y, std::string& error)
{
    if (GetU32(record + kToolRecordKind) != kBarrierKind)
        return true;
    const auto cellX = static_cast<int32_t>(GetU32(record + kToolRecordPlace));
    const auto cellY = static_cast<int32_t>(GetU32(record + kToolRecordPlace + 4));
    if (cellX == x && cellY == y)
        return true;
    error = "a barrier names cell (" + std::to_string(cellX) + ", " + std::to_string(cellY) + ")";
    return false;
}
