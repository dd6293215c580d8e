// The scenes of the activities and of the meeting with the heroine: places
// painted as a sky over the ground with a building and its name, an
// activity's prop coming up in front, a heroine coming in from the right.
#include "DataBuilder/SceneContent.h"

#include <cstdio>
#include <string>
#include <vector>

#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"
#include "Panels/ActivityTable.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "scenes";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kEvents = "VynEvents.dat";

constexpr uint16_t kRim = FileRgb(2, 3, 9);
constexpr uint16_t kLight = FileRgb(30, 30, 31);
const char* const kPlaces[6] = {"gym", "library", "salon", "studio", "shrine", "dojo"};
constexpr uint16_t kKindColours[6] = {FileRgb(22, 8, 6),  FileRgb(8, 12, 24), FileRgb(24, 10, 18),
                                      FileRgb(8, 20, 8), FileRgb(24, 20, 4), FileRgb(14, 8, 22)};

struct PLACE {
    int32_t sprite;
    const char* name;
    uint16_t colour;
};
// The meeting's backdrops: the facilities, the buildings by level, the
// random places and the houses by kind.
constexpr PLACE kBackdrops[] = {
    {23, "GAME HALL", FileRgb(20, 6, 20)},     {24, "BANK", FileRgb(18, 18, 10)},
    {25, "TOWER", FileRgb(10, 10, 16)},         {26, "SHOP", FileRgb(24, 12, 4)},
    {27, "MARKET HALL", FileRgb(20, 14, 6)},    {28, "BIG MARKET HALL", FileRgb(22, 16, 8)},
    {29, "GRAND MARKET HALL", FileRgb(24, 18, 10)}, {30, "OFFICE BLOCK", FileRgb(8, 12, 18)},
    {31, "OFFICE TOWER", FileRgb(10, 14, 20)},  {32, "SKYSCRAPER", FileRgb(12, 16, 22)},
    {33, "PARK", FileRgb(6, 18, 6)},            {34, "HIGH STREET", FileRgb(16, 12, 10)},
    {35, "CAFE", FileRgb(20, 12, 8)},           {36, "RIVERSIDE", FileRgb(6, 12, 22)},
    {37, "SQUARE", FileRgb(18, 16, 14)},        {38, "STATION", FileRgb(12, 12, 12)},
    {39, "GYM", kKindColours[0]},               {40, "LIBRARY", kKindColours[1]},
    {41, "SALON", kKindColours[2]},             {42, "STUDIO", kKindColours[3]},
    {43, "SHRINE", kKindColours[4]},            {44, "DOJO", kKindColours[5]},
};

// Pictures of "Vynsprite1.dat": the pieces every place is made of, and
// those of each kind, place and heroine.
constexpr uint32_t kSkyTile = kSceneImages;
constexpr uint32_t kGroundTile = kSceneImages + 1;
constexpr uint32_t kFloorTile = kSceneImages + 2;
constexpr uint32_t kRoomWalls = kSceneImages + 10;
constexpr uint32_t kRoomPlates = kSceneImages + 16;
constexpr uint32_t kPlaceWalls = kSceneImages + 30;
constexpr uint32_t kPlacePlates = kSceneImages + 60;
constexpr uint32_t kHeroinePictures = kSceneImages + 90;
constexpr int kHorizon = 330;

// A piece of a scene: a picture at a place of the screen. A frame draws at
// most 20 of them.
struct PIECE {
    uint32_t image;
    int x, y;
};

// The rectangle (x, y, width, height) covered by a tile of tw x th.
void Tile(std::vector<PIECE>& pieces, uint32_t image, int x, int y, int width, int height, int tw, int th)
{
    for (int ty = y; ty < y + height; ty += th)
        for (int tx = x; tx < x + width; tx += tw)
            pieces.push_back({image, tx, ty});
}

// The pieces sliding together from an offset (dx, dy) to their places over
// the scene's frames; each picture of the pieces once in the image list.
Bytes SceneSequence(const std::vector<PIECE>& pieces, int dx, int dy)
{
    std::vector<uint32_t> ids;
    std::vector<FrameRecord> records;
    for (uint16_t f = 0; f < kSceneFrames; ++f) {
        const int left = kSceneFrames - 1 - f;
        for (const PIECE& piece : pieces) {
            size_t id = 0;
            while (id < ids.size() && ids[id] != piece.image)
                ++id;
            if (id == ids.size())
                ids.push_back(piece.image);
            records.push_back(ImageRecord(f, static_cast<uint16_t>(id),
                                          static_cast<int16_t>(piece.x + dx * left / (kSceneFrames - 1)),
                                          static_cast<int16_t>(piece.y + dy * left / (kSceneFrames - 1))));
        }
    }
    return BuildSequence(kSceneFrames, ids, records);
}

// A scene's title plate, at (kPlateX, kPlateY): between the calendar's two
// places (at the left, x 3 to 98, and at home, from x 273), so neither
// covers it.
constexpr int kPlateX = 104, kPlateY = 20, kPlateWidth = 164;

Painter NamePlate(const std::string& name)
{
    Painter p(kPlateWidth, 32);
    p.Panel(0, 0, kPlateWidth, 32, FileRgb(4, 4, 10), kLight);
    p.CentredText(0, 8, kPlateWidth, name, kLight, true);
    return p;
}

void AddCommonPieces(PackContent& content)
{
    Painter sky(128, kHorizon);
    for (int band = 0; band < 11; ++band)
        sky.Box(0, band * 30, 128, 30, FileRgb(8 + band, 14 + band, 28 - band / 2));
    content.Add(kSprite1, kSkyTile, sky.RunLength(), kTopic);
    Painter ground(128, 150, FileRgb(10, 16, 8));
    ground.Box(0, 0, 128, 6, FileRgb(6, 10, 4));
    content.Add(kSprite1, kGroundTile, ground.RunLength(), kTopic);
    Painter floor(128, 140, FileRgb(14, 10, 6));
    for (int y = 27; y < 140; y += 28)
        floor.Box(0, y, 128, 1, FileRgb(10, 7, 4));
    content.Add(kSprite1, kFloorTile, floor.RunLength(), kTopic);
}

// A place: the sky, the ground, a building of storeys in the place's
// colour with its windows, and its name on a plate.
void AddPlace(PackContent& content, uint32_t i, const PLACE& place)
{
    // A storey of the building, the width of it (a frame draws at most 20
    // pictures).
    Painter storey(300, 40, place.colour);
    for (int x = 20; x + 24 < 300; x += 50)
        storey.Box(x, 10, 24, 20, FileRgb(30, 28, 16));
    storey.Box(0, 0, 300, 1, kRim);
    content.Add(kSprite1, kPlaceWalls + i, storey.RunLength(), kTopic);
    content.Add(kSprite1, kPlacePlates + i, NamePlate(place.name).RunLength(), kTopic);
    const int storeys = place.sprite >= 27 && place.sprite <= 32 ? 1 + (place.sprite - 27) % 3 : 2;
    const int height = 40 * (2 + storeys);
    std::vector<PIECE> pieces;
    Tile(pieces, kSkyTile, 0, 0, 640, kHorizon, 128, kHorizon);
    Tile(pieces, kGroundTile, 0, kHorizon, 640, 150, 128, 150);
    Tile(pieces, kPlaceWalls + i, 170, kHorizon - height, 300, height, 300, 40);
    pieces.push_back({kPlacePlates + i, kPlateX, kPlateY});
    content.Add(kEvents, static_cast<uint32_t>(place.sprite), SceneSequence(pieces, 0, -480), kTopic);
}

// The two scenes of an activity: its room (a wall in the kind's colour over
// a floor) coming down, and its prop coming up in front.
void AddActivity(PackContent& content, uint32_t kind)
{
    Painter wall(80, 340, ShadeColour(kKindColours[kind], 0.9));
    wall.Box(0, 0, 4, 340, ShadeColour(kKindColours[kind], 0.7));
    content.Add(kSprite1, kRoomWalls + kind, wall.RunLength(), kTopic);
    std::string title = std::string("AT THE ") + kPlaces[kind];
    for (char& c : title)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    content.Add(kSprite1, kRoomPlates + kind, NamePlate(title).RunLength(), kTopic);
    std::vector<PIECE> room;
    Tile(room, kRoomWalls + kind, 0, 0, 640, 340, 80, 340);
    Tile(room, kFloorTile, 0, 340, 640, 140, 128, 140);
    room.push_back({kRoomPlates + kind, kPlateX, kPlateY});
    content.Add(kEvents, kActivitySceneFirst + kind, SceneSequence(room, 0, -480), kTopic);

    const char* const words[6] = {"TRAINING", "READING", "STYLING", "PAINTING", "PRAYING", "SPARRING"};
    // The word on the left: the attribute chart of a situation covers the
    // prop from x 322 of the screen (122 of the prop).
    Painter prop(240, 90);
    prop.Panel(0, 0, 240, 90, ShadeColour(kKindColours[kind], 1.5), kRim);
    prop.Disc(180, 45, 30, ShadeColour(kKindColours[kind], 0.6));
    prop.CentredText(6, 36, 112, words[kind], kRim, true);
    content.Add(kSprite1, kActivityPropImages + kind, prop.RunLength(), kTopic);
    content.Add(kEvents, kActivityPropFirst + kind, SceneSequence({{kActivityPropImages + kind, 200, 360}}, 0, 150), kTopic);
}

// The heroine of a meeting, standing at (kSceneHeroineX, kSceneHeroineY):
// her head begins 120 pixels down the picture, below the seat's portrait
// and money panels at the top right of the screen (they reach y 200).
Painter Heroine(uint32_t n)
{
    constexpr int kTop = kSceneFigureTop, kHeight = kSceneFigureHeight;
    Painter p(180, 380);
    p.Box(62, kTop + kHeight - 6, 14, 380 - (kTop + kHeight - 6), FileRgb(31, 24, 18));
    p.Box(104, kTop + kHeight - 6, 14, 380 - (kTop + kHeight - 6), FileRgb(31, 24, 18));
    DrawPerson(p, kSceneFigureMiddle, kTop, kHeight, kHeroineColours[n], true, 2);
    p.Panel(30, 310, 120, 26, FileRgb(4, 4, 10), kLight);
    p.CentredText(30, 315, 120, kCharacterNames[4 + n], kLight, true);
    return p;
}

void AddScenes(PackContent& content)
{
    AddCommonPieces(content);
    for (uint32_t kind = 0; kind < 6; ++kind)
        AddActivity(content, kind);
    uint32_t i = 0;
    for (const PLACE& place : kBackdrops)
        AddPlace(content, i++, place);
    for (uint32_t n = 0; n < 4; ++n) {
        content.Add(kSprite1, kHeroinePictures + n, Heroine(n).RunLength(), kTopic);
        // She comes in from the left edge.
        content.Add(kEvents, 45 + n,
                    SceneSequence({{kHeroinePictures + n, kSceneHeroineX, kSceneHeroineY}}, -180 - kSceneHeroineX, 0),
                    kTopic);
    }
}

// The line of an activity's regular offer or situation, worded from what
// the table's outcome 0 does: a price, a gain or neither. A price or a
// gain is followed in the window by its amount and entry 5 (a full stop),
// so the question comes first. The offer keeps to the two lines above its
// buttons.
std::string ActivityLine(uint32_t kind, int option)
{
    const char* const who[10] = {"",        "A trainer",     "A neighbour", "A teacher", "An old friend",
                                 "A club",  "A stranger",    "A famous guest", "A rival", "A master"};
    const ACTIVITYOPTION& o = gActivityTable[kind].options[option][0];
    const std::string place = std::string("the ") + kPlaces[kind];
    if (option == 0) {
        const std::string offer = "Spend 2, 4 or 6 turns at " + place + ".\n";
        if (o.money < 0)
            return offer + "Every 2 turns cost ";
        if (o.money > 0)
            return offer + "Every 2 turns earn you ";
        return offer + "It costs nothing.";
    }
    const std::string subject = std::string(who[option]) + " at " + place;
    if (o.money < 0 && o.turns > 0)
        return subject + " offers a course of " + std::to_string(o.turns) + " turns. Join it? It costs ";
    if (o.money < 0)
        return subject + " asks for a fee. Will you pay it? It is ";
    if (o.money > 0)
        return subject + " needs a hand. Will you help? You earn ";
    for (int32_t change : o.changes)
        if (change < 0)
            return subject + " trips you up. Will you shrug it off?";
    return subject + " has a challenge for you. Will you take it up?";
}

constexpr const char* kMeetingLines[5] = {
    "Oh, what a surprise to meet you here!",
    "I was just thinking of you.",
    "Shall we walk a little way together?",
    "You look busy today. Don't work too hard!",
    "I am glad we met. See you soon!",
};

} // namespace

const char* MeetingLine(uint32_t characterId, uint32_t lineId)
{
    if (characterId < 4 || characterId > 7 || lineId < 754 || lineId > 758)
        return nullptr;
    return kMeetingLines[lineId - 754];
}

bool AddSceneContent(PackContent& content, std::string&)
{
    AddScenes(content);
    for (uint32_t kind = 0; kind < kActivityKinds; ++kind)
        for (int option = 0; option < kActivityOptions; ++option)
            content.AddText(0, gActivityMessageBase[kind] + static_cast<uint32_t>(option),
                            ActivityLine(kind, option), kTopic);
    content.AddText(0, 190, "You do not have enough money for that.", kTopic);
    return true;
}

} // namespace DataBuilder
