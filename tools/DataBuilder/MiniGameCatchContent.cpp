// "MGame01.GRP", the falling-row lanes: four lane columns behind their
// catch frames, good rows (green, a shape and "OK") and bad rows (red with
// a cross) told apart at a glance, the press flash, the miss, the catch's
// sparkle and the digits of its rising 20.
#include <string>

#include "DataBuilder/MiniGameContent.h"
#include "MiniGames/CatchGame.h"

namespace DataBuilder {

using namespace MiniGameArt;

namespace {

// Rows 60 high, 90 apart: a row in the catch frame stands clear of the
// bottom panel.
constexpr int kRowWidth = 80, kRowHeight = 60;
constexpr uint32_t kSparklePictures = 60;

Painter Lanes()
{
    Painter p(640, 480, FileRgb(3, 5, 9));
    for (int s = 0; s < 4; ++s) {
        const int x = 54 + 150 * s;
        p.Box(x - 6, 0, kRowWidth + 12, 480, FileRgb(6, 8, 14));
        p.Box(x - 8, 0, 2, 480, ShadeColour(kSeatColours[s], 0.8));
        p.Box(x + kRowWidth + 6, 0, 2, 480, ShadeColour(kSeatColours[s], 0.8));
    }
    // What to do, a few words a line in the three gaps between the lanes,
    // read left to right: the rows fall through every height of a lane.
    static const char* const kWords[3][3] = {
        {"FALLING", "ROWS", ""}, {"Button 1", "catches", "an OK"}, {"row in", "the", "frame"}};
    for (int g = 0; g < 3; ++g)
        for (int line = 0; line < 3; ++line)
            p.CentredText(142 + 150 * g, 60 + 16 * line, 54, kWords[g][line], kInstructionInk, true);
    return p;
}

Painter GoodRow(int group, int shape)
{
    Painter p(kRowWidth, kRowHeight);
    const uint16_t green = FileRgb(4 + 4 * group, 24, 6);
    p.Panel(0, 0, kRowWidth, kRowHeight, green, FileRgb(2, 12, 2));
    const uint16_t ink = kPaper;
    const int cx = kRowWidth / 2, cy = 24;
    switch (shape) {
    case 0: p.Disc(cx, cy, 15, ink); break;
    case 1: p.Box(cx - 13, cy - 13, 26, 26, ink); break;
    case 2: p.Triangle(cx, cy - 16, cx - 16, cy + 13, cx + 16, cy + 13, ink); break;
    case 3: p.Triangle(cx, cy - 16, cx - 14, cy, cx + 14, cy, ink), p.Triangle(cx, cy + 16, cx - 14, cy, cx + 14, cy, ink); break;
    case 4: p.Disc(cx - 7, cy - 4, 8, ink), p.Disc(cx + 7, cy - 4, 8, ink), p.Triangle(cx - 15, cy, cx + 15, cy, cx, cy + 15, ink); break;
    case 5: p.Box(cx - 4, cy - 15, 8, 30, ink), p.Box(cx - 15, cy - 4, 30, 8, ink); break;
    default: p.Disc(cx, cy, 15, ink), p.Disc(cx, cy, 8, green); break;
    }
    p.CentredText(0, 44, kRowWidth, "OK", kInk, true);
    return p;
}

Painter BadRow(int k)
{
    Painter p(kRowWidth, kRowHeight);
    const uint16_t red = FileRgb(22 + k % 4 * 2, 3, 3 + k);
    p.Panel(0, 0, kRowWidth, kRowHeight, red, FileRgb(10, 0, 0));
    // A thick cross.
    for (int t = 0; t < 36; ++t) {
        p.Box(20 + t, 4 + t, 6, 2, kInk);
        p.Box(54 - t, 4 + t, 6, 2, kInk);
    }
    p.CentredText(0, 44, kRowWidth, "NO", kPaper, true);
    return p;
}

} // namespace

MemberList CatchGameMembers()
{
    MemberList m;
    Put(m, kCatchBackground, Opaque(Lanes()));
    for (int group = 0; group < 3; ++group)
        for (int shape = 0; shape < 7; ++shape)
            Put(m, kCatchGoodRows + group * 7 + shape, GoodRow(group, shape).Keyed());
    for (int k = 0; k < kCatchBadPictures; ++k)
        Put(m, kCatchBadRows + k, BadRow(k).Keyed());
    Painter flash(136, 122);
    for (int r = 60; r > 0; r -= 6)
        flash.Disc(68, 61, r, FileRgb(12 - r / 6, 12 - r / 6, 8 - r / 10));
    Put(m, kCatchFlash, flash.RunLength());
    // The window a row's top must be in: rows 8 to 23 of the frame.
    Painter frame(108, 92);
    for (int t = 0; t < 5; ++t)
        frame.Frame(t, t, 108 - 2 * t, 92 - 2 * t, t % 2 == 0 ? kGold : FileRgb(20, 14, 2));
    frame.Triangle(0, 8, 0, 23, 9, 15, kGold);
    frame.Triangle(107, 8, 107, 23, 98, 15, kGold);
    Put(m, kCatchFrame, frame.Keyed());
    Painter miss(108, 30);
    miss.Panel(4, 0, 100, 30, FileRgb(24, 2, 2), kInk);
    miss.CentredText(4, 7, 100, "MISS!", kPaper, true);
    Put(m, kCatchMiss, miss.Keyed());
    std::vector<uint32_t> sparkle;
    for (int f = 0; f < 10; ++f) {
        Painter p(86, 40);
        for (int k = 0; k < 5; ++k)
            p.Disc(8 + 17 * k, 20 + ((k + f) % 3 - 1) * 8, 2 + (f + k) % 4, kGold);
        Put(m, kSparklePictures + f, p.RunLength());
        sparkle.push_back(kSparklePictures + f);
    }
    Put(m, kCatchSequence, Frames(sparkle, std::vector<std::pair<int, int>>(sparkle.size(), {0, -42})));
    for (int d = 0; d < 10; ++d)
        Put(m, kCatchDigits + d, SegmentDigit(d, FileRgb(8, 31, 8)).Keyed());
    return m;
}

} // namespace DataBuilder
