// The state of the one cell pick that can run at a time (MAPOBJ::PickCell).
#pragma once

#include <cstdint>

#include "GameSupport/WaitSteps.h"

class MAPSPRITEOBJ;

// Cursor kinds and their sequences in the interface pack.
constexpr int32_t kPickCursorSequences[3] = {61, 60, 66};
// Results of a pick step.
constexpr int kPickGoesOn = 0;
constexpr int kPickDone = 1;
constexpr int kPickCancelled = 2;
// Phase flags.
constexpr uint32_t PICK_START = 1;
constexpr uint32_t PICK_END = 2;

// Accepts (non-zero) or refuses a cell.
using CELLTEST = int (*)(int32_t x, int32_t y, void* argument);

struct MAPPICKSTATE {
    uint32_t pointerX = 320;
    uint32_t pointerY = 240;
    int32_t cellX = 10;  // relative to the view origin
    int32_t cellY = 2;
    int32_t sequence = 61;
    MAPSPRITEOBJ* cursor = nullptr;
    int32_t playing = 0;
    int32_t phase = 0;
    // The steps of the opening or the closing so far: a cursor that never
    // reports its end is given up on after kModalWaitSteps.
    WAITCOUNTER wait;
    int32_t repeat = 0;
    int32_t shownMark = -1;  // 0 acceptable, 1 not, -1 none
    // Cells refused by button 1 since the pick started: the caller may say
    // why, as the refusal sound alone does not.
    uint32_t refusals = 0;
};

extern MAPPICKSTATE gPick;

// The pick's cursor leaves its slot and is deleted (none: nothing).
void DeletePickCursor();
