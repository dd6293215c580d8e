/*
 * Whole-picture copies for the mini-games, one plain and clipped to the fade size, the other
 * darkened.
 */
#include "MiniGames/MiniGameDraw.h"

#include "GameSupport/Image.h"
#include "GameSupport/Transitions.h"

void CopyFullScreen(IMAGE* destination, IMAGE* source)
{
    if (destination == nullptr || source == nullptr)
        return;
    BLITRECT rect;
    InitBlitRect(source, &rect);
    rect.width = static_cast<uint16_t>(rect.width < kFadeWidth ? rect.width : kFadeWidth);
    rect.height = static_cast<uint16_t>(rect.height < kFadeHeight ? rect.height : kFadeHeight);
    DrawImage(source, destination, &rect);
}

void MakeDarkCopy(IMAGE* destination, IMAGE* source)
{
    // The fade level is shared, so setting it first keeps earlier fades from changing this copy's
    // darkness.
    gFadeLevel = kFadeSteps;
    FadeOutStep(destination, source);
}
