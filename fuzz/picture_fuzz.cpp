// Fuzz target of the picture readers: an image entry of every form, or a PCX
// picture, built by the data builder and then damaged by the input (cut
// short, bytes overwritten), loaded in either pixel layout and drawn.
//
// Input: byte 0 picks the picture (bits 0-2), keeping a run-length sprite as
// loaded (bit 3) and the layout (bit 4); bytes 1-2 a length to cut it to
// (0xFFFF: none); then patches of three bytes: a u16 offset and a value.
#include <cstring>
#include <vector>

#include "DataBuilder/Pictures.h"
#include "FuzzData.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Pcx.h"
#include "GameSupport/PixelFormat.h"

namespace {

std::vector<uint8_t> Base(int which)
{
    using DataBuilder::kFileWhite;
    const std::vector<uint16_t> pixels = {0x7C00, kFileWhite, 0x03E0, kFileWhite, kFileWhite, 0x001F,
                                          0x1234, 0x7FFE,     kFileWhite, 0x0001, 0x4210, kFileWhite};
    const DataBuilder::PictureFrame frame{4, 3, 2, -1};
    std::vector<uint8_t> palette(768);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<uint8_t>(i * 3);
    const std::vector<uint8_t> indices = {1, 1, 1, 0xC8, 2, 3, 3, 3, 3, 3, 9, 200};
    switch (which) {
    case 0: return DataBuilder::BuildOpaqueEntry(4, 3, pixels);
    case 1: return DataBuilder::BuildKeyedEntry(4, 3, pixels);
    case 2: return DataBuilder::BuildKeyedEntry(4, 3, pixels, frame);
    case 3: return DataBuilder::BuildRleEntry(4, 3, pixels);
    case 4: return DataBuilder::BuildRleEntry(6, 4, pixels, frame);
    case 5: return DataBuilder::BuildPcx(5, 4, 3, indices, palette);
    case 6: return DataBuilder::BuildPcx(6, 4, 3, indices, palette);
    default: return DataBuilder::BuildPcx(5, 3, 4, indices, palette);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    if (size < 3)
        return 0;
    Fuzz::Folder();
    // The layout is set up again only when it changes.
    static int layout = -1;
    if (layout != (data[0] & 0x10)) {
        layout = data[0] & 0x10;
        gPlatform->GetSurfaces().SetPixelFormat(layout != 0 ? Platform::PixelFormat::RGB555
                                                            : Platform::PixelFormat::RGB565);
        if (InitPixelFormat(1) == 0)
            return 0;
    }
    const int which = data[0] & 7;
    std::vector<uint8_t> bytes = Base(which);
    Fuzz::Damage(bytes, data, 1, 3, size);

    IMAGE* canvas = CreateImage(16, 8, 0x0421);
    auto* entry = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(bytes.size()) + 1));
    std::memcpy(entry, bytes.data(), bytes.size());
    if (which < 5) {
        IMAGE* image = LoadImageFromEntry(entry, static_cast<uint32_t>(bytes.size()), (data[0] & 8) != 0);
        if (image != nullptr) {
            image->effect = static_cast<int16_t>(data[size - 1]);
            for (int16_t x : {-5, 0, 3, 14}) {
                BLITRECT rect{0, 0, x, static_cast<int16_t>(x / 3 - 1), image->width, image->height};
                DrawImage(image, canvas, &rect);
            }
            UpdateImageCopy(image);
            RestoreImageFromCopy(image);
            FreeImage(image);
        }
    } else {
        IMAGE* picture = NewImage();
        if (uint8_t* palette = LoadPcx(entry, picture, 0, 0, 0, static_cast<uint32_t>(bytes.size())))
            MemFree(palette);
        if (uint8_t* palette = LoadPcx(entry, canvas, 0, 13, 6, static_cast<uint32_t>(bytes.size())))
            MemFree(palette);
        FreeImage(picture);
        MemFree(entry);
    }
    FreeImage(canvas);
    return 0;
}

// Damaged headers ask for pictures of up to 4096 x 4096 pixels; a short
// quarantine gives such blocks back soon, so the run stays within its
// memory limit.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}
