#include "DataBuilder/EndingContent.h"

#include "DataBuilder/AlbumContent.h"
#include "DataBuilder/FrontContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "Shell/Ending.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "ending";
constexpr const char* kInterj = "interj.dat";
constexpr const char* kInterjPath = "interjpath.dat";
constexpr uint16_t kInk = kFrontInk;
constexpr uint16_t kDark = kFrontDark;
constexpr uint16_t kNight = FileRgb(2, 2, 8);
constexpr int kIntroHeight = 560;
constexpr int kTextWidth = 266, kTextHeight = 264;
// Tall enough that the fourth card, turned back at counter 1197, has gone
// before the scroll stops, also without a human winner, whose credits start
// at counter 0 with their top on the screen (they stop at height - 479).
constexpr int kCreditsHeight = 1760;
constexpr uint16_t kHeading = FileRgb(28, 22, 8);

std::string GirlName(int h)
{
    return kCharacterNames[4 + h];
}

// Her picture that rises through the screen at the start.
Painter Intro(int h)
{
    // Transparent around her (black shows through): run-length pictures
    // stay small that way.
    Painter p(640, kIntroHeight);
    for (int y = 0; y < kIntroHeight; y += 80)
        p.Box(200, y, 240, 2, ShadeColour(kHeroineColours[h], 0.4));
    DrawPerson(p, 320, 200, 220, kHeroineColours[h], true, 2);
    p.CentredText(0, 470, 640, GirlName(h), kInk, true, 3);
    return p;
}

// Every line of a text centred on a picture, from y down.
void Lines(Painter& p, int y, std::initializer_list<const char*> lines, uint16_t colour)
{
    for (const char* line : lines) {
        p.CentredText(0, y, p.Width(), line, colour, true);
        y += 22;
    }
}

// A heading and its lines, centred, from y down.
void Section(Painter& p, int y, const char* heading, std::initializer_list<const char*> lines)
{
    p.CentredText(0, y, p.Width(), heading, kHeading, true);
    Lines(p, y + 30, lines, kInk);
}

// The credits: the game's name on the first screen, a few words on the
// town and its people while the season cards come and go at the top left
// (the lines stay in the middle, clear of them), and the last words on the
// last screen, which stays when the scroll stops.
Painter Credits()
{
    Painter p(640, kCreditsHeight);
    p.CentredText(0, 200, 640, "TAVRIN VYN ORLA II", kInk, true, 2);
    p.CentredText(0, 244, 640, "A year in town", kHeading, true);
    Section(p, 520, "THE TOWN", {"Streets, plots and houses,", "the bank, the shops", "and the arcade"});
    Section(p, 720, "THE HEROINES",
            {kCharacterNames[4], kCharacterNames[5], kCharacterNames[6], kCharacterNames[7]});
    Section(p, 920, "THE BOYS", {kCharacterNames[0], kCharacterNames[1], kCharacterNames[2], kCharacterNames[3]});
    Section(p, 1120, "THE GAMES", {"The shooting gallery", "The falling rows", "The race", "The memory cards"});
    Lines(p, kCreditsHeight - 350,
          {"THE END", "", "Made with care for four seats", "and one heroine.", "", "Every picture,",
           "every tune and every word", "made for this game.", "", "Thank you for playing!"},
          kInk);
    return p;
}

void AddPictures(PackContent& content)
{
    for (int h = 0; h < 4; ++h) {
        content.Add(kInterj, 682 + h, Intro(h).RunLength(), kTopic);
        const uint16_t colour = kHeroineColours[h];
        Painter background(640, 480);
        background.Frame(10, 10, 620, 460, ShadeColour(colour, 0.6));
        DrawPerson(background, 180, 160, 200, colour, true, 2);
        // Her name under her, well inside the frame's foot (y 469).
        background.CentredText(20, 404, 320, GirlName(h), kInk, true, 2);
        content.Add(kInterj, 761 + 3 * h, background.RunLength(), kTopic);
        // The closing texts: her words with room below them, so that the
        // rows the rising text leaves behind are the plain ground.
        const uint16_t paper = ShadeColour(colour, 0.2);
        Painter won(kTextWidth, kTextHeight, paper);
        Lines(won, 20, {"You stayed with me", "the whole year long.", "", "I choose you.", "", "Let us walk on",
                        "together from now on."},
              kInk);
        content.Add(kInterj, 762 + 3 * h, won.RunLength(), kTopic);
        Painter other(kTextWidth, kTextHeight, paper);
        Lines(other, 20, {"The year is over.", "", "Thank you all", "for the days we had.", "", "Maybe one day",
                          "we meet again."},
              kInk);
        content.Add(kInterj, 763 + 3 * h, other.RunLength(), kTopic);
        Painter end(640, 480);
        end.Frame(20, 20, 600, 440, ShadeColour(colour, 0.6));
        DrawPerson(end, 260, 160, 200, colour, true, 2);
        // Whichever boy won her: his shadow beside her, of no one boy's
        // look (the figure of nobody, all in one dark shade of her colour).
        const uint16_t shadow = ShadeColour(colour, 0.3);
        Painter boy(140, 200);
        DrawPerson(boy, 70, 0, 194, shadow, false, 2);
        for (int y = 0; y < boy.Height(); ++y)
            for (int x = 0; x < boy.Width(); ++x)
                if (boy.At(x, y) != kFileWhite)
                    end.Set(310 + x, 166 + y, shadow);
        // The caption's two lines stand apart, between the figures (to
        // y 360) and well above the frame's foot (y 459).
        end.CentredText(0, 376, 640, GirlName(h) + ": together", kInk, true, 2);
        end.CentredText(0, 418, 640, "at the end of the year", kInk, true);
        content.Add(kInterj, 775 + h, end.RunLength(), kTopic);
    }
    Painter overlay(kTextWidth, 40, kNight);
    overlay.Box(0, 36, kTextWidth, 4, FileRgb(20, 16, 6));
    content.Add(kInterj, 773, overlay.RunLength(), kTopic);
    content.Add(kInterj, 774, Credits().RunLength(), kTopic);
}

void AddAnimations(PackContent& content)
{
    uint32_t image = kEndingImages;
    // The opening: the words fade in over black, in the screen's middle.
    const uint32_t words = image++;
    Painter title(400, 60, kNight);
    title.CentredText(0, 14, 400, "A year has passed...", kInk, true, 2);
    content.Add(kInterj, words, title.RunLength(), kTopic);
    std::vector<FrameRecord> opening;
    constexpr uint16_t kOpeningFrames = 40;
    for (uint16_t f = 0; f < kOpeningFrames; ++f)
        opening.push_back(ImageRecord(f, 0, 120, static_cast<int16_t>(260 - f)));
    content.Add(kInterjPath, 52, BuildSequence(kOpeningFrames, {words}, opening), kTopic);
    // The frame: a border that grows in over the winner's scene (drawn on
    // the screen each frame, so each picture covers the one before).
    std::vector<uint32_t> borders;
    constexpr int kBorderSteps = 5;
    for (int k = 1; k <= kBorderSteps; ++k) {
        Painter frame(640, 480);
        for (int i = 0; i < 5 * k; ++i)
            frame.Frame(i, i, 640 - 2 * i, 480 - 2 * i, i % 6 < 3 ? FileRgb(20, 14, 4) : FileRgb(10, 6, 2));
        borders.push_back(image);
        content.Add(kInterj, image++, frame.RunLength(), kTopic);
    }
    std::vector<FrameRecord> closing;
    constexpr uint16_t kFrameFrames = 20;
    for (uint16_t f = 0; f < kFrameFrames; ++f)
        closing.push_back(ImageRecord(f, static_cast<uint16_t>(f * kBorderSteps / kFrameFrames)));
    content.Add(kInterjPath, 53, BuildSequence(kFrameFrames, borders, closing), kTopic);
    // The heroine with the boy of each seat (numbered below the cards: a
    // number given twice is an error of the content).
    for (int h = 0; h < 4; ++h)
        for (int s = 0; s < 4; ++s) {
            const uint32_t scene = image++;
            Painter p(300, 260);
            DrawPerson(p, 90, 0, 200, kHeroineColours[h], true, 2);
            DrawPerson(p, 210, 6, 194, kSeatColours[s], false, 2);
            p.CentredText(0, 224, 300, GirlName(h) + " and " + kCharacterNames[s], kInk, true, 2);
            content.Add(kInterj, scene, p.RunLength(), kTopic);
            std::vector<FrameRecord> records;
            constexpr uint16_t kFrames = 24;
            for (uint16_t f = 0; f < kFrames; ++f)
                records.push_back(ImageRecord(f, 0, 170, 100));
            content.Add(kInterjPath, 54 + 4 * h + s, BuildSequence(kFrames, {scene}, records), kTopic);
        }
    // The credits' animations: a small card rising in beside the credits,
    // one for each season of the year with her: a date picture of it in
    // small and the season named.
    constexpr const char* kSeasons[4] = {"in spring", "in summer", "in autumn", "in winter"};
    constexpr int kSeasonFirstPicture[4] = {0, 4, 10, 15};
    for (int h = 0; h < 4; ++h)
        for (int k = 0; k < 4; ++k) {
            const uint32_t card = CreditCardImage(h, k);
            Painter p(160, 60, FileRgb(6, 6, 16));
            p.Paste(Resampled(DateScene(h, kSeasonFirstPicture[k]), 64, 48), 6, 6);
            p.Frame(0, 0, 160, 60, FileRgb(24, 20, 8));
            p.Frame(5, 5, 66, 50, FileRgb(24, 20, 8));
            p.CentredText(72, 12, 88, GirlName(h), kInk, true);
            p.CentredText(72, 32, 88, kSeasons[k], FileRgb(26, 26, 28));
            content.Add(kInterj, card, p.RunLength(), kTopic);
            std::vector<FrameRecord> records;
            constexpr uint16_t kFrames = 16;
            for (uint16_t f = 0; f < kFrames; ++f)
                records.push_back(ImageRecord(f, 0, static_cast<int16_t>(-160 + 11 * f), 40));
            content.Add(kInterjPath, 70 + 4 * h + k, BuildSequence(kFrames, {card}, records), kTopic);
        }
}

} // namespace

bool AddEndingContent(PackContent& content, std::string&)
{
    AddPictures(content);
    AddAnimations(content);
    // Where the ending waits for a button; the front end answers to every
    // device, the arrows' Delete and Page Down among them.
    content.AddText(0, kEndingHelpLine, "Button 1 or 2 (Delete, Page Down): go on", kTopic);
    return true;
}

} // namespace DataBuilder
