// The board screen's panels in the default data set: the calendar with its
// alarm, the money counters' digits, the glyph sets of the floating texts,
// and the portraits (faces, gauge rows, status icons, corners, lower
// pictures, backings and the command menus' buttons).
#include <algorithm>
#include <cmath>
#include <string>

#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Pictograms.h"
#include "DataBuilder/Sequences.h"
#include "Shell/BoardScreen.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "board panels";
constexpr const char* kSprite2 = "VynSprite2.Dat";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kInterface = "VynInterface.Dat";
constexpr const char* kFonts = "Vynfonts.dat";

constexpr uint16_t kInk = FileRgb(3, 3, 8);
constexpr uint16_t kPaper = FileRgb(30, 29, 25);
constexpr uint16_t kPlate = FileRgb(9, 12, 22);
constexpr uint16_t kRim = FileRgb(2, 3, 9);
constexpr uint16_t kGold = FileRgb(31, 25, 6);

// The height of the day's and the weekday's pictures.
constexpr int kCalendarDateHeight = 14;

const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kWeekdays[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

void AddCalendar(PackContent& content)
{
    Painter base(kCalendarPanelWidth, kCalendarPanelHeight);
    base.Panel(0, 0, kCalendarPanelWidth, kCalendarPanelHeight, FileRgb(20, 22, 28), kRim);
    base.Frame(2, 2, kCalendarPanelWidth - 4, kCalendarPanelHeight - 4, FileRgb(28, 28, 31));
    base.Box(22, 84, 52, 8, kRim);
    base.Box(23, 85, 50, 6, FileRgb(8, 8, 10));
    base.Text(78, 82, "T", kInk);
    content.Add(kSprite2, 181, base.Keyed(), kTopic);

    Painter backing(45, 18);
    backing.Panel(0, 0, 45, 18, kPaper, kRim);
    content.Add(kSprite2, 182, backing.Keyed(), kTopic);

    for (int f = 0; f < 2; ++f) {
        Painter change(kCalendarPanelWidth, kCalendarPanelHeight);
        change.Panel(6, 26 + f * 2, 82, 34 - f * 4, FileRgb(31, 28, 12), kRim);
        change.CentredText(6, 34, 82, f == 0 ? "NEW" : "DAY", kInk, true);
        content.Add(kSprite2, 184 + f, change.Keyed(), kTopic);
    }
    for (int r = 0; r < 2; ++r) {
        Painter round(30, 14);
        round.Panel(0, 0, 30, 14, r == 0 ? FileRgb(8, 20, 10) : FileRgb(24, 14, 4), kRim);
        round.CentredText(0, -1, 30, r == 0 ? "R1" : "R+", kInkWhite);
        content.Add(kSprite2, r == 0 ? 186 : 188, round.Keyed(), kTopic);
    }
    Painter step(1, 6, FileRgb(4, 26, 8));
    step.Set(0, 0, FileRgb(16, 31, 16));
    content.Add(kSprite2, 187, step.Keyed(), kTopic);

    for (int m = 1; m <= 12; ++m) {
        Painter month(77, 16);
        month.Panel(0, 0, 77, 16, FileRgb(24, 6, 6), kRim);
        month.CentredText(0, 0, 77, std::to_string(m) + " " + kMonths[m - 1], FileRgb(31, 31, 28), true);
        content.Add(kSprite2, 189 + m, month.Keyed(), kTopic);
    }
    // The day and the weekday are as low as their words, so that they end
    // above the speech windows beside the calendar (from y 48 of the screen,
    // 44 of the panel).
    for (int w = 0; w < 7; ++w) {
        Painter weekday(38, kCalendarDateHeight);
        weekday.Panel(0, 0, 38, kCalendarDateHeight, w == 0 ? FileRgb(31, 20, 20) : kPaper, kRim);
        weekday.CentredText(0, -1, 38, kWeekdays[w], w == 0 ? FileRgb(22, 2, 2) : kInk, true);
        content.Add(kSprite2, w == 0 ? 208 : 201 + w, weekday.Keyed(), kTopic);
    }
    for (int d = 1; d <= 31; ++d) {
        Painter day(36, kCalendarDateHeight);
        day.Panel(0, 0, 36, kCalendarDateHeight, kPaper, kRim);
        day.CentredText(0, -1, 36, std::to_string(d), kInk, true);
        content.Add(kSprite2, 208 + d, day.Keyed(), kTopic);
    }
    Painter shade(65, 70);
    shade.Panel(0, 0, 65, 70, FileRgb(4, 4, 10), FileRgb(2, 2, 6));
    content.Add(kSprite2, 777, shade.RunLength(), kTopic);
}

// The alarm bell beside the calendar: it grows in while coming up, then
// swings while it rings.
Painter Bell(double size, int swing)
{
    Painter p(40, 40);
    const double cx = 20 + swing, cy = 20;
    p.Disc(cx, cy, 14 * size, FileRgb(28, 4, 4));
    p.Disc(cx, cy, 11 * size, kGold);
    p.Box(static_cast<int>(cx) - 1, static_cast<int>(cy - 9 * size), 2, static_cast<int>(9 * size) + 1, kInk);
    p.Box(static_cast<int>(cx), static_cast<int>(cy) - 1, static_cast<int>(6 * size) + 1, 2, kInk);
    return p;
}

void AddAlarm(PackContent& content)
{
    std::vector<uint32_t> rise, ring;
    uint32_t image = kAlarmImages;
    for (uint32_t s = 0; s < kAlarmRiseSteps; ++s, ++image) {
        content.Add(kSprite1, image, Bell(0.3 + 0.7 * s / (kAlarmRiseSteps - 1), 0).RunLength(), kTopic);
        rise.push_back(image);
    }
    const int swings[kAlarmLoopSteps] = {-3, 0, 3, 0};
    for (int swing : swings) {
        content.Add(kSprite1, image, Bell(1.0, swing).RunLength(), kTopic);
        ring.push_back(image++);
    }
    auto placed = [](const std::vector<uint32_t>& ids) {
        std::vector<FrameRecord> records;
        for (uint16_t f = 0; f < ids.size(); ++f)
            records.push_back(ImageRecord(f, f, kAlarmX, kAlarmY));
        return BuildSequence(static_cast<uint32_t>(ids.size()), ids, records);
    };
    content.Add(kInterface, kAlarmRise, placed(rise), kTopic);
    content.Add(kInterface, kAlarmLoop, placed(ring), kTopic);
}

// Digits, '+', '-', ',' and a blank (sets 3-5 with 'A'-'F') in six colours: set s is entries
// c + 128 s. Each glyph has a one-pixel margin each side, which the glyph
// text's 2-pixel overlap takes up. Set 2 is also the front end's lettering:
// a glyph it already gives stays its.
void AddGlyphSets(PackContent& content)
{
    const uint16_t colours[kGlyphSets] = {kInkWhite, FileRgb(31, 28, 8), FileRgb(4, 6, 16),
                                          FileRgb(8, 30, 8), FileRgb(31, 6, 6), FileRgb(28, 12, 30)};
    // Sets 3-5 (gains, losses, fees) also letter the attributes A-F.
    for (int set = 0; set < kGlyphSets; ++set)
        for (char c : std::string(set >= 3 ? "0123456789+-, ABCDEF" : "0123456789+-, ")) {
            if (content.Has(kFonts, static_cast<uint32_t>(c) + 128 * set))
                continue;
            Painter g(10, 16);
            if (c != ' ')
                g.OutlinedText(1, 0, std::string(1, c), colours[set], set == 2 ? kPaper : kRim);
            content.Add(kFonts, static_cast<uint32_t>(c) + 128 * set, g.Keyed(), kTopic);
        }
}

void AddCounterDigits(PackContent& content)
{
    for (int d = 0; d < 10; ++d) {
        Painter plus(kCounterDigitWidth, 16), minus(kCounterDigitWidth, 16);
        plus.Text(1, 0, std::to_string(d), kGold, true);
        minus.Text(1, 0, std::to_string(d), FileRgb(31, 6, 6), true);
        content.Add(kSprite2, kCounterDigits + d, plus.Keyed(), kTopic);
        content.Add(kSprite2, kCounterNegativeDigits + d, minus.Keyed(), kTopic);
    }
}

// The side panels' badge columns stand under the portraits: the favourable
// one (digits from x 5, captions from x 18) under the faces of the left
// seats, the harmful one (captions from x 599) under those of the right
// seats and the heroine. A portrait leaves its column's strip empty: the
// left seats draw from column kLeftArtX of the face picture on (screen x
// 56), the others before column kRightArtEnd (screen x 597). Only the gauge
// stands in the left strip, in the gap between the digits and captions.
constexpr int kFaceArtWidth = 73;
constexpr int kLeftArtX = 48;
constexpr int kRightArtX = 12;
constexpr int kRightArtEnd = kRightArtX + kFaceArtWidth;
// The corner picture's columns the left strip keeps (the picture stands
// at x 17 beside a left face).
constexpr int kLeftCornerStrip = 36;
// A right face's corner picture stands this far left of the face.
constexpr int kRightCornerOffset = 39;
// The heroine's corner picture stands at x 530; from x 587 is the strip.
// It stands 54 below her face's top and ends with her face's art (at row
// 100 of the face), behind it.
constexpr int kHeroineCornerWidth = 57;
constexpr int kHeroineCornerHeight = 100 - 54;
// The gauge's rows: columns 6-8 of a row picture drawn at x 1 of the face
// (screen x 15-17 beside seat 0), the rest transparent.
constexpr int kGaugeBarX = 6;
constexpr int kGaugeBarWidth = 3;
// The points' backing is drawn at y 118 of the face; its top rows stay
// clear of the caption of the favourable column's fourth row.
constexpr int kNumberBackingTop = 9;
constexpr int kNumberBackingHeight = 24;

int ArtX(bool leftSeat)
{
    return leftSeat ? kLeftArtX : kRightArtX;
}

// A portrait: the face on a backing of its colour, the name under it and,
// for a boy, his seat under that: words above the lower picture, where the
// status icon and the tool's rounds stand over the words of no portrait.
Painter Face(uint16_t colour, int e, const std::string& name, const std::string& seat, bool leftSeat)
{
    Painter p(123, 101);
    const int x = ArtX(leftSeat);
    p.Panel(x, 2, kFaceArtWidth, 98, ShadeColour(colour, 1.5), kRim);
    DrawFace(p, x + kFaceArtWidth / 2.0, seat.empty() ? 46 : 38, seat.empty() ? 0.85 : 0.7, colour, e,
             CharacterOfColour(colour));
    p.CentredText(x, seat.empty() ? 81 : 64, kFaceArtWidth, name, kInk);
    if (!seat.empty())
        p.CentredText(x, 80, kFaceArtWidth, seat, kInk);
    return p;
}

void AddFaces(PackContent& content)
{
    for (int seat = 0; seat < 4; ++seat)
        for (int e = 0; e < 10; ++e)
            content.Add(kSprite2, kPlayerFaces[seat] + e,
                        Face(kSeatColours[seat], e, kCharacterNames[seat], "PLAYER " + std::to_string(seat + 1),
                             seat % 2 == 0)
                            .Keyed(),
                        kTopic);
    for (int h = 0; h < 4; ++h)
        for (int e = 0; e < 10; ++e)
            content.Add(kSprite2, kHeroineFaces[h] + e,
                        Face(kHeroineColours[h], e, kCharacterNames[4 + h], "", false).Keyed(), kTopic);
}

void AddPortraitParts(PackContent& content)
{
    const uint16_t rows[4] = {FileRgb(6, 26, 6), FileRgb(30, 26, 4), FileRgb(30, 6, 4), FileRgb(6, 6, 8)};
    for (int i = 0; i < 4; ++i) {
        Painter row(kGaugeBarX + kGaugeBarWidth, 1);
        row.Box(kGaugeBarX, 0, kGaugeBarWidth, 1, rows[i]);
        content.Add(kSprite2, i < 3 ? 923 + i : 930, row.Keyed(), kTopic);
    }
    // The conditions 1-6 and 8 are those the timed tools of kinds 0-5 and
    // 21 give: each icon is that tool's drawing on the tool box's red of the
    // harmful kinds (a digit would read as one number with the tool's turns
    // just right of it).
    const uint32_t iconKinds[7] = {0, 1, 2, 3, 4, 5, 21};
    const uint16_t harmful = FileRgb(22, 6, 6);
    for (int i = 0; i < 7; ++i) {
        Painter icon(20, 20);
        icon.Disc(10, 10, 9.5, kRim);
        icon.Disc(10, 10, 8.5, harmful);
        DrawToolKind(icon, iconKinds[i], 2, 2, 16 / 24.0, harmful);
        content.Add(kSprite2, 942 + i, icon.Keyed(), kTopic);
    }
    // 949 beside the left faces, 950 beside the right ones, 951 the heroine's.
    // A right face's corner (39 left of the face; also the corner every
    // face has at the top-right spot) lies behind the art of either face
    // alone: left of it stands the command menu, and nothing when the menu
    // is hidden at the top-right spot. The heroine's lies behind her face's
    // art too, where she has no lower picture.
    const int cornerLeft[3] = {kLeftCornerStrip, kRightCornerOffset + std::max(kLeftArtX, kRightArtX), 0};
    const int cornerRight[3] = {kCornerWidth, kCornerWidth, kHeroineCornerWidth};
    const int cornerHeight[3] = {kCornerHeight, kCornerHeight, kHeroineCornerHeight};
    for (int c = 0; c < 3; ++c) {
        Painter corner(kCornerWidth, kCornerHeight);
        corner.Panel(cornerLeft[c], 0, cornerRight[c] - cornerLeft[c], cornerHeight[c], FileRgb(2, 4, 12),
                     FileRgb(16, 20, 31));
        content.Add(kSprite2, 949 + c, corner.RunLength(), kTopic);
    }
    for (int seat = 0; seat < 4; ++seat) {
        Painter lower(123, 41);
        const int x = seat % 2 == 0 ? kLeftArtX - 2 : 0;
        const int width = seat % 2 == 0 ? 123 - x : kRightArtEnd;
        lower.Panel(x, 0, width, 41, ShadeColour(kSeatColours[seat], 0.8), kRim);
        content.Add(kSprite2, 952 + seat, lower.Keyed(), kTopic);
    }
    for (int b = 0; b < 2; ++b) {
        Painter backing(kBackingWidth, 26);
        backing.Panel(0, 0, kBackingWidth, 26, b == 0 ? FileRgb(6, 16, 6) : FileRgb(6, 8, 20), kRim);
        backing.Text(12, 5, b == 0 ? "$" : "B", kGold, true);
        content.Add(kSprite2, 956 + b, backing.Keyed(), kTopic);
    }
    Painter number(40, kNumberBackingHeight);
    number.Panel(0, kNumberBackingTop, 40, kNumberBackingHeight - kNumberBackingTop, kPaper, kRim);
    number.Text(2, kNumberBackingTop - 1, "TP", kInk);
    content.Add(kSprite2, 976, number.Keyed(), kTopic);
}

// The command menus: four buttons of nine frames each per seat, the first
// frame quiet (light words on the seat's colour darkened) and the others
// glowing in turn (dark words on the seat's colour at its brightest).
void AddCommandButtons(PackContent& content)
{
    const char* labels[4] = {"Dice", "Tool", "Sell", "Info"};
    for (int seat = 0; seat < 4; ++seat)
        for (int b = 0; b < 4; ++b)
            for (int f = 0; f < 9; ++f) {
                const int w = b == 0 ? 45 : 46, h = b == 0 ? 40 : 21;
                Painter p(w, h);
                const uint16_t ink = f == 0 ? kInkWhite : kRim;
                const double glow = 1.0 + 0.06 * (f <= 4 ? f : 8 - f);
                const uint16_t ground = f == 0 ? ShadeColour(kSeatColours[seat], 0.8)
                                               : ShadeColour(BrightColour(kSeatColours[seat]), glow);
                p.Panel(0, 0, w, h, GroundFor(ground, ink), kRim);
                if (f > 0)
                    p.Frame(1, 1, w - 2, h - 2, kGold);
                p.CentredText(0, (h - 16) / 2, w, labels[b], ink);
                content.AddButton(kSprite2, kCommandButtons + 36 * seat + 9 * b + f, p.Keyed(),
                                  f == 0 ? ButtonLook::Plain : ButtonLook::Selected, kTopic);
            }
}

// The panel viewer's lines, with colour escapes.
void AddViewerLines(PackContent& content)
{
    const char* lines[kViewerLineCount] = {
        "Welcome to town! Today is a \\C050good day\\C000. Do you want to buy this lot?",
        "Your money: \\X7F0C$1,000\\XFFFF",
        "Panel viewer",
    };
    for (uint32_t i = 0; i < kViewerLineCount; ++i)
        content.AddText(0, kViewerLineFirst + i, lines[i], kTopic);
}

// The sign over a seat's figure when F11 or F12 is taken.
void AddControlSignLines(PackContent& content)
{
    content.AddText(0, kControlSignComputerLine, "Computer from next turn", kTopic);
    content.AddText(0, kControlSignHumanLine, "Player from next turn", kTopic);
}

} // namespace

// Expression e of a face: eyes and mouth tell the expressions apart. The
// portrait's own size at scale 1, its middle at (62, 52) of the portrait.
int CharacterOfColour(uint16_t colour)
{
    for (int i = 0; i < 4; ++i) {
        if (colour == kSeatColours[i])
            return i;
        if (colour == kHeroineColours[i])
            return 4 + i;
    }
    return -1;
}

void DrawFace(Painter& p, double cx, double cy, double scale, uint16_t colour, int e, int who)
{
    const auto box = [&](double dx, double dy, double w, double h, uint16_t c) {
        p.Box(static_cast<int>(std::lround(cx + dx * scale)), static_cast<int>(std::lround(cy + dy * scale)),
              std::max(1, static_cast<int>(std::lround(w * scale))), std::max(1, static_cast<int>(std::lround(h * scale))),
              c);
    };
    const auto disc = [&](double dx, double dy, double r, uint16_t c) { p.Disc(cx + dx * scale, cy + dy * scale, r * scale, c); };
    constexpr uint16_t kSkin = FileRgb(31, 25, 19);
    const auto tri = [&](double ax, double ay, double bx, double by, double qx, double qy, uint16_t c) {
        p.Triangle(cx + ax * scale, cy + ay * scale, cx + bx * scale, cy + by * scale, cx + qx * scale, cy + qy * scale, c);
    };
    // What each character wears in the hair, behind the face.
    if (who == 5) {  // long locks down both sides
        box(-36, -20, 14, 56, colour);
        box(22, -20, 14, 56, colour);
    } else if (who == 6) {  // two buns
        disc(-26, -40, 12, colour);
        disc(26, -40, 12, colour);
    }
    disc(0, 0, 34, FileRgb(31, 24, 18));
    disc(0, -32, 26, colour);  // hair
    if (who == 0) {  // spikes
        for (int i = -2; i <= 2; ++i)
            tri(i * 10 - 7, -46, i * 10 + 7, -46, i * 10, -64, colour);
    }
    disc(0, 4, 30, kSkin);
    switch (who) {
    case 1:  // a cap with its brim
        box(-28, -40, 56, 18, FileRgb(4, 4, 8));
        box(-34, -24, 48, 6, FileRgb(4, 4, 8));
        break;
    case 2:  // round glasses
        for (int side : {-1, 1}) {
            disc(side * 12, -2, 9, kInk);
            disc(side * 12, -2, 7, kSkin);
        }
        box(-3, -3, 6, 2, kInk);
        break;
    case 3:  // a headband and freckles
        box(-30, -22, 60, 7, FileRgb(30, 30, 30));
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i)
                disc(side * (10 + 4 * i), 8 + (i % 2) * 2, 1.4, FileRgb(22, 12, 6));
        break;
    case 4:  // a flower over one ear
        for (int i = 0; i < 5; ++i)
            disc(-26 + 7 * std::cos(i * 1.2566), -26 + 7 * std::sin(i * 1.2566), 5, FileRgb(31, 31, 29));
        disc(-26, -26, 4, FileRgb(31, 27, 4));
        break;
    case 5:  // a star clip
        tri(18, -34, 34, -34, 26, -20, FileRgb(31, 27, 4));
        tri(18, -24, 34, -24, 26, -38, FileRgb(31, 27, 4));
        break;
    case 7:  // a bow on top
        tri(0, -50, -22, -62, -22, -38, FileRgb(28, 2, 6));
        tri(0, -50, 22, -62, 22, -38, FileRgb(28, 2, 6));
        disc(0, -50, 5, FileRgb(20, 1, 4));
        break;
    default:
        break;
    }
    const bool closed = e == 1 || e == 7;
    for (int side : {-1, 1}) {
        const double ex = side * 12;
        if (closed)
            box(ex - 5, -2, 10, 2, kInk);
        else
            disc(ex, -2, e == 6 || e == 8 ? 2.5 : 4, kInk);
        if (e == 3)
            box(ex - 6, -11 + (side > 0 ? 2 : 0), 12, 2, kInk);  // a frown
    }
    switch (e) {
    case 2:  // pleased
        disc(0, 16, 9, FileRgb(20, 4, 6));
        box(-12, 6, 24, 10, FileRgb(31, 25, 19));
        break;
    case 3:  // displeased
        box(-8, 20, 16, 2, kInk);
        box(-10, 22, 4, 2, kInk);
        box(6, 22, 4, 2, kInk);
        break;
    case 6:
    case 7:
        disc(0, 20, 5, kInk);
        break;
    case 8:
        box(-10, 18, 20, 3, FileRgb(10, 10, 24));
        break;
    default:
        box(-8, 18, 16, 2, kInk);
        break;
    }
}

// The face over a body in the character's colour: a boy's shirt with its
// sleeves, a heroine's dress widening to the hem.
void DrawPerson(Painter& p, int cx, int top, int height, uint16_t colour, bool heroine, int expression)
{
    const double s = height / 260.0;
    const double faceY = top + 58 * s;
    const double shoulders = faceY + 30 * s, bottom = top + height;
    const auto x = [&](double dx) { return static_cast<int>(std::lround(cx + dx * s)); };
    const int y0 = static_cast<int>(std::lround(shoulders));
    const int h = static_cast<int>(std::lround(bottom - shoulders));
    const uint16_t rim = ShadeColour(colour, 0.45);
    p.Box(x(-9), static_cast<int>(std::lround(faceY + 24 * s)), x(9) - x(-9), y0 - static_cast<int>(faceY + 24 * s) + 2,
          FileRgb(31, 24, 18));  // the neck
    if (heroine) {
        const double hem = 74;
        p.Triangle(cx - 34 * s, shoulders, cx - hem * s, bottom, cx, bottom, colour);
        p.Triangle(cx + 34 * s, shoulders, cx + hem * s, bottom, cx, bottom, colour);
        p.Box(x(-34), y0, x(34) - x(-34), h, colour);
        p.Box(x(-30), static_cast<int>(std::lround(shoulders + 46 * s)), x(30) - x(-30), std::max(2, x(4) - x(0)),
              ShadeColour(colour, 1.6));  // the sash
    } else {
        p.Panel(x(-62), y0, x(-40) - x(-62), static_cast<int>(h * 0.8), ShadeColour(colour, 0.8), rim);  // sleeves
        p.Panel(x(40), y0, x(62) - x(40), static_cast<int>(h * 0.8), ShadeColour(colour, 0.8), rim);
        p.Panel(x(-44), y0, x(44) - x(-44), h, colour, rim);
        p.Triangle(cx - 12 * s, shoulders, cx + 12 * s, shoulders, cx, shoulders + 18 * s, FileRgb(31, 24, 18));  // the collar
    }
    DrawFace(p, cx, faceY, s, colour, expression, CharacterOfColour(colour));
}

bool AddBoardPanelContent(PackContent& content, std::string&)
{
    AddCalendar(content);
    AddAlarm(content);
    AddGlyphSets(content);
    AddCounterDigits(content);
    AddFaces(content);
    AddPortraitParts(content);
    AddCommandButtons(content);
    AddViewerLines(content);
    AddControlSignLines(content);
    return true;
}

} // namespace DataBuilder
