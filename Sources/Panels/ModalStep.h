// The one step of every blocking loop of the panels (the calendar's and the
// portraits' movements, the day change, the alarm, the message window's
// opening): one game step of waiting, the board animated when there is one,
// the frame presented.
#pragma once

#include <cstdint>

class SPRITEOBJ;

// A wait for a sprite's end gives up after this many steps, so a sequence
// that never reports its end cannot hold the game.
constexpr int kModalWaitSteps = 450;

// Waits gFrameTicks ticks (the clock's timers run meanwhile), animates gMap
// when it exists, presents the screen and clears gRedrawAll.
void ModalStep();

// Modal steps until the sprite reports the end of its sequence (event 101,
// taken); with atFirstFrame the end counts only once the sprite stands on
// frame 0 (a sequence played backwards). True when it ended, false when the
// wait gave up.
bool WaitSpriteEnd(SPRITEOBJ* sprite, bool atFirstFrame = false);

// Modal steps, each followed by a look at the board's busy count, until it
// is 0 or kModalWaitSteps have passed; answers the last count read (0
// without a board).
int32_t WaitMapIdle();
