// The cell tools (kinds 16-19): used on a lot beside the user or on a cell
// of the board.
#pragma once

#include "Tools/ToolKinds.h"

class TOOLCELL16OBJ final : public TOOLKINDOBJ<16> {};
class TOOLCELL17OBJ final : public TOOLKINDOBJ<17> {};
class TOOLCELL18OBJ final : public TOOLKINDOBJ<18> {};
class TOOLCELL19OBJ final : public TOOLKINDOBJ<19> {};
