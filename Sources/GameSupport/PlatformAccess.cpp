/*
 * Defines the shared platform pointer, null until the start-up sets it.
 */
#include "GameSupport/PlatformAccess.h"

Platform::Backend* gPlatform = nullptr;
