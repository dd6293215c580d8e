/*
 * Paints small pictograms of goods and tool kinds, built from a few plain shapes on a grid of 24
 * by 24 units. Two tables hold one drawing function per number; DrawGood and DrawToolKind look the
 * number up and run its function with a Pen, which turns grid units into the pixels of a Painter.
 * Later shapes cover earlier ones, so the order of the calls in a drawing matters. Holes and
 * cut-offs are painted in the ground colour, which therefore has to be the colour the caller has
 * behind the drawing.
 */
#include "DataBuilder/Pictograms.h"

#include <cmath>
#include <functional>

namespace DataBuilder {

namespace {

// Colours of the drawings.
constexpr uint16_t kBlack = FileRgb(2, 2, 4);
// One or two steps short of full in blue, because pure white would be left out as transparent.
constexpr uint16_t kWhite = FileRgb(31, 31, 29);
constexpr uint16_t kRed = FileRgb(26, 3, 4);
constexpr uint16_t kPink = FileRgb(30, 14, 20);
constexpr uint16_t kGreen = FileRgb(4, 18, 5);
constexpr uint16_t kLeaf = FileRgb(10, 24, 6);
constexpr uint16_t kYellow = FileRgb(31, 27, 4);
constexpr uint16_t kGold = FileRgb(29, 22, 4);
constexpr uint16_t kOrange = FileRgb(31, 16, 2);
constexpr uint16_t kBrown = FileRgb(16, 9, 3);
constexpr uint16_t kTan = FileRgb(26, 19, 11);
constexpr uint16_t kBlue = FileRgb(5, 10, 26);
constexpr uint16_t kSky = FileRgb(16, 24, 31);
constexpr uint16_t kPurple = FileRgb(16, 5, 22);
constexpr uint16_t kGrey = FileRgb(14, 14, 16);
constexpr uint16_t kSilver = FileRgb(24, 24, 26);

// A pen on the design grid: units scaled and moved onto the picture.
class Pen {
public:
    // The pen keeps a reference to the painter, so it must not outlive it. The point (x, y) is
    // where the grid's top left corner lands, and scale is pixels per unit.
    Pen(Painter& p, double x, double y, double scale, uint16_t ground) : p_(p), x_(x), y_(y), s_(scale), ground_(ground) {}

    uint16_t Ground() const { return ground_; }
    void Box(double x, double y, double w, double h, uint16_t c)
    {
        // The two edges are rounded, not the width, so boxes that share an edge in units meet in
        // pixels too. A thin box still gets one pixel: at scale 1, x 11.6 and width 0.8 round to
        // 12 and 12, and the width becomes 1.
        const int x0 = static_cast<int>(std::lround(X(x))), y0 = static_cast<int>(std::lround(Y(y)));
        const int x1 = static_cast<int>(std::lround(X(x + w))), y1 = static_cast<int>(std::lround(Y(y + h)));
        p_.Box(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0), c);
    }
    // The radius never goes below 0.6 pixels, so small dots do not shrink away at small scales. A
    // hole whose radius comes out zero or negative gets the same least size.
    void Disc(double cx, double cy, double r, uint16_t c) { p_.Disc(X(cx), Y(cy), std::max(0.6, r * s_), c); }
    void Tri(double ax, double ay, double bx, double by, double cx, double cy, uint16_t c)
    {
        p_.Triangle(X(ax), Y(ay), X(bx), Y(by), X(cx), Y(cy), c);
    }
    // A band of width w from one point to another, with round ends.
    void Line(double ax, double ay, double bx, double by, double w, uint16_t c)
    {
        const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
        // Points that coincide have no direction to divide by, so only the end discs are drawn.
        // Otherwise (nx, ny) is half the width at right angles to the line, and two triangles
        // sharing a diagonal fill the band.
        if (len > 0) {
            const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
            Tri(ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, c);
            Tri(ax + nx, ay + ny, bx - nx, by - ny, ax - nx, ay - ny, c);
        }
        // The discs reach half a width beyond both points, so joined lines have no notch at the
        // bend.
        Disc(ax, ay, w / 2, c);
        Disc(bx, by, w / 2, c);
    }
    // A ring of the given thickness; its hole shows hole.
    void Ring(double cx, double cy, double r, double thick, uint16_t c, uint16_t hole)
    {
        // The hole is a disc painted over the middle, not left open. Whatever should show inside a
        // ring has to be drawn after it.
        Disc(cx, cy, r, c);
        Disc(cx, cy, r - thick, hole);
    }
    void Ring(double cx, double cy, double r, double thick, uint16_t c) { Ring(cx, cy, r, thick, c, ground_); }
    // A heart whose top middle is at (cx, top), w wide.
    void Heart(double cx, double top, double w, uint16_t c)
    {
        // Two discs a quarter of the width in radius touch at the middle, and the triangle below
        // makes the tip. With w 16 and top 5 the discs sit at y 9, the triangle starts at y 9.8
        // and the tip is at y 20.2.
        const double r = w / 4;
        Disc(cx - r, top + r, r, c);
        Disc(cx + r, top + r, r, c);
        Tri(cx - 2 * r, top + r * 1.2, cx + 2 * r, top + r * 1.2, cx, top + w * 0.95, c);
    }
    // A five-pointed star of outer radius r.
    void Star(double cx, double cy, double r, uint16_t c)
    {
        for (int i = 0; i < 5; ++i) {
            // The first point looks up, as y grows downwards, and the others follow 72 degrees
            // apart. The offsets b1 and b2 come to 90 degrees either way, so a point is a triangle
            // standing on a base through the centre.
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            const double b1 = a + M_PI / 5 * 2.5, b2 = a - M_PI / 5 * 2.5;
            Tri(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * 0.38 * std::cos(b1), cy + r * 0.38 * std::sin(b1),
                cx + r * 0.38 * std::cos(b2), cy + r * 0.38 * std::sin(b2), c);
        }
        // Fills the corners left between the five bases around the centre.
        Disc(cx, cy, r * 0.4, c);
    }

private:
    // No rounding here: discs and triangles take fractions of a pixel, and Box rounds for itself.
    double X(double u) const { return x_ + u * s_; }
    double Y(double u) const { return y_ + u * s_; }
    Painter& p_;
    double x_, y_, s_;
    uint16_t ground_;
};

using Drawing = std::function<void(Pen&)>;

// The place in the table is the good's number, so entries may not be reordered or dropped without
// changing what callers get. Too many entries do not compile, but too few leave empty functions at
// the end, which throw when called.
const Drawing kGoods[kPictogramGoods] = {
    // a daisy
    [](Pen& d) {
        d.Line(12, 12, 12, 23, 1.6, kGreen);
        d.Tri(12, 19, 6, 15, 8, 20, kLeaf);
        // Petals stand 45 degrees apart, 5 units from the middle at (12, 9). Neighbouring centres
        // are about 3.8 apart, less than two radii of 2.8, so they overlap into a closed ring; the
        // yellow disc then hides their inner ends.
        for (int i = 0; i < 8; ++i)
            d.Disc(12 + 5 * std::cos(i * M_PI / 4), 9 + 5 * std::sin(i * M_PI / 4), 2.8, kWhite);
        d.Disc(12, 9, 3, kYellow);
    },
    // a chocolate bar
    [](Pen& d) {
        d.Box(4, 3, 16, 18, kBrown);
        // The 3.0 keeps the division in fractions: the grooves fall at x 9.33 and 14.67, in thirds
        // of the bar. They end at y 13, where the wrapper starts.
        for (int i = 1; i < 3; ++i)
            d.Box(4 + 16 * i / 3.0, 3, 0.8, 10, FileRgb(10, 5, 2));
        d.Box(4, 8, 16, 0.8, FileRgb(10, 5, 2));
        d.Box(4, 13, 16, 8, kRed);
        d.Box(4, 13, 16, 1.4, kSilver);
    },
    // a hair ribbon
    [](Pen& d) {
        d.Tri(12, 10, 2, 4, 2, 16, kRed);
        d.Tri(12, 10, 22, 4, 22, 16, kRed);
        d.Tri(11, 11, 6, 22, 9, 22, kRed);
        d.Tri(13, 11, 18, 22, 15, 22, kRed);
        // The knot comes last, to hide where the four triangles meet.
        d.Disc(12, 10, 2.5, FileRgb(18, 1, 2));
    },
    // a set of postcards
    [](Pen& d) {
        d.Box(2, 3, 15, 11, kWhite);
        d.Box(3, 4, 13, 9, kSky);
        d.Disc(9, 15, 7, kGreen);
        d.Box(2, 14, 15, 4, d.Ground());
        d.Box(7, 9, 15, 11, kBlack);
        d.Box(7.5, 9.5, 14, 10, kWhite);
        d.Box(17, 10.5, 3.5, 4, kRed);
        for (int i = 0; i < 3; ++i)
            d.Box(9, 12 + 2.2 * i, 7, 0.8, kGrey);
    },
    // a scented candle
    [](Pen& d) {
        d.Box(7, 10, 10, 13, FileRgb(30, 22, 24));
        d.Box(7, 10, 10, 1.5, kPink);
        d.Box(11.6, 7, 0.8, 3, kBlack);
        d.Disc(12, 5.5, 2.3, kOrange);
        // The triangle's base lies just within the disc at y 5, so the flame runs to its tip
        // without a shoulder.
        d.Tri(9.8, 5, 14.2, 5, 12, 0.5, kOrange);
        d.Disc(12, 5.8, 1.1, kYellow);
    },
    // a teddy bear
    [](Pen& d) {
        d.Disc(12, 17, 6.5, kBrown);
        d.Disc(6, 3.5, 2.5, kBrown);
        d.Disc(18, 3.5, 2.5, kBrown);
        d.Disc(12, 8, 6, kBrown);
        d.Disc(12, 10, 2.6, kTan);
        d.Disc(12, 17.5, 3.5, kTan);
        d.Disc(9.6, 6.5, 0.9, kBlack);
        d.Disc(14.4, 6.5, 0.9, kBlack);
        d.Disc(12, 9.3, 0.9, kBlack);
    },
    // a silk scarf
    [](Pen& d) {
        // The pen has no four-sided shape, so one is cut along a diagonal into two triangles. Here
        // both share the corners (2, 6) and (22, 9); change a shared corner in both or a gap
        // opens.
        d.Tri(2, 6, 22, 3, 22, 9, kPink);
        d.Tri(2, 6, 22, 9, 2, 12, kPink);
        d.Tri(13, 9, 19, 8, 17, 22, FileRgb(24, 8, 16));
        for (int i = 0; i < 4; ++i)
            d.Line(14 + 1.5 * i, 21, 14 + 1.5 * i, 23, 0.6, FileRgb(24, 8, 16));
    },
    // a leather handbag
    [](Pen& d) {
        // The handle goes before the bag: the body covers the ring's lower half, while a ring
        // drawn later would cut its hole into the leather.
        d.Ring(12, 10, 6, 1.6, kBrown);
        d.Tri(3, 21, 21, 21, 18, 9, kBrown);
        d.Tri(3, 21, 18, 9, 6, 9, kBrown);
        d.Box(3, 20, 18, 2, FileRgb(10, 5, 2));
        d.Box(10.5, 11, 3, 2.5, kGold);
    },
    // a music box
    [](Pen& d) {
        d.Box(3, 12, 18, 10, kBrown);
        d.Tri(3, 12, 21, 12, 19, 8, FileRgb(22, 12, 4));
        d.Tri(3, 12, 19, 8, 5, 8, FileRgb(22, 12, 4));
        d.Box(11, 15, 2, 2, kGold);
        d.Disc(15, 5, 1.8, kBlack);
        d.Box(16.2, 0.5, 0.8, 4.5, kBlack);
        d.Tri(16.6, 0.5, 19.5, 2, 16.6, 2.6, kBlack);
    },
    // a gold necklace
    [](Pen& d) {
        for (int i = 0; i <= 10; ++i) {
            // Eleven beads from angle 0 to half a turn, from (21, 4) down through (12, 14) and up
            // to (3, 4). The pendant below starts at y 14, at the lowest bead.
            const double a = M_PI * i / 10;
            d.Disc(12 + 9 * std::cos(a), 4 + 10 * std::sin(a), 1.1, kGold);
        }
        d.Tri(9, 14, 15, 14, 12, 22, kGold);
        d.Disc(12, 16, 2, FileRgb(31, 31, 12));
    },
    // a box of cookies
    [](Pen& d) {
        d.Box(1, 8, 22, 14, kBlue);
        d.Box(1, 8, 22, 2, kSky);
        for (int i = 0; i < 3; ++i) {
            d.Disc(5 + 7 * i, 15, 3.1, kTan);
            d.Disc(4 + 7 * i, 14, 0.7, kBrown);
            d.Disc(6.2 + 7 * i, 16, 0.7, kBrown);
        }
        d.Disc(12, 5, 3.5, kTan);
        d.Disc(11, 4, 0.8, kBrown);
    },
    // a novel
    [](Pen& d) {
        d.Box(5, 2, 14, 20, kRed);
        d.Box(5, 2, 2, 20, FileRgb(16, 1, 2));
        d.Box(18, 3, 2, 19, kWhite);
        d.Heart(12.5, 8, 7, kPink);
    },
    // a photo album
    [](Pen& d) {
        d.Box(2, 3, 20, 18, kBlue);
        d.Box(2, 3, 2, 18, FileRgb(2, 5, 16));
        d.Box(7, 6, 12, 10, kWhite);
        d.Box(8, 7, 10, 8, kSky);
        // A whole disc from y 11 to 19 serves as the hill. The white and blue boxes after it paint
        // the page and the cover again from y 16 down, so they must follow it.
        d.Disc(13, 15, 4, kGreen);
        d.Box(7, 16, 12, 2, kWhite);
        d.Box(7, 18, 12, 3, kBlue);
        d.Disc(15.5, 9, 1.3, kYellow);
    },
    // a tea set
    [](Pen& d) {
        d.Ring(5, 12, 3.2, 1.2, kSky);
        d.Tri(17, 13, 22.5, 7, 19, 15, kSky);
        // The pot covers the inner side of the handle and the root of the spout, so both are drawn
        // before it.
        d.Disc(11, 13, 6.5, kWhite);
        // Cuts the round bottom off at y 18 to make it flat; the foot is then drawn into the
        // cleared strip.
        d.Box(4, 18, 14, 2, d.Ground());
        d.Box(6, 18, 10, 1.5, kSky);
        d.Disc(11, 6, 1.5, kSky);
        d.Box(5, 11, 12, 1, kSky);
        d.Box(14, 20, 8, 2.5, kWhite);
        d.Box(13, 22, 10, 1, kSky);
    },
    // a wrist watch
    [](Pen& d) {
        d.Box(9, 0, 6, 24, kBrown);
        d.Disc(12, 12, 7, kSilver);
        d.Disc(12, 12, 5.5, kWhite);
        d.Line(12, 12, 12, 8, 1, kBlack);
        d.Line(12, 12, 15, 13, 1, kBlack);
        d.Box(19, 11, 1.5, 2, kSilver);
    },
    // a paper crane
    [](Pen& d) {
        d.Tri(2, 14, 22, 14, 12, 20, kPink);
        d.Tri(12, 14, 5, 3, 14, 11, FileRgb(31, 22, 26));
        d.Tri(12, 14, 18, 5, 15, 13, FileRgb(26, 10, 16));
        d.Tri(2, 14, 4, 6, 5, 14, kPink);
        d.Tri(4, 6, 2, 7, 4, 7.5, kPink);
        d.Tri(22, 14, 21, 7, 19, 14, kPink);
    },
    // a key ring
    [](Pen& d) {
        d.Ring(7, 7, 5, 1.3, kSilver);
        // The key starts at (10, 10), on the band of the ring, and has to follow it because the
        // ring's hole is painted.
        d.Line(10, 10, 18, 18, 2.4, kGold);
        d.Box(15, 18, 2, 3, kGold);
        d.Box(18, 15, 3, 2, kGold);
        d.Star(17, 6, 4.5, kSilver);
    },
    // a pair of gloves
    [](Pen& d) {
        for (int k = 0; k < 2; ++k) {
            const double x = 2 + 11 * k;
            const uint16_t wool = k == 0 ? kRed : FileRgb(22, 2, 3);
            d.Box(x, 7, 8, 11, wool);
            d.Disc(x + 4, 7, 4, wool);
            // The thumbs point at each other: the left glove's is centred at x 11, past its right
            // edge, the right one's at x 12, before its left edge.
            d.Disc(k == 0 ? x + 9 : x - 1, 12, 2, wool);
            d.Box(x, 18, 8, 4, kWhite);
        }
    },
    // a straw hat
    [](Pen& d) {
        // Two discs and the box between them make a brim with round ends, from y 12 to 20.
        d.Disc(5, 16, 4, kYellow);
        d.Disc(19, 16, 4, kYellow);
        d.Box(5, 12, 14, 8, kYellow);
        d.Disc(12, 11, 6, FileRgb(28, 22, 6));
        d.Box(5, 11, 14, 5, FileRgb(28, 22, 6));
        d.Box(6, 13, 12, 2, kRed);
    },
    // a lollipop
    [](Pen& d) {
        d.Line(12, 14, 14, 23, 1.6, kWhite);
        d.Disc(12, 9, 8, kPink);
        // These holes are pink, not ground, as they lie on the sweet. The bigger ring goes first,
        // since its hole would wipe out the smaller one.
        d.Ring(12, 9, 5.5, 1.4, kWhite, kPink);
        d.Ring(12, 9, 2.8, 1.2, kWhite, kPink);
    },
    // a hand mirror
    [](Pen& d) {
        d.Line(12, 15, 12, 23, 3, kBrown);
        d.Disc(12, 9, 8, kBrown);
        d.Disc(12, 9, 6.3, kSky);
        d.Line(9, 6, 11, 4.5, 1.2, kWhite);
    },
    // a bunch of roses
    [](Pen& d) {
        for (int i = 0; i < 3; ++i)
            d.Line(12, 20, 6 + 6 * i, 8, 1.2, kGreen);
        // The wrapping covers the stems where they run together at (12, 20), and the blossoms
        // after it cover their upper ends.
        d.Tri(6, 12, 18, 12, 12, 23, FileRgb(30, 28, 20));
        const double at[5][2] = {{6, 7}, {12, 5}, {18, 7}, {9, 10}, {15, 10}};
        for (const auto& a : at) {
            d.Disc(a[0], a[1], 3, kRed);
            d.Disc(a[0], a[1], 1.3, FileRgb(18, 1, 2));
        }
    },
    // a potted orchid
    [](Pen& d) {
        d.Tri(6, 15, 18, 15, 16, 23, FileRgb(22, 9, 4));
        d.Tri(6, 15, 16, 23, 8, 23, FileRgb(22, 9, 4));
        d.Line(12, 15, 12, 6, 1.2, kGreen);
        d.Tri(12, 15, 4, 11, 6, 15, kLeaf);
        // The quarter turn taken off puts the first petal straight up; the others follow 72
        // degrees apart.
        for (int i = 0; i < 5; ++i)
            d.Disc(12 + 3.5 * std::cos(i * 2 * M_PI / 5 - M_PI / 2), 6 + 3.5 * std::sin(i * 2 * M_PI / 5 - M_PI / 2),
                   2.4, kWhite);
        d.Disc(12, 6, 1.5, kPurple);
    },
    // a bottle of perfume
    [](Pen& d) {
        d.Box(5, 9, 14, 14, kPink);
        d.Box(7, 11, 10, 8, FileRgb(31, 22, 26));
        d.Box(10, 5, 4, 4, kGold);
        d.Line(14, 6, 19, 4, 0.8, kBlack);
        d.Disc(20, 4, 2, kPurple);
    },
    // a pearl brooch
    [](Pen& d) {
        d.Disc(12, 12, 9, kGold);
        d.Disc(12, 12, 6.5, kPurple);
        // The pearls sit on the gold rim, which is left between radius 6.5 and 9. Their centres
        // are about 6.1 apart and their radius is 1.8, so gold shows between them.
        for (int i = 0; i < 8; ++i)
            d.Disc(12 + 8 * std::cos(i * M_PI / 4), 12 + 8 * std::sin(i * M_PI / 4), 1.8, kWhite);
        d.Disc(12, 12, 2.5, kWhite);
    },
    // a sheet of stickers
    [](Pen& d) {
        d.Box(3, 1, 18, 22, kWhite);
        d.Heart(8, 3, 6, kRed);
        d.Star(16, 6.5, 3.5, kYellow);
        d.Star(8, 16, 3.5, kYellow);
        d.Heart(16, 12.5, 6, kPink);
    },
    // a notebook
    [](Pen& d) {
        d.Box(5, 2, 15, 20, kGreen);
        d.Box(8, 4, 10, 16, kWhite);
        for (int i = 0; i < 5; ++i) {
            d.Ring(5, 4 + 4 * i, 1.6, 0.7, kSilver);
            d.Box(9, 6.5 + 3 * i, 8, 0.7, kSky);
        }
    },
    // a fountain pen
    [](Pen& d) {
        d.Line(19, 3, 8, 14, 4, kBlack);
        // The same line in the same width, only shorter, so the gold cap covers the top of the
        // barrel exactly.
        d.Line(19, 3, 16, 6, 4, kGold);
        d.Tri(9.5, 11, 5, 19, 13, 15, kGold);
        d.Tri(5, 19, 3, 22, 6.5, 20.5, kGold);
        d.Box(4, 21, 3, 1, kBlue);
    },
    // a jigsaw puzzle
    [](Pen& d) {
        d.Box(3, 6, 14, 14, kOrange);
        d.Disc(10, 5, 3, kOrange);
        d.Disc(18.5, 13, 3, kOrange);
        // The notches are discs of ground colour. They lie opposite the knobs, at the same y 13
        // and the same x 10, as on a real piece.
        d.Disc(3, 13, 2.6, d.Ground());
        d.Disc(10, 20, 2.6, d.Ground());
        d.Box(3, 19, 14, 1, FileRgb(20, 8, 1));
    },
    // a plush rabbit
    [](Pen& d) {
        d.Line(8.5, 2, 9.5, 9, 3.5, kWhite);
        d.Line(15.5, 2, 14.5, 9, 3.5, kWhite);
        // The pink must come after the white and be narrower, to leave a white edge. The head,
        // drawn later still, hides the lower ends of the ears.
        d.Line(8.5, 2.5, 9.5, 8, 1.5, kPink);
        d.Line(15.5, 2.5, 14.5, 8, 1.5, kPink);
        d.Disc(12, 18, 5.5, kWhite);
        d.Disc(12, 12, 5, kWhite);
        d.Disc(10, 11, 0.9, kBlack);
        d.Disc(14, 11, 0.9, kBlack);
        d.Disc(12, 13.5, 0.9, kPink);
    },
    // a board game
    [](Pen& d) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                d.Box(2 + 5 * c, 2 + 5 * r, 5, 5, (r + c) % 2 == 0 ? kBlack : kWhite);
        // Squares are 5 units wide from 2 on, so their middles lie at 4.5, 9.5, 14.5 and 19.5; the
        // pieces use those numbers to stand in the centre of a square.
        d.Disc(9.5, 4.5, 1.8, kRed);
        d.Disc(14.5, 19.5, 1.8, kRed);
        d.Disc(19.5, 9.5, 1.8, kBlue);
    },
    // concert tickets
    [](Pen& d) {
        for (int k = 0; k < 2; ++k) {
            const double y = 4 + 8 * k, x = 2 + 2 * k;
            d.Box(x, y, 18, 8, k == 0 ? kYellow : kOrange);
            d.Disc(x, y + 4, 1.6, d.Ground());
            d.Disc(x + 18, y + 4, 1.6, d.Ground());
            d.Box(x + 12, y, 0.7, 8, kBrown);
        }
        d.Disc(9, 17.5, 1.5, kBlack);
        d.Box(10, 13, 0.8, 4.5, kBlack);
    },
    // a camera
    [](Pen& d) {
        d.Box(2, 7, 20, 13, kGrey);
        d.Box(7, 4, 7, 3, kGrey);
        d.Box(3, 8, 4, 2, kWhite);
        d.Disc(12, 13.5, 5, kBlack);
        d.Disc(12, 13.5, 3.3, kBlue);
        d.Disc(11, 12.5, 1, kSky);
        d.Box(17, 5, 3, 2, kRed);
    },
    // a bicycle
    [](Pen& d) {
        // Wheels first: their holes are filled with ground and would erase the frame's tubes,
        // which run in to the hubs at (5.5, 16) and (18.5, 16).
        d.Ring(5.5, 16, 4.8, 1.2, kBlack);
        d.Ring(18.5, 16, 4.8, 1.2, kBlack);
        d.Line(5.5, 16, 10, 9, 1.3, kRed);
        d.Line(10, 9, 12, 16, 1.3, kRed);
        d.Line(12, 16, 5.5, 16, 1.3, kRed);
        d.Line(10, 9, 17, 9, 1.3, kRed);
        d.Line(17, 9, 18.5, 16, 1.3, kRed);
        d.Line(12, 16, 17, 9, 1.3, kRed);
        d.Box(17, 4, 5, 4, kTan);
        d.Line(9, 7, 12, 7, 1.3, kBlack);
    },
    // a hairpin
    [](Pen& d) {
        d.Line(1, 20, 23, 20, 1.2, kSilver);
        d.Disc(7, 7, 5, kPurple);
        d.Disc(17, 7, 5, kPurple);
        d.Disc(8, 15, 3.4, kPink);
        d.Disc(16, 15, 3.4, kPink);
        d.Disc(7, 7, 2, kYellow);
        d.Disc(17, 7, 2, kYellow);
        d.Line(12, 4, 12, 18, 2, kBlack);
    },
    // a bead bracelet
    [](Pen& d) {
        const uint16_t beads[4] = {kRed, kYellow, kBlue, kGreen};
        // Twelve beads 30 degrees apart take the four colours in turn, three times round. Centres
        // are 4.4 apart and beads 4.6 across, so they just touch into a closed band.
        for (int i = 0; i < 12; ++i)
            d.Disc(12 + 8.5 * std::cos(i * M_PI / 6), 12 + 8.5 * std::sin(i * M_PI / 6), 2.3, beads[i % 4]);
    },
    // a wool sweater
    [](Pen& d) {
        d.Box(6, 4, 12, 18, kGreen);
        d.Tri(6, 4, 1, 16, 5, 17, kGreen);
        d.Tri(18, 4, 23, 16, 19, 17, kGreen);
        d.Tri(6, 4, 5, 17, 1, 16, kGreen);
        d.Tri(18, 4, 19, 17, 23, 16, kGreen);
        // A disc of ground bites the neckline out of the top edge, down to y 6.6.
        d.Disc(12, 4, 2.6, d.Ground());
        for (int i = 0; i < 3; ++i)
            d.Box(6, 9 + 4 * i, 12, 1.5, kWhite);
    },
    // a pair of earrings
    [](Pen& d) {
        for (int k = 0; k < 2; ++k) {
            const double x = 7 + 10 * k;
            d.Ring(x, 5, 2.5, 0.8, kSilver);
            d.Line(x, 7.5, x, 12, 0.8, kSilver);
            d.Disc(x, 16, 3.4, kSky);
            d.Tri(x - 3, 15, x + 3, 15, x, 10, kSky);
            d.Disc(x - 1, 15, 0.9, kWhite);
        }
    },
    // a silver ring
    [](Pen& d) {
        d.Ring(12, 13, 10, 4, kGrey);
        d.Ring(12, 13, 9, 1.6, kSilver, kGrey);
        d.Star(19, 5, 3, kWhite);
    },
    // a summer dress
    [](Pen& d) {
        d.Box(8, 5, 8, 7, kSky);
        d.Tri(8, 11, 16, 11, 22, 23, kSky);
        d.Tri(8, 11, 22, 23, 2, 23, kSky);
        d.Line(9, 5, 9, 1, 0.8, kSky);
        d.Line(15, 5, 15, 1, 0.8, kSky);
        d.Box(8, 11, 8, 1.4, kWhite);
        for (int i = 0; i < 3; ++i)
            d.Disc(7 + 5 * i, 19, 1, kWhite);
    },
    // an evening gown
    [](Pen& d) {
        d.Box(9, 2, 6, 8, kPurple);
        d.Tri(9, 9, 15, 9, 20, 23, kPurple);
        d.Tri(9, 9, 20, 23, 4, 23, kPurple);
        d.Box(9, 9, 6, 1.2, kGold);
        d.Star(8, 17, 1.5, kWhite);
        d.Star(15, 20, 1.5, kWhite);
        d.Star(12, 5, 1.3, kWhite);
    },
    // a diamond ring
    [](Pen& d) {
        d.Ring(12, 15, 7.5, 2, kGold);
        // The stone follows the ring, because its point reaches y 11, inside the ring's painted
        // hole. This triangle is the lower part; the next two make the flat-topped upper part.
        d.Tri(8, 6, 16, 6, 12, 11, kSky);
        d.Tri(9.5, 3, 14.5, 3, 16, 6, kSky);
        d.Tri(9.5, 3, 16, 6, 8, 6, kSky);
        d.Tri(10.5, 4, 13, 4, 12, 6, kWhite);
    },
};

// Indexed by the tool kind under the same rules as the goods: the order is the numbering, and a
// short list ends in empty functions.
const Drawing kTools[kPictogramToolKinds] = {
    // flu: a germ
    [](Pen& d) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            // The spikes start at the centre, and the body of radius 7 covers their inner part, so
            // only the outer 3 units and the knobs show.
            d.Line(12, 12, 12 + 10 * std::cos(a), 12 + 10 * std::sin(a), 1.4, kGreen);
            d.Disc(12 + 10 * std::cos(a), 12 + 10 * std::sin(a), 1.6, kGreen);
        }
        d.Disc(12, 12, 7, kLeaf);
        d.Disc(10, 10, 1.5, kGreen);
        d.Disc(14.5, 13.5, 1.2, kGreen);
    },
    // fatigue: the moon and a Z
    [](Pen& d) {
        d.Disc(10, 12, 9, kYellow);
        // A disc of ground, moved up and to the right, bites the crescent out of the full moon. It
        // reaches x 22 and y 17, over the place of the Z, so the letter has to come later.
        d.Disc(14, 9, 8, d.Ground());
        d.Line(15, 13, 21, 13, 1.4, kWhite);
        d.Line(21, 13, 15, 20, 1.4, kWhite);
        d.Line(15, 20, 21, 20, 1.4, kWhite);
    },
    // padlock
    [](Pen& d) {
        // A full ring, whose lower half the body covers from y 10 down, leaving the arch.
        d.Ring(12, 9, 6, 2, kSilver);
        d.Box(4, 10, 16, 12, kGold);
        d.Disc(12, 15, 2, kBlack);
        d.Box(11.2, 15, 1.6, 4, kBlack);
    },
    // shackle: two links of a chain and a cuff
    [](Pen& d) {
        d.Ring(8, 8, 5.5, 2, kGrey);
        d.Ring(16, 16, 5.5, 2, kSilver);
        d.Line(8, 8, 16, 16, 0.1, kSilver);
        d.Box(11, 11, 2, 2, kGrey);
    },
    // fever: a thermometer
    [](Pen& d) {
        d.Line(12, 2, 12, 16, 5, kWhite);
        d.Disc(12, 19, 4.5, kWhite);
        d.Disc(12, 19, 3.3, kRed);
        // The red column runs from the tube into the bulb, so it is drawn after both white shapes
        // and both red parts join.
        d.Line(12, 6, 12, 17, 1.8, kRed);
        for (int i = 0; i < 4; ++i)
            d.Box(15, 4 + 3 * i, 2, 0.7, kBlack);
    },
    // drain: a drop into a plughole
    [](Pen& d) {
        d.Disc(12, 19, 7, kGrey);
        d.Disc(12, 19, 5, kBlack);
        d.Box(8, 18.5, 8, 1, kGrey);
        d.Disc(12, 9, 3.5, kSky);
        d.Tri(8.6, 8, 15.4, 8, 12, 1, kSky);
    },
    // pilfer: a money bag
    [](Pen& d) {
        d.Disc(12, 15, 8, kTan);
        d.Tri(8, 8, 16, 8, 12, 12, kTan);
        d.Tri(8, 3, 16, 3, 12, 8, kTan);
        d.Box(9, 7, 6, 2, kBrown);
        d.Disc(12, 15, 4, kGold);
        d.Disc(12, 15, 2.6, FileRgb(31, 30, 12));
    },
    // muscle: a dumbbell
    [](Pen& d) {
        d.Box(3, 11, 18, 2.5, kSilver);
        d.Box(2, 6, 4, 12, kBlack);
        d.Box(18, 6, 4, 12, kBlack);
        d.Box(6, 8, 2, 8, kGrey);
        d.Box(16, 8, 2, 8, kGrey);
    },
    // brains: a light bulb
    [](Pen& d) {
        d.Disc(12, 9, 7.5, kYellow);
        d.Tri(7, 12, 17, 12, 12, 18, kYellow);
        d.Box(8.5, 15, 7, 6, kGrey);
        d.Box(8.5, 16.5, 7, 0.8, kSilver);
        d.Box(8.5, 18.5, 7, 0.8, kSilver);
        d.Box(10, 21, 4, 2, kBlack);
        d.Line(10, 8, 12, 11, 0.8, kOrange);
        d.Line(12, 11, 14, 8, 0.8, kOrange);
    },
    // glamour: a heart that shines
    [](Pen& d) {
        d.Heart(12, 4, 18, kPink);
        d.Star(19, 4, 4, kWhite);
        d.Disc(8, 9, 1.5, kWhite);
    },
    // palette
    [](Pen& d) {
        d.Disc(12, 12, 10, kTan);
        d.Disc(15, 16, 2.5, d.Ground());
        d.Disc(7, 9, 2, kRed);
        d.Disc(12, 6, 2, kYellow);
        d.Disc(17, 8, 2, kBlue);
        d.Disc(7, 15, 2, kGreen);
        d.Line(20, 22, 23, 14, 1.5, kBrown);
    },
    // clover: four leaves
    [](Pen& d) {
        d.Line(12, 12, 16, 23, 1.6, kGreen);
        for (int i = 0; i < 4; ++i) {
            const double a = M_PI / 4 + i * M_PI / 2;
            // The leaves lie on the diagonals and stay upright rather than turning with the angle.
            // Heart takes its top, not its middle, so 3.5, about half of a leaf's height of 7.6,
            // is taken off. The first leaf has its top middle near (15.2, 11.7).
            d.Heart(12 + 4.5 * std::cos(a), 12 + 4.5 * std::sin(a) - 3.5, 8, kLeaf);
        }
        d.Disc(12, 12, 1.5, kGreen);
    },
    // resolve: a flag on a peak
    [](Pen& d) {
        d.Tri(1, 23, 23, 23, 12, 8, kGrey);
        // The cap's corners at y 12 lie on the slopes of the peak, so the white follows the
        // mountain's outline.
        d.Tri(9, 12, 15, 12, 12, 8, kWhite);
        d.Line(12, 8, 12, 1, 1, kBlack);
        d.Tri(12, 1, 20, 3, 12, 5.5, kRed);
    },
    // amulet: a gem on a chain
    [](Pen& d) {
        d.Line(4, 1, 12, 10, 0.9, kGold);
        d.Line(20, 1, 12, 10, 0.9, kGold);
        d.Disc(12, 15, 7, kGold);
        d.Disc(12, 15, 5, kBlue);
        d.Disc(10.5, 13.5, 1.5, kSky);
    },
    // totem: a carved pole with wings
    [](Pen& d) {
        d.Box(8, 2, 8, 21, kBrown);
        d.Tri(8, 8, 1, 6, 8, 12, kRed);
        d.Tri(16, 8, 23, 6, 16, 12, kRed);
        // Three faces 7 units apart, with eyes at y 4.5, 11.5 and 18.5 and mouths at 7, 14 and 21,
        // all within the pole's 2 to 23.
        for (int k = 0; k < 3; ++k) {
            d.Disc(10, 4.5 + 7 * k, 1.2, kWhite);
            d.Disc(14, 4.5 + 7 * k, 1.2, kWhite);
            d.Box(10, 7 + 7 * k, 4, 1, kBlack);
        }
    },
    // mirror: a round glass on its stand
    [](Pen& d) {
        d.Box(6, 21, 12, 2, kBrown);
        d.Box(11, 15, 2, 6, kBrown);
        d.Ring(12, 9, 8, 1.8, kGold);
        // The radius 6.2 is the ring's 8 less its thickness 1.8, so the glass fills the hole just
        // up to the gold.
        d.Disc(12, 9, 6.2, kSky);
        d.Line(8.5, 6.5, 11, 4.5, 1.2, kWhite);
        d.Line(10, 10, 14, 6.5, 0.8, kWhite);
    },
    // deed: a paper with its seal
    [](Pen& d) {
        d.Box(4, 2, 16, 20, FileRgb(30, 28, 20));
        for (int i = 0; i < 4; ++i)
            d.Box(6, 5 + 3 * i, 12, 0.8, kGrey);
        d.Disc(15, 18, 3, kRed);
        d.Tri(13, 20, 15, 20, 13, 24, kRed);
    },
    // quake: a cracked house on shaking ground
    [](Pen& d) {
        d.Box(5, 10, 13, 10, kTan);
        d.Tri(3, 11, 20, 11, 11.5, 3, kRed);
        // Three strokes, each starting where the last one ended, run from the roof to the foot of
        // the wall. They come after the roof, whose lower edge would hide the first.
        d.Line(12, 10, 10, 14, 0.9, kBlack);
        d.Line(10, 14, 13, 17, 0.9, kBlack);
        d.Line(13, 17, 11, 20, 0.9, kBlack);
        for (int i = 0; i < 4; ++i)
            d.Line(1 + 6 * i, 22, 4 + 6 * i, 20.5, 1, kBrown);
    },
    // builder: a hammer
    [](Pen& d) {
        d.Line(6, 20, 15, 8, 2.4, kBrown);
        d.Line(11, 3, 20, 10, 4, kGrey);
        d.Line(11, 3, 13, 4.5, 4, kSilver);
    },
    // pickaxe
    [](Pen& d) {
        d.Line(6, 21, 16, 6, 2.2, kBrown);
        d.Tri(4, 6, 16, 3, 16, 7, kGrey);
        d.Tri(16, 3, 22, 9, 16, 7, kGrey);
        d.Tri(22, 9, 23, 14, 18, 7, kGrey);
    },
    // u-turn: an arrow going round
    [](Pen& d) {
        d.Ring(12, 10, 7, 3, kWhite);
        // Wipes the ring's lower half. The band is left at x 5 to 8 and 16 to 19 at y 10, and the
        // two boxes below carry on from just those places; only the left one gets the arrow head.
        d.Box(4, 10, 16, 8, d.Ground());
        d.Box(16, 10, 3, 6, kWhite);
        d.Box(5, 10, 3, 9, kWhite);
        d.Tri(2, 17, 11, 17, 6.5, 23, kWhite);
    },
    // dice: a die of two faces
    [](Pen& d) {
        d.Box(3, 3, 18, 18, kBlack);
        d.Box(4, 4, 16, 16, kWhite);
        d.Disc(8, 8, 2, kRed);
        d.Disc(16, 16, 2, kRed);
    },
    // barrier: a striped bar on posts
    [](Pen& d) {
        d.Box(3, 8, 2, 15, kGrey);
        d.Box(19, 8, 2, 15, kGrey);
        d.Box(1, 8, 22, 6, kWhite);
        for (int i = 0; i < 4; ++i) {
            // Two triangles make a slanting stripe 3 units wide, and a stripe starts every 6
            // units. The first runs from x 2 to 5 at the bottom to x 5 to 8 at the top.
            d.Tri(2 + 6 * i, 14, 5 + 6 * i, 8, 8 + 6 * i, 8, kRed);
            d.Tri(2 + 6 * i, 14, 8 + 6 * i, 8, 5 + 6 * i, 14, kRed);
        }
    },
    // flowers: three tulips
    [](Pen& d) {
        const uint16_t heads[3] = {kRed, kYellow, kPink};
        for (int i = 0; i < 3; ++i) {
            const double x = 5 + 7 * i, y = i == 1 ? 5 : 8;
            d.Line(x, y, 12, 22, 1.2, kGreen);
            d.Disc(x, y + 1, 3, heads[i]);
            // Two pointed petals side by side, 4 units above the flower's y; with the middle
            // flower at y 5 they end at y 1, still on the grid.
            d.Tri(x - 3, y + 1, x - 1, y - 4, x + 1, y + 1, heads[i]);
            d.Tri(x - 1, y + 1, x + 1, y - 4, x + 3, y + 1, heads[i]);
        }
        d.Tri(8, 16, 16, 16, 12, 23, kTan);
    },
    // thunder: a storm cloud and its bolt
    [](Pen& d) {
        d.Disc(7, 9, 4.5, kGrey);
        d.Disc(13, 6, 5.5, kGrey);
        d.Disc(18, 10, 4, kGrey);
        d.Box(7, 9, 11, 5, kGrey);
        // The bolt is two triangles set off sideways, overlapping between y 18 and 19 so that the
        // zigzag holds together.
        d.Tri(13, 12, 8, 19, 12, 19, kYellow);
        d.Tri(11, 18, 15, 18, 9, 24, kYellow);
    },
    // cupid: a heart and an arrow through it
    [](Pen& d) {
        d.Heart(12, 5, 16, kRed);
        d.Line(2, 20, 21, 4, 1.2, kBrown);
        d.Tri(21, 4, 16.5, 5, 19.5, 8, kSilver);
        d.Tri(2, 20, 2, 16, 5, 18, kWhite);
    },
    // share: two coins and the way between them
    [](Pen& d) {
        d.Disc(6, 12, 5, kGold);
        d.Disc(6, 12, 3.4, kYellow);
        d.Disc(18, 12, 5, kGold);
        d.Disc(18, 12, 3.4, kYellow);
        d.Tri(9, 4, 15, 4, 12, 1, kWhite);
        d.Box(7, 4, 10, 1.5, kWhite);
        d.Tri(9, 20, 15, 20, 12, 23, kWhite);
        d.Box(7, 18.5, 10, 1.5, kWhite);
    },
    // almanac: a calendar page
    [](Pen& d) {
        d.Box(3, 3, 18, 19, kWhite);
        d.Box(3, 3, 18, 5, kRed);
        d.Ring(8, 3, 1.5, 0.7, kBlack);
        d.Ring(16, 3, 1.5, 0.7, kBlack);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                d.Box(5 + 4 * c, 10 + 4 * r, 2.5, 2.5, r == 1 && c == 2 ? kRed : kGrey);
    },
    // wrecker: a swinging ball and a broken wall
    [](Pen& d) {
        d.Line(3, 1, 9, 12, 1, kGrey);
        d.Disc(9, 15, 5, kBlack);
        d.Disc(7.5, 13.5, 1.2, kGrey);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c)
                if (!(r == 0 && c == 0))
                    d.Box(15 + 4 * c - (r % 2) * 2, 7 + 4 * r, 3.6, 3.6, kRed);
        d.Box(13, 22, 10, 1.5, kBrown);
    },
};

} // namespace

void DrawGood(Painter& p, uint32_t good, double x, double y, double scale, uint16_t ground)
{
    // A number past the table draws nothing and leaves the picture as it was, so callers get no
    // sign of it.
    if (good >= kPictogramGoods)
        return;
    // The ground is passed on as it is. It has to match what is already painted there, or notches
    // and ring holes show up as patches of another colour.
    Pen pen(p, x, y, scale, ground);
    kGoods[good](pen);
}

void DrawToolKind(Painter& p, uint32_t kind, double x, double y, double scale, uint16_t ground)
{
    // The same guard for the other table: an unknown kind leaves the picture unchanged.
    if (kind >= kPictogramToolKinds)
        return;
    Pen pen(p, x, y, scale, ground);
    kTools[kind](pen);
}

Painter GoodPicture(uint32_t good, int size)
{
    constexpr uint16_t kPlate = FileRgb(27, 25, 21);
    Painter p(size, size);
    p.Panel(0, 0, size, size, kPlate, FileRgb(12, 4, 8));
    // Three pixels stay free on all sides for the rim and some plate, and the rest is shared among
    // 24 units: size 30 gives scale 1, size 54 gives 2. The size has to be above 6, or the scale
    // is zero or negative.
    const double scale = (size - 6) / 24.0;
    // The plate's colour goes in as the ground, so that holes look cut through to it. An unknown
    // good gives the bare plate.
    DrawGood(p, good, 3, 3, scale, kPlate);
    return p;
}

} // namespace DataBuilder
