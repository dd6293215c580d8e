/*
 * Blackens half of an image's pixels in place, through a locked view of its surface.
 */
#include "GameSupport/Dither.h"

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"

void DitherImage(IMAGE* image)
{
    if (image == nullptr)
        return;
    IMAGE* view = LockImage(image);
    if (view == nullptr)
        return;
    auto* pixels = static_cast<uint16_t*>(view->surface);
    // Row 0 starts at x = 1, row 1 at x = 0.
    for (uint32_t y = 0; y < image->height; ++y)
        for (uint32_t x = (y + 1) % 2; x < image->width; x += 2)
            pixels[static_cast<size_t>(y) * view->width + x] = 0;
    UnlockImage(image);
    MemFree(view);
}
