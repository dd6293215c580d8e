// The one step of every blocking loop of the panels (the calendar's and the
// portraits' movements, the day change, the alarm, the message window's
// opening): one game step of waiting, the board animated when there is one,
// the frame presented.
#pragma once

#include <cstdint>

#include "GameSupport/WaitSteps.h"

class SPRITEOBJ;

// Waits gFrameTicks ticks (the clock's timers run meanwhile), animates gMap
// when it exists, presents the screen and clears gRedrawAll.
void ModalStep();

// Whether a sprite played backwards once has come back: its end (event
// 101) or an event while it stands on frame 0, either taken, or nothing
// left to play (a sequence of one frame or none has played out).
bool BackAtFirstFrame(SPRITEOBJ* sprite);

// Modal steps until the sprite reports the end of its sequence (event 101,
// taken); with atFirstFrame until it is BackAtFirstFrame (a sequence played
// backwards). True when it ended, false when the wait gave up after
// kModalWaitSteps.
bool WaitSpriteEnd(SPRITEOBJ* sprite, bool atFirstFrame = false);

// Modal steps, each followed by a look at the board's busy count, until it
// is 0 or kModalWaitSteps have passed; answers the last count read (0
// without a board).
int32_t WaitMapIdle();
