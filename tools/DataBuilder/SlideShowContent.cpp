// The slide show's members of the default data set: its background
// (picture 461), a band of lights running along its top (sequence 36) and
// twelve pages that tell the rules, one after another (sequences 40-51),
// each standing about five seconds.
#include "DataBuilder/SlideShowContent.h"

#include <cstdio>
#include <sstream>

#include "DataBuilder/FrontContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "slide show";
constexpr const char* kInterj = "interj.dat";
constexpr const char* kInterjPath = "interjpath.dat";
constexpr uint16_t kInk = kFrontInk;
constexpr uint16_t kDark = kFrontDark;
constexpr int kPageWidth = 400, kPageHeight = 200;
constexpr int kBandHeight = 40;
constexpr int kWrapColumns = 46;

// The strings are literals, so a page holds only pointers and nothing has to be freed.
struct RulePage {
    const char* title;
    const char* text;
};
// The array takes its size from kSlideShowPageCount. A row too many does not compile, but a row
// too few leaves null pointers that Wrapped would read, so change the count and the rows together.
constexpr RulePage kRules[kSlideShowPageCount] = {
    {"The game", "Four boys court one heroine through a year of game days. Each seat is played at the keys, "
                 "the mouse, a pad, or by the computer."},
    {"Your turn", "Roll the dice and walk your figure along the roads. Where it stops decides what happens."},
    {"Lots", "Buy a free lot beside the road and put a house or a building (offices, a hall, a tower) on "
             "it. Whoever stops beside it pays you a fee."},
    {"Money", "Keep cash in hand and savings in the bank, where they earn interest. Prices rise a little "
              "every week."},
    {"The bank", "Stop at a bank to move money between your cash and your account."},
    {"Attributes", "Six attributes grow with activities, events and dates: Power, Wits, Charm, Art, "
                   "Luck and Nerve."},
    {"Tools", "Tools help you or hinder the others: use them on the board or on another player."},
    {"Events", "Road marks bring random events, and some of them stay on a player for a few rounds."},
    {"Mini-games", "Now and then all four seats play a mini-game; the winners earn tool points."},
    {"The heroine", "Meet her on the board and win her affection with gifts and good answers."},
    {"Weekends", "Every Sunday brings the week's report. Later weekends bring a date contest: its winner "
                 "spends the date with her."},
    {"The ending", "When the days run out, money, attributes and her affection decide who wins her. The "
                   "dates seen fill the album."},
};

// The text broken into lines of at most kWrapColumns characters.
std::vector<std::string> Wrapped(const char* text)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        // The 1 is the space before the next word. "Stop at a bank to move money between your" has
        // 41 characters, and "cash" makes it 46, which still fits; "and" would make 50, so it
        // opens the next line. A word longer than the limit is not cut but gets a line of its own.
        if (!line.empty() && line.size() + 1 + word.size() > kWrapColumns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The loop stores a line only when the next word overflows it, so the last one is still
    // pending here. A text without words gives no lines.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

bool AddSlideShowContent(PackContent& content, std::string&)
{
    Painter bg = FrontBackdrop(FileRgb(3, 5, 14), FileRgb(10, 4, 14));
    bg.OutlinedText(24, 70, "HOW TO PLAY", kInk, kDark, true, 2);
    bg.Text(24, 420, "Any button goes back to the title", FileRgb(24, 24, 28));
    content.Add(kInterj, 461, BuildOpaqueEntry(640, 480, bg.Pixels()), kTopic);

    // Picture numbers are handed out in the order of the code below: 2100 the strip, 2101 the
    // light, 2102 the sheet and 2103-2114 the pages' words. A picture added in between shifts all
    // later numbers.
    uint32_t image = kSlideShowImages;
    // The band: one strip, a light that runs along it.
    const uint32_t strip = image++;
    const uint32_t light = image++;
    content.Add(kInterj, strip, BuildOpaqueEntry(640, kBandHeight, Painter(640, kBandHeight, FileRgb(4, 4, 12)).Pixels()),
                kTopic);
    Painter lamp(24, 24);
    lamp.Disc(11.5, 11.5, 10, FileRgb(31, 28, 10));
    content.Add(kInterj, light, lamp.RunLength(), kTopic);
    std::vector<FrameRecord> band;
    constexpr int kBandFrames = 16;
    // The light moves 40 pixels a frame, from x 8 on frame 0 to x 608 on frame 15. Being 24 wide
    // it ends at 632, inside the strip's 640, and more frames would carry it past the edge.
    for (uint16_t f = 0; f < kBandFrames; ++f) {
        // The second argument is a place in the sequence's picture list, not a picture number: 0
        // is the strip and 1 the light.
        band.push_back(ImageRecord(f, 0));
        band.push_back(ImageRecord(f, 1, static_cast<int16_t>(8 + 40 * f), 8));
    }
    content.Add(kInterjPath, 36, BuildSequence(kBandFrames, {strip, light}, band), kTopic);

    // The pages: one plain sheet under each page's words.
    const uint32_t sheet = image++;
    Painter blank(kPageWidth, kPageHeight, FileRgb(28, 27, 22));
    blank.Frame(0, 0, kPageWidth, kPageHeight, FileRgb(12, 8, 4));
    content.Add(kInterj, sheet, BuildOpaqueEntry(kPageWidth, kPageHeight, blank.Pixels()), kTopic);
    for (uint32_t page = 0; page < kSlideShowPageCount; ++page) {
        Painter words(kPageWidth, kPageHeight);
        words.Text(16, 12, kRules[page].title, FileRgb(12, 4, 16), true, 2);
        // Lines stand at y 60, 80, 100 and so on, and the page number at y 176. A sixth line, at y
        // 160, is therefore the last that starts above the number.
        int y = 60;
        for (const std::string& line : Wrapped(kRules[page].text)) {
            words.Text(16, y, line, FileRgb(2, 2, 8));
            y += 20;
        }
        char number[16];
        std::snprintf(number, sizeof number, "%u / %u", page + 1, kSlideShowPageCount);
        words.Text(kPageWidth - 70, kPageHeight - 24, number, FileRgb(12, 8, 4));
        const uint32_t text = image++;
        content.Add(kInterj, text, words.RunLength(), kTopic);
        std::vector<FrameRecord> records;
        // Both pictures are recorded anew for every frame and at the same place, so the page
        // stands still: 150 frames make 300 records.
        for (uint16_t f = 0; f < kSlideShowPageFrames; ++f) {
            records.push_back(ImageRecord(f, 0));
            records.push_back(ImageRecord(f, 1));
        }
        content.Add(kInterjPath, 40 + page, BuildSequence(kSlideShowPageFrames, {sheet, text}, records), kTopic);
    }
    return true;
}

} // namespace DataBuilder
