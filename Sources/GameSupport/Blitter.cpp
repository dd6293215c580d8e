/*
 * Clips a rectangle against the source's and destination's areas, then either copies whole rows or
 * walks run-length rows and hands each visible run to a pixel rule. The clipped rectangle and the
 * row state sit in one file-wide context that a draw saves and puts back. The blend rules depend
 * on the pixel format's masks, and the two function pointers choose their word or register form.
 * Drawing and the row helpers read run-length data without bounds checks, so it has to pass
 * ValidateRle first.
 */
#include "GameSupport/Blitter.h"

#include <algorithm>
#include <cstring>

#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Both start at the plain form, so a blended draw has a routine to call even before
// ChooseBlendRoutines runs.
RunBlend gHalfBlit = HalfRunPlain;
RunBlend gAddBlit = AddRunPlain;

namespace {

// Borrowed pointers: replacing the set frees nothing. While alpha is null, the alpha levels draw
// as opaque copies.
struct TableSet {
    uint8_t* spare = nullptr;
    uint8_t* alpha = nullptr;
    int8_t* multiply = nullptr;
};
TableSet gTables;

// The draw in progress: its clipped rectangle and the run-length state.
// Saved and restored around every draw, so a draw may start inside another.
struct ClipContext {
    BLITRECT clipped{};
    int spriteWidth = 0;
    int destinationPitch = 0;
    // Set once a run reaches past the right edge; later runs of that row lie further right, so the
    // row ends there.
    bool rowCut = false;
    // Bytes after the row's length word. It finds the next row even when this one was left early.
    int rowLength = 0;
};
ClipContext gClipContext;

// Restores in the destructor, so early returns put the outer draw's context back as well.
class SavedClipContext {
public:
    SavedClipContext() : saved_(gClipContext) {}
    ~SavedClipContext() { gClipContext = saved_; }

private:
    ClipContext saved_;
};

uint16_t ReadU16(const uint8_t* p)
{
    // Copied bytewise because the address need not be aligned for a wider load; the value comes
    // out in the machine's byte order.
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

uint32_t ReadU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The part of a clip area that lies inside an image of width x height.
CLIPAREA Bounded(const CLIPAREA& area, int width, int height)
{
    // The sums are made in int, so they cannot wrap at 16 bits. An area at x = -5 with width 20 on
    // an image 10 wide becomes x = 0, width 10; one wholly outside gets size 0.
    const int x0 = std::max<int>(area.x, 0), y0 = std::max<int>(area.y, 0);
    const int x1 = std::min<int>(area.x + area.width, width), y1 = std::min<int>(area.y + area.height, height);
    return CLIPAREA{static_cast<int16_t>(x0), static_cast<int16_t>(y0),
                    static_cast<uint16_t>(std::max(0, x1 - x0)), static_cast<uint16_t>(std::max(0, y1 - y0))};
}

// One axis of the clip: position against an area's origin and extent.
// Positions compare by the sign of their 16-bit difference, ends by their
// 16-bit sums without sign.
bool ClipAxis(uint16_t& pos, uint16_t& other, uint16_t& size, int16_t areaPos, uint16_t areaSize)
{
    const uint16_t origin = static_cast<uint16_t>(areaPos);
    // The near edge. With origin 0, pos -3 and size 10, d is 3: size falls to 7, pos becomes 0 and
    // other moves on by 3, so both images still refer to the same pixels.
    if (static_cast<int16_t>(static_cast<uint16_t>(pos - origin)) < 0) {
        const uint16_t d = static_cast<uint16_t>(origin - pos);
        if (size <= d)
            return false;
        size = static_cast<uint16_t>(size - d);
        other = static_cast<uint16_t>(other + d);
        pos = origin;
    }
    const uint16_t end = static_cast<uint16_t>(pos + size), areaEnd = static_cast<uint16_t>(origin + areaSize);
    // The far edge takes only size, since the start stays put. With pos 5, size 10 and an area
    // ending at 12, e is 3 and 7 remain. A start at or beyond the end makes e at least size, so
    // nothing is left.
    if (end > areaEnd) {
        const uint16_t e = static_cast<uint16_t>(end - areaEnd);
        if (size <= e)
            return false;
        size = static_cast<uint16_t>(size - e);
    }
    return true;
}

void CopyRun(uint16_t* destination, const uint16_t* source, int n)
{
    std::memcpy(destination, source, static_cast<size_t>(n) * 2);
}

// Blends by lookup, the two bytes of the pixel separately, and joins the halves with OR. For s =
// 0x1234 and d = 0x5678 it reads high[0x1256] and low[0x3478].
uint16_t AlphaPixel(const uint16_t* high, uint16_t s, uint16_t d)
{
    const uint16_t* low = high + 65536;
    return static_cast<uint16_t>(high[(s >> 8) * 256 + (d >> 8)] | low[(s & 0xFF) * 256 + (d & 0xFF)]);
}

// The run-length blit shared by every pixel rule: the rows of the clipped
// rectangle, each run clipped against the destination's area alone.
template <typename Rule>
void BlitRle(const IMAGE* source, IMAGE* destination, int16_t penStart, const CLIPAREA& area, Rule rule)
{
    ClipContext& c = gClipContext;
    const auto* data = static_cast<const uint8_t*>(source->surface);
    c.spriteWidth = source->width;
    c.destinationPitch = destination->width;
    const int left = area.x, right = area.x + area.width;
    // The offset table is used just for the first visible row. Later rows are reached by adding
    // lengths, which relies on rows lying back to back, as ValidateRle demands.
    const uint8_t* row = data + ReadU32(data + 4 * static_cast<size_t>(c.clipped.sy));
    uint16_t* out = static_cast<uint16_t*>(destination->surface) +
                    static_cast<ptrdiff_t>(c.clipped.dy) * c.destinationPitch;
    for (int r = 0; r < c.clipped.height; ++r) {
        c.rowLength = ReadU16(row);
        const uint8_t* word = row + 2;
        // The pen starts at the unclipped position because the words are decoded from the sprite's
        // first column. Starting at the clipped one would shift a sprite that hangs over the left
        // edge.
        int pen = penStart, counter = 0;
        c.rowCut = false;
        while (counter < c.spriteWidth && !c.rowCut) {
            const int n = static_cast<int16_t>(ReadU16(word));
            word += 2;
            if (n < 0) {
                // n is negative, so subtracting moves forward: a word of -4 skips four columns and
                // leaves the destination as it is.
                pen -= n;
                counter -= n;
                continue;
            }
            const auto* pixels = reinterpret_cast<const uint16_t*>(word);
            word += 2 * n;
            counter += n;
            // With pen -3, n 8 and left 0, start is 0 and end is 5: the rule gets five pixels,
            // beginning at the run's fourth.
            const int start = std::max(pen, left);
            int end = pen + n;
            if (end > right) {
                end = right;
                c.rowCut = true;
            }
            // A run wholly left or right of the area gives start >= end and must not reach the
            // rule, whose count would be zero or negative.
            if (start < end)
                rule(out + start, pixels + (start - pen), end - start);
            pen += n;
        }
        row += 2 + c.rowLength;
        out += c.destinationPitch;
    }
}

} // namespace

// Keeps the pointers without copying the tables, so the memory must stay valid as long as draws
// may use it.
void SetBlendTables(uint8_t* spare, uint8_t* alpha, int8_t* multiply)
{
    gTables = TableSet{spare, alpha, multiply};
}

// Writes result only on success; a caller must not read it after 0.
int ClipBlitRect(const CLIPAREA& source, const CLIPAREA& destination, const BLITRECT* rect, BLITRECT* result)
{
    BLITRECT r = *rect;
    // Sizes count as signed 16-bit values here, so 32768 and above are refused like zero.
    if (r.width == 0 || r.height == 0 || static_cast<int16_t>(r.width) < 0 || static_cast<int16_t>(r.height) < 0)
        return 0;
    auto dx = static_cast<uint16_t>(r.dx), dy = static_cast<uint16_t>(r.dy);
    // Each call passes the opposite position as other, so a cut on one side moves both. With sx 0,
    // dx -4 and width 10, the destination pass leaves sx 4, dx 0 and width 6. The later passes
    // only shrink the rectangle within what the source passes allowed.
    if (!ClipAxis(r.sx, dx, r.width, source.x, source.width) || !ClipAxis(r.sy, dy, r.height, source.y, source.height) ||
        !ClipAxis(dx, r.sx, r.width, destination.x, destination.width) ||
        !ClipAxis(dy, r.sy, r.height, destination.y, destination.height))
        return 0;
    r.dx = static_cast<int16_t>(dx);
    r.dy = static_cast<int16_t>(dy);
    *result = r;
    return 1;
}

// Uses the same bounded areas as BlitImage; if the two differed, this answer would no longer match
// the draw.
int BlitImageClips(const IMAGE* source, const IMAGE* destination, const BLITRECT* rect)
{
    BLITRECT clipped;
    return ClipBlitRect(Bounded(source->clip, source->width, source->height),
                        Bounded(destination->clip, destination->width, destination->height), rect, &clipped)
               ? -1
               : 0;
}

int BlitImage(const IMAGE* source, IMAGE* destination, const BLITRECT* rect)
{
    SavedClipContext saved;
    ClipContext& c = gClipContext;
    // Areas that reach past an image's pixels are cut to them, so that no
    // draw reads or writes outside the buffers.
    const CLIPAREA from = Bounded(source->clip, source->width, source->height);
    // Bounded by the destination's own size, and used twice: for the clip below and for cutting
    // individual runs.
    const CLIPAREA to = Bounded(destination->clip, destination->width, destination->height);
    if (!ClipBlitRect(from, to, rect, &c.clipped))
        return 0;
    if (source->kind == IMAGE_RLE) {
        // The low byte of effect picks the rule: 0 copies, 1 to 127 blend by table, and from 128
        // an odd value adds while an even one halves. So 0x80 is the half blend and 0x81 the add.
        const uint8_t level = static_cast<uint8_t>(source->effect & 0xFF);
        if (level == 0) {
            BlitRle(source, destination, rect->dx, to, CopyRun);
        } else if (level < 0x80) {
            if (gTables.alpha == nullptr) {
                BlitRle(source, destination, rect->dx, to, CopyRun);
            } else {
                // The table holds two levels; higher ones draw as the last.
                const int n = std::min<int>(level, kAlphaLevels);
                // Level 1 uses the first table, hence n - 1; level 0 has been handled above and
                // needs none.
                const auto* high = reinterpret_cast<const uint16_t*>(gTables.alpha + (n - 1) * kAlphaLevelBytes);
                BlitRle(source, destination, rect->dx, to, [high](uint16_t* d, const uint16_t* s, int count) {
                    for (int i = 0; i < count; ++i)
                        d[i] = AlphaPixel(high, s[i], d[i]);
                });
            }
        } else {
            BlitRle(source, destination, rect->dx, to, (level & 1) != 0 ? gAddBlit : gHalfBlit);
        }
        // Reports a draw whenever the clip left an area, even if the rows there hold nothing but
        // skips.
        return -1;
    }
    const auto* from16 = static_cast<const uint16_t*>(source->surface);
    auto* to16 = static_cast<uint16_t*>(destination->surface);
    // Copies row by row because the two pitches may differ. memmove keeps a row intact when its
    // source and destination pixels overlap, as they can within one surface.
    for (int y = 0; y < c.clipped.height; ++y)
        std::memmove(to16 + static_cast<ptrdiff_t>(c.clipped.dy + y) * destination->width + c.clipped.dx,
                     from16 + static_cast<ptrdiff_t>(c.clipped.sy + y) * source->width + c.clipped.sx,
                     static_cast<size_t>(c.clipped.width) * 2);
    return -1;
}

// ---- pixel rules -------------------------------------------------------

uint16_t HalfPixel(uint16_t s, uint16_t d)
{
    return static_cast<uint16_t>((s & d) + (((s ^ d) >> 1) & gHalfMask));
}

namespace {

// The saturating add on 16-bit lanes of any word width: channels without
// their top bits are added, the carries out of each channel found from the
// top bits, and a carried channel filled with ones.
template <typename Word>
Word AddWord(Word s, Word d, Word half, Word high, Word lowMask, bool rgb555)
{
    // With the top bits masked off, a channel's sum cannot spill into its neighbour. For five-bit
    // values 20 and 15 this gives 4 + 15 = 19.
    const Word sum = static_cast<Word>((s & half) + (d & half));
    // A channel overflows when at least two of its source top bit, destination top bit and
    // incoming carry are set. In the 20 + 15 case, the top bits of s and sum are set, so carry is
    // 16.
    const Word carry = static_cast<Word>(((s & d) | (sum & s) | (sum & d)) & high);
    // Finds the lowest bit of each overflowing channel. Five-bit channels need a shift by 4, a
    // six-bit green needs 5, so outside RGB555 both are made and lowMask keeps the right one.
    const Word low = rgb555 ? static_cast<Word>(carry >> 4) : static_cast<Word>(((carry >> 4) | (carry >> 5)) & lowMask);
    // Twice the carry less the low bit fills the channel: 32 - 1 = 31. For the topmost channel the
    // doubled carry leaves the word, and the wrapping subtraction still gives the right bits.
    // Without overflow, 20 + 9 gives 13 with the top bit put back, 29.
    return static_cast<Word>(sum | ((s | d) & high) | static_cast<Word>(static_cast<Word>(carry << 1) - low));
}

// Does pairs through word and an odd last pixel through pixel, so the two must agree bit for bit.
// Five pixels make two words and one single.
template <typename Pixel, typename Word>
void RunInWords(uint16_t* destination, const uint16_t* source, int n, Pixel pixel, Word word)
{
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        uint32_t s, d;
        // A run may start at an odd pixel, so the pair need not be aligned for a 32-bit access.
        std::memcpy(&s, source + i, 4);
        std::memcpy(&d, destination + i, 4);
        d = word(s, d);
        std::memcpy(destination + i, &d, 4);
    }
    for (; i < n; ++i)
        destination[i] = pixel(source[i], destination[i]);
}

} // namespace

uint16_t AddPixel(uint16_t s, uint16_t d)
{
    // The masks are 32 bits wide for the two-pixel form; the casts keep the half that one pixel
    // needs.
    return AddWord<uint16_t>(s, d, static_cast<uint16_t>(gHalfMask), static_cast<uint16_t>(gAddHighMask),
                             static_cast<uint16_t>(gAddLowMask), gIsRgb555 != 0);
}

void HalfRunPlain(uint16_t* destination, const uint16_t* source, int n)
{
    RunInWords(destination, source, n, HalfPixel, [](uint32_t s, uint32_t d) {
        // The mask must hold the pixel mask in both halves, since it also clears the bit that the
        // shift moves from the upper pixel into the lower one.
        return (s & d) + (((s ^ d) >> 1) & gHalfMask);
    });
}

void AddRunPlain(uint16_t* destination, const uint16_t* source, int n)
{
    RunInWords(destination, source, n, AddPixel, [](uint32_t s, uint32_t d) {
        return AddWord<uint32_t>(s, d, gHalfMask, gAddHighMask, gAddLowMask, gIsRgb555 != 0);
    });
}

#if defined(__SSE2__)

namespace {

template <typename Rule, typename Pixel>
void RunInRegisters(uint16_t* destination, const uint16_t* source, int n, Rule rule, Pixel pixel)
{
    int i = 0;
    // Eleven pixels take one register and leave three for the single-pixel loop; runs shorter than
    // eight use that loop alone. Loads and stores are the unaligned kind because a run can begin
    // at any pixel.
    for (; i + 8 <= n; i += 8) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), rule(s, d));
    }
    for (; i < n; ++i)
        destination[i] = pixel(source[i], destination[i]);
}

} // namespace

void HalfRunSimd(uint16_t* destination, const uint16_t* source, int n)
{
    // Repeats the two-pixel mask across the register, giving each 16-bit lane its own copy.
    const __m128i half = _mm_set1_epi32(static_cast<int>(gHalfMask));
    RunInRegisters(destination, source, n, [half](__m128i s, __m128i d) {
        return _mm_add_epi16(_mm_and_si128(s, d), _mm_and_si128(_mm_srli_epi16(_mm_xor_si128(s, d), 1), half));
    }, HalfPixel);
}

void AddRunSimd(uint16_t* destination, const uint16_t* source, int n)
{
    const __m128i half = _mm_set1_epi32(static_cast<int>(gHalfMask));
    const __m128i high = _mm_set1_epi32(static_cast<int>(gAddHighMask));
    const __m128i lowMask = _mm_set1_epi32(static_cast<int>(gAddLowMask));
    // The masks and the format flag are read once per run, before the loop.
    const bool rgb555 = gIsRgb555 != 0;
    RunInRegisters(destination, source, n, [=](__m128i s, __m128i d) {
        const __m128i sum = _mm_add_epi16(_mm_and_si128(s, half), _mm_and_si128(d, half));
        const __m128i majority =
            _mm_or_si128(_mm_and_si128(s, d), _mm_or_si128(_mm_and_si128(sum, s), _mm_and_si128(sum, d)));
        const __m128i carry = _mm_and_si128(majority, high);
        const __m128i low = rgb555 ? _mm_srli_epi16(carry, 4)
                                   : _mm_and_si128(_mm_or_si128(_mm_srli_epi16(carry, 4), _mm_srli_epi16(carry, 5)),
                                                   lowMask);
        // The same fill as in AddWord. Shift and subtraction stay within 16-bit lanes, so a carry
        // out of a pixel's top channel cannot touch the next pixel.
        const __m128i fill = _mm_sub_epi16(_mm_slli_epi16(carry, 1), low);
        return _mm_or_si128(_mm_or_si128(sum, _mm_and_si128(_mm_or_si128(s, d), high)), fill);
    }, AddPixel);
}

#else

// Without SSE2 the names still exist, so ChooseBlendRoutines needs no condition of its own.
void HalfRunSimd(uint16_t* destination, const uint16_t* source, int n)
{
    HalfRunPlain(destination, source, n);
}

void AddRunSimd(uint16_t* destination, const uint16_t* source, int n)
{
    AddRunPlain(destination, source, n);
}

#endif

void ChooseBlendRoutines(bool simd)
{
    gHalfBlit = simd ? HalfRunSimd : HalfRunPlain;
    gAddBlit = simd ? AddRunSimd : AddRunPlain;
}

// ---- outlines ----------------------------------------------------------

namespace {

// A horizontal (vertical when vertical is set) line from a to b at c,
// clipped to the area: both ends outside on one side draw nothing, an
// outside end moves onto the edge.
template <typename Plot>
void ClippedLine(bool vertical, int a, int b, int c, const CLIPAREA& area, Plot plot)
{
    // Both limits are inclusive. An empty area puts the maximum below the minimum, and then
    // nothing is plotted.
    const int minAlong = vertical ? area.y : area.x, maxAlong = minAlong + (vertical ? area.height : area.width) - 1;
    const int minAcross = vertical ? area.x : area.y, maxAcross = minAcross + (vertical ? area.width : area.height) - 1;
    if (c < minAcross || c > maxAcross)
        return;
    a = std::max(a, minAlong);
    b = std::min(b, maxAlong);
    for (int i = a; i <= b; ++i)
        vertical ? plot(c, i) : plot(i, c);
}

} // namespace

void DrawRectOutline(IMAGE* view, uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint32_t colour, int mode)
{
    if (mode != 0 && mode != 1)
        return;
    const CLIPAREA area = Bounded(view->clip, view->width, view->height);
    auto* pixels = static_cast<uint16_t*>(view->surface);
    const auto value = static_cast<uint16_t>(colour);
    auto plot = [&](int x, int y) {
        uint16_t& p = pixels[static_cast<ptrdiff_t>(y) * view->width + x];
        p = mode == 0 ? value : static_cast<uint16_t>(p ^ value);
    };
    // Top, left, bottom, right; every pixel of the outline is touched once,
    // so that an XOR outline drawn twice restores the picture.
    ClippedLine(false, x0, x1, y0, area, plot);
    // The sides leave out the corner rows, which the horizontal lines own: for y0 = 2 and y1 = 5
    // they cover rows 3 and 4.
    ClippedLine(true, y0 + 1, y1 - 1, x0, area, plot);
    // In an outline one row high, top and bottom coincide; drawing both would cancel an XOR. The
    // column test below does the same for width.
    if (y1 != y0)
        ClippedLine(false, x0, x1, y1, area, plot);
    if (x1 != x0)
        ClippedLine(true, y0 + 1, y1 - 1, x1, area, plot);
}

void DrawFrameRect(IMAGE* image, uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint32_t colour, int mode)
{
    // The view is a separate block to be freed here, while the unlock takes the image itself. A
    // failed lock leaves neither to do.
    IMAGE* view = LockImage(image);
    if (view == nullptr)
        return;
    DrawRectOutline(view, x0, y0, x1, y1, colour, mode);
    UnlockImage(image);
    MemFree(view);
}

// ---- PCX lines ---------------------------------------------------------

const uint8_t* DecodePcxLine(const uint8_t* source, const uint8_t* end, uint8_t* destination, uint32_t count,
                             const uint8_t* table)
{
    uint32_t written = 0;
    while (written < count) {
        if (source >= end)
            return nullptr;
        const uint8_t b = *source++;
        // Bytes below 0xC0 are single pixels. From there up, the low six bits count copies of the
        // next byte: 0xC5 0x12 writes table[0x12] five times. That next byte can have any value,
        // so table needs 256 entries.
        if (b < 0xC0) {
            destination[written++] = table[b];
            continue;
        }
        if (source >= end)
            return nullptr;
        const uint32_t run = b & 0x3Fu;
        const uint8_t value = table[*source++];
        // Both bytes of the overlong run are already consumed, and the rest of the line keeps its
        // old contents. With 8 of 10 written and a run of 5, the last two stay untouched.
        if (run > count - written)
            break;
        std::memset(destination + written, value, run);
        written += run;
    }
    return source;
}

// ---- run-length data ---------------------------------------------------

namespace {

// Walks the rows of run-length data, calling run(pixels, n) for each run;
// false as soon as anything lies outside the data.
template <typename Run>
bool WalkRle(const uint8_t* data, size_t size, int width, int height, Run run)
{
    // Dividing size, rather than multiplying height, checks that the offset table fits without
    // overflow.
    if (width <= 0 || height <= 0 || size / 4 < static_cast<size_t>(height))
        return false;
    size_t at = ReadU32(data);
    for (int r = 0; r < height; ++r) {
        // Each offset must equal the end of the row before it. Even offsets keep the pixels on
        // 16-bit steps, and the length word must fit before it is read.
        if (ReadU32(data + 4 * static_cast<size_t>(r)) != at || at % 2 != 0 || at + 2 > size)
            return false;
        const size_t length = ReadU16(data + at);
        const size_t rowEnd = at + 2 + length;
        if (rowEnd > size)
            return false;
        size_t word = at + 2;
        int counter = 0;
        while (counter < width) {
            if (word + 2 > rowEnd)
                return false;
            const int n = static_cast<int16_t>(ReadU16(data + word));
            word += 2;
            if (n < 0) {
                counter -= n;
                continue;
            }
            if (word + 2 * static_cast<size_t>(n) > rowEnd)
                return false;
            // The callback gets a byte offset from data. It runs before the rest of the row is
            // checked, so a walk that fails later has already reported earlier runs.
            run(word, n);
            word += 2 * static_cast<size_t>(n);
            counter += n;
        }
        // The last word may overshoot: at width 10, a skip of 4 and a run of 6 pass, a run of 7
        // does not.
        if (counter != width)
            return false;
        at = rowEnd;
    }
    return true;
}

} // namespace

bool ValidateRle(const uint8_t* data, size_t size, int width, int height)
{
    return WalkRle(data, size, width, height, [](size_t, int) {});
}

void ConvertRleToNative(uint8_t* data, int width, int height)
{
    // SIZE_MAX switches the size checks off, so the data must already be valid. Only pixels are
    // rewritten, never control words, which lets the walk go on over data being changed. A second
    // call would convert the pixels again.
    WalkRle(data, SIZE_MAX, width, height, [data](size_t at, int n) {
        for (int i = 0; i < n; ++i) {
            uint8_t* p = data + at + 2 * static_cast<size_t>(i);
            const uint16_t v = FileToNative(ReadU16(p));
            std::memcpy(p, &v, 2);
        }
    });
}

// r must be a row of the sprite, as it indexes the offset table directly. When the result is
// false, first and last are not written.
bool RleRowSpan(const uint8_t* data, int width, int r, int* first, int* last)
{
    const uint8_t* row = data + ReadU32(data + 4 * static_cast<size_t>(r));
    const uint8_t* word = row + 2;
    const uint8_t* end = word + ReadU16(row);
    bool any = false;
    for (int counter = 0; counter < width && word + 2 <= end;) {
        const int n = static_cast<int16_t>(ReadU16(word));
        word += 2;
        if (n < 0) {
            counter -= n;
            continue;
        }
        // A run of zero pixels draws nothing and must not mark a column. Skip 3, run 4, skip 2,
        // run 1 gives first 3 and last 9.
        if (n > 0) {
            if (!any)
                *first = counter;
            *last = counter + n - 1;
            any = true;
        }
        word += 2 * static_cast<size_t>(n);
        counter += n;
    }
    return any;
}
