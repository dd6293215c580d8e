// The state of the cell pick and its end without a close: what a board that
// goes during a pick, or a program that ends in one, must take with it.
// Apart from the pick's steps, which need the input and the sounds.
#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Map/Picking.h"

MAPPICKSTATE gPick;

void DeletePickCursor()
{
    if (gPick.cursor == nullptr)
        return;
    // Out of its slot first, so that no slot names a deleted sprite.
    if (gScreen != nullptr)
        gScreen->RemoveObject(gPick.cursor);
    delete gPick.cursor;
    gPick.cursor = nullptr;
}

void MAPOBJ::DropPick()
{
    for (int i = 0; i < 2; ++i)
        if (PickMark(i) != nullptr && gScreen != nullptr)
            gScreen->RemoveObject(PickMark(i));
    DeletePickCursor();
    gPick.playing = 0;
    gPick.phase = 0;
    gPick.shownMark = -1;
}
