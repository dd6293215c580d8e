// The start state, through which the program begins and ends, and the logo.
#include "GameSupport/DataPacks.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "Shell/AppGlobals.h"
#include "Shell/FrontFrame.h"
#include "Shell/Screens.h"

namespace {

constexpr uint32_t kLogoPicture = 83;
constexpr uint32_t kLogoTicks = 90;

IMAGE* gLogoPicture = nullptr;
int gLogoFrame = 0;

} // namespace

uint32_t RunStartState(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        // The quit flag set here is read by RunMainLoop before it takes another step.
        if (machine->ParamWord() == START_PARAM_QUIT)
            gQuitRequested = 1;
    } else if (machine->phase == SM_FRAME) {
        machine->request = SM_GOTO;
        machine->nextId = STATE_LOGO;
    }
    return 1;
}

void ReleaseLogo()
{
    // Frees the same picture as SM_LEAVE, but needs no state machine.
    FreeFrontPicture(gLogoPicture);
}

uint32_t RunLogoState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        gLogoPicture = LoadFrontPicture(kLogoPicture);
        // The counter outlives the state, so each entry must reset it; left at 3, a second visit
        // would go straight on to the title without showing the logo.
        gLogoFrame = 0;
        break;
    case SM_FRAME:
        // The whole show runs inside the second frame; input is not read.
        machine->request = 0;
        ++gLogoFrame;
        // Frame 1 draws nothing, frame 2 blocks through the fade in, 90 ticks and the fade out,
        // and frame 3 asks for the title.
        if (gLogoFrame == 2) {
            ClearImage(gBackCanvas);
            DrawPictureAt(gLogoPicture, gBackCanvas, 0, 0);
            FadeInScreen();
            WaitTicks(kLogoTicks);
            FadeOutScreen();
        } else if (gLogoFrame >= 3) {
            machine->request = SM_GOTO;
            machine->nextId = STATE_TITLE;
        }
        break;
    case SM_LEAVE:
        FreeFrontPicture(gLogoPicture);
        break;
    default:
        break;
    }
    return 1;
}
