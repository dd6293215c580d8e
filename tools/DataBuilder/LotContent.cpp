// The lots in the default data set. Every lot picture stands on the house
// canvas's size with the cell's ground diamond in its bottom 40 rows:
// an office block (cell type 7) and a market hall (8) growing with their
// levels, three strike towers (9-11) told apart by their tops, and houses
// whose storeys carry their attribute's colour and emblem, under the
// seat's roof. The windows' buttons show the same shapes small.
#include "DataBuilder/LotContent.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "DataBuilder/MapContent.h"
#include "Players/SaleGuide.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "lots";
constexpr const char* kSprite2 = "VynSprite2.Dat";

constexpr uint16_t kInk = FileRgb(3, 3, 8);
constexpr uint16_t kWindow = FileRgb(28, 27, 12);
constexpr uint16_t kDoor = FileRgb(12, 7, 3);
constexpr uint16_t kConcrete = FileRgb(23, 23, 22);
constexpr uint16_t kBrick = FileRgb(27, 22, 16);
// The strike towers' marks: yellow, cyan, violet.
constexpr uint16_t kStrikeColours[3] = {FileRgb(31, 29, 6), FileRgb(8, 26, 31), FileRgb(26, 10, 30)};

// The cell's middle on the canvas: its ground diamond's centre.
constexpr double kCentreX = kHouseCanvasWidth / 2.0;
constexpr double kGroundY = kHouseCanvasHeight - 20.0;
constexpr double kStoreyHeight = 22;
constexpr double kStoreyHalf = 25;

struct Point {
    double x, y;
};

void Quad(Painter& p, Point a, Point b, Point c, Point d, uint16_t colour)
{
    p.Triangle(a.x, a.y, b.x, b.y, c.x, c.y, colour);
    p.Triangle(a.x, a.y, c.x, c.y, d.x, d.y, colour);
}

// A box on the cell: a square footprint of half width `half` (its corners
// left, front, right and back), its floor `floor` pixels above the ground.
struct Block {
    double half;
    double floor;
    double height;

    // A point of the left wall (toward y + 1) or the right wall (toward
    // x + 1): t runs 0-1 from the side corner to the front, u up from the
    // floor.
    Point Wall(bool left, double t, double u) const
    {
        const double y = kGroundY - floor - u;
        return left ? Point{kCentreX - half + t * half, y + t * half / 2}
                    : Point{kCentreX + half - t * half, y + t * half / 2};
    }
    Point TopCorner(int i) const  // 0 left, 1 front, 2 right, 3 back
    {
        const double y = kGroundY - floor - height;
        const Point corners[4] = {{kCentreX - half, y}, {kCentreX, y + half / 2}, {kCentreX + half, y},
                                  {kCentreX, y - half / 2}};
        return corners[i];
    }
    void Walls(Painter& p, uint16_t left, uint16_t right) const
    {
        Quad(p, Wall(true, 0, 0), Wall(true, 1, 0), Wall(true, 1, height), Wall(true, 0, height), left);
        Quad(p, Wall(false, 0, 0), Wall(false, 1, 0), Wall(false, 1, height), Wall(false, 0, height), right);
    }
    void FlatTop(Painter& p, uint16_t colour) const
    {
        Quad(p, TopCorner(0), TopCorner(1), TopCorner(2), TopCorner(3), colour);
    }
    void Pyramid(Painter& p, double rise, uint16_t colour) const
    {
        const Point apex{kCentreX, TopCorner(3).y - rise + half / 2};
        const Point c[4] = {TopCorner(0), TopCorner(1), TopCorner(2), TopCorner(3)};
        p.Triangle(c[0].x, c[0].y, c[3].x, c[3].y, apex.x, apex.y, ShadeColour(colour, 1.2));
        p.Triangle(c[3].x, c[3].y, c[2].x, c[2].y, apex.x, apex.y, ShadeColour(colour, 1.1));
        p.Triangle(c[0].x, c[0].y, c[1].x, c[1].y, apex.x, apex.y, ShadeColour(colour, 0.8));
        p.Triangle(c[1].x, c[1].y, c[2].x, c[2].y, apex.x, apex.y, colour);
    }
    // A patch of a wall: t0-t1 along it, u0-u1 up.
    void Patch(Painter& p, bool left, double t0, double t1, double u0, double u1, uint16_t colour) const
    {
        Quad(p, Wall(left, t0, u0), Wall(left, t1, u0), Wall(left, t1, u1), Wall(left, t0, u1), colour);
    }
    // Rows of windows on both walls, `across` to a row.
    void Windows(Painter& p, int rows, int across, double rowHeight, double from = 4) const
    {
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < across; ++k)
                for (bool left : {true, false}) {
                    const double t0 = (k + 0.25) / across, t1 = (k + 0.75) / across;
                    const double u0 = from + r * rowHeight;
                    Patch(p, left, t0, t1, u0, u0 + rowHeight * 0.55, kWindow);
                }
    }
};

// The wall facing the road: the left one for the twin (road along y + 1).
bool RoadWall(bool side1)
{
    return side1;
}

// Cell type 7: a block rising a storey of windows per level, the seat's
// band under its roof.
Painter OfficeBlock(uint32_t level, bool side1, uint16_t seat)
{
    Painter p(kHouseCanvasWidth, kHouseCanvasHeight);
    const Block b{24, 0, 34.0 + 18 * level};
    b.Walls(p, ShadeColour(kConcrete, 0.72), kConcrete);
    b.Windows(p, 2 + static_cast<int>(level), 3, 9, 12);
    b.Patch(p, true, 0, 1, b.height - 5, b.height, ShadeColour(seat, 0.8));
    b.Patch(p, false, 0, 1, b.height - 5, b.height, seat);
    b.Patch(p, RoadWall(side1), 0.35, 0.65, 0, 9, kDoor);
    b.FlatTop(p, ShadeColour(seat, 1.3));
    return p;
}

// Cell type 8: a wide hall, a smaller tier on top for each level, each
// tier under the seat's roof with an awning of its colour.
Painter MarketHall(uint32_t level, bool side1, uint16_t seat)
{
    Painter p(kHouseCanvasWidth, kHouseCanvasHeight);
    const double halves[3] = {33, 25, 17}, heights[3] = {22, 16, 14};
    double floor = 0;
    for (uint32_t tier = 0; tier <= level; ++tier) {
        const Block b{halves[tier], floor, heights[tier]};
        b.Walls(p, ShadeColour(kBrick, 0.72), kBrick);
        b.Windows(p, 1, tier == 0 ? 4 : 3, 8, 5);
        for (int stripe = 0; stripe < 8; ++stripe)
            for (bool left : {true, false})
                b.Patch(p, left, stripe / 8.0, (stripe + 1) / 8.0, b.height - 4, b.height,
                        stripe % 2 == 0 ? seat : FileRgb(30, 30, 29));
        if (tier == 0)
            b.Patch(p, RoadWall(side1), 0.4, 0.6, 0, 10, kDoor);
        b.FlatTop(p, ShadeColour(seat, tier == level ? 1.2 : 0.9));
        floor += heights[tier];
    }
    return p;
}

// Cell types 9-11: a tower on a base, the seat's band round its shaft and
// the strike's mark on top (9 a disc, 10 a forked mast, 11 a spire).
Painter StrikeTower(uint32_t type, bool side1, uint16_t seat)
{
    Painter p(kHouseCanvasWidth, kHouseCanvasHeight);
    const uint16_t mark = kStrikeColours[type - 9];
    const Block base{22, 0, 14};
    base.Walls(p, ShadeColour(kConcrete, 0.65), ShadeColour(kConcrete, 0.9));
    base.Patch(p, RoadWall(side1), 0.38, 0.62, 0, 9, kDoor);
    base.FlatTop(p, ShadeColour(seat, 1.2));
    const Block shaft{9, 14, 52};
    shaft.Walls(p, ShadeColour(kConcrete, 0.7), kConcrete);
    shaft.Patch(p, true, 0, 1, 30, 38, ShadeColour(seat, 0.8));
    shaft.Patch(p, false, 0, 1, 30, 38, seat);
    // A bolt down the shaft's right wall.
    const Point a = shaft.Wall(false, 0.7, 26), b = shaft.Wall(false, 0.2, 14), c = shaft.Wall(false, 0.6, 14),
                d = shaft.Wall(false, 0.2, 2);
    p.Triangle(a.x, a.y, b.x, b.y, c.x, c.y, mark);
    p.Triangle(b.x + 1, b.y, c.x, c.y, d.x, d.y, mark);
    shaft.FlatTop(p, ShadeColour(kConcrete, 1.2));
    const Point top = shaft.TopCorner(3);
    const double topY = top.y + shaft.half / 2;
    if (type == 9) {
        p.Disc(kCentreX, topY - 8, 7, ShadeColour(mark, 0.7));
        p.Disc(kCentreX - 1.5, topY - 9.5, 5, mark);
    } else if (type == 10) {
        p.Box(static_cast<int>(kCentreX) - 1, static_cast<int>(topY) - 18, 2, 18, FileRgb(8, 8, 10));
        p.Triangle(kCentreX - 9, topY - 22, kCentreX - 5, topY - 22, kCentreX, topY - 10, mark);
        p.Triangle(kCentreX + 9, topY - 22, kCentreX + 5, topY - 22, kCentreX, topY - 10, mark);
    } else {
        shaft.Pyramid(p, 22, mark);
    }
    return p;
}

} // namespace

Painter StoreyPiece(uint32_t kind, uint32_t storey, bool side1, uint16_t roof)
{
    Painter p(kHouseCanvasWidth, kHouseCanvasHeight);
    const uint16_t colour = kind >= 1 && kind <= 6 ? kAttributeColours[kind - 1] : kLotPlainColour;
    const Block b{kStoreyHalf, kStoreyHeight * storey, kStoreyHeight};
    b.Walls(p, ShadeColour(colour, 1.35), ShadeColour(colour, 1.6));
    for (bool left : {true, false})
        b.Patch(p, left, 0, 1, 0, 2, ShadeColour(colour, 0.7));  // the storey's floor line
    const bool road = RoadWall(side1);
    // Windows on the road's side, the emblem of the attribute on the other.
    for (double t : {0.18, 0.62})
        b.Patch(p, road, t, t + 0.2, 8, 16, kWindow);
    if (storey == 0)
        b.Patch(p, road, 0.42, 0.58, 2, 14, kDoor);
    const Point at = b.Wall(!road, 0.5, 11);
    p.Disc(at.x, at.y, 6.5, ShadeColour(colour, 0.45));
    p.Disc(at.x, at.y, 5, colour);
    p.Disc(at.x - 1.5, at.y - 1.5, 1.8, ShadeColour(colour, 1.7));
    b.Pyramid(p, 16, roof);
    return p;
}

Painter LotPicture(uint32_t type, uint32_t level, bool side1, uint16_t roof, uint32_t kind)
{
    level = std::min<uint32_t>(level, 2);
    switch (type) {
    case 7:
        return OfficeBlock(level, side1, roof);
    case 8:
        return MarketHall(level, side1, roof);
    case 9:
    case 10:
    case 11:
        return StrikeTower(type, side1, roof);
    default: {
        Painter p(kHouseCanvasWidth, kHouseCanvasHeight);
        for (uint32_t s = 0; s <= level; ++s)
            p.Paste(StoreyPiece(kind, s, side1, roof), 0, 0);
        return p;
    }
    }
}

std::map<uint32_t, Bytes> SeatPiecePictures()
{
    std::map<uint32_t, Bytes> pieces;
    for (uint32_t seat = 0; seat < 4; ++seat) {
        const uint16_t roof = kLotSeatColours[seat];
        for (uint32_t v = 0; v < 2; ++v) {
            // Types 7 and 8 at levels 0-2, two ids a level; 9-11 one picture.
            for (uint32_t level = 0; level < 3; ++level) {
                pieces[200 + 6 * seat + 2 * level + v] = LotPicture(7, level, v != 0, roof).RunLength();
                pieces[224 + 6 * seat + 2 * level + v] = LotPicture(8, level, v != 0, roof).RunLength();
            }
            for (uint32_t t = 0; t < 3; ++t)
                pieces[248 + 6 * seat + 2 * t + v] = LotPicture(9 + t, 0, v != 0, roof).RunLength();
            for (uint32_t k = 0; k < 6; ++k)
                for (uint32_t s = 0; s < 3; ++s)
                    pieces[300 + 36 * seat + 6 * k + 2 * s + v] = StoreyPiece(k + 1, s, v != 0, roof).RunLength();
        }
    }
    return pieces;
}

namespace {

// The picture's drawn part scaled to fit width x height (nearest pixel),
// centred.
Painter Fit(const Painter& picture, int width, int height)
{
    int x0 = picture.Width(), y0 = picture.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y) != kFileWhite) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    Painter out(width, height);
    if (x1 < 0)
        return out;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const double scale = std::min(static_cast<double>(width) / w, static_cast<double>(height) / h);
    const int ow = std::max(1, static_cast<int>(w * scale)), oh = std::max(1, static_cast<int>(h * scale));
    const int ox = (width - ow) / 2, oy = (height - oh) / 2;
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            const uint16_t c = picture.At(x0 + std::min(w - 1, static_cast<int>(x / scale)),
                                          y0 + std::min(h - 1, static_cast<int>(y / scale)));
            if (c != kFileWhite)
                out.Set(ox + x, oy + y, c);
        }
    return out;
}

// A button of the lot windows in one of five looks: 0 quiet, 1-3 glowing
// brighter, 4 the selected one.
Painter LotButton(const Painter& icon, uint16_t colour, int look, int width = 33, int height = 28)
{
    Painter p(width, height);
    const double light[5] = {0.7, 0.95, 1.1, 1.25, 1.4};
    p.Panel(0, 0, width, height, ShadeColour(colour, light[look]), kInk);
    if (look > 0)
        p.Frame(1, 1, width - 2, height - 2, look == 4 ? FileRgb(31, 27, 6) : ShadeColour(colour, 1.7));
    p.Paste(icon, (width - icon.Width()) / 2, (height - icon.Height()) / 2);
    return p;
}

// Five pictures from first: the quiet one, three glowing, the selected.
void AddButtonRun(PackContent& content, uint32_t first, const Painter& icon, uint16_t colour)
{
    for (int look = 0; look < 5; ++look)
        content.Add(kSprite2, first + static_cast<uint32_t>(look), LotButton(icon, colour, look).Keyed(), kTopic);
}

// A button of the lot windows with a word on it, in the looks of
// LotButton: light words on the colour darkened, or, lit, dark words on
// the colour at its brightest.
Painter WordButton(const char* label, uint16_t colour, int look)
{
    const uint16_t ink = look > 0 ? kInk : FileRgb(28, 28, 28);
    const double light[5] = {0.7, 1.0, 1.1, 1.2, 1.0};
    const uint16_t ground =
        GroundFor(look > 0 ? ShadeColour(BrightColour(colour), light[look]) : ShadeColour(colour, light[0]), ink);
    Painter p(33, 28);
    p.Panel(0, 0, 33, 28, ground, kInk);
    if (look > 0)
        p.Frame(1, 1, 31, 26, look == 4 ? FileRgb(31, 24, 2) : kInk);
    p.CentredText(0, 6, 33, label, ink, true);
    return p;
}

void AddButtons(PackContent& content)
{
    const uint16_t panel = FileRgb(10, 14, 22);
    // The question of the lot: a building or a house.
    AddButtonRun(content, 273, Fit(LotPicture(7, 1, false, FileRgb(16, 16, 20)), 27, 22), panel);
    AddButtonRun(content, 278, Fit(LotPicture(12, 0, false, FileRgb(26, 6, 5), 1), 27, 22), panel);
    // The buildings by cell type 7-11.
    const uint32_t buildings[5] = {303, 283, 288, 293, 298};
    for (uint32_t i = 0; i < 5; ++i)
        AddButtonRun(content, buildings[i], Fit(LotPicture(7 + i, 1, false, FileRgb(16, 16, 20)), 27, 22),
                     i < 2 ? panel : ShadeColour(kStrikeColours[i - 2], 0.5));
    // The house kinds' buttons (308-337) are the activity plan's pictures
    // too and come with the characters (HouseKindButton).
    // A level or a storey up (709-712, 710 the selected) and activity
    // (713-716, 714); the words fit the button's 33 pixels.
    const struct {
        uint32_t first;
        const char* label;
        uint16_t colour;
    } words[2] = {{709, "Up", FileRgb(6, 18, 8)}, {713, "Act", FileRgb(18, 8, 22)}};
    for (const auto& w : words) {
        const int looks[4] = {0, 4, 2, 3};
        for (uint32_t i = 0; i < 4; ++i)
            content.AddButton(kSprite2, w.first + i, WordButton(w.label, w.colour, looks[i]).Keyed(),
                              i == 0 ? ButtonLook::Plain : ButtonLook::Selected, kTopic);
    }
}

} // namespace

Painter HouseKindButton(uint32_t kind, int look)
{
    return LotButton(Fit(StoreyPiece(kind, 0, false, FileRgb(22, 7, 5)), 27, 22),
                     ShadeColour(kind >= 1 && kind <= 6 ? kAttributeColours[kind - 1] : kLotPlainColour, 0.6), look);
}

namespace {

struct Text {
    uint32_t entry;
    const char* text;
};

// Pack 0: the questions of the lot windows and their buttons' hints.
// A price follows entries 4, 6 and 55 in the window's text.
constexpr Text kTexts[] = {
    {4, "Buy this plot for "},
    {6, "Raise the building a level for "},
    {7, "?"},
    {36, "The plot is yours. What shall stand on it?"},
    // One line: the buttons' hints stand over the lines below it.
    {37, "Which building? Towers strike plots."},
    {38, "Which kind of house shall go up here?"},
    {39, "Let the thunder tower strike a plot? It costs 10 tool points."},
    {40, "Let the storm mast strike a plot? It costs 10 tool points."},
    {41, "Let the lightning spire strike a plot? It costs 10 tool points."},
    {42, "A building"},
    {43, "A house"},
    // Short enough to end inside the window from the buttons' places.
    {44, "Offices: fees"},
    {45, "Halls: fees"},
    {46, "Thunder"},
    {47, "Storm"},
    {48, "Lightning"},
    {55, "Add a storey to the house for "},
    {56, ", or spend the visit on an activity?"},
    {57, "No storey can go up here now. Spend the visit on an activity?"},
    {58, "Which kind shall the new storey be?"},
    {290, "Build it up"},
    {292, "Do an activity"},
    // The line of the sale's pick, and why a cell is refused there.
    {kSaleHelpLine, "Choose one of your lots to sell"},
    {kSaleRefusedLine, "That is not one of your lots"},
};

} // namespace

bool AddLotContent(PackContent& content, std::string&)
{
    AddButtons(content);
    for (const Text& t : kTexts)
        content.AddText(0, t.entry, t.text, kTopic);
    return true;
}

} // namespace DataBuilder
