// "MGame03.GRP", the card-picking game: the table with its target slots
// and the seats' trays, 29 faces (each a letter of its own on a colour of
// its own) turning up from the card back, the seats' cursors at their own
// corner of a card and the cross of a wrong pick.
#include <cmath>
#include <string>

#include "DataBuilder/MiniGameContent.h"
#include "MiniGames/MemoryGame.h"

namespace DataBuilder {

using namespace MiniGameArt;

namespace {

constexpr int kCardW = 45, kCardH = 61;
// The turning pictures: two of the back, then two of each face.
constexpr uint32_t kTurningPictures = 100;
constexpr int kTrayX[4] = {27, 180, 328, 478};

Painter Table()
{
    Painter p(640, 480, FileRgb(3, 14, 7));
    p.Panel(238, 8, 170, 86, FileRgb(2, 9, 4), kGold);
    p.Text(170, 40, "PICK", kGold, true);
    p.Text(418, 40, "IN ORDER", kGold, true);
    for (int k = 0; k < kMemoryTargets; ++k)
        p.CentredText(251 + 48 * k, 84, kCardW, std::to_string(k + 1), kGold, true);
    for (const HelpWords& w : kCardHelp)
        p.Text(w.x, w.y, w.text, kInstructionInk, true);
    p.Panel(30, 100, 580, 166, FileRgb(2, 10, 5), FileRgb(8, 20, 10));
    for (int s = 0; s < 4; ++s) {
        // The seat's name on a tab of the tray's dark shade: a seat's colour
        // on the green table is too faint to read.
        const uint16_t shade = ShadeColour(kSeatColours[s], 0.4);
        p.Panel(kTrayX[s] - 6, 257, 30, 18, shade, kSeatColours[s]);
        p.Panel(kTrayX[s] - 6, 274, 154, 70, shade, kSeatColours[s]);
        p.Box(kTrayX[s] - 5, 274, 28, 1, shade);
        p.CentredText(kTrayX[s] - 6, 258, 30, std::string("P") + static_cast<char>('1' + s), kPaper, true);
    }
    return p;
}

Painter Back()
{
    Painter p(kCardW, kCardH);
    p.Panel(0, 0, kCardW, kCardH, FileRgb(22, 4, 6), kPaper);
    for (int y = 6; y < kCardH - 4; y += 8)
        for (int x = 6; x < kCardW - 4; x += 8)
            p.Disc(x + 2, y + 2, 2, FileRgb(28, 14, 14));
    return p;
}

// Face n (0-28): a letter or digit of its own on a colour of its own.
Painter Face(int n)
{
    const double hue = n * 6.2831853 / 29.0;
    const auto channel = [&](double shift) {
        return static_cast<int>(16 + 13 * std::cos(hue + shift));
    };
    const uint16_t colour = FileRgb(channel(0), channel(2.1), channel(4.2));
    Painter p(kCardW, kCardH);
    p.Panel(0, 0, kCardW, kCardH, kPaper, kInk);
    p.Panel(4, 4, kCardW - 8, kCardH - 8, colour, kInk);
    const std::string label(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ234"[n]);
    p.OutlinedText((kCardW - Painter::TextWidth(label, true, 2)) / 2, 14, label, kPaper, kInk, true, 2);
    return p;
}

// Seat s's corner of a card: the cursor stands at the card's place plus
// (-10, -10), (27, -10), (-10, 40) or (27, 40).
Painter Cursor(int s, bool bright)
{
    Painter p(28, 31);
    const uint16_t c = bright ? ShadeColour(kSeatColours[s], 1.3) : kSeatColours[s];
    // The card's corner inside the picture, and the way onto the card.
    const bool left = s % 2 == 0, top = s < 2;
    const int cornerX = left ? 10 : 18, cornerY = top ? 10 : 21;
    const int armX = left ? cornerX - 3 : cornerX - 15, armY = top ? cornerY - 3 : cornerY - 15;
    p.Box(armX, top ? cornerY - 3 : cornerY, 18, 3, c);  // along the card's top or bottom edge
    p.Box(left ? cornerX - 3 : cornerX, armY, 3, 18, c);  // along its left or right edge
    p.Text(left ? 0 : 20, top ? 0 : 15, std::string(1, static_cast<char>('1' + s)), c, true);
    return p;
}

} // namespace

MemberList CardGameMembers()
{
    MemberList m;
    Put(m, kMemoryBackground, Opaque(Table()));
    const Painter back = Back();
    Put(m, kMemoryCardBack, back.Keyed());
    Put(m, kTurningPictures, Squeezed(back, 0.6).RunLength());
    Put(m, kTurningPictures + 1, Squeezed(back, 0.2).RunLength());
    Put(m, kMemoryCardBack + 1, back.RunLength());  // the back as the sequences show it
    for (int n = 0; n < kMemoryFaces; ++n) {
        const uint32_t entry = static_cast<uint32_t>(kMemoryFirstFace + n);
        const Painter face = Face(n);
        Put(m, entry, face.Keyed());
        const uint32_t narrow = kTurningPictures + 2 + 3 * static_cast<uint32_t>(n);
        Put(m, narrow, Squeezed(face, 0.2).RunLength());
        Put(m, narrow + 1, Squeezed(face, 0.6).RunLength());
        Put(m, narrow + 2, face.RunLength());
        // Lifted 5 px while it turns, then down in its place.
        Put(m, entry + kMemoryFaceSequences,
            Frames({kMemoryCardBack + 1, kTurningPictures, kTurningPictures + 1, narrow, narrow + 1, narrow + 2},
                   {{0, 5}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 5}}));
    }
    for (int s = 0; s < 4; ++s) {
        const uint32_t dim = 200 + 2 * static_cast<uint32_t>(s);
        Put(m, dim, Cursor(s, false).RunLength());
        Put(m, dim + 1, Cursor(s, true).RunLength());
        Put(m, kMemoryCursors + s, Frames({dim, dim, dim, dim + 1, dim + 1, dim + 1}));
    }
    Painter cross(28, 31);
    for (int t = 0; t < 24; ++t) {
        cross.Box(2 + t, 3 + t, 4, 3, FileRgb(31, 2, 2));
        cross.Box(22 - t, 3 + t, 4, 3, FileRgb(31, 2, 2));
    }
    Put(m, 210, cross.RunLength());
    Put(m, kMemoryMiss, Frames({210, 210, 210, 210}));
    return m;
}

} // namespace DataBuilder
