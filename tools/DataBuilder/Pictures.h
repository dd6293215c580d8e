// Picture formats the game reads: image entries (opaque, colour-keyed raw
// and run-length, with or without a hot spot), PCX pictures and the 16-bit
// alpha tables. Pixels are 5:5:5 file colours; 0x7FFF (white) is
// transparent.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace DataBuilder {

constexpr uint16_t kFileWhite = 0x7FFF;

// The pixel columns (or rows) [first, last) of a picture `size` wide whose
// centres may lie between low and high: the painters test only those.
struct PixelSpan {
    int first;
    int last;
};
inline PixelSpan SpanOf(double low, double high, int size)
{
    if (!(low <= high))
        return {0, 0};
    const double first = std::floor(low - 1.0), last = std::ceil(high + 1.0);
    return {static_cast<int>(std::clamp(first, 0.0, double(size))),
            static_cast<int>(std::clamp(last, 0.0, double(size)))};
}

// The extended header: the picture inside the surface and its hot spot.
struct PictureFrame {
    uint16_t pictureWidth;
    uint16_t pictureHeight;
    int16_t x;
    int16_t y;
};

// u16 width, u16 height, then the pixels.
std::vector<uint8_t> BuildOpaqueEntry(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels);
// Flags word with bit 15, surface width and height, the optional frame, then
// width x height raw pixels.
std::vector<uint8_t> BuildKeyedEntry(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels,
                                     std::optional<PictureFrame> frame = std::nullopt);
// Run-length data of a picture: white pixels become skips.
std::vector<uint8_t> EncodeRle(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels);
// A run-length entry; the pixels are the picture's (the frame's size when a
// frame is given, else width x height). Without a frame four reserved zero
// bytes follow the size, so that the data starts at byte 10 either way.
std::vector<uint8_t> BuildRleEntry(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels,
                                   std::optional<PictureFrame> frame = std::nullopt);

// A PCX picture of width x height palette indices (version 5 or 6) with a
// 768-byte palette of 8-bit RGB triplets; version 6 adds 32,768 bytes after
// the palette.
std::vector<uint8_t> BuildPcx(int version, uint16_t width, uint16_t height, const std::vector<uint8_t>& indices,
                              const std::vector<uint8_t>& palette);
// The picture the colour-mix tables are built from: a small picture whose
// palette holds a spread of colours.
std::vector<uint8_t> BuildPalettePicture();
// The members of the pictures pack "Vynbitmaps.dat": the palette picture
// at its place, small opaque pictures before it.
std::vector<std::vector<uint8_t>> BitmapsPackMembers();

// The two-level 16-bit alpha table (524,288 bytes) of one layout: level n
// takes n/3 of the sprite colour, each byte's colour fields mixed apart.
std::vector<uint8_t> BuildAlphaTable(bool rgb555);

} // namespace DataBuilder
