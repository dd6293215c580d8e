// The dice: the faces by flags and condition, the two dice tumbling on the
// screen until the first stops, the pause by control type, the total handed
// to the walk, a total lowered until an end cell exists and a total that
// reaches 0 turning the figure round for the landing; a roll that never
// reports its end goes on after the bound.
#include <gtest/gtest.h>

#include "GameSupport/StateMachine.h"
#include "Map/Walker.h"
#include "Panels/ModalStep.h"
#include "Players/CommandDice.h"
#include "Players/FigureFixture.h"
#include "Players/TurnStates.h"

namespace {

class DiceTest : public TestSupport::FigureFixture {
protected:
    // Rolls for p and steps (presenting each frame) until the dice state
    // hands over; the frames it took.
    static int Roll(PLAYEROBJ* p, STATEMACHINE* machine, bool present = true)
    {
        machine->SetOwner(p);
        machine->Enter(TURN_ROLLDICE);
        for (int frame = 1; frame < 1000; ++frame) {
            machine->Step();
            if (machine->CurrentId() != TURN_ROLLDICE)
                return frame;
            if (present)
                gScreen->Present();
        }
        return -1;
    }
};

TEST_F(DiceTest, TheFacesFollowTheFlagsAndTheCondition)
{
    struct FACECASE {
        uint32_t flags;
        uint32_t condition;
        uint32_t faces;
    };
    const FACECASE cases[] = {
        {0, 0, 6}, {PSF_RESTRAINED, 0, 3}, {0, 8, 2}, {PSF_RESTRAINED, 8, 2}, {0, 3, 6},
    };
    DrawAlways(kRandMax);  // the highest face
    for (const FACECASE& c : cases) {
        SCOPED_TRACE(c.faces);
        PLAYEROBJ* p = Placed(0, 13, 20, 0);
        p->ClearFlags(PSF_RESTRAINED);
        p->SetFlags(c.flags);
        p->condition = c.condition;
        ASSERT_GT(Roll(p, gHumanTurnMachine), 0);
        EXPECT_EQ(gTurnValues.dice.faces, c.faces);
        EXPECT_EQ(gTurnValues.dice.dice[0], static_cast<int32_t>(c.faces));
        EXPECT_EQ(gTurnValues.dice.dice[1], static_cast<int32_t>(c.faces));
        EXPECT_EQ(gHumanTurnMachine->CurrentId(), TURN_MOVE);
        EXPECT_EQ(gHumanTurnMachine->ParamWord(), 2 * c.faces);
        EXPECT_EQ(gTurnValues.dice.sprites[0], nullptr) << "the dice are gone";
        gHumanTurnMachine->Stop();
    }
}

TEST_F(DiceTest, TheDiceTumbleThenPauseByControlType)
{
    DrawAlways(0);  // ones
    struct PAUSECASE {
        int seat;
        STATEMACHINE** machine;
        int32_t pause;
    };
    const PAUSECASE cases[] = {{0, &gHumanTurnMachine, 5}, {1, &gComputerTurnMachine, 2}};
    int frames[2] = {};
    for (int i = 0; i < 2; ++i) {
        PLAYEROBJ* p = Placed(cases[i].seat, 13, 20, 0);
        frames[i] = Roll(p, *cases[i].machine);
        ASSERT_GT(frames[i], 0);
        EXPECT_EQ((*cases[i].machine)->ParamWord(), 2u);
        (*cases[i].machine)->Stop();
    }
    EXPECT_EQ(frames[0] - frames[1], 3) << "a human waits three frames longer than a computer";
    // The heroine's machine rolls too, with her own pause.
    gHeroine->CreateFigure();
    const float pos[2] = {13, 20};
    gHeroine->SetBoardPos(pos);
    EXPECT_EQ(Roll(gHeroine, gHeroineTurnMachine), frames[1] + 1);
}

TEST_F(DiceTest, ATotalWithoutAnEndCellIsLoweredAndZeroTurnsTheFigureRound)
{
    DrawAlways(0);  // two ones
    // Along the hospital lane toward its end at x 0 (the kept-clear lane
    // opened by the restraint, whose dice have three faces): two steps lead
    // nowhere, one does.
    PLAYEROBJ* p = Placed(0, 1, 13, 2);
    p->SetFlags(PSF_RESTRAINED);
    ASSERT_GT(Roll(p, gHumanTurnMachine), 0);
    EXPECT_EQ(gHumanTurnMachine->CurrentId(), TURN_MOVE);
    EXPECT_EQ(gHumanTurnMachine->ParamWord(), 1u);
    EXPECT_EQ(p->facing, 2u);
    gHumanTurnMachine->Stop();
    // Without it the kept-clear lane gives no end cell for any total: the
    // figure turns round and lands at once.
    p = Placed(1, 1, 13, 2);
    ASSERT_GT(Roll(p, gComputerTurnMachine), 0);
    EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_ARRIVE);
    EXPECT_EQ(gComputerTurnMachine->ParamWord(), 0u);
    EXPECT_EQ(p->facing, 3u);
    EXPECT_EQ(p->GetFigure()->GetDirection(), 3);
    gComputerTurnMachine->Stop();
}

TEST_F(DiceTest, ARollThatNeverEndsStopsWaitingAfterTheBound)
{
    DrawAlways(0);
    PLAYEROBJ* p = Placed(1, 13, 20, 0);
    // Nothing presents the dice, so they never reach their end.
    const int frames = Roll(p, gComputerTurnMachine, false);
    EXPECT_EQ(frames, kModalWaitSteps + 2 + 1);
    EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_MOVE);
    gComputerTurnMachine->Stop();
}

} // namespace
