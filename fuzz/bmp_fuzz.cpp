// Fuzz target of the album's print versions, the BMP entries: a small 8-bit
// picture (bottom-up or top-down, with a colour table) or a 24-bit one made
// by the data builder, damaged by the input (cut short, bytes overwritten),
// kept as the one entry of a pack served from memory, read and every pixel
// looked at (and one past each edge).
//
// Input: byte 0 picks the picture; bytes 1-2 a length to cut it to (0xFFFF:
// none); then patches of three bytes: a u16 offset and a value.
#include <cstdint>
#include <vector>

#include "DataBuilder/BmpFiles.h"
#include "DataBuilder/PackWriter.h"
#include "FuzzData.h"
#include "GameSupport/Archive.h"
#include "Shell/Bmp.h"

namespace {

std::vector<uint8_t> BasePicture(int which)
{
    const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    switch (which) {
    case 0: return DataBuilder::BuildBmp8(3, 2, {0, 1, 2, 3, 0, 1}, palette);
    case 1: return DataBuilder::BuildBmp8(5, 3, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}, palette, true);
    default: return DataBuilder::BuildBmp24(2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    }
}

// What was read, kept so that the reads are not left out.
volatile uint32_t gBmpSeen = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    if (size < 3)
        return 0;
    std::vector<uint8_t> picture = BasePicture(data[0] % 3);
    Fuzz::Damage(picture, data, 1, 3, size);
    const std::vector<uint8_t> pack = DataBuilder::BuildPack({picture});
    gPlatform->GetFiles().ServeDataFromMemory("prints.dat", pack);
    ARCHIVEOBJ archive;
    if (archive.Open("prints.dat", 1 << 16, 0) == 0)
        return 0;
    BMPOBJ bmp(&archive, 0);
    uint32_t seen = bmp.GetImageSize() + bmp.GetColourCount() + bmp.GetBitCount();
    if (!bmp.IsEmpty()) {
        const int32_t width = bmp.GetWidth();
        const int32_t height = bmp.GetHeight() < 0 ? -bmp.GetHeight() : bmp.GetHeight();
        for (int32_t y = -1; y <= height; ++y)
            for (int32_t x = -1; x <= width; ++x) {
                uint8_t rgb[3];
                bmp.GetPixel(x, y, rgb);
                seen += rgb[0] + rgb[1] + rgb[2];
            }
    }
    // A second load over the first, as the album reads entry after entry.
    seen += static_cast<uint32_t>(bmp.Load(&archive, 0));
    gBmpSeen = seen;
    return 0;
}
