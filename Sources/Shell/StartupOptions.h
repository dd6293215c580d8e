// How a run is configured before the game starts: the command-line
// switches, and the hidden command line that opens the "System Setting"
// form with the screen mode, the controller mode and the debugging
// switches.
#pragma once

#include <cstdint>
#include <string_view>

#include "GameSupport/EngineValues.h"  // gFullScreen

extern int32_t gUseDirectInputMouse;  // relative mouse motion (1) or the cursor (0)
extern int32_t gSingleController;     // all seats on the first seat's device
extern int32_t gInfoMode;             // information boxes while controllers are made
extern int32_t gDebugMode;            // the debug overlay and the debugging forms
// Set only in the "System Setting" form; stored for the event choice of the
// debugging forms.
extern int32_t gEventSelection;
extern int32_t gGameSelection;        // in debugging mode the mini-game is chosen in a form

// Resets the options to their start-up defaults.
void ResetStartupOptions();
// When the line begins with "-", each later letter is a switch: i, m, s, w;
// anything else is ignored.
void ApplyCommandLineSwitches(std::string_view commandLine);

// The hidden check: a fixed seed plus every byte of the whole line, 8 bits
// with wrap-around, against a fixed target. The seed and target are chosen
// so that the plain word kHiddenWord matches and no line made only of the
// switches (nor the empty line) does.
constexpr uint8_t kHiddenSeed = 0x5A;
constexpr uint8_t kHiddenTarget = 0x0F;
constexpr const char* kHiddenWord = "orladebug";
bool HiddenCheckMatches(std::string_view commandLine);
