// The call the board screen makes on a character that the figures fill:
// the figure is made with the walking figures of the board; until then a
// character has none.
#include "Players/Player.h"

void PLAYEROBJ::CreateFigure() {}
