// Whether a composed frame shows a seat's command menu where it stands
// beside the seat's portrait: most of the menu picture's own pixels are
// there in the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "Panels/Portrait.h"

namespace TestSupport {

// The menu's place beside a shown portrait: 200 pixels in from its home.
inline bool CommandMenuShown(const std::vector<uint16_t>& frame, uint32_t seat)
{
    if (frame.size() != 640u * 480u || seat >= 4 || gPortraits[seat] == nullptr)
        return false;
    IMAGE* menu = gPortraits[seat]->GetMenuPicture();
    const PORTRAITPOINT home = gPortraits[seat]->GetMenuHome();
    const int32_t left = home.x + (seat % 2 == 0 ? 200 : -200), top = home.y;
    IMAGE* view = menu != nullptr ? LockImage(menu) : nullptr;
    if (view == nullptr)
        return false;
    const auto* pixels = static_cast<const uint16_t*>(view->surface);
    int drawn = 0, seen = 0;
    for (int32_t y = 0; y < menu->height; ++y)
        for (int32_t x = 0; x < menu->width; ++x) {
            const uint16_t p = pixels[static_cast<size_t>(y) * view->width + static_cast<size_t>(x)];
            const int32_t fx = left + x, fy = top + y;
            if (p == 0xFFFF || fx < 0 || fy < 0 || fx >= 640 || fy >= 480)
                continue;  // the colour key, or off the screen
            ++drawn;
            seen += frame[static_cast<size_t>(fy) * 640 + static_cast<size_t>(fx)] == p ? 1 : 0;
        }
    UnlockImage(menu);
    MemFree(view);
    return drawn > 0 && seen * 10 >= drawn * 9;
}

} // namespace TestSupport
