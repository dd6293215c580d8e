/*
 * Defines the shell's shared values, which all start at zero.
 */
#include "Shell/AppGlobals.h"

int32_t gAppActive = 0;
int32_t gQuitRequested = 0;
uint32_t gNextTick = 0;
int32_t gDatePicturesShown[20] = {};
