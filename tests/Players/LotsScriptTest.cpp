// A whole game of lots as a player plays it, from the script
// tests/Players/scripts/lots.txt: seat 0 buys a plot beside his road, puts
// a house on it (the build plays on the plot), raises it a storey on a
// later turn, sells it (his lot marked and a line saying what to do while
// he picks it, and why a cell he tried is refused), and moves money into
// the bank, the computer seats playing their turns between his (seat 1
// opens a game at the arcade). The checks read the plot's pixels and the
// windows in the frames the run showed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "GameSupport/Random.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Support/PngRead.h"
#include "Support/ProgramRun.h"
#include "Support/BuiltOnce.h"
#include "Support/TempFolders.h"

namespace {

struct RGB {
    int r, g, b;
    bool operator==(const RGB&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RGB& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class Frames {
public:
    explicit Frames(std::filesystem::path folder) : folder_(std::move(folder)) {}

    RGB At(int frame, int x, int y)
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame%06d.png", frame);
        int w = 0, h = 0;
        const std::vector<uint8_t> rgb = TestSupport::ReadPngRgb(folder_ / name, w, h);
        EXPECT_EQ(w, 640) << name;
        if (w != 640 || h != 480)
            return {-1, -1, -1};
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
        return {p[0], p[1], p[2]};
    }

    // The left edge of the bank counter's knob on its track.
    int KnobX(int frame)
    {
        for (int x = 330; x < 590; ++x)
            if (At(frame, x, 380) == kKnob)
                return x;
        return -1;
    }

    static constexpr RGB kKnob{255, 97, 33};

private:
    std::filesystem::path folder_;
};

// Screen points on the plot with the view where the run leaves it: the
// ground in front of the house's door, and above it, where the second
// storey's roof comes.
constexpr int kPlotX = 275, kPlotY = 212, kStoreyY = 175;
// A point inside every question window, clear of its text and buttons.
constexpr int kWindowX = 440, kWindowY = 130;

// The sale's pick: a point of the mark on the plot's right corner, and
// points of the line's fill at the bottom right inside the help line alone
// and inside the shorter refused line too.
constexpr int kMarkX = 308, kMarkY = 220;
constexpr int kHelpLineX = 442, kRefusedLineX = 462, kLineY = 474;

constexpr RGB kBarePlot{198, 154, 99};
constexpr RGB kMark{255, 130, 0};
constexpr RGB kLineFill{231, 227, 181};  // the hints' background, FileRgb(28, 28, 22)
constexpr RGB kScaffold{165, 113, 49};
constexpr RGB kHouseWall{239, 130, 123};
constexpr RGB kHouseRoof{41, 81, 181};
constexpr RGB kGrass{16, 105, 41};
constexpr RGB kWindowFill{8, 8, 33};  // the windows' night blue, FileRgb(1, 1, 4)

TEST(LotsScript, ASeatBuysBuildsRaisesSellsAndBanks)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteTownData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    const auto folder = folders.Root() / "frames";
    backend.FrameStore().SetFrameFolder(folder, 10);
    // What an earlier run of this process left of the looks' draws changes
    // nothing: the run starts them afresh.
    SeedCosmetic(777);
    const std::string errors =
        TestSupport::RunScript(backend, TestSupport::ReadScriptFile(std::string(TVO_TEST_SCRIPTS) + "/lots.txt"), 5600);
    EXPECT_TRUE(backend.Messages().empty()) << errors;

    Frames frames(folder);
    struct Look {
        const char* what;
        int frame;
        RGB plot, storey, window;
    };
    const Look looks[] = {
        {"the buy question beside the bare plot", 700, kBarePlot, kGrass, kWindowFill},
        {"the house choice", 800, kBarePlot, kGrass, kWindowFill},
        {"the build on the plot", 820, kScaffold, kGrass, kBarePlot},
        {"the house standing", 840, kHouseWall, kGrass, kBarePlot},
        {"the storey question", 1630, kHouseWall, kGrass, kWindowFill},
        {"the house of two storeys", 1740, kHouseWall, kHouseRoof, kBarePlot},
        {"the sale question", 4160, kHouseWall, kHouseRoof, kWindowFill},
        {"the plot sold and bare", 4200, kBarePlot, kGrass, kBarePlot},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        EXPECT_EQ(frames.At(look.frame, kPlotX, kPlotY), look.plot);
        EXPECT_EQ(frames.At(look.frame, kPlotX, kStoreyY), look.storey);
        if (look.window == kWindowFill)
            EXPECT_EQ(frames.At(look.frame, kWindowX, kWindowY), kWindowFill);
        else
            EXPECT_NE(frames.At(look.frame, kWindowX, kWindowY), kWindowFill);
    }
    // While he picks the lot to sell: his lot's mark, on the plot's right
    // corner, and the line at the bottom right saying what to do, then,
    // shorter, why the cell he tried was refused; both gone with the sale.
    struct PickLook {
        const char* what;
        int frame;
        bool marked, helpLine, refusedLine;
    };
    const PickLook pickLooks[] = {
        {"picking", 4120, true, true, false},
        {"a cell refused", 4130, true, false, true},
        {"the plot sold", 4200, false, false, false},
    };
    for (const PickLook& look : pickLooks) {
        SCOPED_TRACE(look.what);
        EXPECT_EQ(frames.At(look.frame, kMarkX, kMarkY) == kMark, look.marked);
        EXPECT_EQ(frames.At(look.frame, kHelpLineX, kLineY) == kLineFill, look.helpLine);
        EXPECT_EQ(frames.At(look.frame, kRefusedLineX, kLineY) == kLineFill, look.helpLine || look.refusedLine);
    }
    // At the bank the knob moves left as cash goes into the bank.
    const int before = frames.KnobX(5380), after = frames.KnobX(5440);
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
    EXPECT_LT(after, before);
}

} // namespace
