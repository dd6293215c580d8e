#include "GameSupport/PlatformAccess.h"
#include "GameSupport/StateMachine.h"
#include "Shell/AppGlobals.h"
#include "Shell/Screens.h"

uint32_t StartScreen(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    machine->request = 0;
    if (gPlatform->GetKeyboard().IsDown(Platform::ScanCode::Escape))
        gQuitRequested = 1;
    return 1;
}
