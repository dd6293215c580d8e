// Surfaces kept in memory, shared by both back ends. The SDL back end uses
// them as they are (they are never lost); the headless one adds the faults a
// real display shows, so that the game's recovery paths can be exercised.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Surfaces.h"

namespace Platform {

class Surface {
public:
    Surface(int w, int h, int pitchPixels)
        : width(w), height(h), pitch(pitchPixels),
          pixels(static_cast<size_t>(pitchPixels) * static_cast<size_t>(h))
    {
    }
    int width;
    int height;
    int pitch;  // in pixels
    std::vector<uint16_t> pixels;
    std::optional<uint16_t> colorKey;
    bool locked = false;
    // Faults, set only by the headless back end.
    bool lost = false;
    bool stillDrawingOnce = false;
    int failingLocks = 0;  // the next locks that fail
    bool refuseRestore = false;
};

class MemorySurfaces : public Surfaces {
public:
    // Each row gets extraPitch pixels more than its width.
    explicit MemorySurfaces(int extraPitch = 0) : extraPitch_(extraPitch) {}

    void SetPixelFormat(PixelFormat format) override { format_ = format; }
    PixelFormat GetPixelFormat() const override { return format_; }

    Surface* Create(int width, int height) override;
    void Release(Surface* surface) override;
    int Width(const Surface* surface) const override { return surface->width; }
    int Height(const Surface* surface) const override { return surface->height; }

    SurfaceResult Lock(Surface* surface, SurfaceLock& out) override;
    void Unlock(Surface* surface) override;
    SurfaceResult Copy(Surface* destination, int dx, int dy, Surface* source, int sx, int sy, int w,
                       int h, bool keyed) override;
    SurfaceResult Fill(Surface* surface, uint16_t colour) override;
    void SetColorKey(Surface* surface, uint16_t key) override { surface->colorKey = key; }

    bool IsLost(const Surface* surface) const override { return surface->lost; }
    SurfaceResult Restore(Surface* surface) override;

    size_t LiveCount() const { return live_.size(); }

protected:
    bool failNextCreate_ = false;

private:
    // Lost or busy: the answer every verb gives before it touches pixels.
    static SurfaceResult Usable(Surface* surface);

    PixelFormat format_ = PixelFormat::RGB565;
    int extraPitch_;
    std::vector<std::unique_ptr<Surface>> live_;
};

// One keyed row copy: n pixels from source to destination, leaving out those
// equal to key. The SIMD and the plain form give the same pixels.
void CopyRowKeyed(uint16_t* destination, const uint16_t* source, int n, uint16_t key);
void CopyRowKeyedPlain(uint16_t* destination, const uint16_t* source, int n, uint16_t key);

} // namespace Platform
