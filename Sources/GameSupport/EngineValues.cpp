/*
 * Defines the engine's shared values with the defaults they hold until set.
 */
#include "GameSupport/EngineValues.h"

uint32_t gFrameTicks = 1;
int32_t gRedrawAll = 0;
int32_t gScreenWidth = 0;
int32_t gScreenHeight = 0;
int32_t gScreenPixels = 0;
int32_t gFullScreen = 1;
uint32_t gGeneralFlags = 0;
