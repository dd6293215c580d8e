// The default town: a road loop with an avenue through its middle and a
// street branching east, building plots along every road, a shop, a bank,
// an arcade and a clock tower, bonus cells on the roads, a park with a pond
// in the west block, houses in the east blocks and trees outside the loop.
// The park's fountain plays, the clock tower raises its flag and the bank
// opens its doors: all three are animated cells, whose sprites the element
// file holds.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <utility>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/LotContent.h"
#include "DataBuilder/MapContent.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/TownParts.h"

namespace DataBuilder {

namespace {

constexpr int32_t kSide = kTownSide;

// The pictures the animated cells show.
enum CellPicture : uint32_t {
    P_FOUNTAIN_FIRST = 0, P_TOWER = 4, P_POLE, P_FLAG, P_BANK_FIRST, P_LIGHTHOUSE = P_BANK_FIRST + 4, P_LAMP_FIRST
};
constexpr int kFountainPhases = 4;
static_assert(P_TOWER == P_FOUNTAIN_FIRST + kFountainPhases);
constexpr int kFlagFrames = 24;
// The lighthouse's lamp: dark, glowing, lit, shining.
constexpr int kLampPhases = 4;
// The bank's doors: shut, ajar, open, open with the money shining.
constexpr int kBankPhases = 4;

struct Point {
    double x;
    double y;
};

// A picture being painted: file colours, white is transparent.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, kFileWhite) {}

    // Fills a convex polygon given in order.
    void Polygon(std::initializer_list<Point> points, uint16_t colour)
    {
        std::vector<Point> p(points);
        // Only the pixels within the corners' bounds can be inside, unless
        // every corner lies on one line: then the whole line counts.
        PixelSpan xs{0, width_}, ys{0, height_};
        bool flat = true;
        for (size_t i = 2; i < p.size(); ++i)
            flat = flat && (p[1].x - p[0].x) * (p[i].y - p[0].y) - (p[1].y - p[0].y) * (p[i].x - p[0].x) == 0;
        if (!flat) {
            const auto [left, right] = std::minmax_element(p.begin(), p.end(), [](auto& a, auto& b) { return a.x < b.x; });
            const auto [top, bottom] = std::minmax_element(p.begin(), p.end(), [](auto& a, auto& b) { return a.y < b.y; });
            xs = SpanOf(left->x, right->x, width_);
            ys = SpanOf(top->y, bottom->y, height_);
        }
        for (int y = ys.first; y < ys.last; ++y)
            for (int x = xs.first; x < xs.last; ++x) {
                const Point c{x + 0.5, y + 0.5};
                bool positive = false, negative = false;
                for (size_t i = 0; i < p.size(); ++i) {
                    const Point& a = p[i];
                    const Point& b = p[(i + 1) % p.size()];
                    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                    positive |= cross > 0;
                    negative |= cross < 0;
                }
                if (!(positive && negative))
                    Set(x, y, colour);
            }
    }
    void Ellipse(double cx, double cy, double rx, double ry, uint16_t colour)
    {
        const double ax = std::abs(rx), ay = std::abs(ry);
        const PixelSpan xs = SpanOf(cx - ax, cx + ax, width_), ys = SpanOf(cy - ay, cy + ay, height_);
        for (int y = ys.first; y < ys.last; ++y)
            for (int x = xs.first; x < xs.last; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0)
                    Set(x, y, colour);
            }
    }
    void Set(int x, int y, uint16_t colour)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            pixels_[size_t(y) * width_ + x] = colour;
    }
    std::vector<uint8_t> Entry() const
    {
        return BuildRleEntry(static_cast<uint16_t>(width_), static_cast<uint16_t>(height_), pixels_);
    }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<uint16_t> pixels_;
};

uint16_t Shade(uint16_t colour, double factor)
{
    auto channel = [&](int shift) {
        return std::clamp(static_cast<int>(((colour >> shift) & 31) * factor + 0.5), 0, 31);
    };
    const uint16_t shaded = Rgb(channel(10), channel(5), channel(0));
    return shaded == kFileWhite ? Rgb(30, 31, 31) : shaded;
}

// The ground diamond of a cell, with a darker rim.
std::vector<uint8_t> GroundPicture(uint16_t colour, uint16_t mark = kFileWhite)
{
    Canvas c(kCellWidth, kCellHeight);
    c.Polygon({{0, 20}, {40, 0}, {80, 20}, {40, 40}}, Shade(colour, 0.8));
    c.Polygon({{2, 20}, {40, 1}, {78, 20}, {40, 39}}, colour);
    if (mark != kFileWhite)
        c.Polygon({{22, 20}, {40, 11}, {58, 20}, {40, 29}}, mark);
    return c.Entry();
}

std::vector<uint8_t> RoadPicture(uint16_t mark)
{
    Canvas c(kCellWidth, kCellHeight);
    c.Polygon({{0, 20}, {40, 0}, {80, 20}, {40, 40}}, Rgb(11, 11, 12));
    c.Polygon({{3, 20}, {40, 1.5}, {77, 20}, {40, 38.5}}, Rgb(15, 15, 16));
    if (mark != kFileWhite) {
        c.Polygon({{20, 20}, {40, 10}, {60, 20}, {40, 30}}, Shade(mark, 0.7));
        c.Polygon({{24, 20}, {40, 12}, {56, 20}, {40, 28}}, mark);
    }
    return c.Entry();
}

// The tram's track along x: an embankment, a bed of ballast, sleepers across it and two
// rails from the cell's edge toward x - 1 to its edge toward x + 1, so that
// the cells of a row join into one track.
std::vector<uint8_t> TrackPicture()
{
    Canvas c(kCellWidth, kCellHeight);
    c.Polygon({{0, 20}, {40, 0}, {80, 20}, {40, 40}}, Rgb(13, 12, 10));
    c.Polygon({{2, 20}, {40, 1}, {78, 20}, {40, 39}}, Rgb(18, 16, 13));
    // A point of the cell: t along x from its middle, u along y.
    auto at = [](double t, double u) { return Point{40 + 40 * t - 40 * u, 20 + 20 * t + 20 * u}; };
    c.Polygon({at(-0.5, -0.3), at(0.5, -0.3), at(0.5, 0.3), at(-0.5, 0.3)}, Rgb(14, 12, 10));
    for (int k = 0; k < 4; ++k) {
        const double t = -0.375 + 0.25 * k;
        c.Polygon({at(t - 0.05, -0.24), at(t + 0.05, -0.24), at(t + 0.05, 0.24), at(t - 0.05, 0.24)}, Rgb(11, 7, 4));
    }
    for (double u : {-0.15, 0.15})
        c.Polygon({at(-0.5, u - 0.025), at(0.5, u - 0.025), at(0.5, u + 0.025), at(-0.5, u + 0.025)},
                  Rgb(24, 24, 26));
    return c.Entry();
}

// The harbour's breakwater beside the tram's causeway: rounded blocks of
// stone piled over the sea, lit from above.
std::vector<uint8_t> BreakwaterPicture()
{
    Canvas c(kCellWidth, kCellHeight);
    c.Polygon({{0, 20}, {40, 0}, {80, 20}, {40, 40}}, Rgb(9, 9, 10));
    c.Polygon({{2, 20}, {40, 1}, {78, 20}, {40, 39}}, Rgb(12, 12, 13));
    const struct {
        double x, y, r;
    } stones[] = {{40, 20, 7},  {26, 18, 6},  {54, 22, 6},  {40, 10, 5},   {40, 30, 5},  {18, 22, 4},
                  {62, 18, 4},  {30, 27, 4},  {50, 13, 4},  {30, 12, 3.5}, {51, 28, 3.5}};
    for (const auto& s : stones) {
        c.Ellipse(s.x, s.y, s.r, s.r * 0.6, Rgb(17, 16, 15));
        c.Ellipse(s.x - s.r * 0.25, s.y - s.r * 0.2, s.r * 0.6, s.r * 0.35, Rgb(21, 20, 19));
    }
    return c.Entry();
}

// A box standing on the cell: footprint scaled by s, walls of height h, a
// flat roof or a pyramid roof of height r, and `above` rows of room over it.
Canvas BoxCanvas(double s, int h, int r, uint16_t wall, uint16_t roof, int windows = 0, int above = 0)
{
    const int height = h + r + above + 40;
    Canvas c(kCellWidth, height);
    const double gy = height - 40;  // the ground diamond's top row
    const Point left{40 - 40 * s, gy + 20}, right{40 + 40 * s, gy + 20}, front{40, gy + 20 + 20 * s},
        back{40, gy + 20 - 20 * s};
    auto up = [](Point p, double by) { return Point{p.x, p.y - by}; };
    c.Polygon({left, front, up(front, h), up(left, h)}, Shade(wall, 0.75));
    c.Polygon({front, right, up(right, h), up(front, h)}, wall);
    for (int row = 0; row < windows; ++row) {
        const double y = gy + 20 - h + 8 + row * 14;
        for (int k = 0; k < 2; ++k) {
            const double x = 40 - 40 * s + 8 + k * 14 * s;
            const double slope = 0.5;
            const double y0 = y + (x - left.x) * slope;
            c.Polygon({{x, y0}, {x + 6, y0 + 3}, {x + 6, y0 + 10}, {x, y0 + 7}}, Rgb(28, 27, 12));
            const double xr = 40 + 10 + k * 14 * s;
            const double yr = y + 20 * s - (xr - 40) * slope + 6;
            c.Polygon({{xr, yr}, {xr + 6, yr - 3}, {xr + 6, yr + 4}, {xr, yr + 7}}, Rgb(28, 27, 12));
        }
    }
    if (r == 0) {
        c.Polygon({up(left, h), up(back, h), up(right, h), up(front, h)}, roof);
    } else {
        const Point apex{40, gy + 20 - h - r};
        c.Polygon({up(left, h), up(front, h), apex}, Shade(roof, 0.8));
        c.Polygon({up(front, h), up(right, h), apex}, roof);
    }
    return c;
}

std::vector<uint8_t> BoxPicture(double s, int h, int r, uint16_t wall, uint16_t roof, int windows = 0)
{
    return BoxCanvas(s, h, r, wall, roof, windows).Entry();
}

// The bank with its doors in the middle of the wall toward x + 1, at one
// of the phases, and its gold sign over them.
constexpr double kBankScale = 0.85;
constexpr int kBankWalls = 44, kBankRoof = 12;

std::vector<uint8_t> BankPicture(int phase)
{
    Canvas c = BoxCanvas(kBankScale, kBankWalls, kBankRoof, Rgb(24, 24, 25), Rgb(14, 14, 16), 2);
    const double gy = c.Height() - 40, s = kBankScale;
    // A point of the wall toward x + 1: t from the front corner to the
    // right one, u up from the ground.
    auto wall = [&](double t, double u) { return Point{40 + 40 * s * t, gy + 20 + 20 * s * (1 - t) - u}; };
    const double t0 = 0.32, t1 = 0.68, top = 24;
    c.Polygon({wall(t0 - 0.04, 0), wall(t1 + 0.04, 0), wall(t1 + 0.04, top + 3), wall(t0 - 0.04, top + 3)},
              Rgb(10, 10, 12));
    c.Polygon({wall(t0, 0), wall(t1, 0), wall(t1, top), wall(t0, top)},
              phase == 0 ? Rgb(9, 5, 2) : Rgb(31, 27, 10 + 4 * phase));
    // The two leaves slide apart.
    const double open = (t1 - t0) / 2 * phase / (kBankPhases - 1);
    const double mid = (t0 + t1) / 2;
    c.Polygon({wall(t0, 0), wall(mid - open, 0), wall(mid - open, top), wall(t0, top)}, Rgb(14, 8, 3));
    c.Polygon({wall(mid + open, 0), wall(t1, 0), wall(t1, top), wall(mid + open, top)}, Rgb(12, 7, 3));
    if (phase == 0) {
        const Point seam = wall(mid, 0);
        c.Polygon({{seam.x - 0.5, seam.y}, {seam.x + 0.5, seam.y}, {seam.x + 0.5, seam.y - top},
                   {seam.x - 0.5, seam.y - top}},
                  Rgb(4, 2, 1));
    }
    const Point sign = wall(0.5, top + 11);
    c.Ellipse(sign.x, sign.y, 6 + (phase == kBankPhases - 1 ? 1.5 : 0), 6, Rgb(31, 25, 4));
    c.Ellipse(sign.x, sign.y, 3, 3.5, Rgb(26, 18, 2));
    if (phase == kBankPhases - 1)
        for (int k = 0; k < 3; ++k)
            c.Ellipse(wall(mid, 4 + 6 * k).x - 4 + 4 * k, wall(mid, 4 + 6 * k).y, 2.5, 2, Rgb(31, 29, 12));
    return c.Entry();
}

// A point of one of a box's two walls seen: t from the front corner to
// the side corner (the wall toward x + 1 on the right, toward y + 1 on
// the left), u up from the ground.
Point WallPoint(const Canvas& c, double s, bool right, double t, double u)
{
    const double gy = c.Height() - 40;
    return Point{40 + (right ? 1 : -1) * 40 * s * t, gy + 20 + 20 * s * (1 - t) - u};
}

// A quad on a wall: t from t0 to t1, u from u0 to u1.
void WallQuad(Canvas& c, double s, bool right, double t0, double t1, double u0, double u1, uint16_t colour)
{
    c.Polygon({WallPoint(c, s, right, t0, u0), WallPoint(c, s, right, t1, u0), WallPoint(c, s, right, t1, u1),
               WallPoint(c, s, right, t0, u1)},
              colour);
}

// The old town's wall on a side toward the view: low, so that it hides
// nothing built behind it, with merlons along its outer edge (the side
// toward y + 1 for a wall along x, toward x + 1 for one along y).
std::vector<uint8_t> LowWallPicture(bool alongX)
{
    constexpr double s = 0.92, depth = 0.22;
    constexpr int h = 7, m = 5;
    const uint16_t stone = Rgb(18, 17, 15), top = Rgb(13, 12, 11);
    Canvas c = BoxCanvas(s, h, 0, stone, top, 0, m);
    const bool right = !alongX;
    // From the outer edge into the wall's top, toward its back corner.
    const Point in{(right ? -40 : 40) * s * depth, -20 * s * depth};
    auto inward = [&](Point p) { return Point{p.x + in.x, p.y + in.y}; };
    for (int k = 0; k < 3; ++k) {
        const double t0 = 0.06 + k / 3.0, t1 = t0 + 0.2;
        WallQuad(c, s, right, t0, t1, h, h + m, right ? stone : Shade(stone, 0.75));
        const Point a = WallPoint(c, s, right, t0, h + m), b = WallPoint(c, s, right, t1, h + m);
        c.Polygon({a, b, inward(b), inward(a)}, Shade(top, 1.3));
        // The merlon's end toward the front corner.
        const Point e0 = WallPoint(c, s, right, t0, h), e1 = WallPoint(c, s, right, t0, h + m);
        c.Polygon({e0, e1, inward(e1), inward(e0)}, right ? Shade(stone, 0.75) : stone);
    }
    return c.Entry();
}

// The hospital: a white house with a red cross on both walls it shows and
// a big one on its flat roof, seen from every road beside it.
constexpr double kHospitalScale = 0.8;
constexpr int kHospitalWalls = 40;

std::vector<uint8_t> HospitalPicture()
{
    const double s = kHospitalScale;
    Canvas c = BoxCanvas(s, kHospitalWalls, 0, Rgb(29, 29, 29), Rgb(25, 25, 26), 0);
    const uint16_t red = Rgb(28, 3, 3);
    for (bool right : {false, true}) {
        WallQuad(c, s, right, 0.41, 0.59, 14, 36, red);
        WallQuad(c, s, right, 0.22, 0.78, 22, 28, red);
        WallQuad(c, s, right, 0.4, 0.6, 0, 9, Rgb(10, 16, 22));
    }
    const double gy = c.Height() - 40;
    const Point centre{40, gy + 20 - kHospitalWalls};
    auto roof = [&](double p, double q) { return Point{centre.x + 20 * s * (p + q), centre.y + 10 * s * (p - q)}; };
    c.Polygon({roof(-0.7, -0.2), roof(0.7, -0.2), roof(0.7, 0.2), roof(-0.7, 0.2)}, red);
    c.Polygon({roof(-0.2, -0.7), roof(0.2, -0.7), roof(0.2, 0.7), roof(-0.2, 0.7)}, red);
    return c.Entry();
}

// A shop: a shop window and a door under a striped awning on both walls it
// shows, and a gold sign board standing on its roof's front edges.
constexpr double kShopScale = 0.8;
constexpr int kShopWalls = 34;

std::vector<uint8_t> ShopPicture()
{
    const double s = kShopScale;
    Canvas c = BoxCanvas(s, kShopWalls, 0, Rgb(28, 26, 22), Rgb(4, 12, 28), 0);
    for (bool right : {false, true}) {
        WallQuad(c, s, right, 0.1, 0.56, 3, 15, Rgb(6, 8, 10));
        WallQuad(c, s, right, 0.14, 0.52, 4, 14, Rgb(12, 22, 28));
        WallQuad(c, s, right, 0.64, 0.88, 0, 15, Rgb(12, 7, 3));
        constexpr int kStripes = 6;
        for (int k = 0; k < kStripes; ++k)
            WallQuad(c, s, right, 0.04 + 0.92 * k / kStripes, 0.04 + 0.92 * (k + 1) / kStripes, 17, 24,
                     k % 2 == 0 ? Rgb(28, 4, 4) : Rgb(30, 30, 29));
        WallQuad(c, s, right, 0.1, 0.9, kShopWalls + 1, kShopWalls + 10, Rgb(20, 12, 2));
        WallQuad(c, s, right, 0.14, 0.86, kShopWalls + 2, kShopWalls + 9, Rgb(31, 26, 4));
        WallQuad(c, s, right, 0.3, 0.7, kShopWalls + 5, kShopWalls + 6, Rgb(20, 12, 2));
    }
    return c.Entry();
}

int BankPictureHeight()
{
    return kBankWalls + kBankRoof + 40;
}

// The bank's doors open and shut again: the first and the last frame
// show it at rest (shut), as the bank visit plays it forward from the
// first or backward from the last.
std::vector<uint8_t> BankSequence()
{
    const int phases[] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 2, 2, 1, 1, 0, 0};
    std::vector<FrameRecord> records;
    for (size_t f = 0; f < std::size(phases); ++f)
        records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(phases[f]), 0,
                                      static_cast<int16_t>(kCellHeight - BankPictureHeight())));
    std::vector<uint32_t> ids;
    for (int i = 0; i < kBankPhases; ++i)
        ids.push_back(P_BANK_FIRST + i);
    return BuildSequence(static_cast<uint32_t>(std::size(phases)), ids, records);
}

std::vector<uint8_t> TreePicture(bool pine)
{
    Canvas c(kCellWidth, 90);
    c.Polygon({{37, 70}, {43, 70}, {43, 82}, {37, 82}}, Rgb(12, 7, 3));
    if (pine) {
        c.Polygon({{22, 72}, {40, 8}, {58, 72}}, Rgb(2, 13, 5));
        c.Polygon({{40, 8}, {58, 72}, {40, 72}}, Rgb(3, 16, 6));
    } else {
        c.Ellipse(40, 48, 22, 26, Rgb(4, 17, 4));
        c.Ellipse(46, 42, 12, 14, Rgb(8, 21, 6));
    }
    return c.Entry();
}

// The fountain with its spray at one of four heights.
std::vector<uint8_t> FountainPicture(int phase = 0)
{
    Canvas c(kCellWidth, 60);
    c.Ellipse(40, 40, 30, 15, Rgb(18, 18, 20));
    c.Ellipse(40, 40, 25, 12, Rgb(6, 14, 28));
    c.Polygon({{37, 16}, {43, 16}, {43, 40}, {37, 40}}, Rgb(20, 20, 22));
    const double spray = 3 + 2 * phase;
    c.Ellipse(40, 14 - spray / 2, 6 + phase, 3 + spray / 2, Rgb(14, 22, 31));
    c.Ellipse(40, 14 - spray / 2, 3, 2 + spray / 3, Rgb(24, 28, 31));
    c.Ellipse(40 - 10 - phase, 30, 2, 1.5, Rgb(20, 26, 31));
    c.Ellipse(40 + 10 + phase, 30, 2, 1.5, Rgb(20, 26, 31));
    return c.Entry();
}

std::vector<uint8_t> FountainSequence()
{
    std::vector<FrameRecord> records;
    for (int f = 0; f < 2 * kFountainPhases; ++f)
        records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(f / 2), 0, kCellHeight - 60));
    std::vector<uint32_t> ids;
    for (int i = 0; i < kFountainPhases; ++i)
        ids.push_back(P_FOUNTAIN_FIRST + i);
    return BuildSequence(2 * kFountainPhases, ids, records);
}

// The tower (picture P_TOWER, its roof's point at (40, 20)), a pole on the
// point and the flag climbing it; the last frame shows the flag at the top.
std::vector<uint8_t> TowerSequence(int towerHeight)
{
    const int16_t towerY = static_cast<int16_t>(kCellHeight - towerHeight);
    const int16_t poleTop = static_cast<int16_t>(towerY + 20 - 44);
    std::vector<FrameRecord> records;
    for (int f = 0; f < kFlagFrames; ++f) {
        const auto frame = static_cast<uint16_t>(f);
        const int16_t flagY = static_cast<int16_t>(towerY + 20 - 12 - (44 - 12) * f / (kFlagFrames - 1));
        records.push_back(ImageRecord(frame, 0, 0, towerY));
        records.push_back(ImageRecord(frame, 1, 39, poleTop));
        records.push_back(ImageRecord(frame, 2, 41, flagY));
    }
    return BuildSequence(kFlagFrames, {P_TOWER, P_POLE, P_FLAG}, records);
}

std::vector<uint8_t> FlagPicture()
{
    Canvas c(14, 9);
    c.Polygon({{0, 0}, {14, 4.5}, {0, 9}}, Rgb(28, 4, 6));
    c.Polygon({{0, 3}, {8, 4.5}, {0, 6}}, Rgb(31, 28, 8));
    return c.Entry();
}

// A striped lighthouse; its lamp room's glass at (40, 22) is lit by the
// lamp pictures of the sequence.
constexpr int kLighthouseWalls = 84, kLighthouseRoof = 16;

std::vector<uint8_t> LighthousePicture()
{
    Canvas c = BoxCanvas(0.38, kLighthouseWalls, kLighthouseRoof, Rgb(29, 29, 28), Rgb(24, 5, 5), 0);
    const double gy = c.Height() - 40, s = 0.38;
    for (int band = 0; band < 3; ++band) {
        const double low = 14 + 24 * band, high = low + 10;
        auto at = [&](double t, double u) { return Point{40 - 40 * s + 80 * s * t, gy + 20 + 20 * s * (1 - std::abs(2 * t - 1)) - u}; };
        c.Polygon({at(0, low), at(0.5, low), at(0.5, high), at(0, high)}, Rgb(20, 4, 4));
        c.Polygon({at(0.5, low), at(1, low), at(1, high), at(0.5, high)}, Rgb(25, 6, 5));
    }
    c.Polygon({{33, 16}, {47, 16}, {47, 28}, {33, 28}}, Rgb(6, 8, 12));
    return c.Entry();
}

int LighthousePictureHeight()
{
    return kLighthouseWalls + kLighthouseRoof + 40;
}

std::vector<uint8_t> LampPicture(int phase)
{
    Canvas c(30, 20);
    const uint16_t glow[kLampPhases] = {Rgb(10, 10, 6), Rgb(22, 20, 8), Rgb(31, 28, 12), Rgb(31, 31, 22)};
    c.Ellipse(15, 10, 4 + 3 * phase, 2 + 2.5 * phase, phase == kLampPhases - 1 ? Rgb(31, 30, 18) : glow[phase]);
    c.Ellipse(15, 10, 3, 3, glow[phase]);
    return c.Entry();
}

// The lamp comes on and shines; the last frame shows it shining, as the
// landmark stands until a figure lands beside it.
std::vector<uint8_t> LighthouseSequence()
{
    const int phases[] = {0, 0, 1, 1, 2, 2, 3, 3, 2, 3, 2, 3};
    const int16_t towerY = static_cast<int16_t>(kCellHeight - LighthousePictureHeight());
    std::vector<FrameRecord> records;
    for (size_t f = 0; f < std::size(phases); ++f) {
        const auto frame = static_cast<uint16_t>(f);
        records.push_back(ImageRecord(frame, 0, 0, towerY));
        records.push_back(ImageRecord(frame, static_cast<uint16_t>(1 + phases[f]), 25, static_cast<int16_t>(towerY + 12)));
    }
    std::vector<uint32_t> ids = {P_LIGHTHOUSE};
    for (int i = 0; i < kLampPhases; ++i)
        ids.push_back(P_LAMP_FIRST + i);
    return BuildSequence(static_cast<uint32_t>(std::size(phases)), ids, records);
}

// A boat at anchor: a hull on the water, a mast and a sail.
std::vector<uint8_t> BoatPicture()
{
    Canvas c(kCellWidth, 70);
    c.Polygon({{14, 48}, {66, 48}, {56, 60}, {24, 60}}, Rgb(16, 9, 4));
    c.Polygon({{14, 48}, {66, 48}, {64, 51}, {16, 51}}, Rgb(26, 24, 20));
    c.Polygon({{39, 8}, {41, 8}, {41, 48}, {39, 48}}, Rgb(10, 7, 4));
    c.Polygon({{42, 10}, {62, 44}, {42, 44}}, Rgb(30, 30, 28));
    c.Polygon({{38, 16}, {38, 44}, {22, 44}}, Rgb(27, 27, 25));
    return c.Entry();
}

// A crane on the quay: a lattice mast and its jib over the water.
std::vector<uint8_t> CranePicture()
{
    Canvas c(kCellWidth, 110);
    c.Polygon({{34, 90}, {46, 90}, {46, 96}, {34, 96}}, Rgb(10, 10, 10));
    c.Polygon({{37, 18}, {43, 18}, {43, 90}, {37, 90}}, Rgb(28, 20, 2));
    c.Polygon({{20, 16}, {78, 40}, {78, 44}, {20, 20}}, Rgb(28, 20, 2));
    c.Polygon({{70, 42}, {71, 42}, {71, 70}, {70, 70}}, Rgb(6, 6, 6));
    c.Polygon({{66, 70}, {75, 70}, {75, 76}, {66, 76}}, Rgb(14, 6, 4));
    return c.Entry();
}

// The height in pixels of the banks at the tram track's ends at a point of
// the board, -1 off them: rising from the cars' near side to a crest high
// enough to hide a car behind it, a little lower at the board's edge, and
// falling away along the track over the last of their cells. Over the
// track's last cell the east bank reaches across the track as well.
double TramBankHeight(double x, double y)
{
    constexpr double side = kTownSide, crest = kTownTramRow + 1.1, top = 80;
    const double tunnel = std::clamp((x - (side - 1)) * 2 + 1, 0.0, 1.0);
    const double from = kTramBankFrom + (kTramTunnelFrom - kTramBankFrom) * tunnel;
    const double rise = (crest - kTramBankFrom) * (1 - tunnel) + 0.2 * tunnel;
    if (y < from || y > side || x < 0 || x > side)
        return -1;
    const double across = y < from + rise ? std::sin((y - from) / rise * 1.5707963)
                                          : 1.0 - 0.25 * (y - from - rise) / (side - from - rise);
    const double fromEnd = std::min(x, side - x);
    const double along = std::clamp(kTramBankLength - fromEnd, 0.0, 1.0);
    return top * across * along * along * (3 - 2 * along);
}

// A piece of a bank: the bank seen over its strip of x - y, standing on
// the last row's cell x; grass on top, earth where the board's edge cuts
// it. Each pixel shows the bank's point nearest the viewer on its line of
// sight, found by stepping down from above the crest.
std::vector<uint8_t> TramBankPicture(const TramBankPiece& piece)
{
    constexpr int kHeight = 150;
    const int width = std::max(1, static_cast<int>(std::ceil((piece.high - piece.low) * 40)));
    Canvas c(width, kHeight);
    // The screen row of the bottom of the cell's picture, 20 (x + y) - z.
    const double bottom = 20.0 * (piece.x + 1 + kTownSide);
    const double lx = 0.6, ly = -0.3, lz = 0.75;  // the light, from x + 1 and above
    for (int px = 0; px < width; ++px) {
        const double d = piece.low + (px + 0.5) / 40;
        if (d >= piece.high)
            continue;
        for (int py = 0; py < kHeight; ++py) {
            const double row = bottom - (kHeight - py) + 0.5;
            for (double z = 100; z >= 0; z -= 0.25) {
                const double b = (row + z) / 20, x = (b + d) / 2, y = (b - d) / 2;
                const double h = TramBankHeight(x, y);
                if (h < 0 || z > h)
                    continue;
                if (z < h - 1.5) {
                    // The cut at the board's edge: earth in layers.
                    const bool layer = static_cast<int>(z) % 14 < 3;
                    c.Set(px, py, layer ? Rgb(13, 9, 5) : Rgb(18, 12, 7));
                } else {
                    const double gx = (TramBankHeight(x + 0.02, y) - h) / 0.02 / 40;
                    const double gy = (TramBankHeight(x, y + 0.02) - h) / 0.02 / 40;
                    const double n = std::sqrt(gx * gx + gy * gy + 1);
                    const double lit = std::max(0.0, (-gx * lx - gy * ly + lz) / n);
                    c.Set(px, py, Shade(Rgb(9, 20, 7), 0.6 + 0.5 * lit));
                }
                break;
            }
        }
    }
    return c.Entry();
}

std::vector<uint8_t> OverlayPicture(uint16_t colour)
{
    Canvas c(kCellWidth, kCellHeight);
    c.Polygon({{4, 20}, {40, 2}, {76, 20}, {40, 38}}, colour);
    c.Polygon({{12, 20}, {40, 6}, {68, 20}, {40, 34}}, kFileWhite);
    return c.Entry();
}

// The players' colours for the ready-made houses.
constexpr std::array<uint16_t, 4> kPlayerColours = {Rgb(26, 6, 5), Rgb(5, 10, 26), Rgb(24, 22, 4), Rgb(6, 22, 8)};

std::vector<uint8_t> HousePicture(int style)
{
    const uint16_t roof = kPlayerColours[style % 4];
    const int storeys = 1 + (style / 4) % 3;
    const uint16_t walls[] = {Rgb(27, 25, 20), Rgb(25, 22, 18), Rgb(22, 24, 25), Rgb(28, 24, 22)};
    const uint16_t wall = walls[(style / 12) % 4];
    return BoxPicture(0.62, 14 * storeys + 6, 18, wall, roof, storeys);
}

bool OnLoop(int x, int y)
{
    const bool inX = x >= 3 && x <= 24, inY = y >= 3 && y <= 24;
    return ((x == 3 || x == 24) && inY) || ((y == 3 || y == 24) && inX);
}

bool IsRoad(int x, int y)
{
    return OnLoop(x, y) || (x == 13 && y >= 3 && y <= 24) || (y == 13 && x >= 13 && x <= 24) ||
           (y == 13 && x >= 0 && x <= 2);
}

// Land values rise toward the middle of the town.
uint32_t LandValue(int x, int y)
{
    if (x < 3 || x > 24 || y < 3 || y > 24)
        return 400;
    if (x > 13 && y < 13)
        return 1200;
    if (x > 13)
        return 1500;
    return (x == 12 || x == 14) ? 1000 : 800;
}

} // namespace

BoardFile DefaultBoard()
{
    BoardFile board = BoardFile::Blank(kSide, kSide);
    board.header.originX = 3;
    board.header.originY = 12;
    constexpr int32_t kLaneRow = 13, kLaneEnd = 2, kTramRow = kTownTramRow;
    // Bonus cells on the roads, put on them once the town stands.
    constexpr TownBonus kBonuses[] = {
        {3, 8, CELLCLASS_DICE},        {24, 18, CELLCLASS_DICE},     {8, 3, CELLCLASS_MONEY},
        {18, 24, CELLCLASS_MONEY},     {13, 10, CELLCLASS_FINE},     {3, 20, CELLCLASS_FINE},
        {20, 3, CELLCLASS_TURNABOUT},  {13, 17, CELLCLASS_TOOLPOINTS}, {24, 6, CELLCLASS_TOOLPOINTS},
        {19, 13, CELLCLASS_MONEY},
    };
    // Cells whose lot would stand behind something tall hold none: (6, 23)
    // right behind the clock tower, whose road cell offers the lot across
    // the road instead, and the two beside the loop's south-east corner,
    // behind the tram's east bank, which hides the front of a building
    // there as it hides a car.
    auto mayBuild = [](int x, int y) {
        const bool hidden = (x == 6 && y == 23) || (x == 24 && y == 25) || (x == 25 && y == 24);
        return x > 0 && y > 0 && x < kSide - 1 && y < kSide - 1 && !hidden;
    };
    LayRoadsAndLots(board, IsRoad, mayBuild, LandValue, HospitalLane(kLaneRow, kLaneEnd), kBonuses);
    LayTramTrack(board);

    // The park fills the west block up to its roads: a pond, paths of
    // paving from road to road, trees and a fountain.
    constexpr int kParkLow = 4, kParkHigh = 22, kParkEast = 11;
    for (int y = kParkLow; y <= kParkHigh; ++y)
        for (int x = kParkLow; x <= kParkEast; ++x) {
            if (!FreeGround(board, x, y))
                continue;
            const bool pond = x >= 6 && x <= 9 && y >= 7 && y <= 10;
            board.At(x, y).ground = pond ? G_WATER : x == 8 || y == 16 ? G_PLAZA : G_PARK;
        }
    PutBuilding(board, 8, 16, S_FOUNTAIN, TILEKIND_ANIMATED, 0, 0, G_PLAZA);
    for (int y = kParkLow; y <= kParkHigh; ++y)
        for (int x = kParkLow; x <= kParkEast; ++x)
            if (FreeGround(board, x, y) && board.At(x, y).ground == G_PARK && (x * 3 + y * 5) % 4 == 0)
                PutBuilding(board, x, y, (x + y) % 3 == 0 ? B_PINE : B_TREE, TILEKIND_FRONTBUILDING, 0, 0, G_PARK);

    // Houses in the east blocks, drawn into the background, those beside
    // the avenue and the street facing them.
    for (int y = 4; y <= 22; ++y)
        for (int x = 14; x <= 22; ++x) {
            if (y == 13 || !FreeGround(board, x, y))
                continue;
            const bool street = x == 14 || y == 4 || y == 14;
            if (street || (x + y) % 2 == 0)
                PutBuilding(board, x, y, HouseAt(x, y), TILEKIND_BUILDING, 0, 0, G_GRASS);
        }

    // Trees around the outside of the loop, off the tram's track.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const MAPTILE& t = board.At(x, y);
            if (FreeGround(board, x, y) && t.ground == G_GRASS && (x < 3 || y < 3 || x > 24 || y > 24) &&
                (x * 5 + y * 3) % 3 == 0)
                PutBuilding(board, x, y, (x * y) % 2 == 0 ? B_PINE : B_TREE, TILEKIND_FRONTBUILDING, 0, 0, G_GRASS);
        }

    // A walker looks for the site beside its road cell at y - 1, y + 1,
    // x - 1, x + 1 in turn: the lots across the road from the bank, the
    // arcade and the tower would come first, so those three are paving.
    for (const auto& [x, y] : {std::pair{12, 19}, std::pair{23, 8}, std::pair{8, 23}}) {
        board.At(x, y).ground = G_PLAZA;
        board.At(x, y).siteCode = 0;
    }

    // Places: a shop, a bank and an arcade beside the avenue, an arcade and
    // a clock tower outside the loop, the hospital at the end of the west
    // lane.
    AddPlaces(board,
              {
                  {12, 8, B_SHOP, CELLCLASS_SHOP},       {14, 19, S_BANK, CELLCLASS_BANK},
                  {25, 8, B_ARCADE, CELLCLASS_MINIGAME}, {8, 25, S_TOWER, CELLCLASS_LANDMARK},
                  {2, 18, B_SHOP, CELLCLASS_SHOP},       {0, 12, B_HOSPITAL, 0},
                  // A second arcade one step up the avenue from seat 0's start.
                  {12, 21, B_ARCADE, CELLCLASS_MINIGAME},
              },
              G_PLAZA);

    AddBonuses(board, kBonuses);

    // Area 1: the shop's and the bank's stretch of the avenue. A balloon
    // drifting down the column east of the loop, a tram along the row south
    // of it, ducks round the pond and people walking the park's columns.
    SetTownSetup(board, kSide,
                 {{{13, 22, 0}, {13, 5, 0}, {5, 3, 0}, {22, 24, 0}, {17, 13, 0}},
                  {kDirUp, kDirDown, kDirRight, kDirLeft, kDirRight},
                  MAPAREA{13, 7, 0, 13, 19, 0},
                  kLaneRow,
                  kLaneEnd,
                  {26, 27, kSide},
                  kTramRow,
                  MAPAREA{6, 7, 0, 9, 10, 0},
                  {5, 12, 22}});
    return board;
}

ElementFile DefaultElements()
{
    ElementFile e;
    e.ground.resize(G_COUNT);
    e.ground[G_GRASS] = GroundPicture(Rgb(9, 20, 7));
    e.ground[G_ROAD] = RoadPicture(kFileWhite);
    e.ground[G_PLOT] = GroundPicture(Rgb(24, 19, 12), Rgb(22, 17, 10));
    e.ground[G_PLAZA] = GroundPicture(Rgb(25, 24, 21));
    e.ground[G_WATER] = GroundPicture(Rgb(5, 12, 26));
    e.ground[G_DICE] = RoadPicture(Rgb(30, 28, 4));
    e.ground[G_MONEY] = RoadPicture(Rgb(6, 27, 8));
    e.ground[G_FINE] = RoadPicture(Rgb(28, 4, 4));
    e.ground[G_TURN] = RoadPicture(Rgb(20, 6, 26));
    e.ground[G_POINTS] = RoadPicture(Rgb(4, 24, 28));
    e.ground[G_PARK] = GroundPicture(Rgb(6, 17, 6));
    e.ground[G_SAND] = GroundPicture(Rgb(29, 26, 17));
    e.ground[G_PIER] = GroundPicture(Rgb(19, 13, 7), Rgb(16, 11, 6));
    e.ground[G_COBBLE] = GroundPicture(Rgb(19, 18, 17), Rgb(16, 15, 15));
    e.ground[G_TRACK] = TrackPicture();
    e.ground[G_BREAKWATER] = BreakwaterPicture();

    // Overlays 0 and 1 are the pick's marks: green for a cell that may be
    // chosen, red for one that may not.
    const uint16_t overlayColours[9] = {Rgb(4, 30, 6), Rgb(31, 3, 3), Rgb(31, 16, 0), Rgb(31, 0, 0),
                                        Rgb(0, 0, 31),  Rgb(31, 0, 31), Rgb(0, 31, 0),  Rgb(16, 16, 16),
                                        Rgb(31, 24, 24)};
    for (uint16_t colour : overlayColours)
        e.overlays.push_back(OverlayPicture(colour));

    e.buildings.resize(B_HOUSE_FIRST);
    e.buildings[B_SHOP] = ShopPicture();
    e.buildings[B_BANK] = BankPicture(0);
    e.buildings[B_ARCADE] = BoxPicture(0.85, 36, 0, Rgb(22, 6, 24), Rgb(30, 20, 4), 2);
    const std::vector<uint8_t> tower = BoxPicture(0.45, 90, 26, Rgb(26, 22, 16), Rgb(24, 6, 4), 5);
    e.buildings[B_TOWER] = tower;
    e.buildings[B_TREE] = TreePicture(false);
    e.buildings[B_PINE] = TreePicture(true);
    e.buildings[B_FOUNTAIN] = FountainPicture();
    e.buildings[B_HOSPITAL] = HospitalPicture();
    for (int style = 0; style < kHouseStyles; ++style)
        e.buildings.push_back(HousePicture(style));
    e.buildings.resize(kPaintedBuildings);
    e.buildings[B_BOAT] = BoatPicture();
    e.buildings[B_WAREHOUSE] = BoxPicture(0.86, 30, 14, Rgb(20, 12, 8), Rgb(12, 12, 14), 1);
    e.buildings[B_WALL] = BoxPicture(0.92, 26, 0, Rgb(18, 17, 15), Rgb(13, 12, 11));
    e.buildings[B_WALL_TOWER] = BoxPicture(0.75, 46, 16, Rgb(18, 17, 15), Rgb(20, 8, 6), 1);
    e.buildings[B_CHURCH] = BoxPicture(0.7, 40, 34, Rgb(27, 26, 23), Rgb(8, 10, 20), 2);
    e.buildings[B_CRANE] = CranePicture();
    e.buildings[B_LOW_WALL_X] = LowWallPicture(true);
    e.buildings[B_LOW_WALL_Y] = LowWallPicture(false);
    for (size_t i = 0; i < kTramBanks.size(); ++i)
        e.buildings[B_TRAM_BANK_FIRST + i] = TramBankPicture(kTramBanks[i]);
    // The rest are empty until houses are composed into them.
    const std::vector<uint8_t> empty = SolidPicture(1, 1, kFileWhite);
    while (e.buildings.size() < kMinBuildingPictures)
        e.buildings.push_back(empty);
    // The seats' property and storey pieces at their numbers.
    for (auto& [number, picture] : SeatPiecePictures())
        e.buildings[number] = std::move(picture);
    static_assert(kPaintedBuildings < 200, "the seats' pieces start at 200");

    for (int phase = 0; phase < kFountainPhases; ++phase)
        e.cellPictures.push_back(FountainPicture(phase));
    e.cellPictures.push_back(tower);
    e.cellPictures.push_back(SolidPicture(2, 44, Rgb(10, 8, 6)));
    e.cellPictures.push_back(FlagPicture());
    for (int phase = 0; phase < kBankPhases; ++phase)
        e.cellPictures.push_back(BankPicture(phase));
    e.cellPictures.push_back(LighthousePicture());
    for (int phase = 0; phase < kLampPhases; ++phase)
        e.cellPictures.push_back(LampPicture(phase));
    e.cellSequences = {FountainSequence(), TowerSequence(90 + 26 + 40), BankSequence(), LighthouseSequence()};

    // A 6 x 6 x 6 colour cube and a grey ramp.
    e.palette.assign(kMapPaletteBytes, 0);
    for (int i = 0; i < 256; ++i) {
        uint8_t* p = &e.palette[static_cast<size_t>(i) * 3];
        if (i < 216) {
            p[0] = static_cast<uint8_t>(i / 36 * 51);
            p[1] = static_cast<uint8_t>(i / 6 % 6 * 51);
            p[2] = static_cast<uint8_t>(i % 6 * 51);
        } else {
            p[0] = p[1] = p[2] = static_cast<uint8_t>((i - 216) * 255 / 39);
        }
    }
    return e;
}

bool WriteDefaultBoards(const std::filesystem::path& folder, std::string& error)
{
    for (int number = 0; number < kDefaultTowns; ++number) {
        char name[24];
        std::snprintf(name, sizeof name, "map%04d.dat", number);
        if (!WriteBytes(folder / name, BuildMapFile(DefaultTown(number)), error))
            return false;
    }
    return WriteBytes(folder / "mapElem0000.dat", BuildElementFile(DefaultElements()), error);
}

} // namespace DataBuilder
