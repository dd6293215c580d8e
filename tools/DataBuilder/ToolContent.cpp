#include "DataBuilder/ToolContent.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Pictograms.h"
#include "DataBuilder/Sequences.h"
#include "Tools/Tool.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "tools";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kSprite2 = "VynSprite2.Dat";
constexpr const char* kInterface = "VynInterface.Dat";
constexpr const char* kTools = "VynTools.dat";

constexpr uint32_t kKinds = 29;
constexpr int kToolTextPack = 1;

struct TOOLTEXT {
    const char* name;
    const char* does;
};
// The name (seven letters at most, for the box's 64-pixel column) and what the kind
// does. Each text is the name in gold after the six-byte colour escape (a
// colour that reads on the dark wells and windows the texts are shown on),
// then the escape back to the caller's colour and, on the next line, the
// description.
constexpr TOOLTEXT kTexts[kKinds] = {
    {"Flu", "Lays a player up sick for three turns."},
    {"Fatigue", "Wears a player out for three turns."},
    {"Padlock", "Locks a player's wallet: no buying or building for three turns."},
    {"Shackle", "Keeps a player from his tools for three turns."},
    {"Fever", "Gives a player a fever for three turns."},
    {"Drain", "No tool points for a player for three turns."},
    {"Pilfer", "Takes a tenth of another player's cash, or some of his tool points."},
    {"Muscle", "Takes a share of another player's power."},
    {"Brains", "Takes a share of another player's wits."},
    {"Glamour", "Takes a share of another player's charm."},
    {"Palette", "Takes a share of another player's art."},
    {"Clover", "Takes a share of another player's luck."},
    {"Resolve", "Takes a share of another player's nerve."},
    {"Amulet", "A keepsake. It cannot be used."},
    {"Totem", "A keepsake. It cannot be used."},
    {"Mirror", "A keepsake. It cannot be used."},
    {"Deed", "Asks for the lot beside you."},
    {"Quake", "Shakes a building on the board."},
    {"Builder", "Builds on the lot beside you."},
    {"Pickaxe", "Wrecks a cell of the board."},
    {"U-Turn", "Turns anyone round: another player, yourself or the heroine."},
    {"Dice", "Gives a player two-faced dice for three turns."},
    {"Barrier", "Blocks a road cell for six turns."},
    {"Flowers", "Puts the heroine in a good mood."},
    {"Thunder", "Puts the heroine in a bad mood."},
    {"Cupid", "Evens out the heroine's affection for you and another player."},
    {"Share", "Shares your cash with another player's."},
    {"Almanac", "Turns the calendar back a month."},
    {"Wrecker", "Every lot of another player loses a storey."},
};

// The banner's second line: what the kind does, in a few words.
constexpr const char* kBannerLines[kKinds] = {
    "Sick for three turns",  "Worn out three turns", "Wallet locked",       "Tools out of reach",
    "Feverish three turns",  "No tool points",       "Takes cash",          "Takes power",
    "Takes wits",            "Takes charm",          "Takes art",           "Takes luck",
    "Takes nerve",           "A keepsake",           "A keepsake",          "A keepsake",
    "Asks for a lot",        "Shakes a building",    "Builds a storey",     "Wrecks a cell",
    "Turns anyone round",    "Two-faced dice",       "Blocks a road",       "Puts her in a good mood",
    "Puts her in a bad mood", "Evens her affection", "Shares the cash",     "A month back",
    "Every lot a storey less",
};

constexpr uint16_t kInk = FileRgb(2, 2, 6);
constexpr uint16_t kGold = FileRgb(31, 26, 6);
// The list's column: dark, so that a lit row stands out and a grey one (a
// kind the seat cannot pay for) recedes.
constexpr uint16_t kListFill = FileRgb(3, 4, 10);

// A kind's colour: its group's.
uint16_t KindColour(uint32_t kind)
{
    if (kind <= 5 || kind == 21)
        return FileRgb(22, 6, 6);
    if (kind <= 12)
        return FileRgb(6, 18, 8);
    if (kind <= 15)
        return FileRgb(16, 16, 16);
    if (kind <= 19)
        return FileRgb(20, 14, 4);
    return FileRgb(6, 10, 24);
}

void AddTexts(PackContent& content)
{
    for (uint32_t kind = 0; kind < kKinds; ++kind)
        content.AddText(kToolTextPack, kind, std::string("\\X7F0C") + kTexts[kind].name + "\\XFFFF\n" + kTexts[kind].does,
                        kTopic);
}

// The icon, the large picture and the banner of every kind: the thing the
// kind is named after, its name and what it does.
void AddKindPictures(PackContent& content)
{
    for (uint32_t kind = 0; kind < kKinds; ++kind) {
        const uint16_t colour = KindColour(kind);
        Painter icon(32, 32);
        icon.Panel(0, 0, 32, 32, colour, kGold);
        DrawToolKind(icon, kind, 2, 2, 28 / 24.0, colour);
        content.Add(kSprite2, 564 + kind, icon.Keyed(), kTopic);

        Painter large(120, 156);
        large.Panel(0, 0, 120, 156, ShadeColour(colour, 1.3), kGold);
        large.Disc(60, 62, 50, colour);
        DrawToolKind(large, kind, 60 - 36, 62 - 36, 3, colour);
        large.CentredText(0, 126, 120, kTexts[kind].name, kInk, true);
        content.Add(kSprite2, 596 + kind, large.Keyed(), kTopic);

        Painter banner(320, 72);
        banner.Panel(0, 0, 320, 72, colour, kGold);
        banner.Frame(4, 4, 312, 64, kGold);
        DrawToolKind(banner, kind, 12, 12, 2, colour);
        DrawToolKind(banner, kind, 260, 12, 2, colour);
        banner.CentredText(0, 10, 320, kTexts[kind].name, FileRgb(31, 31, 28), true, 2);
        banner.CentredText(64, 48, 192, kBannerLines[kind], kGold, true);
        content.Add(kSprite2, 533 + kind, banner.Keyed(), kTopic);
    }
}

// An arrow to the page before (left) or after (right) on a 40 x 40 plate;
// dim where there is no such page.
// 36 high, so that the next page's arrow (at y 316) ends above the
// confirmation's place (from y 354).
Painter PageArrow(bool after, bool dim)
{
    Painter p(36, 36);
    p.Panel(0, 0, 36, 36, dim ? FileRgb(9, 9, 9) : FileRgb(24, 22, 10), kInk);
    const uint16_t arrow = dim ? FileRgb(14, 14, 14) : kInkWhite;
    if (after)
        p.Triangle(11, 7, 11, 29, 27, 18, arrow);
    else
        p.Triangle(25, 7, 25, 29, 9, 18, arrow);
    return p;
}

// The whole box as its opening ends: the seat's frame, the list's column,
// the picture's and the text's wells, the page arrows and the keys.
Painter BoxPicture(uint16_t colour)
{
    Painter p(kToolBoxWidth, kToolBoxHeight);
    p.Panel(0, 0, kToolBoxWidth, kToolBoxHeight, ShadeColour(colour, 1.5), colour);
    p.Frame(4, 4, kToolBoxWidth - 8, kToolBoxHeight - 8, colour);
    p.CentredText(0, 10, kToolBoxWidth, "TOOL BOX", colour, true);
    auto at = [](int screenX, int screenY) { return std::pair{screenX - kToolBoxLeft, screenY - kToolBoxTop}; };
    // The list: cursor, name and cost columns.
    const auto [listX, listY] = at(126, 98);
    p.Panel(listX, listY, 116, 326, kListFill, colour);
    // The large picture's and the description's wells.
    const auto [wellX, wellY] = at(243, 89);
    p.Panel(wellX, wellY, 130, 160, ShadeColour(colour, 0.8), kInk);
    const auto [textX, textY] = at(243, 252);
    p.Panel(textX, textY, 130, 180, ShadeColour(colour, 0.6), kInk);
    // The page arrows, where the dim marks cover them when there is no page.
    const auto [pageX, previousY] = at(75, 269);
    p.Paste(PageArrow(false, false), pageX, previousY);
    p.Paste(PageArrow(true, false), pageX, previousY + 47);
    // The confirmation's place, ringed by the system menu's marker bar
    // (picture 272) when a tool is to be used: light words on a dark plate
    // with a dark rim, which the ring lights.
    const auto [confirmX, confirmY] = at(65, 354);
    p.Panel(confirmX, confirmY, 58, 30, GroundFor(ShadeColour(colour, 0.7), kInkWhite), kInk);
    p.CentredText(confirmX, confirmY + 8, 58, "Use?", kInkWhite, true);
    p.Text(6, kToolBoxHeight - 20, "1 use  2 back", kInkWhite, true);
    return p;
}

// Interface 30-33: the box opening in four steps in the seat's colour.
void AddBoxOpenings(PackContent& content)
{
    constexpr uint32_t kSteps = 4;
    for (uint32_t seat = 0; seat < 4; ++seat) {
        const Painter whole = BoxPicture(kSeatColours[seat]);
        std::vector<uint32_t> ids;
        std::vector<FrameRecord> records;
        for (uint32_t s = 0; s < kSteps; ++s) {
            const uint32_t id = kToolBoxImages + seat * kSteps + s;
            const double scale = 0.25 * (s + 1);
            const int w = static_cast<int>(kToolBoxWidth * scale), h = static_cast<int>(kToolBoxHeight * scale);
            Painter step(w, h);
            if (s + 1 == kSteps)
                step = whole;
            else
                step.Panel(0, 0, w, h, ShadeColour(kSeatColours[seat], 1.5), kSeatColours[seat]);
            content.Add(kSprite1, id, step.RunLength(), kTopic);
            ids.push_back(id);
            records.push_back(ImageRecord(static_cast<uint16_t>(s), static_cast<uint16_t>(s),
                                          static_cast<int16_t>(kToolBoxLeft + (kToolBoxWidth - w) / 2),
                                          static_cast<int16_t>(kToolBoxTop + (kToolBoxHeight - h) / 2)));
        }
        content.Add(kInterface, 30 + seat, BuildSequence(kSteps, ids, records), kTopic);
    }
}

void AddBoxParts(PackContent& content)
{
    content.Add(kSprite2, 525, PageArrow(false, true).Keyed(), kTopic);
    content.Add(kSprite2, 526, PageArrow(true, true).Keyed(), kTopic);
    // The counter-options of a timed tool's target: normal, glowing,
    // selected; each shows what it costs in tool points, as the question
    // opens on its cancel.
    const char* options[3] = {"Stop", "Back", "Pass"};
    for (uint32_t o = 0; o < 3; ++o)
        for (uint32_t look = 0; look < 3; ++look) {
            Painter button =
                ChoiceButton(39, 52, options[o], FileRgb(20, 8, 8), static_cast<int>(look == 0 ? 0 : 4 - look));
            button.CentredText(0, 52 - 17, 39, std::to_string(gToolOptionCosts[o]) + "P",
                               ChoiceInk(look == 0 ? 0 : 4 - static_cast<int>(look)));
            content.AddButton(kSprite2, 700 + 3 * o + look, button.Keyed(),
                              look == 0 ? ButtonLook::Plain : ButtonLook::Selected, kTopic);
        }
}

// An animation played over a lit figure at the middle of the view: frames
// of rings, stars or hearts drawn around (300, 200) of the screen.
enum class Shape { Swirl, Flash, Hearts, Shield, Mirror, Arrow };

Painter EffectFrame(Shape shape, uint16_t colour, int f, int frames)
{
    Painter p(160, 160);
    const double t = static_cast<double>(f + 1) / frames;
    switch (shape) {
    case Shape::Swirl:
        for (int k = 0; k < 8; ++k) {
            const double a = k * 0.785 + t * 6.28;
            p.Disc(80 + 60 * t * std::cos(a), 80 + 60 * t * std::sin(a), 7, colour);
        }
        break;
    case Shape::Flash:
        p.Disc(80, 80, 20 + 55 * t, colour);
        p.Disc(80, 80, 10 + 45 * t, FileRgb(31, 31, 28));
        break;
    case Shape::Hearts:
        for (int k = 0; k < 6; ++k) {
            const double a = k * 1.047 + t * 2.0;
            const double x = 80 + 55 * std::cos(a), y = 80 + 55 * std::sin(a) - 30 * t;
            p.Disc(x - 5, y, 6, colour);
            p.Disc(x + 5, y, 6, colour);
            p.Triangle(x - 11, y + 2, x + 11, y + 2, x, y + 15, colour);
        }
        break;
    case Shape::Shield:
        p.Panel(40, 30, 80, 70, colour, kInk);
        p.Triangle(40, 99, 120, 99, 80, 99 + 40 * t, colour);
        break;
    case Shape::Mirror:
        p.Panel(50, 20, 60, 120, ShadeColour(colour, 0.5 + t), kInk);
        break;
    case Shape::Arrow:
        p.Box(20, 70, static_cast<int>(100 * t) + 1, 20, colour);
        p.Triangle(20 + 100 * t, 55, 20 + 100 * t, 105, 50 + 100 * t, 80, colour);
        break;
    }
    return p;
}

void AddAnimations(PackContent& content)
{
    struct ANIMATION {
        uint32_t sequence;
        Shape shape;
        uint16_t colour;
    };
    const ANIMATION animations[] = {
        {22, Shape::Shield, FileRgb(8, 14, 28)},  {23, Shape::Mirror, FileRgb(20, 24, 28)},
        {24, Shape::Arrow, FileRgb(28, 18, 4)},   {55, Shape::Swirl, FileRgb(6, 20, 30)},
        {26, Shape::Flash, FileRgb(20, 28, 31)},  {58, Shape::Hearts, FileRgb(30, 8, 14)},
        {31, Shape::Hearts, FileRgb(31, 20, 24)},
    };
    constexpr int kFrames = 8;
    uint32_t image = kToolEffectImages;
    for (const ANIMATION& a : animations) {
        std::vector<uint32_t> ids;
        std::vector<FrameRecord> records;
        for (int f = 0; f < kFrames; ++f, ++image) {
            content.Add(kSprite1, image, EffectFrame(a.shape, a.colour, f, kFrames).RunLength(), kTopic);
            ids.push_back(image);
            records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(f), 220, 120));
        }
        content.Add(kTools, a.sequence, BuildSequence(kFrames, ids, records), kTopic);
    }
}

struct LINE {
    uint32_t line;
    const char* boy;
    const char* girl;  // null: the boys' words
};
constexpr LINE kLines[] = {
    {644, "There is nobody to use that on now.", nullptr},
    {690, "Turn round, you!", nullptr},
    {691, "Turning round!", "Oh! Which way was I going?"},
    {696, "These flowers are for you!", nullptr},
    {697, "Hmph, flowers for me?", "Oh, how lovely! Thank you!"},
};

} // namespace

const char* ToolLine(uint32_t characterId, uint32_t lineId)
{
    for (const LINE& l : kLines)
        if (l.line == lineId)
            return characterId >= 4 && l.girl != nullptr ? l.girl : l.boy;
    return ToolKindLine(characterId, lineId);
}

bool AddToolContent(PackContent& content, std::string&)
{
    AddTexts(content);
    AddKindPictures(content);
    AddBoxOpenings(content);
    AddBoxParts(content);
    AddAnimations(content);
    AddToolKindAnimations(content);
    return true;
}

} // namespace DataBuilder
