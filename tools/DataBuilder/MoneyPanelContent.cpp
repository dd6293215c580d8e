// The bank counter in the default data set: its opening sprites (the hall
// coming down, the desk coming up and the sign dropping in, whose last
// frames are the counter's backdrop), the bar, the knob, the two amount
// plates, the '$' of the amounts' glyph font and the counter's two lines.
#include "DataBuilder/MoneyPanelContent.h"

#include <string>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "money panel";
constexpr const char* kSprite2 = "VynSprite2.Dat";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kEvents = "VynEvents.dat";
constexpr const char* kFonts = "Vynfonts.dat";

constexpr uint16_t kInk = FileRgb(3, 3, 8);
constexpr uint16_t kRim = FileRgb(2, 3, 9);
constexpr uint16_t kGold = FileRgb(31, 25, 6);
constexpr uint16_t kWall = FileRgb(8, 14, 12);
constexpr uint16_t kMarble = FileRgb(24, 24, 21);
constexpr uint16_t kWood = FileRgb(16, 9, 4);
constexpr uint16_t kPaper = FileRgb(30, 29, 25);

// The hall fills the screen above y 300, the desk below it.
constexpr int kHallHeight = 300;
constexpr int kDeskHeight = 180;
// The sign ends left of x 463, where the player's money stands at the
// top-right spot.
constexpr int kSignX = 170, kSignY = 112, kSignWidth = 284, kSignHeight = 64;

Painter Hall()
{
    Painter p(640, kHallHeight, kWall);
    for (int x = 40; x < 640; x += 140) {
        p.Box(x, 100, 44, kHallHeight - 100, kMarble);  // columns
        p.Box(x - 6, 94, 56, 10, ShadeColour(kMarble, 0.8));
        p.Frame(x, 100, 44, kHallHeight - 100, ShadeColour(kMarble, 0.7));
    }
    p.Box(0, kHallHeight - 40, 640, 40, ShadeColour(kWall, 0.7));
    p.Text(110, 40, "BANK", kGold, true, 3);  // beside the calendar in its corner
    return p;
}

Painter Desk()
{
    Painter p(640, kDeskHeight, kWood);
    p.Box(0, 0, 640, 8, ShadeColour(kWood, 1.4));
    p.Box(0, kDeskHeight - 10, 640, 10, ShadeColour(kWood, 0.6));
    // The well the plates and the bar stand in (y 333-440 on the screen).
    p.Panel(230, 22, 380, 128, FileRgb(4, 8, 6), kGold);
    p.Text(246, 70, "DEPOSIT", kGold, true);
    p.Text(246, 86, "WITHDRAW", kGold, true);
    return p;
}

Painter Sign()
{
    Painter p(kSignWidth, kSignHeight);
    p.Panel(0, 0, kSignWidth, kSignHeight, FileRgb(6, 10, 24), kGold);
    p.Frame(3, 3, kSignWidth - 6, kSignHeight - 6, kGold);
    p.Disc(34, 32, 20, kGold);
    p.CentredText(14, 22, 40, "$", kInk, true);
    // No words: the shop's sign too; each hall names its place.
    for (int i = 0; i < 5; ++i)
        p.Disc(86 + 42 * i, 32, 14, i % 2 == 0 ? kGold : FileRgb(31, 31, 28));
    return p;
}

// A sprite of one picture moving over frames from one place to another.
std::vector<uint8_t> Slide(uint32_t image, uint16_t frames, int x, int fromY, int toY)
{
    std::vector<FrameRecord> records;
    for (uint16_t f = 0; f < frames; ++f) {
        const int y = fromY + (toY - fromY) * (f + 1) / frames;
        records.push_back(ImageRecord(f, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)));
    }
    return BuildSequence(frames, {image}, records);
}

void AddOpening(PackContent& content)
{
    content.Add(kSprite1, kMoneyHallImage, Hall().RunLength(), kTopic);
    content.Add(kSprite1, kMoneyDeskImage, Desk().RunLength(), kTopic);
    content.Add(kSprite1, kMoneySignImage, Sign().RunLength(), kTopic);
    content.Add(kEvents, kMoneyHallSprite, Slide(kMoneyHallImage, 8, 0, -kHallHeight, 0), kTopic);
    content.Add(kEvents, kMoneyDeskSprite, Slide(kMoneyDeskImage, 8, 0, 480, 480 - kDeskHeight), kTopic);
    content.Add(kEvents, kMoneySignSprite, Slide(kMoneySignImage, 12, kSignX, -kSignHeight, kSignY), kTopic);
}

// A plate: its name on the left, the well of the amount from x 38.
Painter Plate(const char* name)
{
    Painter p(kMoneyPlateWidth, kMoneyPlateHeight);
    p.Panel(0, 0, kMoneyPlateWidth, kMoneyPlateHeight, FileRgb(10, 16, 12), kRim);
    p.Text(3, 2, name, kGold);
    p.Panel(36, 1, kMoneyPlateWidth - 40, kMoneyPlateHeight - 2, FileRgb(2, 4, 3), kRim);
    return p;
}

// The bank plate with the help under it, at the foot of the desk: it
// comes up with the knob, when the greeting has been answered and the knob
// answers. The help stands a few pixels below the plate, apart from the
// bank's amount, and as wide as the screen leaves it, so that its two lines
// end well above the screen's bottom.
Painter BankPlate()
{
    constexpr int kHelpTop = kMoneyPlateHeight + kMoneyHelpGap;
    Painter p(kMoneyHelpWidth, kHelpTop + kMoneyHelpHeight);
    p.Paste(Plate("BANK"), 0, 0);
    p.Panel(0, kHelpTop, kMoneyHelpWidth, kMoneyHelpHeight, kPaper, kRim);
    p.CentredText(0, kHelpTop + 3, kMoneyHelpWidth, "< LEFT deposits     RIGHT withdraws >", kInk);
    p.CentredText(0, kHelpTop + 21, kMoneyHelpWidth, kBankButtonsHelp, FileRgb(20, 4, 4));
    return p;
}

void AddCounterParts(PackContent& content)
{
    Painter bar(kMoneyBarWidth, 20);
    bar.Panel(0, 6, kMoneyBarWidth, 8, FileRgb(2, 4, 3), kGold);
    for (int i = 0; i <= 10; ++i)
        bar.Box(i * (kMoneyBarWidth - 1) / 10, i == 5 ? 0 : 3, 1, i == 5 ? 20 : 14, kGold);
    content.Add(kSprite2, 690, bar.Keyed(), kTopic);

    Painter knob(10, 20);
    knob.Panel(0, 0, 10, 20, FileRgb(31, 12, 4), kRim);
    knob.Box(4, 3, 2, 14, kGold);
    content.Add(kSprite2, 691, knob.Keyed(), kTopic);

    content.Add(kSprite2, 694, Plate("CASH").Keyed(), kTopic);
    content.Add(kSprite2, 695, BankPlate().Keyed(), kTopic);
}

// The '$' the amounts begin with, in the style of the glyph set.
void AddDollarGlyph(PackContent& content)
{
    Painter g(10, 16);
    g.OutlinedText(1, 0, "$", FileRgb(31, 28, 8), kRim);
    content.Add(kFonts, '$' + 128 * kMoneyGlyphFont, g.Keyed(), kTopic);
}

void AddLines(PackContent& content)
{
    content.AddText(0, kMoneyOpenEntry, "Welcome to the bank: move the knob to deposit or withdraw.", kTopic);
    content.AddText(0, kMoneyOpenEntry + 1, "Thank you, come again!", kTopic);
}

} // namespace

bool AddMoneyPanelContent(PackContent& content, std::string&)
{
    AddOpening(content);
    AddCounterParts(content);
    AddDollarGlyph(content);
    AddLines(content);
    return true;
}

} // namespace DataBuilder
