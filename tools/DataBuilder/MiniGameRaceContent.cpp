// "MGame02.GRP", the two-button race: the course in five sections of
// 480 rows (the top one white, so transparent, above its finish line where
// the finish stands and the heroine paces), the lanes' markings, each
// seat's runner and his arms up at the finish, the four heroines standing,
// walking and greeting both ways, the distance signs and the markers of
// runners left behind.
#include <string>

#include "DataBuilder/MiniGameContent.h"
#include "MiniGames/RaceGame.h"

namespace DataBuilder {

using namespace MiniGameArt;

namespace {

constexpr int kCourseWidth = 680;
constexpr int kLaneWidth = 70;
// Rows of the top section above its finish line are the finish area.
constexpr int kFinishRow = 142;
constexpr int kStartHeight = 249;  // the start line, as a course height
// Pictures that the sequences show are numbered upward from here; the signs' fixed entries, 293 to
// 296, lie below it.
constexpr uint32_t kFirstPicture = 320;

// Indexed by heroine; the crowd in the finish stands takes its colours from here too.
const uint16_t kHeroineDresses[4] = {FileRgb(30, 12, 20), FileRgb(18, 8, 28), FileRgb(30, 18, 4), FileRgb(4, 24, 24)};

// Section k: row r is course height 480 k + 479 - r.
Painter Section(int k)
{
    // Drawn row by row, working from the course height instead of the row, so the cross lines keep
    // their spacing across the seam between two sections.
    Painter p(kCourseWidth, kRaceSectionHeight, FileRgb(6, 18, 6));
    for (int r = 0; r < kRaceSectionHeight; ++r) {
        const int height = kRaceSectionHeight * k + kRaceSectionHeight - 1 - r;
        // These rows skip the track and the lines altogether, leaving plain white for the finish
        // sprites to show through.
        if (k == kRaceSections - 1 && r < kFinishRow) {
            p.Box(0, r, kCourseWidth, 1, 0x7FFF);
            continue;
        }
        p.Box(64, r, 512, 1, FileRgb(20, 8, 5));
        // Three rows at each hundred of course height: in section 1 the heights 500 to 502 fall on
        // rows 459 down to 457.
        if (height % 100 < 3)
            p.Box(64, r, 512, 1, FileRgb(26, 18, 14));
        // Heights 249 to 252 lie in section 0, on rows 230 down to 227; the instruction at row 300
        // is therefore below the start line.
        if (height >= kStartHeight && height < kStartHeight + 4)
            p.Box(64, r, 512, 1, kPaper);
    }
    if (k == kRaceSections - 1)
        for (int x = 64; x < 576; x += 8)
            for (int row = 0; row < 8; row += 4)
                p.Box(x, kFinishRow + row, 4, 4, ((x / 8 + row / 4) % 2 == 0) ? kInk : kPaper);
    if (k == 0)
        p.CentredText(64, 300, 512, "1 and 2 in turn: run", kPaper, true);
    return p;
}

// The lane's number matters only with top set, for the seat's colour and label; otherwise the
// picture is the same for any lane.
Painter LaneMarks(int lane, bool top)
{
    Painter p(kLaneWidth, kRaceSectionHeight);
    // The chequered finish line takes 8 rows from kFinishRow, so the side lines begin just under
    // it.
    const int firstRow = top ? kFinishRow + 8 : 0;
    p.Box(0, firstRow, 2, kRaceSectionHeight - firstRow, kPaper);
    p.Box(kLaneWidth - 2, firstRow, 2, kRaceSectionHeight - firstRow, kPaper);
    if (top) {
        p.Box(0, kFinishRow - 4, kLaneWidth, 4, kSeatColours[lane]);
        p.CentredText(0, kFinishRow + 14, kLaneWidth, std::string("P") + static_cast<char>('1' + lane), kPaper, true);
    } else {
        // Arrows at rows 40, 160, 280 and 400: 480 is a multiple of 120, so the spacing carries on
        // unbroken into the next section.
        for (int r = 40; r < kRaceSectionHeight; r += 120)
            p.Triangle(kLaneWidth / 2 - 8, r + 10, kLaneWidth / 2 + 8, r + 10, kLaneWidth / 2, r, FileRgb(26, 16, 12));
    }
    return p;
}

// A runner 70 x 70, its feet at row 66; arms up when finished.
Painter Runner(int seat, int step, bool cheering)
{
    // Step moves the limbs of a pair in opposite directions: -4 puts the legs at x 22 and 41,
    // spread, and 4 puts them at 30 and 33, nearly closed. Cheering replaces the swinging arms
    // with raised ones and leaves the legs to step.
    const uint16_t c = kSeatColours[seat];
    Painter p(kLaneWidth, 70);
    p.Disc(35, 10, 8, FileRgb(29, 22, 17));
    p.Box(25, 19, 20, 24, c);
    if (cheering) {
        p.Box(17, 2, 6, 22, c);
        p.Box(47, 2, 6, 22, c);
    } else {
        p.Box(17 + step, 22, 6, 16, c);
        p.Box(47 - step, 22, 6, 16, c);
    }
    p.Box(26 + step, 43, 7, 24, ShadeColour(c, 0.5));
    p.Box(37 - step, 43, 7, 24, ShadeColour(c, 0.5));
    p.CentredText(25, 22, 20, std::string(1, static_cast<char>('1' + seat)), kPaper, true);
    return p;
}

// A heroine 40 x 84, facing left (0) or right (1).
Painter Heroine(int h, int facing, int step, int wave)
{
    // Facing shows only in the eye and in the side of the waving arm. The feet end at row 81.
    Painter p(40, 84);
    const uint16_t dress = kHeroineDresses[h];
    p.Disc(20, 12, 10, FileRgb(30, 24, 19));
    p.Disc(facing == 0 ? 16 : 24, 11, 2, kInk);
    p.Box(10, 0, 20, 5, FileRgb(10, 6, 3));
    p.Triangle(20, 22, 4, 64, 36, 64, dress);
    p.Box(14 + step, 64, 4, 18, FileRgb(30, 24, 19));
    p.Box(22 - step, 64, 4, 18, FileRgb(30, 24, 19));
    // Wave 0 draws no arm; 1 to 3 raise it, its top going from row 24 to 18 to 12.
    if (wave > 0)
        p.Box(facing == 0 ? 2 : 32, 30 - 6 * wave, 6, 14, FileRgb(30, 24, 19));
    p.CentredText(0, 40, 40, CharacterInitial(4 + static_cast<uint32_t>(h)), kPaper, true);
    return p;
}

// Each heroine and facing takes 13 pictures: one standing, four walking, eight greeting. The
// sequences are stored by the entry numbers Add returns, so the pictures must be added first.
void AddHeroines(MemberList& m, PictureRun& pics)
{
    for (int h = 0; h < 4; ++h)
        for (int facing = 0; facing < 2; ++facing) {
            // Eight offsets suit the longest sequence, the greeting; the shorter ones need only
            // the first six or four. With 56 above it, the 84-row figure ends at 140, within the
            // 142 rows of the finish area.
            const std::vector<std::pair<int, int>> at(8, {0, 56});
            std::vector<uint32_t> stand, walk, greet;
            stand.assign(6, pics.Add(Heroine(h, facing, 0, 0)));
            for (int f = 0; f < 4; ++f)
                walk.push_back(pics.Add(Heroine(h, facing, f % 2 == 0 ? -3 : 3, 0)));
            // The wave runs 1, 2, 3, 1, 2, 3, 1, 2, so the arm rises in steps and drops back at
            // once.
            for (int f = 0; f < 8; ++f)
                greet.push_back(pics.Add(Heroine(h, facing, 0, 1 + f % 3)));
            Put(m, (facing == 0 ? kRaceStandLeft : kRaceStandRight) + h, Frames(stand, at));
            Put(m, (facing == 0 ? kRaceWalkLeft : kRaceWalkRight) + h, Frames(walk, at));
            Put(m, (facing == 0 ? kRaceGreetLeft : kRaceGreetRight) + h, Frames(greet, at));
        }
}

void AddFinish(MemberList& m, PictureRun& pics)
{
    // The stands are exactly as high as the finish area. The crowd is drawn first so that the
    // FINISH panel covers the heads behind it.
    Painter stands(640, kFinishRow, FileRgb(12, 14, 20));
    for (int y = 20; y < kFinishRow; y += 14)
        for (int x = (y / 14) % 2 * 8; x < 640; x += 16)
            stands.Disc(x + 4, y, 5, kHeroineDresses[(x / 16 + y) % 4]);
    stands.Panel(170, 4, 300, 30, FileRgb(26, 4, 4), kPaper);
    stands.CentredText(170, 11, 300, "FINISH", kPaper, true, 1);
    Put(m, kRaceFinishSprites, Still(pics.Add(stands), 1));
    for (int side = 0; side < 2; ++side) {
        std::vector<uint32_t> flags;
        for (int f = 0; f < 4; ++f) {
            Painter flag(40, 40);
            flag.Box(2, 0, 3, 40, kInk);
            // The cloth moves between rows 2 and 4 on alternate frames, which makes it flutter
            // while the pole stays still.
            flag.Box(5, 2 + f % 2 * 2, 30, 18, side == 0 ? FileRgb(4, 20, 6) : kGold);
            flags.push_back(pics.Add(flag));
        }
        Put(m, kRaceFinishSprites + 1 + side,
            Frames(flags, std::vector<std::pair<int, int>>(4, {side == 0 ? 120 : 480, 2})));
    }
}

} // namespace

MemberList RaceGameMembers()
{
    MemberList m;
    for (int k = 0; k < kRaceSections; ++k) {
        const Painter section = Section(k);
        // Only the top section is keyed, since only it has rows that must be see-through.
        Put(m, kRaceCourse + k, k == kRaceSections - 1 ? section.Keyed() : Opaque(section));
    }
    Put(m, kRaceLaneOverlay, LaneMarks(0, false).Keyed());
    Put(m, kRaceLaneOverlay + 1, LaneMarks(2, false).Keyed());
    for (int lane = 0; lane < 4; ++lane)
        Put(m, kRaceTopOverlays + lane, LaneMarks(lane, true).Keyed());
    // One run serves the runners, heroines, finish and signs, so their pictures get consecutive
    // entries without clashing. It refers to m, which must outlive it.
    PictureRun pics{m, kFirstPicture};
    for (int s = 0; s < 4; ++s) {
        std::vector<uint32_t> run, cheer;
        for (int f = 0; f < 4; ++f)
            run.push_back(pics.Add(Runner(s, f % 2 == 0 ? -4 : 4, false)));
        // One picture fills all six frames; the cheering runner doesn't move.
        cheer.assign(6, pics.Add(Runner(s, 0, true)));
        Put(m, kRaceRunning + s, Frames(run, std::vector<std::pair<int, int>>(4, {48, 0})));
        // The second and fourth seats stand 4 px higher than the others.
        Put(m, kRaceFinished + s, Frames(cheer, std::vector<std::pair<int, int>>(6, {48, -4 * (s % 2)})));
        Painter marker(40, 40);
        // The triangle points down, its tip at row 38, with the seat's label over its top edge.
        marker.Triangle(4, 14, 36, 14, 20, 38, kSeatColours[s]);
        marker.CentredText(0, 0, 40, std::string("P") + static_cast<char>('1' + s), kPaper, true);
        Put(m, kRaceMarkers + s, marker.Keyed());
    }
    AddHeroines(m, pics);
    AddFinish(m, pics);
    // The signs in course order (295, 296, 293, 294): the distance run
    // when a runner's feet pass them.
    const struct {
        int32_t entry;
        const char* text;
    } signs[] = {{295, "20 m"}, {296, "44 m"}, {293, "68 m"}, {294, "92 m"}};
    for (const auto& sign : signs) {
        Painter p(64, 48);
        p.Box(30, 24, 4, 24, FileRgb(14, 8, 3));
        p.Panel(0, 0, 64, 26, kPaper, kInk);
        p.CentredText(0, 5, 64, sign.text, kInk, true);
        // The sign is 48 rows high and is raised by as much, which puts the foot of its post at
        // the sprite's own place.
        Put(m, sign.entry, Still(pics.Add(p), 1, 574, -48));
    }
    return m;
}

} // namespace DataBuilder
