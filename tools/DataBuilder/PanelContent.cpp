// The message window's frames and its choice pictures: yes, no and the
// continue marker. Every frame opens in five steps from a small box to the
// whole speech bubble, whose tail points to the speaker's side.
#include "DataBuilder/PanelContent.h"

#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "panels";
constexpr const char* kSprite2 = "VynSprite2.Dat";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kInterface = "VynInterface.Dat";

// Night blue: the window ink and the amounts' colour (both the game's own)
// read on it at a contrast of 4.5:1 or more, which no light fill gives the
// ink and no fill but a dark one gives the pale amounts.
constexpr uint16_t kBubbleFill = kWindowNight;
constexpr uint16_t kBubbleRim = FileRgb(26, 22, 31);
constexpr uint16_t kBubbleInner = FileRgb(12, 9, 20);

struct Bubble {
    uint32_t sequence;
    int width, height;          // the picture
    int x, y, w, h;             // the bubble's body
    double tail[6];             // the tail's triangle
    bool thinLeft = false;      // a rim of one pixel on the left, the fill right after it
};

// Each frame's body holds its text rectangles with room to spare: the wide
// frames' bodies hold the talk windows' wider boxes (30 to 385 on the left,
// 25 to 370 on the right) and the answer markers at x 33 as well.
// The speech frames stand beside the calendar (its picture from x 273 to
// 368, its day and weekday down to y 47, its days left from x 322 to 344,
// its gauge from x 296 to 345) at (108, 35) and (326, 35): their bodies
// begin below the day and the weekday, the left one ends before the gauge
// (x 187 of the frame, its text box's last column the one before), and the
// right one begins right after the days left and the gauge (x 20 of the
// frame), with a thin rim there, its text from x 21. Their tails point at
// the speaker's face and end above his tool points (at (10, 118) of the
// face, shown at (8, 0) or (512, 0), or 265 lower for the windows at y 300):
// the right one's tip at x 534 of the screen, clear of the points' box from
// x 522.
constexpr Bubble kBubbles[] = {
    {kSpeechFrameLeft, 212, 108, 22, 13, 166, 91, {26, 66, 26, 88, 2, 104}},
    {kSpeechFrameRight, 212, 108, 20, 14, 168, 90, {186, 60, 186, 82, 208, 78}, true},
    {kWideFrameLeft, 386, 134, 20, 8, 366, 116, {24, 92, 24, 112, 4, 131}},
    {kWideFrameRight, 386, 134, 12, 8, 366, 116, {374, 92, 374, 112, 384, 131}},
};

// Step s of the opening: the body scaled about its centre, the tail only at
// the last step.
Painter BubbleStep(const Bubble& b, uint32_t step)
{
    Painter p(b.width, b.height);
    const double scale = step + 1 == kFrameOpeningSteps ? 1.0 : 0.2 + 0.2 * step;
    const int w = static_cast<int>(b.w * scale), h = static_cast<int>(b.h * scale);
    const int x = b.x + (b.w - w) / 2, y = b.y + (b.h - h) / 2;
    if (step + 1 == kFrameOpeningSteps) {
        // The rim, and the fill drawn smaller towards the triangle's middle.
        const double* t = b.tail;
        p.Triangle(t[0], t[1], t[2], t[3], t[4], t[5], kBubbleRim);
        const double cx = (t[0] + t[2] + t[4]) / 3, cy = (t[1] + t[3] + t[5]) / 3;
        auto in = [&](int i, double c) { return c + (t[i] - c) * 0.72; };
        p.Triangle(in(0, cx), in(1, cy), in(2, cx), in(3, cy), in(4, cx), in(5, cy), kBubbleFill);
    }
    p.Panel(x, y, w, h, kBubbleFill, kBubbleRim);
    if (w > 8 && h > 8) {
        p.Frame(x + 1, y + 1, w - 2, h - 2, kBubbleRim);
        p.Frame(x + 3, y + 3, w - 6, h - 6, kBubbleInner);
        if (b.thinLeft)
            p.Box(x + 1, y + 2, 3, h - 4, kBubbleFill);
    }
    return p;
}

void AddBubbles(PackContent& content)
{
    uint32_t image = kPanelFrameImages;
    for (const Bubble& b : kBubbles) {
        std::vector<uint32_t> ids;
        for (uint32_t step = 0; step < kFrameOpeningSteps; ++step, ++image) {
            content.Add(kSprite1, image, BubbleStep(b, step).RunLength(), kTopic);
            ids.push_back(image);
        }
        content.Add(kInterface, b.sequence, BuildSimpleSequence(kFrameOpeningSteps, ids), kTopic);
    }
}

// The continue marker: a small downward arrow in the lower part of its
// place, standing lower in each look. It keeps below a speech window's
// third line (the one-choice place is 50 down the window, where the third
// line's strokes end up to 18 rows into the place).
Painter ContinueMarker(int look)
{
    Painter p(33, 28);
    const int drop[] = {0, 1, 2, 1};
    const double top = 20 + drop[look];
    p.Triangle(8, top - 1, 26, top - 1, 17, top + 5, FileRgb(28, 26, 31));
    p.Triangle(10, top, 24, top, 17, top + 4, look == 0 ? FileRgb(20, 8, 22) : FileRgb(30, 12, 26));
    return p;
}

// A yes or no button: 33 x 28 like every choice, in the lower part of a
// 33 x 33 picture. The no stands 33 high at y 67 beside the lot windows'
// choices at y 72, and at the yes's own y in the yes/no windows: with both
// lower by 5, the no is level with the choices beside it in each.
Painter YesNoButton(const char* label, uint16_t colour, int look)
{
    Painter p(33, 33);
    p.Paste(ChoiceButton(33, 28, label, colour, look), 0, 5);
    return p;
}

void AddChoices(PackContent& content)
{
    for (int look = 0; look < 4; ++look) {
        const ButtonLook shown = look == 0 ? ButtonLook::Plain : ButtonLook::Selected;
        content.AddButton(kSprite2, 150 + look, YesNoButton("Yes", FileRgb(5, 19, 8), look).Keyed(), shown, kTopic);
        content.AddButton(kSprite2, 154 + look, YesNoButton("No", FileRgb(21, 5, 5), look).Keyed(), shown, kTopic);
        content.Add(kSprite2, 177 + look, ContinueMarker(look).Keyed(), kTopic);
    }
    // The event-draw scene's window has one choice of no pictures of its
    // own: picture 0 in every look.
    content.Add(kSprite2, 0, ContinueMarker(0).Keyed(), kTopic);
}

// The command menu's hints, in the order of its buttons.
void AddHints(PackContent& content)
{
    const char* hints[] = {"Roll the dice", "Use a tool", "Sell a plot", "Show the status"};
    for (uint32_t i = 0; i < 4; ++i)
        content.AddText(0, kCommandHintFirst + i, hints[i], kTopic);
}

} // namespace

uint16_t ChoiceInk(int look)
{
    return look > 0 ? FileRgb(2, 2, 6) : FileRgb(28, 28, 28);
}

Painter ChoiceButton(int width, int height, const char* label, uint16_t colour, int look)
{
    Painter p(width, height);
    // Quiet: light words on the colour darkened. Lit: dark words on the
    // colour at its brightest, lighter in each glowing look.
    const double light[] = {0.75, 1.0, 1.12, 1.24};
    const uint16_t ground = look > 0 ? ShadeColour(BrightColour(colour), light[look]) : ShadeColour(colour, light[0]);
    p.Panel(0, 0, width, height, GroundFor(ground, ChoiceInk(look)), FileRgb(3, 3, 6));
    // The selected looks are ringed in gold, so that the selected choice
    // stands out of the others while its animation runs.
    if (look > 0) {
        p.Frame(0, 0, width, height, FileRgb(31, 27, 4));
        p.Frame(1, 1, width - 2, height - 2, FileRgb(3, 3, 6));
    }
    // Bold where it fits with a pixel of ground on either side inside the
    // rims, else plain.
    const bool bold = Painter::TextWidth(label, true) <= width - 6;
    p.CentredText(0, (height - 16) / 2, width, label, ChoiceInk(look), bold);
    return p;
}

bool AddPanelContent(PackContent& content, std::string&)
{
    AddBubbles(content);
    AddChoices(content);
    AddHints(content);
    return true;
}

} // namespace DataBuilder
