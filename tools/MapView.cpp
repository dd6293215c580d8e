// mapview DATA_FOLDER BOARD OUT.png [--whole]: loads board BOARD from the
// data folder on the headless back end, draws one frame of its start view,
// background and sprites (or, with --whole, of every view needed to cover
// the whole board, put together) and writes it as a PNG.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/PngFile.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Copies an image's pixels into the picture at (x, y), as 8-bit RGB.
void Paste(IMAGE* background, Picture& out, int x, int y, bool rgb555)
{
    IMAGE* view = LockImage(background);
    if (view == nullptr)
        return;
    const auto* pixels = static_cast<const uint16_t*>(view->surface);
    for (int row = 0; row < background->height; ++row)
        for (int column = 0; column < background->width; ++column) {
            const int tx = x + column, ty = y + row;
            if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height)
                continue;
            Platform::PixelToRgb(pixels[static_cast<size_t>(row) * view->width + column],
                                 rgb555 ? Platform::PixelFormat::RGB555 : Platform::PixelFormat::RGB565,
                                 &out.rgb[(static_cast<size_t>(ty) * out.width + tx) * 3]);
        }
    UnlockImage(background);
    MemFree(view);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "--whole")) {
        std::fprintf(stderr, "usage: mapview DATA_FOLDER BOARD OUT.png [--whole]\n");
        return 2;
    }
    Platform::FolderSettings folders = Platform::Files::FromEnvironment(argv[0]);
    folders.dataDir = argv[1];
    Platform::HeadlessBackend backend{folders};
    gPlatform = &backend;
    if (InitPixelFormat(0) != 1) {
        std::fprintf(stderr, "mapview: the pixel format cannot be set up (are the alpha tables in %s?)\n", argv[1]);
        return 1;
    }
    // The board's sprites draw onto the canvas named when it is loaded.
    gCanvas = CreateImage(640, 480, 0);
    std::string error;
    MAPOBJ* map = OpenBoard(std::atoi(argv[2]), error);
    if (map == nullptr) {
        std::fprintf(stderr, "mapview: %s\n", error.c_str());
        return 1;
    }
    const bool rgb555 = gIsRgb555 != 0;
    // The background of the view, the sprites stepped once and drawn over it.
    auto drawView = [&](int32_t x, int32_t y) {
        map->SetViewOrigin(x, y);
        map->Redraw(0);
        map->Animate(0);
    };
    Picture picture;
    if (argc == 4) {
        picture.width = 640;
        picture.height = 480;
        picture.rgb.assign(640 * 480 * 3, 0);
        int32_t ox, oy;
        map->GetViewOrigin(&ox, &oy);
        drawView(ox, oy);
        Paste(gCanvas, picture, 0, 0, rgb555);
    } else {
        // A cell's ground picture stands at ((x - y) * 40, (x + y) * 20) of
        // the whole board; a view with origin sum b = ox + oy and difference
        // a = ox - oy shows the board from (a * 40 + 40, b * 20 + 20) on.
        int32_t w = 0, h = 0;
        map->GetSize(&w, &h);
        const int left = -(h - 1) * 40 - 40, right = (w - 1) * 40 + 40;
        const int top = -180, bottom = (w + h - 2) * 20 + 40;
        picture.width = right - left;
        picture.height = bottom - top;
        picture.rgb.assign(static_cast<size_t>(picture.width) * picture.height * 3, 0);
        for (int a = (left - 40) / 640 * 16 - 16; a * 40 + 40 < right; a += 16)
            for (int b = (top - 20) / 480 * 24 - 24; b * 20 + 20 < bottom; b += 24) {
                drawView((a + b) / 2, (b - a) / 2);
                Paste(gCanvas, picture, a * 40 + 40 - left, b * 20 + 20 - top, rgb555);
            }
    }
    delete map;
    FreeImage(gCanvas);
    gCanvas = nullptr;
    FreePixelFormat();
    gPlatform = nullptr;
    if (!Platform::WritePngRgb(argv[3], picture.width, picture.height, picture.rgb, error)) {
        std::fprintf(stderr, "mapview: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
