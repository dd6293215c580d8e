// The target tool (kind 6): used on another player, it takes tool points
// from him.
#pragma once

#include "Tools/ToolKinds.h"

class TOOLTARGET06OBJ final : public TOOLKINDOBJ<6> {};
