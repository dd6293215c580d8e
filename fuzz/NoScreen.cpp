// The board target has no screen object (gScreen stays null); a placed
// tool's frame loop, which the map can run, is linked against this instead
// of the screen and everything behind it.
#include "GameSupport/Screen.h"

int SCREENOBJ::Present() { return 1; }
