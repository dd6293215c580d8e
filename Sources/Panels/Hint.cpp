/*
 * Renders a short text into a framed picture and registers it with the screen near a given point.
 * ShowHint starts by removing the hint before it, so an object has one picture at most, which it
 * owns until HideHint or the destructor.
 */
#include <string>

#include "GameSupport/Blitter.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "Panels/Buttons.h"
#include "Panels/PackText.h"

HINTOBJ::~HINTOBJ()
{
    HideHint();
}

void HINTOBJ::HideHint()
{
    if (hintPicture == nullptr)
        return;
    if (gScreen != nullptr) {
        // The picture must still exist here, as its place and size say what to repaint; it leaves
        // the screen before it is freed, or the slot would point at freed memory.
        gScreen->InvalidateImageRect(hintPicture, 0, 0, hintPicture->width, hintPicture->height);
        gScreen->RemoveObject(hintPicture);
    }
    FreeImage(hintPicture);
    hintPicture = nullptr;
}

void HINTOBJ::ShowHint(uintptr_t hint, int32_t x, int32_t y)
{
    HideHint();
    if (hint == 0)
        return;
    std::string text;
    // The word is either a tagged entry number, held in the low 31 bits, or the address of a
    // zero-ended text.
    if (IsHintEntry(hint)) {
        if (!ReadPackText(gStringPacks[0], static_cast<int32_t>(hint & 0x7FFFFFFF), text))
            return;
    } else {
        text = reinterpret_cast<const char*>(hint);
    }
    IMAGE rendered{};
    rendered.kind = IMAGE_OPAQUE;
    if (RenderText(&rendered, text.c_str(), hintColours) == 0)
        return;
    // Two pixels more on each side hold the frame: a text of 100 x 16 gets a picture of 104 x 20
    // and is drawn at (2, 2).
    IMAGE* picture = CreateImage(static_cast<uint16_t>(rendered.width + 4), static_cast<uint16_t>(rendered.height + 4),
                                 hintColours >> 16);
    if (picture == nullptr) {
        ReleaseImage(&rendered);
        return;
    }
    DrawFrameRect(picture, 0, 0, static_cast<uint16_t>(picture->width - 1), static_cast<uint16_t>(picture->height - 1),
                  0, 0);
    BLITRECT at{0, 0, 2, 2, rendered.width, rendered.height};
    DrawImage(&rendered, picture, &at);
    ReleaseImage(&rendered);

    hintPicture = picture;
    if (gScreen != nullptr)
        gScreen->AddObject(kHintSlot, picture, SLOT_SHOWN);
    if (x + picture->width > gScreenWidth)
        x = gScreenWidth - picture->width;
    // Below the point if it fits, else above: on a screen 480 high, y 460 with height 20 would end
    // at 510, so top becomes 430.
    int32_t top = y + 30;
    if (top + picture->height > gScreenHeight)
        top = y - 30;
    picture->x = static_cast<int16_t>(x);
    picture->y = static_cast<int16_t>(top);
    UpdateImageCopy(picture);
    if (gScreen != nullptr)
        gScreen->InvalidateImageRect(picture, 0, 0, picture->width, picture->height);
}
