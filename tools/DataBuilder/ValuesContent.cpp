// The lots' animations and the attribute chart in the default data set:
// the building pack's build, change and strike sequences with their
// pictures, the chart's four openings (one per seat), its bar, row marker
// and icons, and the names of its rows.
#include "DataBuilder/ValuesContent.h"

#include <string>

#include "DataBuilder/LotContent.h"
#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "lots and values";
constexpr const char* kBuilding = "VynBuilding.dat";
constexpr const char* kInterface = "VynInterface.Dat";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kSprite2 = "VynSprite2.Dat";

constexpr uint16_t kRim = FileRgb(3, 3, 8);

// Pictures of the building pack after its sequences.
constexpr uint32_t kScaffold = 100;  // 4 heights
constexpr uint32_t kDust = 110;      // 3 puffs
constexpr uint32_t kBolt = 120;      // 3 flashes each of 6 strikes (types 9, 10, 11 by seat)
constexpr uint32_t kBuiltShapes = 140;  // the last frame of each build 0-23
constexpr int kScaffoldSteps = 4;
constexpr int kDustSteps = 3;
constexpr int kBoltSteps = 3;
constexpr uint16_t kEventSwap = 111;

// The chart's opening pictures in "Vynsprite1.dat", 4 sizes per seat.
constexpr uint32_t kChartOpening = 3400;
constexpr int kOpeningSteps = 4;
constexpr int kChartX = 322, kChartY = 306, kChartWidth = 310, kChartHeight = 148;

// A picture of the cell animations stands on the cell: its foot on the
// bottom of the 80 x 40 ground diamond.
FrameRecord OnCell(uint16_t frame, uint16_t image, const Painter& p)
{
    return ImageRecord(frame, image, static_cast<int16_t>((80 - p.Width()) / 2), static_cast<int16_t>(40 - p.Height()));
}

// What build sequence id raises: cell type 7 at levels 0-2 (0-5), 8 (6-11),
// 9, 10, 11 (12-17), a house of one to three storeys (18-23); odd ids for
// a lot whose road runs along y + 1.
struct BuiltLot {
    uint32_t type;
    uint32_t level;
    bool side1;
};

BuiltLot BuiltBy(uint32_t id)
{
    const bool side1 = id % 2 != 0;
    if (id < 6)
        return {7, id / 2, side1};
    if (id < 12)
        return {8, (id - 6) / 2, side1};
    if (id < 18)
        return {9 + (id - 12) / 2, 0, side1};
    return {12, (id - 18) / 2, side1};
}

Painter Scaffold(int step)
{
    const int h = 20 + 14 * step;
    Painter p(60, h);
    for (int x = 0; x < 60; x += 12)
        p.Box(x, 0, 2, h, FileRgb(20, 14, 6));
    for (int y = 0; y < h; y += 10)
        p.Box(0, y, 60, 2, FileRgb(16, 10, 4));
    return p;
}

Painter Dust(int step)
{
    const int r = 10 + 7 * step;
    Painter p(2 * r + 4, 2 * r + 4);
    p.Disc(r + 2, r + 2, r, FileRgb(24, 23, 20));
    p.Disc(r - r / 3 + 2, r + 2, r / 2.0, FileRgb(28, 27, 25));
    return p;
}

Painter Bolt(uint16_t colour, int step)
{
    Painter p(40, 70);
    const int w = 4 + 4 * step;
    p.Triangle(26, 0, 26 - w, 38, 20, 38, colour);
    p.Triangle(22, 30, 22 + w, 30, 12, 70, colour);
    return p;
}

void AddCellAnimations(PackContent& content)
{
    std::vector<Painter> scaffold, dust;
    for (int s = 0; s < kScaffoldSteps; ++s) {
        scaffold.push_back(Scaffold(s));
        content.Add(kBuilding, kScaffold + static_cast<uint32_t>(s), scaffold.back().Keyed(), kTopic);
    }
    for (int s = 0; s < kDustSteps; ++s) {
        dust.push_back(Dust(s));
        content.Add(kBuilding, kDust + static_cast<uint32_t>(s), dust.back().Keyed(), kTopic);
    }
    // Builds 0-23 (and 24, which nothing plays): the scaffold rises, the
    // lot's new shape (plain) stands in it behind a puff of dust and is
    // the last frame, which holds until the seat's own picture comes.
    std::vector<uint32_t> scaffoldIds, dustIds;
    for (int s = 0; s < kScaffoldSteps; ++s)
        scaffoldIds.push_back(kScaffold + static_cast<uint32_t>(s));
    for (int s = 0; s < kDustSteps; ++s)
        dustIds.push_back(kDust + static_cast<uint32_t>(s));
    constexpr int kFramesPerStep = 3;
    constexpr int kRiseFrames = kScaffoldSteps * kFramesPerStep;
    for (uint32_t id = 0; id <= 24; ++id) {
        std::vector<uint32_t> ids = scaffoldIds;
        ids.insert(ids.end(), dustIds.begin(), dustIds.end());
        std::vector<FrameRecord> build;
        for (int f = 0; f < kRiseFrames; ++f) {
            const int s = f / kFramesPerStep;
            build.push_back(OnCell(static_cast<uint16_t>(f), static_cast<uint16_t>(s), scaffold[s]));
        }
        int frames = kRiseFrames;
        if (id < 24) {
            const BuiltLot lot = BuiltBy(id);
            const Painter shape = LotPicture(lot.type, lot.level, lot.side1, kLotPlainColour);
            content.Add(kBuilding, kBuiltShapes + id, shape.RunLength(), kTopic);
            ids.push_back(kBuiltShapes + id);
            const auto shapeIndex = static_cast<uint16_t>(ids.size() - 1);
            for (int f = 0; f < 7; ++f, ++frames) {
                const auto frame = static_cast<uint16_t>(frames);
                build.push_back(OnCell(frame, shapeIndex, shape));
                if (f < 2 * kDustSteps) {
                    const int s = f / 2;
                    build.push_back(OnCell(frame, static_cast<uint16_t>(kScaffoldSteps + s), dust[s]));
                }
            }
        }
        content.Add(kBuilding, id, BuildSequence(static_cast<uint32_t>(frames), ids, build), kTopic);
    }
    // Changes 25 and 38: a puff of dust, the new picture at its height.
    std::vector<FrameRecord> change;
    const int puff[] = {0, 1, 2, 2, 1, 0};
    for (int f = 0; f < 12; ++f) {
        const int s = puff[f / 2];
        change.push_back(OnCell(static_cast<uint16_t>(f), static_cast<uint16_t>(s), dust[s]));
        if (f == 6)
            change.push_back(EventRecord(static_cast<uint16_t>(f), kEventSwap));
    }
    for (uint32_t id : {25u, 38u})
        content.Add(kBuilding, id, BuildSequence(12, dustIds, change), kTopic);
    // Strikes 26-37, two each (road side 0 and 1): a flash over the site in
    // the striker's colour.
    const uint16_t strikeColours[6] = {FileRgb(31, 29, 6), FileRgb(8, 26, 31), kSeatColours[0], kSeatColours[1],
                                       kSeatColours[2], kSeatColours[3]};
    for (int k = 0; k < 6; ++k) {
        std::vector<uint32_t> ids;
        std::vector<FrameRecord> strike;
        for (int s = 0; s < kBoltSteps; ++s) {
            const Painter bolt = Bolt(strikeColours[k], s);
            const uint32_t id = kBolt + static_cast<uint32_t>(kBoltSteps * k + s);
            content.Add(kBuilding, id, bolt.Keyed(), kTopic);
            ids.push_back(id);
            for (int f = 0; f < 3; ++f)
                strike.push_back(OnCell(static_cast<uint16_t>(3 * s + f), static_cast<uint16_t>(s), bolt));
        }
        for (uint32_t side = 0; side < 2; ++side)
            content.Add(kBuilding, 26 + 2 * static_cast<uint32_t>(k) + side, BuildSequence(9, ids, strike), kTopic);
    }
}

// The chart: a panel growing from its corner, one colour per seat; its
// rows are drawn on a picture of its own over the last frame.
void AddChart(PackContent& content)
{
    for (uint32_t seat = 0; seat < 4; ++seat) {
        std::vector<uint32_t> ids;
        std::vector<FrameRecord> records;
        for (int s = 0; s < kOpeningSteps; ++s) {
            const int w = kChartWidth * (s + 1) / kOpeningSteps, h = kChartHeight * (s + 1) / kOpeningSteps;
            Painter p(w, h);
            p.Panel(0, 0, w, h, ShadeColour(kSeatColours[seat], 0.5), kRim);
            const uint32_t id = kChartOpening + seat * kOpeningSteps + static_cast<uint32_t>(s);
            content.Add(kSprite1, id, p.Keyed(), kTopic);
            ids.push_back(id);
            for (int f = 0; f < 2; ++f)
                records.push_back(ImageRecord(static_cast<uint16_t>(2 * s + f), static_cast<uint16_t>(s),
                                              static_cast<int16_t>(kChartX + kChartWidth - w), kChartY));
        }
        content.Add(kInterface, kChartOpeningFirst + seat, BuildSequence(2 * kOpeningSteps, ids, records), kTopic);
    }
    Painter bar(120, 10);
    for (int x = 0; x < 120; ++x)
        bar.Box(x, 1, 1, 8, FileRgb(6 + x * 25 / 120, 26 - x * 14 / 120, 8));
    content.Add(kSprite2, kChartBar, bar.Keyed(), kTopic);
    Painter marker(120, 10);
    marker.Frame(0, 0, 120, 10, kRim);
    content.Add(kSprite2, kChartRowMarker, marker.Keyed(), kTopic);
    const uint16_t iconColours[7] = {FileRgb(28, 8, 6),  FileRgb(8, 14, 30), FileRgb(30, 12, 22), FileRgb(10, 24, 10),
                                     FileRgb(30, 26, 4), FileRgb(18, 10, 26), FileRgb(20, 20, 20)};
    for (int i = 0; i < 7; ++i) {
        Painter icon(16, 16);
        icon.Disc(7.5, 7.5, 7.5, iconColours[i]);
        icon.CentredText(0, 0, 16, std::string(1, i < 6 ? kAttributeNames[i][0] : kMeterName[0]), kInkWhite);
        content.Add(kSprite2, i < 6 ? kChartAttributeIcons + static_cast<uint32_t>(i) : kChartMeterIcon,
                    icon.Keyed(), kTopic);
    }
    // Short enough for the 52 pixels before the value.
    for (uint32_t i = 0; i < 6; ++i)
        content.AddText(0, kChartNameFirst + i, kAttributeNames[i], kTopic);
    content.AddText(0, kChartNameFirst + 6, kMeterName, kTopic);
}

} // namespace

bool AddValuesContent(PackContent& content, std::string&)
{
    AddCellAnimations(content);
    AddChart(content);
    return true;
}

} // namespace DataBuilder
