// The tool's saved form: every kind with every user and target index (4
// the heroine), turns left and place data through a record and back; the
// records a file may not hold, alone, in a character's record and in the
// board's piece; and the saved form a made tool writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSupport/Blob.h"
#include "Map/MapSave.h"
#include "Players/CharacterSave.h"
#include "Players/Player.h"
#include "Tools/ToolRecord.h"

namespace ToolRecordTest {

// Every test starts with four computer players in slots 0 to 3 and the heroine in slot
// kHeroineIndex, so each index a test's record names as a character, 0 to 4, has a live one behind
// it. Tools that a test makes are not held by these characters; the test deletes them itself
// before TearDown.
class ToolRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t seat = 0; seat < 4; ++seat)
            gPlayers[seat] = CreatePlayer(seat, CONTROL_COMPUTER, seat);
        gHeroine = CreatePlayer(CHAR_GIRLB, CONTROL_HEROINE, kHeroineIndex);
    }
    void TearDown() override { DeleteCharacters(); }
};

// Turns an index as a record holds it into the pointer a loaded tool must give back. A negative
// index means nobody and becomes null without a look at the slots.
PLAYEROBJ* Whose(int32_t index)
{
    return index < 0 ? nullptr : CharacterSlot(index);
}

// Builds the bytes a tool of these values should save, so the same record serves as input and as
// the expected output. A place of 9 is written as 9, 10 and 11 in the three place words and 12 as
// the place state, which lets a mixed-up word show. User and target -1 are stored as 0xFFFFFFFF.
TOOLRECORD Record(uint32_t kind, int32_t user, int32_t target, uint32_t turns, uint32_t place)
{
    // Starts from all zeroes, since the records are compared whole and a byte that no line below
    // sets must still have a fixed value.
    TOOLRECORD r{};
    PutU32(&r[kToolRecordKind], kind);
    PutU32(&r[kToolRecordUser], static_cast<uint32_t>(user));
    PutU32(&r[kToolRecordTarget], static_cast<uint32_t>(target));
    PutU32(&r[kToolRecordTurns], turns);
    // Place 0: no place data, as a tool that is not placed writes.
    for (uint32_t i = 0; i < 3 && place != 0; ++i)
        PutU32(&r[kToolRecordPlace + 4 * i], place + i);
    // A barrier's place state is its road's axis, 0 or 1.
    if (place != 0)
        PutU32(&r[kToolRecordPlaceState], kind == 22 ? 1 : place + 3);
    // The removal class of the kind.
    PutU32(&r[kToolRecordRemoval], kind <= 5 || kind == 20 || kind == 21 ? 0x80000002u : 0x80000000u);
    return r;
}

// Takes the record by value, so the caller's stays as it was, and overwrites the four bytes at
// offset `at`. This spoils one field of a record that is otherwise good.
TOOLRECORD With(TOOLRECORD r, uint32_t at, uint32_t value)
{
    PutU32(&r[at], value);
    return r;
}

// Loads each record and saves it again. The check for a lone record is wider than the one for a
// character's record: it takes kind 6, 10 turns or place data on any kind, which
// PLAYEROBJ::CanLoad refuses.
TEST_F(ToolRecords, EveryKindComesBackWithItsPeopleTurnsAndPlace)
{
    const int32_t indexes[] = {-1, 0, 1, 2, 3, 4};
    const uint32_t turns[] = {0, 1, 3, 10};
    std::string error;
    for (uint32_t kind = 0; kind < kToolKindCount; ++kind)
        for (size_t u = 0; u < std::size(indexes); ++u)
            for (uint32_t t : turns) {
                const int32_t user = indexes[u];
                // The target runs two places ahead of the user in the same list and wraps round:
                // user -1 goes with target 1, user 3 with -1 and user 4 with 0. Each index thus
                // serves once as user and once as target, and the two always differ, so swapped
                // fields are noticed.
                const int32_t target = indexes[(u + 2) % std::size(indexes)];
                SCOPED_TRACE("kind " + std::to_string(kind) + " user " + std::to_string(user) + " target " +
                             std::to_string(target) + " turns " + std::to_string(t));
                // The place 7 * kind + 1 is never 0, so place data is always written. Kind k uses
                // the values up to 7 * k + 4, and the next kind starts above them.
                const TOOLRECORD record = Record(kind, user, target, t, 7 * kind + 1);
                ASSERT_TRUE(CanLoadToolRecord(record.data(), error)) << error;
                TOOLOBJ* tool = ToolFromRecord(record.data());
                ASSERT_NE(tool, nullptr);
                EXPECT_EQ(tool->GetKind(), kind);
                EXPECT_EQ(tool->GetUser(), Whose(user));
                EXPECT_EQ(tool->GetTarget(), Whose(target));
                EXPECT_EQ(tool->GetTurnsLeft(), t);
                // Entry 3 is the place state, place + 3: kind 2 has place 15 and so state 18. Kind
                // 22 is the exception, as Record gives it the axis 1.
                EXPECT_EQ(tool->GetPlaceData()[3], kind == 22 ? 1 : 7 * kind + 4);
                // Comparing the whole record also covers the bytes that no getter above shows,
                // such as the removal class.
                EXPECT_EQ(tool->Save(), record);
                tool->Delete(1);
            }
}

// Only the user is set here, yet the target must come out as 4 as well. Turns and place data stay
// 0, and any stray byte in the record fails the comparison.
TEST_F(ToolRecords, AMadeToolWritesItsKindPeopleAndRemovalClassAndNothingElse)
{
    TOOLOBJ* tool = CreateTool(20);
    ASSERT_NE(tool, nullptr);
    tool->SetUser(gHeroine);
    const TOOLRECORD r = tool->Save();
    tool->Delete(1);
    TOOLRECORD want{};
    PutU32(&want[kToolRecordKind], 20);
    PutU32(&want[kToolRecordUser], 4);
    PutU32(&want[kToolRecordTarget], 4);
    PutU32(&want[kToolRecordRemoval], 0x80000002u);
    EXPECT_EQ(r, want);
}

// Each bad value is tried in three settings, and the same reason must come through in all of them.
// The outer checks must also say where the record stands: the tool's number or its cell.
TEST_F(ToolRecords, ARecordOfNoKindOrNoCharacterIsRefusedWhereverItStands)
{
    struct Case {
        const char* name;
        uint32_t at;
        uint32_t value;
        // A part of the message, looked for with find, so the text around it may differ between
        // the three settings.
        const char* reason;
    } const cases[] = {
        {"kind 29", kToolRecordKind, 29, "of kind 29, not 0 to 28"},
        {"kind 0xFFFFFFFF", kToolRecordKind, 0xFFFFFFFF, "of kind 4294967295"},
        {"user 5", kToolRecordUser, 5, "user is character 5"},
        {"target -2", kToolRecordTarget, 0xFFFFFFFE, "target is character -2"},
    };
    std::string error;
    PLAYEROBJ* holder = gPlayers[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Before the change this is a tool that player 2 may hold: a timed kind, a player as its
        // user, the holder as its target and three turns left. The one overwritten field is then
        // the only fault of the record itself.
        TOOLRECORD bad = Record(3, 1, 2, 3, 0);
        PutU32(&bad[c.at], c.value);
        EXPECT_FALSE(CanLoadToolRecord(bad.data(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;

        // In a character's record, after one good tool.
        std::vector<uint8_t> record = holder->Save(error);
        ASSERT_EQ(record.size(), kRecordFixedSize);
        // The good tool comes first and is number 0, so the message must name number 1. Two timed
        // tools would be refused as well, but the bad record has to be reported first.
        const TOOLRECORD good = Record(0, 2, 2, 3, 0);
        record.insert(record.end(), good.begin(), good.end());
        record.insert(record.end(), bad.begin(), bad.end());
        // The first four bytes hold the length of what follows them, hence the size less 4.
        // Without this and the new tool count the record would be refused before its tools are
        // looked at.
        PutU32(record.data(), static_cast<uint32_t>(record.size() - 4));
        PutU32(&record[kRecordToolCountOffset], 2);
        EXPECT_FALSE(PLAYEROBJ::CanLoad(record, error));
        EXPECT_NE(error.find("tool number 1"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;

        // On a cell of the board's piece.
        MAPSAVECONTENT piece;
        piece.tools.push_back({4, 9, bad});
        const MAPTOOLFACTORY tools = PlacedToolRecords();
        EXPECT_FALSE(CanLoadMapPiece(piece, &tools, error));
        EXPECT_NE(error.find("on cell (4, 9)"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The record carries exactly one tool, so only a count of 1 fits its length. 0x80000000 is there
// because that count times the size of a tool record does not fit in 32 bits.
TEST_F(ToolRecords, TheCountOfToolsMustMatchTheRecordsLength)
{
    std::string error;
    std::vector<uint8_t> record = gPlayers[1]->Save(error);
    const TOOLRECORD good = Record(4, 1, 1, 2, 0);
    record.insert(record.end(), good.begin(), good.end());
    // Set once, before the loop: the cases change the count but not the number of bytes.
    PutU32(record.data(), static_cast<uint32_t>(record.size() - 4));
    struct Case {
        uint32_t count;
        bool loads;
    } const cases[] = {{0, false}, {1, true}, {2, false}, {0x80000000u, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PutU32(&record[kRecordToolCountOffset], c.count);
        EXPECT_EQ(PLAYEROBJ::CanLoad(record, error), c.loads) << error;
        if (!c.loads) {
            EXPECT_NE(error.find(std::to_string(c.count) + " tools"), std::string::npos) << error;
        }
    }
}

// A character keeps only a timed tool (kinds 0-5 and 21), one at a time,
// used by a player, with one to three of its three turns left.
TEST_F(ToolRecords, ACharacterHoldsOneTimedToolOfAPlayerWithItsTurnsLeft)
{
    struct Case {
        std::vector<TOOLRECORD> tools;
        const char* reason;  // null: the record loads
    };
    // All cases are held by gPlayers[2], which the messages call PLAYER 3, as they count from 1
    // while the records count from 0. Target 2 is therefore the holder itself, and target 0 is
    // reported as PLAYER 1. Place data is named by its byte in the tool's record: 16, 20 and 24
    // for the three words and 64 for the state. Removal classes appear in decimal, 0x80000002 as
    // 2147483650.
    const Case cases[] = {
        {{Record(0, 2, 2, 3, 0)}, nullptr},
        {{Record(5, 0, 2, 1, 0)}, nullptr},
        {{Record(21, 3, 2, 2, 0)}, nullptr},
        {{Record(6, 2, 2, 0, 0)}, "tool number 0: a tool of kind 6 never lasts on a character"},
        {{Record(20, 2, 2, 0, 0)}, "a tool of kind 20 never lasts"},
        {{Record(22, 2, -1, 6, 0)}, "a tool of kind 22 never lasts"},
        {{Record(28, 2, 2, 1, 0)}, "a tool of kind 28 never lasts"},
        {{Record(3, 4, 2, 3, 0)}, "tool number 0: a lasting tool's user is the heroine, not PLAYER 1 to 4"},
        {{Record(3, -1, 2, 3, 0)}, "a lasting tool's user is nobody"},
        {{Record(21, 1, 2, 0, 0)}, "tool number 0: a tool of kind 21 has 0 turns left, not 1 to 3"},
        {{Record(4, 1, 2, 4, 0)}, "a tool of kind 4 has 4 turns left, not 1 to 3"},
        {{Record(1, 1, 2, 10, 0)}, "has 10 turns left"},
        {{Record(0, 2, 2, 3, 0), Record(4, 1, 2, 2, 0)}, "PLAYER 3 holds 2 timed tools, more than one"},
        // On the character it settled on: its target.
        {{Record(3, 1, 0, 3, 0)}, "a tool of kind 3 held by PLAYER 3 has PLAYER 1 as its target"},
        {{Record(3, 2, 3, 3, 0)}, "held by PLAYER 3 has PLAYER 4 as its target"},
        {{Record(2, 1, -1, 3, 0)}, "held by PLAYER 3 has nobody as its target"},
        {{Record(2, 1, 4, 3, 0)}, "held by PLAYER 3 has the heroine as its target"},
        // No place data: only a barrier is placed.
        {{Record(1, 1, 2, 3, 9)}, "a tool of kind 1 held by a character has place data 9 (at byte 16), though it is not placed"},
        {{With(Record(1, 1, 2, 3, 0), kToolRecordPlace + 4, 1)}, "has place data 1 (at byte 20)"},
        {{With(Record(1, 1, 2, 3, 0), kToolRecordPlace + 8, 1)}, "has place data 1 (at byte 24)"},
        {{With(Record(1, 1, 2, 3, 0), kToolRecordPlaceState, 1)}, "has place data 1 (at byte 64)"},
        // The removal class its kind has, 0x80000002 for the timed kinds.
        {{With(Record(5, 1, 2, 3, 0), kToolRecordRemoval, 0x80000000u)},
         "a tool of kind 5 has removal class 2147483648, not its own 2147483650"},
        {{With(Record(5, 1, 2, 3, 0), kToolRecordRemoval, 0x80000003u)}, "has removal class 2147483651"},
        {{With(Record(21, 1, 2, 3, 0), kToolRecordRemoval, 0)}, "has removal class 0, not its own"},
    };
    std::string error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason != nullptr ? c.reason : "loads");
        // A fresh save for each case, so the tools appended for the case before are gone.
        std::vector<uint8_t> record = gPlayers[2]->Save(error);
        for (const TOOLRECORD& tool : c.tools)
            record.insert(record.end(), tool.begin(), tool.end());
        PutU32(record.data(), static_cast<uint32_t>(record.size() - 4));
        PutU32(&record[kRecordToolCountOffset], static_cast<uint32_t>(c.tools.size()));
        EXPECT_EQ(PLAYEROBJ::CanLoad(record, error), c.reason == nullptr) << error;
        if (c.reason != nullptr) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

} // namespace ToolRecordTest
