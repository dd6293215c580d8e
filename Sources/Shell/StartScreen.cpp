/*
 * Draws a fixed start picture on entry and then polls the keyboard each frame: Enter requests the
 * board state, Escape sets the quit flag.
 */
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Shell/AppGlobals.h"
#include "Shell/Screens.h"

namespace {

void DrawStartPicture()
{
    if (gCanvas == nullptr)
        return;
    FillImage(gCanvas, kStartBackground);
    BLITRECT box{0, 0, kStartTextX, kStartTextY, 560, 16};
    DrawTextBox(gCanvas, kStartText, &box, kStartInk, 0);
    UpdateImageCopy(gCanvas);
}

} // namespace

uint32_t StartScreen(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        DrawStartPicture();
        return 1;
    }
    if (machine->phase != SM_FRAME)
        return 1;
    // Cleared each frame, so only a key down now makes a request. Escape is tested first and wins
    // when both keys are down.
    machine->request = 0;
    if (gPlatform->GetKeyboard().IsDown(Platform::ScanCode::Escape)) {
        gQuitRequested = 1;
    } else if (gPlatform->GetKeyboard().IsDown(Platform::ScanCode::Enter)) {
        machine->request = SM_GOTO;
        machine->nextId = STATE_BOARD;
    }
    return 1;
}
