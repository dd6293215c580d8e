// The game-wide values, reset when a game begins and saved with it.
#pragma once

#include <cstdint>

#include "GameSupport/EngineValues.h"  // gGeneralFlags and GF_VOICE
