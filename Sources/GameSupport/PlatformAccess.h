// The platform object the program was started with. Set once by the start-up
// before anything else runs, cleared at its end; game code reaches time,
// files, events and dialogs only through it.
#pragma once

#include "Platform/Backend.h"

extern Platform::Backend* gPlatform;
