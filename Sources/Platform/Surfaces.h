// 16-bit off-screen surfaces: lock, copy rectangles (with a colour key), fill.
// A surface may be lost (its pixels are then gone until the owner refills
// it after Restore) or briefly busy; every verb says so in its result, and
// the caller decides whether to retry.
#pragma once

#include <cstdint>

#include "Platform/Video.h"

namespace Platform {

// One surface; only the service that made it knows what is inside.
class Surface;

// The numbers are what a message about a failure shows.
enum class SurfaceResult {
    Ok = 0,
    Lost = 1,          // the pixels are gone: Restore, refill, try again
    StillDrawing = 2,  // busy for a moment: try again
    WrongMode = 3,     // Restore only: the display mode changed under it
    Failed = 4,        // anything else (bad rectangle, already locked, ...)
};

// The bit masks of the native 16-bit layout.
struct PixelMasks {
    uint32_t red;
    uint32_t green;
    uint32_t blue;
};

struct SurfaceLock {
    uint16_t* pixels = nullptr;  // the first pixel of the first row
    int pitchBytes = 0;          // distance of two rows; at least width * 2
};

class Surfaces {
public:
    virtual ~Surfaces() = default;

    // The layout of every surface, chosen once at start-up (RGB565 unless
    // told otherwise).
    virtual void SetPixelFormat(PixelFormat format) = 0;
    virtual PixelFormat GetPixelFormat() const = 0;
    virtual PixelMasks Masks() const
    {
        return GetPixelFormat() == PixelFormat::RGB555 ? PixelMasks{0x7C00, 0x03E0, 0x001F}
                                                       : PixelMasks{0xF800, 0x07E0, 0x001F};
    }

    // A surface of width x height pixels with undefined contents; null when
    // it cannot be made.
    virtual Surface* Create(int width, int height) = 0;
    virtual void Release(Surface* surface) = 0;
    virtual int Width(const Surface* surface) const = 0;
    virtual int Height(const Surface* surface) const = 0;

    // The whole surface for direct access, until Unlock.
    virtual SurfaceResult Lock(Surface* surface, SurfaceLock& out) = 0;
    virtual void Unlock(Surface* surface) = 0;

    // Copies the w x h rectangle at (sx, sy) of source to (dx, dy) of
    // destination. No clipping: a rectangle that does not lie inside both
    // surfaces is refused with Failed. With keyed set, source pixels equal
    // to the source's colour key are left out.
    virtual SurfaceResult Copy(Surface* destination, int dx, int dy, Surface* source, int sx, int sy,
                               int w, int h, bool keyed) = 0;
    // Sets every pixel to colour.
    virtual SurfaceResult Fill(Surface* surface, uint16_t colour) = 0;
    // The source colour key used by keyed copies from this surface.
    virtual void SetColorKey(Surface* surface, uint16_t key) = 0;

    virtual bool IsLost(const Surface* surface) const = 0;
    // Makes a lost surface usable again; its pixels are undefined until the
    // owner refills them.
    virtual SurfaceResult Restore(Surface* surface) = 0;
};

} // namespace Platform
