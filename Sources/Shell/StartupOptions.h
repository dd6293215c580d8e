// How a run is configured before the game starts: the command-line switches.
#pragma once

#include <cstdint>
#include <string_view>

#include "GameSupport/EngineValues.h"  // gFullScreen

extern int32_t gUseDirectInputMouse;  // relative mouse motion (1) or the cursor (0)
extern int32_t gSingleController;     // all seats on the first seat's device
extern int32_t gInfoMode;             // information boxes while controllers are made

// Resets the options to their start-up defaults.
void ResetStartupOptions();
// When the line begins with "-", each later letter is a switch: i, m, s, w;
// anything else is ignored.
void ApplyCommandLineSwitches(std::string_view commandLine);
