// The title's load screen (STATE_LOADSLOTS): what it shows now, for tests.
#pragma once

#include <cstdint>

constexpr int32_t kLoadSlots = 6;
constexpr int32_t kLoadLabelWidth = 121;
constexpr int32_t kLoadLabelHeight = 92;

// The phases: the opening, choosing, going back to the title, loading.
constexpr int32_t LOADSCREEN_OPENING = 0;
constexpr int32_t LOADSCREEN_CHOOSING = 1;
constexpr int32_t LOADSCREEN_TOTITLE = 2;
constexpr int32_t LOADSCREEN_LOADING = 3;

int32_t GetLoadScreenPhase();
int32_t GetLoadScreenMark();
// The heroine (0-3) of the slot's game; -2 for an empty slot.
int32_t GetLoadScreenHeroine(int32_t slot);
// The heroine playing backwards: -1 none, -2 none and the next comes at once.
int32_t GetLoadScreenBackwards();
