// Values the engine reads that the shell sets: the pacing of game steps, the
// screen size, the display mode chosen at start-up and the option flags of
// the game in play. They live here so the engine needs nothing above it.
#pragma once

#include <cstdint>

extern uint32_t gFrameTicks;     // ticks per game step; 0 = a step every idle pass
extern int32_t gRedrawAll;       // the whole screen must be redrawn
extern int32_t gScreenWidth;
extern int32_t gScreenHeight;
extern int32_t gScreenPixels;
extern int32_t gFullScreen;      // full screen (1) or a window (0)

// Bits of gGeneralFlags that the engine reads; the game values add the rest.
constexpr uint32_t GF_VOICE = 0x20;  // voice lines are played

extern uint32_t gGeneralFlags;
