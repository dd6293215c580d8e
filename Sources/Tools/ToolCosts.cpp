/*
 * Holds the two price tables, one indexed by tool kind, one by counter-option.
 */
#include "Tools/ToolCosts.h"

const int32_t gToolCosts[kToolCostKinds] = {30, 40, 20, 20, 15, 30, 40, 15, 15, 15, 15, 15, 15, 20, 25,
                                            15, 10, 50, 30, 20, 15, 20, 20, 15, 15, 80, 80, 80, 90};
const int32_t gToolOptionCosts[3] = {20, 25, 15};
