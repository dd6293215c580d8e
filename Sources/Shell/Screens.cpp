#include "Shell/Screens.h"

#include "GameSupport/StateMachine.h"

void RegisterScreens(STATEMACHINE& screens)
{
    // The front-end, set-up, board and weekend screens are registered here,
    // in their order, as they are built.
    screens.Register(StartScreen, STATE_START);
    screens.Register(BoardScreen, STATE_BOARD);
}
