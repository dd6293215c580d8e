// "MiniGame.GRP" of the default data set, the helpers the mini-games'
// content shares, and the writer of the five packs.
#include "DataBuilder/MiniGameContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "MiniGames/MiniGame.h"

namespace DataBuilder {

namespace MiniGameArt {

void Put(MemberList& members, uint32_t index, std::vector<uint8_t> member)
{
    if (members.size() <= index)
        members.resize(index + 1);
    members[index] = std::move(member);
}

std::vector<uint8_t> Opaque(const Painter& p)
{
    return BuildOpaqueEntry(static_cast<uint16_t>(p.Width()), static_cast<uint16_t>(p.Height()), p.Pixels());
}

std::vector<uint8_t> Frames(const std::vector<uint32_t>& images, const std::vector<std::pair<int, int>>& offsets)
{
    // Each picture once in the sequence's list, however often it shows.
    std::vector<uint32_t> unique;
    std::vector<FrameRecord> records;
    for (size_t f = 0; f < images.size(); ++f) {
        auto at = std::find(unique.begin(), unique.end(), images[f]);
        if (at == unique.end())
            at = unique.insert(unique.end(), images[f]);
        const auto [x, y] = f < offsets.size() ? offsets[f] : std::pair{0, 0};
        records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(at - unique.begin()),
                                      static_cast<int16_t>(x), static_cast<int16_t>(y)));
    }
    return BuildSequence(static_cast<uint32_t>(images.size()), unique, records);
}

std::vector<uint8_t> Still(uint32_t image, uint32_t frames, int x, int y)
{
    std::vector<FrameRecord> records;
    for (uint32_t f = 0; f < frames; ++f)
        records.push_back(ImageRecord(static_cast<uint16_t>(f), 0, static_cast<int16_t>(x), static_cast<int16_t>(y)));
    return BuildSequence(frames, {image}, records);
}

uint32_t PictureRun::Add(const Painter& p)
{
    Put(members, next, p.RunLength());
    return next++;
}

namespace {

// Seven segments (a top, b top right, c bottom right, d bottom, e bottom
// left, f top left, g middle) of each digit.
constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void SevenSegment(Painter& p, int x, int y, int w, int h, int digit, uint16_t colour, int t)
{
    const uint8_t s = kSegments[digit % 10];
    const int mid = y + (h - t) / 2;
    if (s & 0x01) p.Box(x + t, y, w - 2 * t, t, colour);
    if (s & 0x02) p.Box(x + w - t, y + t, t, mid - y - t + 1, colour);
    if (s & 0x04) p.Box(x + w - t, mid + t, t, y + h - t - mid - t, colour);
    if (s & 0x08) p.Box(x + t, y + h - t, w - 2 * t, t, colour);
    if (s & 0x10) p.Box(x, mid + t, t, y + h - t - mid - t, colour);
    if (s & 0x20) p.Box(x, y + t, t, mid - y - t + 1, colour);
    if (s & 0x40) p.Box(x + t, mid, w - 2 * t, t, colour);
}

} // namespace

Painter SegmentDigit(int d, uint16_t colour)
{
    Painter p(20, 21);
    SevenSegment(p, 1, 1, 18, 19, d, kInk, 4);
    SevenSegment(p, 2, 2, 16, 17, d, colour, 2);
    return p;
}

Painter SegmentDigit(int d, uint16_t colour, int x, int y, int width, int height)
{
    Painter p(20, 21);
    SevenSegment(p, x + 1, y + 1, width - 1, height - 1, d, kInk, 2);
    SevenSegment(p, x, y, width - 1, height - 1, d, colour, 2);
    return p;
}

Painter Squeezed(const Painter& p, double share)
{
    Painter out(p.Width(), p.Height());
    const int w = std::max(1, static_cast<int>(std::lround(p.Width() * share)));
    const int left = (p.Width() - w) / 2;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < w; ++x)
            out.Set(left + x, y, p.At(std::min(p.Width() - 1, x * p.Width() / w), y));
    return out;
}

} // namespace MiniGameArt

using namespace MiniGameArt;

namespace {

const char* const kSeatNames[4] = {"P1", "P2", "P3", "P4"};
// The first row of the frame's digit glyphs in their pictures.
constexpr int kDigitGlyphTop = 5;

// The banners: a ribbon with its word, sliding in from the top, holding
// and sliding out below.
void AddBanner(MemberList& m, uint32_t sequence, uint32_t picture, const char* word, uint16_t colour)
{
    constexpr int kW = 420, kH = 110;
    Painter p(kW, kH);
    p.Panel(0, 10, kW, kH - 20, colour, kInk);
    p.Triangle(0, 10, 0, kH - 10, -30, kH / 2, colour);
    p.Frame(6, 16, kW - 12, kH - 32, kPaper);
    const int scale = 4;
    p.OutlinedText((kW - Painter::TextWidth(word, true, scale)) / 2, (kH - 16 * scale) / 2, word, kPaper, kInk, true,
                   scale);
    Put(m, picture, p.RunLength());
    std::vector<FrameRecord> records;
    constexpr int kFrames = 36, x = (640 - kW) / 2, restY = 160;
    for (int f = 0; f < kFrames; ++f) {
        const int y = f < 8 ? -kH + (restY + kH) * (f + 1) / 8 : f < 28 ? restY : restY + (480 - restY) * (f - 27) / 8;
        records.push_back(ImageRecord(static_cast<uint16_t>(f), 0, x, static_cast<int16_t>(y)));
    }
    Put(m, sequence, BuildSequence(kFrames, {picture}, records));
}

void AddResults(MemberList& m)
{
    for (int s = 0; s < 4; ++s) {
        const uint16_t c = kSeatColours[s];
        // The score box and the score stand on the plate's upper band: the
        // plate is drawn 3 rows below the score's digit pictures and 5
        // above its box, so the bar starts at the plate's top row and the
        // digits' glyphs start lower (kDigitGlyphTop). The bar leaves the
        // plate's last columns clear: an odd row's name tag stands at the
        // plate's width from where the row comes to rest, 16 pixels in from
        // where its plate is drawn.
        constexpr int kBar = 336;
        Painter plate(360, 60);
        plate.Panel(0, 0, kBar, 60, ShadeColour(c, 0.7), kInk);
        plate.Box(1, 1, kBar - 2, 25, ShadeColour(c, 0.35));
        plate.Text(kBar - 40, 38, kSeatNames[s], kPaper, true);
        Put(m, kMgResultPlates + s, plate.Keyed());
        Painter tag(90, 28);
        tag.Panel(0, 0, 90, 28, c, kPaper);
        tag.CentredText(0, 6, 90, std::string("SEAT ") + static_cast<char>('1' + s), kPaper, true);
        Put(m, kMgResultTags + s, tag.Keyed());
    }
    Painter box(72, 20);
    box.Panel(0, 0, 72, 20, FileRgb(3, 4, 10), kGold);
    box.CentredText(0, 2, 72, "SCORE", kGold, true);
    Put(m, kMgScoreBox, box.Keyed());
}

// Frame 0 asks the seat for a button; frames 1-7 fill up to "READY!". The
// box of the seat's count comes with the last, when the count shows in it.
void AddSeatPanels(MemberList& m)
{
    for (int s = 0; s < 4; ++s) {
        const uint16_t c = kSeatColours[s];
        for (int f = 0; f < kMgSeatFrameCount; ++f) {
            // 82 rows, the count's box hanging 2 below the panel: the
            // timer bar's frame runs below.
            Painter p(140, 82);
            p.Panel(0, 0, 140, 80, ShadeColour(c, 0.55), c);
            p.Text(6, 4, kSeatNames[s], kPaper, true);
            if (f == 0) {
                p.Text(56, 22, "PRESS", kPaper, true);
                p.Text(52, 38, "BUTTON", kPaper, true);
            } else {
                const int filled = 128 * f / (kMgSeatFrameCount - 1);
                p.Box(6, 24, filled, 24, ShadeColour(c, 1.4));
                p.CentredText(0, 28, 140, f == kMgSeatFrameCount - 1 ? "READY!" : "READY", kInk, true);
            }
            if (f == kMgSeatFrameCount - 1)
                p.Panel(16, 62, 52, 20, FileRgb(2, 3, 6), kGold);
            Put(m, kMgSeatFrames + kMgSeatFrameCount * s + f, p.Keyed());
        }
        Painter marker(28, 24);
        marker.Disc(14, 12, 11, kPaper);
        marker.Disc(14, 12, 9, c);
        marker.CentredText(0, 4, 28, "1", kPaper, true);
        Put(m, kMgMarkers + s, marker.Keyed());
    }
}

void AddBottom(MemberList& m)
{
    Painter panel(626, 135, FileRgb(2, 3, 9));
    panel.Frame(0, 0, 626, 135, FileRgb(10, 12, 22));
    Put(m, kMgBottomPanel, panel.RunLength());
    Painter strip(590, 34, FileRgb(6, 8, 16));
    strip.Frame(0, 0, 590, 34, FileRgb(12, 14, 24));
    Put(m, kMgPanelStrip, strip.Keyed());
    Painter separator(4, 60, FileRgb(18, 20, 28));
    Put(m, kMgSeparator, separator.Keyed());
    Painter frame(600, 16, FileRgb(2, 2, 4));
    frame.Frame(0, 0, 600, 16, FileRgb(20, 20, 24));
    Put(m, kMgTimerFrame, frame.Keyed());
    Painter fill(600, 14);
    for (int x = 0; x < 600; ++x)
        fill.Box(x, 2, 1, 12, FileRgb(31, 24 - 20 * x / 600, 2));
    Put(m, kMgTimerFill, fill.Keyed());
    for (int side = 0; side < 2; ++side) {
        Painter end(22, 50);
        end.Panel(0, 0, 22, 50, FileRgb(14, 14, 18), kPaper);
        end.Triangle(4, 30, 18, 30, 11, 40, side == 0 ? FileRgb(6, 24, 6) : FileRgb(28, 4, 4));
        end.Triangle(4, 46, 18, 46, 11, 36, side == 0 ? FileRgb(6, 24, 6) : FileRgb(28, 4, 4));
        Put(m, side == 0 ? kMgTimerLeftEnd : kMgTimerRightEnd, end.Keyed());
    }
}

void AddTransitions(MemberList& m)
{
    // The race: checkered tiles.
    for (int k = 0; k < 6; ++k) {
        Painter p(128, 64, FileRgb(2, 2, 2));
        const uint16_t light = ShadeColour(kSeatColours[k % 4], 1.5);
        for (int y = 0; y < 64; y += 16)
            for (int x = 0; x < 128; x += 16)
                if (((x + y) / 16 + k) % 2 == 0)
                    p.Box(x, y, 16, 16, light);
        Put(m, kMgRaceTiles + k, p.Keyed());
    }
    // The cards: a card back and four steps of it turning away.
    Painter card(45, 61);
    card.Panel(0, 0, 45, 61, FileRgb(5, 8, 22), kPaper);
    for (int y = 6; y < 56; y += 8)
        card.Box(6, y, 33, 3, FileRgb(12, 16, 28));
    Put(m, kMgCardTiles, card.Keyed());
    const double shares[4] = {0.75, 0.5, 0.25, 0.08};
    for (int k = 0; k < 4; ++k)
        Put(m, kMgCardTiles + 1 + k, Squeezed(card, shares[k]).Keyed());
    // The shooting gallery: target boards and, first and last, curtains.
    for (int k = 0; k < 4; ++k) {
        if (k < 2) {
            Painter p(200, 170);
            for (int r = 5; r >= 1; --r)
                p.Disc(100, 85, r * 16, r % 2 == k % 2 ? FileRgb(28, 4, 4) : kPaper);
            Put(m, kMgShootTiles + k, p.Keyed());
        } else {
            Painter p(260, 220, k == 2 ? FileRgb(20, 2, 6) : FileRgb(16, 2, 4));
            for (int x = 10; x < 260; x += 26)
                p.Box(x, 0, 6, 220, ShadeColour(FileRgb(20, 2, 6), 0.6));
            p.Box(0, 200, 260, 20, kGold);
            Put(m, kMgShootTiles + k, p.Keyed());
        }
    }
    // The lanes: blinds closing over the screen in nine frames.
    for (int k = 0; k < 9; ++k) {
        Painter p(640, 480);
        const int covered = 60 * (k + 1) / 9;
        for (int band = 0; band < 8; ++band) {
            p.Box(0, band * 60, 640, covered, FileRgb(3, 14, 16));
            if (covered > 4)
                p.Box(0, band * 60 + covered - 4, 640, 4, FileRgb(10, 26, 26));
        }
        Put(m, kMgCatchFrames + k, p.Keyed());
    }
}

} // namespace

MemberList MiniGameFrameMembers()
{
    MemberList m;
    AddBanner(m, kMgStartBanner, 94, "Go!", FileRgb(4, 20, 6));
    AddBanner(m, kMgFinishBanner, 95, "Finish!", FileRgb(24, 18, 2));
    AddBanner(m, kMgTimeUpBanner, 96, "Time up!", FileRgb(24, 4, 4));
    // The frame's digits show the seats' counts 60 rows below the top of
    // their panels and the scores 3 rows above the top of the results'
    // plates: the glyph keeps 5 clear rows above and 1 below.
    for (int d = 0; d < 10; ++d)
        Put(m, kMgDigits + d, SegmentDigit(d, kGold, 2, kDigitGlyphTop, 16, 15).Keyed());
    AddResults(m);
    AddSeatPanels(m);
    AddBottom(m);
    AddTransitions(m);
    return m;
}

bool WriteMiniGamePacks(const std::filesystem::path& folder, std::string& error)
{
    const struct {
        const char* name;
        MemberList (*members)();
    } packs[] = {{"MiniGame.GRP", MiniGameFrameMembers},
                 {"MGame00.GRP", ShootGameMembers},
                 {"MGame01.GRP", CatchGameMembers},
                 {"MGame02.GRP", RaceGameMembers},
                 {"MGame03.GRP", CardGameMembers}};
    for (const auto& pack : packs)
        if (!WriteBytes(folder / pack.name, BuildPack(pack.members(), PackForm::Extended, true), error))
            return false;
    return true;
}

} // namespace DataBuilder
