#include "DataBuilder/CharacterContent.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "DataBuilder/AlbumContent.h"
#include "DataBuilder/EventBadgeContent.h"
#include "DataBuilder/EventContent.h"
#include "DataBuilder/LotContent.h"
#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Pictograms.h"
#include "DataBuilder/SceneContent.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/SystemMenuContent.h"
#include "DataBuilder/BoardToolContent.h"
#include "DataBuilder/ToolContent.h"
#include "DataBuilder/WeekendContent.h"
#include "Players/Player.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "characters";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kSprite2 = "VynSprite2.Dat";
constexpr const char* kInterface = "VynInterface.Dat";

constexpr const char* const* kNames = kCharacterNames;

// The reaction lines 1-26, the same words for everyone but the greeting.
constexpr const char* kReactions[26] = {
    "",  // the greeting, made with the name
    "Great, that went well!",
    "Wonderful, just what I wanted.",
    "Ha, luck is on my side today.",
    "Yes! I knew it would work.",
    "Oh no, not that...",
    "What a shame.",
    "That was not my day.",
    "Too bad, maybe next time.",
    "Hmm, let me think about it.",
    "Is that really so?",
    "I did not expect that.",
    "I will buy this one.",
    "This plot is mine now.",
    "I found a fine present for her!",
    "Nothing here for me today.",
    "Thank you for the fee!",
    "Ha, I was the best!",
    "Beaten this time...",
    "I feel a lot stronger.",
    "I am so tired today.",
    "Take that!",
    "Watch out, here I come!",
    "Hey, stop that!",
    "That is not fair!",
    "See you next time!",
};

// A turn's lines of the boys: the start of a turn by condition (714-727),
// a step refused (729-733), worn out (822), the answers to the heroine met
// on the road (628-633), and the lots' and bonuses' lines: a plot too dear
// (77), joy (634-638) and dismay (639-643), a building that cannot rise
// (689), turning about (691), a fee nobody collects (728) and another roll
// (823).
struct LINE {
    uint32_t line;
    const char* text;
};
constexpr LINE kBoyTurnLines[] = {
    {77, "That plot costs more than I have."},
    {628, "Hello! Nice to see you here."},    {629, "What a lucky meeting!"},
    {630, "You make my day brighter."},        {631, "Oh... hello."},
    {632, "Did I do something wrong?"},        {633, "Wait, please do not go!"},
    {634, "Lucky me!"},                        {635, "Money, money, money!"},
    {636, "What a nice surprise!"},            {637, "Today is my day!"},
    {638, "Ha, that one is mine!"},            {639, "Ouch, my wallet!"},
    {640, "Not again..."},                     {641, "That hurts."},
    {642, "Why is it always me?"},             {643, "There goes my money."},
    {689, "I cannot raise that one now."},     {691, "Turning round!"},
    {714, "I feel sick. I had better rest."},  {715, "I am exhausted. No moving today."},
    {716, "My wallet is locked away."},        {717, "My tools are out of reach."},
    {718, "I feel a little feverish."},        {719, "No points for me this turn."},
    {720, "My dice feel strange today."},      {721, "Something is odd today."},
    // Busy with the activity of each house kind (conditions 9-14).
    {722, "Busy training at the gym."},        {723, "Busy reading at the library."},
    {724, "Busy at the salon."},               {725, "Busy painting at the studio."},
    {726, "Busy praying at the shrine."},      {727, "Busy practising at the dojo."},
    {728, "Nobody to take the fee: lucky me!"}, {729, "I may not buy land now."},
    {730, "I may not build now."},             {731, "I may not go in there now."},
    {732, "No tool points for me now."},       {733, "I had better leave that mark alone."},
    {822, "I am worn out. I need a long rest."}, {823, "Another roll! Here I go again."},
};
// The heroine's lines met on the road (622-627) and her lines of the
// landing and stops (257-337), a few words repeated.
constexpr LINE kHeroineTurnLines[] = {
    {622, "Oh, it is you! How nice."}, {623, "I was hoping to meet you."}, {624, "Shall we walk together?"},
    {625, "Oh. It is you."},          {626, "I am in a hurry, sorry."},   {627, "Please leave me alone."},
};
constexpr const char* kHeroineStopLines[] = {
    "What a lovely day!", "I like this street.", "Where shall I go next?", "This place is nice.",
    "Hmm, let me see...", "I am enjoying my walk.", "Look at that!",
};
constexpr uint32_t kHeroineStopFirst = 257;
constexpr uint32_t kHeroineStopLast = 337;

const char* TurnLine(uint32_t characterId, uint32_t lineId)
{
    if (characterId < 4) {
        for (const LINE& l : kBoyTurnLines)
            if (l.line == lineId)
                return l.text;
        return nullptr;
    }
    for (const LINE& l : kHeroineTurnLines)
        if (l.line == lineId)
            return l.text;
    if (lineId >= kHeroineStopFirst && lineId <= kHeroineStopLast)
        return kHeroineStopLines[(lineId - kHeroineStopFirst) % std::size(kHeroineStopLines)];
    return nullptr;
}

constexpr const char* kSaveQuestion = "Shall I save the game now?";
constexpr const char* kQuitQuestion = "Do you really want to quit the game?";

// Texts of string pack 0 the board's windows read.
struct ENTRY {
    uint32_t entry;
    const char* text;
};
constexpr ENTRY kGeneralTexts[] = {
    {5, "."},
    // The house kinds 1-6, one per attribute (their hints and names, short
    // enough for the status page's column).
    {49, "Gym: Power"},
    {50, "Library: Wits"},
    {51, "Salon: Charm"},
    {52, "Studio: Art"},
    {53, "Shrine: Luck"},
    {54, "Dojo: Nerve"},
    {146, "Do you want to buy "},
    {147, "?"},
    {191, "Which storey will you use for your activity?"},
    {258, "Will you sell this plot? It fetches "},
    {291, "Leave it"},
    {293, "Block it, points: "},
    {294, "Turn it back, points: "},
    {295, "Pass it on, points: "},
    {296, "Do you want to give her "},
    {298, "Someone uses "},
    {299, " on you. What will you do?"},
    // The target picker's line under its faces.
    {kPickTargetHelpLine, "Left and right: choose a bright face   Button 1: use the tool on it"},
};
constexpr uint32_t kGoodsCount = 42;

Painter FramePicture(int width, int height, uint16_t fill, uint16_t rim, double scale)
{
    Painter p(width, height);
    const int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
    p.Panel((width - w) / 2, (height - h) / 2, w, h, fill, rim);
    if (w > 8 && h > 8)
        p.Frame((width - w) / 2 + 3, (height - h) / 2 + 3, w - 6, h - 6, ShadeColour(rim, 1.8));
    return p;
}

// A frame that opens in five steps at (x, y) of the screen (the picker) or
// of the window (the event window).
void AddOpeningFrame(PackContent& content, uint32_t sequence, uint32_t& image, int width, int height, int x, int y,
                     uint16_t fill, uint16_t rim)
{
    std::vector<uint32_t> ids;
    std::vector<FrameRecord> records;
    for (uint32_t step = 0; step < kFrameOpeningSteps; ++step, ++image) {
        const double scale = step + 1 == kFrameOpeningSteps ? 1.0 : 0.2 + 0.2 * step;
        content.Add(kSprite1, image, FramePicture(width, height, fill, rim, scale).RunLength(), kTopic);
        ids.push_back(image);
        records.push_back(ImageRecord(static_cast<uint16_t>(step), static_cast<uint16_t>(step),
                                      static_cast<int16_t>(x), static_cast<int16_t>(y)));
    }
    content.Add(kInterface, sequence, BuildSequence(kFrameOpeningSteps, ids, records), kTopic);
}

// A face of the picker: the portrait's face and the character's name; dim
// for a character that cannot be picked.
Painter Face(const char* name, uint16_t colour, bool dim)
{
    Painter p(90, 100);
    const uint16_t hair = dim ? ShadeColour(colour, 0.45) : colour;
    p.Panel(2, 2, 86, 96, dim ? FileRgb(8, 8, 9) : ShadeColour(colour, 1.5), FileRgb(3, 3, 6));
    // The dim hair is the character's still: his or her own look kept.
    DrawFace(p, 45, 42, 0.8, hair, dim ? 1 : 0, CharacterOfColour(colour));
    p.CentredText(0, 78, 90, name, dim ? FileRgb(16, 16, 16) : FileRgb(4, 4, 8), true);
    return p;
}

// The highlight around a face: a bright double ring, open inside.
Painter Highlight()
{
    Painter p(90, 100);
    p.Frame(0, 0, 90, 100, FileRgb(31, 28, 4));
    p.Frame(1, 1, 88, 98, FileRgb(31, 20, 0));
    p.Frame(2, 2, 86, 96, FileRgb(31, 28, 4));
    return p;
}

void AddFaces(PackContent& content)
{
    const uint16_t colours[8] = {kSeatColours[0],     kSeatColours[1],     kSeatColours[2],     kSeatColours[3],
                                 kHeroineColours[0], kHeroineColours[1], kHeroineColours[2], kHeroineColours[3]};
    for (uint32_t i = 0; i < 4; ++i) {
        content.Add(kSprite2, 666 + i, Face(kNames[i], colours[i], true).Keyed(), kTopic);
        content.Add(kSprite2, 670 + i, Face(kNames[4 + i], colours[4 + i], true).Keyed(), kTopic);
        content.Add(kSprite2, 674 + i, Face(kNames[i], colours[i], false).Keyed(), kTopic);
        content.Add(kSprite2, 678 + i, Face(kNames[4 + i], colours[4 + i], false).Keyed(), kTopic);
        content.Add(kSprite2, 682 + i, Highlight().Keyed(), kTopic);
        content.Add(kSprite2, 686 + i, Highlight().Keyed(), kTopic);
    }
}

void AddChoicePictures(PackContent& content)
{
    // The activity plan's storeys by house kind, the lot windows' house
    // buttons: five pictures from the first (normal, three glowing,
    // selected).
    constexpr uint32_t kPlanFirst[6] = {333, 313, 308, 318, 328, 323};  // kinds 1-6
    for (uint32_t k = 0; k < 6; ++k)
        for (uint32_t i = 0; i < 5; ++i)
            content.Add(kSprite2, kPlanFirst[k] + i, HouseKindButton(k + 1, static_cast<int>(i)).Keyed(), kTopic);
    content.AddButton(kSprite2, 768, ChoiceButton(33, 28, "-", FileRgb(12, 12, 12), 0).Keyed(), ButtonLook::Plain,
                      kTopic);
    // The three activity options, each named by the turns it gives:
    // normal, selected, glowing. The button stands in the lower part of its
    // 76 x 45 place, below the offer's two lines of text.
    const char* options[3] = {"2 turns", "4 turns", "6 turns"};
    constexpr int kOptionTop = 8;
    for (uint32_t o = 0; o < 3; ++o)
        for (uint32_t look = 0; look < 3; ++look) {
            Painter option(76, 45);
            option.Paste(ChoiceButton(76, 45 - kOptionTop, options[o], FileRgb(6, 12, 24), static_cast<int>(look)),
                         0, kOptionTop);
            content.AddButton(kSprite2, 759 + 3 * o + look, option.Keyed(),
                              look == 0 ? ButtonLook::Plain : ButtonLook::Selected, kTopic);
        }
    // The 42 gifts, each a drawing of the good it is.
    for (uint32_t g = 0; g < kGoodsCount; ++g)
        content.Add(kSprite2, 717 + g, GoodPicture(g, 43).Keyed(), kTopic);
    // The answer marker beside the heroine's lines, and the first line's
    // mark once the marker has left it: a small dim dot, no cursor.
    Painter marker(10, 16);
    marker.Triangle(1, 2, 1, 14, 9, 8, FileRgb(28, 6, 12));
    content.Add(kSprite2, 368, marker.Keyed(), kTopic);
    Painter first(10, 16);
    first.Disc(4.5, 8.5, 1.6, FileRgb(10, 8, 16));
    content.Add(kSprite2, 367, first.Keyed(), kTopic);
}

void AddTexts(PackContent& content)
{
    for (uint32_t id = 0; id < 8; ++id)
        for (uint32_t line = 1; line <= kCharacterLines; ++line)
            content.AddText(3 + static_cast<int>(id), line - 1, CharacterLine(id, line), kTopic);
    for (const ENTRY& e : kGeneralTexts)
        content.AddText(0, e.entry, e.text, kTopic);
}

} // namespace

std::string FillerLine(uint32_t characterId, uint32_t lineId)
{
    char text[48];
    std::snprintf(text, sizeof text, "%s, line %u", characterId < 8 ? kNames[characterId] : "Nobody", lineId);
    return text;
}

std::string CharacterLine(uint32_t characterId, uint32_t lineId)
{
    if (characterId >= 8)
        return FillerLine(characterId, lineId);
    if (lineId == 1)
        return std::string("Hello, I am ") + kNames[characterId] + ". Let us have a good game!";
    if (lineId >= 2 && lineId <= 26)
        return kReactions[lineId - 1];
    if (const char* line = AlbumLine(characterId, lineId))
        return line;
    if (lineId == 85)
        return kSaveQuestion;
    if (lineId == 86)
        return kQuitQuestion;
    if (std::string line = WeekendLine(characterId, lineId); !line.empty())
        return line;
    if (const char* line = TurnLine(characterId, lineId))
        return line;
    if (const char* line = MeetingLine(characterId, lineId))
        return line;
    if (const char* line = EventLine(characterId, lineId))
        return line;
    if (const char* line = EventReactionLine(characterId, lineId))
        return line;
    if (const char* line = ToolLine(characterId, lineId))
        return line;
    if (const char* line = BoardToolLine(characterId, lineId))
        return line;
    if (const char* line = SystemMenuLine(characterId, lineId))
        return line;
    return FillerLine(characterId, lineId);
}

bool AddCharacterContent(PackContent& content, std::string&)
{
    uint32_t image = kCharacterFrameImages;
    AddOpeningFrame(content, kEventFrame, image, 340, 124, 0, 0, kWindowNight, FileRgb(22, 16, 8));
    AddOpeningFrame(content, kPickerFrame, image, 560, 130, 40, 135, FileRgb(8, 10, 20), FileRgb(26, 22, 8));
    AddFaces(content);
    AddChoicePictures(content);
    AddTexts(content);
    return true;
}

} // namespace DataBuilder
