/*
 * Builds whole saves in memory from fixed values, so that equal arguments give equal saves.
 * SaveFixture lays down a new game with a record for each character and an empty map piece; the
 * other fixtures start from it, overwrite words of those records in place, append cells, tools and
 * events to them and replace the map piece. A character's piece is always 1 + its index.
 * SlotFixtureBytes goes one step further and encodes the save to file bytes, changing its header
 * before encoding or its length after.
 */
#include "DataBuilder/SaveFiles.h"

#include <iterator>

#include "DataBuilder/BoardFiles.h"
#include "Events/Event.h"
#include "Map/MapSave.h"
#include "Players/CharacterSave.h"
#include "GameSupport/Controllers.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Tools/Tool.h"
#include "Tools/ToolKinds.h"
#include "Tools/ToolRecord.h"

namespace DataBuilder {

namespace {

// The saved block: 164 words a record carries unchanged.
constexpr uint32_t kSavedBlockStart = 292;
// One past the last byte: (948 - 292) / 4 gives the 164 words.
constexpr uint32_t kSavedBlockEnd = 948;
constexpr uint32_t kStepValueOffset = 240;

} // namespace

std::vector<uint8_t> CharacterRecord(uint32_t id, uint32_t control, uint32_t index, uint8_t fill)
{
    std::vector<uint8_t> record(kRecordFixedSize, 0);
    uint8_t* r = record.data();
    // The fill makes the block differ from record to record: byte 292 holds 2044 mod 256 = 252
    // with fill 0 and 255 with fill 3. The fields are written after this loop, so a field lying
    // inside the block would win over the pattern.
    for (uint32_t i = kSavedBlockStart; i < kSavedBlockEnd; ++i)
        r[i] = static_cast<uint8_t>(i * 7 + fill);
    // The first word counts the bytes that follow it, hence the 4 less; the Add functions below
    // rewrite it whenever the record grows.
    PutU32(r, kRecordFixedSize - 4);
    PutU32(r + kRecordIdOffset, id);
    PutU32(r + kRecordControlOffset, control);
    PutU32(r + kRecordIndexOffset, index);
    PutF32(r + kRecordCashOffset, 10000.0f);
    PutF32(r + kRecordBankOffset, 20000.0f);
    for (uint32_t kind = 0; kind < static_cast<uint32_t>(kToolKinds); ++kind)
        PutU32(r + kRecordToolCountsOffset + 4 * kind, 1);
    PutU32(r + kRecordDieFacesOffset, kDieFaces);
    PutF32(r + kRecordFigureScaleOffset, kNormalFigureScale);
    PutF32(r + kStepValueOffset, 1.0f);
    PutU32(r + kRecordActionMaskOffset, kBaseActionMask);
    PutU32(r + kRecordStateFlagsOffset, PSF_IDLE | PSF_STANDBACK);
    PutU32(r + kRecordToolPointsOffset, 20);
    if (id >= CHAR_GIRLA)
        PutU32(r + kRecordHeroineNumberOffset, id - CHAR_GIRLA);
    return record;
}

// Appends one cell to the record's tail, then brings the length word and the cell count up to
// date; a row added without both would leave the record at odds with itself. Rows are addressed by
// offset because resize may move the bytes, so a pointer taken before it must not be used after.
// The tail keeps the order of the calls, and the fixtures here add tools before events.
void AddOwnedCell(std::vector<uint8_t>& record, const SavedCell& c)
{
    const size_t at = record.size();
    record.resize(at + kRecordCellSize, 0);
    PutU32(&record[at], static_cast<uint32_t>(c.x));
    PutU32(&record[at + 4], static_cast<uint32_t>(c.y));
    PutU32(&record[at + kCellRecordTypeOffset], c.type);
    for (uint32_t i = 0; i < 3; ++i)
        PutU32(&record[at + kCellRecordKindsOffset + 4 * i], c.kinds[i]);
    PutU32(&record[at + kCellRecordLevelOffset], c.level);
    PutU32(&record[at + kCellRecordImageOffset], static_cast<uint32_t>(c.image));
    PutU32(record.data(), static_cast<uint32_t>(record.size() - 4));
    PutU32(&record[kRecordCellCountOffset], GetU32(&record[kRecordCellCountOffset]) + 1);
}

void AddToolRecord(std::vector<uint8_t>& record, uint32_t kind, int32_t user, int32_t target, uint32_t turns)
{
    const size_t at = record.size();
    record.resize(at + kRecordToolSize, 0);
    PutU32(&record[at], kind);
    PutU32(&record[at + 4], static_cast<uint32_t>(user));
    PutU32(&record[at + 8], static_cast<uint32_t>(target));
    PutU32(&record[at + 12], turns);
    // A kind without constants gets the general removal bits alone.
    const TOOLCONSTANTS* own = ToolConstants(kind);
    PutU32(&record[at + 80], kToolRemovalAll | (own != nullptr ? own->removalBits : 0));
    PutU32(record.data(), static_cast<uint32_t>(record.size() - 4));
    PutU32(&record[kRecordToolCountOffset], GetU32(&record[kRecordToolCountOffset]) + 1);
}

void AddEventRecord(std::vector<uint8_t>& record, uint32_t type, int32_t owner, uint32_t rounds, uint32_t side)
{
    const size_t at = record.size();
    record.resize(at + kEventRecordBytes, 0);
    PutU32(&record[at + kEventRecordType], type);
    PutU32(&record[at + kEventRecordOwner], static_cast<uint32_t>(owner));
    PutU32(&record[at + kEventRecordRounds], rounds);
    PutU32(&record[at + kEventRecordSide], side);
    PutU32(record.data(), static_cast<uint32_t>(record.size() - 4));
    PutU32(&record[kRecordEventCountOffset], GetU32(&record[kRecordEventCountOffset]) + 1);
}

// Header and globals repeat the date and the map number, so a fixture that changes one must change
// the other as well.
SAVEFILE SaveFixture(uint32_t mapNumber, uint32_t heroine)
{
    SAVEFILE file;
    file.header.tag = SaveTag();
    CALENDAR date{};
    date.month = 5;
    date.day = 4;
    date.year = 1;
    date.weekday = 1;
    date.daysLeft = 365;
    file.header.calendar = date;
    file.header.mapNumber = mapNumber;
    SAVEGLOBALS& g = file.globals;
    g.calendar = date;
    g.startDate = date;
    g.currentIndex = 4;
    g.mapNumber = mapNumber;
    g.roundsPerDay = 1;
    g.inflation = 1.0f;
    g.bankInterest = 1.2f;
    g.toolShopDiscount = 100.0f;
    g.bonus = 1000;
    g.heroineIndex = heroine;
    for (int i = 0; i < 5; ++i) {
        g.controllerKinds[i] = 0;
        g.deviceNumbers[i] = 0;
    }
    for (uint32_t seat = 0; seat < 4; ++seat) {
        file.header.characterIds[seat] = seat;
        file.pieces[1 + seat] = CharacterRecord(seat, 1, seat, static_cast<uint8_t>(seat));
    }
    // The heroine sits at index 4 whichever she is; only her id varies, so heroine 2 has id 6.
    file.header.characterIds[4] = 4 + heroine;
    file.pieces[5] = CharacterRecord(4 + heroine, 2, 4, 4);
    file.pieces[6] = EncodeMapSave({});
    for (uint32_t i = 7; i < kSavePieces; ++i)
        file.pieces[i] = MakeBlob({});
    return file;
}

// The place is kept twice, beside the record and inside it, and both must agree. The user is
// entered as the target too.
MAPSAVETOOL BarrierRecord(int32_t x, int32_t y, uint32_t axis, int32_t user, uint32_t turns)
{
    MAPSAVETOOL tool;
    tool.x = x;
    tool.y = y;
    uint8_t* r = tool.record.data();
    PutU32(r + kToolRecordKind, 22);
    PutU32(r + kToolRecordUser, static_cast<uint32_t>(user));
    PutU32(r + kToolRecordTarget, static_cast<uint32_t>(user));
    PutU32(r + kToolRecordTurns, turns);
    PutU32(r + kToolRecordPlace, static_cast<uint32_t>(x));
    PutU32(r + kToolRecordPlace + 4, static_cast<uint32_t>(y));
    PutU32(r + kToolRecordPlaceState, axis);
    PutU32(r + kToolRecordRemoval, kToolRemovalAll);
    return tool;
}

SAVEFILE UnderWaySaveFixture()
{
    SAVEFILE file = SaveFixture(0, 2);
    SAVEGLOBALS& g = file.globals;
    // Day 25 is 21 days after the start date's day 4, which leaves 365 - 21 = 344 days; startDate
    // keeps the earlier day that SaveFixture set.
    g.calendar = {5, 25, 1, 1, 0, 21, 3, 21, 344};
    file.header.calendar = g.calendar;
    g.currentIndex = 1;
    g.inflation = 1.13f;
    g.bonus = 250;
    g.generalFlags = GF_NORMALSPEED | GF_VOICE;
    g.paidRentTotal = 5123.5f;
    g.toolShopDiscount = 60.0f;
    g.toolShopDiscountCountdown = 4;
    // A turn time limit, its timer stopped as at the round's start, where
    // the automatic save is made.
    g.turnTimeLimit = 1;
    const float positions[5][2] = {{3, 0}, {5.5f, 0}, {0, 4}, {7, 1}, {2, 0}};
    for (uint32_t seat = 0; seat < 5; ++seat) {
        std::vector<uint8_t>& r = file.pieces[1 + seat];
        for (uint32_t at : {kRecordBoardPosOffset, kRecordStoredPosOffset}) {
            PutF32(&r[at], positions[seat][0]);
            PutF32(&r[at + 4], positions[seat][1]);
        }
        PutF32(&r[kRecordCashOffset], 2500.0f * static_cast<float>(seat + 1));
        // Index 4, the heroine, wraps round to facing 0.
        PutU32(&r[kRecordFacingOffset], seat % 4);
        PutU32(&r[kRecordFacingCopyOffset], seat % 4);
    }
    PutU32(&file.pieces[1][kRecordControlOffset], CONTROL_HUMAN);
    PutU32(&file.pieces[1][kRecordStateFlagsOffset], PSF_IDLE | PSF_STANDBACK | PSF_HUMANSEAT | PSF_GREETED);
    PutF32(&file.pieces[2][kRecordFigureScaleOffset], kSmallFigureScale);
    PutU32(&file.pieces[3][kRecordToolPointsOffset], 99);
    // The owned cells lie in rows 2 to 5, the rows that DamageBoardFile fills with site codes.
    AddOwnedCell(file.pieces[1], {2, 2, 7, 2, 205});
    AddOwnedCell(file.pieces[1], {3, 3, 12, 1, 500, {2, 3, 0}});
    AddOwnedCell(file.pieces[2], {5, 4, 12, 2, 501, {1, 4, 6}});
    AddOwnedCell(file.pieces[4], {0, 5, 10, 0, 250});
    MAPSAVECONTENT map;
    map.items = {{1, 0, 0}, {6, 0, 1}};
    map.marks = {{4, 0}};
    file.pieces[kSaveMapPiece] = EncodeMapSave(map);
    return file;
}

SAVEFILE ToolsSaveFixture()
{
    SAVEFILE file = SaveFixture();
    std::vector<uint8_t>& seat0 = file.pieces[1];
    AddToolRecord(seat0, 21, 0, 0, 3);
    AddEventRecord(seat0, 1, 0, 5, 1);
    AddEventRecord(seat0, 17, 0, 6, 0);
    AddEventRecord(seat0, 22, 0, 1, 0);
    // A tool's record is held by its target: seat 0 used this one on seat 3, so it goes into piece
    // 4.
    AddToolRecord(file.pieces[4], 4, 0, 3, 2);
    AddEventRecord(file.pieces[4], 21, 3, 4, 0);
    AddEventRecord(file.pieces[5], 15, 4, 2, 0);
    MAPSAVECONTENT map;
    map.tools = {BarrierRecord(2, 0, 1, 1, 6), BarrierRecord(5, 0, 1, 2, 1)};
    map.items = {{1, 0, 1}};
    map.marks = {{6, 0}};
    file.pieces[kSaveMapPiece] = EncodeMapSave(map);
    return file;
}

std::vector<SAVEFILE> EveryRecordSaves()
{
    constexpr uint32_t kTimedKinds[] = {0, 1, 2, 3, 4, 5, 21};
    constexpr uint32_t kSeats = 4;
    std::vector<SAVEFILE> saves(2, SaveFixture());
    // Seven kinds fill the eight seats of two saves in turn: i = 5 lands in save 1 at seat 1, used
    // by seat 2, with 1 + 5 % 3 = 3 turns. More than eight kinds would index past the two saves.
    for (uint32_t i = 0; i < std::size(kTimedKinds); ++i) {
        const uint32_t holder = i % kSeats;
        AddToolRecord(saves[i / kSeats].pieces[1 + holder], kTimedKinds[i], static_cast<int32_t>((holder + 1) % kSeats),
                      static_cast<int32_t>(holder), 1 + i % 3);
    }
    uint32_t n = 0;
    for (uint32_t type = 0; type < kEventTypeCount; ++type) {
        if (IsLastingEventType(type) == 0)
            continue;
        // Stepping by 5 holders and 2 saves at once reaches all ten records before one repeats: n
        // = 7 goes to save 1, holder 2, and n = 10 is back at save 0, holder 0. Only lasting types
        // advance n, so skipped ones leave no gaps.
        const uint32_t holder = n % 5;
        AddEventRecord(saves[n % saves.size()].pieces[1 + holder], type, static_cast<int32_t>(holder),
                       EventTypeDuration(type), EventTypeSide(type));
        ++n;
    }
    for (uint32_t i = 0; i < saves.size(); ++i) {
        MAPSAVECONTENT map;
        // The first barrier stands at x 2 or 3, clear of the second at x 5; a fourth save would
        // put both on one cell.
        map.tools = {BarrierRecord(static_cast<int32_t>(2 + i), 0, 1, static_cast<int32_t>(i), 6),
                     BarrierRecord(5, 0, 1, 3, 1 + i)};
        saves[i].pieces[kSaveMapPiece] = EncodeMapSave(map);
    }
    return saves;
}

std::vector<uint8_t> SlotFixtureBytes(SlotFixture kind, uint32_t heroine)
{
    SAVEFILE file = SaveFixture(0, heroine);
    if (kind == SlotFixture::Version257)
        file.header.version = 257;
    if (kind == SlotFixture::HeroineId9)
        file.header.characterIds[4] = 9;
    std::vector<uint8_t> bytes = EncodeSaveFile(file);
    // The cut comes after encoding, so the header still describes the whole save. Kinds not named
    // here keep their full length.
    const size_t kept = kind == SlotFixture::Bytes20   ? 20
                        : kind == SlotFixture::Bytes60 ? 60
                        : kind == SlotFixture::BodyCut ? bytes.size() - 100
                                                       : bytes.size();
    bytes.resize(kept);
    return bytes;
}

} // namespace DataBuilder
