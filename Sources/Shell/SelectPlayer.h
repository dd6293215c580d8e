// The "View player information" form (SELECTPLAYER) of debugging mode: the
// four players by name, View opens the chosen one's information form over
// it, Exit closes it. The board opens it each frame that F2 is held.
#pragma once

#include "Platform/Dialogs.h"

constexpr int32_t kSelectPlayerView = 1;
constexpr int32_t kSelectPlayerExit = 2;
constexpr int32_t kSelectPlayerList = 1001;

// The seat 0..3 whose information form is open.
extern int32_t gShownPlayer;

Platform::Form MakeSelectPlayerForm();
// Opened: the players' names, the first selected. View: gShownPlayer from
// the selection and the information form runs; the form stays. Exit (and
// the cancel command) ends it with 2.
Platform::FormAnswer SelectPlayerDialogProc(Platform::Form& dialog, const Platform::FormEvent& event);
// The board's step for the forms: while debugging mode is on and F2 is held,
// the pointer is shown, the desktop may draw, the form runs and the pointer
// is hidden again. 1 when the form ran.
int RunPlayerInfoForms();
