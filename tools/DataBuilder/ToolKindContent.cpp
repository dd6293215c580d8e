// The animations and the lines of the tools cast on a character: the
// timed tools' effects and the conditions settling, the target tool's
// grab, the attribute tools' draw and the chart's take, the pass-on and the
// passive tools' refusal.
#include <cmath>
#include <string>
#include <vector>

#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/ToolContent.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "tools";
// Pictures go into this pack and the sequences that play them into the one below. A sequence finds
// its pictures by id alone, so both must come from the same run of the loops.
constexpr const char* kSprite1 = "Vynsprite1.dat";
constexpr const char* kTools = "VynTools.dat";
// KindFrame divides by this count, so a drawing reaches its full extent in the last frame whatever
// the number.
constexpr int kFrames = 6;
// KindFrame's coordinates are plain numbers for a 160-pixel square centred on (80, 80). With the
// corner at (220, 120) that centre falls on (300, 200) of the screen, so a new size means changing
// all three.
constexpr int kSize = 160;
// Where the frames stand: round the lit figure in the middle of the view.
constexpr int16_t kFrameX = 220, kFrameY = 120;

// The motion KindFrame draws. Colour and word come from the table row, so several tools share one
// motion.
enum class Look { Cloud, Settle, Grab, Pull };

struct ANIMATION {
    uint32_t sequence;
    Look look;
    uint16_t colour;
    // Painted into the pixels of every frame, not looked up at run time.
    const char* label;
};

// The timed tools' effects and settlings (the condition's word), kind 6's
// grab and the attribute tools' pulls (the attribute's word), and the
// take shared by the attribute tools.
const ANIMATION kAnimations[] = {
    {35, Look::Cloud, FileRgb(10, 24, 10), "FLU"},     {14, Look::Settle, FileRgb(10, 24, 10), "SICK"},
    {36, Look::Cloud, FileRgb(20, 16, 8), "TIRED"},    {15, Look::Settle, FileRgb(20, 16, 8), "WEARY"},
    {37, Look::Cloud, FileRgb(24, 20, 4), "LOCK"},     {16, Look::Settle, FileRgb(24, 20, 4), "LOCKED"},
    {38, Look::Cloud, FileRgb(14, 14, 18), "CHAIN"},   {17, Look::Settle, FileRgb(14, 14, 18), "BOUND"},
    {39, Look::Cloud, FileRgb(30, 8, 4), "FEVER"},     {18, Look::Settle, FileRgb(30, 8, 4), "HOT"},
    {40, Look::Cloud, FileRgb(8, 8, 26), "DRAIN"},     {19, Look::Settle, FileRgb(8, 8, 26), "EMPTY"},
    {56, Look::Cloud, FileRgb(26, 26, 26), "DICE"},    {27, Look::Settle, FileRgb(26, 26, 26), "1-2"},
    {41, Look::Grab, FileRgb(28, 24, 4), "GRAB"},      {42, Look::Pull, FileRgb(28, 10, 6), "POWER"},
    {43, Look::Pull, FileRgb(6, 16, 28), "WITS"},      {44, Look::Pull, FileRgb(30, 12, 22), "CHARM"},
    {45, Look::Pull, FileRgb(12, 26, 26), "ART"},      {46, Look::Pull, FileRgb(8, 24, 8), "LUCK"},
    {47, Look::Pull, FileRgb(20, 10, 28), "NERVE"},    {21, Look::Grab, FileRgb(31, 28, 10), "TAKEN"},
};

// Draws frame f (0 to kFrames - 1) from nothing but its arguments, so frames can be built in any
// order.
Painter KindFrame(const ANIMATION& a, int f)
{
    Painter p(kSize, kSize);
    // Runs from 1/6 in the first frame to 1 in the last; it is never 0, so the first frame already
    // shows some movement.
    const double t = static_cast<double>(f + 1) / kFrames;
    const uint16_t ink = FileRgb(2, 2, 6);
    switch (a.look) {
    case Look::Cloud:
        // Five overlapping puffs rise 25 pixels over a full run of t and swell to radius 22;
        // adding k to the sine's phase makes them bob out of step.
        for (int k = 0; k < 5; ++k)
            p.Disc(40 + 20 * k, 60 - 25 * t + 8 * std::sin(k + 6 * t), 16 + 6 * t, a.colour);
        break;
    case Look::Settle:
        // The disc's centre sinks from about y 38 to y 80. At radius 30 its lower edge ends at
        // 110, just above the bar at 120.
        p.Disc(80, 30 + 50 * t, 30, a.colour);
        p.Box(20, 120, 120, 10, a.colour);
        break;
    case Look::Grab:
        p.Disc(80, 80, 20 + 40 * t, a.colour);
        // The apex stays at (80, 20) while the base at y 80 opens to 40 pixels either side of the
        // centre, drawn after the disc so that it shows on top.
        p.Triangle(80, 20, 80 - 40 * t, 80, 80 + 40 * t, 80, ink);
        break;
    case Look::Pull:
        // A trail of four discs 25 pixels apart moves right. In the first frame their centres are
        // at x 40, 15, -10 and -35, so the last two come into the picture later.
        for (int k = 0; k < 4; ++k)
            p.Disc(20 + 120 * t - 25 * k, 80 + 10 * std::sin(k + t * 6), 10, a.colour);
        break;
    }
    // Drawn last so that no shape covers the word; y 130 is also where Settle's bar ends.
    p.CentredText(0, 130, kSize, a.label, ink, true);
    return p;
}

struct LINE {
    uint32_t line;
    const char* words;
};
// The boys' lines (no girl is ever cast upon by these kinds).
constexpr LINE kLines[] = {
    {645, "Off to bed with you, you are down with the flu!"},
    {646, "Atishoo! I feel dreadful..."},
    {647, "What? My flu bounced off!"},
    {648, "Ha! No flu for me today."},
    {649, "You look worn out. Have a rest!"},
    {650, "I am so tired I can hardly stand..."},
    {651, "He shrugged my fatigue off!"},
    {652, "I am as fresh as a daisy!"},
    {653, "Your wallet is locked up!"},
    {654, "I cannot buy a thing now!"},
    {655, "My padlock did not hold!"},
    {656, "My wallet stays open, thank you."},
    {657, "No more tools for you!"},
    {658, "My hands are tied!"},
    {659, "The shackle slipped off him!"},
    {660, "Nobody ties me up!"},
    {661, "Feeling hot? That is my fever!"},
    {662, "Burning up... I need some water."},
    {663, "My fever did not catch!"},
    {664, "Cool as ever!"},
    {665, "Your tool points are drained!"},
    {666, "Not a single point for me now..."},
    {667, "He kept his points!"},
    {668, "My points stay right here."},
    {669, "A tenth of your cash is mine!"},
    {670, "Your tool points are mine now!"},
    {671, "Your power is mine!"},
    {672, "I feel so weak..."},
    {673, "Your wits are mine!"},
    {674, "My head feels empty..."},
    {675, "Your charm is mine!"},
    {676, "I feel so plain..."},
    {677, "Your art is mine!"},
    {678, "My touch is gone..."},
    {679, "Your luck is mine!"},
    {680, "My luck has run out..."},
    {681, "Your nerve is mine!"},
    {682, "I cannot make up my mind..."},
    {692, "Roll these two-faced dice for a while!"},
    {693, "Ones and twos? That is no way to walk!"},
    {708, "My money! Give it back!"},
    {709, "Where did my tool points go?"},
    {734, "Not me! Pass it on to someone else!"},
    {735, "It came straight back to me!"},
    {736, "Not me! You have it!"},
    {737, "Oh no, it found me again!"},
    {738, "Here, you hold the padlock!"},
    {739, "The padlock came back to me!"},
    {740, "Pass that shackle along!"},
    {741, "The shackle came back round!"},
    {742, "Catch this fever, somebody!"},
    {743, "The fever came back to me!"},
    {744, "Drain someone else!"},
    {745, "Drained after all!"},
    {746, "My dice trick failed!"},
    {747, "I keep my own dice!"},
    {748, "Somebody else can roll these dice!"},
    {749, "The dice came back to me!"},
    {750, "This one cannot be used. It is just a keepsake."},
    {751, "Blocked!"},
    {752, "Back to you!"},
    {753, "Passing it on!"},
};

// The passive tools' effects by the character they stand over (ids 0-6,
// as the tools' tables name them): hearts rising over the target in his or
// her colour, then a ring of sparks closing on the user.
constexpr uint32_t kPassiveEffectFirst = 229;
// The first set takes one sequence per character, 229 to 235, so this must stay at least
// kPassiveCharacters above kPassiveEffectFirst.
constexpr uint32_t kPassiveSecondFirst = 236;
constexpr uint32_t kPassiveCharacters = 7;
constexpr int kPassiveFrames = 6;
constexpr int kPassiveWidth = 80, kPassiveHeight = 100;

// Draws one frame of either effect: the closing ring when second is set, otherwise the rising
// hearts.
Painter PassiveFrame(uint16_t colour, bool second, int f)
{
    Painter p(kPassiveWidth, kPassiveHeight);
    const double t = static_cast<double>(f + 1) / kPassiveFrames;
    if (second) {
        for (int k = 0; k < 8; ++k) {
            // Steps of 0.785, about an eighth of a turn, spread the sparks evenly. The radius
            // shrinks from about 35 to 6.8, which keeps the widest ring inside the 80-pixel
            // picture; halving the height below flattens it into an ellipse.
            const double a = k * 0.785 + t * 2.0, r = 34 * (1.2 - t);
            p.Disc(40 + r * std::cos(a), 60 + 0.5 * r * std::sin(a), 4, k % 2 == 0 ? colour : FileRgb(31, 30, 12));
        }
        return p;
    }
    for (int k = 0; k < 3; ++k) {
        // The outer hearts climb from y 70 to 20, with the middle one 10 pixels higher. Two discs
        // and a triangle make one heart.
        const double x = 20 + 20 * k, y = 80 - 60 * t - 10 * (k % 2);
        p.Disc(x - 5, y, 6, colour);
        p.Disc(x + 5, y, 6, colour);
        p.Triangle(x - 11, y + 2, x + 11, y + 2, x, y + 14, colour);
    }
    return p;
}

void AddPassiveToolAnimations(PackContent& content)
{
    // Counts on through both passes and is never reset: the second effect's frame 2 for id 5 is
    // 5600 + (7 + 5) * 6 + 2 = 5674.
    uint32_t image = kPassiveToolImages;
    for (int second = 0; second < 2; ++second)
        for (uint32_t id = 0; id < kPassiveCharacters; ++id) {
            // Ids 0-3 take the seats' colours and 4-6 the heroines', so id 5 reads
            // kHeroineColours[1].
            const uint16_t colour = id < 4 ? kSeatColours[id] : kHeroineColours[id - 4];
            std::vector<uint32_t> ids;
            std::vector<FrameRecord> records;
            for (int f = 0; f < kPassiveFrames; ++f, ++image) {
                content.Add(kSprite1, image, PassiveFrame(colour, second == 1, f).RunLength(), kTopic);
                ids.push_back(image);
                // Over the figure standing on the cell the sprite is placed at.
                records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(f), 0, -80));
            }
            // An event on the last frame, number 5, added after the image records. It has no
            // picture, so ids stays at six entries while records holds seven.
            records.push_back(EventRecord(kPassiveFrames - 1, 101));
            content.Add(kTools, (second == 1 ? kPassiveSecondFirst : kPassiveEffectFirst) + id,
                        BuildSequence(kPassiveFrames, ids, records), kTopic);
        }
}

} // namespace

// The character makes no difference here. ToolLine falls back on this for ids its own table lacks,
// so null means neither table has the line.
const char* ToolKindLine(uint32_t, uint32_t lineId)
{
    for (const LINE& l : kLines)
        if (l.line == lineId)
            return l.words;
    return nullptr;
}

void AddToolKindAnimations(PackContent& content)
{
    // The table's 22 rows of six frames use ids 4450 to 4581. A row put in the middle shifts the
    // picture ids after it, which is harmless here because the sequences are rebuilt from the same
    // counter.
    uint32_t image = kToolKindImages;
    for (const ANIMATION& a : kAnimations) {
        std::vector<uint32_t> ids;
        std::vector<FrameRecord> records;
        for (int f = 0; f < kFrames; ++f, ++image) {
            content.Add(kSprite1, image, KindFrame(a, f).RunLength(), kTopic);
            ids.push_back(image);
            records.push_back(ImageRecord(static_cast<uint16_t>(f), static_cast<uint16_t>(f), kFrameX, kFrameY));
        }
        content.Add(kTools, a.sequence, BuildSequence(kFrames, ids, records), kTopic);
    }
    AddPassiveToolAnimations(content);
}

} // namespace DataBuilder
