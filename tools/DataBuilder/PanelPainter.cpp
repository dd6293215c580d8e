/*
 * Draws boxes, discs, triangles and labels pixel by pixel into a 15-bit picture, and works out
 * colours on which words can be read. The shapes and the text end in Set, which drops what falls
 * outside the picture, so callers may draw over its edges. Pure white stands for transparent:
 * Paste leaves it out, and the colour helpers step aside from it. Keyed and RunLength hand the
 * finished pixels to the entry builders.
 */
#include "DataBuilder/PanelPainter.h"

#include <algorithm>
#include <cmath>

#include "DataBuilder/FontBuilder.h"

namespace DataBuilder {

namespace {

// The default fonts' glyphs, converted once per process; empty when the
// font source cannot be read (labels are then left out).
const std::vector<FontGlyph>& Glyphs(bool bold)
{
    // Both weights are converted at the first call, whichever is asked for, and the references
    // handed out stay good because the tables are static.
    static const std::vector<FontGlyph> plain = DefaultFontGlyphs(false);
    static const std::vector<FontGlyph> heavy = DefaultFontGlyphs(true);
    return bold ? heavy : plain;
}

const FontGlyph* GlyphOf(char c, bool bold)
{
    const std::vector<FontGlyph>& glyphs = Glyphs(bold);
    // Through uint8_t, since a plain char may be signed and a byte above 127 would become a
    // negative index.
    const auto code = static_cast<uint8_t>(c);
    return code < glyphs.size() ? &glyphs[code] : nullptr;
}

} // namespace

uint16_t ShadeColour(uint16_t colour, double factor)
{
    // Below 1 a channel shrinks towards 0; above 1 it covers that share of its way to 31. Channel
    // 11 at factor 1.12 gives 11 + 20 * 0.12 = 13.4, so 13.
    auto channel = [&](int shift) {
        const double v = (colour >> shift) & 31;
        const double out = factor <= 1.0 ? v * factor : v + (31 - v) * (factor - 1.0);
        return std::clamp(static_cast<int>(out + 0.5), 0, 31);
    };
    const uint16_t shaded = FileRgb(channel(10), channel(5), channel(0));
    return shaded == kFileWhite ? FileRgb(31, 31, 30) : shaded;
}

namespace {

double FileLuminance(uint16_t colour)
{
    auto linear = [&](int shift) {
        const int v = (colour >> shift) & 31;
        // Repeating the top bits widens five bits to eight, so that 31 becomes exactly 255 and 0
        // stays 0.
        const double s = ((v << 3) | (v >> 2)) / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(10) + 0.7152 * linear(5) + 0.0722 * linear(0);
}

} // namespace

uint16_t BrightColour(uint16_t colour)
{
    const int r = (colour >> 10) & 31, g = (colour >> 5) & 31, b = colour & 31;
    // The 1 keeps black from dividing by zero. Channels (5, 19, 8) have top 19 and become (8, 31,
    // 13), rounded by the added top / 2.
    const int top = std::max({r, g, b, 1});
    auto scaled = [&](int v) { return (v * 31 + top / 2) / top; };
    const uint16_t bright = FileRgb(scaled(r), scaled(g), scaled(b));
    return bright == kFileWhite ? FileRgb(31, 31, 30) : bright;
}

double FileContrast(uint16_t a, uint16_t b)
{
    const double la = FileLuminance(a), lb = FileLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint16_t GroundFor(uint16_t colour, uint16_t ink, double ratio)
{
    // Ink and colour of equal luminance count as not lighter, so the ground then goes darker.
    const bool lighter = FileLuminance(ink) < FileLuminance(colour);
    for (int step = 0; step <= 20; ++step) {
        const uint16_t ground = ShadeColour(colour, lighter ? 1.0 + 0.05 * step : 1.0 - 0.05 * step);
        if (FileContrast(ground, ink) >= ratio)
            return ground;
    }
    // The end of the way, near-white or black, serves when no step reached ratio; a middling ink
    // may still read below ratio on it.
    return ShadeColour(colour, lighter ? 2.0 : 0.0);
}

// Neither size may be negative: the cast to size_t would turn it into a huge count.
Painter::Painter(int width, int height, uint16_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill)
{
}

void Painter::Set(int x, int y, uint16_t colour)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Painter::Box(int x, int y, int width, int height, uint16_t colour)
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            Set(column, row, colour);
}

void Painter::Frame(int x, int y, int width, int height, uint16_t colour)
{
    Box(x, y, width, 1, colour);
    Box(x, y + height - 1, width, 1, colour);
    Box(x, y, 1, height, colour);
    Box(x + width - 1, y, 1, height, colour);
}

void Painter::Panel(int x, int y, int width, int height, uint16_t fill, uint16_t rim)
{
    Box(x, y, width, height, fill);
    Frame(x, y, width, height, rim);
    // Corners run top left, top right, bottom left, bottom right. They are written last and as the
    // transparent white, so they erase what was there before the panel.
    for (int corner = 0; corner < 4; ++corner)
        Set(corner % 2 == 0 ? x : x + width - 1, corner < 2 ? y : y + height - 1, kFileWhite);
}

void Painter::Disc(double cx, double cy, double r, uint16_t colour)
{
    // The test below squares r, so a negative radius draws like a positive one; the bounds need
    // its absolute value to agree.
    const double ar = std::abs(r);
    const PixelSpan xs = SpanOf(cx - ar, cx + ar, width_), ys = SpanOf(cy - ar, cy + ar, height_);
    for (int y = ys.first; y < ys.last; ++y)
        for (int x = xs.first; x < xs.last; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r)
                Set(x, y, colour);
        }
}

void Painter::Triangle(double x0, double y0, double x1, double y1, double x2, double y2, uint16_t colour)
{
    auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // Only the pixels within the corners' bounds can be inside, unless the
    // corners lie on one line: then the whole line counts, as it always has.
    PixelSpan xs{0, width_}, ys{0, height_};
    if (side(x0, y0, x1, y1, x2, y2) != 0) {
        xs = SpanOf(std::min({x0, x1, x2}), std::max({x0, x1, x2}), width_);
        ys = SpanOf(std::min({y0, y1, y2}), std::max({y0, y1, y2}), height_);
    }
    for (int y = ys.first; y < ys.last; ++y)
        for (int x = xs.first; x < xs.last; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double a = side(x0, y0, x1, y1, px, py), b = side(x1, y1, x2, y2, px, py),
                         c = side(x2, y2, x0, y0, px, py);
            // Either sign will do, so the corners may come in either turning direction. Centres
            // right on an edge count, so two triangles sharing an edge leave no seam.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0))
                Set(x, y, colour);
        }
}

void Painter::Paste(const Painter& other, int x, int y)
{
    for (int row = 0; row < other.height_; ++row)
        for (int column = 0; column < other.width_; ++column)
            if (other.At(column, row) != kFileWhite)
                Set(x + column, y + row, other.At(column, row));
}

int Painter::Text(int x, int y, std::string_view text, uint16_t colour, bool bold, int scale)
{
    for (char c : text) {
        const FontGlyph* g = GlyphOf(c, bold);
        if (g == nullptr)
            continue;
        for (int row = 0; row < g->height; ++row)
            for (int column = 0; column < g->width; ++column)
                if (g->bytes[static_cast<size_t>(row) * g->width + column] != 0xFF)
                    Box(x + column * scale, y + row * scale, scale, scale, colour);
        x += g->width * scale;
    }
    return x;
}

int Painter::OutlinedText(int x, int y, std::string_view text, uint16_t colour, uint16_t outline, bool bold,
                          int scale)
{
    // The outline goes first, shifted one pixel to four sides whatever the scale; the text drawn
    // last covers its middle.
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        Text(x + dx, y + dy, text, outline, bold, scale);
    return Text(x, y, text, colour, bold, scale);
}

int Painter::TextWidth(std::string_view text, bool bold, int scale)
{
    int width = 0;
    for (char c : text)
        if (const FontGlyph* g = GlyphOf(c, bold))
            width += g->width * scale;
    return width;
}

void Painter::CentredText(int x, int y, int width, std::string_view text, uint16_t colour, bool bold, int scale)
{
    // Text wider than the box gets a negative offset and hangs over on both sides.
    Text(x + (width - TextWidth(text, bold, scale)) / 2, y, text, colour, bold, scale);
}

int Painter::WrappedText(int x, int y, int width, std::string_view text, uint16_t colour, bool bold)
{
    constexpr int kLineHeight = 18;
    std::string line;
    auto flush = [&] {
        CentredText(x, y, width, line, colour, bold);
        y += kLineHeight;
        line.clear();
    };
    size_t at = 0;
    while (at < text.size()) {
        // The last word has no blank after it: end becomes the text's size, and at then passes it
        // and ends the loop.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word wider than the width is not split but gets a line to itself. Three lines return y
        // + 54, an empty text y unchanged.
        if (!line.empty() && TextWidth(longer, bold) > width)
            flush();
        line = line.empty() ? std::string(word) : line + " " + std::string(word);
        at = end + 1;
    }
    if (!line.empty())
        flush();
    return y;
}

std::vector<uint8_t> Painter::Keyed() const
{
    return BuildKeyedEntry(static_cast<uint16_t>(width_), static_cast<uint16_t>(height_), pixels_);
}

std::vector<uint8_t> Painter::RunLength() const
{
    return BuildRleEntry(static_cast<uint16_t>(width_), static_cast<uint16_t>(height_), pixels_);
}

} // namespace DataBuilder
