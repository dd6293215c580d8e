// The character's saved form: every fixed field at its offset from a
// character of distinct values, the record read back into a fresh
// character, the laid-up actions, an inactive character, and a record whose
// counts or amounts are damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "GameSupport/Blob.h"
#include "Players/CharacterSave.h"
#include "Players/Player.h"
#include "Shell/SetupRecords.h"

namespace {

// A character whose every saved field holds a value of its own.
void FillDistinct(PLAYEROBJ& p)
{
    // The counter hands out 100, 101, 102 and so on, so two words swapped or written to a wrong
    // offset in the record don't compare equal by chance. The first three go to motionState,
    // movingAction and standingAction.
    uint32_t n = 100;
    auto next = [&n] { return n++; };
    p.motionState = next();
    p.movingAction = next();
    p.standingAction = next();
    for (uint32_t& w : p.reservedAfterIndex)
        w = next();
    // The floats given in this function, such as 1234.5 and -77.25, have exact binary forms, so
    // the tests may compare them with EXPECT_EQ after a save.
    p.cash = 1234.5f;
    p.bank = -77.25f;
    p.accruedInterest = 3.5f;
    p.reservedAfterInterest = next();
    const float pos[2] = {12.5f, 30.25f};
    // One position fills two places of the record: 12.5 and 30.25 are expected at 52 and 56 and
    // again at 208 and 212. stepValue is given after this call, so nothing the setter does can
    // change the value the tests expect there.
    p.SetBoardPos(pos);
    for (uint32_t& w : p.toolCounts)
        w = next();
    p.condition = next();
    // Negative values show that the sign survives being stored as a 32-bit word.
    for (int32_t& w : p.activityValues)
        w = -static_cast<int32_t>(next());
    p.activityMeterChange = -5;
    p.walkedDistance = 41.75f;
    p.size = 1;
    p.dieFaces = 4;
    for (uint32_t& w : p.reservedAfterDice)
        w = next();
    p.figureScale = 0.5f;
    p.stepValue = 2.5f;
    p.facing = 2;
    p.facingCopy = 3;
    p.actionMask = 0x12345;
    p.stateFlags = 0x10062;
    p.reservedAfterFlags = next();
    p.characterTag = next();
    for (uint32_t& w : p.reservedAfterPanel)
        w = next();
    for (uint32_t& w : p.savedBlock)
        w = next();
    for (int32_t& w : p.attributes)
        w = static_cast<int32_t>(next());
    p.meter = 55;
    p.face = 7;
    for (uint32_t& w : p.reservedBlock)
        w = next();
    for (uint32_t& w : p.traitValues)
        w = next();
    for (uint32_t& w : p.traitFlags)
        w = next();
    p.gift = 17;
    p.toolPoints = 42;
    for (int32_t& w : p.dayChoices)
        w = static_cast<int32_t>(next());
    p.heroineNumber = 3;
    for (int32_t& w : p.affection)
        w = static_cast<int32_t>(next());
    p.mood = 2;
    p.activityTurns = 6;
}

TEST(CharacterSave, TheFixedFieldsStandAtTheirOffsets)
{
    PLAYEROBJ* p = CreatePlayer(CHAR_BOYC, CONTROL_COMPUTER, 2);
    FillDistinct(*p);
    std::string error;
    const std::vector<uint8_t> r = p->Save(error);
    // 5208 bytes is the whole record of a character without tools, events or owned cells. Its
    // first word counts the bytes that follow it: 5208 - 4 = 5204.
    ASSERT_EQ(r.size(), 5208u) << error;
    const uint8_t* b = r.data();
    EXPECT_EQ(GetU32(b), 5204u);
    struct Word {
        uint32_t at;
        uint32_t want;
    };
    // Long arrays are probed at their first and last element, which fixes their length too:
    // toolCounts runs from 60 to 172, and (172 - 60) / 4 = 28 is its last index. reservedBlock is
    // split, words 0 to 6 from 980 and words 7 to 14 from 1092, with other fields between. The
    // zeros at 268, 272 and 276 are the counts of tools, events and owned cells.
    const Word words[] = {
        {4, CHAR_BOYC}, {8, CONTROL_COMPUTER}, {12, p->motionState}, {16, p->movingAction},
        {20, p->standingAction}, {24, 2}, {28, p->reservedAfterIndex[0]}, {32, p->reservedAfterIndex[1]},
        {48, p->reservedAfterInterest}, {60, p->toolCounts[0]}, {172, p->toolCounts[28]}, {176, p->condition},
        {180, static_cast<uint32_t>(p->activityValues[0])}, {204, static_cast<uint32_t>(-5)}, {220, 1}, {224, 4},
        {228, p->reservedAfterDice[0]}, {244, 2}, {248, 3}, {252, 0x12345}, {256, 0x10062},
        {260, p->reservedAfterFlags}, {264, p->characterTag}, {268, 0}, {272, 0}, {276, 0},
        {280, p->reservedAfterPanel[1]}, {288, p->reservedAfterPanel[3]}, {292, p->savedBlock[0]},
        {944, p->savedBlock[163]}, {948, static_cast<uint32_t>(p->attributes[0])},
        {968, static_cast<uint32_t>(p->attributes[5])}, {972, 55}, {976, 7}, {980, p->reservedBlock[0]},
        {1004, p->reservedBlock[6]}, {1008, p->traitValues[0]}, {1032, p->traitFlags[0]}, {1048, 17}, {1052, 42},
        {1056, static_cast<uint32_t>(p->dayChoices[0])}, {1068, 3}, {1072, static_cast<uint32_t>(p->affection[0])},
        {1088, 2}, {1092, p->reservedBlock[7]}, {1120, p->reservedBlock[14]}, {1124, 6},
    };
    for (const Word& w : words)
        EXPECT_EQ(GetU32(b + w.at), w.want) << "offset " << w.at;
    const std::pair<uint32_t, float> floats[] = {{36, 1234.5f}, {40, -77.25f}, {44, 3.5f}, {52, 12.5f}, {56, 30.25f},
                                                 {208, 12.5f}, {212, 30.25f}, {216, 41.75f}, {236, 0.5f}, {240, 2.5f}};
    for (const auto& [at, want] : floats)
        EXPECT_EQ(GetF32(b + at), want) << "offset " << at;
    // activityTurns at 1124 is the last word with a value here; the rest must be zero. ASSERT
    // stops at the first wrong byte instead of reporting thousands.
    for (uint32_t at = 1128; at < 5208; ++at)
        ASSERT_EQ(b[at], 0) << at;
    // The chosen player is not saved.
    p->chosenPlayer = 3;
    EXPECT_EQ(p->Save(error), r);
    delete p;
}

TEST(CharacterSave, ARecordComesBackIntoAFreshCharacter)
{
    PLAYEROBJ* p = CreatePlayer(CHAR_GIRLB, CONTROL_HEROINE, kHeroineIndex);
    FillDistinct(*p);
    // The values a load accepts: six-faced dice, at most ten of each tool,
    // a walking figure's pose, an activity's condition, changes and meter
    // change, the last choice of each weekday, girl B's own number.
    p->dieFaces = kDieFaces;
    p->heroineNumber = 1;
    // The counts cycle through 0 to 10, so tool 10 holds the maximum and tool 11 starts again at
    // 0. The values from FillDistinct, all above 100, would break the limit.
    for (uint32_t k = 0; k < static_cast<uint32_t>(kToolKinds); ++k)
        p->toolCounts[k] = k % (kToolCountMax + 1);
    p->motionState = kWalkingState;
    p->movingAction = 19;
    p->standingAction = 12;
    p->condition = 14;
    const int32_t changes[kAttributeCount] = {-40, -21, -3, 7, 33, 50};
    std::copy(std::begin(changes), std::end(changes), p->activityValues);
    p->activityMeterChange = 30;
    const int32_t lastChoices[3] = {5, 12, 11};
    std::copy(std::begin(lastChoices), std::end(lastChoices), p->dayChoices);
    std::string error;
    const std::vector<uint8_t> r = p->Save(error);
    PLAYEROBJ* q = CreatePlayer(CHAR_GIRLB, CONTROL_HEROINE, kHeroineIndex);
    ASSERT_TRUE(PLAYEROBJ::CanLoad(r, error)) << error;
    ASSERT_EQ(q->Load(r), 1);
    // Saving the loaded character again and comparing the bytes covers the saved fields at once:
    // one that Load dropped or changed would make the two records differ.
    EXPECT_EQ(q->Save(error), r);
    float pos[2];
    q->GetBoardPos(pos);
    EXPECT_EQ(pos[0], 12.5f);
    EXPECT_EQ(q->stepValue, 2.5f);  // not reset by the position
    delete p;
    delete q;
}

TEST(CharacterSave, TheLaidUpActionsAndAnInactiveCharacter)
{
    struct Case {
        uint32_t flags, condition, standing, moving;
        uint32_t wantCondition, wantStanding, wantMoving;
    };
    // Rows give flags, condition, standing and moving action, then the three values wanted after a
    // save and a load. In the second row standing action 27 brings on the laid-up state: condition
    // 0 becomes 1, standing 27 becomes 5 and moving 3 becomes 18. The last row has the same values
    // and comes back unchanged because of its flag.
    const Case cases[] = {
        {0, 1, 9, 18, 1, 5, 18},            // condition 1 stands laid up
        {0, 0, 27, 3, 1, 5, 18},            // the old laid-up action
        {0, 2, 9, 7, 2, 9, 7},              // nothing else changes
        {PSF_INACTIVE, 0, 27, 3, 0, 27, 3}, // out of play: restored as saved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standing);
        PLAYEROBJ* p = CreatePlayer(CHAR_BOYA, CONTROL_HUMAN, 0);
        p->stateFlags = c.flags;
        p->condition = c.condition;
        p->standingAction = c.standing;
        p->movingAction = c.moving;
        std::string error;
        const std::vector<uint8_t> r = p->Save(error);
        PLAYEROBJ* q = CreatePlayer(CHAR_BOYA, CONTROL_HUMAN, 0);
        ASSERT_EQ(q->Load(r), 1);
        EXPECT_EQ(q->condition, c.wantCondition);
        EXPECT_EQ(q->standingAction, c.wantStanding);
        EXPECT_EQ(q->movingAction, c.wantMoving);
        delete p;
        delete q;
    }
}

TEST(CharacterSave, ARecordCountingWhatItDoesNotHoldIsRefused)
{
    PLAYEROBJ* p = CreatePlayer(CHAR_BOYD, CONTROL_COMPUTER, 3);
    std::string error;
    std::vector<uint8_t> r = p->Save(error);
    ASSERT_EQ(r.size(), 5208u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        uint32_t at;
        uint32_t value;
        const char* reason;
    };
    uint32_t nanBits;
    // memcpy keeps the bit pattern of the NaN, which PutU32 then writes as a word; a cast would
    // convert the value instead.
    std::memcpy(&nanBits, &nan, 4);
    // A row overwrites one word of a good record. A count of 1 without more bytes disagrees with
    // the record's length, and 0x7F800000 is the bit pattern of infinity, which is refused just as
    // NaN is.
    const Case cases[] = {
        {"an owned cell without its record", 276, 1, "5208 bytes for 1 owned cells"},
        {"a tool", 268, 1, "1 tools"},
        {"an event", 272, 2, "2 events"},
        {"cash not a number", 36, nanBits, "not a number (at byte 36)"},
        {"a position not a number", 212, 0x7F800000, "at byte 212"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = r;
        PutU32(&bad[c.at], c.value);
        PLAYEROBJ* q = CreatePlayer(CHAR_BOYD, CONTROL_COMPUTER, 3);
        EXPECT_FALSE(PLAYEROBJ::CanLoad(bad, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Load has to refuse the record too and leave the cash alone: q still has the amount of p,
        // which was created with the same arguments. In the NaN row a cash taken from the record
        // would fail here, since NaN equals nothing.
        EXPECT_EQ(q->Load(bad), 0);
        EXPECT_EQ(q->cash, p->cash);
        delete q;
    }
    // One byte short of the full 5208 is refused as well.
    EXPECT_FALSE(PLAYEROBJ::CanLoad(std::span(r).first(5207), error));
    delete p;
}

TEST(ApplySetupRecord, TheSetUpWordsGoToTheirValues)
{
    SETUPRECORD record{};
    for (int i = 0; i < 6; ++i)
        record.attributes[i] = 10 * (i + 1);  // words 3-8
    // Pairs: trait 0 first option, 1 second, 2 both (the second wins),
    // 3 none, words 17/18 (trait 5) first, words 19/20 (trait 4) second.
    record.traits[0] = 1;
    // Elements 2k and 2k + 1 are the two options of pair k, so element 3 is the second option of
    // trait 1, and elements 4 and 5 are both options of trait 2.
    record.traits[3] = 1;
    record.traits[4] = 1;
    record.traits[5] = 1;
    record.traits[8] = 1;
    record.traits[11] = 1;
    record.specials[0] = 1;  // flag 2
    record.specials[3] = 1;  // flag 3
    PLAYEROBJ* p = CreatePlayer(CHAR_BOYA, CONTROL_HUMAN, 0);
    p->traitFlags[1] = 1;  // never cleared
    p->ApplySetupRecord(record);
    // The last two attributes are crossed: the fifth word, 50, goes to attribute 5 and the sixth,
    // 60, to attribute 4.
    EXPECT_EQ(std::vector<int32_t>(p->attributes, p->attributes + 6), (std::vector<int32_t>{10, 20, 30, 40, 60, 50}));
    // A trait's value is 1 for the first option, 2 for the second and 0 when neither is set.
    EXPECT_EQ(std::vector<uint32_t>(p->traitValues, p->traitValues + 6), (std::vector<uint32_t>{1, 2, 2, 0, 2, 1}));
    // Flags 2 and 3 come from the record, flag 1 is the one set beforehand, and flag 0 stays 0.
    EXPECT_EQ(std::vector<uint32_t>(p->traitFlags, p->traitFlags + 4), (std::vector<uint32_t>{0, 1, 1, 1}));
    delete p;
}

} // namespace
