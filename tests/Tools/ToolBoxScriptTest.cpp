// The tool box as a player uses it, from the script
// tests/Tools/scripts/toolbox.txt: seat 0 looks at his status screen and
// the system menu, then turns the box's pages, pays for
// kind 20 and turns seat 1 round, then on a later turn gives the heroine
// kind 23. The checks read the frames the script names and the game the
// run saved after its last whole round.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "GameSupport/Blob.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Players/CharacterSave.h"
#include "Shell/Application.h"
#include "Shell/SaveFormat.h"
#include "Support/BuiltOnce.h"
#include "Support/PngRead.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace ToolBoxScriptTest {

struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Colour& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Colour PixelOf(const std::filesystem::path& png, int x, int y)
{
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = TestSupport::ReadPngRgb(png, w, h);
    EXPECT_EQ(w, 640) << png;
    if (w != 640 || h != 480)
        return {-1, -1, -1};
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
    return {p[0], p[1], p[2]};
}

// The box's page marks (a page missing before, after) and its confirmation.
constexpr int kMarkX = 95, kNoPreviousY = 290, kNoNextY = 335;
// Where the confirmation is lit: its place's edge, below its word.
constexpr int kConfirmLitY = 383;
constexpr Colour kMarkShown{115, 113, 115};
constexpr Colour kArrowLit{255, 251, 247};  // a page lies that way
// The banner across the middle of the board.
constexpr Colour kBannerFill{49, 81, 198};
// Seat 1's head in the middle of the view: his face, then his hair.
constexpr int kHeadX = 320, kHeadY = 200;
constexpr Colour kFace{255, 195, 148};
constexpr Colour kHair{82, 48, 16};
// The row cursor beside the fourth row.
constexpr int kCursorX = 133, kFourthRowY = 209;
constexpr Colour kCursor{231, 48, 99};

constexpr uint32_t kHeroinePiece = 5;

TEST(ToolBoxScript, ASeatPaysForATurnRoundAndLaterPleasesTheHeroine)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteTownData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetWallSeconds(1'700'000'001);
    const auto frames = folders.Root() / "frames";
    backend.FrameStore().SetFrameFolder(frames, 0);
    const std::string errors =
        TestSupport::RunScript(backend, TestSupport::ReadScriptFile(std::string(TVO_TOOL_SCRIPTS) + "/toolbox.txt"), 5000);
    EXPECT_TRUE(backend.Messages().empty()) << errors;

    auto at = [&frames](const char* name, int x, int y) { return PixelOf(frames / (std::string(name) + ".png"), x, y); };
    // The first page: none before it; the last: none after it, and the
    // confirmation asked.
    // Info's status screen and the system menu stood over the board where
    // the menu frame shows the town.
    for (const char* screen : {"status", "system-menu"})
        EXPECT_NE(at(screen, 320, 240), at("menu", 320, 240)) << screen;
    EXPECT_NE(at("status", 320, 240), at("system-menu", 320, 240));
    EXPECT_EQ(at("box-first-page", kMarkX, kNoPreviousY), kMarkShown);
    EXPECT_EQ(at("box-first-page", kMarkX, kNoNextY), kArrowLit);
    const Colour unlit = at("box-first-page", kMarkX, kConfirmLitY);
    EXPECT_EQ(at("box-confirm", kMarkX, kNoPreviousY), kArrowLit);
    EXPECT_EQ(at("box-confirm", kMarkX, kNoNextY), kMarkShown);
    // The marker bar adds its gold to the confirmation's edge.
    const Colour lit = at("box-confirm", kMarkX, kConfirmLitY);
    EXPECT_EQ(at("box-first-page", kMarkX, kConfirmLitY), at("box-kind-23", kMarkX, kConfirmLitY));
    EXPECT_TRUE(lit.r > unlit.r + 100 && lit.g > unlit.g + 80 && lit.b >= unlit.b) << lit << " over " << unlit;
    EXPECT_EQ(at("banner", 320, 250), kBannerFill);
    EXPECT_EQ(at("banner", 200, 220), kBannerFill);
    // Seat 1 faced the view before the tool and turns his back after it.
    EXPECT_EQ(at("seat1-before", kHeadX, kHeadY), kFace);
    EXPECT_EQ(at("seat1-after", kHeadX, kHeadY), kHair);
    EXPECT_EQ(at("box-kind-23", kCursorX, kFourthRowY), kCursor);

    // The game saved after the last whole round: seat 0 paid 15 of his 20
    // points, then 15 of the 99 the key sequence gave; the heroine is in
    // a good mood.
    std::ifstream in(folders.Root() / "user" / "Save0005.dat", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    SAVEFILE file;
    std::string error;
    ASSERT_TRUE(DecodeSaveFile(bytes, file, error)) << error;
    EXPECT_EQ(static_cast<int32_t>(GetU32(&file.pieces[1][kRecordToolPointsOffset])), 84);
    EXPECT_EQ(GetU32(&file.pieces[kHeroinePiece][1088]), 1u);
}

} // namespace ToolBoxScriptTest
