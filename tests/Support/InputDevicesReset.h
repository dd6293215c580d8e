// The game's input state as at the start of a program, its devices shut
// down: before and after a test that sets any of it up.
#pragma once

#include "GameSupport/InputDevices.h"

namespace TestSupport {

inline void ResetInputDevices()
{
    ShutdownKeyboard();
    ShutdownMouse();
    gDirectInput = nullptr;
    gUseDirectInputMouse = 1;
    gMouseX = gMouseY = 0;
    gMouseButtons = 0;
    gMouseClicked = 0;
    gMouseDeadZone = 50;
    gJoyMask = 0;
    gJoyCount = 0;
}

} // namespace TestSupport
