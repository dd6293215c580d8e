// What a turn on the board shows in the default data set: every figure of
// the eight characters (a colour each: standing, idle and pose loops, and
// two-cell walk cycles), the money effects, the two dice tumbling to their
// faces and the road items' sparkles.
#include "DataBuilder/TurnContent.h"

#include <array>
#include <cmath>
#include <string>

#include "DataBuilder/MapContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"
#include "Players/FrameTables.h"

namespace DataBuilder {

namespace {

// Paints small pictures in code and adds them to the caller's PackContent together with the frame
// sequences that play them. Each group works alike: pictures go in under consecutive numbers, a
// list of those numbers is handed to BuildSequence, and the frame records name a picture by its
// position in that list, not by its number. AddTurnContent runs the groups one after another; they
// share nothing but the content and the number ranges below, which must not overlap.
constexpr const char* kTopic = "turn on the board";
constexpr const char* kAnime = "VynAnime.dat";
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kInterface = "VynInterface.Dat";
constexpr const char* kTools = "VynTools.dat";

// Pictures of "Vynsprite1.dat".
constexpr uint32_t kFigurePictures = 3200;  // 12 per character: 3 poses x 4 directions
// The eight characters take 3200 to 3295. A ninth would take 3296 to 3307 and run into the coins.
constexpr uint32_t kCoinPictures = 3300;    // 4
constexpr uint32_t kDiePictures = 3310;     // faces 1-6
constexpr uint32_t kSparklePictures = 3320; // 4 gold, 4 grey

// Indexed by character: 0 to 3 are the boys, 4 to 7 the girls.
constexpr std::array<uint16_t, 8> kShirts = {FileRgb(4, 12, 28),  FileRgb(26, 6, 5),  FileRgb(24, 20, 3),
                                             FileRgb(6, 20, 8),   FileRgb(30, 12, 22), FileRgb(20, 8, 28),
                                             FileRgb(4, 24, 26),  FileRgb(31, 18, 4)};

} // namespace

Painter FigurePicture(int direction, int pose, uint16_t shirt, bool girl)
{
    Painter p(24, 48);
    // Directions 0 and 2 show the back, 1 and 3 the face. The picture depends on nothing else in
    // the direction, so the two of a pair look the same.
    const bool back = direction == 0 || direction == 2;
    const uint16_t skin = FileRgb(31, 24, 18), hair = girl ? FileRgb(20, 10, 3) : FileRgb(10, 6, 2);
    // Half the spread moves each leg: pose 0 has them at x 8 and 12, pose 1 apart at 6 and 14,
    // pose 2 both at 10, one over the other. Legs are painted before the body, so their tops meet
    // it without a gap.
    const int spread = pose == 0 ? 0 : pose == 1 ? 4 : -4;
    p.Box(8 - spread / 2, 34, 4, 13, girl ? skin : FileRgb(6, 6, 10));
    p.Box(12 + spread / 2, 34, 4, 13, girl ? skin : FileRgb(6, 6, 10));
    p.Panel(5, 18, 14, 18, shirt, ShadeColour(shirt, 0.55));
    if (girl)
        p.Triangle(3, 36, 21, 36, 12, 24, ShadeColour(shirt, 0.8));
    p.Box(3, 20 + (pose == 1 ? 2 : 0), 3, 12, skin);
    p.Box(18, 20 + (pose == 2 ? 2 : 0), 3, 12, skin);
    // The long hair goes on before the head, so that it shows only around the face; the fringe and
    // eyes follow the head, which would cover them.
    if (girl)
        p.Box(4, 6, 16, 16, hair);
    p.Disc(12, 10, 8, back ? hair : skin);
    if (!back) {
        p.Box(5, 2, 14, 5, hair);
        p.Set(9, 10, FileRgb(2, 2, 2));
        p.Set(15, 10, FileRgb(2, 2, 2));
    }
    return p;
}

namespace {

bool IsMovingAction(uint32_t action)
{
    return action >= 18 && action <= 25;
}

// A loop of a standing action: the idle action waves, joy hops, the
// others stand (or sway). Each run ends, so that its end is reported.
Bytes StandingLoop(uint32_t first, uint32_t action)
{
    std::vector<FrameRecord> records;
    const uint32_t frames = action == 1 ? 12 : 8;
    for (uint32_t f = 0; f < frames; ++f) {
        uint16_t picture = 0;
        int16_t lift = 0;
        // The idle action changes between the two step pictures every 3 frames. Joy keeps the
        // standing picture and lifts it by 0, 2, 4, 6, 8, 6, 4, 2 pixels, so the next run starts
        // from the ground again. Action 0 stays still, and the rest change between standing and
        // the first step after 4 frames.
        if (action == 1)
            picture = static_cast<uint16_t>(1 + f / 3 % 2);
        else if (action == 2)
            lift = static_cast<int16_t>(f < 4 ? -2 * static_cast<int>(f) : -2 * static_cast<int>(8 - f));
        else if (action != 0)
            picture = static_cast<uint16_t>(f / 4 % 2 == 0 ? 0 : 1);
        // The picture is 0 to 2, a place in the list given to BuildSequence below. A negative lift
        // moves the figure up.
        records.push_back(ImageRecord(static_cast<uint16_t>(f), picture, 28, static_cast<int16_t>(-28 + lift)));
    }
    return BuildSequence(frames, {first, first + 1, first + 2}, records);
}

void AddCharacter(PackContent& content, uint32_t id, const uint32_t* actions, const uint32_t* firstIds, int count)
{
    // Pictures are numbered by character, direction and pose: character 5 starts at 3260, and its
    // direction 2 in pose 1 is 3267. The id must be below 8, the size of kShirts.
    const uint32_t pictures = kFigurePictures + 12 * id;
    for (int d = 0; d < 4; ++d)
        for (int pose = 0; pose < 3; ++pose)
            content.Add(kSprite1, pictures + 3 * static_cast<uint32_t>(d) + static_cast<uint32_t>(pose),
                        FigurePicture(d, pose, kShirts[id], id >= 4).RunLength(), kTopic);
    // actions and firstIds run side by side, count entries each, and every action takes four
    // sequence numbers in a row, one for each direction. Boy A's pictures are added above even
    // though some of his sequences are skipped here.
    for (int i = 0; i < count; ++i)
        for (int d = 0; d < 4; ++d) {
            const uint32_t sequence = firstIds[i] + static_cast<uint32_t>(d);
            // Boy A's standing and walking come with the board's objects.
            if (id == 0 && sequence >= kBoyStanding && sequence < kBoyWalking + 4)
                continue;
            const uint32_t first = pictures + 3 * static_cast<uint32_t>(d);
            content.Add(kAnime, sequence, IsMovingAction(actions[i]) ? WalkCycle(first, d) : StandingLoop(first, actions[i]),
                        kTopic);
        }
}

void AddFigures(PackContent& content)
{
    uint32_t actions[24], firstIds[24];
    for (uint32_t boy = 0; boy < 4; ++boy) {
        for (uint32_t a = 0; a < 24; ++a) {
            actions[a] = a;
            // A boy's sequence numbers are his own base plus an offset common to all boys; the
            // girls' are read straight from a table, for seven actions.
            firstIds[a] = kBoyFrameBases[boy] + kBoyActionOffsets[a];
        }
        AddCharacter(content, boy, actions, firstIds, 24);
    }
    for (uint32_t girl = 0; girl < 4; ++girl)
        AddCharacter(content, 4 + girl, kHeroineActions, kHeroineFirstIds[girl], 7);
}

// The money effects 96-99 (growing amounts): coins rising off the cell.
void AddMoneyEffects(PackContent& content)
{
    for (uint32_t k = 0; k < 4; ++k) {
        Painter coin(16, 16);
        coin.Disc(7.5, 7.5, 7, FileRgb(31, 26, 4));
        coin.Disc(7.5, 7.5, 4.5, FileRgb(26, 20, 2));
        coin.Box(7, 4 + static_cast<int>(k % 2), 2, 7, FileRgb(31, 30, 16));
        content.Add(kSprite1, kCoinPictures + k, coin.RunLength(), kTopic);
    }
    // Effect 96 + s throws 1 + s coins.
    for (uint32_t s = 0; s < 4; ++s) {
        std::vector<FrameRecord> records;
        const uint32_t coins = 1 + s;
        for (uint16_t f = 0; f < 12; ++f)
            for (uint32_t c = 0; c < coins; ++c)
                records.push_back(ImageRecord(f, static_cast<uint16_t>((f + c) % 4),
                                              static_cast<int16_t>(24 + 10 * static_cast<int>(c) - 5 * static_cast<int>(coins)),
                                              static_cast<int16_t>(-20 - 3 * f - 6 * static_cast<int>(c % 2))));
        content.Add(kAnime, 96 + s,
                    BuildSequence(12, {kCoinPictures, kCoinPictures + 1, kCoinPictures + 2, kCoinPictures + 3}, records),
                    kTopic);
    }
}

Painter DieFace(int face)
{
    Painter p(34, 34);
    p.Panel(1, 1, 32, 32, FileRgb(30, 30, 29), FileRgb(6, 6, 8));
    // Pips on a 3 x 3 grid, by face.
    static constexpr std::array<uint16_t, 7> kPips = {0, 0x010, 0x101, 0x111, 0x145, 0x155, 0x16D};
    // Bit i stands for column i % 3 and row i / 3. Face 1 has only bit 4, the middle pip. Entry 0
    // is there so that the face itself can be the index.
    for (int i = 0; i < 9; ++i)
        if ((kPips[static_cast<size_t>(face)] >> i & 1) != 0)
            p.Disc(8.5 + 8 * (i % 3), 8.5 + 8 * (i / 3), 2.6, face == 1 ? FileRgb(26, 2, 2) : FileRgb(3, 3, 5));
    return p;
}

// The dice: 48-53 the first die landing on faces 1-6, 54-59 the second;
// each tumbles along an arc through the other faces to its own.
void AddDice(PackContent& content)
{
    std::vector<uint32_t> faces;
    for (int f = 1; f <= 6; ++f) {
        content.Add(kSprite1, kDiePictures + static_cast<uint32_t>(f - 1), DieFace(f).RunLength(), kTopic);
        faces.push_back(kDiePictures + static_cast<uint32_t>(f - 1));
    }
    constexpr uint16_t kFrames = 18;
    for (uint32_t die = 0; die < 2; ++die)
        for (uint32_t face = 1; face <= 6; ++face) {
            std::vector<FrameRecord> records;
            for (uint16_t f = 0; f < kFrames; ++f) {
                const bool landed = f >= kFrames - 4;
                // Until frame 14 the picture moves on by two each frame: for the first die and
                // face 1 the positions go 1, 3, 5 and round again, then 0 on landing. Adding die
                // keeps two dice with the same result from showing the same face while they
                // tumble.
                const auto shown = static_cast<uint16_t>(landed ? face - 1 : (face + 2 * f + die) % 6);
                // The arc starts at 0, is 24 pixels up at frame 7 and is back to -6 at frame 13,
                // so landing at 0 makes no jump.
                const int arc = landed ? 0 : (f - 7) * (f - 7) / 2 - 24;
                // The first die moves left from 313 to 262, the second right from 293 to 344. Both
                // still slide 9 pixels after landing.
                const int x = (die == 0 ? 262 : 344) + (die == 0 ? 1 : -1) * (kFrames - 1 - f) * 3;
                records.push_back(ImageRecord(f, shown, static_cast<int16_t>(x), static_cast<int16_t>(206 + arc)));
            }
            content.Add(kInterface, (die == 0 ? 47 : 53) + face, BuildSequence(kFrames, faces, records), kTopic);
        }
}

// The sparkles over a road item taken: 66 gold (points gained), 67 grey
// (a point lost); played once.
void AddSparkles(PackContent& content)
{
    for (uint32_t kind = 0; kind < 2; ++kind) {
        const uint16_t colour = kind == 0 ? FileRgb(31, 28, 6) : FileRgb(20, 20, 24);
        std::vector<uint32_t> ids;
        for (uint32_t step = 0; step < 4; ++step) {
            Painter p(48, 48);
            // The ring widens through 6, 11, 16 and 21 while its dots shrink from 3.5 to 1.7, so
            // the last still fits the 48-pixel picture. The six dots stand a sixth of a turn
            // apart, and each step turns the ring a little further.
            const double r = 6 + 5 * step;
            for (int k = 0; k < 6; ++k) {
                const double a = k * 1.0472 + step * 0.3;
                p.Disc(24 + r * std::cos(a), 24 + r * std::sin(a), 3.5 - 0.6 * step, colour);
            }
            const uint32_t id = kSparklePictures + 4 * kind + step;
            content.Add(kSprite1, id, p.RunLength(), kTopic);
            ids.push_back(id);
        }
        std::vector<FrameRecord> records;
        for (uint16_t f = 0; f < 12; ++f)
            records.push_back(ImageRecord(f, static_cast<uint16_t>(f / 3), 16, -40));
        content.Add(kTools, 66 + kind, BuildSequence(12, ids, records), kTopic);
    }
}

} // namespace

bool AddTurnContent(PackContent& content, std::string&)
{
    AddFigures(content);
    AddMoneyEffects(content);
    AddDice(content);
    AddSparkles(content);
    // The result is true in every case, and the error text is left as the caller passed it.
    return true;
}

} // namespace DataBuilder
