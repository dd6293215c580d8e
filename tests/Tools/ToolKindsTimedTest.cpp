// The timed tools, the target tool, the attribute-taking tools and the
// passive tools, each used to its end by a human (through the picker and
// the counter-option question) and by a computer (his brain's choice, his
// drawn counter): who ends in which condition holding what, the points, the
// cash and the attributes moved, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Players/Money.h"
#include "Players/RandomEvents.h"
#include "Tools/ChanceTools.h"
#include "Tools/PassiveTools.h"
#include "Tools/TestTool.h"
#include "Tools/TargetTool.h"
#include "Tools/TimedTools.h"
#include "Tools/ToolKindsFixture.h"
#include "Tools/ToolRecord.h"

namespace ToolKindsTimedTest {

using TestSupport::DrawGiving;
using MoneyLog = std::vector<MONEYEVENT>;

// Adds a count of window polls to the tool fixture, so a test can tell whether a question or a
// spoken line was put on screen. Tests start with an idle pad and the five characters placed by
// the base fixture.
class ToolKindsTimed : public TestSupport::ToolKindsFixture {
protected:
    // The base SetUp has to run first, because it installs its own poll callback and would
    // otherwise overwrite this one. The pad holds a single callback, so the replacement must also
    // do the base's Tick(33), or time would stand still between polls.
    void SetUp() override
    {
        ToolKindsFixture::SetUp();
        toolPad.onPoll = [this] {
            Tick(33);
            if (TestSupport::ToolKindsPad::Shown(kWindowLayer))
                ++windowPolls;
        };
    }
    // Whether the character holds an active tool of the kind.
    static bool Holds(int i, uint32_t kind) { return CharacterSlot(i)->HasActiveTool(kind) != 0; }

    // Polls during which a window was up. Nothing in the fixture resets it, so a test that runs
    // several uses sets it to 0 before the one it measures.
    int windowPolls = 0;
};

// A computer casts, so no picker opens and the pad's lefts go to the human target's question. The
// rows show the prices: 15 to pass on, 20 to block, 25 to turn back. With 25 points a block leaves
// 5 and a pass-on leaves 10.
TEST_F(ToolKindsTimed, TheTargetsPointsDecideWhatHeMayAnswerAndEachAnswerPlaysOut)
{
    // Lands leaves the tool on the first target, TurnedBack puts it on the user, PassedOn on the
    // drawn seat, and Blocked on nobody.
    enum Outcome { Lands, Blocked, TurnedBack, PassedOn };
    struct Case {
        const char* name;
        int32_t points;
        // With 25 points one left reaches the pass-on, two the turn-back and three the block. With
        // 20 the turn-back cannot be paid, so two lefts already reach the block.
        int lefts;  // a human target's presses of left from the question's cancel
        Outcome outcome;
        int32_t pointsAfter;
    } const cases[] = {
        {"14 points: nothing is asked", 14, 3, Lands, 14},
        {"15: cancel", 15, 0, Lands, 15},
        {"15: only the pass-on is open", 15, 3, PassedOn, 0},
        {"20: block", 20, 2, Blocked, 0},
        {"20: pass on", 20, 1, PassedOn, 5},
        {"20: cancel", 20, 0, Lands, 20},
        {"25: block", 25, 3, Blocked, 5},
        {"25: turn back", 25, 2, TurnedBack, 0},
        {"25: pass on", 25, 1, PassedOn, 10},
        {"25: cancel", 25, 0, Lands, 25},
    };
    // Seat 1, a computer, casts kind 4 on seat 0, a human; a pass-on draws
    // seat 2 (every draw of the game gives the same).
    Computer(1, 0);
    // A draw value that makes a choice among four come out as 2. It stays clear of seat 0, the
    // target, and seat 1, the user, so a pass-on cannot be mistaken for a hit or a turn-back.
    const int toSeat2 = DrawGiving(4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(30);
        // Fresh has just given everybody 30 points, so the target's own amount must be set after
        // it.
        gPlayers[0]->toolPoints = c.points;
        toolPad.lefts = c.lefts;
        windowPolls = 0;
        DrawAlways(toSeat2);
        // Use answers maxFrames, 3000 here, when the tool never reports itself done, so a smaller
        // number proves that the run came to its own end.
        EXPECT_LT(Use(4, gPlayers[1]), 3000);
        EXPECT_EQ(gPlayers[0]->GetPoints(), c.pointsAfter);
        EXPECT_EQ(gPlayers[1]->GetPoints(), 30) << "the user's points are the box's business";
        // A blocked tool gives -1, which matches no seat, so the loop below then expects every
        // player to be free of the condition and of the tool.
        const int landedOn = c.outcome == Lands ? 0 : c.outcome == TurnedBack ? 1 : c.outcome == PassedOn ? 2 : -1;
        for (int i = 0; i < kPlayerCount; ++i) {
            // The timed kinds 0 to 5 set the condition one above their own number, so kind 4 sets
            // condition 5.
            EXPECT_EQ(gPlayers[i]->GetCondition(), i == landedOn ? 5u : 0u) << i;
            EXPECT_EQ(Holds(i, 4), i == landedOn) << i;
        }
        // Use has already released the tool, and it lives on only because a player holds it, so it
        // is looked up through its holder. Its target follows a pass-on or a turn-back, while its
        // user stays the one who cast it. No turn has begun yet, so all 3 turns are left.
        const TOOLOBJ* held = landedOn >= 0 ? gPlayers[landedOn]->FindActiveTool(4) : nullptr;
        if (held != nullptr) {
            EXPECT_EQ(held->GetTarget(), gPlayers[landedOn]);
            EXPECT_EQ(held->GetUser(), gPlayers[1]);
            EXPECT_EQ(held->GetTurnsLeft(), 3u);
        }
        EXPECT_GT(windowPolls, 0) << "the closing lines are said";
        EXPECT_EQ(gMap->IsActive(), 1);
        // While condition 5 is on him the face may be anything, but without it his face must be
        // back at 0.
        EXPECT_EQ(gPlayers[0]->face, gPlayers[0]->GetCondition() == 5 ? gPlayers[0]->face : 0u);
    }
}

// The draw picks where a computer target starts in the order block, turn back, pass on, and he
// moves on to the first option he can pay for. With 15 points and a start at turn back, 25 is too
// dear, so he passes on for 15 and keeps 0.
TEST_F(ToolKindsTimed, AComputerTargetCountersWithTheFirstOptionHisPointsReachFromHisDraw)
{
    struct Case {
        const char* name;
        int32_t points;
        // One value serves both choices. The rows fit a draw scaled over 32768: 20000 gives 1 of
        // 3, turn back, and 2 of 4, seat 2; 5000 gives 0 for both, block and seat 0.
        int draw;  // every draw: the first option of RandomBelow(3), the seat of RandomBelow(4)
        // The seat that ends up with the tool; 0 is the user himself, by a turn-back or by a
        // pass-on that draws him, and -1 means it was blocked.
        int landedOn;
        int32_t pointsAfter;
    } const cases[] = {
        {"14: nothing to pay with, it lands", 14, 5000, 1, 14},
        {"15 from block: only the pass-on, to the user", 15, 5000, 0, 0},
        {"15 from turn back: the pass-on to seat 2", 15, 20000, 2, 0},
        {"20 from turn back: the pass-on after it", 20, 20000, 2, 5},
        {"20 from block", 20, 5000, -1, 0},
        {"25 from turn back", 25, 15000, 0, 0},
        {"25 from pass on, to seat 2", 25, 23000, 2, 10},
    };
    // Seat 0, a human, casts kind 0 on seat 1, a computer.
    toolPad.wanted = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(40);
        gPlayers[1]->toolPoints = c.points;
        DrawAlways(c.draw);
        EXPECT_LT(Use(0, gPlayers[0]), 3000);
        EXPECT_EQ(gPlayers[1]->GetPoints(), c.pointsAfter);
        for (int i = 0; i < kPlayerCount; ++i) {
            EXPECT_EQ(gPlayers[i]->GetCondition(), i == c.landedOn ? 1u : 0u) << i;
            EXPECT_EQ(Holds(i, 0), i == c.landedOn) << i;
        }
    }
}

// With 99 points each counter could be paid for, so the absent question comes from the target
// being the user and not from a lack of points.
TEST_F(ToolKindsTimed, CastOnHimselfTheUserIsAskedNothingAndNobodySpeaks)
{
    // Kind 21 does not follow the one-above rule of kinds 0 to 5: it sets condition 8.
    for (uint32_t kind : {1u, 21u}) {
        SCOPED_TRACE(kind);
        Fresh(99);
        toolPad.wanted = 0;
        windowPolls = 0;
        EXPECT_LT(Use(kind, gPlayers[0]), 3000);
        EXPECT_EQ(gPlayers[0]->GetCondition(), kind == 1 ? 2u : 8u);
        EXPECT_TRUE(Holds(0, kind));
        EXPECT_EQ(gPlayers[0]->GetPoints(), 99);
        // The human still goes through the picker here, but its faces are not on the window layer,
        // so the count stays at 0 unless a question or a line appears.
        EXPECT_EQ(windowPolls, 0);
    }
    // A computer casting on himself (his brain's choice) the same way.
    Fresh(99);
    // Seat 2's brain names seat 2, so user and target are the same without a picker.
    Computer(2, 2);
    EXPECT_LT(Use(3, gPlayers[2]), 3000);
    EXPECT_EQ(gPlayers[2]->GetCondition(), 4u);
    EXPECT_TRUE(Holds(2, 3));
}

// When a timed tool settles, the tools its target already holds are deleted outright, whether
// timed or lasting, and their expiry code does not run. An expiry that did run could undo state
// the new tool is about to set.
TEST_F(ToolKindsTimed, SettlingDeletesTheTargetsToolsWithoutTheirExpiryAndSetsTheNewCondition)
{
    // With no points the target cannot pay for a counter, so the cast is sure to land on him.
    Fresh(0);
    // Seat 0 holds another's timed tool and a lasting tool of another kind.
    TOOLOBJ* timed = CreateTool(2);
    timed->SetUser(gPlayers[1]);
    timed->SetTarget(gPlayers[0]);
    // From here the player owns the tool, which is why the test never deletes it or the one
    // attached below.
    gPlayers[0]->AttachTool(timed);
    auto* lasting = new TestSupport::TestTool();
    lasting->SetKind(16);
    int expiries = 0;
    lasting->onExpire = [&] { ++expiries; };
    gPlayers[0]->AttachTool(lasting);
    // The deletion counter is static and keeps what earlier tests added, so only the difference
    // from this starting value means anything.
    const int deleted = TestSupport::TestTool::sDeleted;
    ASSERT_EQ(gPlayers[0]->activeTools.count, 2u);
    Computer(2, 0);
    EXPECT_LT(Use(5, gPlayers[2]), 3000);
    EXPECT_EQ(gPlayers[0]->GetCondition(), 6u);
    EXPECT_FALSE(Holds(0, 2));
    EXPECT_TRUE(Holds(0, 5));
    EXPECT_EQ(gPlayers[0]->activeTools.count, 1u);
    EXPECT_EQ(TestSupport::TestTool::sDeleted, deleted + 1);
    EXPECT_EQ(expiries, 0);
}

// A timed tool lasts three count-downs: the condition still holds after the first and second and
// is gone with the tool after the third. An early removal must clear it too, but only while it is
// still the condition this tool set.
TEST_F(ToolKindsTimed, TheConditionGoesAtTheThirdCountDownAndWhenTheToolIsRemovedEarly)
{
    Fresh(0);
    Computer(1, 0);
    EXPECT_LT(Use(0, gPlayers[1]), 3000);
    PLAYEROBJ* p = gPlayers[0];
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        // The flag marks the tools as due for a count-down, so it is set again before each
        // BeginTurn.
        p->SetFlags(PSF_TOOLSDUE);
        p->BeginTurn();
        EXPECT_EQ(p->GetCondition(), turn < 3 ? 1u : 0u);
        EXPECT_EQ(Holds(0, 0), turn < 3);
    }
    // Removed early, as an event's cancel removes the timed tools: the
    // expiry clears the condition it set...
    EXPECT_LT(Use(0, gPlayers[1]), 3000);
    ASSERT_EQ(p->GetCondition(), 1u);
    p->RemoveEffects(0, kToolRemovalTimed);
    EXPECT_FALSE(Holds(0, 0));
    EXPECT_EQ(p->GetCondition(), 0u);
    // ...but not one that something else set since.
    EXPECT_LT(Use(0, gPlayers[1]), 3000);
    // Stands for a later effect replacing the tool's condition 1 with 9. The expiry has to compare
    // before it clears, or it would wipe out a condition that belongs to something else.
    p->SetCondition(9);
    p->RemoveEffects(0, kToolRemovalTimed);
    EXPECT_EQ(p->GetCondition(), 9u);
}

// Conditions given by an event take the same path out as cast ones: the event hands the player a
// tool of the row's kind, and that tool's third count-down clears the condition.
TEST_F(ToolKindsTimed, TheConditionEventsToolClearsItAtItsThirdCountDown)
{
    PLAYEROBJ* p = gPlayers[0];
    for (uint32_t p4 = 0; p4 < std::size(kTimedEventRows); ++p4) {
        SCOPED_TRACE(p4);
        Fresh(0);
        // The p4 argument picks the row. The event acts on the player directly, so no picker, pad
        // or frame loop is involved.
        p->RunEventAction(kTimedEvent, 0, 0, 0, p4, 0, 5);
        EXPECT_EQ(p->GetCondition(), kTimedEventRows[p4].condition);
        EXPECT_TRUE(Holds(0, kTimedEventRows[p4].toolKind));
        for (int turn = 0; turn < 3; ++turn) {
            p->SetFlags(PSF_TOOLSDUE);
            p->BeginTurn();
        }
        EXPECT_EQ(p->GetCondition(), 0u);
        EXPECT_EQ(p->activeTools.count, 0u);
    }
}

// The draw is fixed, so drawing again can never give another seat. A search that simply repeated
// until it hit a seat in play would hang on the last two rows; it has to give up and take the
// first seat that can be drawn, or keep the old target if there is none.
TEST_F(ToolKindsTimed, ThePassOnDrawEndsWhateverTheDrawsGive)
{
    struct Case {
        const char* name;
        std::vector<int> inactive;  // seats out of play
        int draw;                    // every draw gives this seat
        // In the last row each draw gives seat 0, which is out of play like seats 1 and 2, so the
        // result falls to seat 3.
        int want;                    // -1: the one first aimed at stays
    } const cases[] = {
        {"the draw's seat", {}, 2, 2},
        {"the first aimed at may be drawn", {}, 1, 1},
        {"nobody can be drawn: the first target stays", {0, 1, 2, 3}, 0, -1},
        {"chance keeps missing: the first seat that can be drawn", {0, 1, 2}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags set for the previous row would otherwise carry over, since nothing else in the
        // loop clears them.
        for (PLAYEROBJ* p : gPlayers)
            p->ClearFlags(PSF_INACTIVE);
        for (int seat : c.inactive)
            gPlayers[seat]->SetFlags(PSF_INACTIVE);
        DrawAlways(DrawGiving(4, c.draw));
        TOOLOBJ* draw = CreateTool(15);
        draw->SetTarget(gPlayers[1]);
        // Kind 15 is started blocking and run to its end by RunSequence, without the frame loop in
        // Use. It must answer 1 here, or there is no sequence to run.
        ASSERT_EQ(draw->Start(TOOLSTART_BLOCKING), 1);
        draw->RunSequence();
        EXPECT_EQ(draw->GetTarget(), c.want < 0 ? gPlayers[1] : gPlayers[c.want]);
        EXPECT_EQ(draw->GetUser(), gPlayers[0]);
        // The tool never went through Use and no player holds it, so the test has to delete it.
        draw->Delete(1);
    }
    for (PLAYEROBJ* p : gPlayers)
        p->ClearFlags(PSF_INACTIVE);
}

// One left chooses the pass-on, which costs the target all 15 of his points, and the draw then
// names him again. He is hit as if he had not countered, and the points are not given back.
TEST_F(ToolKindsTimed, APassOnThatComesBackLandsOnTheFirstTarget)
{
    Fresh(0);
    Computer(1, 0);
    gPlayers[0]->toolPoints = 15;
    toolPad.lefts = 1;
    DrawAlways(DrawGiving(4, 0));
    EXPECT_LT(Use(3, gPlayers[1]), 3000);
    EXPECT_EQ(gPlayers[0]->GetCondition(), 4u);
    EXPECT_TRUE(Holds(0, 3));
    EXPECT_EQ(gPlayers[0]->GetPoints(), 0);
}

// A run that finds no target must still end, and must leave condition, tools, points, cash and
// attributes as they were.
TEST_F(ToolKindsTimed, NobodyToAimAtEndsTheRunWithNothingDone)
{
    struct Case {
        const char* name;
        uint32_t kind;
        bool human;
    } const cases[] = {
        {"a timed tool, the picker refusing all", 0, true},
        {"the target tool, the picker refusing all", 6, true},
        {"an attribute tool, the picker refusing all", 9, true},
        {"a timed tool, the brain naming nobody", 0, false},
        {"the target tool, the brain naming nobody", 6, false},
        {"an attribute tool, the brain naming the heroine", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(50);
        // Seat 0 alone in play, and untargetable in condition 3.
        for (int seat = 1; seat < kPlayerCount; ++seat)
            gPlayers[seat]->SetFlags(PSF_INACTIVE);
        gPlayers[0]->SetCondition(3);
        gPlayers[0]->controlType = c.human ? CONTROL_HUMAN : CONTROL_COMPUTER;
        // The brain's target index runs from 0 to 3 for the seats and 4 for the heroine, so 7
        // names nobody. Kind 9 gets 4 instead, which is a real character but one the attribute
        // tools do not accept.
        if (!c.human)
            Computer(0, c.kind == 9 ? 4 : 7);
        // Known amounts in the places these tools could touch: kind 6 moves cash or points, and
        // kind 9 works on attribute 9 - 7 = 2.
        gPlayers[0]->cash = 500.0f;
        gPlayers[0]->attributes[2] = 100;
        EXPECT_LT(Use(c.kind, gPlayers[0]), 3000);
        EXPECT_EQ(gPlayers[0]->GetCondition(), 3u);
        EXPECT_EQ(gPlayers[0]->activeTools.count, 0u);
        EXPECT_EQ(gPlayers[0]->GetPoints(), 50);
        EXPECT_EQ(gPlayers[0]->cash, 500.0f);
        EXPECT_EQ(gPlayers[0]->attributes[2], 100);
        for (int seat = 1; seat < kPlayerCount; ++seat)
            gPlayers[seat]->ClearFlags(PSF_INACTIVE);
    }
    Human(0);
}

// A coin decides between cash and tool points. Cash gives a tenth without its fraction, so 9 gives
// 0.9 and moves nothing, and a debt moves nothing either. Points give the drawn number, but no
// more than the target has: 7 drawn against 3 moves 3.
TEST_F(ToolKindsTimed, TheTargetToolTakesATenthOfTheCashOrUpToNinePoints)
{
    struct Case {
        const char* name;
        // The side the coin falls on: 0 takes cash, 1 takes tool points.
        int coin;
        float targetCash;
        int32_t drawn;  // tool points drawn
        int32_t targetPoints, userPoints;
        float cashMoved;
        int32_t pointsMoved;
    } const cases[] = {
        {"cash 1000", 0, 1000.0f, 0, 20, 20, 100.0f, 0},
        {"cash 9: a tenth is nothing", 0, 9.0f, 0, 20, 20, 0.0f, 0},
        {"cash 0", 0, 0.0f, 0, 20, 20, 0.0f, 0},
        {"in debt", 0, -500.0f, 0, 20, 20, 0.0f, 0},
        {"3 points against 7", 1, 100.0f, 7, 3, 20, 0.0f, 3},
        {"5 of 20", 1, 100.0f, 5, 20, 20, 0.0f, 5},
        {"95 and 9 stop at 99, the rest lost", 1, 100.0f, 9, 20, 95, 0.0f, 9},
    };
    // A human and a computer user in turn.
    bool human = false;
    {
        for (const Case& c : cases) {
            // Flipped before it is used, so the first row is run by a human, the second by a
            // computer, and so on; each row is run once.
            human = !human;
            SCOPED_TRACE(std::string(c.name) + (human ? ", a human" : ", a computer"));
            Fresh(0);
            if (human) {
                Human(1);
                toolPad.wanted = 2;
            } else {
                Computer(1, 2);
            }
            PLAYEROBJ* user = gPlayers[1];
            PLAYEROBJ* target = gPlayers[2];
            target->cash = c.targetCash;
            user->cash = 1000.0f;
            target->toolPoints = c.targetPoints;
            user->toolPoints = c.userPoints;
            // One draw for all: the coin's below 16384, the points' above.
            DrawAlways(c.coin == 0 ? 100 : DrawGiving(10, c.drawn, true));
            // Starts at a value the coin cannot have, so the check below fails if the hook never
            // ran.
            int32_t coin = -1;
            // The coin must be read in this hook, which Use calls before it releases the tool.
            // Nobody holds a target tool afterwards, so it is gone once Use returns. The cast
            // holds because the kind used is 6.
            onUsed = [&](TOOLOBJ* t) { coin = static_cast<TOOLTARGET06OBJ*>(t)->GetCoin(); };
            // Every amount moves as a transfer between the two.
            MoneyLog log;
            // The observer is a plain function pointer, so the lambda captures nothing and reaches
            // the log through the context argument.
            SetMoneyObserver(
                [](const MONEYEVENT& e, void* context) { static_cast<MoneyLog*>(context)->push_back(e); }, &log);
            EXPECT_LT(Use(6, user), 3000);
            // Taken off before the log goes out of scope at the end of this pass; otherwise later
            // money events would write to a dead vector.
            SetMoneyObserver(nullptr, nullptr);
            double lost = 0, gained = 0;
            for (const MONEYEVENT& e : log) {
                // A clamp may be reported beside the transfer, but it must not carry any money and
                // is left out of the sums.
                if (e.flow == MONEYFLOW::Clamp) {
                    EXPECT_EQ(e.cash, 0.0) << "nothing past the limit";
                    continue;
                }
                EXPECT_EQ(e.flow, MONEYFLOW::Transfer);
                (e.character == target ? lost : gained) += e.cash;
                EXPECT_EQ(e.other, e.character == target ? user : target);
            }
            // Amounts are signed from each character's side, so the target's sum is -100 and the
            // user's 100 when a tenth of 1000 moves. When nothing moves the expected value is
            // -0.0, which compares equal to 0.
            EXPECT_DOUBLE_EQ(lost, -static_cast<double>(c.cashMoved));
            EXPECT_DOUBLE_EQ(gained, static_cast<double>(c.cashMoved));
            EXPECT_EQ(coin, c.coin);
            EXPECT_FLOAT_EQ(target->cash, c.targetCash - c.cashMoved);
            EXPECT_FLOAT_EQ(user->cash, 1000.0f + c.cashMoved);
            EXPECT_EQ(target->GetPoints(), c.targetPoints - c.pointsMoved);
            // The user stops at 99 while the target still pays in full: 95 + 9 gives 99, and the
            // target goes from 20 to 11.
            EXPECT_EQ(user->GetPoints(), std::min(c.userPoints + c.pointsMoved, 99));
            EXPECT_EQ(target->activeTools.count, 0u) << "nothing stays on the target";
            // The hook refers to this pass's local coin, so it must not outlive the pass.
            onUsed = nullptr;
        }
    }
    Human(1);
}

// Kind 6 accepts a player who is out of play or under a condition that shields him from timed
// tools. Kind 7 also ignores the condition but insists on a player in play.
TEST_F(ToolKindsTimed, TheTargetToolSparesOnlyTheHeroineAndTheUser)
{
    TOOLOBJ* tool = CreateTool(6);
    tool->SetUser(gPlayers[0]);
    gPlayers[3]->SetFlags(PSF_INACTIVE);
    gPlayers[2]->SetCondition(4);  // untargetable by the other tools
    EXPECT_EQ(tool->IsValidTarget(gPlayers[0]), 0);
    EXPECT_EQ(tool->IsValidTarget(gPlayers[1]), 1);
    EXPECT_EQ(tool->IsValidTarget(gPlayers[2]), 1);
    EXPECT_EQ(tool->IsValidTarget(gPlayers[3]), 1);
    EXPECT_EQ(tool->IsValidTarget(gHeroine), 0);
    tool->Delete(1);
    TOOLOBJ* chance = CreateTool(7);
    chance->SetUser(gPlayers[0]);
    EXPECT_EQ(chance->IsValidTarget(gPlayers[2]), 1);
    EXPECT_EQ(chance->IsValidTarget(gPlayers[3]), 0) << "the attribute tools want an active player";
    chance->Delete(1);
    gPlayers[3]->ClearFlags(PSF_INACTIVE);
}

// The tool takes 10 plus a draw of 0 to 9, limited to what the target has, and the user gains that
// loss up to 999. Against a value of 12, a take of 15 leaves 0 and gives the user 12, from 100 to
// 112.
TEST_F(ToolKindsTimed, EachAttributeToolTakesItsAttributeAndTheUserGainsWhatWasLost)
{
    struct Case {
        const char* name;
        int32_t targetValue, userValue;
        int32_t drawn;  // 10 + this
        int32_t targetAfter, userAfter;
    } const cases[] = {
        {"12 against 15", 12, 100, 5, 0, 112},
        {"995 and 15 stop at 999", 500, 995, 5, 485, 999},
        {"the least draw", 100, 100, 0, 90, 110},
        {"the greatest draw", 100, 100, 9, 81, 119},
    };
    // Each kind with one of the cases in turn, by a human and a computer in
    // turn.
    for (uint32_t kind = 7; kind <= 12; ++kind) {
        {
            // Six kinds share four rows, so kinds 11 and 12 use the first two rows again.
            const Case& c = cases[(kind - 7) % std::size(cases)];
            SCOPED_TRACE(std::to_string(kind) + ": " + c.name);
            const bool human = kind % 2 == 0;
            Fresh(0);
            if (human) {
                Human(0);
                toolPad.wanted = 3;
            } else {
                Computer(0, 3);
            }
            // Kinds 7 to 12 map in order to attributes 0 to 5.
            const uint32_t a = kind - 7;
            // One common value everywhere makes a change to a wrong attribute show up; the two
            // values under test are then written over it.
            for (PLAYEROBJ* p : gPlayers)
                for (int32_t& v : p->attributes)
                    v = 300;
            gPlayers[3]->attributes[a] = c.targetValue;
            gPlayers[0]->attributes[a] = c.userValue;
            DrawAlways(DrawGiving(10, c.drawn, true));
            EXPECT_LT(Use(kind, gPlayers[0]), 3000);
            EXPECT_EQ(gPlayers[3]->attributes[a], c.targetAfter);
            EXPECT_EQ(gPlayers[0]->attributes[a], c.userAfter);
            for (uint32_t other = 0; other < kAttributeCount; ++other)
                if (other != a) {
                    EXPECT_EQ(gPlayers[3]->attributes[other], 300);
                    EXPECT_EQ(gPlayers[0]->attributes[other], 300);
                }
            EXPECT_EQ(gMap->IsActive(), 1);
            EXPECT_EQ(gPlayers[3]->face, 0u);
        }
    }
    Human(0);
}

// The refusal comes from CanUse, before a run is started. For a human it puts up its line and
// polls the pad itself, which is why windowPolls grows although Use is never called.
TEST_F(ToolKindsTimed, ThePassiveToolsAreRefusedAHumanHearingWhy)
{
    for (uint32_t kind : {13u, 14u, 15u}) {
        SCOPED_TRACE(kind);
        TOOLOBJ* tool = CreateTool(kind);
        windowPolls = 0;
        Computer(1, 0);
        EXPECT_EQ(tool->CanUse(gPlayers[1]), 0);
        EXPECT_EQ(windowPolls, 0) << "a computer is refused in silence";
        EXPECT_EQ(tool->CanUse(gPlayers[0]), 0);
        EXPECT_GT(windowPolls, 0) << "line 750";
        tool->Delete(1);
    }
    // The heroine alone is their target (13 and 15); 14 has the base test.
    TOOLOBJ* fifteen = CreateTool(15);
    TOOLOBJ* fourteen = CreateTool(14);
    fourteen->SetUser(gPlayers[0]);
    EXPECT_EQ(fifteen->IsValidTarget(gHeroine), 1);
    EXPECT_EQ(fifteen->IsValidTarget(gPlayers[1]), 0);
    EXPECT_EQ(fourteen->IsValidTarget(gHeroine), 0);
    EXPECT_EQ(fourteen->IsValidTarget(gPlayers[1]), 1);
    fifteen->Delete(1);
    fourteen->Delete(1);
}

// A timed tool may be cast on its own user, so he has to be made untargetable with the others
// before nobody is left. The first CanUse shows that the tool was usable until then.
TEST_F(ToolKindsTimed, ATimedToolWithNobodyToAimAtIsRefusedAHumanHearingWhy)
{
    TOOLOBJ* tool = CreateTool(1);
    tool->SetUser(gPlayers[0]);
    EXPECT_EQ(tool->CanUse(gPlayers[0]), 1);
    // Every player untargetable: only the condition keeps it from them.
    for (PLAYEROBJ* p : gPlayers)
        p->SetCondition(5);
    EXPECT_EQ(tool->CanUse(gPlayers[0]), 0);
    EXPECT_GT(windowPolls, 0) << "line 644";
    windowPolls = 0;
    Computer(1, 0);
    EXPECT_EQ(tool->CanUse(gPlayers[1]), 0);
    EXPECT_EQ(windowPolls, 0);
    tool->Delete(1);
}

// A record must rebuild a tool that matches the saved one in its fields and that saves to the same
// record again.
TEST_F(ToolKindsTimed, RecordsOfTheseKindsComeBackAsTheyWere)
{
    for (uint32_t kind = 0; kind <= 21; ++kind) {
        if (kind > 15 && kind != 21)
            continue;
        SCOPED_TRACE(kind);
        TOOLOBJ* tool = CreateTool(kind);
        tool->SetUser(gPlayers[1]);
        tool->SetTarget(gPlayers[2]);
        // One count-down makes the turns left differ from the full duration, so a loader that
        // merely started the turns afresh would be caught.
        if (kind <= 5 || kind == 21)
            tool->CountDown();
        const TOOLRECORD record = tool->Save();
        std::string error;
        EXPECT_TRUE(CanLoadToolRecord(record.data(), error)) << error;
        TOOLOBJ* back = ToolFromRecord(record.data());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetKind(), kind);
        EXPECT_EQ(back->GetUser(), gPlayers[1]);
        EXPECT_EQ(back->GetTarget(), gPlayers[2]);
        EXPECT_EQ(back->GetTurnsLeft(), tool->GetTurnsLeft());
        EXPECT_EQ(back->GetDuration(), tool->GetDuration());
        EXPECT_EQ(back->GetRemovalClass(), tool->GetRemovalClass());
        // Kind 14 works out its sequence from its target when it is loaded: 229 for character 0,
        // so 231 for seat 2. The other kinds come back with the sequence they had.
        EXPECT_EQ(back->GetEffectSequence(), kind == 14 ? 231u : tool->GetEffectSequence());
        EXPECT_EQ(back->Save(), record);
        tool->Delete(1);
        back->Delete(1);
    }
    // A record naming a sixth character is refused.
    TOOLOBJ* tool = CreateTool(0);
    TOOLRECORD record = tool->Save();
    tool->Delete(1);
    // Characters are numbered 0 to 4, with the heroine last, so 5 is the first index past the end.
    record[kToolRecordTarget] = 5;
    std::string error;
    EXPECT_FALSE(CanLoadToolRecord(record.data(), error));
}

// Both sequences are the target's index added to a base, 229 for the first and 236 for the second,
// so the heroine at 4 gives 233 and 240. Without a target both are 0.
TEST_F(ToolKindsTimed, KindFourteensSequencesComeFromItsTargetsCharacter)
{
    struct Case {
        int target;  // -1 none
        uint32_t first, second;
    } const cases[] = {{0, 229, 236}, {3, 232, 239}, {4, 233, 240}, {-1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        TOOLOBJ* tool = CreateTool(14);
        tool->SetUser(gPlayers[0]);
        tool->SetTarget(c.target >= 0 ? CharacterSlot(c.target) : nullptr);
        TOOLRECORD record = tool->Save();
        tool->Delete(1);
        auto* back = static_cast<TOOLPASSIVE14OBJ*>(ToolFromRecord(record.data()));
        EXPECT_EQ(back->GetEffectSequence(), c.first);
        EXPECT_EQ(back->GetSecondClassWord(), c.second);
        back->Delete(1);
    }
    EXPECT_EQ(gToolAnimByCharacter[7], 0u);
    EXPECT_EQ(gToolAnimByCharacter2[9], 0u);
}

// The brightness of a part of the last presented frame.
int64_t FrameBrightness(const Platform::HeadlessVideo& video, int x0, int y0, int w, int h)
{
    // The rectangle is not checked against the frame's size, so callers must keep it inside.
    const std::vector<uint16_t>& f = video.LastFrame();
    int64_t sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint16_t p = f[static_cast<size_t>(y) * video.LastWidth() + x];
            // Pixels are 5-6-5, so the six-bit green is halved to weigh the same as red and blue.
            // A white pixel counts 31 + 31 + 31 = 93.
            sum += (p >> 11) + ((p >> 5) & 63) / 2 + (p & 31);
        }
    return sum;
}

// Compares two patches of the picture between the tool's states: a corner away from the animation,
// which shows the dimming alone, and the middle, where the animations play.
TEST_F(ToolKindsTimed, TheEffectAndItsSettlingPlayOverTheDimmedBoard)
{
    Fresh(0);
    Computer(1, 0);
    std::map<uint32_t, int64_t> corner, middle;  // by state, at its first frame shown
    std::string error;
    onFrame = [&](TOOLOBJ* t) {
        const uint32_t state = t->GetMachine()->CurrentId();
        // Only the first frame presented in each state is measured; later ones would overwrite it
        // with another moment of the animation.
        if (corner.count(state) != 0)
            return;
        const Platform::HeadlessVideo& video = backend.FrameStore();
        corner[state] = FrameBrightness(video, 0, 300, 100, 100);
        middle[state] = FrameBrightness(video, 240, 140, 120, 120);
        if (state == TOOLSTATE_PLAY || state == TOOLSTATE_PLAYALT) {
            EXPECT_TRUE(video.WritePng(folders.Root() / ("kind0-" + std::to_string(state) + ".png"), error)) << error;
        }
    };
    EXPECT_LT(Use(0, gPlayers[1]), 3000);
    // These must stop the test before the comparisons, because indexing the map with a missing
    // state would insert 0, and 0 would pass as a dimmed corner.
    ASSERT_EQ(corner.count(TOOLSTATE_PLAY), 1u);
    ASSERT_EQ(corner.count(TOOLSTATE_PLAYALT), 1u);
    ASSERT_EQ(corner.count(TOOLSTATE_SELECT), 1u);
    EXPECT_LT(corner[TOOLSTATE_PLAY], corner[TOOLSTATE_SELECT]) << "the board is dimmed";
    EXPECT_LT(corner[TOOLSTATE_PLAYALT], corner[TOOLSTATE_SELECT]);
    EXPECT_NE(middle[TOOLSTATE_PLAY], middle[TOOLSTATE_PLAYALT]) << "two animations";
    // The file names carry the state's number, so they exist only if the two play states have the
    // numbers 20 and 60.
    EXPECT_TRUE(std::filesystem::exists(folders.Root() / "kind0-20.png"));
    EXPECT_TRUE(std::filesystem::exists(folders.Root() / "kind0-60.png"));
}

// Checks 63 line numbers for each boy: nine single ones, 645 to 682 and 734 to 749.
TEST_F(ToolKindsTimed, TheBoysSayTheirOwnWordsForEveryLineOfTheseKinds)
{
    std::vector<uint32_t> lines = {644, 692, 693, 708, 709, 750, 751, 752, 753};
    for (uint32_t line = 645; line <= 682; ++line)
        lines.push_back(line);
    for (uint32_t line = 734; line <= 749; ++line)
        lines.push_back(line);
    for (uint32_t id = CHAR_BOYA; id <= CHAR_BOYD; ++id)
        for (uint32_t line : lines) {
            const std::string text = PackText(static_cast<int32_t>(3 + id), static_cast<int32_t>(line - 1));
            EXPECT_FALSE(text.empty()) << id << " " << line;
            EXPECT_EQ(text.find(", line "), std::string::npos) << id << " " << line << ": " << text;
        }
}

} // namespace ToolKindsTimedTest
