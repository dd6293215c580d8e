// The command state's end for a character busy with an activity: each
// turn takes one of the activity's turns, and the last one clears the
// condition, the activity's values and its meter change.
#include <gtest/gtest.h>

#include "Players/TurnFixture.h"

namespace {

class TurnCommandTest : public TestSupport::TurnFixture {};

TEST_F(TurnCommandTest, TheLastTurnOfAnActivityClearsItWhenTheCommandStateIsLeft)
{
    struct ACTIVITYCASE {
        uint32_t condition;
        uint32_t turns;  // left before the turn
        uint32_t conditionAfter;
        uint32_t turnsAfter;
    };
    const ACTIVITYCASE cases[] = {
        {9, 3, 9, 2}, {14, 2, 14, 1}, {9, 1, 0, 0}, {12, 0, 0, 0}, {3, 1, 3, 1},
    };
    ASSERT_NO_FATAL_FAILURE(Board({".##."}));
    DrawAlways(0);
    for (const ACTIVITYCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.condition) + " turns " + std::to_string(c.turns));
        PLAYEROBJ* p = Placed(1, 1, 0, 3);  // a computer seat: its lines close by themselves
        p->SetFlags(PSF_GREETED);
        p->turnOver = 0;
        p->SetCondition(c.condition);
        p->activityTurns = c.turns;
        p->activityValues[2] = 10;
        p->activityMeterChange = 3;
        p->meter = 50;
        p->turnMachine = gHumanTurnMachine;
        gHumanTurnMachine->SetOwner(p);
        gHumanTurnMachine->Enter(TURN_COMMAND);
        for (int frame = 0; frame < 2000 && p->turnOver == 0; ++frame) {
            p->UpdateTurn();
            gScreen->Present();
        }
        gHumanTurnMachine->Stop();  // the state is left
        EXPECT_EQ(p->GetCondition(), c.conditionAfter);
        EXPECT_EQ(p->activityTurns, c.turnsAfter);
        const bool cleared = c.conditionAfter == 0 && c.condition >= 9;
        EXPECT_EQ(p->activityValues[2], cleared ? 0 : 10);
        EXPECT_EQ(p->activityMeterChange, cleared ? 0 : 3);
        if (cleared) {
            EXPECT_EQ(p->standingAction, 0u) << "standing again";
        }
    }
}

} // namespace
