/*
 * Draws the badge, card and presenter pictures in code, builds the frame sequences that show them,
 * and puts both into the content object together with the event texts. The sequences name pictures
 * by number, so an IMG_ offset has to mean the same picture in AddPictures and in AddSequences. No
 * state outlives a call: the tables are constant and all output goes to the object passed in.
 * EventReactionLine stands apart from this path and only looks up a character's line in the
 * constant tables.
 */
#include "DataBuilder/EventBadgeContent.h"

#include <cstdio>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "event badges and scene";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kEvents = "VynEvents.dat";
constexpr const char* kPictures = "VynPicture.Dat";
constexpr const char* kTools = "VynTools.dat";

// Event codes placed on single frames of the sequences below. Sequence 0 is the one that carries
// all three, in ascending order; the other sequences with a mark use only this first one.
constexpr uint16_t kToggle = 111;
constexpr uint16_t kSecond = 112;
constexpr uint16_t kThird = 113;

// The pictures, by offset from kEventBadgeImages.
enum : uint32_t {
    // The offsets give picture ids 5800 to 5810. A new picture takes the next free offset and also
    // needs its own add in AddPictures, because a sequence only stores the id and does not draw
    // anything.
    IMG_TAB = 0,
    IMG_BADGE_SMALL = 1,
    IMG_BADGE = 2,
    IMG_BADGE_BRIGHT = 3,
    IMG_PRESENTER = 4,
    IMG_PRESENTER_ARM = 5,
    IMG_CARD = 6,
    IMG_FACE_HARMFUL = 7,
    IMG_FACE_FAVOURABLE = 8,
    IMG_CURSOR = 9,
    IMG_RUBBLE = 10,
};

// Pack 2 from entry 100: the events' texts (an amount or a tool's name
// comes between two pieces).
constexpr const char* kEventTexts[kEventTextEntries] = {
    "A parcel on the doorstep: a ",                                           // 0: a tool
    " for you!",
    "You feel full of energy: an extra turn for a while!",                   // 2
    "Good things last longer for you now.",                                  // 3
    "A forgotten lot by the road is yours now!",                             // 4
    "Builders turn up and raise your building a storey!",                    // 5
    "Good cheer spreads: you and the others are safe from harm for a while.",  // 6
    "You are safe from harm for a while.",                                   // 7
    "You pay no fees on others' lots for a while.",                          // 8
    "No tool can touch you for a while.",                                    // 9
    "The town pays every player ",                                           // 10: everyone gains
    " for the festival!",
    "A lucky find: ",                                                        // 12: you gain
    " in an old coat.",
    "The bank raises its interest rate.",                                    // 14
    "A doctor visits: everyone laid up is well again.",                      // 15
    "A quiet day. Nothing happens at all.",                                  // 16
    "Your buildings pay ",                                                   // 17
    "each!",
    "Tool sale! The goods shop takes 40 percent off for ten days.",          // 19
    "A strike at the tool works: nobody may use a tool for a while.",        // 20
    "Your tool box is locked: no tools for a while.",                        // 21
    "You sprain an ankle: no dice for a while.",                             // 22
    "Your purse has a hole: no income for a while.",                         // 23
    "The land office is closed to you: no buying lots for a while.",        // 24
    "The builders are on strike: no building for a while.",                  // 25
    "The shops turn you away for a while.",                                  // 26
    "Nobody wants to play games with you for a while.",                      // 27
    "You catch a fever and must stay in bed.",                               // 28
    "A strange potion: everyone near you shrinks!",                          // 29
    "A strange potion: you shrink!",                                         // 30
    "A bad omen hangs over everyone: no good luck for a while.",             // 31
    "A bad omen hangs over you: no good luck for a while.",                  // 32
    "Everyone is marked for bad luck for a while.",                          // 33
    "You are marked for bad luck for a while.",                              // 34
    "A storm! Every player loses ",                                          // 35: everyone loses
    ".",
    "A pickpocket takes ",                                                   // 37: you lose
    " from you.",
    "A thief visits every player and takes a tool.",                         // 39
    "A thief takes one of your tools.",                                      // 40
    "An earthquake! Buildings fall to their ground floors.",                 // 41
    "The bank lowers its interest rate.",                                    // 42
    "A property tax of ",                                                    // 43
    " for each house lot.",
    "A whirlwind carries every player off to the town centre!",              // 45
    "A whirlwind carries you off to the town centre!",                       // 46
    "The bank closes its doors for ten days.",                               // 47
    "The upkeep of every building falls due.",                               // 48
    "A strange dream: time turns back...",                                   // 49
    "A town fair: all the cash is shared out equally.",                      // 50
};

// The captions of the lasting types 1, 2, 5, 6, 7, 14-24: the favourable
// five on one line (a badge of the left column has its digit left of the
// caption), the harmful ones on two lines of two letters, so that they end
// before the digit that a badge of the right column draws 22 pixels into
// its caption.
constexpr uint32_t kFavourableCaptions = 5;
// The index is the position in the list of types above, not the type itself: types 14 to 24 sit at
// index 5 to 15, so "NODC" at index 6 belongs to type 15. The favourable ones must stay in front,
// since AddPictures tells the two kinds apart by index alone. Each harmful caption needs exactly
// four letters, as it is cut into two pairs.
constexpr const char* kCaptions[kEventCaptionCount] = {
    "TURN", "LONG", "SAFE", "FREE", "WARD", "NOTL", "NODC", "NOIN",
    "NOBY", "NOBL", "NOSH", "NOGM", "SICK", "TINY", "OMEN", "MARK",
};
// Column 0 of a caption stays clear (the left strip's gauge ends there);
// a line is 13 rows, its capitals on rows 2-11.
constexpr int kCaptionLine = 13;
// Wide enough for four letters side by side; the panel takes columns 1 to 35.
constexpr int kFavourableCaptionWidth = 36;
// Holds two letters per line; the panel takes columns 1 to 22.
constexpr int kHarmfulCaptionWidth = 23;
// Ten rows of panel and five of pointer, so rows 0 to 14: two rows stay free above a caption that
// starts on row 17.
constexpr int kTabHeight = 15;

// A character's reactions, lines 89-130 (one per event type's line).
constexpr uint32_t kReactionFirst = 89;
// The table's length is worked out from both ends, 130 - 89 + 1 = 42 lines. Raising this without
// adding text leaves null entries at the end, which the lookup would return as if the line did not
// exist.
constexpr uint32_t kReactionLast = 130;
constexpr const char* kReactions[kReactionLast - kReactionFirst + 1] = {
    "A new tool, just what I needed!",          // 89
    "Another go for me!",                       // 90
    "Thank you!",                               // 91
    "Good things should last.",                 // 92
    "My luck lasts a little longer.",           // 93
    "Land of my own!",                          // 94
    "Look how tall it is now!",                 // 95
    "Nothing can harm us now.",                 // 96
    "No more fees for me.",                     // 97
    "I need not pay here!",                     // 98
    "Tools cannot touch me.",                   // 99
    "Money, money!",                            // 100
    "What a fine day.",                         // 101
    "I feel well again!",                       // 102
    "Hmm, nothing at all.",                     // 103
    "My buildings pay off!",                    // 104
    "A sale! Time to go shopping.",             // 105
    "My tools are stuck!",                      // 106
    "I cannot walk!",                           // 107
    "No money for me...",                       // 108
    "The money slips through my fingers.",      // 109
    "They will not sell to me!",                // 110
    "I may not buy this lot.",                  // 111
    "No building for me...",                    // 112
    "I may not build here.",                    // 113
    "The shops will not have me.",              // 114
    "They turn me away.",                       // 115
    "Nobody plays with me.",                    // 116
    "I may not join the game.",                 // 117
    "I feel so ill...",                         // 118
    "I have shrunk!",                           // 119
    "Something bad is coming.",                 // 120
    "No luck can reach me now.",                // 121
    "I feel watched.",                          // 122
    "My money is gone!",                        // 123
    "Give it back, thief!",                     // 124
    "My buildings!",                            // 125
    "Ouch.",                                    // 126
    "Taxes again...",                           // 127
    "Where am I?",                              // 128
    "Hmm.",                                     // 129
    "So much to repair!",                       // 130
};
// The tool-loss notice: line 135, the tool's name, line 136.
constexpr uint32_t kLossNoticeFirst = 135;

// The scene's presenter lines of pack 0.
constexpr uint32_t kPresenterLines = 8;

// Turns picture offsets into the absolute ids a sequence stores. An image record refers to a
// picture by its place in this list, not by its id: with {IMG_BADGE_SMALL, IMG_BADGE}, index 1
// means picture 5802. The order of the list therefore has to match the indices used in the
// records.
Bytes Sequence(uint32_t frames, const std::vector<uint32_t>& images, std::vector<FrameRecord> records)
{
    std::vector<uint32_t> ids;
    for (uint32_t i : images)
        ids.push_back(kEventBadgeImages + i);
    return BuildSequence(frames, ids, records);
}

// frames frames of image index 0 at (x, y), with the events at their frames.
Bytes Still(uint32_t image, uint16_t frames, int16_t x, int16_t y, const std::vector<std::pair<uint16_t, uint16_t>>& events)
{
    // Records are made in frame order, and a frame's events follow its image. The tab's call with
    // 12 frames and three events gives 15 records.
    std::vector<FrameRecord> records;
    for (uint16_t f = 0; f < frames; ++f) {
        records.push_back(ImageRecord(f, 0, x, y));
        // The whole event list is searched for every frame, so its order does not matter and
        // several events may share a frame. An event at or beyond the frame count matches nothing
        // and is dropped without notice.
        for (const auto& [frame, code] : events)
            if (frame == f)
                records.push_back(EventRecord(f, code));
    }
    return Sequence(frames, {image}, records);
}

// Alternates two pictures (index 0 and 1) frame by frame.
Bytes Blink(uint32_t a, uint32_t b, uint16_t frames, int16_t x, int16_t y,
            const std::vector<std::pair<uint16_t, uint16_t>>& events)
{
    std::vector<FrameRecord> records;
    for (uint16_t f = 0; f < frames; ++f) {
        // Even frames show the first picture and odd frames the second, so the sequence starts on
        // a and, with an even frame count, ends on b. Both are drawn at the same position, which
        // is why alternating pictures should share a canvas layout.
        records.push_back(ImageRecord(f, static_cast<uint16_t>(f % 2), x, y));
        for (const auto& [frame, code] : events)
            if (frame == f)
                records.push_back(EventRecord(f, code));
    }
    return Sequence(frames, {a, b}, records);
}

// Each shape is painted in order, later calls covering earlier ones, and then stored run-length
// coded under its offset. The pictures that replace one another in a sequence share their size or
// centre, so that nothing jumps when the frame changes.
void AddPictures(PackContent& content)
{
    auto add = [&](uint32_t i, const Painter& p) { content.Add(kSprite1, kEventBadgeImages + i, p.RunLength(), kTopic); };
    // The tab rests on its column's first row and stops on a row being
    // emptied: it stays above the row's caption (from 17 rows down).
    Painter tab(18, kTabHeight);
    // The panel fills rows 0 to 9 and the triangle hangs from row 10 to its tip at column 9, row
    // 14, the last row of the canvas.
    tab.Panel(0, 0, 18, kTabHeight - 5, FileRgb(28, 24, 8), FileRgb(14, 10, 2));
    tab.Triangle(0, kTabHeight - 5, 17, kTabHeight - 5, 9, kTabHeight - 1, FileRgb(14, 10, 2));
    add(IMG_TAB, tab);
    Painter small(48, 34, kFileWhite);
    // All three badges are centred on (24, 17) of an equal 48 by 34 canvas. Sequences 11 to 13
    // swap them in place, so a different centre in one of them would make the badge jump.
    small.Disc(24, 17, 8, FileRgb(20, 22, 28));
    add(IMG_BADGE_SMALL, small);
    Painter badge(48, 34, kFileWhite);
    badge.Disc(24, 17, 16, FileRgb(20, 22, 28));
    badge.Disc(24, 17, 13, FileRgb(26, 27, 30));
    add(IMG_BADGE, badge);
    Painter bright(48, 34, kFileWhite);
    bright.Disc(24, 17, 17, FileRgb(31, 28, 8));
    // The inner disc covers all but the rim of the outer one: radius 13 within 17 leaves a rim of
    // 4 pixels, against 3 on the plain badge.
    bright.Disc(24, 17, 13, FileRgb(31, 31, 20));
    add(IMG_BADGE_BRIGHT, bright);
    Painter presenter(60, 110, kFileWhite);
    presenter.Disc(30, 20, 16, FileRgb(31, 26, 22));
    presenter.Panel(12, 38, 36, 70, FileRgb(8, 6, 20), FileRgb(2, 2, 8));
    add(IMG_PRESENTER, presenter);
    // Starts as a copy of the finished presenter, so the two differ in the arm alone and blinking
    // between them moves nothing else. Later changes to the figure must be made before this copy
    // to appear in both.
    Painter arm = presenter;
    // Columns 46 to 59: it overlaps the body, which ends at column 47, and reaches the right edge
    // of the 60-pixel canvas.
    arm.Box(46, 50, 14, 6, FileRgb(31, 26, 22));
    add(IMG_PRESENTER_ARM, arm);
    // The card's back and its two faces have the same 48 by 64 size, so a face can take the back's
    // place when the card turns.
    Painter card(48, 64);
    card.Panel(0, 0, 48, 64, FileRgb(8, 10, 24), FileRgb(28, 26, 8));
    card.CentredText(0, 26, 48, "?", FileRgb(28, 26, 8), true);
    add(IMG_CARD, card);
    Painter harmful(48, 64);
    harmful.Panel(0, 0, 48, 64, FileRgb(28, 8, 6), FileRgb(12, 2, 2));
    harmful.CentredText(0, 26, 48, "BAD", FileRgb(31, 31, 20), true);
    add(IMG_FACE_HARMFUL, harmful);
    Painter favourable(48, 64);
    favourable.Panel(0, 0, 48, 64, FileRgb(8, 26, 10), FileRgb(2, 10, 2));
    favourable.CentredText(0, 26, 48, "GOOD", FileRgb(31, 31, 20), true);
    add(IMG_FACE_FAVOURABLE, favourable);
    Painter cursor(20, 20, kFileWhite);
    cursor.Triangle(0, 0, 19, 10, 0, 19, FileRgb(31, 20, 2));
    add(IMG_CURSOR, cursor);
    Painter rubble(60, 30, kFileWhite);
    rubble.Disc(18, 20, 10, FileRgb(18, 16, 14));
    rubble.Disc(38, 18, 12, FileRgb(22, 20, 16));
    add(IMG_RUBBLE, rubble);
    for (uint32_t c = 0; c < kEventCaptionCount; ++c) {
        const bool favourable = c < kFavourableCaptions;
        const int width = favourable ? kFavourableCaptionWidth : kHarmfulCaptionWidth;
        const int lines = favourable ? 1 : 2;
        Painter caption(width, lines * kCaptionLine);
        caption.Panel(1, 0, width - 1, lines * kCaptionLine, favourable ? FileRgb(22, 30, 22) : FileRgb(30, 22, 22),
                      FileRgb(4, 4, 4));
        const std::string text = kCaptions[c];
        for (int line = 0; line < lines; ++line) {
            // "NOTL" gives "NO" on the first line and "TL" on the second. Letters past the fourth
            // would be lost here, while a favourable caption is drawn whole.
            const std::string part = favourable ? text : text.substr(2 * static_cast<size_t>(line), 2);
            caption.CentredText(1, line * kCaptionLine - 2, width - 1, part, FileRgb(2, 2, 2));
        }
        // Captions go to a different pack from the pictures above, at 328 to 343 in the order of
        // the table.
        content.Add(kPictures, kEventCaptionPictures + c, caption.RunLength(), kTopic);
    }
}

// The numbers passed to add are offsets from 100 in the events pack, so sequence 13 is stored as
// entry 113. The dust at the end bypasses add, because it belongs in the tools pack under the
// fixed entry 33.
void AddSequences(PackContent& content)
{
    auto add = [&](uint32_t n, Bytes bytes) { content.Add(kEvents, kEventAnimationBase + n, std::move(bytes), kTopic); };
    // 0: the tab (and the hold of a removal, and the presenter's opening):
    // three marks, then the end.
    add(0, Still(IMG_TAB, 12, 0, 0, {{2, kToggle}, {5, kSecond}, {8, kThird}}));
    // 1-5 the presenter: speaking, dealing (a mark as the cards fly),
    // waiting, revealing (a mark as the card turns), leaving.
    add(1, Blink(IMG_PRESENTER, IMG_PRESENTER_ARM, 8, 0, 0, {}));
    // The mark falls on frame 6, halfway through the 12 frames.
    add(2, Blink(IMG_PRESENTER, IMG_PRESENTER_ARM, 12, 0, 0, {{6, kToggle}}));
    add(3, Still(IMG_PRESENTER, 8, 0, 0, {}));
    add(4, Blink(IMG_PRESENTER, IMG_PRESENTER_ARM, 10, 0, 0, {{5, kToggle}}));
    {
        // Neither helper can move a picture, so the records are built by hand. The presenter
        // shifts 10 pixels left per frame, from 0 to -70, which is more than its 60-pixel width.
        std::vector<FrameRecord> records;
        for (uint16_t f = 0; f < 8; ++f)
            records.push_back(ImageRecord(f, 0, static_cast<int16_t>(-10 * f), 0));
        add(5, Sequence(8, {IMG_PRESENTER}, records));
    }
    // 6, 7 the faces of a harmful and a favourable card; 8 the chosen card
    // glowing, 9 a card flying in (or out).
    add(6, Still(IMG_FACE_HARMFUL, 6, 0, 0, {{3, kToggle}}));
    add(7, Still(IMG_FACE_FAVOURABLE, 6, 0, 0, {{3, kToggle}}));
    add(8, Blink(IMG_CARD, IMG_BADGE_BRIGHT, 8, 0, 0, {}));
    {
        // The card moves 5 pixels right and 7 down per frame, from (-40, -60) on frame 0 to (-5,
        // -11) on frame 7.
        std::vector<FrameRecord> records;
        for (uint16_t f = 0; f < 8; ++f)
            records.push_back(ImageRecord(f, 0, static_cast<int16_t>(-40 + 5 * f), static_cast<int16_t>(-60 + 7 * f)));
        add(9, Sequence(8, {IMG_CARD}, records));
    }
    // Both places name the same picture, so the cursor looks the same on all eight frames, at an
    // offset of (14, -24).
    add(10, Blink(IMG_CURSOR, IMG_CURSOR, 8, 14, -24, {}));
    // 11 a badge appearing (its caption shows on the mark), 12 vanishing
    // (hidden on the mark), 13 glowing.
    {
        // The small badge shows on frames 0 to 2 and the full one from frame 3, so the full badge
        // is already there when the mark comes on frame 4.
        std::vector<FrameRecord> records;
        for (uint16_t f = 0; f < 8; ++f) {
            records.push_back(ImageRecord(f, f < 3 ? 0 : 1));
            if (f == 4)
                records.push_back(EventRecord(f, kToggle));
        }
        add(11, Sequence(8, {IMG_BADGE_SMALL, IMG_BADGE}, records));
        // The vector is used again for sequence 12; without this its records would be added after
        // those of sequence 11.
        records.clear();
        // The reverse of sequence 11 with the same picture list, but here the switch to the small
        // badge falls on frame 4, the very frame of the mark.
        for (uint16_t f = 0; f < 8; ++f) {
            records.push_back(ImageRecord(f, f < 4 ? 1 : 0));
            if (f == 4)
                records.push_back(EventRecord(f, kToggle));
        }
        add(12, Sequence(8, {IMG_BADGE_SMALL, IMG_BADGE}, records));
    }
    add(13, Blink(IMG_BADGE, IMG_BADGE_BRIGHT, 10, 0, 0, {}));
    // The disaster's dust over each fallen building. (The money shown over
    // a figure plays the animation pack's 48 and 49, which the figures'
    // own frames hold.)
    content.Add(kTools, 33, Still(IMG_RUBBLE, 14, 0, -10, {{6, kToggle}}), kTopic);
}

} // namespace

// The wording is the same for all eight characters; the id only decides whether there is a line at
// all. Null means no line here, as for 131 to 134, which lie between the reactions and the notice.
const char* EventReactionLine(uint32_t characterId, uint32_t lineId)
{
    if (characterId >= 8)
        return nullptr;
    if (lineId >= kReactionFirst && lineId <= kReactionLast)
        return kReactions[lineId - kReactionFirst];
    // This piece ends with a space and the next begins with one, so the tool's name can be set
    // between them as it is.
    if (lineId == kLossNoticeFirst)
        return "Oh no, my ";
    if (lineId == kLossNoticeFirst + 1)
        return " is gone!";
    return nullptr;
}

// The event texts take entries 100 to 150 of pack 2 through the same base as the animations, so
// moving that base moves both. The error string is left untouched, as no step here reports a
// failure, and the result is always true.
bool AddEventBadgeContent(PackContent& content, std::string&)
{
    AddPictures(content);
    AddSequences(content);
    for (uint32_t e = 0; e < kEventTextEntries; ++e)
        content.AddText(2, kEventAnimationBase + e, kEventTexts[e], kTopic);
    content.AddText(0, kPresenterLines, "Welcome, welcome! Let the cards decide your fate!", kTopic);
    content.AddText(0, kPresenterLines + 1, "Pick a card, any card!", kTopic);
    return true;
}

} // namespace DataBuilder
