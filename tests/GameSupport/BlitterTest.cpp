/*
 * Checks drawing on 16-bit images that live in plain vectors: clipping, the half and add blends,
 * opaque copies, run-length sprites and outlines, and also the decoding of a PCX line. BlitImage
 * works on pictures small enough to follow by hand, while the arithmetic of ClipBlitRect is tested
 * by itself as well. The blends are checked against each other in three forms: the rule for one
 * pixel, the plain run and the SIMD run. The BlitterTest cases are parameterised and repeat for
 * the 5-5-5 and the 5-6-5 pixel layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DataBuilder/Pictures.h"
#include "GameSupport/Blitter.h"
#include "Support/PixelFixture.h"

namespace {

using TestSupport::PixelFixture;

// A memory image over pixels, with a clip area of the whole image.
IMAGE View(std::vector<uint16_t>& pixels, uint16_t width, uint16_t height, uint16_t kind = IMAGE_OPAQUE)
{
    // The image only points at the pixels, so the vector must outlive it and must not be resized
    // meanwhile. Fields not set here are zero, which leaves the effect off.
    IMAGE image{};
    image.width = width;
    image.height = height;
    image.surface = pixels.data();
    image.kind = kind;
    image.clip = CLIPAREA{0, 0, width, height};
    return image;
}

TEST(ClipBlitRect, TheSixteenBitRules)
{
    // A clip area is given as left, top, width and height, a rectangle as source x and y,
    // destination x and y, width and height. Cutting on one side moves the other along: with the
    // destination at -20, 20 columns go, so the source moves from 10 to 30 and the width falls
    // from 50 to 30.
    struct Case {
        const char* what;
        CLIPAREA source, destination;
        BLITRECT rect;
        int kept;
        BLITRECT result;
    };
    const CLIPAREA big{0, 0, 100, 100}, screen{0, 0, 640, 480};
    const Case cases[] = {
        {"inside", big, screen, {1, 2, 3, 4, 5, 6}, 1, {1, 2, 3, 4, 5, 6}},
        {"width 0", big, screen, {0, 0, 0, 0, 0, 5}, 0, {}},
        {"negative height", big, screen, {0, 0, 0, 0, 5, 0x8000}, 0, {}},
        {"left of the destination", big, screen, {10, 0, -20, 0, 50, 10}, 1, {30, 0, 0, 0, 30, 10}},
        {"wholly left", big, screen, {10, 0, -60, 0, 50, 10}, 0, {}},
        {"past the right", big, screen, {0, 0, 630, 0, 20, 10}, 1, {0, 0, 630, 0, 10, 10}},
        {"above and below", big, {0, 10, 640, 20}, {0, 0, 0, 5, 10, 40}, 1, {0, 5, 0, 10, 10, 20}},
        {"source left of its area", {10, 10, 20, 20}, screen, {5, 12, 100, 100, 10, 4}, 1, {10, 12, 105, 100, 5, 4}},
        {"source past its area", {10, 10, 20, 20}, screen, {25, 10, 0, 0, 10, 30}, 1, {25, 10, 0, 0, 5, 20}},
        {"source beyond its area", {10, 10, 20, 20}, screen, {30, 10, 0, 0, 10, 10}, 0, {}},
        // 0xFFF0 is left of 0 by the sign of the 16-bit difference.
        {"destination far left", big, screen, {0, 0, -16, 0, 20, 1}, 1, {16, 0, 0, 0, 4, 1}},
        {"destination wholly below", big, screen, {0, 0, 0, 480, 5, 5}, 0, {}},
    };
    for (const Case& c : cases) {
        BLITRECT out{};
        ASSERT_EQ(ClipBlitRect(c.source, c.destination, &c.rect, &out), c.kept) << c.what;
        // When nothing is left the output has no meaning, so it is compared only for a rectangle
        // that was kept.
        if (c.kept) {
            EXPECT_EQ(out.sx, c.result.sx) << c.what;
            EXPECT_EQ(out.sy, c.result.sy) << c.what;
            EXPECT_EQ(out.dx, c.result.dx) << c.what;
            EXPECT_EQ(out.dy, c.result.dy) << c.what;
            EXPECT_EQ(out.width, c.result.width) << c.what;
            EXPECT_EQ(out.height, c.result.height) << c.what;
        }
    }
}

class BlitterTest : public PixelFixture {};

TEST_P(BlitterTest, PixelRules)
{
    if (Is555()) {
        EXPECT_EQ(AddPixel(0x4208, 0x4208), 0x7FF0);  // (16,16,8) twice: (31,31,16)
        // Each channel is halved by itself, 31 to 15; no bit may slip from one channel into its
        // neighbour.
        EXPECT_EQ(HalfPixel(0x7FFF, 0), 0x3DEF);
        // Red is full and stays at 31, while green and blue still go up by one.
        EXPECT_EQ(AddPixel(0x7C00, 0x0421), 0x7C21);
    } else {
        EXPECT_EQ(HalfPixel(0xFFFF, 0), 0x7BEF);
        EXPECT_EQ(AddPixel(0x07E0, 0x0020), 0x07E0);  // green saturates at 63
        EXPECT_EQ(AddPixel(0x8410, 0x8410), 0xFFFF);
        // The channels are 1, 2 and 1 and simply double: nothing reaches its maximum, so this
        // shows the plain sum.
        EXPECT_EQ(AddPixel(0x0841, 0x0841), 0x1082);
    }
    // Every channel: floor of the mean, and the sum capped at its maximum.
    const int greenBits = Is555() ? 5 : 6, redShift = Is555() ? 10 : 11;
    for (int a = 0; a < 32; a += 3)
        for (int b = 0; b < 32; b += 5) {
            // Gives all channels the same level. Green has twice the range in 5-6-5, so the level
            // is doubled there: 30 becomes 60 of 63.
            const auto pixel = [&](int v) {
                const int g = greenBits == 6 ? v * 2 : v;
                return static_cast<uint16_t>((v << redShift) | (g << 5) | v);
            };
            const uint16_t s = pixel(a), d = pixel(b);
            const int maxGreen = (1 << greenBits) - 1;
            const int ga = greenBits == 6 ? a * 2 : a, gb = greenBits == 6 ? b * 2 : b;
            const uint16_t half = static_cast<uint16_t>((((a + b) / 2) << redShift) | (((ga + gb) / 2) << 5) | ((a + b) / 2));
            const uint16_t sum = static_cast<uint16_t>((std::min(a + b, 31) << redShift) |
                                                       (std::min(ga + gb, maxGreen) << 5) | std::min(a + b, 31));
            ASSERT_EQ(HalfPixel(s, d), half) << a << " " << b;
            ASSERT_EQ(AddPixel(s, d), sum) << a << " " << b;
        }
}

TEST_P(BlitterTest, SimdAndPlainRunsGiveTheSamePixels)
{
    // Longer than a run can reach, 7 + 9 = 16 pixels. Whole vectors are compared below, so a SIMD
    // run that writes past its end shows up as well.
    std::vector<uint16_t> source(32), background(32);  // widths up to 9 from offsets up to 7
    uint32_t seed = 12345;
    auto next = [&]() { return static_cast<uint16_t>((seed = seed * 1103515245u + 12345u) >> 12); };
    // The plain version stands first in each pair, and the check against the single-pixel rule
    // relies on that to know which blend it is looking at.
    const RunBlend pairs[2][2] = {{HalfRunPlain, HalfRunSimd}, {AddRunPlain, AddRunSimd}};
    for (int round = 0; round < 20; ++round) {
        for (size_t i = 0; i < source.size(); ++i) {
            source[i] = next();
            background[i] = next();
        }
        // Eight pixels fill 16 bytes, so the starts 0 to 7 give each alignment within such a
        // block, for source and destination independently. The widths 1 to 9 cover runs shorter
        // than a block, exactly one, and one with a pixel over.
        for (const auto& pair : pairs)
            for (int width = 1; width <= 9; ++width)
                for (int start = 0; start < 8; ++start)
                    for (int from = 0; from < 8; ++from) {
                        std::vector<uint16_t> plain = background, simd = background;
                        pair[0](plain.data() + start, source.data() + from, width);
                        pair[1](simd.data() + start, source.data() + from, width);
                        ASSERT_EQ(plain, simd) << "width " << width << " start " << start << " from " << from;
                        // Also against the single-pixel rule.
                        for (int i = 0; i < width; ++i) {
                            const uint16_t s = source[from + i], d = background[start + i];
                            ASSERT_EQ(plain[start + i], pair[0] == HalfRunPlain ? HalfPixel(s, d) : AddPixel(s, d));
                        }
                    }
    }
}

TEST_P(BlitterTest, OpaqueCopyKeepsEachImagesPitch)
{
    std::vector<uint16_t> from(5 * 3), to(7 * 4, 0);
    // Each pixel holds its own position plus 100, so a value found in the destination tells where
    // it came from.
    for (size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<uint16_t>(100 + i);
    IMAGE source = View(from, 5, 3), destination = View(to, 7, 4);
    // A width of 0 leaves nothing to draw and is answered with 0; a blit that draws answers -1.
    const BLITRECT zero{0, 0, 0, 0, 0, 2};
    EXPECT_EQ(BlitImage(&source, &destination, &zero), 0);
    // Source pixel (1,1) is 100 + 5 + 1 = 106 and goes to (5,2). The next row down is 111, five
    // further on, while the destination moves on by seven: mixing up the two widths would give
    // wrong values here.
    const BLITRECT rect{1, 1, 5, 2, 4, 2};
    EXPECT_EQ(BlitImage(&source, &destination, &rect), -1);
    // Clipped to width 2 by the destination's right edge.
    EXPECT_EQ(to[2 * 7 + 5], 106);
    EXPECT_EQ(to[2 * 7 + 6], 107);
    EXPECT_EQ(to[3 * 7 + 5], 111);
    EXPECT_EQ(to[2 * 7 + 4], 0);
}

// One run-length row of a 10-pixel sprite: skip 3, run 2, skip 5.
std::vector<uint8_t> RowOfTwo(uint16_t a, uint16_t b)
{
    using DataBuilder::kFileWhite;
    // The white of the picture file stands for transparent and is coded as a skip, so the two
    // values must not be that white themselves.
    return DataBuilder::EncodeRle(10, 1, {kFileWhite, kFileWhite, kFileWhite, a, b, kFileWhite, kFileWhite, kFileWhite,
                                          kFileWhite, kFileWhite});
}

// A run-length sprite of w x h pixels over the coded rows in data.
IMAGE RunLengthSprite(std::vector<uint8_t>& data, uint16_t w, uint16_t h)
{
    IMAGE sprite{};
    sprite.width = w;
    sprite.height = h;
    sprite.surface = data.data();
    sprite.kind = IMAGE_RLE;
    sprite.clip = CLIPAREA{0, 0, w, h};
    return sprite;
}

TEST_P(BlitterTest, RunLengthRowsClipAtBothEdges)
{
    std::vector<uint8_t> data = RowOfTwo(0x0011, 0x0022);
    // The drawing follows the counts in the data, so data is checked before it is drawn.
    ASSERT_TRUE(ValidateRle(data.data(), data.size(), 10, 1));
    IMAGE sprite = RunLengthSprite(data, 10, 1);
    struct Case {
        int16_t x;
        std::vector<uint16_t> row;
    };
    // The two pixels lie in columns 3 and 4 of the sprite. At x -4 they fall on -1 and 0, at x 2
    // on 5 and 6, and the destination has columns 0 to 5.
    const Case cases[] = {
        {-4, {0x22, 0, 0, 0, 0, 0}},     // the run's first pixel (pen -1) is cut
        {0, {0, 0, 0, 0x11, 0x22, 0}},   //
        {2, {0, 0, 0, 0, 0, 0x11}},      // cut at the right edge
        {-5, {0, 0, 0, 0, 0, 0}},        // wholly left
        {4, {0, 0, 0, 0, 0, 0}},         // wholly right
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> to(6, 0);
        IMAGE destination = View(to, 6, 1);
        const BLITRECT rect{0, 0, c.x, 0, 10, 1};
        BlitImage(&sprite, &destination, &rect);
        EXPECT_EQ(to, c.row) << "x " << c.x;
    }
    // A clip area inside the image narrows it the same way.
    std::vector<uint16_t> to(6, 0);
    IMAGE destination = View(to, 6, 1);
    // Columns 4 and 5 are open, so the pixel at 3 is cut even though it lies inside the image.
    destination.clip = CLIPAREA{4, 0, 2, 1};
    const BLITRECT rect{0, 0, 0, 0, 10, 1};
    BlitImage(&sprite, &destination, &rect);
    EXPECT_EQ(to, (std::vector<uint16_t>{0, 0, 0, 0, 0x22, 0}));
}

TEST_P(BlitterTest, RunLengthEffects)
{
    const uint16_t s = Is555() ? 0x4208 : 0x8410, d = Is555() ? 0x4208 : 0x8410;
    std::vector<uint8_t> data = RowOfTwo(s, s);
    IMAGE sprite = RunLengthSprite(data, 10, 1);
    const uint16_t* high1 = reinterpret_cast<const uint16_t*>(gAlphaTable);
    const uint16_t* high2 = reinterpret_cast<const uint16_t*>(gAlphaTable + kAlphaLevelBytes);
    // A level is two tables of 65,536 entries, one for the high bytes of the two pixels and one
    // for the low bytes, each indexed by source byte * 256 + destination byte. The two results are
    // joined with OR.
    auto alpha = [&](const uint16_t* high) {
        return static_cast<uint16_t>(high[(s >> 8) * 256 + (d >> 8)] | high[65536 + (s & 0xFF) * 256 + (d & 0xFF)]);
    };
    struct Case {
        int16_t effect;
        uint16_t expected;
    };
    // Small values choose a level of the alpha table. 0x82 draws like the half blend and 0xFF like
    // the add blend, and 3 and 127 both fall back to level 2, so no value below 0x80 reads beyond
    // the table.
    const Case cases[] = {
        {0, s},
        {EFFECT_HALF, HalfPixel(s, d)},
        {0x82, HalfPixel(s, d)},
        {EFFECT_ADD, AddPixel(s, d)},
        {0xFF, AddPixel(s, d)},
        {1, alpha(high1)},
        {2, alpha(high2)},
        {3, alpha(high2)},    // levels past the table draw as its last
        {127, alpha(high2)},
    };
    for (const Case& c : cases) {
        sprite.effect = c.effect;
        std::vector<uint16_t> to(10, d);
        IMAGE destination = View(to, 10, 1);
        const BLITRECT rect{0, 0, 0, 0, 10, 1};
        BlitImage(&sprite, &destination, &rect);
        EXPECT_EQ(to[3], c.expected) << "effect " << c.effect;
        // The pixel beside the run is a skipped one and must keep the background whatever the
        // effect.
        EXPECT_EQ(to[2], d) << "effect " << c.effect;
    }
}

TEST_P(BlitterTest, RunLengthRowsStartAtTheClippedRow)
{
    using DataBuilder::kFileWhite;
    const std::vector<uint16_t> picture = {1, 2, kFileWhite, 4, 5, 6, kFileWhite, kFileWhite, 9};
    std::vector<uint8_t> data = DataBuilder::EncodeRle(3, 3, picture);
    IMAGE sprite = RunLengthSprite(data, 3, 3);
    std::vector<uint16_t> to(3 * 2, 0);
    IMAGE destination = View(to, 3, 2);
    // The sprite starts one row above the image, so its first row is cut and drawing has to begin
    // with row 1. Rows differ in length once coded, which is why the start must be looked up and
    // not computed from the width.
    const BLITRECT rect{0, 0, 0, -1, 3, 3};
    BlitImage(&sprite, &destination, &rect);
    EXPECT_EQ(to, (std::vector<uint16_t>{4, 5, 6, 0, 0, 9}));
}

TEST(RunLengthData, DamagedRowsAreRefused)
{
    const std::vector<uint8_t> good = RowOfTwo(1, 2);  // offset 4, length 12
    ASSERT_TRUE(ValidateRle(good.data(), good.size(), 10, 1));
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        size_t size;
        int width, height;
    };
    // Each case changes one byte or gives a wrong size. Writing 4 at position 0 changes nothing,
    // since the offset is 4 already; those cases test the size, width or height alone. The counts
    // 3 + 2 + 5 must add up to the width exactly, so both 9 and 11 are refused.
    const Case cases[] = {
        {"truncated", 0, 4, good.size() - 1, 10, 1},
        {"row table past the data", 0, 200, good.size(), 10, 1},
        {"odd row offset", 0, 5, good.size(), 10, 1},
        {"row length past the data", 4, 40, good.size(), 10, 1},
        {"run past its row", 8, 9, good.size(), 10, 1},
        {"words short of the width", 0, 4, good.size(), 11, 1},
        {"words past the width", 0, 4, good.size(), 9, 1},
        {"more rows than the table", 0, 4, good.size(), 10, 5},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(ValidateRle(bad.data(), c.size, c.width, c.height)) << c.what;
    }
}

TEST_P(BlitterTest, OutlinesSetOrXorEachPixelOnce)
{
    std::vector<uint16_t> pixels(8 * 6);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint16_t>(i * 3);
    const std::vector<uint16_t> before = pixels;
    IMAGE view = View(pixels, 8, 6);
    // A mode of 2 draws nothing; 1 is XOR and 0 sets the colour.
    DrawRectOutline(&view, 1, 1, 5, 4, 0xFFFF, 2);
    EXPECT_EQ(pixels, before);
    // XOR: every outline pixel changes, corners included, and twice
    // restores the picture; also clipped and on one-pixel-wide boxes.
    for (auto [x0, y0, x1, y1] : {std::array<uint16_t, 4>{1, 1, 5, 4}, {2, 2, 2, 5}, {0, 3, 7, 3}, {6, 4, 9, 9}}) {
        DrawRectOutline(&view, x0, y0, x1, y1, 0x0F0F, 1);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool edge = (x >= x0 && x <= x1 && (y == y0 || y == y1)) ||
                                  (y >= y0 && y <= y1 && (x == x0 || x == x1));
                ASSERT_EQ(pixels[y * 8 + x] != before[y * 8 + x], edge) << x << "," << y;
            }
        DrawRectOutline(&view, x0, y0, x1, y1, 0x0F0F, 1);
        ASSERT_EQ(pixels, before);
    }
    DrawRectOutline(&view, 1, 1, 5, 4, 0x1234, 0);
    EXPECT_EQ(pixels[1 * 8 + 1], 0x1234);
    EXPECT_EQ(pixels[4 * 8 + 5], 0x1234);
    // The inside of the box is left as it was: an outline, not a filled area.
    EXPECT_EQ(pixels[2 * 8 + 2], before[2 * 8 + 2]);
}

// Without this the parameterised tests above would not run at all. Tests of BlitterTest added
// later are covered too.
INSTANTIATE_BOTH_FORMATS(BlitterTest);

TEST(PcxLine, RunsAndLiteralsAndDamagedData)
{
    uint8_t table[256];
    // Maps each value to itself, so the output shows the decoded bytes directly.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(i);
    struct Case {
        const char* what;
        std::vector<uint8_t> in;
        uint32_t count;
        std::vector<uint8_t> out;
        ptrdiff_t used;  // -1: the data ends first
    };
    // A byte with its two top bits set is a run, and the lower six bits are the count: 0xC2 is
    // two. A value from 0xC0 up therefore has to be written as a run of one. The run of five with
    // two pixels left is dropped whole, not shortened, yet its two bytes count as used.
    const Case cases[] = {
        {"run of two", {0xC2, 5}, 2, {5, 5}, 2},
        {"literals", {1, 2, 3}, 3, {1, 2, 3}, 3},
        {"run past the line is dropped", {7, 0xC5, 9, 1}, 3, {7, 0, 0}, 3},
        {"high value through a run", {0xC1, 0xD0, 4}, 2, {0xD0, 4}, 3},
        {"data ends", {1}, 2, {}, -1},
        {"data ends in a run", {0xC3}, 2, {}, -1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out(c.count, 0);
        const uint8_t* end = DecodePcxLine(c.in.data(), c.in.data() + c.in.size(), out.data(), c.count, table);
        if (c.used < 0) {
            EXPECT_EQ(end, nullptr) << c.what;
            // With no end position the line is incomplete, so what was written to the output is
            // not compared.
            continue;
        }
        ASSERT_NE(end, nullptr) << c.what;
        EXPECT_EQ(end - c.in.data(), c.used) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
    }
}

} // namespace
