// The check of a tool record read from a file, on its bytes alone: the
// loads of a saved game ask it before anything of the game in play changes.
// A record passes only as the game writes it: a timed tool on the character
// it settled on, a barrier on the road cell it was put on.
#include <set>
#include <string>
#include <utility>

#include "GameSupport/Blob.h"
#include "Map/Map.h"
#include "Players/CharacterSave.h"
#include "Players/Player.h"
#include "Tools/BoardTools.h"
#include "Tools/ToolKinds.h"
#include "Tools/ToolRecord.h"

namespace {

bool IndexFits(const uint8_t* record, uint32_t at, const char* whose, std::string& error)
{
    const auto index = static_cast<int32_t>(GetU32(record + at));
    if (index >= kToolRecordNobody && index < kCharacterCount)
        return true;
    error = "a tool's " + std::string(whose) + " is " + SeatName(index) + ", not a character of the game";
    return false;
}

constexpr uint32_t kBarrierKind = 22;
// The barrier's place state: across a road along y, or along x.
constexpr uint32_t kAcrossY = 0, kAcrossX = 1;

int32_t Word(const uint8_t* record, uint32_t at)
{
    return static_cast<int32_t>(GetU32(record + at));
}

std::string KindName(uint32_t kind)
{
    return "a tool of kind " + std::to_string(kind);
}

// The user is a player 0-3: only they use tools.
bool UserIsPlayer(const uint8_t* record, std::string& error)
{
    if (const int32_t user = Word(record, kToolRecordUser); user < 0 || user >= kPlayerCount) {
        error = "a lasting tool's user is " + SeatName(user) + ", not PLAYER 1 to 4";
        return false;
    }
    return true;
}

// Turns left within the kind's duration, at least one: a tool whose turns
// ran out is gone.
bool TurnsFit(const uint8_t* record, std::string& error)
{
    const uint32_t kind = GetU32(record + kToolRecordKind);
    const uint32_t duration = ToolConstants(kind)->duration;
    if (const uint32_t turns = GetU32(record + kToolRecordTurns); turns < 1 || turns > duration) {
        error = KindName(kind) + " has " + std::to_string(turns) + " turns left, not 1 to " + std::to_string(duration);
        return false;
    }
    return true;
}

// The removal class the kind's constructor gives; nothing changes it.
bool RemovalClassFits(const uint8_t* record, std::string& error)
{
    const uint32_t kind = GetU32(record + kToolRecordKind);
    const uint32_t own = kToolRemovalAll | ToolConstants(kind)->removalBits;
    if (const uint32_t removal = GetU32(record + kToolRecordRemoval); removal != own) {
        error = KindName(kind) + " has removal class " + std::to_string(removal) + ", not its own " +
                std::to_string(own);
        return false;
    }
    return true;
}

// The place data's three words of the cell, then the place state.
constexpr uint32_t kPlaceWords[] = {kToolRecordPlace, kToolRecordPlace + 4, kToolRecordPlace + 8,
                                    kToolRecordPlaceState};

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
    if (kind == kBarrierKind && GetU32(record + kToolRecordPlaceState) > kAcrossX) {
        error = "a barrier's axis is " + std::to_string(GetU32(record + kToolRecordPlaceState)) + ", not 0 or 1";
        return false;
    }
    return true;
}

bool CanLoadActiveToolRecord(const uint8_t* record, uint32_t holder, std::string& error)
{
    if (!CanLoadToolRecord(record, error))
        return false;
    const uint32_t kind = GetU32(record + kToolRecordKind);
    if (!IsTimedToolKind(kind)) {
        error = KindName(kind) + " never lasts on a character (only kinds 0 to 5 and 21 do)";
        return false;
    }
    if (!UserIsPlayer(record, error))
        return false;
    // A timed tool is attached to the character it settles on, its target.
    if (const int32_t target = Word(record, kToolRecordTarget); target != static_cast<int32_t>(holder)) {
        error = KindName(kind) + " held by " + SeatName(holder) + " has " + SeatName(target) + " as its target";
        return false;
    }
    if (!TurnsFit(record, error))
        return false;
    for (uint32_t at : kPlaceWords)
        if (const uint32_t word = GetU32(record + at); word != 0) {
            error = KindName(kind) + " held by a character has place data " + std::to_string(word) + " (at byte " +
                    std::to_string(at) + "), though it is not placed";
            return false;
        }
    return RemovalClassFits(record, error);
}

bool CanLoadPlacedToolRecord(const uint8_t* record, int32_t x, int32_t y, std::string& error)
{
    const uint32_t kind = GetU32(record + kToolRecordKind);
    if (kind != kBarrierKind) {
        error = KindName(kind) + " is never placed on the board (only barriers, kind 22, are)";
        return false;
    }
    if (!UserIsPlayer(record, error))
        return false;
    // Its user put it down and is its target too.
    if (const int32_t target = Word(record, kToolRecordTarget); target != Word(record, kToolRecordUser)) {
        error = "a barrier placed by " + SeatName(Word(record, kToolRecordUser)) + " has " + SeatName(target) +
                " as its target";
        return false;
    }
    if (!TurnsFit(record, error))
        return false;
    const int32_t cellX = Word(record, kToolRecordPlace);
    const int32_t cellY = Word(record, kToolRecordPlace + 4);
    if (cellX != x || cellY != y) {
        error = "a barrier names cell (" + std::to_string(cellX) + ", " + std::to_string(cellY) + ")";
        return false;
    }
    if (const uint32_t spare = GetU32(record + kToolRecordPlace + 8); spare != 0) {
        error = "a barrier's spare place word is " + std::to_string(spare) + ", not 0";
        return false;
    }
    return RemovalClassFits(record, error);
}

bool CanPlacedToolsStand(const MAPSAVECONTENT& content, MAPOBJ& board, std::string& error)
{
    // The cells of the barriers on the board, by axis.
    std::set<std::pair<int32_t, int32_t>> taken, across[2];
    for (const MAPSAVETOOL& t : content.tools) {
        // Off the board: the load skips it.
        if (board.GetCellItems(t.x, t.y) == nullptr)
            continue;
        const std::string on = "on cell (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ") a barrier ";
        const uint32_t axis = GetU32(t.record.data() + kToolRecordPlaceState);
        if (!IsBarrierGround(board, t.x, t.y)) {
            error = on + "stands where no barrier is put: not a free road outside the board's areas 1 and 3";
            return false;
        }
        if (axis == kAcrossX ? !RoadRunsAlongX(board, t.x, t.y) : !RoadRunsAlongY(board, t.x, t.y)) {
            error = on + "stands across a road along " + (axis == kAcrossX ? "x" : "y") +
                    ", which does not run straight through the cell that way";
            return false;
        }
        if (!taken.insert({t.x, t.y}).second) {
            error = on + "stands where another tool stands";
            return false;
        }
        across[axis].insert({t.x, t.y});
    }
    // None stands beside another across the same road: the second put
    // down would have been refused.
    for (const auto& [x, y] : across[kAcrossX])
        if (across[kAcrossX].count({x + 1, y}) != 0) {
            error = "the barriers on cells (" + std::to_string(x) + ", " + std::to_string(y) + ") and (" +
                    std::to_string(x + 1) + ", " + std::to_string(y) + ") stand side by side across one road";
            return false;
        }
    for (const auto& [x, y] : across[kAcrossY])
        if (across[kAcrossY].count({x, y + 1}) != 0) {
            error = "the barriers on cells (" + std::to_string(x) + ", " + std::to_string(y) + ") and (" +
                    std::to_string(x) + ", " + std::to_string(y + 1) + ") stand side by side across one road";
            return false;
        }
    // Nothing lies on a barrier's cell: items and marks are never put there,
    // nor a barrier on them.
    for (const MAPSAVEITEM& item : content.items)
        if (taken.count({item.x, item.y}) != 0) {
            error = "a road item lies on the barrier's cell (" + std::to_string(item.x) + ", " +
                    std::to_string(item.y) + ")";
            return false;
        }
    for (const MAPSAVEMARK& mark : content.marks)
        if (taken.count({mark.x, mark.y}) != 0) {
            error = "a road mark lies on the barrier's cell (" + std::to_string(mark.x) + ", " +
                    std::to_string(mark.y) + ")";
            return false;
        }
    return true;
}
