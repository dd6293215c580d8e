#include "GameSupport/Screen.h"

SCREENOBJ* gScreen = nullptr;
IMAGE* gBackCanvas = nullptr;
IMAGE* gCanvas = nullptr;

// Beside the canvas it asks about, so that what links the canvas without
// the screen object (the board's fuzz target) has it too.
bool FrameUnseen()
{
    return gCanvas != nullptr && KeepsDraws(gCanvas);
}
