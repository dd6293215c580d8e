// Values of the application shell shared by the main loop and the screens.
#pragma once

#include <cstdint>

#include "GameSupport/EngineValues.h"  // gFrameTicks, gRedrawAll, the screen size

extern int32_t gAppActive;       // last activation state; 1 when the loop starts
extern int32_t gQuitRequested;   // a screen wants the program to end
extern uint32_t gNextTick;       // gTickCount at which the next step is due
extern int32_t gDatePicturesShown[20];

constexpr const char* kAppTitle = "Tavrin Vyn Orla II";
