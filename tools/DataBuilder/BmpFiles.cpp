/*
 * Lays out complete BMP files in memory from pixels whose rows run from the top. Both builders
 * first make the headers, with the size of the whole file already counted in, then append the
 * padded rows, so these must come to exactly the size announced. Stride serves both sides of that
 * sum, and PictureRow picks the picture row that goes next.
 */
#include "DataBuilder/BmpFiles.h"

#include <cstddef>

namespace DataBuilder {

namespace {

// Rounds a row up to whole 32-bit words: 299 pixels of 24 bits are 7176 bits, so 225 words or 900
// bytes, three of them padding.
uint32_t Stride(int width, int bits)
{
    return (static_cast<uint32_t>(width) * static_cast<uint32_t>(bits) + 31) / 32 * 4;
}

// The headers of a picture whose colour table holds `colours` entries.
std::vector<uint8_t> Headers(int width, int height, int bits, uint32_t colours, bool topDown)
{
    const uint32_t pixelsAt = kBmpHeadersBytes + 4 * colours;
    const uint32_t imageSize = Stride(width, bits) * static_cast<uint32_t>(height);
    // Zero-filled, so fields not set below stay 0; for the compression field that means
    // uncompressed rows.
    std::vector<uint8_t> bmp(pixelsAt, 0);
    bmp[0] = 0x42;
    bmp[1] = 0x4D;
    SetBmpU32(bmp, 2, pixelsAt + imageSize);
    SetBmpU32(bmp, 10, pixelsAt);
    SetBmpU32(bmp, 14, 40);
    SetBmpU32(bmp, kBmpWidthAt, static_cast<uint32_t>(width));
    // A negative height is how a BMP says that its rows run from the top; it must agree with
    // PictureRow.
    SetBmpU32(bmp, kBmpHeightAt, static_cast<uint32_t>(topDown ? -height : height));
    SetBmpU16(bmp, 14 + 12, 1);
    SetBmpU16(bmp, kBmpBitCountAt, static_cast<uint16_t>(bits));
    SetBmpU32(bmp, 14 + 20, imageSize);
    SetBmpU32(bmp, 14 + 24, 11811);  // 300 pixels per inch
    SetBmpU32(bmp, 14 + 28, 11811);
    SetBmpU32(bmp, kBmpColoursUsedAt, colours);
    return bmp;
}

// Row r of the file (bottom-up unless top-down) is picture row y.
int PictureRow(int r, int height, bool topDown)
{
    // Bottom-up, row 0 of a 240-row file is picture row 239.
    return topDown ? r : height - 1 - r;
}

} // namespace

// Overwrites bytes that must already exist; the vector is not grown.
void SetBmpU16(std::vector<uint8_t>& bmp, uint32_t at, uint16_t value)
{
    bmp[at] = static_cast<uint8_t>(value);
    bmp[at + 1] = static_cast<uint8_t>(value >> 8);
}

void SetBmpU32(std::vector<uint8_t>& bmp, uint32_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bmp[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> BuildBmp8(int width, int height, const std::vector<uint8_t>& indices,
                               const std::vector<uint32_t>& palette, bool topDown)
{
    std::vector<uint8_t> bmp = Headers(width, height, 8, static_cast<uint32_t>(palette.size()), topDown);
    // The low byte goes first: 0x112233 is stored as 33 22 11, and the fourth byte stays 0.
    for (size_t i = 0; i < palette.size(); ++i) {
        bmp[kBmpHeadersBytes + 4 * i] = static_cast<uint8_t>(palette[i]);
        bmp[kBmpHeadersBytes + 4 * i + 1] = static_cast<uint8_t>(palette[i] >> 8);
        bmp[kBmpHeadersBytes + 4 * i + 2] = static_cast<uint8_t>(palette[i] >> 16);
    }
    const uint32_t stride = Stride(width, 8);
    for (int r = 0; r < height; ++r) {
        const int y = PictureRow(r, height, topDown);
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t>(x)] = indices[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
        bmp.insert(bmp.end(), row.begin(), row.end());
    }
    return bmp;
}

std::vector<uint8_t> BuildBmp24(int width, int height, const std::vector<uint8_t>& rgb, bool topDown)
{
    std::vector<uint8_t> bmp = Headers(width, height, 24, 0, topDown);
    const uint32_t stride = Stride(width, 24);
    for (int r = 0; r < height; ++r) {
        const int y = PictureRow(r, height, topDown);
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgb.data() + 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + x);
            // The file holds blue first, the source red first.
            row[3 * static_cast<size_t>(x)] = p[2];
            row[3 * static_cast<size_t>(x) + 1] = p[1];
            row[3 * static_cast<size_t>(x) + 2] = p[0];
        }
        bmp.insert(bmp.end(), row.begin(), row.end());
    }
    return bmp;
}

} // namespace DataBuilder
