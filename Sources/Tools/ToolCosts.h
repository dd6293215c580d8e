// What using a tool costs in tool points: each kind's price, and the three
// counter-options a target of a timed tool may take.
#pragma once

#include <cstdint>

constexpr int kToolCostKinds = 29;
extern const int32_t gToolCosts[kToolCostKinds];
// Block, turn back, pass on.
extern const int32_t gToolOptionCosts[3];
