// The headless surfaces: memory surfaces with padded rows (so that a mix-up
// of pitch and width shows) and the faults of a real display on request.
#pragma once

#include "Platform/MemorySurfaces.h"

namespace Platform {

class HeadlessSurfaces final : public MemorySurfaces {
public:
    // Extra pixels at the end of every row.
    static constexpr int kPitchPadding = 12;
    HeadlessSurfaces() : MemorySurfaces(kPitchPadding) {}

    // The surface loses its pixels (they are scribbled over) and reports
    // itself lost until it is restored.
    void Lose(Surface* surface);
    // The next verb that touches the surface answers StillDrawing.
    void ReportStillDrawingOnce(Surface* surface) { surface->stillDrawingOnce = true; }
    // The next lock of the surface fails; or the next count locks.
    void FailNextLock(Surface* surface) { surface->failingLocks = 1; }
    void FailLocks(Surface* surface, int count) { surface->failingLocks = count; }
    // Restore answers WrongMode while refused.
    void RefuseRestore(Surface* surface, bool refuse) { surface->refuseRestore = refuse; }
    // The next Create gives null.
    void FailNextCreate() { failNextCreate_ = true; }
    // Masks with no bits, a layout no 16-bit blitter can draw.
    PixelMasks Masks() const override { return refuseMasks ? PixelMasks{0, 0, 0} : MemorySurfaces::Masks(); }
    bool refuseMasks = false;  // tests: the display's pixel layout is unusable
};

} // namespace Platform
