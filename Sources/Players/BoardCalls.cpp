// The calls the board screen makes on a character that the figures and the
// character values fill: the figure is made with the walking figures of the
// board; until then a character has none.
#include "Players/Player.h"

void PLAYEROBJ::CreateFigure() {}

int32_t PLAYEROBJ::AddToolPoints(int32_t delta)
{
    toolPoints += delta;
    if (toolPoints < 0) {
        toolPoints = 0;
        return 0;
    }
    if (toolPoints > 99) {
        toolPoints = 99;
        return 0;
    }
    return 1;
}
