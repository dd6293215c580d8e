// The character's saved form: the fixed part written and read field by
// field through one list of the fields, so the two directions cannot drift
// apart, then the owned cells, the active tools and the active events. The
// checks of a record are in CharacterSaveCheck.cpp.
#include <algorithm>

#include "Events/Event.h"
#include "Events/EventPanel.h"
#include "GameSupport/Blob.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Players/CharacterSave.h"
#include "Players/CharacterSaveFields.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Tools/ToolRecord.h"

namespace {

using CharacterRecordIo::EachCellWord;
using CharacterRecordIo::Reader;
using CharacterRecordIo::Words;
using CharacterRecordIo::Writer;

constexpr int32_t kFirstHouseSlot = 500;

constexpr uint32_t kLaidUpCondition = 1;
constexpr uint32_t kLaidUpStanding = 5;
constexpr uint32_t kOldLaidUpStanding = 27;
constexpr uint32_t kWalkingAction = 18;

// Every fixed field that a load puts back; the id, the control type, the
// index and the board position at 52 are handled by the callers.
template <class Io, class P>
void EachField(const Io& io, P& p)
{
    io(kRecordMotionStateOffset, p.motionState);
    io(kRecordMovingActionOffset, p.movingAction);
    io(kRecordStandingActionOffset, p.standingAction);
    Words(io, 28, p.reservedAfterIndex);
    io(kRecordCashOffset, p.cash);
    io(kRecordBankOffset, p.bank);
    io(44, p.accruedInterest);
    io(48, p.reservedAfterInterest);
    Words(io, kRecordToolCountsOffset, p.toolCounts);
    io(kRecordConditionOffset, p.condition);
    Words(io, kRecordActivityValuesOffset, p.activityValues);
    io(kRecordActivityMeterOffset, p.activityMeterChange);
    Words(io, kRecordStoredPosOffset, p.boardPos);
    io(216, p.walkedDistance);
    io(220, p.size);
    io(kRecordDieFacesOffset, p.dieFaces);
    Words(io, 228, p.reservedAfterDice);
    io(kRecordFigureScaleOffset, p.figureScale);
    io(240, p.stepValue);
    io(kRecordFacingOffset, p.facing);
    io(kRecordFacingCopyOffset, p.facingCopy);
    io(kRecordActionMaskOffset, p.actionMask);
    io(kRecordStateFlagsOffset, p.stateFlags);
    io(260, p.reservedAfterFlags);
    io(264, p.characterTag);
    Words(io, 280, p.reservedAfterPanel, 1, 3);
    Words(io, 292, p.savedBlock);
    Words(io, kRecordAttributesOffset, p.attributes);
    io(kRecordMeterOffset, p.meter);
    io(kRecordFaceOffset, p.face);
    Words(io, 980, p.reservedBlock, 0, 7);
    Words(io, 1008, p.traitValues);
    Words(io, 1032, p.traitFlags);
    io(kRecordGiftOffset, p.gift);
    io(kRecordToolPointsOffset, p.toolPoints);
    Words(io, kRecordDayChoicesOffset, p.dayChoices);
    io(kRecordHeroineNumberOffset, p.heroineNumber);
    Words(io, kRecordAffectionOffset, p.affection);
    io(kRecordMoodOffset, p.mood);
    Words(io, 1092, p.reservedBlock, 7, 8);
    io(kRecordActivityTurnsOffset, p.activityTurns);
}

// The cell on the board as its owner left it. A composed house picture
// (500 or more) is composed again, into its own slot or a free one; the
// picture the cell ends with is kept in the node too.
void RestoreCell(PLAYEROBJ* owner, MAPCELL& cell, OWNEDCELL& c)
{
    cell.owner = owner;
    cell.type = c.type;
    cell.level = c.level;
    for (int i = 0; i < 3; ++i)
        cell.kinds[i] = c.kinds[i];
    cell.picture = c.image;
    if (c.image >= kFirstHouseSlot)
        gMap->RestoreHouse(c.x, c.y, owner, c.image);
    c.image = cell.picture;
    gMap->SetBuilding(cell.picture, c.x, c.y);
}

} // namespace

std::vector<uint8_t> PLAYEROBJ::Save(std::string&) const
{
    uint32_t cells = 0;
    for (const LISTNODE* node = ownedCells.head; node != nullptr; node = node->next)
        ++cells;
    // An inactive character comes back without tools and events: none are
    // written.
    std::vector<const TOOLOBJ*> tools;
    std::vector<const EVENTOBJ*> events;
    if (IsActive() != 0) {
        for (const LISTNODE* node = activeTools.head; node != nullptr; node = node->next)
            tools.push_back(static_cast<const TOOLOBJ*>(node));
        for (const LISTNODE* node = activeEvents.head; node != nullptr; node = node->next)
            events.push_back(static_cast<const EVENTOBJ*>(node));
    }
    std::vector<uint8_t> record(
        kRecordFixedSize + kRecordCellSize * cells + kRecordToolSize * tools.size() + kRecordEventSize * events.size(),
        0);
    uint8_t* r = record.data();
    PutU32(r, static_cast<uint32_t>(record.size() - 4));
    PutU32(r + kRecordCellCountOffset, cells);
    PutU32(r + kRecordToolCountOffset, static_cast<uint32_t>(tools.size()));
    PutU32(r + kRecordEventCountOffset, static_cast<uint32_t>(events.size()));
    uint32_t at = kRecordFixedSize;
    for (const LISTNODE* node = ownedCells.head; node != nullptr; node = node->next, at += kRecordCellSize)
        EachCellWord(Writer{r}, at, *static_cast<const OWNEDCELL*>(node));
    for (const TOOLOBJ* tool : tools) {
        const TOOLRECORD saved = tool->Save();
        std::copy(saved.begin(), saved.end(), r + at);
        at += kRecordToolSize;
    }
    for (const EVENTOBJ* event : events) {
        const EVENTRECORD saved = event->Save();
        std::copy(saved.begin(), saved.end(), r + at);
        at += kRecordEventSize;
    }
    PutU32(r + kRecordIdOffset, GetCharacterId());
    // A loaded game starts its turn afresh: with the control asked for.
    PutU32(r + kRecordControlOffset, GetNextControlType());
    PutU32(r + kRecordIndexOffset, index);
    float pos[2];
    GetBoardPos(pos);
    PutF32(r + kRecordBoardPosOffset, pos[0]);
    PutF32(r + kRecordBoardPosOffset + 4, pos[1]);
    EachField(Writer{r}, *this);
    return record;
}

int PLAYEROBJ::Load(std::span<const uint8_t> record)
{
    std::string error;
    if (!CanLoad(record, error))
        return 0;
    const uint8_t* r = record.data();
    EachField(Reader{r}, *this);
    boardPos[0] = GetF32(r + kRecordBoardPosOffset);
    boardPos[1] = GetF32(r + kRecordBoardPosOffset + 4);
    const uint32_t cells = GetU32(r + kRecordCellCountOffset);
    for (uint32_t n = 0; n < cells; ++n) {
        OWNEDCELL saved;
        EachCellWord(Reader{r}, kRecordFixedSize + kRecordCellSize * n, saved);
        // A cell off the board (which a whole file never holds) is dropped.
        MAPCELL* cell = gMap != nullptr ? gMap->GetCell(saved.x, saved.y) : nullptr;
        if (cell == nullptr)
            continue;
        auto* c = new OWNEDCELL(saved);
        AppendOwnedCell(c);
        RestoreCell(this, *cell, *c);
    }
    if (IsActive() == 0)
        return 1;
    if (condition == kLaidUpCondition)
        standingAction = kLaidUpStanding;
    if (standingAction == kOldLaidUpStanding) {
        condition = kLaidUpCondition;
        standingAction = kLaidUpStanding;
        movingAction = kWalkingAction;
    }
    CreateFigure();
    const uint32_t tools = GetU32(r + kRecordToolCountOffset);
    const uint32_t toolsAt = kRecordFixedSize + kRecordCellSize * cells;
    for (uint32_t n = 0; n < tools; ++n)
        if (TOOLOBJ* tool = ToolFromRecord(r + toolsAt + kRecordToolSize * n)) {
            tool->OnOccupyCell(1);
            activeTools.Append(tool);
        }
    const uint32_t events = GetU32(r + kRecordEventCountOffset);
    const uint32_t eventsAt = toolsAt + kRecordToolSize * tools;
    for (uint32_t n = 0; n < events; ++n)
        if (EVENTOBJ* event = EventFromRecord(r + eventsAt + kRecordEventSize * n, this)) {
            activeEvents.Append(event);
            if (event->GetBadge() != nullptr && sidePanel != nullptr)
                sidePanel->AddBadge(event->GetSide(), event->GetBadge(), 0);
        }
    if (figure != nullptr)
        figure->Realign();
    return 1;
}
