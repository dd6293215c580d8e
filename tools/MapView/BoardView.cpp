#include "MapView/BoardView.h"

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Platform/PngFile.h"

namespace MapView {

namespace {

// Buildings and cell sprites reach this far above their cell.
constexpr int kRoomAbove = 180;

} // namespace

void Paste(IMAGE* image, Picture& out, int x, int y)
{
    IMAGE* view = LockImage(image);
    if (view == nullptr)
        return;
    const auto format = gIsRgb555 != 0 ? Platform::PixelFormat::RGB555 : Platform::PixelFormat::RGB565;
    const auto* pixels = static_cast<const uint16_t*>(view->surface);
    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column) {
            const int tx = x + column, ty = y + row;
            if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height)
                continue;
            Platform::PixelToRgb(pixels[static_cast<size_t>(row) * view->width + column], format,
                                 &out.rgb[(static_cast<size_t>(ty) * out.width + tx) * 3]);
        }
    UnlockImage(image);
    MemFree(view);
}

Bounds WholeBoardBounds(int32_t width, int32_t height)
{
    // The leftmost ground picture is that of (0, h - 1), the rightmost that
    // of (w - 1, 0), each 80 pixels wide; the lowest that of (w - 1, h - 1).
    return Bounds{-(height - 1) * kCellStepX, -kRoomAbove, (width - 1) * kCellStepX + kCellWidth,
                  (width + height - 2) * kCellStepY + kCellHeight};
}

Picture DrawWholeBoard(MAPOBJ* map)
{
    int32_t w = 0, h = 0;
    map->GetSize(&w, &h);
    const Bounds b = WholeBoardBounds(w, h);
    Picture picture;
    picture.width = b.right - b.left;
    picture.height = b.bottom - b.top;
    picture.rgb.assign(static_cast<size_t>(picture.width) * picture.height * 3, 0);
    // A view with origin sum s = ox + oy and difference d = ox - oy shows
    // the board from (d * 40 + 40, s * 20 + 20) on; views step by 16 and 24
    // cells (640 and 480 pixels), d and s of one parity.
    auto floorDiv = [](int a, int n) { return a >= 0 ? a / n : -((-a + n - 1) / n); };
    for (int d = floorDiv(b.left - 40, 80) * 2; d * 40 + 40 < b.right; d += 16)
        for (int s = floorDiv(b.top - 20, 40) * 2; s * 20 + 20 < b.bottom; s += 24) {
            map->SetViewOrigin((d + s) / 2, (s - d) / 2);
            map->Redraw(0);
            map->Animate(0);
            Paste(gCanvas, picture, d * 40 + 40 - b.left, s * 20 + 20 - b.top);
        }
    return picture;
}

} // namespace MapView
