// Kinds 22 and 24-28: the barrier placed on a road (22, six count-downs on
// the board), the heroine's bad mood (24), the money tools (25, 26), the
// calendar turned back a month (27) and the downgrade of another player's
// lots (28).
#pragma once

#include "Tools/ToolKinds.h"

class TOOLPLACE22OBJ final : public TOOLKINDOBJ<22> {};
class TOOLHEROINE24OBJ final : public TOOLKINDOBJ<24> {};
class TOOLMONEY25OBJ final : public TOOLKINDOBJ<25> {};
class TOOLMONEY26OBJ final : public TOOLKINDOBJ<26> {};
class TOOLCALENDAR27OBJ final : public TOOLKINDOBJ<27> {};
class TOOLTARGET28OBJ final : public TOOLKINDOBJ<28> {};
