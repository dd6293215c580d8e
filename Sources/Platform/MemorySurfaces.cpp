/*
 * Implements surfaces as 16-bit pixel vectors, with locking, keyed and plain copies, fills and
 * simulated faults. Create hands out bare pointers while live_ keeps ownership until Release.
 * Lock, Copy and Fill first ask Usable, so a lost, busy or already locked surface is turned away
 * before its pixels are touched. Copy then picks a single block move, row moves or the keyed row
 * copy.
 */
#include "Platform/MemorySurfaces.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {

void CopyRowKeyedPlain(uint16_t* destination, const uint16_t* source, int n, uint16_t key)
{
    for (int i = 0; i < n; ++i)
        if (source[i] != key)
            destination[i] = source[i];
}

void CopyRowKeyed(uint16_t* destination, const uint16_t* source, int n, uint16_t key)
{
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi16(static_cast<short>(key));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        // Each 16-bit lane becomes all ones where the pixel equals the key, else zero.
        __m128i transparent = _mm_cmpeq_epi16(s, k);
        // Runs wholly of the key (the inside of a frame) or wholly without
        // it (most of a picture) need no look at the destination.
        const int keyed = _mm_movemask_epi8(transparent);
        if (keyed == 0xFFFF)
            continue;
        if (keyed == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        // Takes the destination's pixel where the mask is set and the source's elsewhere, which
        // stands in for a branch on each pixel.
        __m128i out = _mm_or_si128(_mm_and_si128(transparent, d), _mm_andnot_si128(transparent, s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), out);
    }
    // The last n % 8 pixels go one at a time, as a full vector would run past the row: with n =
    // 20, two vectors cover 16 and this handles 4.
    CopyRowKeyedPlain(destination + i, source + i, n - i, key);
#else
    CopyRowKeyedPlain(destination, source, n, key);
#endif
}

Surface* MemorySurfaces::Create(int width, int height)
{
    // The failure is used up by one call, so the next Create works again.
    if (failNextCreate_) {
        failNextCreate_ = false;
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return nullptr;
    live_.push_back(std::make_unique<Surface>(width, height, width + extraPitch_));
    return live_.back().get();
}

void MemorySurfaces::Release(Surface* surface)
{
    // From the newest: most surfaces live briefly, and thousands may be
    // alive at once.
    auto it = std::find_if(live_.rbegin(), live_.rend(), [surface](const auto& s) { return s.get() == surface; });
    // A reverse iterator's base() is one element further on, so it is advanced first to make the
    // erase hit the found surface. A pointer not in the list is ignored.
    if (it != live_.rend())
        live_.erase(std::next(it).base());
}

SurfaceResult MemorySurfaces::Usable(Surface* surface)
{
    if (surface->lost)
        return SurfaceResult::Lost;
    // The busy answer is given once and then cleared, so a caller that retries gets through.
    if (surface->stillDrawingOnce) {
        surface->stillDrawingOnce = false;
        return SurfaceResult::StillDrawing;
    }
    if (surface->locked)
        return SurfaceResult::Failed;
    return SurfaceResult::Ok;
}

SurfaceResult MemorySurfaces::Lock(Surface* surface, SurfaceLock& out)
{
    if (SurfaceResult r = Usable(surface); r != SurfaceResult::Ok)
        return r;
    // Counted down only after Usable agrees, so attempts on a lost or busy surface do not use up
    // these failures.
    if (surface->failingLocks > 0) {
        --surface->failingLocks;
        return SurfaceResult::Failed;
    }
    surface->locked = true;
    out.pixels = surface->pixels.data();
    out.pitchBytes = surface->pitch * 2;
    return SurfaceResult::Ok;
}

void MemorySurfaces::Unlock(Surface* surface)
{
    surface->locked = false;
}

SurfaceResult MemorySurfaces::Copy(Surface* destination, int dx, int dy, Surface* source, int sx, int sy,
                                   int w, int h, bool keyed)
{
    // The destination is asked first; if it refuses, a pending busy answer on the source stays for
    // a later call.
    for (Surface* s : {destination, source})
        if (SurfaceResult r = Usable(s); r != SurfaceResult::Ok)
            return r;
    auto inside = [](const Surface* s, int x, int y, int cw, int ch) {
        // Comparing with width - cw rather than adding x + cw keeps a large x from overflowing.
        // Rectangles that stick out are refused, not clipped, and an empty one at the very edge
        // passes.
        return x >= 0 && y >= 0 && cw >= 0 && ch >= 0 && x <= s->width - cw && y <= s->height - ch;
    };
    if (!inside(source, sx, sy, w, h) || !inside(destination, dx, dy, w, h))
        return SurfaceResult::Failed;
    const bool useKey = keyed && source->colorKey.has_value();
    const uint16_t key = source->colorKey.value_or(0);
    if (!useKey && sx == 0 && dx == 0 && w == source->pitch && w == destination->pitch) {
        // Whole rows of rows without padding: one block.
        std::memmove(destination->pixels.data() + static_cast<size_t>(dy) * w,
                     source->pixels.data() + static_cast<size_t>(sy) * w, static_cast<size_t>(w) * h * 2);
        return SurfaceResult::Ok;
    }
    // Rows are copied in the order that keeps an overlapping copy within
    // one surface correct.
    const bool upward = source == destination && dy > sy;
    // Going down the surface, the last row is copied first: moving rows 0-9 to 2-11 in the other
    // order would overwrite row 2 before it was read.
    for (int i = 0; i < h; ++i) {
        int row = upward ? h - 1 - i : i;
        const uint16_t* from = source->pixels.data() + static_cast<size_t>(sy + row) * source->pitch + sx;
        uint16_t* to = destination->pixels.data() + static_cast<size_t>(dy + row) * destination->pitch + dx;
        if (useKey)
            CopyRowKeyed(to, from, w, key);
        else
            std::memmove(to, from, static_cast<size_t>(w) * 2);
    }
    return SurfaceResult::Ok;
}

SurfaceResult MemorySurfaces::Fill(Surface* surface, uint16_t colour)
{
    if (SurfaceResult r = Usable(surface); r != SurfaceResult::Ok)
        return r;
    // Whole blocks rather than pixel by pixel: a fill of the screen is a
    // large share of a frame.
    uint16_t* pixels = surface->pixels.data();
    // Counts the padding at the end of the rows too, so the surface can be filled as one run.
    const size_t count = surface->pixels.size();
    // With both bytes alike, such as 0x0000 or 0xFFFF, memset can write the colour.
    if ((colour >> 8) == (colour & 0xFF)) {
        std::memset(pixels, colour & 0xFF, count * 2);
        return SurfaceResult::Ok;
    }
    size_t done = std::min<size_t>(count, 64);
    std::fill_n(pixels, done, colour);
    // The filled part is copied behind itself and doubles each time: 1000 pixels go 64, 128, 256,
    // 512, 1000. Source and target never overlap because step is at most done, which memcpy needs.
    while (done < count) {
        const size_t step = std::min(done, count - done);
        std::memcpy(pixels + done, pixels, step * 2);
        done += step;
    }
    return SurfaceResult::Ok;
}

SurfaceResult MemorySurfaces::Restore(Surface* surface)
{
    // Only the lost mark is cleared on success; the pixels are left as they are.
    if (surface->refuseRestore)
        return SurfaceResult::WrongMode;
    surface->lost = false;
    return SurfaceResult::Ok;
}

} // namespace Platform
