// The character's saved form: the fixed part written and read field by
// field through one list of the fields, so the two directions cannot drift
// apart, then the owned cells. Active tools and events have no records here
// yet: a character holding one is not saved, and a record counting one is
// refused, so nothing is lost on the way.
#include <cmath>

#include "GameSupport/Blob.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Players/CharacterSave.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"

namespace {

constexpr uint32_t kBoardPosOffset = 52;
constexpr uint32_t kStoredPosOffset = 208;
// The f32 fields: they must be numbers.
constexpr uint32_t kFloatOffsets[] = {36, 40, 44, 52, 56, 208, 212, 216, 236, 240};

// An owned cell's record: x, y, 0, type, the kinds of levels 0-2, the
// highest level index, 0, the building picture, then zeros.
constexpr uint32_t kCellWords = 10;
constexpr uint32_t kFirstLotType = 7;
constexpr uint32_t kLastLotType = 12;
constexpr uint32_t kHouseKinds = 6;
constexpr uint32_t kHighestLevel = 4;
constexpr int32_t kFirstHouseSlot = 500;
constexpr int32_t kLastHouseSlot = 1000;

constexpr uint32_t kLaidUpCondition = 1;
constexpr uint32_t kLaidUpStanding = 5;
constexpr uint32_t kOldLaidUpStanding = 27;
constexpr uint32_t kWalkingAction = 18;

struct Writer {
    uint8_t* r;
    void operator()(uint32_t at, uint32_t v) const { PutU32(r + at, v); }
    void operator()(uint32_t at, int32_t v) const { PutU32(r + at, static_cast<uint32_t>(v)); }
    void operator()(uint32_t at, float v) const { PutF32(r + at, v); }
};

struct Reader {
    const uint8_t* r;
    void operator()(uint32_t at, uint32_t& v) const { v = GetU32(r + at); }
    void operator()(uint32_t at, int32_t& v) const { v = static_cast<int32_t>(GetU32(r + at)); }
    void operator()(uint32_t at, float& v) const { v = GetF32(r + at); }
};

template <class Io, class T, size_t N>
void Words(const Io& io, uint32_t at, T (&values)[N], size_t first = 0, size_t count = N)
{
    for (size_t i = 0; i < count; ++i)
        io(at + static_cast<uint32_t>(4 * i), values[first + i]);
}

// Every fixed field that a load puts back; the id, the control type, the
// index and the board position at 52 are handled by the callers.
template <class Io, class P>
void EachField(const Io& io, P& p)
{
    io(12, p.motionState);
    io(16, p.movingAction);
    io(20, p.standingAction);
    Words(io, 28, p.reservedAfterIndex);
    io(36, p.cash);
    io(40, p.bank);
    io(44, p.accruedInterest);
    io(48, p.reservedAfterInterest);
    Words(io, 60, p.toolCounts);
    io(176, p.condition);
    Words(io, 180, p.activityValues);
    io(204, p.activityMeterChange);
    Words(io, kStoredPosOffset, p.boardPos);
    io(216, p.walkedDistance);
    io(220, p.size);
    io(224, p.dieFaces);
    Words(io, 228, p.reservedAfterDice);
    io(236, p.figureScale);
    io(240, p.stepValue);
    io(244, p.facing);
    io(248, p.facingCopy);
    io(252, p.actionMask);
    io(256, p.stateFlags);
    io(260, p.reservedAfterFlags);
    io(264, p.characterTag);
    Words(io, 280, p.reservedAfterPanel, 1, 3);
    Words(io, 292, p.savedBlock);
    Words(io, 948, p.attributes);
    io(972, p.meter);
    io(976, p.face);
    Words(io, 980, p.reservedBlock, 0, 7);
    Words(io, 1008, p.traitValues);
    Words(io, 1032, p.traitFlags);
    io(1048, p.gift);
    io(1052, p.toolPoints);
    Words(io, 1056, p.dayChoices);
    io(1068, p.heroineNumber);
    Words(io, 1072, p.affection);
    io(1088, p.mood);
    Words(io, 1092, p.reservedBlock, 7, 8);
    io(1124, p.activityTurns);
}

template <class Io, class C>
void EachCellWord(const Io& io, uint32_t at, C& c)
{
    io(at, c.x);
    io(at + 4, c.y);
    io(at + 8, c.zero);
    io(at + 12, c.type);
    Words(io, at + 16, c.kinds);
    io(at + 28, c.level);
    io(at + 32, c.reserved);
    io(at + 36, c.image);
}
static_assert(kCellWords * 4 == 40);

// Whether an owned cell's record names a lot the board can hold.
bool CheckCellRecord(const uint8_t* r, uint32_t n, std::string& error)
{
    OWNEDCELL c;
    EachCellWord(Reader{r}, 0, c);
    bool kindsFit = true;
    for (uint32_t kind : c.kinds)
        kindsFit = kindsFit && kind <= kHouseKinds;
    if (c.type < kFirstLotType || c.type > kLastLotType || c.level > kHighestLevel || !kindsFit) {
        error = "a character's owned cell " + std::to_string(n) + " at (" + std::to_string(c.x) + ", " +
                std::to_string(c.y) + ") has type " + std::to_string(c.type) + ", level " + std::to_string(c.level) +
                (kindsFit ? "" : " and a storey kind above 6");
        return false;
    }
    return true;
}

// The cell on the board as its owner left it; a cell off the board is
// skipped.
void RestoreCell(PLAYEROBJ* owner, OWNEDCELL& c)
{
    MAPCELL* cell = gMap != nullptr ? gMap->GetCell(c.x, c.y) : nullptr;
    if (cell == nullptr)
        return;
    cell->owner = owner;
    cell->type = c.type;
    cell->level = c.level;
    for (int i = 0; i < 3; ++i)
        cell->kinds[i] = c.kinds[i];
    int32_t image = c.image;
    if (image >= kFirstHouseSlot) {
        // A composed house picture: composed again into its slot.
        if (image > kLastHouseSlot)
            image = kFirstHouseSlot;
        gMap->RestoreHouse(c.x, c.y, owner, image);
    }
    c.image = cell->picture = image;
    gMap->SetBuilding(image, c.x, c.y);
}

} // namespace

std::vector<uint8_t> PLAYEROBJ::Save(std::string& error) const
{
    const char* held = activeTools.count != 0    ? "active tools"
                       : activeEvents.count != 0 ? "active events"
                                                 : nullptr;
    if (held != nullptr) {
        error = "the " + std::string(index == kHeroineIndex ? "heroine's " : "seat " + std::to_string(index) + "'s ") +
                held + " cannot be saved yet";
        return {};
    }
    uint32_t cells = 0;
    for (const LISTNODE* node = ownedCells.head; node != nullptr; node = node->next)
        ++cells;
    std::vector<uint8_t> record(kRecordFixedSize + kRecordCellSize * cells, 0);
    uint8_t* r = record.data();
    PutU32(r, static_cast<uint32_t>(record.size() - 4));
    PutU32(r + kRecordCellCountOffset, cells);
    uint32_t at = kRecordFixedSize;
    for (const LISTNODE* node = ownedCells.head; node != nullptr; node = node->next, at += kRecordCellSize)
        EachCellWord(Writer{r}, at, *static_cast<const OWNEDCELL*>(node));
    PutU32(r + kRecordIdOffset, GetCharacterId());
    PutU32(r + kRecordControlOffset, controlType);
    PutU32(r + kRecordIndexOffset, index);
    float pos[2];
    GetBoardPos(pos);
    PutF32(r + kBoardPosOffset, pos[0]);
    PutF32(r + kBoardPosOffset + 4, pos[1]);
    EachField(Writer{r}, *this);
    return record;
}

bool PLAYEROBJ::CanLoad(std::span<const uint8_t> record, std::string& error)
{
    if (record.size() < kRecordFixedSize) {
        error = "a character's record is " + std::to_string(record.size()) + " bytes, less than 5208";
        return false;
    }
    const uint8_t* r = record.data();
    const uint32_t cells = GetU32(r + kRecordCellCountOffset);
    const uint32_t tools = GetU32(r + kRecordToolCountOffset);
    const uint32_t events = GetU32(r + kRecordEventCountOffset);
    if (tools != 0 || events != 0) {
        error = "a character's record holds " + std::to_string(tools) + " tools and " + std::to_string(events) +
                " events, which cannot be read yet";
        return false;
    }
    if (record.size() != kRecordFixedSize + uint64_t{kRecordCellSize} * cells) {
        error = "a character's record is " + std::to_string(record.size()) + " bytes for " + std::to_string(cells) +
                " owned cells";
        return false;
    }
    for (uint32_t n = 0; n < cells; ++n)
        if (!CheckCellRecord(r + kRecordFixedSize + kRecordCellSize * n, n, error))
            return false;
    for (uint32_t at : kFloatOffsets)
        if (!std::isfinite(GetF32(r + at))) {
            error = "a character's record holds an amount that is not a number (at byte " + std::to_string(at) + ")";
            return false;
        }
    return true;
}

int PLAYEROBJ::Load(std::span<const uint8_t> record)
{
    std::string error;
    if (!CanLoad(record, error))
        return 0;
    const uint8_t* r = record.data();
    EachField(Reader{r}, *this);
    boardPos[0] = GetF32(r + kBoardPosOffset);
    boardPos[1] = GetF32(r + kBoardPosOffset + 4);
    const uint32_t cells = GetU32(r + kRecordCellCountOffset);
    for (uint32_t n = 0; n < cells; ++n) {
        auto* c = new OWNEDCELL;
        EachCellWord(Reader{r}, kRecordFixedSize + kRecordCellSize * n, *c);
        AppendOwnedCell(c);
        RestoreCell(this, *c);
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
    if (figure != nullptr)
        figure->Realign();
    return 1;
}
