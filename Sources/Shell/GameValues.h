// The game-wide values, reset when a game begins and saved with it.
#pragma once

#include <cstdint>

// Bits of gGeneralFlags.
constexpr uint32_t GF_VOICE = 0x20;  // voice lines are played

extern uint32_t gGeneralFlags;
