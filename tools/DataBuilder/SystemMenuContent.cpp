#include "DataBuilder/SystemMenuContent.h"

#include <cstdio>
#include <vector>

#include "DataBuilder/FrontContent.h"
#include "DataBuilder/PanelContent.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "system menu";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kSprite2 = "VynSprite2.Dat";
constexpr const char* kInterface = "VynInterface.Dat";
constexpr const char* kInterj = "interj.dat";
constexpr const char* kInterjPath = "interjpath.dat";

constexpr uint16_t kInk = FileRgb(31, 31, 24);
constexpr uint16_t kDark = FileRgb(2, 2, 5);
constexpr uint16_t kGold = FileRgb(30, 24, 6);
constexpr uint16_t kWell = FileRgb(3, 4, 8);

// Frames of the menu coming down, and of the load screen's openings.
constexpr uint16_t kMenuOpeningFrames = 6;
constexpr uint16_t kLoadOpeningFrames = 7;
constexpr uint16_t kHeroineFrames = 6;

// The menu as the last frame of its opening shows it: the panel, the four
// entries in the left column at the cursor bar's rows and the well the
// previews stand in. The panel ends a little right of the pages (the slot
// list reaches x 371, the options page x 382), leaving the right of the
// screen to the portraits and money panels standing there; its heading
// ends above the options page's top (y 85).
Painter MenuArt(uint16_t seat)
{
    Painter p(640, 480);
    p.Panel(30, 50, 380, 380, seat, kGold);
    const uint16_t inner = ShadeColour(seat, 1.8);
    p.Frame(34, 54, 372, 372, inner);
    // The calendar stands at the top left while the menu is open (to x 97
    // and y 99): the panel leaves it that corner, rimmed round the cut.
    constexpr int kCutRight = 101, kCutBottom = 102;
    p.Box(30, 50, kCutRight - 30, kCutBottom - 50, kFileWhite);
    p.Box(34, kCutBottom, 4, 4, seat);
    p.Box(kCutRight, 54, 4, 4, seat);
    p.Box(30, kCutBottom, kCutRight - 30 + 1, 1, kGold);
    p.Box(kCutRight, 50, 1, kCutBottom - 50, kGold);
    p.Box(34, kCutBottom + 4, kCutRight - 34 + 5, 1, inner);
    p.Box(kCutRight + 4, 54, 1, kCutBottom - 54 + 4, inner);
    p.CentredText(30, 55, 380, "SYSTEM MENU", kInk, true, 2);
    p.Panel(127, 95, 270, 320, kWell, ShadeColour(seat, 1.5));
    const char* entries[4] = {"Save", "Load", "Setup", "Quit"};
    const int rows[4] = {213, 259, 304, 350};
    for (int i = 0; i < 4; ++i) {
        p.Panel(65, rows[i], 58, 30, ShadeColour(seat, 0.6), kDark);
        p.CentredText(65, rows[i] + 7, 58, entries[i], kInk, true);
    }
    return p;
}

void AddMenuOpenings(PackContent& content)
{
    for (uint16_t seat = 0; seat < 4; ++seat) {
        const uint32_t image = kSystemMenuImages + seat;
        content.Add(kSprite1, image, MenuArt(kSystemMenuSeatColours[seat]).RunLength(), kTopic);
        // Down from above the screen, in place on the last frame.
        std::vector<FrameRecord> records;
        for (uint16_t f = 0; f < kMenuOpeningFrames; ++f)
            records.push_back(ImageRecord(f, 0, 0, static_cast<int16_t>(-480 + 480 * (f + 1) / kMenuOpeningFrames)));
        content.Add(kInterface, 13 + seat, BuildSequence(kMenuOpeningFrames, {image}, records), kTopic);
    }
}

// A choice of a two-state option, unlit or lit.
Bytes Choice(const char* label, uint16_t colour, bool lit)
{
    return ChoiceButton(38, 26, label, colour, lit ? 1 : 0).Keyed();
}

void AddOptionPictures(PackContent& content)
{
    struct TWOCHOICES {
        uint32_t leftUnlit, rightUnlit, leftLit, rightLit;
        const char* left;
        const char* right;
    };
    // Game speed, text speed, voice (on is the left choice), time limit.
    const TWOCHOICES options[4] = {{242, 246, 243, 247, "Norm", "Fast"}, {255, 259, 256, 260, "Type", "All"},
                                   {265, 263, 266, 264, "On", "Off"}, {972, 974, 973, 975, "On", "Off"}};
    const uint16_t colour = FileRgb(6, 12, 22);
    for (const TWOCHOICES& o : options) {
        content.AddButton(kSprite2, o.leftUnlit, Choice(o.left, colour, false), ButtonLook::Plain, kTopic);
        content.AddButton(kSprite2, o.leftLit, Choice(o.left, colour, true), ButtonLook::Marked, kTopic);
        content.AddButton(kSprite2, o.rightUnlit, Choice(o.right, colour, false), ButtonLook::Plain, kTopic);
        content.AddButton(kSprite2, o.rightLit, Choice(o.right, colour, true), ButtonLook::Marked, kTopic);
    }
    // The slider's track (room for the knob from 0 to 92) and knob.
    Painter trackPicture(110, 24);
    trackPicture.Panel(0, 8, 110, 8, kWell, kGold);
    for (int i = 0; i <= 4; ++i)
        trackPicture.Box(5 + i * 23, 2, 1, 20, kGold);
    content.Add(kSprite2, 261, trackPicture.Keyed(), kTopic);
    Painter knobPicture(10, 20);
    knobPicture.Panel(0, 0, 10, 20, FileRgb(31, 14, 4), kDark);
    content.Add(kSprite2, 262, knobPicture.Keyed(), kTopic);
    // The cursor bar, added to what lies below it: a gold ring round the
    // entry's edge, leaving its words and their ground as they are (a bar
    // that lightened them too would grey the entry out).
    Painter bar(58, 30);
    bar.Frame(0, 0, 58, 30, FileRgb(28, 22, 2));
    bar.Frame(1, 1, 56, 28, FileRgb(28, 22, 2));
    content.Add(kSprite2, 272, bar.RunLength(), kTopic);
    // The options page's frame.
    Painter frame(262, 320);
    frame.Panel(0, 0, 262, 320, FileRgb(4, 6, 14), kGold);
    frame.Frame(3, 3, 256, 314, ShadeColour(kGold, 0.6));
    frame.CentredText(0, 14, 262, "OPTIONS", kInk, true, 2);
    content.Add(kSprite2, 366, frame.Keyed(), kTopic);
}

// A slot label of the menu pages: paper with a rim, the slot's letter in
// its corner (below the text's lines, so every label's text reads alike).
Painter MenuLabel(uint32_t slot, uint16_t paper, uint16_t rim)
{
    Painter p(121, 92);
    p.Panel(0, 0, 121, 92, paper, rim);
    p.Frame(2, 2, 117, 88, rim);
    const char* names[6] = {"A", "B", "C", "D", "E", "Auto"};
    p.Text(8, 70, names[slot], ShadeColour(rim, 1.2), true);
    return p;
}

void AddMenuLabels(PackContent& content)
{
    for (uint32_t slot = 0; slot < 6; ++slot) {
        content.Add(kSprite2, 369 + slot, MenuLabel(slot, kLoadLabelPaper, FileRgb(24, 4, 2)).Keyed(), kTopic);
        content.Add(kSprite2, 375 + slot, MenuLabel(slot, kSlotLabelPaper, FileRgb(8, 8, 10)).Keyed(), kTopic);
        content.Add(kSprite2, 977 + slot, MenuLabel(slot, kSaveLabelPaper, FileRgb(2, 6, 24)).Keyed(), kTopic);
    }
}

void AddMenuTexts(PackContent& content)
{
    const struct {
        uint32_t entry;
        const char* text;
    } texts[] = {{89, "Game speed"}, {90, "Text speed"}, {91, "Sounds"},
                 {92, "Music"},      {93, "Voices"},     {297, "Time limit"}};
    for (const auto& t : texts)
        content.AddText(0, t.entry, t.text, kTopic);
}

// The load screen's backdrop: the stage the heroine stands on at the left,
// the slots' place at the right.
Painter LoadBackdrop()
{
    Painter p(640, 480);
    for (int y = 0; y < 480; ++y)
        p.Box(0, y, 640, 1, FileRgb(3 + y / 60, 2 + y / 80, 10 + y / 40));
    p.Text(24, 20, "LOAD A GAME", kInk, true, 2);
    p.Panel(30, 106, 216, 316, FileRgb(6, 4, 12), kGold);
    p.Text(kLoadHelp.x, kLoadHelp.y, kLoadHelp.text, kFrontHelpInk);
    return p;
}

// A label of the load screen; the name, the date and the time are written
// on it by the screen.
Painter LoadLabel(uint16_t paper, uint16_t rim)
{
    Painter p(121, 92);
    p.Panel(0, 0, 121, 92, paper, rim);
    p.Box(6, 82, 109, 3, rim);
    return p;
}

// The opening: the slots' board slides in from the right and stands open
// on frame 6, which holds with an event.
void AddLoadOpening(PackContent& content, uint32_t& image)
{
    Painter board(300, 340);
    board.Panel(0, 0, 300, 340, kLoadBoardPaper, kGold);
    board.Frame(4, 4, 292, 332, ShadeColour(kGold, 0.6));
    const uint32_t boardImage = image++;
    content.Add(kInterj, boardImage, board.RunLength(), kTopic);
    std::vector<FrameRecord> records;
    for (uint16_t f = 0; f < kLoadOpeningFrames; ++f) {
        const int x = 640 - (640 - 258) * (f + 1) / kLoadOpeningFrames;
        records.push_back(ImageRecord(f, 0, static_cast<int16_t>(x), 58));
    }
    records.push_back(EventRecord(kLoadOpeningFrames - 1, 7));
    content.Add(kInterjPath, 31, BuildSequence(kLoadOpeningFrames, {boardImage}, records), kTopic);
}

// A heroine rises onto the stage: frame f shows the top (f + 1) / 6 of her
// standing on the floor line.
void AddLoadHeroines(PackContent& content, uint32_t& image)
{
    constexpr int kWidth = 180, kHeight = 300;
    const char* const* names = kCharacterNames + 4;
    for (uint32_t h = 0; h < 4; ++h) {
        Painter figure(kWidth, kHeight);
        DrawPerson(figure, kWidth / 2, 0, kHeight - 2, kLoadHeroineDresses[h], true, 2);
        figure.OutlinedText((kWidth - Painter::TextWidth(names[h], true, 2)) / 2, 200, names[h], kInk, FileRgb(2, 2, 6),
                            true, 2);
        std::vector<uint32_t> ids;
        std::vector<FrameRecord> records;
        for (uint16_t f = 0; f < kHeroineFrames; ++f) {
            const int shown = kHeight * (f + 1) / kHeroineFrames;
            Painter part(kWidth, shown);
            for (int y = 0; y < shown; ++y)
                for (int x = 0; x < kWidth; ++x)
                    part.Set(x, y, figure.At(x, y));
            ids.push_back(image);
            content.Add(kInterj, image++, part.RunLength(), kTopic);
            records.push_back(ImageRecord(f, f, 0, static_cast<int16_t>(kHeight - shown)));
        }
        content.Add(kInterjPath, 32 + h, BuildSequence(kHeroineFrames, ids, records), kTopic);
    }
}

void AddLoadScreen(PackContent& content)
{
    const Painter backdrop = LoadBackdrop();
    content.Add(kInterj, 114, BuildOpaqueEntry(640, 480, backdrop.Pixels()), kTopic);
    // Normal 124-128 and 123 (the automatic save), highlighted 118-122 and
    // 117, shadows 130-134 and 129.
    for (uint32_t slot = 0; slot < 6; ++slot) {
        const uint32_t offset = slot == 5 ? 0 : slot + 1;
        content.Add(kInterj, 123 + offset, LoadLabel(kLoadSlotPaper, ShadeColour(kGold, 0.6)).Keyed(), kTopic);
        content.Add(kInterj, 117 + offset, LoadLabel(kLoadSlotLitPaper, kGold).Keyed(), kTopic);
        content.Add(kInterj, 129 + offset, Painter(121, 92, FileRgb(1, 1, 3)).Keyed(), kTopic);
    }
    uint32_t image = kLoadScreenImages;
    AddLoadOpening(content, image);
    AddLoadHeroines(content, image);
}

} // namespace

const char* SystemMenuLine(uint32_t characterId, uint32_t lineId)
{
    if (characterId > 3)
        return nullptr;
    switch (lineId) {
    case kEmptySlotLine: return "There is no saved game in that slot.";
    case kSavedLine: return "The game is saved.";
    case kNotSavedLine: return "Oh no, the game could not be saved!";
    default: return nullptr;
    }
}

bool AddSystemMenuContent(PackContent& content, std::string&)
{
    AddMenuOpenings(content);
    AddOptionPictures(content);
    AddMenuLabels(content);
    AddMenuTexts(content);
    AddLoadScreen(content);
    return true;
}

} // namespace DataBuilder
