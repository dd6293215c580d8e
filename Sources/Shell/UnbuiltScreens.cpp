// The screens whose work is not built yet. Those the title reaches say in
// the system font what is missing and go back to the title on a new press
// of a button; the weekend and the ending the board reaches are stand-ins
// that do the least that lets the game go on.
#include "GameSupport/Controllers.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Shell/BoardScreen.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameValues.h"
#include "Shell/Screens.h"

namespace {

constexpr uint32_t kInk = 0x7BDE;  // light grey (white is the colour key)

const char* MissingText(uint32_t id)
{
    switch (id) {
    case STATE_ALBUM: return "The album is not built yet.";
    case STATE_SLIDESHOW: return "The slide show is not built yet.";
    default: return "This screen is not built yet.";
    }
}

} // namespace

uint32_t RunUnbuiltScreenState(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        FillImage(gCanvas, 0);
        BLITRECT box{0, 0, 40, 224, 560, 32};
        DrawTextBox(gCanvas, MissingText(machine->CurrentId()), &box, kInk, 0);
        UpdateImageCopy(gCanvas);
        DrawWholeImage(gBackCanvas, gCanvas);
    } else if (machine->phase == SM_FRAME) {
        machine->request = 0;
        gControllerMgr->Poll();
        uint32_t fresh = 0;
        gControllerMgr->ReadButtons(&fresh);
        if (fresh != 0) {
            machine->request = SM_GOTO;
            machine->nextId = STATE_TITLE;
        }
    }
    return 1;
}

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
