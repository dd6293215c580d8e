/*
 * Paints the tools' animation frames into the picture pack and writes the sequences that play
 * them, and separately looks up what a player says when such a tool is used. A table row gives
 * each animation its sequence, scene, colour and place; its frames are painted one by one, stored
 * under consecutive numbers, and those numbers then go into the row's sequence. The road barriers
 * are added last and carry on the same numbering. The spoken lines share no state with the
 * pictures, so they can be asked for at any time.
 */
#include "DataBuilder/BoardToolContent.h"

#include <cmath>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "board tools";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kTools = "VynTools.dat";
constexpr uint16_t kEnd = 101;
constexpr uint16_t kDark = FileRgb(3, 3, 6);

// What an animation frame shows, t running from above 0 to 1.
enum class Look { Sweep, Flag, Wave, Bricks, Ball, Dust, Sign, Cloud, Bolt, Coins, Flow, Pages, Clock, Hammer };

// Paints one whole frame onto an empty picture; nothing carries over from the frame before, so t
// alone decides how far the movement has come. Coordinates are fixed for a picture 160 wide and
// high, with y growing downwards, and later shapes cover earlier ones. A look without a case here
// would leave its picture empty.
void DrawLook(Painter& p, Look look, uint16_t colour, double t)
{
    switch (look) {
    case Look::Sweep:  // the lot swept bare: a ring closing in
        for (int k = 0; k < 12; ++k) {
            // Twelve steps of 0.5236 make a full circle. The radius shrinks from 69.25 at t = 1/8
            // to 8 at t = 1, and halving it for y lays the ring flat on the ground.
            const double a = k * 0.5236 + t * 3.0, r = 70 * (1.0 - t) + 8;
            p.Disc(80 + r * std::cos(a), 80 + 0.5 * r * std::sin(a), 6, colour);
        }
        break;
    case Look::Flag:  // a flag going up its pole
        p.Box(60, 20, 5, 120, kDark);
        // At t = 1 the flag's hoist edge spans y 30 to 60, just where the waving flag has it, so
        // the two looks join without a jump.
        p.Triangle(65, 120 - 90 * t, 65, 150 - 90 * t, 115, 135 - 90 * t, colour);
        break;
    case Look::Wave:  // the flag waving at the top
        p.Box(60, 20, 5, 120, kDark);
        p.Triangle(65, 30, 65, 60, 110 + 10 * std::sin(t * 12.0), 45, colour);
        break;
    case Look::Bricks:  // storeys stacked one on another
        // The cast cuts the count down, so the eight frames show 1, 2, 2, 3, 4, 4, 5 and 6
        // storeys.
        for (int row = 0; row < static_cast<int>(1 + t * 5); ++row)
            p.Panel(40 + (row % 2) * 8, 130 - row * 18, 72, 16, colour, kDark);
        break;
    case Look::Ball:  // a wrecking ball swinging in
        // The rope's lower end uses the same expressions as the ball's centre; change both
        // together or the ball comes off its rope.
        p.Triangle(80, 0, 82, 0, 80 + 60 * std::cos(t * 1.6), 100 * std::sin(t * 1.6 + 0.4), kDark);
        p.Disc(80 + 60 * std::cos(t * 1.6), 100 * std::sin(t * 1.6 + 0.4), 18, colour);
        break;
    case Look::Dust:  // the dust of the fall
        // The remainder of k by 3 lets neighbouring puffs rise by 10, 20 or 30 over the animation,
        // which keeps the cloud's top uneven.
        for (int k = 0; k < 9; ++k)
            p.Disc(30 + k * 12, 120 - 30 * t * ((k % 3) + 1) / 3.0, 8 + 14 * t, colour);
        break;
    case Look::Sign:  // the barrier turning up
        p.Panel(30, 70, 100, 24, colour, kDark);
        for (int s = 0; s < 4; ++s)
            p.Triangle(36 + s * 24, 92, 48 + s * 24, 72, 56 + s * 24, 72, kInkWhite);
        p.Box(40, 94, 6, static_cast<int>(10 + 40 * t), kDark);
        p.Box(114, 94, 6, static_cast<int>(10 + 40 * t), kDark);
        break;
    case Look::Cloud:  // a dark cloud gathering
        for (int k = 0; k < 5; ++k)
            p.Disc(40 + k * 20, 50 + 10 * (k % 2), 12 + 14 * t, colour);
        break;
    case Look::Bolt:  // lightning from the cloud
        p.Disc(80, 30, 30, FileRgb(8, 8, 12));
        p.Triangle(84, 40, 60, 100 * t + 40, 76, 90 * t + 40, colour);
        p.Triangle(76, 90 * t + 40, 92, 90 * t + 40, 70, 150 * t, colour);
        break;
    case Look::Coins:  // a stack of coins parted in two
        for (int k = 0; k < 6; ++k) {
            p.Disc(80 - 40 * t, 120 - k * 9, 14, colour);
            // The right stack keeps its colour in the lower three coins and is grey in the upper
            // three.
            p.Disc(80 + 40 * t, 120 - k * 9, 14, k < 3 ? colour : FileRgb(14, 14, 14));
        }
        break;
    case Look::Flow:  // coins flowing from one side to the other
        for (int k = 0; k < 5; ++k) {
            // Five coins 24 apart fill the 120 wide track, and the remainder brings one that runs
            // off the end back to the start: at t = 0.25 coin 4 has 30 + 96 = 126 and so stands at
            // x = 26. At t = 1 each has gone round once.
            const double x = 20 + std::fmod(t * 120 + k * 24, 120);
            p.Disc(x, 80 - 30 * std::sin(x / 40.0), 9, colour);
        }
        break;
    case Look::Pages:  // calendar leaves flying off
        p.Panel(40, 40, 80, 90, kInkWhite, kDark);
        p.Box(40, 40, 80, 18, colour);
        p.Panel(static_cast<int>(40 + 70 * t), static_cast<int>(40 - 30 * t), 80, 90, FileRgb(28, 28, 26), kDark);
        break;
    case Look::Clock:  // the hands turning backwards
        p.Disc(80, 80, 56, colour);
        p.Disc(80, 80, 50, kInkWhite);
        // With y pointing down, a falling angle turns the hand anticlockwise. The long hand makes
        // about one full turn while the short one moves 1.2 radians.
        p.Triangle(78, 80, 82, 80, 80 + 40 * std::cos(-t * 6.28), 80 + 40 * std::sin(-t * 6.28), kDark);
        p.Triangle(78, 80, 82, 80, 80 + 28 * std::cos(-t * 1.2), 80 + 28 * std::sin(-t * 1.2), kDark);
        break;
    case Look::Hammer:  // a hammer coming down on the roofs
        p.Panel(30, 110, 100, 30, FileRgb(20, 12, 6), kDark);
        p.Box(static_cast<int>(90 - 30 * t), 20, 8, 70, FileRgb(16, 10, 4));
        // The head ends at y 90 and is 24 high, so its lower edge reaches 114, just into the roofs
        // that begin at 110. The handle shifts sideways by the same 30 * t to stay under it.
        p.Panel(static_cast<int>(66 - 30 * t), static_cast<int>(10 + 80 * t), 56, 24, colour, kDark);
        break;
    }
}

// One animation of eight frames. Sequences 5 and 6 belong to the barriers, so no row may take
// them.
struct ANIMATION {
    uint32_t sequence;
    Look look;
    uint16_t colour;
    bool atCell;  // over the cell the view shows at its origin + (10, 2), else over the lit figure
};
constexpr ANIMATION kAnimations[] = {
    {51, Look::Sweep, FileRgb(26, 22, 10), true},  {52, Look::Flag, FileRgb(28, 6, 6), true},
    {25, Look::Wave, FileRgb(28, 6, 6), true},     {53, Look::Bricks, FileRgb(24, 12, 6), true},
    {54, Look::Ball, FileRgb(6, 6, 8), true},      {64, Look::Dust, FileRgb(22, 20, 16), true},
    {57, Look::Sign, FileRgb(30, 18, 2), true},    {59, Look::Cloud, FileRgb(10, 10, 14), false},
    {32, Look::Bolt, FileRgb(31, 30, 10), false},  {60, Look::Coins, FileRgb(30, 24, 4), false},
    {61, Look::Flow, FileRgb(30, 24, 4), false},  // 33, the ruin, is the events' dust
    {62, Look::Pages, FileRgb(26, 6, 6), false},   {34, Look::Clock, FileRgb(8, 12, 26), false},
    {63, Look::Hammer, FileRgb(14, 14, 16), false},
};
constexpr int kFrames = 8;
// The scenes do not scale with this side; their coordinates have to be changed along with it.
constexpr int kSide = 160;
// The screen places of the frames: the lit figure's middle, and the cell
// at view origin + (10, 2), whose ground picture stands at (280, 220).
constexpr int16_t kFigureX = 220, kFigureY = 120;
constexpr int16_t kCellX = 240, kCellY = 100;

// The barrier standing across a road, rising in four steps: along y
// (sequence 5) its bar runs along x, and the other way for sequence 6.
Painter Barrier(bool roadAlongX, int step)
{
    Painter p(80, 60);
    // The bar's height above the ground: 8, 14, 20 and 26 for steps 0 to 3.
    const double rise = 8.0 + 6.0 * step;
    const double x0 = 16, x1 = 64;
    const double y0 = roadAlongX ? 48 : 32, y1 = roadAlongX ? 32 : 48;
    // The posts stand at x 18 and 60, so comparing with 40 tells the left from the right and gives
    // each the ground height of its end of the bar.
    for (const double x : {x0 + 2, x1 - 4})
        p.Box(static_cast<int>(x), static_cast<int>((x < 40 ? y0 : y1) - rise), 3, static_cast<int>(rise), kDark);
    const uint16_t red = FileRgb(28, 4, 4);
    // Two triangles make up the slanting red bar, 8 high, from one end to the other.
    p.Triangle(x0, y0 - rise, x1, y1 - rise, x1, y1 - rise - 8, red);
    p.Triangle(x0, y0 - rise, x1, y1 - rise - 8, x0, y0 - rise - 8, red);
    // The second and fourth quarters of the bar are painted white over the red, from x 28 to 40
    // and from 52 to 64; their heights follow the same slope.
    for (int s = 1; s < 4; s += 2) {
        const double a = x0 + (x1 - x0) * s / 4.0, b = x0 + (x1 - x0) * (s + 1) / 4.0;
        const double ya = y0 + (y1 - y0) * s / 4.0 - rise, yb = y0 + (y1 - y0) * (s + 1) / 4.0 - rise;
        p.Triangle(a, ya, b, yb, b, yb - 8, kInkWhite);
        p.Triangle(a, ya, b, yb - 8, a, ya - 8, kInkWhite);
    }
    return p;
}

void AddAnimations(PackContent& content)
{
    // Runs on through both loops: the 14 rows take 5200 to 5311, the barriers 5312 to 5319. Adding
    // or removing a row or changing the frame count moves the numbers after it, but the sequences
    // follow because they are built from the same ids.
    uint32_t image = kBoardToolImages;
    for (const ANIMATION& a : kAnimations) {
        std::vector<uint32_t> ids;
        std::vector<FrameRecord> records;
        const int16_t x = a.atCell ? kCellX : kFigureX, y = a.atCell ? kCellY : kFigureY;
        for (int f = 0; f < kFrames; ++f, ++image) {
            Painter p(kSide, kSide);
            // Counting from f + 1 makes t run from 0.125 to exactly 1, so the last frame shows the
            // finished movement.
            DrawLook(p, a.look, a.colour, static_cast<double>(f + 1) / kFrames);
            content.Add(kSprite1, image, p.RunLength(), kTopic);
            ids.push_back(image);
            records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(f), x, y));
        }
        // The end event carries the number of the last frame, 7 here and 3 for the barriers, as
        // frames count from 0.
        records.push_back(EventRecord(kFrames - 1, kEnd));
        content.Add(kTools, a.sequence, BuildSequence(kFrames, ids, records), kTopic);
    }
    constexpr int kSteps = 4;
    // Axis 0 gives sequence 5 and axis 1 sequence 6, whose bar slopes the other way.
    for (uint32_t axis = 0; axis < 2; ++axis) {
        std::vector<uint32_t> ids;
        std::vector<FrameRecord> records;
        for (int s = 0; s < kSteps; ++s, ++image) {
            content.Add(kSprite1, image, Barrier(axis == 1, s).RunLength(), kTopic);
            ids.push_back(image);
            records.push_back(ImageRecord(static_cast<uint16_t>(s), static_cast<uint16_t>(s), 0, -20));
        }
        records.push_back(EventRecord(kSteps - 1, kEnd));
        content.Add(kTools, 5 + axis, BuildSequence(kSteps, ids, records), kTopic);
    }
}

struct LINE {
    uint32_t line;
    const char* boy;
    const char* girl;  // null: the boys' words
};
constexpr LINE kLines[] = {
    {686, "There is no lot beside me to use that on.", nullptr},
    {687, "That lot is not mine.", nullptr},
    {688, "That lot is mine already.", nullptr},
    {689, "Nothing more can be built there.", nullptr},
    {711, "I have enough of that kind of house.", nullptr},
    {712, "That lot is mine now!", nullptr},
    {713, "Flattened!", nullptr},
    {698, "A storm for your mood!", nullptr},
    {699, "Hey, what was that for?", "How gloomy everything is today..."},
    {700, "Let us share her heart, and my purse pays.", nullptr},
    {701, "She likes us the same now?", nullptr},
    {702, "Let us share our cash!", nullptr},
    {703, "My money!", nullptr},
    {685, "The calendar will not go back any further this game.", nullptr},
    {704, "Back a month we go!", nullptr},
    {705, "Wait, is it last month again?", "Goodness, the month has gone back!"},
    {706, "Your buildings shrink!", nullptr},
    {707, "My storeys are gone!", nullptr},
};

} // namespace

const char* BoardToolLine(uint32_t characterId, uint32_t lineId)
{
    for (const LINE& l : kLines)
        if (l.line == lineId)
            return characterId >= 4 && l.girl != nullptr ? l.girl : l.boy;
    return nullptr;
}

// Reports success whatever happens and leaves the error text untouched.
bool AddBoardToolContent(PackContent& content, std::string&)
{
    AddAnimations(content);
    return true;
}

} // namespace DataBuilder
