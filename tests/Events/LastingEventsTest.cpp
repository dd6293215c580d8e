// The lasting events: each type's constants, the base operations at their
// edges, the applicability test, the three ways of applying (plain,
// deflected, spreading and its visiting order), the bans over their steps
// through the mask in force and the effect trigger, the count-downs that
// undo a change, and the saved record.
#include <gtest/gtest.h>

#include <vector>

#include "Events/Event.h"
#include "Events/LastingEvents.h"
#include "GameSupport/Blob.h"
#include "GameSupport/EngineValues.h"
#include "Panels/PanelFixture.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Tools/TestTool.h"

namespace LastingEventsTest {

// A character that notes the lines it says.
class ListeningPlayer final : public PLAYEROBJ {
public:
    ListeningPlayer(uint32_t control, uint32_t i) : PLAYEROBJ(control, i) {}
    // Keeps only the line, the layer and the sound kind. The lines pile up over the whole test, so
    // a test that looks at one step clears them first; the layer and sound are those of the latest
    // call alone.
    void Say(uint32_t lineId, const char*, int32_t layer, int32_t soundKind, int32_t) override
    {
        lines.push_back(lineId);
        lastLayer = layer;
        lastSound = soundKind;
    }
    std::vector<uint32_t> lines;
    int32_t lastLayer = 0;
    int32_t lastSound = 0;
};

// Puts a ListeningPlayer in each seat and one in the heroine's place, so a test can read both the
// event list and what was said. An event made by a test belongs to that test until a player takes
// it.
class LastingEvents : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        gFrameTicks = 0;
        // Prices are multiplied by this global, so it must start from 1 whatever an earlier test
        // left behind.
        gInflation = 1.0f;
        for (uint32_t seat = 0; seat < kPlayerCount; ++seat)
            gPlayers[seat] = new ListeningPlayer(CONTROL_COMPUTER, seat);
        gHeroine = new ListeningPlayer(CONTROL_HEROINE, kHeroineIndex);
    }
    void TearDown() override
    {
        // The characters were created after the panel fixture was set up, so they go before it is
        // torn down.
        DeleteCharacters();
        gInflation = 1.0f;
        PanelFixture::TearDown();
    }
    // The cast is unchecked. It holds because SetUp fills the slots with ListeningPlayer objects;
    // a test that puts another class into a slot must not read it through here.
    static ListeningPlayer* P(int i) { return static_cast<ListeningPlayer*>(CharacterSlot(i)); }
    // Reads the types from the head of the list onwards. New events join at the tail, so the
    // result is also the order of application, and comparing it with a vector checks the order as
    // well as the content.
    static std::vector<uint32_t> Types(const PLAYEROBJ* p)
    {
        std::vector<uint32_t> types;
        for (const LISTNODE* node = p->activeEvents.head; node != nullptr; node = node->next)
            types.push_back(static_cast<const EVENTOBJ*>(node)->GetType());
        return types;
    }
    // An event of the type with the spread flag given.
    static EVENTOBJ* Make(uint32_t type, uint32_t spread = 0)
    {
        EVENTOBJ* e = CreateEvent(type);
        e->SetSpreadFlag(spread);
        return e;
    }
};

// The withheld bits are those missing from the low twelve bits of the AND mask, the marks are the
// whole OR mask, and the price is the one before inflation. Type 22 withholds 0x141, which is 0x1,
// 0x40 and 0x100 together: the bits of types 14, 19 and 20.
TEST_F(LastingEvents, EachTypeHasItsConstants)
{
    // Set before the events are created and kept until their prices are read. A base price of 500
    // then has to come out as 625, so a price that ignores inflation fails.
    gInflation = 1.25f;
    struct Case {
        uint32_t type, side, rounds, caption, withholds, marks;
        float price;
        uint32_t removal;
    } const cases[] = {
        {1, 1, 5, 328, 0, 0x800000, 0, 0x80000000},
        {2, 1, 5, 329, 0, 0x4000, 0, 0x80000000},
        {5, 1, 5, 330, 0, 0x24000, 0, 0x80000000},
        {6, 1, 5, 331, 0x20, 0, 0, 0x80000000},
        {7, 1, 5, 332, 0x400, 0, 0, 0x80000000},
        {14, 0, 5, 333, 0x1, 0, 500, 0x80000000},
        {15, 0, 5, 334, 0x2, 0, 700, 0x80000000},
        {16, 0, 5, 335, 0x4, 0, 1000, 0x80000000},
        {17, 0, 5, 336, 0x8, 0, 800, 0x80000000},
        {18, 0, 5, 337, 0x10, 0, 800, 0x80000000},
        {19, 0, 5, 338, 0x40, 0, 500, 0x80000000},
        {20, 0, 5, 339, 0x100, 0, 500, 0x80000000},
        {21, 0, 4, 340, 0, 0, 2000, 0x80000002},
        {22, 0, 5, 341, 0x141, 0, 800, 0x80000000},
        {23, 0, 5, 342, 0, 0x18000, 1000, 0x80000000},
        {24, 0, 5, 343, 0, 0x8000, 1000, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EVENTOBJ* e = CreateEvent(c.type);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->IsType(c.type), 1u);
        EXPECT_EQ(e->IsType(c.type + 1), 0u);
        EXPECT_EQ(e->GetSide(), c.side);
        EXPECT_EQ(e->GetDuration(), c.rounds);
        EXPECT_EQ(e->GetRoundsLeft(), c.rounds);
        EXPECT_EQ(e->GetBadgePicture(), c.caption);
        // For type 22 this expects 0xFFF without 0x141, which is 0xEBE. Bits above the twelve are
        // left out of the comparison.
        EXPECT_EQ(e->GetAndMask() & 0xFFF, 0xFFFu & ~c.withholds);
        EXPECT_EQ(e->GetOrMask(), c.marks);
        EXPECT_FLOAT_EQ(e->GetPrice(), 1.25f * c.price);
        // Each type carries the top bit, which lets one mask remove them all. Type 21 has the
        // extra bit 0x2, so it can also be removed by itself.
        EXPECT_EQ(e->GetRemovalClass(), c.removal);
        EXPECT_EQ(e->GetOwner(), nullptr);
        EXPECT_EQ(e->AlwaysTrue(7), 1u);
        EXPECT_EQ(IsLastingEventType(c.type), 1);
        delete e;
    }
    gInflation = 1.0f;
    // An unknown number gives null rather than some default event, so a caller with an unchecked
    // type has to test the result.
    EXPECT_EQ(CreateEvent(35), nullptr);
    EXPECT_EQ(CreateEvent(0xFFFFFFFF), nullptr);
}

TEST_F(LastingEvents, TheMasksAndTheCountDownAtTheirEdges)
{
    EVENTOBJ* ban = CreateEvent(EVENT_BAN20);
    // TestFlag asks whether the event touches a bit. For a ban, that is a bit its AND mask clears.
    EXPECT_EQ(ban->TestFlag(0x20), 1u);
    EXPECT_EQ(ban->TestFlag(0x40), 0u);
    // No bits asked for means no match. RemoveEffects can therefore be given 0 as its bits when it
    // is to choose by class alone.
    EXPECT_EQ(ban->TestFlag(0), 0u);
    EVENTOBJ* extra = CreateEvent(EVENT_EXTRATURN);
    // The same question is answered with yes for a bit the event sets through its OR mask.
    EXPECT_EQ(extra->TestFlag(0x800000), 1u);
    EXPECT_EQ(extra->TestFlag(0x20), 0u);
    EVENTOBJ* shrink = CreateEvent(EVENT_SHRINK);
    // Starts with all bits set so that the cleared ones show: taking 0x141 away leaves 0xFFFFFEBE.
    uint32_t mask = 0xFFFFFFFF;
    shrink->ApplyFlagMasks(&mask);
    EXPECT_EQ(mask, 0xFFFFFEBEu);
    EVENTOBJ* contagion = CreateEvent(EVENT_CONTAGION);
    // Starts with the marks clear so that the set ones show: 0xFFF with 0x24000 added is 0x24FFF,
    // and none of the low bits is lost.
    mask = 0xFFF;
    contagion->ApplyFlagMasks(&mask);
    EXPECT_EQ(mask, 0xFFFu | 0x4000 | 0x20000);

    // The answer is 1 while rounds remain and 0 once they are used up; the caller takes the 0 as
    // the sign to remove the event.
    EXPECT_EQ(ban->CountDown(), 1u);  // 5 -> 4
    EXPECT_EQ(ban->GetRoundsLeft(), 4u);
    ban->SetRoundsLeft(1);
    EXPECT_EQ(ban->CountDown(), 0u);
    EXPECT_EQ(ban->GetRoundsLeft(), 0u);
    // Counted down once more, it stays at 0 rather than wrapping.
    EXPECT_EQ(ban->CountDown(), 0u);
    EXPECT_EQ(ban->GetRoundsLeft(), 0u);
    // None of these was applied to a player, so the test still owns them.
    for (EVENTOBJ* e : {ban, extra, shrink, contagion})
        delete e;
}

TEST_F(LastingEvents, TheSpreadFlagChoosesTheText)
{
    // The choice is made again each time the flag changes; a type that
    // does not spread has one text.
    EVENTOBJ* e = CreateEvent(EVENT_BAN1);
    e->SetSpreadFlag(1);
    // Copied into a string of its own, so that the comparison below does not depend on what the
    // event holds after the next change of flag.
    const std::string spread = e->GetText();
    e->SetSpreadFlag(0);
    const std::string single = e->GetText();
    EXPECT_FALSE(spread.empty());
    EXPECT_FALSE(single.empty());
    EXPECT_NE(spread, single);
    e->SetSpreadFlag(1);
    EXPECT_EQ(e->GetText(), spread);
    EVENTOBJ* ban = CreateEvent(EVENT_BAN8);
    const std::string text = ban->GetText();
    ban->SetSpreadFlag(1);
    EXPECT_EQ(ban->GetText(), text);
    delete e;
    delete ban;
}

TEST_F(LastingEvents, TheApplicabilityTestRefusesByMaskGuardRuleAndExtraTurn)
{
    PLAYEROBJ* p = P(0);
    // The first event is of side 1, the favourable one, and the second of side 0, the harmful one.
    // Asking about both at each step shows whether a refusal depends on the side.
    EVENTOBJ* fav = Make(EVENT_BAN20);
    EVENTOBJ* harm = Make(EVENT_BAN8);
    EXPECT_EQ(fav->CanApplyTo(p), 1u);
    EXPECT_EQ(harm->CanApplyTo(p), 1u);
    EXPECT_EQ(fav->CanApplyTo(nullptr), 0u);
    // Frozen: the mask in force is 0x2 alone, without 0x800.
    p->SetFlags(PSF_FROZEN);
    EXPECT_EQ(fav->CanApplyTo(p), 0u);
    EXPECT_EQ(harm->CanApplyTo(p), 0u);
    p->ClearFlags(PSF_FROZEN);
    // Each guard refuses its own side only.
    p->actionMask |= AM_NOSIDE1EVENTS;
    EXPECT_EQ(fav->CanApplyTo(p), 0u);
    EXPECT_EQ(harm->CanApplyTo(p), 1u);
    // Assigned from the base mask rather than added, so the guard against side 1 is dropped before
    // the one against side 0 is tried.
    p->actionMask = kBaseActionMask | AM_NOSIDE0EVENTS;
    EXPECT_EQ(fav->CanApplyTo(p), 1u);
    EXPECT_EQ(harm->CanApplyTo(p), 0u);
    p->actionMask = kBaseActionMask;
    // An active event of the same type blocks a new one by the rules.
    EXPECT_EQ(fav->Apply(p), 1u);
    EVENTOBJ* second = Make(EVENT_BAN20);
    EXPECT_EQ(second->CanApplyTo(p), 0u);
    // The extra turn is refused while one is in force (its own mark).
    EVENTOBJ* extra = Make(EVENT_EXTRATURN);
    EXPECT_EQ(extra->CanApplyTo(P(1)), 1u);
    // Only the mark is set here; there is no extra-turn event on the list. The refusal thus comes
    // from the mask and not from the rule about events of the same type.
    P(1)->actionMask |= AM_EXTRATURN;
    EXPECT_EQ(extra->CanApplyTo(P(1)), 0u);
    for (EVENTOBJ* e : {harm, second, extra})
        delete e;
}

TEST_F(LastingEvents, APlainEventIsAttachedWithItsBadgeAndTheReaction)
{
    ListeningPlayer* p = P(1);
    EVENTOBJ* e = Make(EVENT_PROLONG);
    EXPECT_EQ(e->Apply(p), 1u);
    EXPECT_EQ(Types(p), std::vector<uint32_t>{EVENT_PROLONG});
    EXPECT_EQ(e->GetOwner(), p);
    EXPECT_EQ(p->lines, std::vector<uint32_t>{92});
    EXPECT_EQ(p->lastLayer, 60);
    EXPECT_EQ(p->lastSound, 1);
    // Outside the owner's turn, after the count-down, one round more.
    PLAYEROBJ* q = P(2);
    q->SetFlags(PSF_TOOLSCOUNTED);
    EVENTOBJ* late = Make(EVENT_TOOLPROOF);
    late->Apply(q);
    // 5 rounds become 6. This is why a saved record may hold one round more than the type's
    // duration.
    EXPECT_EQ(late->GetRoundsLeft(), 6u);
    // Once the owner has entered a command the extra round is no longer given, and the event keeps
    // its 5.
    q->SetFlags(PSF_COMMANDENTERED);
    EVENTOBJ* own = Make(EVENT_BAN20);
    own->Apply(q);
    EXPECT_EQ(own->GetRoundsLeft(), 5u);
}

TEST_F(LastingEvents, ANewerEventCancelsAnOlderOneByTheRules)
{
    PLAYEROBJ* p = P(0);
    Make(EVENT_EXTRATURN)->Apply(p);
    Make(EVENT_BAN20)->Apply(p);
    EVENTOBJ* ban1 = Make(EVENT_BAN1);
    // Applying this one takes the extra turn off the list and leaves the other ban alone. Apply
    // can thus remove events the player already had, so do not hold on to pointers to older events
    // across the call.
    ban1->Apply(p);
    EXPECT_EQ(Types(p), (std::vector<uint32_t>{EVENT_BAN20, EVENT_BAN1}));
}

TEST_F(LastingEvents, AHarmfulEventIsDeflectedToTheCasterOfTheDeflectingTool)
{
    ListeningPlayer* p = P(0);
    ListeningPlayer* caster = P(3);
    auto* tool = new TestSupport::TestTool;
    tool->SetKind(17);
    tool->SetDuration(3);
    // Seat 3 is entered both as the tool's user and as its target, and the deflected event has to
    // end up there.
    tool->SetUserOnly(caster);
    tool->SetTarget(caster);
    p->AttachTool(tool);
    EVENTOBJ* favourable = Make(EVENT_BAN20);
    // Asked directly, without Apply. The answer is null and the tool is still there afterwards, so
    // a favourable event does not use it up.
    EXPECT_EQ(p->DeflectEvent(favourable), nullptr);  // favourable: never
    EXPECT_EQ(p->HasActiveTool(17), 1);
    EVENTOBJ* e = Make(EVENT_BAN8);
    // Apply answers 1 although the player it was called for gets nothing: the answer says that
    // somebody took the event, not who.
    EXPECT_EQ(e->Apply(p), 1u);
    EXPECT_TRUE(Types(p).empty());
    EXPECT_EQ(Types(caster), std::vector<uint32_t>{EVENT_BAN8});
    EXPECT_EQ(caster->lines, std::vector<uint32_t>{110});
    EXPECT_TRUE(p->lines.empty());
    // The tool was given a duration of 3, yet a single deflection removes it.
    EXPECT_EQ(p->HasActiveTool(17), 0);  // used up
    // This event was never attached, so the test has to free it.
    delete favourable;
}

TEST_F(LastingEvents, ASpreadingEventVisitsTheOtherPlayersInSeatOrder)
{
    // Type 23 spread from seat 2: seats 0, 1, 3 in turn; seat 1 is guarded
    // against harmful events and shows it, the heroine is never visited.
    P(1)->actionMask |= AM_NOSIDE0EVENTS;
    EVENTOBJ* e = Make(EVENT_FLAG18000, 1);
    EXPECT_EQ(e->CanApplyTo(P(2)), 1u);
    EXPECT_EQ(e->Apply(P(2)), 1u);
    // The object passed in goes to the player it was applied to, while seats 0 and 3 receive
    // copies. Freeing one player's event therefore leaves the others intact.
    EXPECT_EQ(e->GetOwner(), P(2));
    EXPECT_EQ(Types(P(0)), std::vector<uint32_t>{EVENT_FLAG18000});
    EXPECT_TRUE(Types(P(1)).empty());
    EXPECT_EQ(Types(P(2)), std::vector<uint32_t>{EVENT_FLAG18000});
    EXPECT_EQ(Types(P(3)), std::vector<uint32_t>{EVENT_FLAG18000});
    EXPECT_TRUE(Types(P(4)).empty());
    EXPECT_TRUE(P(4)->lines.empty());
    // Each taker got its own object.
    EXPECT_NE(static_cast<EVENTOBJ*>(P(0)->activeEvents.head), e);
    for (int i : {0, 2, 3})
        EXPECT_EQ(P(i)->lines, std::vector<uint32_t>{120}) << i;
}

TEST_F(LastingEvents, ASpreadingEventSkipsAPlayerWithoutRandomEventsAndAnInactiveOne)
{
    P(0)->SetFlags(PSF_FROZEN);
    P(1)->SetFlags(PSF_INACTIVE);
    // Type 5 spread from a character that fails the base test itself.
    P(3)->SetFlags(PSF_FROZEN);
    EVENTOBJ* e = Make(EVENT_CONTAGION, 1);
    // Answers 1 because seat 2 took a copy, even though the event itself found no owner. Whoever
    // calls Apply must look at GetOwner, not at this answer, to know whether the object is still
    // theirs to free.
    EXPECT_EQ(e->Apply(P(3)), 1u);
    EXPECT_EQ(e->GetOwner(), nullptr);  // the caller's still
    EXPECT_TRUE(Types(P(3)).empty());
    EXPECT_TRUE(P(3)->lines.empty());
    EXPECT_EQ(Types(P(2)), std::vector<uint32_t>{EVENT_CONTAGION});
    EXPECT_TRUE(Types(P(0)).empty());
    EXPECT_TRUE(Types(P(1)).empty());
    delete e;
}

TEST_F(LastingEvents, NothingAttachedAnswersZeroAndTheObjectStaysTheCallers)
{
    PLAYEROBJ* p = P(0);
    // A player who is already small cannot be shrunk again. The refusal comes from this state,
    // with no event on the list and no guard set.
    p->SetSmall(1);
    EVENTOBJ* shrink = Make(EVENT_SHRINK, 0);
    EXPECT_EQ(shrink->CanApplyTo(p), 0u);
    EXPECT_EQ(shrink->Apply(p), 0u);
    EXPECT_EQ(shrink->GetOwner(), nullptr);
    EXPECT_TRUE(Types(p).empty());
    delete shrink;
    // Type 14 unspread, refused by the base test.
    P(1)->actionMask |= AM_NOSIDE0EVENTS;
    EVENTOBJ* ban = Make(EVENT_BAN1, 0);
    // With the spread flag clear no other seat is tried, so one refusal is enough to make the
    // answer 0.
    EXPECT_EQ(ban->Apply(P(1)), 0u);
    EXPECT_EQ(ban->GetOwner(), nullptr);
    delete ban;
}

TEST_F(LastingEvents, LaidUpAndShrunkUndoTheirChangeWithTheLastRound)
{
    PLAYEROBJ* p = P(0);
    EVENTOBJ* laid = Make(EVENT_LAIDUP);
    EXPECT_EQ(laid->Apply(p), 1u);
    EXPECT_EQ(p->GetCondition(), 1u);
    laid->SetRoundsLeft(2);
    EXPECT_EQ(laid->CountDown(), 1u);
    EXPECT_EQ(p->GetCondition(), 1u);
    // The condition is reset inside CountDown itself, on the step from 1 to 0, and no removal call
    // has been made yet. Setting the rounds to 0 by hand would not be the same as counting down.
    EXPECT_EQ(laid->CountDown(), 0u);
    EXPECT_EQ(p->GetCondition(), 0u);

    PLAYEROBJ* q = P(1);
    EVENTOBJ* shrink = Make(EVENT_SHRINK, 0);
    EXPECT_EQ(shrink->Apply(q), 1u);
    EXPECT_EQ(q->IsSmall(), 1u);
    shrink->SetRoundsLeft(1);
    // The size is restored the same way, by the count-down that uses up the last round.
    EXPECT_EQ(shrink->CountDown(), 0u);
    EXPECT_EQ(q->IsSmall(), 0u);
}

TEST_F(LastingEvents, EachBanWithholdsItsStepAndShowsItselfWhenTheStepIsTried)
{
    // The line is the one said when the withheld step is tried; 0 means that the event blocks the
    // step without a word.
    struct Case {
        uint32_t type, bit, blockedLine;
    } const cases[] = {
        {EVENT_BAN20, AM_PAYFEE, 98},   {EVENT_TOOLPROOF, AM_TARGETABLE, 0}, {EVENT_BAN1, AM_TOOL, 0},
        {EVENT_BAN2, AM_MOVE, 0},       {EVENT_BAN4, AM_LOTEFFECT, 109},     {EVENT_BAN8, AM_BUYLOT, 111},
        {EVENT_BAN10, AM_BUILD, 113},   {EVENT_BAN40, AM_FACILITY, 115},     {EVENT_NOMINIGAME, AM_MINIGAME, 117},
        {EVENT_SHRINK, AM_MINIGAME, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ListeningPlayer* p = P(0);
        // Taken before the event is applied: the step is allowed and there is nothing to trigger.
        // Without this the checks below could pass on a bit that was never set.
        EXPECT_NE(p->GetActionMask() & c.bit, 0u);
        EXPECT_EQ(p->TriggerEffect(c.bit), 0);
        Make(c.type, 0)->Apply(p);
        // Applying the event may already have made the player speak. Those lines are dropped so
        // that the ones checked below come from TriggerEffect alone.
        p->lines.clear();
        EXPECT_EQ(p->GetActionMask() & c.bit, 0u);
        EXPECT_EQ(p->TriggerEffect(c.bit), 1);
        EXPECT_EQ(p->lines, c.blockedLine != 0 ? std::vector<uint32_t>{c.blockedLine} : std::vector<uint32_t>{});
        // Removes by the bit touched, with no class given. The same player serves the next case,
        // so an event left on the list could have that one refused by the rules.
        p->RemoveEffects(c.bit, 0);
        EXPECT_TRUE(Types(p).empty());
        // Shrinking changes the player as well as the mask, so the size is put back here whatever
        // the removal did about it.
        p->SetSmall(0);
    }
    // The extra turn and the guard marks reach the mask in force.
    Make(EVENT_EXTRATURN)->Apply(P(1));
    EXPECT_NE(P(1)->GetActionMask() & AM_EXTRATURN, 0u);
    Make(EVENT_FLAG18000, 0)->Apply(P(2));
    // Type 23 is itself harmful, but the mark it sets guards against the favourable side, so the
    // ban below is refused by a mask that comes from an attached event.
    EXPECT_NE(P(2)->GetActionMask() & AM_NOSIDE1EVENTS, 0u);
    EVENTOBJ* guarded = Make(EVENT_BAN20);
    EXPECT_EQ(guarded->CanApplyTo(P(2)), 0u);
    delete guarded;
}

TEST_F(LastingEvents, TheDaysCountDownRemovesTheExpiredEventsOnly)
{
    PLAYEROBJ* p = P(0);
    EVENTOBJ* a = Make(EVENT_BAN20);
    EVENTOBJ* b = Make(EVENT_BAN8);
    a->Apply(p);
    b->Apply(p);
    // One count-down then ends the first event, from 1 to 0, and takes the second from 5 to 4. The
    // first must not be touched after BeginTurn, which removes it.
    a->SetRoundsLeft(1);
    p->SetFlags(PSF_TOOLSDUE);
    p->BeginTurn();
    EXPECT_EQ(Types(p), std::vector<uint32_t>{EVENT_BAN8});
    EXPECT_EQ(b->GetRoundsLeft(), 4u);
    // Removal by class: the cure's mask takes the laid-up event alone.
    Make(EVENT_LAIDUP)->Apply(p);
    // With 0 for the bits, the choice rests on the removal class alone. The ban lacks the laid-up
    // class and stays.
    p->RemoveEffects(0, kEventRemovalLaidUp);
    EXPECT_EQ(Types(p), std::vector<uint32_t>{EVENT_BAN8});
}

TEST_F(LastingEvents, TheRecordCarriesTypeOwnerRoundsAndSide)
{
    // Never applied, so it shows what a record holds without an owner: -1 in the second field. The
    // type, rounds and side stand in the first, third and fourth, each four bytes long.
    EVENTOBJ* loose = Make(EVENT_SHRINK);
    EVENTRECORD r = loose->Save();
    EXPECT_EQ(GetU32(&r[0]), EVENT_SHRINK);
    EXPECT_EQ(static_cast<int32_t>(GetU32(&r[4])), -1);
    EXPECT_EQ(GetU32(&r[8]), 5u);
    EXPECT_EQ(GetU32(&r[12]), 0u);
    // The rest of the record has to be zero, so that equal events give equal records; the round
    // trip below compares them whole.
    for (size_t i = 16; i < r.size(); ++i)
        ASSERT_EQ(r[i], 0) << i;
    delete loose;

    for (uint32_t type = 0; type < kEventTypeCount; ++type) {
        if (IsLastingEventType(type) == 0)
            continue;
        SCOPED_TRACE(type);
        EVENTOBJ* e = Make(type);
        e->Apply(P(3));
        // This player may refuse a type. The object is then still the test's and is freed before
        // going on to the next.
        if (e->GetOwner() == nullptr) {
            delete e;
            continue;
        }
        // 3 lies inside the accepted range of every type, also of type 21 with its shorter
        // duration, and differs from the starting value, so a load that just used the duration
        // would show.
        e->SetRoundsLeft(3);
        const EVENTRECORD saved = e->Save();
        EXPECT_EQ(static_cast<int32_t>(GetU32(&saved[4])), 3);
        std::string error;
        // The check comes first and has to pass, since EventFromRecord reports no error of its own
        // to this caller.
        ASSERT_TRUE(CanLoadEventRecord(saved.data(), 3, error)) << error;
        EVENTOBJ* back = EventFromRecord(saved.data(), P(3));
        EXPECT_EQ(back->GetType(), type);
        EXPECT_EQ(back->GetRoundsLeft(), 3u);
        EXPECT_EQ(back->GetOwner(), P(3));
        EXPECT_EQ(back->GetAndMask(), e->GetAndMask());
        EXPECT_EQ(back->Save(), saved);
        delete back;
        // The next type needs a player without events, condition or reduced size, or the rules
        // could refuse it because of the one before.
        P(3)->RemoveEffects(0, kEventRemovalAll);
        P(3)->ClearCondition();
        P(3)->SetSmall(0);
    }
}

TEST(EventRecordCheck, ARecordTheGameDoesNotMakeIsRefusedWithItsReason)
{
    // Builds a record field by field so that one value at a time can be wrong. An owner of -1 is
    // stored as 0xFFFFFFFF, and the bytes behind the fields stay zero.
    auto record = [](uint32_t type, int32_t owner, uint32_t rounds, uint32_t side) {
        EVENTRECORD r{};
        PutU32(&r[0], type);
        PutU32(&r[4], static_cast<uint32_t>(owner));
        PutU32(&r[8], rounds);
        PutU32(&r[12], side);
        return r;
    };
    // All records are loaded for seat 2. The highest count accepted is the duration plus one: 6
    // for type 17, which lasts 5 rounds, and 5 for type 21, which lasts 4. Owner 1 is reported as
    // PLAYER 2 because the message counts seats from one.
    struct Case {
        const char* name;
        EVENTRECORD r;
        const char* reason;  // null: accepted
    } const cases[] = {
        {"type 35", record(35, 2, 3, 0), "type 35"},
        {"an instant type", record(8, 2, 3, 1), "does not last"},
        {"owner 7", record(17, 7, 3, 0), "names character 7"},
        {"another seat's index", record(17, 1, 3, 0), "names PLAYER 2"},
        {"rounds 0", record(17, 2, 0, 0), "0 rounds left"},
        {"rounds four billion", record(17, 2, 0xFFFFFFFF, 0), "not 1 to 6"},
        {"duration + 2", record(17, 2, 7, 0), "not 1 to 6"},
        {"laid up, duration + 2", record(21, 2, 6, 0), "not 1 to 5"},
        {"side flipped", record(17, 2, 3, 1), "side 1"},
        {"no owner", record(17, -1, 6, 0), nullptr},
        {"its holder", record(1, 2, 1, 1), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const bool accepted = CanLoadEventRecord(c.r.data(), 2, error);
        EXPECT_EQ(accepted, c.reason == nullptr);
        if (c.reason != nullptr) {
            // Looks for a part of the message, so its wording may change around the piece that
            // names the reason.
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

} // namespace LastingEventsTest
