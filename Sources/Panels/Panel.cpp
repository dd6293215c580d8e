/*
 * Runs the shared life of a full-screen panel as a state machine that Run steps once a frame. Open
 * or SetController sets the opening state and restarts the wait; Run then plays the sprites
 * forward, brings up the picture with its sound, calls the derived Process until it answers
 * non-zero, plays the sprites backwards and answers 1. A panel without a first sprite skips both
 * waits. Close and the destructor share Release, which can run twice because it nulls what it
 * frees.
 */
#include "Panels/Panel.h"

#include "GameSupport/Controllers.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "Panels/ModalStep.h"
#include "Players/Player.h"

PANELOBJ::~PANELOBJ()
{
    Release();
}

int PANELOBJ::SetController(CONTROLLEROBJ* c)
{
    controller = c;
    // The panel answers only to presses made after it opened.
    if (controller != nullptr)
        controller->Settle();
    runState = PANEL_OPENING;
    wait.Restart();
    return 1;
}

int PANELOBJ::Open(PLAYEROBJ* player)
{
    owner = player;
    controller = player != nullptr ? player->GetController() : nullptr;
    if (controller != nullptr)
        controller->Settle();
    runState = PANEL_OPENING;
    wait.Restart();
    return 1;
}

int PANELOBJ::Close()
{
    Release();
    return 1;
}

void PANELOBJ::Release()
{
    if (picture != nullptr) {
        if (gScreen != nullptr)
            gScreen->RemoveObject(picture);
        FreeImage(picture);
        picture = nullptr;
    }
    for (SPRITEOBJ*& sprite : sprites) {
        if (sprite == nullptr)
            continue;
        if (gScreen != nullptr)
            gScreen->RemoveObject(sprite);
        sprite->Destroy(1);
        sprite = nullptr;
    }
}

bool PANELOBJ::OpeningEnded()
{
    // The event is taken whether or not it is the end, so an event of another kind does not stay
    // pending.
    if (sprites[0] == nullptr || sprites[0]->HasEvent() == 0 || sprites[0]->TakeEvent() != SPRITE_EVENT_END)
        return false;
    // The later sprites are asked only while the earlier ones have ended.
    for (int i = 1; i < kPanelSprites && sprites[i] != nullptr; ++i)
        if (sprites[i]->TakeEvent() != SPRITE_EVENT_END)
            return false;
    return true;
}

void PANELOBJ::TickSprites()
{
    for (SPRITEOBJ* sprite : sprites)
        if (sprite != nullptr)
            sprite->Tick();
}

void PANELOBJ::ReverseSprites()
{
    for (SPRITEOBJ* sprite : sprites) {
        if (sprite == nullptr)
            continue;
        sprite->SetDirection(0);
        sprite->SetPlayMode(SPRITE_ONCE);
        // An end event left from the forward play would otherwise be read by ClosingEnded as the
        // end of the backward play.
        if (sprite->HasEvent() != 0)
            sprite->TakeEvent();
    }
}

bool PANELOBJ::ClosingEnded()
{
    // A sprite that has played out (or had no frames to play) reports
    // nothing more: waiting for it would hold the panel for ever.
    return BackAtFirstFrame(sprites[0]);
}

int PANELOBJ::Run()
{
    switch (runState) {
    case PANEL_OPENING:
        if (sprites[0] != nullptr) {
            // GivesUp is asked only in frames where the opening has not ended; the sprites are
            // still ticked in the frame that ends it.
            const bool ended = OpeningEnded() || wait.GivesUp();
            TickSprites();
            if (ended)
                runState = PANEL_SHOWING;
            return 0;
        }
        runState = PANEL_SHOWING;
        [[fallthrough]];  // nothing to wait for: shown in this frame
    case PANEL_SHOWING:
        if (picture != nullptr)
            picture->y = 0;
        if (openingSound != -1)
            PlaySfx(openingSound);
        runState = PANEL_OPEN;
        return 0;
    case PANEL_OPEN:
        if (Process() != 0)
            runState = PANEL_CLOSING;
        return 0;
    case PANEL_CLOSING:
        if (picture != nullptr)
            picture->y = static_cast<int16_t>(kPanelGoneY);
        // Without a first sprite there is no backward play to wait for, so the panel is done in
        // this same frame.
        if (sprites[0] == nullptr)
            return 1;
        ReverseSprites();
        wait.Restart();
        runState = PANEL_CLOSED;
        return 0;
    case PANEL_CLOSED: {
        const bool ended = ClosingEnded() || wait.GivesUp();
        TickSprites();
        return ended ? 1 : 0;
    }
    default:
        return 0;
    }
}
