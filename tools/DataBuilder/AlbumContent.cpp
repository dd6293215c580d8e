#include "DataBuilder/AlbumContent.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "DataBuilder/BmpFiles.h"
#include "DataBuilder/DatePlaces.h"
#include "DataBuilder/FrontContent.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/SceneContent.h"
#include "DataBuilder/Sequences.h"
#include "Shell/AlbumPrint.h"
#include "Shell/AlbumScreen.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "album";
constexpr const char* kInterj = "interj.dat";
constexpr const char* kInterjPath = "interjpath.dat";
constexpr uint32_t kGirlA = 4;  // the first heroine's character id

constexpr uint16_t kInk = kFrontInk;
constexpr uint16_t kDark = kFrontDark;
// Sky and ground by season: few flat colours, so that the scenes' pack
// stays small when it is compressed.
constexpr uint16_t kSkies[4] = {FileRgb(20, 26, 30), FileRgb(12, 20, 30), FileRgb(28, 18, 12), FileRgb(22, 24, 28)};
constexpr uint16_t kGrounds[4] = {FileRgb(8, 22, 8), FileRgb(26, 24, 10), FileRgb(20, 10, 4), FileRgb(29, 29, 30)};

constexpr int kThumbWidth = 139, kThumbHeight = 106;

Bytes Opaque(const Painter& p)
{
    return BuildOpaqueEntry(static_cast<uint16_t>(p.Width()), static_cast<uint16_t>(p.Height()), p.Pixels());
}

// The landmark of a place: a house, a tree, water or a tower.
void Landmark(Painter& p, int picture, int season)
{
    // Right of the heroine, who stands at the left.
    const int x = 240 + (picture * 37) % 200;
    switch (picture % 4) {
    case 0:
        p.Box(x, 200, 140, 100, FileRgb(24, 14, 10));
        p.Triangle(x - 10, 200, x + 150, 200, x + 70, 140, FileRgb(16, 6, 4));
        p.Box(x + 55, 240, 30, 60, kDark);
        break;
    case 1:
        p.Box(x + 60, 200, 20, 100, FileRgb(14, 8, 4));
        p.Disc(x + 70, 180, 60, season == 2 ? FileRgb(28, 12, 4) : FileRgb(6, 18, 6));
        break;
    case 2:
        p.Box(0, 280, 640, 40, FileRgb(6, 12, 26));
        p.Box(x, 250, 160, 30, FileRgb(20, 16, 10));
        break;
    default:
        p.Box(x + 40, 90, 50, 210, FileRgb(18, 18, 20));
        p.Triangle(x + 30, 90, x + 100, 90, x + 65, 40, FileRgb(24, 6, 6));
        break;
    }
}

// The heroine's figure, drawn in her colour.
Painter Figure(int heroine, int width, int height)
{
    Painter p(width, height);
    DrawPerson(p, width / 2, 2, std::min(height - 4, width * 260 / 150), kHeroineColours[heroine], true, 2);
    return p;
}

// A small picture with a centred label: the placeholder, the page numbers.
Painter Label(int width, int height, const char* text, uint16_t fill)
{
    Painter p(width, height);
    p.Panel(0, 0, width, height, fill, kDark);
    p.CentredText(0, (height - 16) / 2, width, text, kInk, true);
    return p;
}

// The scene's middle that its print version shows: 600 x 480, the page's
// 5 by 4.
constexpr int kPrintLeft = (640 - 2 * kPrintVersionWidth) / 2;

// A date scene without its caption.
Painter SceneGround(int heroine, int picture)
{
    const int season = DateSeason(picture);
    Painter p(640, 480, kSkies[season]);
    p.Box(0, 300, 640, 180, kGrounds[season]);
    p.Disc(80 + 24 * picture, 70, 34, season == 2 ? FileRgb(31, 20, 8) : FileRgb(31, 29, 12));
    Landmark(p, picture, season);
    // Where and as large as the meetings show her, so that the print
    // question's heroine, the same picture, stands over her.
    DrawPerson(p, kSceneHeroineX + kSceneFigureMiddle, kSceneHeroineY + kSceneFigureTop, kSceneFigureHeight,
               kHeroineColours[heroine], true, 2);
    const uint16_t rim = kHeroineColours[heroine];
    p.Box(0, 0, 640, 8, rim);
    p.Box(0, 472, 640, 8, rim);
    p.Box(0, 0, 8, 480, rim);
    p.Box(632, 0, 8, 480, rim);
    return p;
}

// The print version's caption panel at its foot.
void DrawPrintCaption(Painter& p, int heroine, int picture)
{
    p.Panel(5, 203, 290, 26, ShadeColour(kHeroineColours[heroine], 0.5), kDark);
    p.CentredText(5, 208, 290, DateSceneCaption(heroine, picture), kInk, true);
}

// The caption panel at the foot of a scene, right of where its heroine
// stands, so that the print question's heroine, standing over her, leaves
// it whole; in the plain font, which holds the longest caption there.
void DrawSceneCaption(Painter& p, int heroine, int picture)
{
    const int left = kSceneHeroineX + 2 * kSceneFigureMiddle, width = 624 - left;
    p.Panel(left, 406, width, 52, ShadeColour(kHeroineColours[heroine], 0.5), kDark);
    p.CentredText(left, 416, width, DateSceneCaption(heroine, picture), kInk, false, 2);
}

// The print version of a scene: its middle every other pixel, its rim drawn
// again where the sides were cut off, and its caption in the plain font's
// size, so that a page at 300 or 600 pixels an inch prints three or six
// printer pixels a pixel and every glyph whole.
Painter PrintVersion(const Painter& ground, int heroine, int picture)
{
    Painter p(kPrintVersionWidth, kPrintVersionHeight);
    for (int y = 0; y < kPrintVersionHeight; ++y)
        for (int x = 0; x < kPrintVersionWidth; ++x)
            p.Set(x, y, ground.At(kPrintLeft + 2 * x, 2 * y));
    p.Box(0, 0, 4, kPrintVersionHeight, kHeroineColours[heroine]);
    p.Box(kPrintVersionWidth - 4, 0, 4, kPrintVersionHeight, kHeroineColours[heroine]);
    DrawPrintCaption(p, heroine, picture);
    return p;
}

// The members of one date picture: the scene, its thumbnail and its print
// version.
struct SceneMembers {
    Bytes scene;
    Bytes thumbnail;
    Bytes print;
};

SceneMembers MakeSceneMembers(int h, int n)
{
    SceneMembers m;
    const Painter ground = SceneGround(h, n);
    Painter scene = ground;
    DrawSceneCaption(scene, h, n);
    m.scene = Opaque(scene);
    Painter thumb = Resampled(scene, kThumbWidth, kThumbHeight);
    thumb.Box(0, 0, 26, 18, kDark);
    thumb.Text(3, 1, std::to_string(n), kInk, true);
    m.thumbnail = Opaque(thumb);
    const Painter print = PrintVersion(ground, h, n);
    std::vector<uint8_t> rgb;
    for (uint16_t c : print.Pixels())
        for (int shift : {10, 5, 0}) {
            const int v = (c >> shift) & 31;
            rgb.push_back(static_cast<uint8_t>(v << 3 | v >> 2));
        }
    if (h == 0 || h == 2) {
        std::map<uint32_t, uint8_t> index;
        std::vector<uint32_t> palette;
        std::vector<uint8_t> pixels;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            const uint32_t colour = uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
            auto [at, added] = index.emplace(colour, static_cast<uint8_t>(palette.size()));
            if (added)
                palette.push_back(colour);
            pixels.push_back(at->second);
        }
        m.print = BuildBmp8(kPrintVersionWidth, kPrintVersionHeight, pixels, palette);
    } else {
        m.print = BuildBmp24(kPrintVersionWidth, kPrintVersionHeight, rgb);
    }
    return m;
}

// The eighty pictures' members, painted once in a process: the tests add
// the default content many times.
const std::vector<SceneMembers>& AllSceneMembers()
{
    static const std::vector<SceneMembers> members = [] {
        std::vector<SceneMembers> out;
        for (int h = 0; h < 4; ++h)
            for (int n = 0; n < kDatePictures; ++n)
                out.push_back(MakeSceneMembers(h, n));
        return out;
    }();
    return members;
}

void AddScenes(PackContent& content)
{
    const std::vector<SceneMembers>& members = AllSceneMembers();
    for (uint32_t entry = 0; entry < members.size(); ++entry) {
        content.Add("VynPicture.Dat", entry, members[entry].scene, kTopic);
        content.Add(kInterj, entry, members[entry].thumbnail, kTopic);
        content.Add(kInterj, 516 + entry, members[entry].print, kTopic);
    }
}

void AddAlbumPictures(PackContent& content)
{
    Painter bg = FrontBackdrop(FileRgb(6, 4, 12), FileRgb(14, 8, 16));
    bg.Box(566, 0, 74, 480, FileRgb(4, 3, 8));
    bg.OutlinedText(230, 20, "ALBUM", kInk, kDark, true, 2);
    constexpr int kThumbPlaces[4][2] = {{222, 131}, {364, 67}, {222, 306}, {364, 242}};
    for (const auto& at : kThumbPlaces)
        bg.Frame(at[0] - 2, at[1] - 2, kThumbWidth + 4, kThumbHeight + 4, FileRgb(24, 20, 10));
    bg.Frame(458, 385, 68, 32, FileRgb(24, 20, 10));
    for (const HelpWords& w : kAlbumHelp)
        bg.Text(w.x, w.y, w.text, kFrontHelpInk);
    content.Add(kInterj, 80, Opaque(bg), kTopic);
    content.Add(kInterj, 81, Label(kThumbWidth, kThumbHeight, "not seen yet", FileRgb(8, 8, 10)).Keyed(), kTopic);
    // Buttons 0-7, normal and lit: the heroines, an unused one, previous,
    // next and back.
    constexpr int kHeights[8] = {69, 72, 71, 74, 59, 38, 39, 41};
    const std::string labels[8] = {kCharacterNames[4], kCharacterNames[5], kCharacterNames[6], kCharacterNames[7],
                                   "-",               "Prev",            "Next",            "Back"};
    for (uint32_t i = 0; i < 8; ++i) {
        const uint16_t colour = i < 4 ? kHeroineColours[i] : FileRgb(10, 10, 20);
        for (uint32_t lit = 0; lit < 2; ++lit)
            content.AddButton(kInterj, 171 + 2 * i + lit,
                              FrontButton(67, kHeights[i], labels[i].c_str(), colour, lit == 1).Keyed(),
                              lit == 1 ? ButtonLook::Selected : ButtonLook::Plain, kTopic);
    }
    Painter frame(kThumbWidth, kThumbHeight);
    for (int k = 0; k < 3; ++k)
        frame.Frame(k, k, kThumbWidth - 2 * k, kThumbHeight - 2 * k, FileRgb(31, 28, 4));
    content.Add(kInterj, 187, frame.Keyed(), kTopic);
    for (uint32_t page = 0; page < 5; ++page) {
        char text[8];
        std::snprintf(text, sizeof text, "%u / 5", page + 1);
        content.Add(kInterj, 511 + page, Label(60, 24, text, FileRgb(6, 6, 14)).Keyed(), kTopic);
    }
}

// The heroines' album animations: in from the left over frames 0-4, at
// rest from frame 5.
void AddAlbumAnimations(PackContent& content)
{
    for (uint32_t h = 0; h < 4; ++h) {
        Painter figure = Figure(static_cast<int>(h), 190, 320);
        figure.CentredText(0, 250, 190, kCharacterNames[4 + h], kInk, true, 2);
        const uint32_t image = kAlbumAnimationImages + h;
        content.Add(kInterj, image, figure.Keyed(), kTopic);
        std::vector<FrameRecord> records;
        constexpr int kFrames = 10;
        for (uint16_t f = 0; f < kFrames; ++f) {
            const int16_t x = static_cast<int16_t>(f < 5 ? -190 + 40 * (f + 1) : 10);
            records.push_back(ImageRecord(f, 0, x, static_cast<int16_t>(110 + (f >= 5 ? f % 2 : 0))));
        }
        content.Add(kInterjPath, 19 + h, BuildSequence(kFrames, {image}, records), kTopic);
    }
}

} // namespace

Painter DateScene(int heroine, int picture)
{
    Painter p = SceneGround(heroine, picture);
    DrawSceneCaption(p, heroine, picture);
    return p;
}

Painter Resampled(const Painter& source, int width, int height)
{
    Painter p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.Set(x, y, source.At(x * source.Width() / width, y * source.Height() / height));
    return p;
}

const char* AlbumLine(uint32_t characterId, uint32_t lineId)
{
    if (characterId < kGirlA || characterId >= kGirlA + 4)
        return nullptr;
    switch (lineId) {
    case 86: return "Shall I print it?";
    case 87: return "Did it come out well?";
    case 88: return "Print it again?";
    default: return nullptr;
    }
}

bool AddAlbumContent(PackContent& content, std::string&)
{
    // Eighty full-screen scenes: stored plain they would be most of the
    // data set.
    content.Compress("VynPicture.Dat");
    AddScenes(content);
    AddAlbumPictures(content);
    AddAlbumAnimations(content);
    // The viewer's line of its keys, and the line while a page prints.
    content.AddText(0, kViewerHelpLine, "P: print this photo   Button 1 or 2 (Delete, Page Down): back to the album",
                    kTopic);
    content.AddText(0, kPrintingLine, "Printing the photo...", kTopic);
    // The print question opens with the heroine's scene sequence 45 + h,
    // the one the meetings show.
    return true;
}

} // namespace DataBuilder
