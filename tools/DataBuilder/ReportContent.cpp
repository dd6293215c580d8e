// The status panel and the week report in the default data set: a dark
// page on a faint seat badge, headings and page titles, round row labels,
// bars of gold columns, the house icons with their grade marks, the plots'
// level plates, and openings that unfold the page in the seat's colour.
#include "DataBuilder/ReportContent.h"

#include <cctype>
#include <string>
#include <vector>

#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Pictograms.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/ValuesContent.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "reports";
constexpr const char* kSprite2 = "VynSprite2.Dat";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kInterface = "VynInterface.Dat";

constexpr uint16_t kRim = FileRgb(2, 3, 9);
constexpr uint16_t kGold = FileRgb(31, 25, 6);
constexpr uint16_t kNight = FileRgb(3, 4, 10);
constexpr uint16_t kLight = FileRgb(28, 28, 30);
constexpr int kBadgeSize = 200;
// The status page's field, drawn with its title frame at (120, 75): near
// black, so that the rows' bright and dim texts both read on it.
constexpr int kStatusFieldWidth = 345, kStatusFieldHeight = 339;
constexpr uint16_t kStatusField = FileRgb(1, 1, 2);
// The seat plate's box in its picture (at (61, 60)): from y 106 of the screen.
constexpr int kStatusPlateTop = 46;
// A seat's boy by name, in capitals, for the pages' headings.
std::string SeatName(uint32_t seat)
{
    std::string name = kCharacterNames[seat];
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
// The six house kinds' colours, one per attribute.
constexpr uint16_t kKindColours[6] = {FileRgb(28, 8, 6),  FileRgb(8, 14, 30), FileRgb(30, 12, 22),
                                      FileRgb(10, 24, 10), FileRgb(30, 26, 4), FileRgb(18, 10, 26)};

void Keyed(PackContent& content, uint32_t n, const Painter& p)
{
    content.Add(kSprite2, n, p.Keyed(), kTopic);
}

// A page that unfolds from its middle in five steps, in the seat's colour,
// at (x, y) of the screen: step s shows s + 1 of the page's five bands (a
// frame draws at most 20 pictures, so the bands are whole pictures).
void AddUnfolding(PackContent& content, uint32_t sequence, uint32_t band, int x, int y, int height)
{
    const int bandHeight = height / static_cast<int>(kReportOpeningSteps);
    std::vector<FrameRecord> records;
    for (uint32_t s = 0; s < kReportOpeningSteps; ++s) {
        const int bands = static_cast<int>(s + 1);
        const int top = y + (height - bands * bandHeight) / 2;
        for (int b = 0; b < bands; ++b)
            records.push_back(ImageRecord(static_cast<uint16_t>(s), 0, static_cast<int16_t>(x),
                                          static_cast<int16_t>(top + b * bandHeight)));
    }
    content.Add(kInterface, sequence, BuildSequence(kReportOpeningSteps, {band}, records), kTopic);
}

Painter Band(int width, int height, uint16_t colour)
{
    Painter p(width, height, ShadeColour(colour, 0.5));
    p.Box(0, 0, 2, height, ShadeColour(colour, 1.6));
    p.Box(width - 2, 0, 2, height, ShadeColour(colour, 1.6));
    p.Box(0, height - 1, width, 1, ShadeColour(colour, 0.7));
    return p;
}

void AddOpenings(PackContent& content)
{
    const int statusBand = kStatusBackdropHeight / static_cast<int>(kReportOpeningSteps);
    const int reportBand = kReportBackdropHeight / static_cast<int>(kReportOpeningSteps);
    // The status panel by the owner's index (18 the heroine's), the report
    // by seat.
    for (uint32_t seat = 0; seat < 5; ++seat) {
        const uint32_t band = kReportOpeningImages + 2 * seat;
        content.Add(kSprite1, band, Band(kStatusBackdropWidth, statusBand, kSeatColours[seat]).RunLength(), kTopic);
        AddUnfolding(content, seat < 4 ? 8 + seat : 18, band, 71, 70, kStatusBackdropHeight);
        if (seat == 4)
            continue;
        content.Add(kSprite1, band + 1, Band(kReportBackdropWidth, reportBand, kSeatColours[seat]).RunLength(),
                    kTopic);
        AddUnfolding(content, 22 + seat, band + 1, 50, 60, kReportBackdropHeight);
    }
}

Painter Backdrop(int width, int height)
{
    Painter p(width, height);
    p.Panel(0, 0, width, height, kNight, kGold);
    p.Frame(4, 4, width - 8, height - 8, ShadeColour(kGold, 0.6));
    return p;
}

// The week report's page, drawn at (50, 60): its top right corner is left
// out where the seat's portrait stands at the top-right spot while the
// report is shown (its corner piece from x 473, its money panels from
// x 463 down to y 200), so the page's rim shows whole.
constexpr int kReportPageX = 50, kReportPageY = 60;
constexpr int kPortraitSpotLeft = 463, kPortraitSpotBottom = 200;
constexpr int kReportNotchX = kPortraitSpotLeft - 6 - kReportPageX;
constexpr int kReportNotchY = kPortraitSpotBottom + 6 - kReportPageY;
constexpr int kIncomeX = 445, kIncomeY = 217;
constexpr const char* kIncomeLabel = "Income";

// Whether (x, y) of the page lies inside it.
bool InsideReportPage(int width, int height, int x, int y)
{
    return x >= 0 && y >= 0 && x < width && y < height && (x < kReportNotchX || y >= kReportNotchY);
}

Painter ReportPage(int width, int height)
{
    const auto inside = [=](int x, int y) { return InsideReportPage(width, height, x, y); };
    // Inside at every offset of the ring of n pixels around (x, y).
    const auto deep = [&](int x, int y, int n) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!inside(x + n * dx, y + n * dy))
                    return false;
        return true;
    };
    Painter p(width, height);
    const uint16_t inner = ShadeColour(kGold, 0.6);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y))
                continue;
            p.Set(x, y, !deep(x, y, 1) ? kGold : deep(x, y, 4) && !deep(x, y, 5) ? inner : kNight);
        }
    // The label of the week's income, which the report writes at (445, 217).
    const int labelWidth = Painter::TextWidth(kIncomeLabel);
    p.Text(kIncomeX - 8 - labelWidth - kReportPageX, kIncomeY + 1 - kReportPageY, kIncomeLabel, kIncomeLabelInk);
    return p;
}

// The faint emblem of a seat behind a page.
Painter Badge(uint32_t seat, int size)
{
    Painter p(size, size);
    p.Disc(size / 2.0 - 0.5, size / 2.0 - 0.5, size / 2.0 - 1, kSeatColours[seat]);
    p.Disc(size / 2.0 - 0.5, size / 2.0 - 0.5, size / 2.0 - 12, ShadeColour(kSeatColours[seat], 0.6));
    p.CentredText(0, size / 2 - 24, size, CharacterInitial(seat), kSeatColours[seat], true, 3);
    return p;
}

// The week report's badge of a seat, drawn half see-through under the
// half see-through page, a pixel left of it: a black field as large as the
// page, so that a quarter of the board shows through where the report's
// texts stand, and the seat's emblem right of the attribute bars, where
// none stands (x 330 to 450 and y 75 to 195 of the screen).
Painter ReportBadge(uint32_t seat)
{
    Painter p(kReportBackdropWidth + 1, kReportBackdropHeight);
    for (int y = 0; y < kReportBackdropHeight; ++y)
        for (int x = 0; x <= kReportBackdropWidth; ++x)
            if (InsideReportPage(kReportBackdropWidth, kReportBackdropHeight, x - 1, y))
                p.Set(x, y, FileRgb(0, 0, 0));
    constexpr int kEmblemSize = 110;
    p.Paste(Badge(seat, kEmblemSize), 390 - kEmblemSize / 2 - (kReportPageX - 1),
            135 - kEmblemSize / 2 - kReportPageY);
    return p;
}

Painter Plate(int width, int height, const std::string& text, uint16_t fill)
{
    Painter p(width, height);
    p.Panel(0, 0, width, height, fill, kRim);
    p.CentredText(0, (height - 16) / 2, width, text, kLight, true);
    return p;
}

// A round label of a row: a disc with a letter or two, drop pixels below
// the picture's top, where the row's text stands.
Painter RoundLabel(const std::string& letters, uint16_t colour, int drop = 0)
{
    Painter p(16, 16 + drop);
    p.Disc(7.5, 7.5 + drop, 7.5, colour);
    p.CentredText(0, drop, 16, letters, kInkWhite);
    return p;
}

Painter HouseIcon(uint32_t kind)
{
    Painter p(kReportIconSize, kReportIconSize);
    const uint16_t colour = kKindColours[kind];
    p.Triangle(1, 11, 12, 1, 22, 11, ShadeColour(colour, 0.7));
    p.Box(4, 11, 16, 12, colour);
    p.Box(10, 15, 4, 8, kRim);
    return p;
}

// Frame f (0-2) of the grade mark of a house spanning levels storeys: a
// star that grows, with the grade.
Painter GradeMark(int levels, int f)
{
    Painter p(19, 26);
    const double r = 4.0 + 2.5 * f;
    p.Disc(9, 9, r, levels == 3 ? FileRgb(31, 26, 4) : FileRgb(24, 26, 30));
    p.CentredText(0, 10, 19, levels == 3 ? "x3" : "x2", kGold);
    return p;
}

void AddStatusPictures(PackContent& content)
{
    constexpr uint32_t kTitles[4] = {339, 697, 698, 699};
    for (int i = 0; i < 4; ++i) {
        Painter t(260, 24);
        t.CentredText(0, 4, 260, kStatusPageTitles[i], kGold, true);
        Keyed(content, kTitles[i], t);
    }
    for (uint32_t seat = 0; seat < 4; ++seat) {
        Keyed(content, 340 + seat, Plate(200, 22, std::string("STATUS OF ") + SeatName(seat), kSeatColours[seat]));
        // The seat's initial on a plate under the heading, below the
        // calendar (which stands aside at the top left, to y 100, while the
        // panel is open), the page's backdrop showing round it.
        Painter plate(56, 150);
        plate.Panel(0, kStatusPlateTop, 56, 44, ShadeColour(kSeatColours[seat], 0.8), kRim);
        plate.CentredText(0, kStatusPlateTop + 6, 56, CharacterInitial(seat), kLight, true, 2);
        Keyed(content, 344 + seat, plate);
        content.Add(kSprite2, 348 + seat, Badge(seat, kBadgeSize).RunLength(), kTopic);
    }
    // The page's title frame over a dark field that holds every page's
    // rows, so that they read the same over any board (the field ends
    // inside the backdrop's inner frame, which shows round it).
    Painter frame(kStatusFieldWidth, kStatusFieldHeight);
    frame.Box(0, 26, kStatusFieldWidth, kStatusFieldHeight - 26, kStatusField);
    frame.Frame(0, 0, 260, 26, kGold);
    frame.Frame(2, 2, 256, 22, ShadeColour(kGold, 0.6));
    Keyed(content, 352, frame);
    content.Add(kSprite2, 353, Backdrop(kStatusBackdropWidth, kStatusBackdropHeight).RunLength(), kTopic);
    // The four page tabs beside the marker's places, each the first word
    // of its page's title, ending left of the field (from x 120).
    Painter strip(56, 180);
    for (int i = 0; i < 4; ++i)
        strip.Text(2, 46 * i, kStatusPageTabs[i], kLight, true);
    Keyed(content, 354, strip);
    // A bar's column: the frame's inside rows.
    Painter column(1, 10);
    column.Box(0, 2, 1, 6, kGold);
    Keyed(content, 356, column);
    // The row labels not given by the attribute chart (634, 656-661): a
    // letter of the row's name, its disc as far down the picture as the
    // row's text stands below it (a heading 9 pixels, the money page's
    // counts and the houses' rows 6). The house kinds take their
    // attributes' letters.
    std::string kindLetters;
    for (const char* name : kAttributeNames)
        kindLetters += name[0];
    const struct {
        uint32_t first, count;
        std::string letters;
        std::string drops;
    } labels[] = {{628, 6, kindLetters, "666666"},
                  {635, 6, "B$LHAT", "006767"},
                  {641, 15, "O123OM123MT123T", "900009000090000"},
                  {662, 4, "HTHG", "6999"}};
    for (const auto& set : labels)
        for (uint32_t i = 0; i < set.count; ++i)
            Keyed(content, set.first + i,
                  RoundLabel(std::string(1, set.letters[i]), set.first == 628 ? kKindColours[i] : FileRgb(12, 14, 22),
                             set.drops[i] - '0'));
    // The goods as the shop's shelf and the status page show them: each a
    // drawing of the thing it is.
    for (uint32_t g = 0; g < 42; ++g)
        Keyed(content, 405 + g, GoodPicture(g, kStatusGiftSize));
    // The heart stands below the heroine's line, beside her affection.
    constexpr int kHeartDrop = 20;
    Painter heart(30, 26 + kHeartDrop);
    heart.Disc(8, 8 + kHeartDrop, 7, FileRgb(30, 8, 14));
    heart.Disc(21, 8 + kHeartDrop, 7, FileRgb(30, 8, 14));
    heart.Triangle(1, 11 + kHeartDrop, 28, 11 + kHeartDrop, 14.5, 25 + kHeartDrop, FileRgb(30, 8, 14));
    Keyed(content, 987, heart);
}

void AddReportPictures(PackContent& content)
{
    for (uint32_t k = 0; k < 6; ++k)
        Keyed(content, 381 + k, HouseIcon(k));
    for (uint32_t level = 0; level < 3; ++level)
        Keyed(content, 387 + level, Plate(36, 22, "L" + std::to_string(level + 1), FileRgb(10, 14, 24)));
    for (int f = 0; f < 3; ++f) {
        Keyed(content, 390 + static_cast<uint32_t>(f), GradeMark(2, f));
        Keyed(content, 393 + static_cast<uint32_t>(f), GradeMark(3, f));
    }
    content.Add(kSprite2, 396, ReportPage(kReportBackdropWidth, kReportBackdropHeight).RunLength(), kTopic);
    for (uint32_t seat = 0; seat < 4; ++seat) {
        // The heading, at (40, 50), ends where the page's corner is left out.
        Keyed(content, 397 + seat,
              Plate(kReportPageX + kReportNotchX - 40, 24, std::string("WEEK REPORT OF ") + SeatName(seat),
                    kSeatColours[seat]));
        content.Add(kSprite2, 401 + seat, ReportBadge(seat).RunLength(), kTopic);
    }
}

struct LINE {
    uint32_t entry;
    const char* text;
};
// Pack 0: the status panel's rows and the week report's house names.
constexpr LINE kLines[] = {
    {67, "Cash"}, {68, "Bank"}, {69, "Lots"}, {70, "House plots"}, {71, "All plots"}, {72, "Total assets"},
    {73, "Offices"}, {74, "Halls"}, {75, "Towers"}, {76, "Thunder"}, {77, "Storm"},
    {78, "Lightning"}, {79, "Level 1"}, {80, "Level 2"}, {81, "Level 3"}, {82, "Level 1"}, {83, "Level 2"},
    {84, "Level 3"}, {85, "All offices"}, {86, "All halls"}, {87, "All towers"}, {88, "All houses"},
    {94, "Gym"}, {95, "Library"}, {96, "Salon"}, {97, "Studio"}, {98, "Shrine"}, {99, "Dojo"},
    {261, "Traits: white ones are his"}, {262, "Heroine"}, {263, "Gift"}, {300, "Affection"},
};

} // namespace

bool AddReportContent(PackContent& content, std::string&)
{
    AddOpenings(content);
    AddStatusPictures(content);
    AddReportPictures(content);
    for (const LINE& line : kLines)
        content.AddText(0, line.entry, line.text, kTopic);
    // The traits' sides, 264 + 2k and 265 + 2k, and the specials by the
    // flags' rows (276 special 0, 277 special 1, 278 special 2, 279 special 3).
    for (uint32_t k = 0; k < 6; ++k)
        for (uint32_t side = 0; side < 2; ++side)
            content.AddText(0, 264 + 2 * k + side, kTraitNames[k][side], kTopic);
    for (uint32_t i = 0; i < 4; ++i)
        content.AddText(0, 276 + i, kSpecialNames[i], kTopic);
    return true;
}

} // namespace DataBuilder
