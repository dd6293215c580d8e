/*
 * Turns pixel and palette arrays into byte vectors, each function building its result from its
 * arguments alone, with no shared state. The image entries put a short header before the pixels,
 * either raw or packed by EncodeRle. BuildPcx writes a whole PCX picture, which
 * BuildPalettePicture fills and BitmapsPackMembers places behind its fillers. The alpha table is
 * computed on its own and takes no picture.
 */
#include "DataBuilder/Pictures.h"

#include <algorithm>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/PixelFormat.h"

namespace DataBuilder {

namespace {

void PutPixels(std::vector<uint8_t>& out, const std::vector<uint16_t>& pixels)
{
    for (uint16_t p : pixels)
        PutU16(out, p);
}

// The header takes 14 bytes with a frame and 10 without; bit 0 of the flags tells the two apart.
void PutHeader(std::vector<uint8_t>& out, uint16_t flags, uint16_t width, uint16_t height,
               const std::optional<PictureFrame>& frame)
{
    PutU16(out, 0x8000 | flags | (frame ? 1 : 0));
    PutU16(out, width);
    PutU16(out, height);
    if (frame) {
        PutU16(out, frame->pictureWidth);
        PutU16(out, frame->pictureHeight);
        // A negative hot spot keeps its two's complement bits: -3 is stored as 0xFFFD.
        PutU16(out, static_cast<uint16_t>(frame->x));
        PutU16(out, static_cast<uint16_t>(frame->y));
    } else {
        PutU16(out, 0);
        PutU16(out, 0);
    }
}

} // namespace

std::vector<uint8_t> BuildOpaqueEntry(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels)
{
    std::vector<uint8_t> out;
    // Bit 15 must stay clear here, since PutHeader sets it to mark the extended header.
    PutU16(out, width & 0x7FFF);
    PutU16(out, height);
    PutPixels(out, pixels);
    return out;
}

std::vector<uint8_t> BuildKeyedEntry(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels,
                                     std::optional<PictureFrame> frame)
{
    std::vector<uint8_t> out;
    PutHeader(out, 0, width, height, frame);
    PutPixels(out, pixels);
    return out;
}

// A table of one u32 offset per row comes first, counted from the start of this data, so with two
// rows the first starts at 8. Each row is a byte length, then signed counts: negative skips,
// positive is followed by that many pixels. With W for white, the row W W a b W becomes -2, 2, a,
// b, -1, of length 10.
std::vector<uint8_t> EncodeRle(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels)
{
    std::vector<uint8_t> out(4 * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        PutU32At(out, 4 * static_cast<size_t>(y), static_cast<uint32_t>(out.size()));
        const size_t lengthAt = out.size();
        PutU16(out, 0);
        const uint16_t* row = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width;) {
            const bool skip = row[x] == kFileWhite;
            int n = 1;
            // The cap keeps a count within a signed 16-bit word; a longer run goes on in the next
            // count.
            while (x + n < width && (row[x + n] == kFileWhite) == skip && n < 0x7FFF)
                ++n;
            PutU16(out, static_cast<uint16_t>(skip ? -n : n));
            if (!skip)
                for (int i = 0; i < n; ++i)
                    PutU16(out, row[x + i]);
            x += n;
        }
        // The length is known only now, so it replaces the zero put at lengthAt; its own two bytes
        // are not counted.
        const size_t length = out.size() - lengthAt - 2;
        out[lengthAt] = static_cast<uint8_t>(length);
        out[lengthAt + 1] = static_cast<uint8_t>(length >> 8);
    }
    return out;
}

std::vector<uint8_t> BuildRleEntry(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels,
                                   std::optional<PictureFrame> frame)
{
    std::vector<uint8_t> out;
    PutHeader(out, 2, width, height, frame);
    // The header keeps the surface size, but the rows are cut by the frame's size when there is
    // one.
    const std::vector<uint8_t> data =
        frame ? EncodeRle(frame->pictureWidth, frame->pictureHeight, pixels) : EncodeRle(width, height, pixels);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> BuildPcx(int version, uint16_t width, uint16_t height, const std::vector<uint8_t>& indices,
                              const std::vector<uint8_t>& palette)
{
    // PCX lines have an even byte count: width 5 gives 6, the last byte staying zero.
    const uint16_t lineBytes = static_cast<uint16_t>((width + 1) & ~1);
    std::vector<uint8_t> out(128, 0);
    out[0] = 10;
    out[1] = static_cast<uint8_t>(version);
    out[2] = 1;
    out[3] = 8;
    auto at16 = [&](size_t at, uint32_t v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    // The window's right and bottom edges are inclusive, hence the minus one.
    at16(8, width - 1u);
    at16(10, height - 1u);
    at16(12, 72);
    at16(14, 72);
    out[65] = 1;
    at16(66, lineBytes);
    at16(68, 1);
    std::vector<uint8_t> line(lineBytes);
    for (int y = 0; y < height; ++y) {
        std::fill(line.begin(), line.end(), 0);
        std::copy_n(indices.begin() + static_cast<ptrdiff_t>(y) * width, width, line.begin());
        for (size_t x = 0; x < line.size();) {
            size_t n = 1;
            while (x + n < line.size() && line[x + n] == line[x] && n < 63)
                ++n;
            // The top two bits mark a count, leaving six for its value, at most 63. Three 7s
            // become C3 07; a lone C5 must be written C1 C5, or it would be read as a count.
            if (n > 1 || line[x] >= 0xC0)
                out.push_back(static_cast<uint8_t>(0xC0 | n));
            out.push_back(line[x]);
            x += n;
        }
    }
    // This byte announces the 256-colour palette behind the pixel data.
    out.push_back(0x0C);
    std::vector<uint8_t> full = palette;
    // A short palette is filled up with black and a longer one cut.
    full.resize(768, 0);
    out.insert(out.end(), full.begin(), full.end());
    if (version == 6)
        for (int i = 0; i < 32768; ++i)
            out.push_back(static_cast<uint8_t>(i * 7));
    return out;
}

std::vector<uint8_t> BuildPalettePicture()
{
    // 6 x 6 x 6 colour cube in entries 0..215, a grey ramp above it.
    std::vector<uint8_t> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                for (int c : {r, g, b})
                    palette.push_back(static_cast<uint8_t>(c * 51));
    // 39 steps lead from black at entry 216 to white at 255.
    for (int i = 216; i < 256; ++i)
        for (int k = 0; k < 3; ++k)
            palette.push_back(static_cast<uint8_t>((i - 216) * 255 / 39));
    std::vector<uint8_t> indices(16 * 16);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint8_t>(i);
    return BuildPcx(5, 16, 16, indices, palette);
}

std::vector<std::vector<uint8_t>> BitmapsPackMembers()
{
    // The fillers exist so that the palette picture's index is exactly kColourMixPicture.
    std::vector<std::vector<uint8_t>> members(kColourMixPicture, BuildOpaqueEntry(1, 1, {0}));
    members.push_back(BuildPalettePicture());
    return members;
}

// Entries run by level, then high and low byte, then sprite byte s, then ground byte d, so one is
// found at ((level - 1) * 2 + part) * 65536 + s * 256 + d.
std::vector<uint8_t> BuildAlphaTable(bool rgb555)
{
    // The colour fields of each byte: red and the top of green in the high
    // byte, the rest of green and blue in the low byte.
    struct Field {
        int shift;
        int bits;
    };
    const std::vector<Field> high = rgb555 ? std::vector<Field>{{2, 5}, {0, 2}} : std::vector<Field>{{3, 5}, {0, 3}};
    const std::vector<Field> low = rgb555 ? std::vector<Field>{{5, 3}, {0, 5}} : std::vector<Field>{{5, 3}, {0, 5}};
    std::vector<uint8_t> out;
    out.reserve(524288);
    for (int level = 1; level <= 2; ++level) {
        for (int part = 0; part < 2; ++part) {
            const std::vector<Field>& fields = part == 0 ? high : low;
            for (int s = 0; s < 256; ++s)
                for (int d = 0; d < 256; ++d) {
                    uint32_t v = 0;
                    for (const Field& f : fields) {
                        const int mask = (1 << f.bits) - 1;
                        const int sf = (s >> f.shift) & mask, df = (d >> f.shift) & mask;
                        // Division rounds down within each field, so nothing carries into a
                        // neighbour: 31 over 0 gives 10 at level 1 and 20 at level 2.
                        v |= static_cast<uint32_t>((sf * level + df * (3 - level)) / 3) << f.shift;
                    }
                    // High results are already in place, so the two halves of a pixel combine with
                    // a plain OR.
                    PutU16(out, part == 0 ? v << 8 : v);
                }
        }
    }
    return out;
}

} // namespace DataBuilder
