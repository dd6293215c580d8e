#include "DataBuilder/FrontContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/ValuesContent.h"
#include "Shell/SetupRecords.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "front end";
constexpr const char* kInterj = "interj.dat";
constexpr const char* kInterjPath = "interjpath.dat";

constexpr uint16_t kInk = kFrontInk;
constexpr uint16_t kDark = kFrontDark;

Bytes Opaque(const Painter& p)
{
    return BuildOpaqueEntry(static_cast<uint16_t>(p.Width()), static_cast<uint16_t>(p.Height()), p.Pixels());
}

} // namespace

// A full-screen picture with a vertical blend from top to bottom.
Painter FrontBackdrop(uint16_t top, uint16_t bottom)
{
    Painter p(640, 480);
    for (int y = 0; y < 480; ++y) {
        const double t = y / 479.0;
        auto mix = [&](int shift) {
            return static_cast<int>(std::lround(((top >> shift) & 31) * (1 - t) + ((bottom >> shift) & 31) * t));
        };
        p.Box(0, y, 640, 1, ShadeColour(FileRgb(mix(10), mix(5), mix(0)), 1.0));
    }
    return p;
}

// A labelled button of two looks: light words on a dark ground, or, lit,
// dark words on a light ground ringed in gold.
Painter FrontButton(int width, int height, const char* label, uint16_t colour, bool focused)
{
    Painter p(width, height);
    const uint16_t ink = focused ? kDark : FileRgb(28, 28, 28);
    p.Panel(0, 0, width, height, GroundFor(focused ? BrightColour(colour) : ShadeColour(colour, 0.8), ink), kDark);
    if (focused)
        p.Frame(1, 1, width - 2, height - 2, FileRgb(31, 24, 2));
    p.CentredText(0, (height - 16) / 2, width, label, ink);
    return p;
}

namespace {

class FrontBuilder {
public:
    explicit FrontBuilder(PackContent& content) : content_(content) {}

    void Picture(uint32_t n, Bytes bytes) { content_.Add(kInterj, n, std::move(bytes), kTopic); }
    // A button's picture in its plain and its selected look.
    void Button(uint32_t plain, uint32_t selected, int width, int height, const char* label, uint16_t colour)
    {
        content_.AddButton(kInterj, plain, FrontButton(width, height, label, colour, false).Keyed(),
                           ButtonLook::Plain, kTopic);
        content_.AddButton(kInterj, selected, FrontButton(width, height, label, colour, true).Keyed(),
                           ButtonLook::Selected, kTopic);
    }
    void Sequence(uint32_t n, Bytes bytes) { content_.Add(kInterjPath, n, std::move(bytes), kTopic); }
    // An animation picture of "interj.dat"; its number.
    uint32_t AnimationImage(Bytes bytes)
    {
        Picture(nextImage_, std::move(bytes));
        return nextImage_++;
    }

    void Logo();
    void Title();
    void QuitQuestion();
    void CharacterSelection();
    void Attributes();
    void Heroines();
    void Boards();
    void VersionGlyphs();

private:
    PackContent& content_;
    uint32_t nextImage_ = kFrontAnimationImages;
};

void FrontBuilder::Logo()
{
    Painter p = FrontBackdrop(FileRgb(1, 1, 4), FileRgb(6, 2, 12));
    p.Disc(320, 200, 120, FileRgb(12, 4, 18));
    p.Disc(320, 200, 100, FileRgb(20, 8, 24));
    p.CentredText(0, 176, 640, "TAVRIN VYN ORLA II", kInk, true, 2);
    p.CentredText(0, 360, 640, "a rebuild for Linux", FileRgb(20, 20, 24));
    Picture(83, Opaque(p));
}

// Items 0..5 on the title: the labels' words and the bands' marks.
constexpr const char* kItemNames[6] = {"One player", "2-4 players", "Load a game", "Album", "Slide show",
                                       "Quit"};
constexpr const char* kItemMarks[6] = {"1P", "4P", "LOAD", "ALBUM", "SHOW", "QUIT"};

void FrontBuilder::Title()
{
    // Labels: the word revealed from the left, whole at frame 5.
    for (uint32_t item = 0; item < 6; ++item) {
        std::vector<uint32_t> ids;
        for (int f = 0; f < 6; ++f) {
            Painter p(194, 36);
            const int shown = 194 * (f + 1) / 6;
            p.Panel(0, 0, shown, 36, FileRgb(4, 4, 12), FileRgb(18, 18, 28));
            Painter text(194, 36);
            text.CentredText(0, 2, 194, kItemNames[item], kInk, true, 2);
            for (int y = 0; y < 36; ++y)
                for (int x = 0; x < shown; ++x)
                    if (text.At(x, y) != kFileWhite)
                        p.Set(x, y, text.At(x, y));
            ids.push_back(AnimationImage(p.Keyed()));
        }
        Sequence(item, BuildSimpleSequence(6, ids));
    }
    // The band: six marks about 109 apart, so that item k's mark stands
    // under the highlight (centred at x 288) at item k's fixed position.
    // The marks stand between two rails, the title showing through, so
    // that the highlight under the band rings the selected one in full.
    {
        Painter p(kTitleBandWidth, 40);
        p.Box(0, 1, kTitleBandWidth, 2, FileRgb(18, 18, 28));
        p.Box(0, 37, kTitleBandWidth, 2, FileRgb(18, 18, 28));
        // A mark stands at most 12 pixels right of its place: at the
        // band's rightmost place (x 615 on the screen) the title's frame
        // begins 19 pixels further on, so the mark ends 6 or more clear of
        // it.
        constexpr int kBandOneX[6] = {275, 165, 56, -54, -163, -273};
        constexpr int kMarkRightReach = 12;
        for (int k = 0; k < 6; ++k) {
            const int centre = 288 - kBandOneX[k];
            const int width = Painter::TextWidth(kItemMarks[k], true);
            const int left = std::min(centre - width / 2, centre + kMarkRightReach - width);
            p.OutlinedText(left, 12, kItemMarks[k], kInk, kDark, true);
        }
        const uint32_t id = AnimationImage(p.Keyed());
        Sequence(6, BuildSimpleSequence(2, {id, id}));
    }
    // Three heroines walk in over one backdrop and stay.
    const uint32_t backdrop = AnimationImage(Opaque(FrontBackdrop(FileRgb(4, 8, 20), FileRgb(18, 10, 20))));
    for (int c = 0; c < 3; ++c) {
        Painter figure(160, 260);
        DrawPerson(figure, 80, 0, 236, kHeroineColours[c], true, 2);
        figure.OutlinedText((160 - Painter::TextWidth(kCharacterNames[4 + c], true)) / 2, 240, kCharacterNames[4 + c],
                            kInk, kDark, true);
        const uint32_t fig = AnimationImage(figure.Keyed());
        std::vector<FrameRecord> records;
        constexpr int kFrames = 12;
        for (uint16_t f = 0; f < kFrames; ++f) {
            records.push_back(ImageRecord(f, 0, 0, 0));
            const int16_t x = static_cast<int16_t>(-160 + (80 + 160 * c + 160) * (f + 1) / kFrames);
            records.push_back(ImageRecord(f, 1, x, 120));
        }
        Sequence(7 + static_cast<uint32_t>(c), BuildSequence(kFrames, {backdrop, fig}, records));
    }
    // Drawn under the bands (from y 404), whose marks pass over it: nothing
    // in the band's rows, only a pointer below them, up at the selected
    // item's mark.
    Painter stand(110, 50);
    stand.Triangle(23 - 8, 49, 23 + 8, 49, 23, 41, kDark);
    stand.Triangle(23 - 6, 48, 23 + 6, 48, 23, 43, FileRgb(31, 26, 6));
    Picture(242, stand.Keyed());
    // The frame over everything, with room for the version line.
    Painter frame(640, 480);
    frame.Box(0, 0, 640, 6, FileRgb(14, 10, 4));
    frame.Box(0, 474, 640, 6, FileRgb(14, 10, 4));
    frame.Box(0, 0, 6, 480, FileRgb(14, 10, 4));
    frame.Box(634, 0, 6, 480, FileRgb(14, 10, 4));
    frame.OutlinedText(20, 20, "TAVRIN VYN ORLA II", kInk, kDark, true, 2);
    Picture(241, frame.Keyed());
    // The highlight (from x 248, y 397, added to what lies below the
    // bands): a gold ring round the selected item's mark, between the
    // band's rails (rows 1-2 and 37-38 of the band at y 401).
    Painter highlight(80, 40);
    highlight.Frame(0, 8, 80, 32, FileRgb(28, 22, 2));
    highlight.Frame(1, 9, 78, 30, FileRgb(28, 22, 2));
    Picture(243, highlight.RunLength());
}

void FrontBuilder::QuitQuestion()
{
    Painter box(300, 200);
    box.Panel(0, 0, 300, 200, FileRgb(6, 4, 14), FileRgb(24, 20, 30));
    box.Text(116, 40, "Quit the game?", kInk, true);
    const uint32_t boxId = AnimationImage(box.Keyed());
    for (uint32_t c = 0; c < 9; ++c) {
        // Characters 0-3 the boys, 4-8 the heroines (the last one the first
        // heroine again, asking).
        const uint32_t who = c < 8 ? c : 4;
        const uint16_t colour = who < 4 ? kSeatColours[who] : kHeroineColours[who - 4];
        Painter face(96, 120);
        face.Panel(4, 2, 88, 88, ShadeColour(colour, 1.5), kDark);
        DrawFace(face, 48, 48, 0.78, colour, c == 8 ? 6 : 3, static_cast<int>(who));
        face.Box(8, 92, 80, 26, colour);
        face.CentredText(0, 97, 96, kCharacterNames[who], kInk);
        const uint32_t faceId = AnimationImage(face.Keyed());
        std::vector<FrameRecord> records;
        constexpr int kFrames = 6;
        for (uint16_t f = 0; f < kFrames; ++f) {
            const int16_t y = static_cast<int16_t>(180 + 300 - 300 * (f + 1) / kFrames);
            records.push_back(ImageRecord(f, 0, 180, y));
            records.push_back(ImageRecord(f, 1, 196, static_cast<int16_t>(y + 24)));
        }
        Sequence(10 + c, BuildSequence(kFrames, {boxId, faceId}, records));
    }
    // No at x 406 (246, lit 247), yes at x 357 (248, lit 249).
    Button(246, 247, 45, 28, "No", FileRgb(20, 5, 5));
    Button(248, 249, 45, 28, "Yes", FileRgb(5, 18, 8));
}

// The controller pictures by code: normal, focused.
constexpr const char* kCodeNames[9] = {"CPU", "Mouse", "WASD", "IJKL", "Arrows", "Pad 1", "Pad 2", "Pad 3", "Pad 4"};
constexpr uint32_t kCodePictures[9] = {92, 100, 94, 96, 98, 102, 104, 106, 108};

void FrontBuilder::CharacterSelection()
{
    Painter bg = FrontBackdrop(FileRgb(3, 6, 14), FileRgb(10, 4, 14));
    // The line stays under the attribute overlay, which draws over one
    // column only: it names both screens' work.
    bg.CentredText(0, 446, 520, "Choose who plays each seat and his attributes", kInk, true);
    Picture(85, Opaque(bg));
    for (int s = 0; s < 4; ++s) {
        const uint32_t base = 196 + 10 * static_cast<uint32_t>(s);
        const std::string seat = "Seat " + std::to_string(s + 1);
        const char* looks[3] = {"Computer", "Player", "Choosing"};
        for (int look = 0; look < 3; ++look) {
            Painter p(154, 300);
            const uint16_t colour = look == 0 ? ShadeColour(kSeatColours[s], 0.5) : kSeatColours[s];
            p.Panel(0, 0, 154, 300, ShadeColour(colour, 1.5), look == 2 ? FileRgb(31, 31, 12) : kDark);
            p.CentredText(0, 8, 154, seat + ": " + kCharacterNames[s], kDark, true);
            DrawPerson(p, 77, 34, 236, kSeatColours[s], false, look == 0 ? 1 : look == 2 ? 2 : 0);
            p.Panel(27, 270, 100, 22, kDark, kDark);
            p.CentredText(0, 273, 154, looks[look], kInk, true);
            Picture(base + 6 + static_cast<uint32_t>(look), Opaque(p));
        }
        Button(base + 0, base + 1, 97, 38, "Attributes", kSeatColours[s]);
        // A computer's seat has no attributes to set: the button is shut.
        content_.AddButton(kInterj, 110 + static_cast<uint32_t>(s),
                           FrontButton(97, 38, "Attributes", FileRgb(8, 8, 8), false).Keyed(), ButtonLook::Plain, kTopic);
    }
    for (int code = 0; code < 9; ++code)
        Button(kCodePictures[code], kCodePictures[code] + 1, 65, 59, kCodeNames[code], FileRgb(8, 12, 20));
    Button(88, 89, 48, 39, "Back", FileRgb(20, 6, 6));
    Button(90, 91, 48, 39, "OK", FileRgb(6, 18, 8));
}

void FrontBuilder::Attributes()
{
    // A tick box of the traits and specials, from its button's place.
    constexpr int kTickBoxX = 2, kTickBoxSize = 13;
    constexpr int kRowX[4] = {13, 170, 327, 484};
    constexpr int kFirstOptionX[4] = {13, 170, 329, 486};
    constexpr int kOptionY[6] = {202, 219, 236, 253, 269, 286};
    for (int s = 0; s < 4; ++s) {
        const int panelX = s * 158 + 6;
        const uint32_t base = 196 + 10 * static_cast<uint32_t>(s);
        Painter p(154, 430, ShadeColour(kSeatColours[s], 0.45));
        p.Frame(0, 0, 154, 430, kDark);
        p.Text(8, 38, "Points", kInk);
        // Each row is labelled by the attribute it fills in the game: the
        // first three letters of its name, beside the row's button.
        for (int r = 0; r < 6; ++r)
            p.Text(kRowX[s] - panelX + 15, 59 + 17 * r - 1, std::string(kAttributeNames[kSetupRowAttribute[r]], 3),
                   FileRgb(24, 24, 28));
        const int optionX = kFirstOptionX[s] - panelX;
        // Each pair by the names of the trait it sets in the game.
        for (int k = 0; k < 6; ++k) {
            const auto& names = kTraitNames[kSetupPairTrait[k]];
            p.Text(optionX + 18, kOptionY[k] - 2, names[0], FileRgb(24, 24, 28));
            p.Text(optionX + 88, kOptionY[k] - 2, names[1], FileRgb(24, 24, 28));
            p.Frame(optionX + kTickBoxX, kOptionY[k], kTickBoxSize, kTickBoxSize, kInk);
            p.Frame(optionX + 70 + kTickBoxX, kOptionY[k], kTickBoxSize, kTickBoxSize, kInk);
        }
        for (int i = 0; i < 4; ++i) {
            const int x = optionX + (i % 2) * 70, y = i < 2 ? 338 : 355;
            p.Frame(x + kTickBoxX, y, kTickBoxSize, kTickBoxSize, kInk);
            p.Text(x + 18, y - 2, kSpecialNames[i], FileRgb(24, 24, 28));
        }
        p.CentredText(0, 6, 154, "Traits", kInk, true);
        Picture(base + 9, Opaque(p));
        const int doneW = s == 0 ? 57 : 27, doneH = s == 0 ? 28 : 26;
        Button(base + 2, base + 3, doneW, doneH, "OK", FileRgb(6, 18, 8));
        Button(base + 4, base + 5, 77, 28, "Reset", FileRgb(18, 12, 4));
    }
    Painter bar(70, 6);
    for (int x = 0; x < 70; ++x)
        bar.Box(x, 0, 1, 6, FileRgb(8 + x * 23 / 70, 24 - x * 16 / 70, 6));
    Picture(87, bar.Keyed());
    // The focus frame (drawn at a button's place) rings the tick box; the
    // mark, drawn 5 right of and 2 above the button's place, stands in the
    // box's middle.
    Painter focus(kTickBoxX + kTickBoxSize, 13);
    focus.Frame(kTickBoxX, 0, kTickBoxSize, 13, FileRgb(31, 31, 0));
    focus.Frame(kTickBoxX + 1, 1, kTickBoxSize - 2, 11, FileRgb(31, 16, 0));
    Picture(236, focus.Keyed());
    Painter mark(8, 12);
    mark.Disc(kTickBoxX + kTickBoxSize / 2.0 - 5 - 0.5, 2 + kTickBoxSize / 2.0 - 0.5, 3.5, FileRgb(31, 28, 4));
    Picture(195, mark.Keyed());
    for (uint32_t d = 0; d < 10; ++d) {
        Painter digit(14, 17);
        char text[2] = {static_cast<char>('0' + d), 0};
        digit.Text(3, 0, text, kInk, true);
        Picture(137 + d, digit.Keyed());
    }
}

void FrontBuilder::Heroines()
{
    const char* const* kNames = kCharacterNames + 4;
    Painter bg = FrontBackdrop(FileRgb(14, 6, 14), FileRgb(4, 4, 12));
    for (const HelpWords& w : kHeroineHelp)
        bg.Text(w.x, w.y, w.text, kFrontHelpInk);
    Picture(194, Opaque(bg));
    // The left button brings the next heroine and the right one the one
    // before: each shows only the way it stands, "<" and ">", which either
    // way brings another, so no "Next" stands left of "Prev".
    Button(188, 191, 52, 43, "<", FileRgb(10, 10, 20));
    Button(190, 193, 54, 43, "OK", FileRgb(6, 18, 8));
    Button(189, 192, 54, 43, ">", FileRgb(10, 10, 20));
    for (uint32_t h = 0; h < 4; ++h) {
        Painter figure(240, 400);
        DrawPerson(figure, 120, 0, 360, kHeroineColours[h], true, 2);
        figure.OutlinedText((240 - Painter::TextWidth(kNames[h], true, 2)) / 2, 362, kNames[h], kInk, kDark, true, 2);
        const uint32_t fig = AnimationImage(figure.Keyed());
        std::vector<FrameRecord> records;
        for (uint16_t f = 0; f < 9; ++f)
            records.push_back(ImageRecord(f, 0, static_cast<int16_t>(-240 + 300 * (f + 1) / 9), 40));
        Sequence(23 + h, BuildSequence(9, {fig}, records));
        Painter card(240, 200);
        card.Panel(0, 0, 240, 200, ShadeColour(kHeroineColours[h], 0.6), kDark);
        card.CentredText(0, 16, 240, kNames[h], kInk, true);
        card.WrappedText(16, 52, 208, kHeroineLines[h], FileRgb(26, 26, 28));
        const uint32_t cardId = AnimationImage(card.Keyed());
        records.clear();
        for (uint16_t f = 0; f < 6; ++f)
            records.push_back(ImageRecord(f, 0, 0, static_cast<int16_t>(-200 + 200 * (f + 1) / 6)));
        Sequence(27 + h, BuildSequence(6, {cardId}, records));
        Painter bg = FrontBackdrop(ShadeColour(kHeroineColours[h], 0.5), FileRgb(2, 2, 6));
        bg.Text(24, 24, "Choose the town", kInk, true, 2);
        for (const HelpWords& w : kTownHelp)
            bg.Text(w.x, w.y, w.text, kFrontHelpInk);
        Picture(474 + h, Opaque(bg));
    }
}

void FrontBuilder::Boards()
{
    // Frame 0 shows the whole view, frame 10 has it shut behind ten slats.
    Painter slat(297, 48);
    slat.Panel(0, 0, 297, 48, FileRgb(12, 8, 4), FileRgb(6, 4, 2));
    const uint32_t slatId = AnimationImage(slat.Keyed());
    for (uint32_t k = 0; k < 3; ++k) {
        // The board the choice is played on, in small, under its name.
        const uint32_t board = kBoardOfChoice[k];
        Painter view(297, 480, kTownSkies[board]);
        DrawBoardPlan(DefaultTown(static_cast<int>(board)), view, 148.5, 150, 10);
        view.CentredText(0, 24, 297, kTownNames[board], kInk, true, 2);
        view.CentredText(0, 60, 297, kTownLines[board], FileRgb(28, 28, 30));
        const uint32_t viewId = AnimationImage(Opaque(view));
        std::vector<FrameRecord> records;
        for (uint16_t f = 0; f < 11; ++f) {
            records.push_back(ImageRecord(f, 0, 0, 0));
            for (int s = 0; s < f; ++s)
                records.push_back(ImageRecord(f, 1, 0, static_cast<int16_t>(48 * s)));
        }
        Sequence(37 + k, BuildSequence(11, {viewId, slatId}, records));
    }
}

// A plain digit's ink is six pixels wide, its outline one more each side.
constexpr int kPlainDigitGlyphWidth = 9;

// Font 2 of the glyph pictures: each a character's glyph two pixels wider
// than it, as the glyph text draws them overlapping by two. The letters are
// bold; the digits are plain, their outlines shared (seven pixels apart), so
// that the calendar's days left ("%3d" from x 322 of the screen) end by
// x 344, left of the rim of a speech window beside the calendar. (Plain
// letters run together.)
void FrontBuilder::VersionGlyphs()
{
    for (uint32_t c = 32; c < 127; ++c) {
        const char text[2] = {static_cast<char>(c), 0};
        const bool digit = c >= '0' && c <= '9';
        const int width = digit ? kPlainDigitGlyphWidth : std::max(4, Painter::TextWidth(text, true)) + 2;
        // 16 high like the other glyph sets: the panels place these glyphs in
        // rows of 16.
        Painter p(width, 16);
        p.OutlinedText(digit ? 0 : 1, 0, text, FileRgb(31, 26, 8), kDark, !digit);
        content_.Add("Vynfonts.dat", 256 + c, p.Keyed(), kTopic);
    }
}

} // namespace

bool AddFrontContent(PackContent& content, std::string&)
{
    FrontBuilder b(content);
    b.Logo();
    b.Title();
    b.QuitQuestion();
    b.CharacterSelection();
    b.Attributes();
    b.Heroines();
    b.Boards();
    b.VersionGlyphs();
    return true;
}

} // namespace DataBuilder
