// The system menu's and the status screen's turn states: each opens its
// panel over the board, goes back to the command state once the panel has
// closed (button 2), and the system menu holds the turn's time limit while
// it is open.
#include <gtest/gtest.h>

#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Panels/CalendarPanel.h"
#include "Panels/PanelFixture.h"
#include "Players/OwnTurnMachine.h"
#include "Players/SpeechFixture.h"
#include "Players/TurnStates.h"

namespace MenuStatesTest {

using TestSupport::TestController;

class MenuStatesTest : public TestSupport::SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        gFrameTicks = 0;
        player = gPlayers[0];
        player->SetController(&keys);
    }
    void TearDown() override
    {
        gTurnTimeLimit = 0;
        gTurnTimerRunning = 0;
        gFrameTicks = 1;
        SpeechFixture::TearDown();
    }
    void Frames(STATEMACHINE& machine, int n)
    {
        for (int i = 0; i < n; ++i) {
            machine.Step();
            gScreen->Present();
        }
    }
    PLAYEROBJ* player = nullptr;
    TestController keys;
};

TEST_F(MenuStatesTest, EachPanelGoesBackOnceClosedAndOnlyTheSystemMenuHoldsTheTimeLimit)
{
    STATEMACHINE machine(8);
    machine.Register(TestSupport::StayInState, TURN_COMMAND);
    machine.Register(TestSupport::ForwardToOwner<&PLAYEROBJ::RunSystemMenuState>, TURN_SYSTEMMENU);
    machine.Register(TestSupport::ForwardToOwner<&PLAYEROBJ::RunStatusState>, TURN_STATUS);
    machine.SetOwner(player);
    player->turnMachine = &machine;
    struct MENUCASE {
        uint32_t state;
        uint32_t limit;
        uint32_t runningInside;  // the turn timer while the panel is open
        uint32_t runningAfter;
    } const cases[] = {
        {TURN_SYSTEMMENU, 1, 0, 1},
        {TURN_SYSTEMMENU, 0, 1, 1},  // no limit: the timer is not touched
        {TURN_STATUS, 1, 1, 1},
    };
    for (const MENUCASE& c : cases) {
        SCOPED_TRACE(c.state * 10 + c.limit);
        gTurnTimeLimit = c.limit;
        gTurnTimerRunning = 1;
        gTurnTimeUp = 0;
        // Entered afresh, the state goes back to state 0, the command state.
        machine.Enter(c.state);
        Frames(machine, 60);
        EXPECT_EQ(machine.CurrentId(), c.state) << "the panel stays open without input";
        EXPECT_EQ(gTurnTimerRunning, c.runningInside);
        keys.Set(0, 0, BUTTON_2, BUTTON_2);
        machine.Step();
        keys.Release();
        for (int i = 0; i < 100 && machine.CurrentId() == c.state; ++i) {
            machine.Step();
            gScreen->Present();
        }
        EXPECT_EQ(machine.CurrentId(), TURN_COMMAND);
        EXPECT_EQ(gTurnTimerRunning, c.runningAfter);
        EXPECT_EQ(gTurnTimeUp, 0u);
        machine.Stop();
    }
    player->turnMachine = nullptr;
}

} // namespace MenuStatesTest
