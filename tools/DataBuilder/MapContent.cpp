// The board's objects in the default data set: a gold star and a grey
// thorn lying on the road, a sign standing there, boy A walking, ducks on
// the pond, a balloon drifting down a column, a tram crossing the south of
// the town, people strolling in the park, a kite with its shadow, and the pick
// cursors.
#include "DataBuilder/MapContent.h"

#include <array>
#include <cmath>

#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/TurnContent.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "board objects";
constexpr const char* kTools = "VynTools.dat";
constexpr const char* kAnime = "VynAnime.dat";
constexpr const char* kInterface = "VynInterface.Dat";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kSprite2 = "VynSprite2.Dat";

// Pictures of "Vynsprite1.dat" that these sequences show.
constexpr uint32_t kStarPictures = 3000;   // 4
constexpr uint32_t kThornPictures = 3004;  // 2
constexpr uint32_t kSignPictures = 3006;   // 2
constexpr uint32_t kBoyPictures = 3010;    // 3 per direction
constexpr uint32_t kDuckPictures = 3030;   // 2 per direction
constexpr uint32_t kBalloonPictures = 3040;  // 2
constexpr uint32_t kTramPictures = 3050;   // 4
constexpr uint32_t kWalkerPictures = 3060; // 6
constexpr uint32_t kCursorPictures = 3070; // 3 kinds x 4 steps

// One cell's step on the screen, by direction.
constexpr int kStepX[4] = {40, -40, -40, 40};
constexpr int kStepY[4] = {-20, 20, -20, 20};

constexpr uint32_t kEventHalfWay = 102;

Painter Star(int size)
{
    Painter p(32, 32);
    const double c = 15.5;
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / 5;
        const double b = a + M_PI / 5, b2 = a - M_PI / 5;
        const double r = size, r2 = size * 0.45;
        p.Triangle(c, c, c + r * std::cos(a), c + r * std::sin(a), c + r2 * std::cos(b), c + r2 * std::sin(b),
                   FileRgb(31, 25, 2));
        p.Triangle(c, c, c + r * std::cos(a), c + r * std::sin(a), c + r2 * std::cos(b2), c + r2 * std::sin(b2),
                   FileRgb(28, 20, 0));
    }
    p.Disc(c, c, size * 0.3, FileRgb(31, 30, 18));
    return p;
}

Painter Thorn(int lean)
{
    Painter p(32, 32);
    p.Triangle(4, 28, 28, 28, 16 + lean, 4, FileRgb(12, 12, 13));
    p.Triangle(8, 28, 16, 28, 14 + lean, 10, FileRgb(20, 20, 21));
    p.Triangle(18, 28, 26, 28, 20 + lean, 14, FileRgb(8, 8, 9));
    return p;
}

Painter Sign(int flash)
{
    Painter p(24, 40);
    p.Box(11, 14, 3, 26, FileRgb(10, 8, 6));
    p.Disc(12, 11, 10, FileRgb(4, 4, 6));
    p.Disc(12, 11, 8.5, flash != 0 ? FileRgb(31, 26, 4) : FileRgb(26, 4, 4));
    p.Box(11, 5, 3, 8, FileRgb(31, 31, 30));
    p.Box(11, 14, 3, 3, FileRgb(31, 31, 30));
    return p;
}

Painter Duck(int direction, int pose)
{
    Painter p(28, 22);
    const bool left = direction == 1 || direction == 2;
    const double head = left ? 6 : 21;
    p.Disc(14, 14 + pose * 0.5, 8, FileRgb(30, 30, 28));
    p.Disc(head, 7, 5, FileRgb(4, 18, 6));
    p.Triangle(head + (left ? -4 : 4), 6, head + (left ? -10 : 10), 8, head + (left ? -4 : 4), 10,
               FileRgb(31, 20, 2));
    return p;
}

Painter Balloon(uint16_t colour)
{
    Painter p(40, 70);
    p.Disc(20, 20, 18, colour);
    p.Disc(14, 14, 5, ShadeColour(colour, 1.4));
    p.Triangle(12, 34, 28, 34, 20, 46, ShadeColour(colour, 0.7));
    p.Box(19, 46, 2, 14, FileRgb(14, 10, 6));
    p.Panel(13, 58, 14, 10, FileRgb(18, 12, 6), FileRgb(10, 6, 2));
    return p;
}

// A tram car of the row, running along x + 1 (to the lower right) on the
// middle of its cell: 0 the head with its windscreen, lamp and pantograph,
// 1 and 2 cars, 3 the tail with its red lamp. The tram draws its parts 3
// cells apart; each car is 2.9 cells long and, but for the head, holds the
// coupling to the car ahead across the gap.
constexpr int kTramWidth = 140, kTramHeight = 110;
constexpr int16_t kTramX = -30, kTramY = -54;  // from the cell picture's corner

Painter TramCar(int part)
{
    Painter p(kTramWidth, kTramHeight);
    // A point t cells along x from the cell's middle, u along y, h pixels up.
    auto at = [](double t, double u, double h) {
        return std::array<double, 2>{40 + 40 * t - 40 * u - kTramX, 20 + 20 * t + 20 * u - h - kTramY};
    };
    auto quad = [&](std::array<double, 2> a, std::array<double, 2> b, std::array<double, 2> c, std::array<double, 2> d,
                    uint16_t colour) {
        p.Triangle(a[0], a[1], b[0], b[1], c[0], c[1], colour);
        p.Triangle(a[0], a[1], c[0], c[1], d[0], d[1], colour);
    };
    constexpr double kBack = -1.45, kFront = 1.45, kHalf = 0.22, kFloor = 5, kRoof = 24;
    const uint16_t body = part == 0 ? FileRgb(26, 5, 4) : FileRgb(29, 25, 12);
    const uint16_t stripe = part == 0 ? FileRgb(30, 27, 14) : FileRgb(24, 5, 4);
    const uint16_t glass = FileRgb(16, 24, 30), dark = FileRgb(5, 5, 6);
    if (part != 0)
        quad(at(kFront, -0.05, 6), at(kFront + 0.12, -0.05, 6), at(kFront + 0.12, 0.05, 9), at(kFront, 0.05, 9), dark);
    // The bogies, then the side toward y + 1, the end toward x + 1 and the roof.
    quad(at(kBack + 0.1, kHalf - 0.02, 0), at(kFront - 0.1, kHalf - 0.02, 0), at(kFront - 0.1, kHalf - 0.02, kFloor),
         at(kBack + 0.1, kHalf - 0.02, kFloor), dark);
    quad(at(kBack, kHalf, kFloor), at(kFront, kHalf, kFloor), at(kFront, kHalf, kRoof), at(kBack, kHalf, kRoof),
         ShadeColour(body, 0.75));
    quad(at(kFront, -kHalf, kFloor), at(kFront, kHalf, kFloor), at(kFront, kHalf, kRoof), at(kFront, -kHalf, kRoof),
         body);
    quad(at(kBack, -kHalf, kRoof), at(kFront, -kHalf, kRoof), at(kFront, kHalf, kRoof), at(kBack, kHalf, kRoof),
         FileRgb(26, 26, 25));
    quad(at(kBack, kHalf, 9), at(kFront, kHalf, 9), at(kFront, kHalf, 11), at(kBack, kHalf, 11),
         ShadeColour(stripe, 0.8));
    for (int w = 0; w < 11; ++w) {
        const double t = kBack + 0.12 + w * 0.25;
        quad(at(t, kHalf, 13), at(t + 0.16, kHalf, 13), at(t + 0.16, kHalf, 21), at(t, kHalf, 21), glass);
    }
    if (part == 0) {
        quad(at(kFront, -0.16, 13), at(kFront, 0.16, 13), at(kFront, 0.16, 21), at(kFront, -0.16, 21), glass);
        const auto lamp = at(kFront, 0.0, 8);
        p.Disc(lamp[0], lamp[1], 1.8, FileRgb(31, 31, 20));
        // The pantograph up to the wire.
        const auto foot = at(0.0, 0.0, kRoof), knee = at(0.18, 0.0, kRoof + 8), head = at(0.0, 0.0, kRoof + 15);
        p.Triangle(foot[0] - 1, foot[1], foot[0] + 1, foot[1], knee[0], knee[1], dark);
        p.Triangle(knee[0] - 1, knee[1], knee[0] + 1, knee[1], head[0], head[1], dark);
        p.Box(static_cast<int>(head[0]) - 6, static_cast<int>(head[1]) - 1, 12, 2, dark);
    }
    if (part == 3) {
        const auto lamp = at(kBack + 0.04, kHalf, 8);
        p.Disc(lamp[0], lamp[1], 1.8, FileRgb(31, 2, 2));
    }
    return p;
}

Painter Stroller(int k)
{
    static constexpr std::array<uint16_t, 3> kCoats = {FileRgb(24, 6, 20), FileRgb(6, 20, 12), FileRgb(26, 16, 4)};
    Painter p(20, 40);
    const uint16_t coat = kCoats[static_cast<size_t>(k / 2)];
    p.Box(6, 28, 3, 11, FileRgb(5, 5, 8));
    p.Box(11, 28, 3, 11, FileRgb(5, 5, 8));
    p.Panel(4, 14, 12, 16, coat, ShadeColour(coat, 0.6));
    p.Disc(10, 8, 6, k % 2 == 0 ? FileRgb(10, 6, 2) : FileRgb(31, 24, 18));
    return p;
}

Painter Cursor(int kind, int step)
{
    static constexpr std::array<uint16_t, 3> kColours = {FileRgb(31, 28, 4), FileRgb(6, 28, 31), FileRgb(31, 8, 24)};
    Painter p(80, 60);
    const double grow = 0.4 + 0.2 * step;
    const uint16_t c = kColours[static_cast<size_t>(kind)];
    // An arrow pointing down at the cell's middle (40, 40 of the picture).
    p.Triangle(40 - 12 * grow, 40 - 30 * grow, 40 + 12 * grow, 40 - 30 * grow, 40, 40, FileRgb(3, 3, 6));
    p.Triangle(40 - 9 * grow, 40 - 28 * grow, 40 + 9 * grow, 40 - 28 * grow, 40, 37, c);
    p.Box(37, static_cast<int>(40 - 44 * grow), 6, static_cast<int>(16 * grow), c);
    return p;
}

// A sequence of looping frames showing pictures at one offset.
Bytes Looping(const std::vector<uint32_t>& pictures, uint32_t framesPerPicture, int16_t x, int16_t y)
{
    std::vector<FrameRecord> records;
    const auto frames = static_cast<uint32_t>(pictures.size()) * framesPerPicture;
    for (uint32_t f = 0; f < frames; ++f)
        records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(f / framesPerPicture), x, y));
    return BuildSequence(frames, pictures, records);
}

// A run crossing one cell toward direction: frame f drawn (f + 1) / n of
// the way there, the last one back on the cell, where the object stands
// once it has stepped on the end of the run.
Bytes CellRun(const std::vector<uint32_t>& pictures, int direction, int16_t x, int16_t y, uint32_t frames = 8)
{
    std::vector<FrameRecord> records;
    for (uint32_t f = 0; f < frames; ++f) {
        const double part = static_cast<double>((f + 1) % frames) / frames;
        const auto dx = static_cast<int16_t>(x + std::lround(kStepX[direction] * part));
        const auto dy = static_cast<int16_t>(y + std::lround(kStepY[direction] * part));
        records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(f % pictures.size()), dx, dy));
    }
    return BuildSequence(frames, pictures, records);
}

void AddRoadObjects(PackContent& content)
{
    const int sizes[4] = {14, 15, 16, 15};
    for (uint32_t i = 0; i < 4; ++i)
        content.Add(kSprite1, kStarPictures + i, Star(sizes[i]).RunLength(), kTopic);
    content.Add(kSprite1, kThornPictures, Thorn(0).RunLength(), kTopic);
    content.Add(kSprite1, kThornPictures + 1, Thorn(2).RunLength(), kTopic);
    content.Add(kSprite1, kSignPictures, Sign(0).RunLength(), kTopic);
    content.Add(kSprite1, kSignPictures + 1, Sign(1).RunLength(), kTopic);
    content.Add(kTools, 0, Looping({kStarPictures, kStarPictures + 1, kStarPictures + 2, kStarPictures + 3}, 3, 24, 2),
                kTopic);
    content.Add(kTools, 65, Looping({kThornPictures, kThornPictures + 1}, 6, 24, 2), kTopic);
    content.Add(kTools, 1, Looping({kSignPictures, kSignPictures + 1}, 8, 28, -16), kTopic);
}

void AddBoy(PackContent& content)
{
    for (int d = 0; d < 4; ++d) {
        const uint32_t first = kBoyPictures + 3 * static_cast<uint32_t>(d);
        for (int pose = 0; pose < 3; ++pose)
            content.Add(kSprite1, first + static_cast<uint32_t>(pose), FigurePicture(d, pose, FileRgb(4, 12, 28), false).RunLength(), kTopic);
        content.Add(kAnime, kBoyStanding + static_cast<uint32_t>(d),
                    BuildSequence(1, {first}, {ImageRecord(0, 0, 28, -28)}), kTopic);
        content.Add(kAnime, kBoyWalking + static_cast<uint32_t>(d), WalkCycle(first, d), kTopic);
    }
}

void AddDecorations(PackContent& content)
{
    for (int d = 0; d < 4; ++d) {
        const uint32_t first = kDuckPictures + 2 * static_cast<uint32_t>(d);
        content.Add(kSprite1, first, Duck(d, 0).RunLength(), kTopic);
        content.Add(kSprite1, first + 1, Duck(d, 1).RunLength(), kTopic);
        content.Add(kAnime, 548 + static_cast<uint32_t>(d), CellRun({first, first + 1}, d, 26, 6, 12), kTopic);
    }
    content.Add(kSprite1, kBalloonPictures, Balloon(FileRgb(28, 4, 8)).RunLength(), kTopic);
    content.Add(kSprite1, kBalloonPictures + 1, Balloon(FileRgb(6, 10, 28)).RunLength(), kTopic);
    content.Add(kAnime, 580, CellRun({kBalloonPictures}, 1, 20, -40, 24), kTopic);
    content.Add(kAnime, 582, CellRun({kBalloonPictures + 1}, 1, 20, -40, 24), kTopic);
    for (uint32_t part = 0; part < 4; ++part) {
        content.Add(kSprite1, kTramPictures + part, TramCar(static_cast<int>(part)).RunLength(), kTopic);
        content.Add(kAnime, 632 + part, CellRun({kTramPictures + part}, 3, kTramX, kTramY, 10), kTopic);
    }
    for (uint32_t k = 0; k < 6; ++k) {
        content.Add(kSprite1, kWalkerPictures + k, Stroller(static_cast<int>(k)).RunLength(), kTopic);
        // 640, 642, 644 walk toward y - 1; 641, 643, 645 toward y + 1.
        content.Add(kAnime, 640 + k, CellRun({kWalkerPictures + k}, k % 2 == 0 ? 0 : 1, 30, -22, 16), kTopic);
    }
}

void AddCursors(PackContent& content)
{
    const uint32_t sequences[3] = {61, 60, 66};
    for (uint32_t kind = 0; kind < 3; ++kind) {
        std::vector<uint32_t> ids;
        for (uint32_t step = 0; step < 4; ++step) {
            const uint32_t id = kCursorPictures + kind * 4 + step;
            content.Add(kSprite1, id, Cursor(static_cast<int>(kind), static_cast<int>(step)).RunLength(), kTopic);
            ids.push_back(id);
        }
        // The arrow's tip (40, 40 of the picture) at the pointer.
        content.Add(kInterface, sequences[kind], Looping(ids, 2, 0, -20), kTopic);
    }
}

void AddPictures(PackContent& content)
{
    const std::vector<uint16_t> key(static_cast<size_t>(kHouseCanvasWidth) * kHouseCanvasHeight, kFileWhite);
    content.Add(kSprite2, 338, BuildKeyedEntry(kHouseCanvasWidth, kHouseCanvasHeight, key), kTopic);
    // The kite and its shadow.
    Painter kite(60, 50);
    kite.Triangle(30, 2, 56, 20, 30, 30, FileRgb(30, 6, 6));
    kite.Triangle(30, 2, 4, 20, 30, 30, FileRgb(31, 26, 4));
    kite.Triangle(30, 30, 56, 20, 30, 40, FileRgb(6, 14, 30));
    kite.Triangle(30, 30, 4, 20, 30, 40, FileRgb(6, 26, 8));
    kite.Box(29, 40, 2, 10, FileRgb(8, 8, 8));
    content.Add(kSprite2, 928, kite.RunLength(), kTopic);
    Painter shadow(60, 30);
    shadow.Triangle(30, 1, 58, 15, 30, 29, FileRgb(2, 4, 2));
    shadow.Triangle(30, 1, 2, 15, 30, 29, FileRgb(2, 4, 2));
    content.Add(kSprite2, 929, shadow.RunLength(), kTopic);
}

} // namespace

// A walk toward direction: two cells a cycle, event 102 on reaching the
// first. Each frame's hot spot is the figure's way from the cell its
// sprite stands on, so that view following holds the figure still.
Bytes WalkCycle(uint32_t first, int direction)
{
    std::vector<FrameRecord> records;
    const uint32_t perCell = kWalkFrames / 2;
    for (uint32_t f = 0; f < kWalkFrames; ++f) {
        const uint32_t into = f % perCell + 1;  // quarters of the cell
        const auto hx = static_cast<int16_t>(kStepX[direction] * static_cast<int>(into) / static_cast<int>(perCell));
        const auto hy = static_cast<int16_t>(kStepY[direction] * static_cast<int>(into) / static_cast<int>(perCell));
        FrameRecord image = ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(1 + f / 4 % 2),
                                        static_cast<int16_t>(28 + hx), static_cast<int16_t>(-28 + hy));
        image.hotX = hx;
        image.hotY = hy;
        records.push_back(image);
        if (f == kWalkHalfFrame)
            records.push_back(EventRecord(static_cast<uint16_t>(f), kEventHalfWay));
    }
    return BuildSequence(kWalkFrames, {first, first + 1, first + 2}, records);
}

bool AddMapContent(PackContent& content, std::string&)
{
    AddRoadObjects(content);
    AddBoy(content);
    AddDecorations(content);
    AddCursors(content);
    AddPictures(content);
    // The other sequences of the packs these objects read are empty but
    // valid: one frame showing nothing.
    const Bytes empty = BuildSequence(1, {}, {});
    for (const auto& [pack, last] : {std::pair{kTools, 65u}, std::pair{kAnime, 654u}})
        for (uint32_t i = 0; i <= last; ++i)
            if (!content.Has(pack, i))
                content.Add(pack, i, empty, kTopic);
    return true;
}

} // namespace DataBuilder
