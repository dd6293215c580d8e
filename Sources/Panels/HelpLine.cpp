/*
 * Puts one line of hint text at an edge or corner of the screen. Show has a HINTOBJ render the
 * text and then moves the resulting picture; the other methods work on that picture and do
 * nothing, or answer 0, while there is none.
 */
#include "Panels/HelpLine.h"

#include "GameSupport/EngineValues.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "Panels/Buttons.h"

void HelpPlacePosition(HelpPlace place, int32_t width, int32_t height, int32_t* x, int32_t* y)
{
    const bool top = place == HelpPlace::TopLeft || place == HelpPlace::TopMiddle || place == HelpPlace::TopRight;
    *y = top ? kHelpLineEdge : gScreenHeight - height - kHelpLineEdge;
    switch (place) {
    case HelpPlace::TopLeft:
    case HelpPlace::BottomLeft: *x = kHelpLineEdge; break;
    case HelpPlace::TopMiddle:
    // Half of the width left free: a line of 200 pixels on a screen of 640 starts at 220.
    case HelpPlace::BottomMiddle: *x = (gScreenWidth - width) / 2; break;
    default: *x = gScreenWidth - width - kHelpLineEdge; break;
    }
}

void HELPLINE::Show(int32_t entry, HelpPlace place)
{
    if (hint_ == nullptr)
        hint_ = new HINTOBJ;
    entry_ = entry;
    // Shown at (0, 0) first, because the place depends on the size of the rendered picture.
    hint_->ShowHint(HintEntry(static_cast<uint32_t>(entry)), 0, 0);
    MoveTo(place);
}

void HELPLINE::MoveTo(HelpPlace place)
{
    const IMAGE* line = Picture();
    if (line == nullptr)
        return;
    int32_t x, y;
    HelpPlacePosition(place, line->width, line->height, &x, &y);
    MoveTo(x, y);
}

void HELPLINE::MoveTo(int32_t x, int32_t y)
{
    IMAGE* line = Picture();
    if (line == nullptr || (line->x == x && line->y == y))
        return;
    // The old place is marked before the coordinates change and the new one after, so that both
    // are repainted.
    if (gScreen != nullptr)
        gScreen->InvalidateImageRect(line, 0, 0, line->width, line->height);
    line->x = static_cast<int16_t>(x);
    line->y = static_cast<int16_t>(y);
    if (gScreen != nullptr)
        gScreen->InvalidateImageRect(line, 0, 0, line->width, line->height);
}

void HELPLINE::Hide()
{
    delete hint_;
    hint_ = nullptr;
    entry_ = 0;
}

// Goes by the picture, since Show sets entry_ even when no text comes up.
int32_t HELPLINE::Shown() const
{
    return Picture() != nullptr ? entry_ : 0;
}

IMAGE* HELPLINE::Picture() const
{
    return hint_ != nullptr ? hint_->GetHintPicture() : nullptr;
}
