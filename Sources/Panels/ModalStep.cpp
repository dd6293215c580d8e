/*
 * Keeps the game's picture moving while code waits in place for a sprite or the map. Each wait
 * repeats ModalStep up to kModalWaitSteps times and reports through NoteWaitPastBound when that
 * was not enough.
 */
#include "Panels/ModalStep.h"

#include "GameSupport/WaitSteps.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/Timer.h"
#include "Map/Map.h"

void ModalStep()
{
    WaitTicks(gFrameTicks);
    if (gMap != nullptr)
        gMap->Animate(0);
    if (gScreen != nullptr)
        gScreen->Present();
    // Cleared after Present, so a flag set before the step still holds while the screen is
    // presented.
    gRedrawAll = 0;
}

bool BackAtFirstFrame(SPRITEOBJ* sprite)
{
    if (sprite->IsActive() == 0)
        return true;
    if (sprite->HasEvent() == 0)
        return false;
    // The event is used up even when the answer is false.
    return sprite->TakeEvent() == SPRITE_EVENT_END || sprite->GetFrame() == 0;
}

bool WaitSpriteEnd(SPRITEOBJ* sprite, bool atFirstFrame)
{
    if (sprite == nullptr)
        return false;
    for (int step = 0; step < kModalWaitSteps; ++step) {
        ModalStep();
        if (atFirstFrame ? BackAtFirstFrame(sprite) : sprite->TakeEvent() == SPRITE_EVENT_END)
            return true;
    }
    NoteWaitPastBound();
    return false;
}

int32_t WaitMapIdle()
{
    int32_t busy = 0;
    for (int step = 0; step < kModalWaitSteps; ++step) {
        // The step precedes the check, so at least one frame passes even without a map.
        ModalStep();
        busy = gMap != nullptr ? gMap->GetBusy() : 0;
        if (busy == 0)
            break;
    }
    if (busy != 0)
        NoteWaitPastBound();
    return busy;
}
