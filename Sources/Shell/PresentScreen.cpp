/*
 * Presents the current frame, or does nothing while gScreen is null.
 */
#include "GameSupport/Screen.h"
#include "Shell/MainLoop.h"

void PresentScreen()
{
    if (gScreen != nullptr)
        gScreen->Present();
}
