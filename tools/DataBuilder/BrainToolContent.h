// The tool words (70-242) of the default profiles: how each of the five
// boys of "AIData.AI" scores the tool kinds he holds.
#pragma once

#include "DataBuilder/BrainContent.h"

namespace DataBuilder {

// Profile 0-4 (builder, collector, saver, striker, suitor) gets its tool
// words; the suitor favours kind 23 on the heroine.
void AddToolWords(Profile& profile, uint32_t boy);

} // namespace DataBuilder
