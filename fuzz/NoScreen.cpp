// The board target has no screen object (gScreen stays null); a placed
// tool's frame loop, which the map can run, and a board's end, which takes
// an open pick's marks off the screen, are linked against this instead of
// the screen and everything behind it.
#include "GameSupport/Screen.h"

int SCREENOBJ::Present() { return 1; }
int SCREENOBJ::RemoveKey(const void*) { return 0; }
