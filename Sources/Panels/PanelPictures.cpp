/*
 * Thin helpers around the image calls that pass over a null picture or target, so panels can draw
 * pieces that failed to load without checking each one.
 */
#include "Panels/PanelPictures.h"

#include <algorithm>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"

IMAGE* TransparentPicture(int32_t width, int32_t height, uint16_t kind)
{
    // Clamped before the cast to 16 bits: a width of 70000 gives 4096, where the cast alone would
    // give 4464.
    IMAGE* picture = CreateImage(static_cast<uint16_t>(std::clamp(width, 1, 4096)),
                                 static_cast<uint16_t>(std::clamp(height, 1, 4096)), kTransparentColour);
    if (picture != nullptr)
        picture->kind = kind;
    return picture;
}

void DrawPictureAt(IMAGE* picture, IMAGE* target, int32_t x, int32_t y)
{
    if (picture == nullptr || target == nullptr)
        return;
    BLITRECT at;
    // Sets the rectangle up for this picture; only its destination corner is then replaced.
    InitBlitRect(picture, &at);
    at.dx = static_cast<int16_t>(x);
    at.dy = static_cast<int16_t>(y);
    DrawImage(picture, target, &at);
}

void DrawPackPicture(ARCHIVEOBJ* pack, int32_t n, IMAGE* target, int32_t x, int32_t y)
{
    // Tested before the cast below, which would turn -1 into picture 4294967295.
    if (n < 0 || pack == nullptr || target == nullptr)
        return;
    IMAGE* picture = LoadImage(pack, static_cast<uint32_t>(n));
    DrawPictureAt(picture, target, x, y);
    FreeImage(picture);
}

void DrawGlyphsAt(const char* text, IMAGE* target, int32_t x, int32_t y, int font)
{
    if (gFontsPack == nullptr || target == nullptr)
        return;
    // Each glyph is drawn whole; the rectangle only has to hold the largest.
    const BLITRECT at{0, 0, static_cast<int16_t>(x), static_cast<int16_t>(y), 256, 256};
    DrawGlyphText(text, target, &at, gFontsPack, font);
}

void MovePicture(IMAGE* picture, int32_t x, int32_t y)
{
    if (picture == nullptr)
        return;
    picture->x = static_cast<int16_t>(x);
    picture->y = static_cast<int16_t>(y);
}
