// A small painter for the panels' pictures: boxes, frames, discs and
// triangles in 15-bit file colours on a transparent (white) picture, and
// labels in the default fonts' glyphs (converted from GNU Unifont), written
// out as keyed or run-length picture entries.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "DataBuilder/Pictures.h"

namespace DataBuilder {

// A file colour from 0-31 channels.
constexpr uint16_t FileRgb(int r, int g, int b)
{
    return static_cast<uint16_t>(r << 10 | g << 5 | b);
}
// White ink: a keyed picture leaves pure white (the colour key) out.
constexpr uint16_t kInkWhite = FileRgb(31, 31, 30);

class Painter {
public:
    Painter(int width, int height, uint16_t fill = kFileWhite);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint16_t>& Pixels() const { return pixels_; }
    uint16_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    void Set(int x, int y, uint16_t colour);
    void Box(int x, int y, int width, int height, uint16_t colour);
    // A one-pixel outline of the box.
    void Frame(int x, int y, int width, int height, uint16_t colour);
    // A box with its four corner pixels cut away, and a rim of another colour.
    void Panel(int x, int y, int width, int height, uint16_t fill, uint16_t rim);
    void Disc(double cx, double cy, double r, uint16_t colour);
    void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, uint16_t colour);
    // Copies another picture in at (x, y), its transparent pixels left out.
    void Paste(const Painter& other, int x, int y);

    // Text of single-byte characters in the plain (or bold) default font,
    // every glyph pixel scale x scale; the pen's x after the text.
    int Text(int x, int y, std::string_view text, uint16_t colour, bool bold = false, int scale = 1);
    // The same text with a one-pixel outline around its strokes.
    int OutlinedText(int x, int y, std::string_view text, uint16_t colour, uint16_t outline, bool bold = false,
                     int scale = 1);
    static int TextWidth(std::string_view text, bool bold = false, int scale = 1);
    // Text centred in a box of the given width starting at x.
    void CentredText(int x, int y, int width, std::string_view text, uint16_t colour, bool bold = false,
                     int scale = 1);
    // Text broken at blanks into lines of at most width, each centred, a
    // line every 18 pixels from y; the y under the last line.
    int WrappedText(int x, int y, int width, std::string_view text, uint16_t colour, bool bold = false);

    std::vector<uint8_t> Keyed() const;
    std::vector<uint8_t> RunLength() const;

private:
    int width_;
    int height_;
    std::vector<uint16_t> pixels_;
};

// Words one of our pictures carries to say what a screen's keys do: where
// they start on the picture (the top of their letters' row), and the words.
struct HelpWords {
    int x, y;
    const char* text;
};

// A file colour scaled towards black (factor below 1) or white (above 1);
// never the transparent white.
uint16_t ShadeColour(uint16_t colour, double factor);

// The colour at its brightest: its channels scaled until the largest is
// full, so that it keeps its hue and its strength.
uint16_t BrightColour(uint16_t colour);
// The contrast of two file colours as a reader sees them: the ratio of
// their relative luminances (sRGB), each plus 0.05; 4.5 is the least for
// words to read.
double FileContrast(uint16_t a, uint16_t b);
// The colour shaded away from ink (darker under light ink, lighter under
// dark ink), by as little as it takes for the ink to read on it at ratio.
uint16_t GroundFor(uint16_t colour, uint16_t ink, double ratio = 5.0);

} // namespace DataBuilder
