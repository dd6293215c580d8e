// The active tools of a character: the rule table at its edges, what a new
// tool meets among the active ones, attaching, the reactions to a step
// they forbid, removal by flag and by class, the targeting test between
// characters, the count-down at a day's start and walks that run tools
// while the list changes under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSupport/EngineValues.h"
#include "Players/EffectRules.h"
#include "Players/Player.h"
#include "Tools/TestTool.h"

namespace ActiveEffectsTest {

using TestSupport::TestTool;

// Gives each test new characters in the global seats. A tool that has been attached belongs to its
// holder, which deletes it when it runs out, is removed or the holder itself goes. A tool that was
// never attached stays with the test, which has to call Delete(1) on it.
class ActiveEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        gFrameTicks = 0;
        for (uint32_t seat = 0; seat < kPlayerCount; ++seat)
            gPlayers[seat] = CreatePlayer(seat, CONTROL_COMPUTER, seat);
        gHeroine = CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex);
        // The count is static and would otherwise carry over from the test before.
        TestTool::sDeleted = 0;
    }
    void TearDown() override { DeleteCharacters(); }
    // A test tool of the kind and user, lasting three turns.
    static TestTool* Tool(uint32_t kind, PLAYEROBJ* user, uint32_t turns = 3)
    {
        // The caller must either attach the tool or delete it. A kind made here has the duration
        // asked for, even where CreateTool gives the same kind none.
        auto* tool = new TestTool;
        tool->SetKind(kind);
        tool->SetDuration(turns);
        tool->SetUserOnly(user);
        return tool;
    }
    // The kinds of the active tools, in order.
    static std::vector<uint32_t> Kinds(const PLAYEROBJ* p)
    {
        // The tools are themselves the list nodes. New ones go to the end, so comparing the result
        // checks the order of attaching as well as the kinds.
        std::vector<uint32_t> kinds;
        for (const LISTNODE* node = p->activeTools.head; node != nullptr; node = node->next)
            kinds.push_back(static_cast<const TOOLOBJ*>(node)->GetKind());
        return kinds;
    }
};

TEST(EffectRulesTest, TheRuleOfEachPairAtTheEdgesOfItsRows)
{
    // The set goes by what is new: T when a tool is about to start, E when an event is. What is
    // active may be a tool or an event in either set.
    constexpr uint32_t T = EFFECTRULES_TOOLS, E = EFFECTRULES_EVENTS;
    // Events share one numbering with the tools and begin at kEventEffectFirst.
    auto event = [](uint32_t type) { return kEventEffectFirst + type; };
    // Rule 0 lets both stand, 1 means the new one cancels the active one, and 2 means the active
    // one blocks the new one. Direction matters: with tool 4 active, tool 3 is blocked because the
    // row is 4 and the column 3.
    struct Case {
        const char* name;
        uint32_t set, active, fresh;
        uint8_t rule;
    } const cases[] = {
        {"tool 3 blocks tool 3", T, 3, 3, 2},
        {"tool 4 blocks tools 3 and 4", T, 4, 3, 2},
        {"tool 4 and tool 4", T, 4, 4, 2},
        {"tool 4 and tool 5", T, 4, 5, 0},
        {"tool 25 cancels tool 11", T, 11, 25, 1},
        {"tool 15 cancels tool 15", T, 15, 15, 1},
        {"tool 17 cancels tool 17", T, 17, 17, 1},
        {"tool 25 cancels tool 25", T, 25, 25, 1},
        {"event 16 blocks tool 25", T, event(16), 25, 2},
        {"event 16 and tool 24", T, event(16), 24, 0},
        {"tool 4 blocks event 9", E, 4, event(9), 2},
        {"tool 4 lets event 10 through", E, 4, event(10), 0},
        {"tool 4 blocks event 11", E, 4, event(11), 2},
        {"tool 4 blocks event 0", E, 4, event(0), 2},
        {"tool 4 blocks event 34", E, 4, event(34), 2},
        {"event 21 lets event 10 through", E, event(21), event(10), 0},
        {"event 21 blocks event 30", E, event(21), event(30), 2},
        {"event 21 lets event 31 through", E, event(21), event(31), 0},
        {"event 21 lets event 32 through", E, event(21), event(32), 0},
        {"event 21 blocks event 33", E, event(21), event(33), 2},
        {"event 1 is cancelled by event 14", E, event(1), event(14), 1},
        {"event 23 blocks event 13", E, event(23), event(13), 2},
        {"event 23 and event 14", E, event(23), event(14), 0},
        {"the tool columns of set 0 are no rules", E, 3, 3, 0},
        {"the event columns of set 1 are no rules", T, 4, event(9), 0},
        {"number 29", E, 29, event(0), 0},
        {"number 43 as the new one", E, 4, 43, 0},
        {"number 43 against a tool", T, 43, 3, 0},
        {"number 79", E, 79, event(0), 0},
        {"a new number 79", T, 3, 79, 0},
        {"a number far up", T, 0xFFFFFFFF, 3, 0},
        {"set 2", 2, 3, 3, 0},
    };
    // Numbers without a rule, even 0xFFFFFFFF, and a set that does not exist answer 0, so callers
    // need not check them first.
    for (const Case& c : cases)
        EXPECT_EQ(EffectRule(c.set, c.active, c.fresh), c.rule) << c.name;
    // The table is flat, with the active number choosing the row and the new one the column;
    // swapping them would read another pair's rule.
    EXPECT_EQ(gEffectRules[T][4 * kEffectNumbers + 3], 2);
}

TEST_F(ActiveEffects, TheChecksAnswerByTheRulesAndTheSameKindAndUserBlocksWhateverTheTableSays)
{
    PLAYEROBJ* holder = gPlayers[0];
    PLAYEROBJ* a = gPlayers[1];
    PLAYEROBJ* b = gPlayers[2];
    // The answers are one higher than the rules: 1 is free to start, 2 cancels, 3 is blocked. The
    // same kind from the same user is 3 before the table counts: two tools 20 have no rule between
    // them and two tools 25 have rule 1, yet both pairs answer 3 when the user is the same.
    struct Case {
        const char* name;
        uint32_t activeKind;
        PLAYEROBJ* activeUser;
        uint32_t newKind;
        PLAYEROBJ* newUser;
        int answer;
        bool outIsActive;
    } const cases[] = {
        {"nothing between tools 20", 20, a, 20, b, 1, false},
        {"tool 20 of the same user", 20, a, 20, a, 3, true},
        {"tool 4 blocks tool 3", 4, a, 3, b, 3, true},
        {"tool 4 and tool 5", 4, a, 5, b, 1, false},
        {"tool 25 cancels tool 11", 11, a, 25, b, 2, true},
        {"tool 25 cancels tool 25", 25, a, 25, b, 2, true},
        {"tool 25 of the same user is blocked, not cancelling", 25, a, 25, a, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder is used for every case, so the tool of the case before has to go first.
        holder->DeleteActiveTools();
        holder->AttachTool(Tool(c.activeKind, c.activeUser));
        TestTool* fresh = Tool(c.newKind, c.newUser);
        // A value that is neither null nor a tool, to show that the check itself writes null when
        // nothing stands in the way. It is compared but never followed.
        TOOLOBJ* out = reinterpret_cast<TOOLOBJ*>(1);
        EXPECT_EQ(holder->CheckToolAgainstTools(fresh, &out, EFFECTRULES_TOOLS), c.answer);
        EXPECT_EQ(out, c.outIsActive ? static_cast<TOOLOBJ*>(holder->activeTools.head) : nullptr);
        // No event is active, so the answer is 1 whatever the tool check said; the out pointer may
        // be null.
        EXPECT_EQ(holder->CheckToolAgainstEvents(fresh, nullptr, EFFECTRULES_TOOLS), 1);
        fresh->Delete(1);
    }
}

TEST_F(ActiveEffects, OfTwoToolsToCancelTheLaterComesFirstAndBothRunOut)
{
    PLAYEROBJ* holder = gPlayers[0];
    std::vector<uint32_t> ranOut;
    TestTool* first = Tool(11, gPlayers[1]);
    TestTool* keep = Tool(20, gPlayers[1]);
    TestTool* later = Tool(25, gPlayers[3]);
    // Each tool notes its kind as it runs out, which makes the order visible. The tool is captured
    // by value because the loop variable changes.
    for (TestTool* t : {first, keep, later}) {
        t->onExpire = [t, &ranOut] { ranOut.push_back(t->GetKind()); };
        holder->AttachTool(t);
    }
    TestTool* fresh = Tool(25, gPlayers[2]);
    TOOLOBJ* out = nullptr;
    // The new tool 25 cancels both the active 11 and the active 25, whose user is another. This
    // call only reports the later of the two and leaves the list as it is.
    EXPECT_EQ(holder->CheckToolAgainstTools(fresh, &out, EFFECTRULES_TOOLS), 2);
    EXPECT_EQ(out, later);
    // Here the cancelling is done, again and again until nothing is in conflict: 25 goes first,
    // then 11, and 1 says the new tool may start. It is not attached by this, so only 20 remains
    // in the list.
    EXPECT_EQ(holder->ResolveToolConflicts(fresh, EFFECTRULES_TOOLS), 1);
    EXPECT_EQ(ranOut, (std::vector<uint32_t>{25, 11}));
    EXPECT_EQ(Kinds(holder), std::vector<uint32_t>{20});
    EXPECT_EQ(TestTool::sDeleted, 2);
    fresh->Delete(1);
}

TEST_F(ActiveEffects, OnlyAToolWithADurationIsAttachedAndOnce)
{
    PLAYEROBJ* holder = gPlayers[2];
    // CreateTool gives a kind its own constants, and kind 20 lasts no turns.
    TOOLOBJ* none = CreateTool(20);
    TOOLOBJ* lasting = CreateTool(0);
    ASSERT_EQ(none->GetDuration(), 0u);
    ASSERT_EQ(lasting->GetDuration(), 3u);
    // The answer is 1 even when the tool is not taken, so it tells nothing; only the list shows
    // whether the tool is held.
    EXPECT_EQ(holder->AttachTool(none), 1);
    EXPECT_EQ(holder->AttachTool(lasting), 1);
    // A tool has only one set of links, so putting it in the list twice would break the list.
    EXPECT_EQ(holder->AttachTool(lasting), 1);
    EXPECT_FALSE(holder->HoldsActiveTool(none));
    EXPECT_EQ(Kinds(holder), std::vector<uint32_t>{0});
    EXPECT_EQ(holder->GetFirstToolTurns(), 3);
    EXPECT_EQ(holder->HasActiveTool(0), 1);
    EXPECT_EQ(holder->HasActiveTool(20), 0);
    EXPECT_EQ(holder->FindActiveTool(0), lasting);
    // The holder never took this one. The lasting tool is the holder's and goes with it in
    // TearDown.
    none->Delete(1);
}

TEST_F(ActiveEffects, TheFirstToolThatForbidsAStepShowsItselfAndStays)
{
    PLAYEROBJ* holder = gPlayers[1];
    TestTool* quiet = Tool(5, gPlayers[0]);
    TestTool* noBuying = Tool(2, gPlayers[0]);
    // The first mask holds the actions the tool allows, here everything but buying a lot; the
    // second holds the situations it answers.
    noBuying->SetMasks(~AM_BUYLOT, 0);
    TestTool* alsoNoBuying = Tool(3, gPlayers[0]);
    alsoNoBuying->SetMasks(~AM_BUYLOT, 0);
    TestTool* situation = Tool(14, gPlayers[0]);
    // Forbids no action, so it can react only through its situation bit.
    situation->SetMasks(0xFFFFFFFF, 0x2000);
    for (TestTool* t : {quiet, noBuying, alsoNoBuying, situation})
        holder->AttachTool(t);
    // The list is asked from the oldest tool on and the first that forbids the step ends the
    // search. Tool 5 is passed over, tool 2 reacts, and tool 3, which forbids the same, is not
    // reached.
    EXPECT_EQ(holder->TriggerEffect(AM_BUYLOT), 1);
    // Restarted by the trigger and again as its show-blocking state begins.
    EXPECT_EQ(noBuying->restarts, 2);
    EXPECT_EQ(noBuying->blockingRuns, 1);
    EXPECT_EQ(noBuying->GetStartMode(), TOOLSTART_BLOCKING);
    EXPECT_EQ(alsoNoBuying->blockingRuns, 0);
    EXPECT_EQ(quiet->blockingRuns, 0);
    EXPECT_EQ(holder->TriggerEffect(0x2000), 1);
    EXPECT_EQ(situation->blockingRuns, 1);
    EXPECT_EQ(holder->TriggerEffect(AM_FACILITY), 0);
    // Showing the block does not use a tool up: the four stay in their order.
    EXPECT_EQ(Kinds(holder), (std::vector<uint32_t>{5, 2, 3, 14}));
    EXPECT_EQ(TestTool::sDeleted, 0);
}

TEST_F(ActiveEffects, ToolsAreRemovedByTheirFlagTestOrBySharingARemovalBit)
{
    // The flag takes away tools that forbid that action or answer that situation; the mask takes
    // away those that share a removal bit with it. A zero switches its test off: with flag 0 and
    // mask 2, tools 0 and 21 go while the barrier, kind 22, stays.
    struct Case {
        const char* name;
        uint32_t flag, mask;
        std::vector<uint32_t> left;
    } const cases[] = {
        {"the timed tools by mask 2", 0, 2, {22, 14}},
        {"an action the barrier forbids", AM_MINIGAME, 0, {0, 14, 21}},
        {"the situation kind 14 answers", 0x2000, 0, {0, 22, 21}},
        {"every tool by its common bit", 0, kToolRemovalAll, {}},
        {"nothing", AM_FACILITY, 0x100, {0, 22, 14, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLAYEROBJ* holder = gPlayers[3];
        holder->DeleteActiveTools();
        for (uint32_t kind : {0u, 22u, 14u, 21u}) {
            // The kinds' own constants: masks and removal classes.
            TOOLOBJ* tool = CreateTool(kind);
            tool->SetUser(gPlayers[0]);
            if (tool->GetDuration() == 0) {
                // Kind 14 lasts no turns: it is listed here by hand.
                holder->activeTools.Append(tool);
                continue;
            }
            holder->AttachTool(tool);
        }
        holder->RemoveEffects(c.flag, c.mask);
        EXPECT_EQ(Kinds(holder), c.left);
    }
}

TEST_F(ActiveEffects, ACharacterIsTargetedUnlessOutOfPlayUntargetableOrUnderTruce)
{
    PLAYEROBJ* aimer = gPlayers[0];
    PLAYEROBJ* other = gPlayers[1];
    EXPECT_EQ(aimer->CanTargetPlayer(other), 1);
    EXPECT_EQ(aimer->CanTargetPlayer(nullptr), 0);
    other->SetCondition(4);  // the condition takes 0x400 away
    EXPECT_EQ(aimer->CanTargetPlayer(other), 0);
    other->SetCondition(0);
    other->SetFlags(PSF_INACTIVE);
    EXPECT_EQ(aimer->CanTargetPlayer(other), 0);
    other->ClearFlags(PSF_INACTIVE);
    // A truce the other cast on the aimer stops him; one of another does not.
    aimer->AttachTool(Tool(27, gPlayers[2]));
    EXPECT_EQ(aimer->CanTargetPlayer(other), 1);
    // The truce of seat 2 has to go, or the last check, which aims at seat 2, would be stopped by
    // it.
    aimer->DeleteActiveTools();
    // The kind alone does not protect; the user of the truce must be the one aimed at. The aimer
    // can still target seat 2.
    aimer->AttachTool(Tool(27, other));
    EXPECT_EQ(aimer->CanTargetPlayer(other), 0);
    EXPECT_EQ(aimer->CanTargetPlayer(gPlayers[2]), 1);
}

TEST_F(ActiveEffects, ToolsCountDownAtEachDayStartRunOutAndGoInOrder)
{
    PLAYEROBJ* holder = gPlayers[0];
    std::vector<std::string> ranOut;
    std::vector<TestTool*> tools;
    // The turns left of kinds 0 to 4. Kinds 0 and 1 run out on the first day. The 3 of kinds 2 and
    // 4 become 2, then 1, and run out on the third. The 10 of kind 3 is not counted down and still
    // reads 10 after four days.
    const uint32_t turns[] = {0, 1, 3, 10, 3};
    for (uint32_t i = 0; i < std::size(turns); ++i) {
        // The duration of 6 is there so that AttachTool accepts the tool; the count-down goes by
        // the turns left, set next.
        TestTool* t = Tool(i, gPlayers[1], 6);
        t->SetTurnsLeft(turns[i]);
        t->onExpire = [t, &ranOut] { ranOut.push_back(std::to_string(t->GetKind())); };
        holder->AttachTool(t);
        tools.push_back(t);
    }
    // Without a finished turn since the last count-down nothing counts.
    holder->ClearFlags(PSF_TOOLSDUE);
    holder->BeginTurn();
    EXPECT_EQ(tools[1]->countDownCalls, 0);
    struct Day {
        std::vector<uint32_t> left;
        std::vector<std::string> ranOut;
    } const days[] = {
        {{2, 3, 4}, {"0", "1"}},
        {{2, 3, 4}, {"0", "1"}},
        {{3}, {"0", "1", "2", "4"}},
        {{3}, {"0", "1", "2", "4"}},
    };
    for (const Day& day : days) {
        // BeginTurn takes this flag away and sets PSF_TOOLSCOUNTED instead, so it has to be set
        // again for each day, or nothing would count.
        holder->SetFlags(PSF_TOOLSDUE);
        holder->BeginTurn();
        EXPECT_EQ(holder->GetFlags() & (PSF_TOOLSDUE | PSF_TOOLSCOUNTED), PSF_TOOLSCOUNTED);
        EXPECT_EQ(Kinds(holder), day.left);
        // The record is never cleared, so each day lists everything that has run out so far.
        EXPECT_EQ(ranOut, day.ranOut);
    }
    EXPECT_EQ(TestTool::sDeleted, 4);
    EXPECT_EQ(holder->GetFirstToolTurns(), 10);
}

TEST_F(ActiveEffects, AWalkThatRunsToolsSkipsNoneAndRepeatsNoneWhileTheListChanges)
{
    PLAYEROBJ* holder = gPlayers[2];
    TestTool* a = Tool(1, gPlayers[0], 6);
    TestTool* b = Tool(2, gPlayers[0], 6);
    TestTool* c = Tool(3, gPlayers[0], 6);
    TestTool* d = Tool(4, gPlayers[0], 6);
    // One turn left makes this tool run out in the first count-down, while the walk is still at
    // the head of the list.
    a->SetTurnsLeft(1);
    TestTool* late = Tool(5, gPlayers[0], 6);
    bool heldC = false;
    // A's expiry run deletes B, asks after C, walks the list to tell the
    // tools of a cell and attaches a new tool, all within the count-down.
    a->onExpire = [&] {
        // B is the next tool in line, so a walk that had merely kept a pointer to its next node
        // would step onto a deleted tool.
        holder->DeleteActiveTool(b);
        heldC = holder->HasActiveTool(3) != 0;
        // This walks the same list inside the outer walk and must not move the outer one's place.
        holder->OccupyCell(1);
        holder->AttachTool(late);
    };
    for (TestTool* t : {a, b, c, d})
        holder->AttachTool(t);
    holder->SetFlags(PSF_TOOLSDUE);
    holder->BeginTurn();
    EXPECT_TRUE(heldC);
    // Exactly one call each: C and D are neither passed over after B's removal nor counted twice.
    EXPECT_EQ(c->countDownCalls, 1);
    EXPECT_EQ(d->countDownCalls, 1);
    // Attached during the walk, this tool is not counted until another count-down, so it loses no
    // turn on the day it arrives.
    EXPECT_EQ(late->countDownCalls, 0);
    EXPECT_EQ(Kinds(holder), (std::vector<uint32_t>{3, 4, 5}));
    // A, which ran out, and B, which A's run deleted.
    EXPECT_EQ(TestTool::sDeleted, 2);

    // The same for a removal: the run of the first tool removed takes the
    // second one away first.
    std::vector<uint32_t> ranOut;
    // C and D now share a removal bit that the late tool lacks, so both are chosen by the call
    // below.
    c->SetRemoval(0x4);
    d->SetRemoval(0x4);
    c->onExpire = [&] {
        ranOut.push_back(3);
        holder->DeleteActiveTool(d);
    };
    d->onExpire = [&] { ranOut.push_back(4); };
    holder->RemoveEffects(0, 0x4);
    EXPECT_EQ(Kinds(holder), std::vector<uint32_t>{5});
    // D is gone without a run of its own: DeleteActiveTool does not let a tool run out, and the
    // removal must not come back to it afterwards.
    EXPECT_EQ(ranOut, std::vector<uint32_t>{3});
}

TEST_F(ActiveEffects, ACharacterDeletedDeletesItsActiveTools)
{
    gPlayers[1]->AttachTool(Tool(0, gPlayers[0]));
    gPlayers[1]->AttachTool(Tool(22, gPlayers[0]));
    delete gPlayers[1];
    // Cleared so that DeleteCharacters in TearDown does not meet a character that is already
    // deleted.
    gPlayers[1] = nullptr;
    EXPECT_EQ(TestTool::sDeleted, 2);
}

} // namespace ActiveEffectsTest
