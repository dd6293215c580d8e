/*
 * Creates the surface service and marks surfaces lost, overwriting their pixels with a fixed
 * sequence so stale contents differ repeatably from what was drawn.
 */
#include "Platform/Headless/HeadlessSurfaces.h"

#include "Platform/Headless/HeadlessServices.h"

namespace Platform {

void HeadlessSurfaces::Lose(Surface* surface)
{
    uint16_t scribble = 0x1234;
    for (uint16_t& p : surface->pixels)
        p = scribble = static_cast<uint16_t>(scribble * 31u + 7u);
    surface->lost = true;
}

std::unique_ptr<HeadlessSurfaces> CreateHeadlessSurfaces()
{
    return std::make_unique<HeadlessSurfaces>();
}

} // namespace Platform
