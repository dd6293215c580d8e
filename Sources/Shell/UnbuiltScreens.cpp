// The screens whose work is not built yet: the weekend and the ending the
// board reaches are stand-ins that do the least that lets the game go on.
#include "GameSupport/StateMachine.h"
#include "Shell/BoardScreen.h"
#include "Shell/GameValues.h"
#include "Shell/Screens.h"

// Stand-in of the weekend screens: passes the Sunday as the new week does
// and returns to the board.
uint32_t RunNewWeekStandIn(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        AdvanceCalendarDay();
    else if (machine->phase == SM_FRAME)
        machine->request = SM_GOTO | SM_RETURN;
    return 1;
}

// Stand-in of the ending: the game is deleted and the logo follows.
uint32_t RunEndingStandIn(STATEMACHINE* machine)
{
    if (machine->phase == SM_FRAME) {
        machine->request = SM_GOTO;
        machine->nextId = STATE_LOGO;
    } else if (machine->phase == SM_LEAVE) {
        DeleteHeldGame();
        gEndingPending = 0;
    }
    return 1;
}
