/*
 * Checks a PCX file's header, decodes the picture line by line and writes it as native 16-bit
 * pixels into an image's surface, then brings the image's memory copy up to date. ReadLayout
 * settles the sizes first, so LoadPcx allocates nothing for a file it refuses. The colour
 * conversion goes through gFileToNative, so InitPixelFormat must have succeeded before.
 */
#include "GameSupport/Pcx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

#include "GameSupport/Blitter.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PaletteFx.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"

namespace {

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint8_t* Fail()
{
    std::printf("PCX file error\n");
    std::fflush(stdout);
    return nullptr;
}

struct PcxLayout {
    int width = 0;
    int height = 0;
    uint32_t lineBytes = 0;
    uint32_t tailBytes = 0;
};

bool ReadLayout(const uint8_t* data, uint32_t size, PcxLayout& out)
{
    if (data == nullptr || size < kPcxHeaderBytes || data[0] != 10 || (data[1] != 5 && data[1] != 6))
        return false;
    out.tailBytes = data[1] == 5 ? kPcxPaletteBytes : kPcxVersion6TailBytes;
    // The size check above keeps this subtraction from wrapping below zero.
    if (size - kPcxHeaderBytes < out.tailBytes)
        return false;
    const int xmin = ReadU16(data + 4), ymin = ReadU16(data + 6);
    const int xmax = ReadU16(data + 8), ymax = ReadU16(data + 10);
    // The corners are inclusive: 0 to 639 is 640 pixels.
    out.width = xmax - xmin + 1;
    out.height = ymax - ymin + 1;
    out.lineBytes = static_cast<uint32_t>(data[65]) * ReadU16(data + 66);
    // LoadPcx reads width bytes from each decoded line, so shorter lines are refused. The 4096
    // limit also keeps both sizes within the image's 16-bit fields.
    return out.width > 0 && out.height > 0 && out.width <= 4096 && out.height <= 4096 &&
           out.lineBytes >= static_cast<uint32_t>(out.width);
}

} // namespace

uint8_t* LoadPcx(const uint8_t* data, IMAGE* image, int applyPalette, int x, int y, uint32_t size)
{
    PcxLayout layout;
    if (image == nullptr || !ReadLayout(data, size, layout))
        return Fail();
    const uint8_t* paletteStart = data + size - layout.tailBytes;
    auto* palette = static_cast<uint8_t*>(MemAlloc(layout.tailBytes));
    if (palette == nullptr)
        return Fail();
    std::memcpy(palette, paletteStart, layout.tailBytes);

    const bool madeSurface = image->surface == nullptr;
    if (madeSurface) {
        image->surface = CreateImageSurface(layout.width, layout.height);
        if (image->surface == nullptr) {
            MemFree(palette);
            return Fail();
        }
        image->width = static_cast<uint16_t>(layout.width);
        image->height = static_cast<uint16_t>(layout.height);
        image->clip = CLIPAREA{0, 0, image->width, image->height};
        const uint32_t bytes = static_cast<uint32_t>(layout.width) * layout.height * 2;
        // Without memory for the copy the load still goes on; the copying steps test for null.
        image->copy = MemAlloc(bytes);
        if (image->copy != nullptr)
            std::memset(image->copy, 0, bytes);
    }
    // Only a surface made by this call is released again. A caller's own image survives a failure,
    // with the rows decoded so far left in it.
    auto undo = [&]() {
        if (madeSurface) {
            ReleaseImage(image);
            std::memset(image, 0, sizeof(IMAGE));
        }
        MemFree(palette);
        return Fail();
    };
    IMAGE* view = LockImage(image);
    if (view == nullptr)
        return undo();

    std::vector<uint8_t> identity(256), line(layout.lineBytes);
    std::iota(identity.begin(), identity.end(), 0);
    const uint8_t* source = data + kPcxHeaderBytes;
    const int surfaceWidth = gPlatform->GetSurfaces().Width(SurfaceOf(image));
    const int surfaceHeight = gPlatform->GetSurfaces().Height(SurfaceOf(image));
    auto* pixels = static_cast<uint16_t*>(view->surface);
    for (int row = 0; row < layout.height; ++row) {
        source = DecodePcxLine(source, paletteStart, line.data(), layout.lineBytes, identity.data());
        if (source == nullptr) {
            UnlockImage(image);
            MemFree(view);
            return undo();
        }
        // Clipping comes after decoding, because the next row's data starts where this row's ends.
        const int ty = y + row;
        if (ty < 0 || ty >= surfaceHeight)
            continue;
        for (int k = 0; k < layout.width; ++k) {
            const int tx = x + k;
            if (tx < 0 || tx >= surfaceWidth)
                continue;
            const uint8_t* rgb = palette + line[k] * 3;
            // The top five bits of each channel form a 5:5:5 index: 255, 128, 0 gives 0x7E00.
            // White gives 0x7FFF, which maps to the colour key. The view's width is the row stride
            // in pixels.
            pixels[static_cast<ptrdiff_t>(ty) * view->width + tx] =
                gFileToNative[((rgb[0] & 0xF8) << 7) | ((rgb[1] & 0xF8) << 2) | (rgb[2] >> 3)];
        }
    }
    // Done while the surface is still locked, since pixels points into it. Rows are packed from
    // the view's stride to the image's width.
    if (image->copy != nullptr)
        for (int row = 0; row < image->height; ++row)
            std::memcpy(static_cast<uint16_t*>(image->copy) + static_cast<size_t>(row) * image->width,
                        pixels + static_cast<size_t>(row) * view->width, static_cast<size_t>(image->width) * 2);
    UnlockImage(image);
    MemFree(view);
    RestoreImageFromCopy(image);
    if (applyPalette)
        SetSourcePalette(palette);
    return palette;
}
