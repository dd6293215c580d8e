// The "System Setting" form (MODESEL) that the hidden command line opens
// before any window exists: the screen mode, the controller mode and the
// three debugging switches. OK is its only way out; it replaces what the
// switches w and s chose.
#pragma once

#include "Platform/Dialogs.h"

constexpr int32_t kModeSelScreenMode = 1001;      // "Full screen", "Windowed mode"
constexpr int32_t kModeSelControllerMode = 1002;  // "Multiple controller", "Single controller"
constexpr int32_t kModeSelDebugging = 1009;
constexpr int32_t kModeSelEventSelection = 1010;
constexpr int32_t kModeSelGameSelection = 1011;

Platform::Form MakeModeSelForm();
// Opened: the two lists filled with their first items selected, the boxes
// clear. OK: the options from the fields, and the form ends with 1.
// Everything else leaves the form open.
Platform::FormAnswer ModeSelDialogProc(Platform::Form& dialog, const Platform::FormEvent& event);
// Runs the form; closed without OK, it leaves the options as they were.
void RunModeSelDialog();
