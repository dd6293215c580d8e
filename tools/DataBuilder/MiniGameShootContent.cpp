// "MGame00.GRP", the shooting gallery: the booth, each seat's shooter
// (walking, firing over 18 frames with the shot leaving at frame 15,
// reloading), the shot, targets showing their points (kind 1 a bomb that
// costs three), their hits and the points popping up.
#include <string>

#include "DataBuilder/MiniGameContent.h"
#include "MiniGames/ShootGame.h"

namespace DataBuilder {

using namespace MiniGameArt;

namespace {

// The pictures the sequences show, from this entry up.
constexpr uint32_t kFirstPicture = 200;

Painter Booth()
{
    Painter p(640, 480, FileRgb(10, 18, 28));
    for (int y = 0; y < 240; ++y)
        p.Box(0, y, 640, 1, FileRgb(10 + y / 24, 18 + y / 30, 28));
    for (int x = 0; x < 640; x += 80)
        p.Box(x, 0, 40, 26, x % 160 == 0 ? FileRgb(26, 4, 4) : kPaper);  // the awning
    p.Box(0, 26, 640, 4, kGold);
    p.Box(0, 30, 640, 22, FileRgb(4, 6, 12));  // the valance the instructions stand on
    p.Box(0, 52, 640, 2, kGold);
    p.Box(0, 250, 640, 50, FileRgb(16, 9, 4));  // the counter
    p.Box(0, 250, 640, 4, FileRgb(24, 16, 8));
    p.Box(0, 300, 640, 180, FileRgb(8, 5, 3));
    p.CentredText(0, 33, 640, "SHOOTING GALLERY   Button 1: fire   LEFT / RIGHT: walk", kInstructionInk, true);
    return p;
}

// A shooter: head, body in the seat colour, the gun up at x 54 (its
// muzzle 8 px above the sprite's place), legs apart by step.
Painter Shooter(int seat, int step, int gun, bool flash)
{
    const uint16_t c = kSeatColours[seat];
    Painter p(108, 140);
    const int top = 8 + gun;
    p.Box(52, top, 5, 46, FileRgb(6, 6, 8));  // the barrel
    if (flash) {
        p.Disc(54, 6, 7, FileRgb(31, 28, 6));
        p.Disc(54, 6, 4, kPaper);
    }
    p.Disc(54, 64, 14, FileRgb(29, 22, 17));
    p.Box(34, 80, 40, 34, c);
    p.Box(40, 70 + gun / 2, 30, 8, ShadeColour(c, 0.7));  // the arms at the gun
    p.Box(38 + step, 114, 10, 24, ShadeColour(c, 0.5));
    p.Box(60 - step, 114, 10, 24, ShadeColour(c, 0.5));
    p.CentredText(34, 88, 40, std::string("P") + static_cast<char>('1' + seat), kPaper, true);
    return p;
}

void AddShooters(MemberList& m, PictureRun& pics)
{
    for (int s = 0; s < 4; ++s) {
        const int32_t base = kShooterSequences + 4 * s;
        // Fire: the gun rises over 15 frames, frame 15 flashes.
        std::vector<uint32_t> fire;
        for (int f = 0; f < 18; ++f)
            fire.push_back(pics.Add(Shooter(s, 0, f < 15 ? -f / 3 : 0, f == 15 || f == 16)));
        Put(m, base + 0, Frames(fire, std::vector<std::pair<int, int>>(fire.size(), {0, -8})));
        std::vector<uint32_t> reload;
        for (int f = 0; f < 8; ++f)
            reload.push_back(pics.Add(Shooter(s, 0, f < 4 ? 6 * f : 6 * (8 - f), false)));
        Put(m, base + 1, Frames(reload, std::vector<std::pair<int, int>>(reload.size(), {0, -8})));
        for (int lowered = 0; lowered < 2; ++lowered) {
            std::vector<uint32_t> walk;
            for (int f = 0; f < 4; ++f)
                walk.push_back(pics.Add(Shooter(s, f % 2 == 0 ? 0 : 6, lowered * 20, false)));
            Put(m, base + 2 + lowered, Frames(walk, std::vector<std::pair<int, int>>(walk.size(), {0, -8})));
        }
    }
    Painter shot(8, 14);
    shot.Box(2, 0, 4, 14, FileRgb(31, 28, 6));
    shot.Box(1, 0, 6, 4, kPaper);
    const uint32_t cork = pics.Add(shot);
    Put(m, kShotSequence, Still(cork, 2, -4, -14));
}

// A target board on a stick: the board's middle at (25, 66) for the small
// kinds, (28, 64) for the big ones, its points written on it.
Painter Target(uint8_t kind, int crack)
{
    Painter p(56, 110);
    const bool big = kind == 6 || kind == 7;
    const int cx = big ? 28 : 25, cy = big ? 64 : 66;
    p.Box(cx - 2, cy, 4, 110 - cy, FileRgb(14, 8, 3));
    std::string label;
    uint16_t face = kPaper, ink = kInk;
    switch (kind) {
    case 1: label = "-3"; face = FileRgb(3, 3, 3); ink = FileRgb(31, 6, 6); break;
    case 2: label = "1"; face = FileRgb(6, 20, 28); break;
    case 4: label = "2"; face = FileRgb(8, 26, 8); break;
    case 5: label = "3"; face = FileRgb(30, 14, 2); break;
    default: label = "6"; face = kGold; break;
    }
    const int r = big ? 22 : 17;
    if (kind == 7) {
        p.Triangle(cx, cy - r - 4, cx - r, cy + r - 4, cx + r, cy + r - 4, face);
        p.Triangle(cx, cy + r + 4, cx - r, cy - r + 8, cx + r, cy - r + 8, face);
    } else {
        p.Disc(cx, cy, r, ink);
        p.Disc(cx, cy, r - 3, face);
    }
    if (kind == 1)
        p.Box(cx - 2, cy - r - 6, 4, 8, FileRgb(31, 20, 4));  // the fuse
    p.CentredText(cx - r, cy - 8, 2 * r, label, ink, true);
    for (int k = 0; k < crack; ++k)
        p.Box(cx - r + k * 9, cy - r, 2, 2 * r, kPaper);
    return p;
}

void AddTargets(MemberList& m, PictureRun& pics)
{
    struct KIND {
        uint8_t kind;
        int32_t rise, after, hit, popup;
        bool leaves;
    };
    const KIND kinds[] = {{1, 177, 191, 176, 195, false}, {2, 183, 194, 182, 196, false},
                          {4, 181, 193, 179, 198, false}, {5, 180, 192, 178, 197, false},
                          {6, 184, 185, 186, 199, true},  {7, 187, 188, 189, 199, true}};
    for (const KIND& k : kinds) {
        const uint32_t whole = pics.Add(Target(k.kind, 0));
        std::vector<std::pair<int, int>> up, down;
        for (int f = 0; f < 8; ++f) {
            up.emplace_back(0, 80 - 10 * (f + 1));
            down.emplace_back(0, 10 * (f + 1));
        }
        Put(m, k.rise, Frames(std::vector<uint32_t>(8, whole), up));
        if (k.leaves)
            Put(m, k.after, Frames(std::vector<uint32_t>(8, whole), down));
        else
            Put(m, k.after, Frames(std::vector<uint32_t>(4, whole), {{0, 0}, {1, 0}, {0, 0}, {-1, 0}}));
        // The hit: the board breaking up, carried on by the shot (small
        // kinds) or bursting where it stood (big ones).
        std::vector<uint32_t> broken;
        for (int f = 0; f < (k.leaves ? 10 : 4); ++f)
            broken.push_back(pics.Add(Target(k.kind, 1 + f % 4)));
        // The shot stands near the board's top left after a hit.
        Put(m, k.hit, Frames(broken));
    }
    const struct {
        int32_t sequence;
        const char* text;
        uint16_t colour;
    } pops[] = {{195, "-3", FileRgb(31, 6, 6)}, {196, "+1", FileRgb(8, 22, 31)}, {197, "+3", FileRgb(31, 18, 4)},
                {198, "+2", FileRgb(10, 30, 10)}, {199, "+6", kGold}};
    for (const auto& pop : pops) {
        Painter p(40, 20);
        p.OutlinedText((40 - Painter::TextWidth(pop.text, true)) / 2, 2, pop.text, pop.colour, kInk, true);
        Put(m, pop.sequence, Still(pics.Add(p), 1, -20, 0));
    }
}

} // namespace

MemberList ShootGameMembers()
{
    MemberList m;
    Put(m, kShootBackground, Opaque(Booth()));
    PictureRun pics{m, kFirstPicture};
    AddShooters(m, pics);
    AddTargets(m, pics);
    return m;
}

} // namespace DataBuilder
