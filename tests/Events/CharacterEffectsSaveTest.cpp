// The whole saved character with its active effects: each timed tool kind
// (the one tool a character holds) with every lasting event type saved,
// loaded into a fresh character and saved again byte for byte; the badges back on the panel; an inactive
// character's records checked but not restored; and a record with a
// damaged tool or event refused before anything changes.
#include <gtest/gtest.h>

#include <vector>

#include "Events/Event.h"
#include "DataBuilder/SaveFiles.h"
#include "Events/EventPanel.h"
#include "GameSupport/Blob.h"
#include "Panels/PanelFixture.h"
#include "Players/CharacterSave.h"
#include "Players/Player.h"
#include "Tools/Tool.h"

namespace CharacterEffectsSaveTest {

// Passes characters through PLAYEROBJ's Save, CanLoad and Load as plain byte vectors. SetUp fills
// the four seats and the heroine, and Holder can give seat 2 a known set of effects. The tests
// save a seat or take a ready record, in places overwrite single words at record offsets, and load
// the bytes into a separate character that is not put into gPlayers. The seats must exist before a
// load, because a loaded tool's user is expected to be the very object in gPlayers. Results are
// read from the effect lists, the side panel and a second save.
class CharacterEffectsSave : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        gFrameTicks = 0;
        for (uint32_t seat = 0; seat < kPlayerCount; ++seat)
            gPlayers[seat] = CreatePlayer(seat, CONTROL_COMPUTER, seat);
        gHeroine = CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex);
    }
    void TearDown() override
    {
        // The characters go first, while what the base fixture set up still stands.
        DeleteCharacters();
        PanelFixture::TearDown();
    }
    // Seat 2 holding a timed tool of the kind (used on him by seat 1) and
    // an event of every lasting type, listed as a load lists them.
    static PLAYEROBJ* Holder(uint32_t kind = 0)
    {
        PLAYEROBJ* p = gPlayers[2];
        // User and target are different seats, so a load that mixed the two up would show in the
        // user check. A kind for which no tool is created leaves the list empty.
        if (TOOLOBJ* tool = CreateTool(kind)) {
            tool->SetUser(gPlayers[1]);
            tool->SetTarget(p);
            p->activeTools.Append(tool);
        }
        for (uint32_t type = 0; type < kEventTypeCount; ++type)
            if (IsLastingEventType(type) != 0) {
                EVENTOBJ* e = CreateEvent(type);
                // Gives 1 to 5 rounds by type, for example 3 for type 17 and 5 for type 24. The
                // loading test works out the same number from the type, so rounds attached to the
                // wrong event show up.
                e->SetRoundsLeft(1 + type % 5);
                e->SetOwner(p);
                p->activeEvents.Append(e);
            }
        // A recognisable sum, so that a load which stopped halfway could show in the cash of the
        // fresh character.
        p->cash = 1234.0f;
        return p;
    }
    static uint32_t Count(const LISTOBJ& list)
    {
        uint32_t n = 0;
        for (const LISTNODE* node = list.head; node != nullptr; node = node->next)
            ++n;
        return n;
    }
};

TEST_F(CharacterEffectsSave, SavedLoadedAndSavedAgainTheRecordIsTheSame)
{
    for (uint32_t kind = 0; kind < kToolKindCount; ++kind) {
        // Kinds that never last on a character are skipped, since a record holding one is refused,
        // as kind 6 is in the damage test.
        if (!IsTimedToolKind(kind))
            continue;
        SCOPED_TRACE(kind);
        // Holder appends to the lists, so the effects of the previous kind must go first.
        // Otherwise the second pass would save two tools and 32 events.
        gPlayers[2]->DeleteActiveTools();
        gPlayers[2]->DeleteActiveEvents();
        std::string error;
        const std::vector<uint8_t> first = Holder(kind)->Save(error);
        ASSERT_FALSE(first.empty()) << error;
        EXPECT_EQ(GetU32(&first[kRecordToolCountOffset]), 1u);
        // One event for each lasting type. The same 16 come back below as 5 favourable and 11
        // harmful badges.
        EXPECT_EQ(GetU32(&first[kRecordEventCountOffset]), 16u);
        ASSERT_TRUE(PLAYEROBJ::CanLoad(first, error)) << error;
        // A second character with seat 2's numbers while the first still sits in gPlayers. Loaded
        // events must therefore name this object as owner, while the tool's user is still the
        // seated gPlayers[1].
        PLAYEROBJ* back = CreatePlayer(2, CONTROL_COMPUTER, 2);
        ASSERT_EQ(back->Load(first), 1);
        ASSERT_NE(back->FindActiveTool(kind), nullptr);
        EXPECT_EQ(back->FindActiveTool(kind)->GetUser(), gPlayers[1]);
        EXPECT_EQ(Count(back->activeEvents), 16u);
        for (const LISTNODE* node = back->activeEvents.head; node != nullptr; node = node->next) {
            const auto* e = static_cast<const EVENTOBJ*>(node);
            EXPECT_EQ(e->GetOwner(), back);
            EXPECT_EQ(e->GetRoundsLeft(), 1 + e->GetType() % 5);
        }
        // The badges stand in their columns without an animation to wait for.
        EXPECT_EQ(back->sidePanel->GetBadgeCount(EVENTSIDE_FAVOURABLE), 5);
        EXPECT_EQ(back->sidePanel->GetBadgeCount(EVENTSIDE_HARMFUL), 11);
        EXPECT_EQ(back->sidePanel->IsBusy(), 0);
        // Comparing bytes also covers the order of both lists and fields that have no check of
        // their own here.
        const std::vector<uint8_t> second = back->Save(error);
        EXPECT_EQ(second, first);
        delete back;
    }
}

TEST_F(CharacterEffectsSave, AnInactiveCharactersRecordsAreCheckedNotRestored)
{
    std::string error;
    std::vector<uint8_t> r = gPlayers[3]->Save(error);
    // Replaces the whole flags word, so the inactive flag is the only one set.
    PutU32(&r[kRecordStateFlagsOffset], PSF_INACTIVE);
    // Seat 3 has no effects, so its record ends where the events would begin and one event record
    // can simply be appended. Its words are type, owner, rounds and side; the side keeps the 0
    // from the resize, which is the harmful column.
    const size_t at = r.size();
    r.resize(at + kEventRecordBytes, 0);
    PutU32(&r[at], EVENT_BAN8);
    PutU32(&r[at + 4], 3);
    PutU32(&r[at + 8], 2);
    PutU32(&r[kRecordEventCountOffset], 1);
    // The first word holds the record's length without that word itself, so it has to be rewritten
    // after the record has grown.
    PutU32(r.data(), static_cast<uint32_t>(r.size() - 4));
    PLAYEROBJ* back = CreatePlayer(3, CONTROL_COMPUTER, 3);
    ASSERT_EQ(back->Load(r), 1);
    EXPECT_EQ(back->activeEvents.head, nullptr);
    // The same record with rounds 0 is now refused, which shows that the event is still checked
    // although the load above left it out.
    PutU32(&r[at + 8], 0);
    EXPECT_FALSE(PLAYEROBJ::CanLoad(r, error));
    EXPECT_NE(error.find("0 rounds left"), std::string::npos) << error;
    delete back;
}

TEST_F(CharacterEffectsSave, ADamagedToolOrEventRecordIsRefusedAndNothingChanges)
{
    std::string error;
    const std::vector<uint8_t> good = Holder()->Save(error);
    const uint32_t cells = GetU32(&good[kRecordCellCountOffset]);
    const uint32_t tools = GetU32(&good[kRecordToolCountOffset]);
    // Cells, tools and events follow the fixed part in that order, so the place of the first event
    // depends on both counts before it.
    const size_t toolsAt = kRecordFixedSize + kRecordCellSize * cells;
    const size_t eventsAt = toolsAt + kRecordToolSize * tools;
    // Each case overwrites the 32-bit word at byte offset at and expects reason within the error
    // text. Owner 1 is a real seat but not the holder's own, and its message counts from one,
    // hence PLAYER 2. The first event may have 1 to 6 rounds, so 7 is the first value too high.
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
        const char* reason;
    } const cases[] = {
        {"one event too many", kRecordEventCountOffset, 17, "17 events"},
        {"type 35", eventsAt, 35, "type 35"},
        {"an instant type", eventsAt, 8, "does not last"},
        {"owner 7", eventsAt + 4, 7, "names character 7"},
        {"another seat's index", eventsAt + 4, 1, "names PLAYER 2"},
        {"rounds 0", eventsAt + 8, 0, "0 rounds left"},
        {"duration + 2", eventsAt + 8, 7, "not 1 to 6"},
        {"side flipped", eventsAt + 12, 0, "side 0"},
        {"a tool of kind 40", toolsAt, 40, "kind 40"},
        {"a tool that never lasts", toolsAt, 6, "kind 6 never lasts on a character"},
        {"the heroine as the tool's user", toolsAt + 4, 4, "user is the heroine, not PLAYER 1 to 4"},
        {"a tool with four turns", toolsAt + 12, 4, "4 turns left, not 1 to 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so the one changed word alone causes the refusal.
        std::vector<uint8_t> bad = good;
        PutU32(&bad[c.at], c.value);
        EXPECT_FALSE(PLAYEROBJ::CanLoad(bad, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("PLAYER 3"), std::string::npos) << error;
        PLAYEROBJ* q = CreatePlayer(2, CONTROL_COMPUTER, 2);
        const float freshCash = q->cash;
        // Load is called on the bad bytes directly and has to refuse them itself, before it
        // touches the lists or the cash.
        EXPECT_EQ(q->Load(bad), 0);
        EXPECT_EQ(q->activeEvents.head, nullptr);
        EXPECT_EQ(q->activeTools.head, nullptr);
        EXPECT_EQ(q->cash, freshCash);
        delete q;
    }
}

} // namespace CharacterEffectsSaveTest

namespace CharacterEffectsSaveTest {

TEST_F(CharacterEffectsSave, TheEventsSaveLoadsWithEachCharactersEvents)
{
    const SAVEFILE file = DataBuilder::EventsSaveFixture();
    // Both tables follow list order and pair up by position: character 3 has type 2 with 3 rounds,
    // type 7 with 1 and type 6 with 3. The types there are not sorted, so a load that reordered
    // them would fail.
    const std::vector<std::vector<uint32_t>> wantTypes = {{1, 17, 22}, {24}, {21}, {2, 7, 6}, {15}};
    const std::vector<std::vector<uint32_t>> wantRounds = {{5, 5, 1}, {1}, {1}, {3, 1, 3}, {5}};
    for (uint32_t i = 0; i < kCharacterCount; ++i) {
        SCOPED_TRACE(i);
        // The characters' records start at piece 1, so character 0 is read from piece 1 and the
        // heroine from piece 5.
        const std::vector<uint8_t>& r = file.pieces[1 + i];
        std::string error;
        ASSERT_TRUE(PLAYEROBJ::CanLoad(r, error)) << error;
        PLAYEROBJ* q = CreatePlayer(GetU32(&r[kRecordIdOffset]), GetU32(&r[kRecordControlOffset]), i);
        ASSERT_EQ(q->Load(r), 1);
        std::vector<uint32_t> types, rounds;
        for (const LISTNODE* node = q->activeEvents.head; node != nullptr; node = node->next) {
            types.push_back(static_cast<const EVENTOBJ*>(node)->GetType());
            rounds.push_back(static_cast<const EVENTOBJ*>(node)->GetRoundsLeft());
        }
        EXPECT_EQ(types, wantTypes[i]);
        EXPECT_EQ(rounds, wantRounds[i]);
        // Checked on every character, so a state that appears on the wrong one fails as well as
        // one that is missing.
        EXPECT_EQ(q->IsSmall(), i == 0 ? 1u : 0u);
        EXPECT_EQ(q->GetCondition(), i == 2 ? 1u : 0u);
        delete q;
    }
}

} // namespace CharacterEffectsSaveTest
