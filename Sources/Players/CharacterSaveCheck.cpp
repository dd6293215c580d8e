// The checks of a character's saved form before anything is loaded: each
// value within what the game ever gives it, each owned cell a lot the
// board can hold, once. They read the record and the board only, so the
// first phase of a load (and its fuzz target) runs them on a board built
// aside.
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "Events/Event.h"
#include "GameSupport/Blob.h"
#include "Map/Map.h"
#include "Panels/ActivityTable.h"
#include "Panels/Portrait.h"
#include "Players/CharacterSave.h"
#include "Players/CharacterSaveFields.h"
#include "Players/HeroineStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Tools/GoodsShop.h"
#include "Tools/ToolRecord.h"

namespace {

using CharacterRecordIo::EachCellWord;
using CharacterRecordIo::Reader;

// The f32 fields: they must be numbers.
constexpr uint32_t kFloatOffsets[] = {36, 40, 44, 52, 56, 208, 212, 216, 236, 240};

// A saved lot has a type from 7 to 12, both ends allowed; 12 is at once the last of the range and
// the house plot, the one type that may show a picture of 500 or more.
constexpr uint32_t kFirstLotType = 7;
constexpr uint32_t kLastLotType = 12;
constexpr uint32_t kHousePlot = 12;
constexpr uint32_t kHouseKinds = 6;
constexpr uint32_t kHighestLevel = 2;
constexpr int32_t kFirstHouseSlot = 500;
constexpr uint32_t kHighestFacing = 3;

// The weekday choices by the weekday that picks them.
constexpr const char* kWeekdayChoices[4] = {"", "the Monday choice", "the Tuesday choice", "the Wednesday choice"};

// A word of the record within the values the game gives it: a signed word
// read as i32, any other as u32.
struct RANGEDWORD {
    // Counted in bytes from the start of the record; a refusal also prints it, so the reader of
    // the message can find the word in the file.
    uint32_t at;
    std::string name;
    // Decides what the bits FFFFFFFF mean: -1 for a signed word, 4294967295 for any other. A field
    // whose low bound is -1, such as the gift, has to be signed or its -1 would be refused as too
    // high.
    bool isSigned;
    // Both ends are allowed. They are 64 bits wide so that every i32 and every u32 compares with
    // them without wrapping.
    int64_t low, high;
};

// Every value of the character's own that the game keeps within a range:
// the attributes, the meter, the affection and the mood, the face, the
// gift, the condition, the weekday choices, the running activity and the
// actions the figure shows.
std::vector<RANGEDWORD> RangedWords()
{
    // The limits of the three activity fields come from the activity table, so a change there
    // moves the check along with it.
    const ACTIVITYBOUNDS activity = ActivityBounds();
    std::vector<RANGEDWORD> words = {
        {kRecordMeterOffset, "the meter", true, 0, kMeterMax},
        {kRecordMoodOffset, "the mood", false, 0, kMoodCount - 1},
        {kRecordFaceOffset, "the face", false, 0, kPortraitExpressions - 1},
        {kRecordGiftOffset, "the gift", true, -1, kGoodsCount - 1},
        {kRecordConditionOffset, "the condition", false, 0, kConditionCount - 1},
        {kRecordActivityTurnsOffset, "the activity's turns left", false, 0, activity.turns},
        {kRecordActivityMeterOffset, "the activity's meter change", true, activity.lowMeter, activity.highMeter},
        {kRecordMovingActionOffset, "the moving action", false, 0, kFrameActions - 1},
        {kRecordStandingActionOffset, "the standing action", false, 0, kFrameActions - 1},
    };
    // The words lie 4 bytes apart: attribute 3 is at 948 + 12 = 960, and the activity's change of
    // it at 180 + 12 = 192.
    for (uint32_t i = 0; i < static_cast<uint32_t>(kAttributeCount); ++i) {
        const std::string n = std::to_string(i);
        words.push_back({kRecordAttributesOffset + 4 * i, "attribute " + n, true, 0, kAttributeMax});
        words.push_back({kRecordActivityValuesOffset + 4 * i, "the activity's change of attribute " + n, true,
                         activity.lowChange, activity.highChange});
    }
    // One word for each seat: seat 2 is at 1072 + 8 = 1080 and a refusal names it "the affection
    // toward PLAYER 3".
    for (uint32_t seat = 0; seat < static_cast<uint32_t>(kPlayerCount); ++seat)
        words.push_back({kRecordAffectionOffset + 4 * seat, "the affection toward " + SeatName(seat), true, 0,
                         kAttributeMax});
    // The slot places the word, the weekday picks its name and the number of choices sets the
    // upper end: with 3 choices, -1 to 2 pass. -1 is what SetUpHeroine starts each choice with. A
    // weekday must stay below 4, the length of the name list.
    for (const DAYTABLE& day : kDayTables)
        words.push_back({kRecordDayChoicesOffset + 4 * day.slot, kWeekdayChoices[day.weekday], true, -1, day.choices - 1});
    return words;
}

// Unlike std::to_string, %g drops trailing zeros, so a scale of 0.5 reads "0.5" and not
// "0.500000"; large amounts are shortened to six digits, 12345678 to 1.23457e+07.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The index comes from a record that may be damaged, so anything past the heroine's becomes "a
// character". It is read unsigned: a stored -1 ends there too and is not called "nobody". The
// record must already be known to reach past byte 27.
std::string Who(const uint8_t* r)
{
    const uint32_t index = GetU32(r + kRecordIndexOffset);
    return index <= kHeroineIndex ? SeatName(index) : std::string("a character");
}

// Whether an owned cell's record names a lot as the game makes them: a type
// of lot, a level it reaches, storey kinds it has, and a house picture
// (500 or more) only on a house lot.
bool CheckCellRecord(const uint8_t* r, uint32_t n, const std::string& who, std::string& error)
{
    // Here r points at the cell's own record, hence the offset 0; CanLoadOnBoard reads the same
    // fields from the start of the character's record.
    OWNEDCELL c;
    EachCellWord(Reader{r}, 0, c);
    // The three storey kinds are folded into one flag, because the message mentions them only when
    // one of them is above 6.
    bool kindsFit = true;
    for (uint32_t kind : c.kinds)
        kindsFit = kindsFit && kind <= kHouseKinds;
    const std::string cell = who + " owns a cell (number " + std::to_string(n) + ") at (" + std::to_string(c.x) +
                             ", " + std::to_string(c.y) + ") that";
    // The three faults share one message, which gives type and level whichever of them failed.
    if (c.type < kFirstLotType || c.type > kLastLotType || c.level > kHighestLevel || !kindsFit) {
        error = cell + " has type " + std::to_string(c.type) + ", level " + std::to_string(c.level) +
                (kindsFit ? "" : " and a storey kind above 6");
        return false;
    }
    // The type is known to be 7 to 12 by now, so this concerns 7 to 11: type 9 with picture 503 is
    // refused, type 12 with 503 passes.
    if (c.type != kHousePlot && c.image >= kFirstHouseSlot) {
        error = cell + " has type " + std::to_string(c.type) + " and shows house picture " + std::to_string(c.image);
        return false;
    }
    return true;
}

// The values a damaged record could hold that the game never gives: false
// with the reason.
bool CheckValues(const uint8_t* r, const std::string& who, std::string& error)
{
    // This has to come before the money limit: a NaN compares false with everything, so
    // std::fabs(money) > kMoneyLimit would let it through.
    for (uint32_t at : kFloatOffsets)
        if (!std::isfinite(GetF32(r + at))) {
            error = who + " holds an amount that is not a number (at byte " + std::to_string(at) + ")";
            return false;
        }
    // EnterDiceState draws from this number and turns the result into a sprite sequence, so a
    // larger one would ask for faces the dice do not have.
    if (const uint32_t faces = GetU32(r + kRecordDieFacesOffset); faces != kDieFaces) {
        error = who + " has dice of " + std::to_string(faces) + " faces, not 6";
        return false;
    }
    // The figure's frame table has four directions for each action, so a facing above 3 would
    // index past it.
    for (uint32_t at : {kRecordFacingOffset, kRecordFacingCopyOffset})
        if (const uint32_t facing = GetU32(r + at); facing > kHighestFacing) {
            error = who + " faces direction " + std::to_string(facing) + " (at byte " + std::to_string(at) +
                    "), not 0 to 3";
            return false;
        }
    // Comparing floats exactly works here because 1 and 0.5 have exact binary forms and nothing
    // between them is accepted.
    if (const float scale = GetF32(r + kRecordFigureScaleOffset);
        scale != kNormalFigureScale && scale != kSmallFigureScale) {
        error = who + " has a figure scale of " + Number(scale) + ", not 1 or 0.5";
        return false;
    }
    // The absolute value bounds a debt like a fortune; an amount of exactly the limit passes with
    // either sign.
    for (uint32_t at : {kRecordCashOffset, kRecordBankOffset})
        if (const float money = GetF32(r + at); std::fabs(money) > kMoneyLimit) {
            error = who + " holds " + Number(money) + (at == kRecordCashOffset ? " in cash" : " in the bank") +
                    ", beyond the money limit";
            return false;
        }
    // Read unsigned, so a negative count turns into a huge one and fails the same test. The count
    // of kind 3 is at 60 + 12 = 72.
    for (uint32_t kind = 0; kind < static_cast<uint32_t>(kToolKinds); ++kind)
        if (const uint32_t count = GetU32(r + kRecordToolCountsOffset + 4 * kind); count > kToolCountMax) {
            error = who + " holds " + std::to_string(count) + " tools of kind " + std::to_string(kind) +
                    ", more than 10";
            return false;
        }
    // Read signed, so that a negative number is reported as it was meant and not as four billion.
    if (const auto points = static_cast<int32_t>(GetU32(r + kRecordToolPointsOffset));
        points < 0 || points > kPointsMax) {
        error = who + " has " + std::to_string(points) + " tool points, not 0 to 99";
        return false;
    }
    // Only bits outside the mask are tested and printed; those inside it pass in any combination.
    if (const uint32_t flags = GetU32(r + kRecordStateFlagsOffset); (flags & ~kStateFlagsInUse) != 0) {
        error = who + " has state flags " + std::to_string(flags & ~kStateFlagsInUse) + " that the game never sets";
        return false;
    }
    if (const uint32_t motion = GetU32(r + kRecordMotionStateOffset); motion != 0 && motion != kWalkingState) {
        error = who + " holds " + std::to_string(motion) + " as the motion state (at byte " +
                std::to_string(kRecordMotionStateOffset) + "), not 0 or 18";
        return false;
    }
    // The heroine's number is her own of the four (her id less 4); a boy's
    // is 0. It picks her pictures.
    const uint32_t id = GetU32(r + kRecordIdOffset);
    // Testing the id first keeps the unsigned subtraction from wrapping. Id 6 must hold 2, while
    // the boys' ids 0 to 3 and the first girl's id 4 must all hold 0.
    const uint32_t ownNumber = id >= CHAR_GIRLA ? id - CHAR_GIRLA : 0;
    if (const uint32_t number = GetU32(r + kRecordHeroineNumberOffset); number != ownNumber) {
        error = who + " holds " + std::to_string(number) + " as the heroine's number (at byte " +
                std::to_string(kRecordHeroineNumberOffset) + "), not " + std::to_string(ownNumber);
        return false;
    }
    // The list is built at the first call and kept, as its strings are the same for every record.
    static const std::vector<RANGEDWORD> ranged = RangedWords();
    for (const RANGEDWORD& w : ranged) {
        const uint32_t word = GetU32(r + w.at);
        // Widened by its sign before comparing: FFFFFFFF passes as the gift, being -1, but fails
        // as the mood, being 4294967295.
        const int64_t value = w.isSigned ? int64_t{static_cast<int32_t>(word)} : int64_t{word};
        if (value < w.low || value > w.high) {
            error = who + " holds " + std::to_string(value) + " as " + w.name + " (at byte " + std::to_string(w.at) +
                    "), not " + std::to_string(w.low) + " to " + std::to_string(w.high);
            return false;
        }
    }
    return true;
}

// The far edges are excluded: on a board 40 wide, x = 39.5 is on it and x = 40 is not. A NaN fails
// every comparison and so counts as off the board.
bool OnBoard(float x, float y, int32_t width, int32_t height)
{
    return x >= 0.0f && y >= 0.0f && x < static_cast<float>(width) && y < static_cast<float>(height);
}

} // namespace

// Takes 64 bits so that a u32 index and the -1 for nobody can both be passed unchanged.
std::string SeatName(int64_t index)
{
    if (index >= 0 && index < kPlayerCount)
        return "PLAYER " + std::to_string(index + 1);
    if (index == kHeroineIndex)
        return "the heroine";
    return index == -1 ? "nobody" : "character " + std::to_string(index);
}

std::string SavedCharacterName(uint32_t seat)
{
    return SeatName(seat) + "'s record";
}

// Works from the outside inward: the fixed size, the length against the counts, the cells, tools
// and events, and last the character's own values. Each step relies on the ones before it, so
// nothing is read before the length covers it.
bool PLAYEROBJ::CanLoad(std::span<const uint8_t> record, std::string& error)
{
    if (record.size() < kRecordFixedSize) {
        error = "a character's record is " + std::to_string(record.size()) + " bytes, less than 5208";
        return false;
    }
    const uint8_t* r = record.data();
    const std::string who = Who(r);
    const uint32_t cells = GetU32(r + kRecordCellCountOffset);
    const uint32_t tools = GetU32(r + kRecordToolCountOffset);
    const uint32_t events = GetU32(r + kRecordEventCountOffset);
    // One cell and one tool make 5208 + 296 + 324 = 5828 bytes, and the length must match exactly.
    // The sum is done in 64 bits: 20 million cells need 5.92 billion bytes, which would wrap in 32
    // bits and could match a short record.
    if (record.size() != kRecordFixedSize + uint64_t{kRecordCellSize} * cells + uint64_t{kRecordToolSize} * tools +
                             uint64_t{kRecordEventSize} * events) {
        error = who + "'s record is " + std::to_string(record.size()) + " bytes for " + std::to_string(cells) +
                " owned cells, " + std::to_string(tools) + " tools and " + std::to_string(events) + " events";
        return false;
    }
    for (uint32_t n = 0; n < cells; ++n)
        if (!CheckCellRecord(r + kRecordFixedSize + kRecordCellSize * n, n, who, error))
            return false;
    const uint32_t holder = GetU32(r + kRecordIndexOffset);
    // The tools begin where the cells end: with two cells, at 5208 + 592 = 5800.
    const uint8_t* toolRecords = r + kRecordFixedSize + uint64_t{kRecordCellSize} * cells;
    for (uint32_t n = 0; n < tools; ++n)
        if (!CanLoadActiveToolRecord(toolRecords + uint64_t{kRecordToolSize} * n, holder, error)) {
            // The inner check has put its own reason in error; it is kept as the tail, behind
            // whose record and which tool it was.
            error = who + ": tool number " + std::to_string(n) + ": " + error;
            return false;
        }
    // Each timed tool replaces the one before.
    if (tools > 1) {
        error = who + " holds " + std::to_string(tools) + " timed tools, more than one";
        return false;
    }
    const uint8_t* eventRecords = toolRecords + uint64_t{kRecordToolSize} * tools;
    for (uint32_t n = 0; n < events; ++n)
        if (!CanLoadEventRecord(eventRecords + uint64_t{kRecordEventSize} * n, holder, error)) {
            error = who + ": event number " + std::to_string(n) + ": " + error;
            return false;
        }
    return CheckValues(r, who, error);
}

// Reads counts and offsets without testing lengths, so each record must have passed
// PLAYEROBJ::CanLoad first.
bool CanLoadOnBoard(std::span<const std::vector<uint8_t>> records, MAPOBJ& board, std::string& error)
{
    int32_t width = 0;
    int32_t height = 0;
    board.GetSize(&width, &height);
    // Lives across all the records, so a cell is refused when two characters claim it as well as
    // when one lists it twice.
    std::unordered_set<int64_t> owned;
    for (const std::vector<uint8_t>& record : records) {
        const uint8_t* r = record.data();
        const std::string who = Who(r);
        for (uint32_t at : {kRecordBoardPosOffset, kRecordStoredPosOffset}) {
            const float x = GetF32(r + at), y = GetF32(r + at + 4);
            if (!OnBoard(x, y, width, height)) {
                error = who + " stands at (" + Number(x) + ", " + Number(y) + ") (at byte " + std::to_string(at) +
                        "), off the board of " + std::to_string(width) + " x " + std::to_string(height);
                return false;
            }
        }
        const uint32_t cells = GetU32(r + kRecordCellCountOffset);
        for (uint32_t n = 0; n < cells; ++n) {
            OWNEDCELL c;
            EachCellWord(Reader{r}, kRecordFixedSize + kRecordCellSize * n, c);
            const std::string cell = who + " owns the cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
            // Must come first: the questions about site and road below are then put only for cells
            // that exist, and the key of the duplicate test stays unique.
            if (board.GetCell(c.x, c.y) == nullptr) {
                error = cell + ", off the board of " + std::to_string(width) + " x " + std::to_string(height);
                return false;
            }
            if (board.GetSiteCode(c.x, c.y) == 0 || board.IsRoad(c.x, c.y)) {
                error = cell + ", which is no lot of the board";
                return false;
            }
            // The key numbers cells row by row: on a board 40 wide, (3, 2) becomes 2 * 40 + 3 =
            // 83. It is unique only while x stays below the width. insert answers false in second
            // when the key was already there.
            if (!owned.insert(int64_t{c.y} * width + c.x).second) {
                error = cell + ", which is claimed twice";
                return false;
            }
        }
    }
    return true;
}
