// The timed tools (kinds 0-5 and 21): cast on one character, they put him
// into a condition for three count-downs; the target may block the effect,
// turn it back or pass it on.
#pragma once

#include "Tools/ToolKinds.h"

class TOOLTIMED00OBJ final : public TOOLKINDOBJ<0> {};
class TOOLTIMED01OBJ final : public TOOLKINDOBJ<1> {};
class TOOLTIMED02OBJ final : public TOOLKINDOBJ<2> {};
class TOOLTIMED03OBJ final : public TOOLKINDOBJ<3> {};
class TOOLTIMED04OBJ final : public TOOLKINDOBJ<4> {};
class TOOLTIMED05OBJ final : public TOOLKINDOBJ<5> {};
class TOOLTIMED21OBJ final : public TOOLKINDOBJ<21> {};
