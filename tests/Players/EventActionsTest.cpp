// The random events carried out on the drawer: each row's changes for him
// and for the others in play (seat 2 is out of play and left alone), the
// money moved through the money operations (transfers between players),
// the per-lot amounts counted over what he owns, in 64 bits and within the
// money limit, the cash shared out among those in play, the narrations in
// their voices and the reactions' sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameSupport/Random.h"
#include "Map/Map.h"
#include "Players/EventFixture.h"
#include "Players/OwnedCells.h"

namespace {

// Gives every player the same round starting values and takes seat 2 out of play, so that a test
// reads an event's effect as a difference from them. Run carries out one event on the drawer and
// returns the sizes in bytes of the sound buffers it made; narrations and reactions are recognised
// by comparing these, in order, with Narrator, Girl and SoundBytes. Owns must come before Run for
// events that count lots.
class EventActionsTest : public TestSupport::EventFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that its own preparation can't overwrite the values
        // given below.
        EventFixture::SetUp();
        for (PLAYEROBJ* p : gPlayers) {
            p->cash = 10000.0f;
            p->meter = 50;
            p->condition = 3;
            for (int32_t& a : p->attributes)
                a = 100;
        }
        gPlayers[2]->SetFlags(PSF_INACTIVE);
    }
    PLAYEROBJ* Drawer() const { return gPlayers[0]; }
    // The drawer's lot of the type with its storeys' kinds, as a node alone
    // (what he owns is counted from his nodes).
    void Owns(uint32_t type, uint32_t level = 0, std::initializer_list<uint32_t> kinds = {})
    {
        // The cell starts zeroed, so storeys without a given kind stay 0. Level counts from 0:
        // level 2 goes with three kinds, level 0 with one.
        MAPCELL cell{};
        cell.type = type;
        cell.level = level;
        std::copy(kinds.begin(), kinds.end(), cell.kinds);
        // The number of lots held so far is passed on as an argument, so successive nodes differ:
        // 0 for the first, 1 for the second.
        Drawer()->AppendOwnedCell(NewOwnedCell(0, static_cast<int32_t>(Drawer()->GetOwnedCells()->count), cell));
    }
    // The event on the drawer with these draws; the buffers made meanwhile
    // without the windows' choose sound.
    std::vector<int64_t> Run(uint32_t number, std::initializer_list<uint32_t> params, const std::vector<int>& draws = {},
                             uint32_t picture = 5)
    {
        // Parameters left out are 0. The array holds five, so a longer list would be copied past
        // its end.
        uint32_t p[5] = {};
        std::copy(params.begin(), params.end(), p);
        // Called to discard the buffers made before the event; the second call below then returns
        // just those the event made.
        Created();
        events.clear();
        TestSupport::ScriptedDraws scripted;
        scripted.Assign(draws.begin(), draws.end());
        Drawer()->RunEventAction(number, p[0], p[1], p[2], p[3], p[4], picture);
        // A scripted draw left over means that the event drew fewer random numbers than the test
        // expects.
        EXPECT_EQ(scripted.Left(), 0u);
        std::vector<int64_t> made = Created();
        // The windows' choose sound is taken out wherever it occurs, so the expected lists hold
        // just the voice and the reactions.
        made.erase(std::remove(made.begin(), made.end(), SoundBytes(12)), made.end());
        return made;
    }
    static int64_t Narrator(int32_t entry) { return TestSupport::VoiceClipBytes(4, 1, entry); }
    static int64_t Girl(uint32_t picture, int32_t entry)
    {
        // The picture number less one picks the voice, so picture 3 speaks with voice 2.
        return TestSupport::VoiceClipBytes(static_cast<int32_t>(picture) - 1, 1, entry);
    }
    static constexpr int kJoy = 14;
    static constexpr int kDismay = 15;
};

TEST_F(EventActionsTest, TheMoneyRowsForTheDrawerAndTheOthersInPlay)
{
    // The per-lot rows below rest on these holdings: two lots of type 7, one of 8, one of 10 and
    // two of 12. Kind 1 occurs on three storeys, two in the first lot of type 12 and one in the
    // second, and kind 3 on one, which at 1000 a storey gives the changes of -3000 and -1000.
    Owns(7), Owns(7), Owns(8), Owns(10);
    Owns(12, 2, {1, 1, 3});
    Owns(12, 0, {1});
    struct Case {
        const char* name;
        uint32_t number;
        std::vector<uint32_t> params;
        double drawer, other;  // cash changes
        // Sounds in the order they are made: the narration, then in the rows with transfers the
        // reactions of the two others, and the drawer's last.
        std::vector<int64_t> made;
    } const cases[] = {
        {"found", 0, {}, 1000, 0, {Narrator(0), SoundBytes(kJoy)}},
        {"given by each other", 1, {}, 2000, -1000,
         {Narrator(2), SoundBytes(kDismay), SoundBytes(kDismay), SoundBytes(kJoy)}},
        {"lost", 2, {}, -1000, 0, {Narrator(4), SoundBytes(kDismay)}},
        {"given to each other", 3, {}, -2000, 1000,
         {Narrator(6), SoundBytes(kJoy), SoundBytes(kJoy), SoundBytes(kDismay)}},
        {"each office block", 17, {0, 0}, 2000, 0, {Narrator(43), SoundBytes(kJoy)}},
        {"each market hall", 17, {0, 1}, 1000, 0, {Narrator(45), SoundBytes(kJoy)}},
        {"each tower", 17, {0, 2}, 1000, 0, {Narrator(47), SoundBytes(kJoy)}},
        {"each office block's cost", 18, {0, 0, 0, 0, 0}, -2000, 0, {Narrator(49), SoundBytes(kDismay)}},
        {"each storey of the first kind", 18, {0, 0, 0, 0, 3}, -3000, 0, {Narrator(55), SoundBytes(kDismay)}},
        {"each storey of the third kind", 18, {0, 0, 0, 0, 5}, -1000, 0, {Narrator(59), SoundBytes(kDismay)}},
        {"no storey of the sixth kind", 18, {0, 0, 0, 0, 8}, 0, 0, {Narrator(65), SoundBytes(kDismay)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cash goes back to 10000 before each row, so the changes don't add up from row to row.
        for (PLAYEROBJ* p : gPlayers)
            p->cash = 10000.0f;
        uint32_t p[5] = {};
        std::copy(c.params.begin(), c.params.end(), p);
        EXPECT_EQ(Run(c.number, {p[0], p[1], p[2], p[3], p[4]}), c.made);
        EXPECT_EQ(Drawer()->cash, 10000.0f + c.drawer);
        for (int seat : {1, 3})
            EXPECT_EQ(gPlayers[seat]->cash, 10000.0f + c.other) << "seat " << seat;
        EXPECT_EQ(gPlayers[2]->cash, 10000.0f) << "out of play";
        // Between the players the money is handed over; the rest comes from
        // outside the game or goes there.
        const bool transfer = c.number == 1 || c.number == 3;
        EXPECT_EQ(Moved(Drawer(), MONEYFLOW::Transfer), transfer ? c.drawer : 0.0);
        // The amounts are signed, so the sum fits gains and losses alike: +1000 when money is
        // found, -1000 when it is lost, and 0 for a transfer or when no storey matches.
        EXPECT_EQ(Moved(Drawer(), MONEYFLOW::PayIn) + Moved(Drawer(), MONEYFLOW::PayOut), transfer ? 0.0 : c.drawer);
    }
}

TEST_F(EventActionsTest, ThePerLotAmountIsCountedInSixtyFourBitsWithinTheMoneyLimit)
{
    // A unit of the money limit itself, three times over.
    Owns(7), Owns(7), Owns(7);
    // Three lots at a unit of 1e9 make 3e9, more than a signed 32-bit integer holds (2147483647),
    // so a count in 32 bits would overflow before the limit could cut it.
    gInflation = 1.0e6f;
    Drawer()->cash = 0.0f;
    Run(17, {0, 0});
    EXPECT_EQ(Drawer()->cash, kMoneyLimit);
    // Back to 0 first: taken from the full limit, the payment would end at 0 instead of at the
    // negative limit.
    Drawer()->cash = 0.0f;
    Run(18, {0, 0, 0, 0, 0});
    EXPECT_EQ(Drawer()->cash, -kMoneyLimit);
}

TEST_F(EventActionsTest, TheCashOfThoseInPlayIsSharedOutAmongThem)
{
    struct Case {
        const char* name;
        float cash[4];
        float after[4];
        std::vector<int64_t> made;
    } const cases[] = {
        // The drawer above the share shows dismay, the others joy; seat 2 out
        // of play keeps his and adds none.
        {"four thousand among three", {4000, 0, 5000, 0}, {1333, 1333, 5000, 1333},
         {Narrator(68), SoundBytes(kDismay), SoundBytes(kJoy), SoundBytes(kJoy)}},
        {"a sum past 32 bits", {1e9f, 1e9f, -1e9f, 1e9f}, {1e9f, 1e9f, -1e9f, 1e9f},
         {Narrator(68), SoundBytes(kJoy), SoundBytes(kJoy), SoundBytes(kJoy)}},
        {"debts shared too", {-3000, 0, 0, 0}, {-1000, -1000, 0, -1000},
         {Narrator(68), SoundBytes(kJoy), SoundBytes(kDismay), SoundBytes(kDismay)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int seat = 0; seat < 4; ++seat)
            gPlayers[seat]->cash = c.cash[seat];
        EXPECT_EQ(Run(20, {}), c.made);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(gPlayers[seat]->cash, c.after[seat]) << "seat " << seat;
    }
    // All four in play: 4,000, 0, 0 and 0 leave 1,000 to each.
    gPlayers[2]->ClearFlags(PSF_INACTIVE);
    const float cash[4] = {4000, 0, 0, 0};
    for (int seat = 0; seat < 4; ++seat)
        gPlayers[seat]->cash = cash[seat];
    // With seat 2 back in play the sum is divided by four, so the divisor follows the flags and
    // isn't fixed at three.
    Run(20, {});
    for (PLAYEROBJ* p : gPlayers)
        EXPECT_EQ(p->cash, 1000.0f);
}

TEST_F(EventActionsTest, TheValueRowsForTheDrawerAndTheOthersInPlay)
{
    using TestSupport::DrawGiving;
    struct Case {
        const char* name;
        uint32_t number;
        std::vector<uint32_t> params;
        std::vector<int> draws;
        // The rows look at different values, so each brings its own check, run after the event;
        // those that need the drawer capture the fixture.
        std::function<void()> check;
        std::vector<int64_t> made;
        uint32_t picture = 5;
    };
    // The draw is added to a base amount: 7 raises an attribute by 10 + 7 to 117, 2 lowers one by
    // 10 + 2 to 88, and 5 lowers the meter by 20 + 5 to 25. The rows for everyone script a single
    // draw and expect the same meter at each seat in play, so one draw serves them all. The
    // interest rows have a narration but no reaction.
    const Case cases[] = {
        {"the interest up", 4, {1}, {DrawGiving(2, 1)}, [] { EXPECT_FLOAT_EQ(gBankInterest, 1.25f); }, {Narrator(8)}},
        {"the interest down", 4, {0}, {DrawGiving(2, 0)}, [] { EXPECT_FLOAT_EQ(gBankInterest, 1.16f); }, {Narrator(9)}},
        {"an attribute up", 7, {0, 0, 2}, {DrawGiving(10, 7)},
         [this] { EXPECT_EQ(Drawer()->attributes[2], 117); }, {Narrator(17), SoundBytes(kJoy)}},
        {"an attribute down", 8, {0, 0, 5}, {DrawGiving(10, 2)},
         [this] { EXPECT_EQ(Drawer()->attributes[5], 88); }, {Narrator(24), SoundBytes(kDismay)}},
        {"the drawer healed", 9, {}, {}, [this] { EXPECT_EQ(Drawer()->condition, 0u); },
         {Narrator(25), SoundBytes(kJoy)}},
        {"everyone in play healed", 10, {}, {},
         [] {
             for (int seat : {0, 1, 3})
                 EXPECT_EQ(gPlayers[seat]->condition, 0u) << seat;
             EXPECT_EQ(gPlayers[2]->condition, 3u);
         },
         {Narrator(26), SoundBytes(kJoy), SoundBytes(kJoy), SoundBytes(kJoy)}},
        {"the drawer rested", 11, {}, {DrawGiving(20, 5, true)}, [this] { EXPECT_EQ(Drawer()->meter, 25); },
         {Narrator(27), SoundBytes(kJoy)}},
        {"everyone in play rested", 12, {}, {DrawGiving(20, 5, true)},
         [] {
             for (int seat : {0, 1, 3})
                 EXPECT_EQ(gPlayers[seat]->meter, 25) << seat;
             EXPECT_EQ(gPlayers[2]->meter, 50);
         },
         {Narrator(28), SoundBytes(kJoy), SoundBytes(kJoy), SoundBytes(kJoy)}},
        {"the drawer tired", 13, {}, {DrawGiving(10, 3, true)}, [this] { EXPECT_EQ(Drawer()->meter, 63); },
         {Narrator(29), SoundBytes(kDismay)}},
        {"everyone in play tired", 14, {}, {DrawGiving(10, 3, true)},
         [] {
             for (int seat : {0, 1, 3})
                 EXPECT_EQ(gPlayers[seat]->meter, 63) << seat;
             EXPECT_EQ(gPlayers[2]->meter, 50);
         },
         {Narrator(30), SoundBytes(kDismay), SoundBytes(kDismay), SoundBytes(kDismay)}},
        // The row's condition, lasting as long as its timed tool, which the
        // drawer holds.
        {"a condition with its tool", 15, {0, 0, 0, 0}, {},
         [this] {
             EXPECT_EQ(Drawer()->condition, 1u);
             EXPECT_EQ(Drawer()->HasActiveTool(0), 1);
         },
         {Narrator(31), SoundBytes(kDismay)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Meter, condition and attributes are put back for seat 2 as well, since the checks also
        // look at his unchanged values.
        for (PLAYEROBJ* p : gPlayers) {
            p->meter = 50;
            p->condition = 3;
            for (int32_t& a : p->attributes)
                a = 100;
        }
        gBankInterest = 1.2f;
        uint32_t p[5] = {};
        std::copy(c.params.begin(), c.params.end(), p);
        EXPECT_EQ(Run(c.number, {p[0], p[1], p[2], p[3], p[4]}, c.draws, c.picture), c.made);
        c.check();
        // None of these events may move money. Cash isn't reset between rows, so a change would
        // also show in the rows after it.
        for (PLAYEROBJ* q : gPlayers)
            EXPECT_EQ(q->cash, 10000.0f);
    }
}

TEST_F(EventActionsTest, TheGirlsScatterRoadItemsAndMarks)
{
    // The game's own draws find the cells.
    SeedRandom(7);
    // The counts are taken before the events because the board may hold items and marks already;
    // the checks below ask for ten more of each.
    const auto items = gMap->GetRoadItems().count, marks = gMap->GetRoadMarks().count;
    const std::vector<int64_t> joy(3, SoundBytes(kJoy));
    // Filters out the windows' choose sound as Run does. Each call also empties the list, so the
    // second event's sounds are compared without the first's.
    auto made = [this] {
        std::vector<int64_t> out = Created();
        out.erase(std::remove(out.begin(), out.end(), SoundBytes(12)), out.end());
        return out;
    };
    Created();
    Drawer()->RunEventAction(22, 0, 0, 0, 0, 0, 3);
    // The girl of the picture speaks first, then come three joy sounds, one for each player in
    // play.
    std::vector<int64_t> said = {Girl(3, 70)};
    said.insert(said.end(), joy.begin(), joy.end());
    EXPECT_EQ(made(), said);
    EXPECT_EQ(gMap->GetRoadItems().count, items + 10);
    Drawer()->RunEventAction(23, 0, 0, 0, 0, 0, 1);
    said = {Girl(1, 71)};
    said.insert(said.end(), joy.begin(), joy.end());
    EXPECT_EQ(made(), said);
    EXPECT_EQ(gMap->GetRoadMarks().count, marks + 10);
}

} // namespace
