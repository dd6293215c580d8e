// The character's cell picker: the board's pick run with the character's
// own controller, its answers folded into none yet, picked and cancelled.
#include "Map/Map.h"
#include "Players/Player.h"

int PLAYEROBJ::PickCell(int32_t mode, int32_t* x, int32_t* y, CELLTEST test, void* argument, int32_t optionA,
                        int32_t optionB)
{
    // Without a board nothing can be picked: a step answers as cancelled,
    // so that no caller waits on it.
    if (gMap == nullptr)
        return mode == 0 ? kPickCancelled : kPickGoesOn;
    const uint32_t phase = mode == 1 ? PICK_START : mode == 2 ? PICK_END : 0;
    int32_t cellX = 0, cellY = 0;
    const int result = gMap->PickCell(controller, &cellX, &cellY, phase, test, argument, optionA, optionB);
    if (result == kPickCancelled)
        return kPickCancelled;
    if (result != kPickDone)
        return kPickGoesOn;
    if (x != nullptr)
        *x = cellX;
    if (y != nullptr)
        *y = cellY;
    return kPickDone;
}
