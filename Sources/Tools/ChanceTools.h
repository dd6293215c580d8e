// The attribute-taking tools (kinds 7-12): each takes a share of one
// attribute of another player.
#pragma once

#include "Tools/ToolKinds.h"

class TOOLCHANCE07OBJ final : public TOOLKINDOBJ<7> {};
class TOOLCHANCE08OBJ final : public TOOLKINDOBJ<8> {};
class TOOLCHANCE09OBJ final : public TOOLKINDOBJ<9> {};
class TOOLCHANCE10OBJ final : public TOOLKINDOBJ<10> {};
class TOOLCHANCE11OBJ final : public TOOLKINDOBJ<11> {};
class TOOLCHANCE12OBJ final : public TOOLKINDOBJ<12> {};
