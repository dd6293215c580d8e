// The human's command state: the start of a turn by condition (the meter's
// fall, the chart of the changes, the turn ended after it), a meter of 100
// (the worn-out line, no condition without its tool), and the menu beside the portrait whose choice
// leads on one frame later, button 2 to the system menu.
#include <gtest/gtest.h>

#include "GameSupport/StateMachine.h"
#include "Panels/Buttons.h"
#include "Panels/Portrait.h"
#include "Players/CommandDice.h"
#include "Players/FigureFixture.h"
#include "Players/TurnStates.h"

namespace {

class CommandStateTest : public TestSupport::FigureFixture {
protected:
    void TearDown() override
    {
        DeletePortraits();
        FigureFixture::TearDown();
    }
    // Runs the human machine's command state for p until its turn is over
    // or the state is left (or for limit frames); the frames run.
    static int RunCommand(PLAYEROBJ* p, int limit = 4000)
    {
        p->turnMachine = gHumanTurnMachine;
        gHumanTurnMachine->SetOwner(p);
        gHumanTurnMachine->Enter(TURN_COMMAND);
        for (int frame = 1; frame <= limit; ++frame) {
            p->UpdateTurn();
            if (p->turnOver != 0 || gHumanTurnMachine->CurrentId() != TURN_COMMAND)
                return frame;
            gScreen->Present();  // as the board's frame does
        }
        return limit;
    }
};

TEST_F(CommandStateTest, TheConditionShapesTheStartOfTheTurn)
{
    struct STARTCASE {
        uint32_t condition;
        int32_t meterAfter;
        int32_t attribute0After;
        bool ends;
    };
    // Draws of 0: the meter falls by 2, a meter step is 4.
    const STARTCASE cases[] = {
        {0, 48, 100, false}, {1, 46, 100, true}, {2, 54, 100, true}, {3, 50, 100, false},
        {5, 54, 100, false}, {7, 50, 100, false}, {8, 50, 100, false}, {9, 53, 105, true},
    };
    DrawAlways(0);
    for (const STARTCASE& c : cases) {
        SCOPED_TRACE(c.condition);
        PLAYEROBJ* p = Placed(1, 13, 20, 0);  // a computer seat: its lines close by themselves
        p->SetFlags(PSF_GREETED);
        p->turnOver = 0;
        p->condition = c.condition;
        p->meter = 50;
        p->attributes[0] = 100;
        p->activityValues[0] = 10;  // (100 - 50) x 0.01 x 10 = 5
        p->activityMeterChange = 3;
        p->activityTurns = 5;
        RunCommand(p, 1500);
        EXPECT_EQ(p->meter, c.meterAfter);
        EXPECT_EQ(p->attributes[0], c.attribute0After);
        EXPECT_EQ(p->turnOver != 0, c.ends);
        EXPECT_EQ(gTurnValues.command.chartPending, 0u);
        gHumanTurnMachine->Stop();
    }
}

TEST_F(CommandStateTest, AFullMeterWearsTheCharacterOutAndEndsTheTurn)
{
    // The worn-out condition lasts as long as its tool of kind 0, which
    // the character holds from then on.
    DrawAlways(0);
    PLAYEROBJ* p = Placed(1, 13, 20, 0);
    p->SetFlags(PSF_GREETED);
    p->meter = 100;
    RunCommand(p, 100);
    EXPECT_EQ(p->GetCondition(), 1u);
    EXPECT_EQ(p->HasActiveTool(0), 1);
    EXPECT_EQ(p->standingAction, 5u);
    EXPECT_EQ(p->meter, 96) << "the worn-out condition lowers the meter by its step";
    EXPECT_EQ(p->turnOver, 1u);
}

TEST_F(CommandStateTest, TheMenusChoiceLeadsOnOneFrameLater)
{
    CreatePortraits();
    ASSERT_NE(gCommandMenus[0], nullptr);
    struct CHOICECASE {
        uint32_t buttons;
        uint32_t target;
    };
    const CHOICECASE cases[] = {{BUTTON_1, TURN_ROLLDICE}, {BUTTON_2, TURN_SYSTEMMENU}};
    for (const CHOICECASE& c : cases) {
        SCOPED_TRACE(c.target);
        PLAYEROBJ* p = Placed(0, 13, 20, 0);
        p->SetFlags(PSF_GREETED);
        p->condition = 7;  // nothing said, no change
        pad.polls = 0;
        pad.script.clear();
        pad.script[2] = {0, c.buttons};
        p->StartTurn();
        ASSERT_EQ(p->turnMachine, gHumanTurnMachine);
        EXPECT_EQ(gCommandMenus[0]->GetController(), &pad);
        EXPECT_EQ(gCommandMenus[0]->GetSelected(), 0);
        p->UpdateTurn();  // the frame after entry is held
        p->UpdateTurn();  // the choice
        if (c.target == TURN_ROLLDICE) {
            EXPECT_EQ(gHumanTurnMachine->CurrentId(), TURN_COMMAND);
            p->UpdateTurn();
        }
        EXPECT_EQ(gHumanTurnMachine->CurrentId(), c.target);
        p->StopTurn();
    }
}

} // namespace
