/*
 * Supplies the random events' narration texts, their pictures and the sequences that slide them
 * into view, and answers lookups for a few spoken lines. AddEventContent joins the first three:
 * each picture number selects a drawing from EventPicture and a sequence from EventPictureSequence
 * that refers to the same picture id. The tables are constant and nothing is stored between calls.
 * EventLine is separate and adds nothing to the content.
 */
#include "DataBuilder/EventContent.h"

#include <iterator>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "random events";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kEvents = "VynEvents.dat";

// String pack 2: entry n is what a random event tells, an amount following
// some of them and a second entry after the amount (Players/EventActions).
// A girl tells the entries in quotes; the narrator the others. The entries
// no event reads keep a line of their own all the same.
constexpr const char* kNarrations[kEventNarrations] = {
    "You find a purse in the street with ",                                 // 0: found
    " in it. Finders keepers!",
    "Your lucky day! Every other player hands you ",                       // 2: given
    " as a present.",
    "Oh no, you drop your wallet with ",                                    // 4: lost
    " in it.",
    "You are in a generous mood: every other player gets ",                // 6: treated
    " from you.",
    "The bank raises its interest rate. Good news for savers!",             // 8
    "The bank lowers its interest rate. Bad news for savers.",              // 9
    "A stranger asks you the way to the station.",                          // 10
    "A cat follows you for a while, then wanders off.",                     // 11
    "Nothing happens on this corner today.",                                // 12
    "A morning at the gym: your Power rises by ",                           // 13: attributes up and down
    "You pull a muscle: your Power falls by ",
    "A good book: your Wits rise by ",
    "A sleepless night: your Wits fall by ",
    "A new haircut: your Charm rises by ",
    "A rude remark slips out: your Charm falls by ",
    "An evening of sketching: your Art rises by ",
    "Your paints have dried out: your Art falls by ",
    "A four-leaf clover: your Luck rises by ",
    "A black cat crosses your path: your Luck falls by ",
    "A cold shower at dawn: your Nerve rises by ",
    "Too much cake: your Nerve falls by ",
    "A doctor passes by: whatever ailed you is gone.",                      // 25
    "A festival in town! Everyone shakes off what ailed them.",             // 26
    "A hot spring: you feel rested and far less tired.",                    // 27
    "A holiday for everyone: all the players feel rested.",                 // 28
    "A long queue at the post office: you grow more tired by ",             // 29
    "A heat wave: everyone grows more tired by ",                           // 30
    "You catch a cold and must stay in bed.",                               // 31: conditions
    "You are exhausted and can hardly move.",
    "\"No business today! Come for a walk with me instead.\"",
    "You may not buy or build for a while.",
    "Your tool box is locked away for a while.",
    "Your tools stay out of reach.",
    "You have a light fever.",
    "Rest a little and it will pass.",
    "\"No more points for you: keep me company instead!\"",
    "You collect no tool points for a while.",
    "Your dice fall strangely: only ones and twos for a while.",
    "The streets are busy today.",                                          // 42
    "Your office blocks pay a dividend: ",                                  // 43: takings per lot
    " for each of them!",
    "Market day! Your market halls bring in ",
    " each.",
    "Your towers put on a light show: ",
    " for each tower.",
    "Repairs to your office blocks cost ",                                  // 49: costs per lot
    " each.",
    "Your market halls get a cleaning bill of ",
    " each.",
    "Your towers need new lightning rods: ",
    " for each one.",
    "The gyms need new mats: ",                                             // 55: costs per storey
    " for each storey.",
    "The libraries need new books: ",
    " for each storey.",
    "The salons need new mirrors: ",
    " for each storey.",
    "The studios need new easels: ",
    " for each storey.",
    "The shrines need new bells: ",
    " for each storey.",
    "The dojos need new floors: ",
    " for each storey.",
    "\"Let us all play a game together!\"",                                 // 67: the mini-game
    "A town fair: everyone's cash is put together and shared out equally.", // 68
    "The town clock strikes the hour.",                                     // 69
    "\"I have left little presents along the roads. Go and find them!\"",   // 70: road items
    "\"Look, new marks on the roads! Who knows what they bring?\"",         // 71: road marks
};

// The heroines' lines of a stop beside a lot (579-595) and the boys' when
// worn out (757).
constexpr uint32_t kHeroineStopFirst = 579;
// The array has no fixed length, and EventLine takes its upper bound from it. Inserting a line in
// the middle would shift the numbers of all that follow; adding one at the end extends the range
// past 595.
constexpr const char* kHeroineStopLines[] = {
    "What a fine building! It deserves another floor.",       // 579 grow
    "This one is far too big. A little smaller is nicer.",     // 580 shrink
    "Wonderful! Let it rise to the very top!",                 // 581 top
    "I do not like this building at all. Away with it!",       // 582 lost
    "Thunder tower, show me your lightning!",                  // 583-585 strike
    "Storm mast, let the wind blow!",
    "Lightning spire, strike!",
    "What a lovely day for a walk.",                           // 586-595 idle
    "I wonder who lives here.",
    "The flowers here are so pretty.",
    "I could walk like this all day.",
    "Is somebody following me?",
    "This street is so quiet.",
    "I should buy something nice today.",
    "The sky is so blue today.",
    "I hope someone asks me out.",
    "Hmm, where was I going again?",
};
// Answered for characters 0 to 3 only, with one wording for all of them.
constexpr uint32_t kWornOutLine = 757;

// The pictures: a title, the colours and a mark of each.
struct PICTURE {
    // Null means no word; the mark then moves to the middle of the picture.
    const char* title;
    // The background; shaded by 0.7 it also gives the inner frame, and by 0.8 the disc behind a
    // triangle.
    uint16_t fill;
    // Used for the panel's second colour, the title and the mark. On a girl's picture it also
    // colours the eyes and, scaled by 1.6, the hair.
    uint16_t ink;
};
// Row 0 is the picture numbered kFirstEventPicture. The shape drawn depends on the picture's
// number and not on anything in the row, so reordering rows would put titles and colours on the
// wrong shapes.
constexpr PICTURE kPictures[kLastEventPictureSequence] = {
    {"GIRL A", FileRgb(30, 22, 24), FileRgb(20, 4, 10)},
    {"GIRL B", FileRgb(22, 26, 30), FileRgb(4, 8, 20)},
    {"GIRL C", FileRgb(26, 30, 22), FileRgb(6, 16, 4)},
    {"GIRL D", FileRgb(30, 28, 18), FileRgb(18, 10, 2)},
    {"MONEY", FileRgb(28, 26, 10), FileRgb(10, 8, 0)},
    {"BUSINESS", FileRgb(20, 22, 26), FileRgb(4, 6, 12)},
    {"TOWERS", FileRgb(18, 16, 28), FileRgb(30, 30, 8)},
    // 8-13 stand for an attribute rising or falling but also for tiredness,
    // illness, a strange die and the takings of market halls: no word,
    // which would name the wrong thing for most of them.
    {nullptr, FileRgb(30, 16, 12), FileRgb(12, 2, 0)},
    {nullptr, FileRgb(14, 22, 30), FileRgb(0, 4, 14)},
    {nullptr, FileRgb(30, 18, 26), FileRgb(14, 2, 10)},
    {nullptr, FileRgb(24, 30, 16), FileRgb(6, 12, 2)},
    {nullptr, FileRgb(16, 28, 18), FileRgb(2, 12, 4)},
    {nullptr, FileRgb(26, 22, 16), FileRgb(10, 6, 2)},
};

// Slides from above the screen down to its place, then holds there.
Bytes EventPictureSequence(uint32_t n)
{
    // One image record per frame and no event codes; the list holds a single picture, hence index
    // 0 throughout.
    std::vector<FrameRecord> records;
    for (uint16_t f = 0; f < kEventPictureFrames; ++f) {
        const int from = -kEventPictureHeight;
        // Using f + 1 makes the last frame land exactly on kEventPictureY, while frame 0 is
        // already one step down. Multiplying before dividing keeps the rounding from adding up. If
        // the height were 100, the resting place 50 and the length 10 frames, y would run from
        // -100 + 150 * 1 / 10 = -85 to -100 + 150 * 10 / 10 = 50.
        const int y = from + (kEventPictureY - from) * (f + 1) / kEventPictureFrames;
        records.push_back(ImageRecord(f, 0, kEventPictureX, static_cast<int16_t>(y)));
    }
    return BuildSequence(kEventPictureFrames, {kEventPictureImages + n}, records);
}

} // namespace

// Paints picture n from its table row: background and inner frame first, then the mark, then the
// title. The number must lie between kFirstEventPicture and kLastEventPictureSequence, because the
// row is fetched without a range check.
Painter EventPicture(uint32_t n)
{
    const PICTURE& p = kPictures[n - kFirstEventPicture];
    Painter picture(kEventPictureWidth, kEventPictureHeight);
    picture.Panel(0, 0, kEventPictureWidth, kEventPictureHeight, p.fill, p.ink);
    picture.Frame(4, 4, kEventPictureWidth - 8, kEventPictureHeight - 8, ShadeColour(p.fill, 0.7));
    // The tests use the picture's number, not the table index: up to 4 a girl, 5 the coin,
    // everything above a triangle on a disc.
    if (n <= 4) {
        // A girl: her face and hair.
        picture.Disc(60, 62, 34, ShadeColour(p.ink, 1.6));
        // The face is smaller than the hair and set 4 pixels lower, so hair stays visible for 12
        // pixels above it, 8 at the sides and 4 below. It has to come after the hair and before
        // the eyes and mouth, which it would otherwise cover.
        picture.Disc(60, 66, 26, FileRgb(31, 26, 22));
        picture.Disc(50, 62, 3, p.ink);
        picture.Disc(70, 62, 3, p.ink);
        picture.Box(54, 76, 12, 2, FileRgb(24, 8, 10));
    } else if (n == 5) {
        // Money: a coin.
        picture.Disc(60, 60, 30, FileRgb(31, 25, 6));
        picture.Disc(60, 60, 24, FileRgb(28, 21, 4));
        // The text box runs from column 40 for 40 pixels, which centres the sign on the coin's
        // middle at column 60.
        picture.CentredText(40, 50, 40, "$", p.ink, true, 2);
    } else {
        // With a title the mark is centred on column 60, so its disc ends near column 90 and
        // leaves room for the text box from column 100.
        const double x = p.title != nullptr ? 60 : kEventPictureWidth / 2.0;
        picture.Disc(x, 60, 30, ShadeColour(p.fill, 0.8));
        picture.Triangle(x - 20, 76, x, 34, x + 20, 76, p.ink);
    }
    if (p.title != nullptr)
        picture.CentredText(100, 50, 130, p.title, p.ink, true, 2);
    return picture;
}

const char* EventLine(uint32_t characterId, uint32_t lineId)
{
    if (characterId < 4)
        return lineId == kWornOutLine ? "I am completely worn out. I must rest now." : nullptr;
    if (characterId < 8 && lineId >= kHeroineStopFirst && lineId < kHeroineStopFirst + std::size(kHeroineStopLines))
        return kHeroineStopLines[lineId - kHeroineStopFirst];
    return nullptr;
}

// Narrations start at entry 0 of pack 2. The badge events' texts use the same pack from entry 100,
// so this table must not grow past 100 entries.
bool AddEventContent(PackContent& content, std::string&)
{
    for (uint32_t e = 0; e < kEventNarrations; ++e)
        content.AddText(2, e, kNarrations[e], kTopic);
    // The last number is included. The same n goes into the picture id and the sequence entry, and
    // the events pack also holds the badge sequences from 100 on, so n has to stay below that.
    for (uint32_t n = kFirstEventPicture; n <= kLastEventPictureSequence; ++n) {
        content.Add(kSprite1, kEventPictureImages + n, EventPicture(n).RunLength(), kTopic);
        content.Add(kEvents, n, EventPictureSequence(n), kTopic);
    }
    return true;
}

} // namespace DataBuilder
