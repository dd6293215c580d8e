// Where the board tells the screen which parts of the picture changed. The
// screen object hands its invalidation here when it starts; until then (and
// in tests that do not set it) nothing is recorded.
#pragma once

#include <cstdint>

using MAPINVALIDATE = void (*)(int32_t x, int32_t y, int32_t width, int32_t height);
extern MAPINVALIDATE gMapInvalidate;

inline void MarkScreenDirty(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (gMapInvalidate != nullptr)
        gMapInvalidate(x, y, width, height);
}
