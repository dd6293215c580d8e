// The title's load screen as a player uses it, from the scripts of
// tests/Shell/scripts: oneround.txt plays a new game one round (its
// automatic save in slot 5), then slots 0 (a game of another heroine and
// date), 1 (a save of version 257) and 3 (60 bytes) are put in place and
// loadscreen.txt moves the mark over every slot, is refused on slot 3,
// does nothing on the empty slot 2 and loads slot 5. The checks read the
// frames the run wrote, the first of them the opening.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/SaveFiles.h"
#include "DataBuilder/SystemMenuContent.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Shell/LoadSlotScreen.h"
#include "Shell/SaveFormat.h"
#include "Support/BuiltOnce.h"
#include "Support/ColourContrast.h"
#include "Support/FramePixels.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace LoadScreenScriptTest {

using TestSupport::FrameColour;
using TestSupport::FrameRgb;

constexpr int64_t kWallSeconds = 1'700'000'001;
constexpr int kLabelX[6] = {272, 416, 272, 416, 272, 416};
constexpr int kLabelY[6] = {72, 72, 182, 182, 289, 289};
// The glyphs' ink, and a point of the stage a heroine's dress covers.
const FrameRgb kGlyphInk = FrameColour(DataBuilder::FileRgb(31, 26, 8));
const FrameRgb kStage = FrameColour(DataBuilder::FileRgb(6, 4, 12));
constexpr int kDressX = 39 + 90, kDressY = 114 + 250;

// One headless run of the program with a script, its frames in folder.
void RunProgram(const TestSupport::TempFolders& folders, const char* script, const std::filesystem::path& frames,
         uint64_t ticks, const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& slots,
         std::vector<Platform::RecordedMessage>& messages)
{
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetWallSeconds(kWallSeconds);
    backend.FrameStore().SetFrameFolder(frames, 0);
    std::string error;
    // Written as the game writes, so that their time is the run's.
    for (const auto& [slot, bytes] : slots)
        ASSERT_TRUE(backend.GetFiles().ReplaceUser(SaveFileName(slot), bytes, error)) << error;
    TestSupport::RunScript(backend, TestSupport::ReadScriptFile(std::string(TVO_SHELL_SCRIPTS) + "/" + script), ticks);
    messages = backend.Messages();
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LoadScreenScript, EverySlotIsShownAndTheAutomaticSaveComesBack)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteTownData(folders);
    std::string error;
    const auto first = folders.Root() / "first", second = folders.Root() / "second";
    std::vector<Platform::RecordedMessage> messages;
    RunProgram(folders, "oneround.txt", first, 1530, {}, messages);
    EXPECT_TRUE(messages.empty());
    const auto user = folders.Root() / "user";
    ASSERT_TRUE(std::filesystem::exists(user / "Save0005.dat"));

    SAVEFILE other = DataBuilder::SaveFixture(0, 0);
    other.header.calendar.day = 21;
    other.header.calendar.month = 3;
    other.header.calendar.year = 2024;
    const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> slots = {
        {0, EncodeSaveFile(other)},
        {1, DataBuilder::SlotFixtureBytes(DataBuilder::SlotFixture::Version257, 1)},
        {3, DataBuilder::SlotFixtureBytes(DataBuilder::SlotFixture::Bytes60)}};
    RunProgram(folders, "loadscreen.txt", second, 800, slots, messages);

    // Refused on slot 3 with its reason; nothing else was said.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("SAVE D"), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find("too short"), std::string::npos) << messages[0].text;
    for (const auto& [slot, bytes] : slots)
        EXPECT_EQ(ReadFile(user / SaveFileName(slot)), bytes) << slot;
    EXPECT_FALSE(std::filesystem::exists(user / "Save0002.dat"));

    TestSupport::NamedFrames frames(second);
    // The opening: the slots' board on its way in from the right, no label
    // on it yet and nobody on the stage.
    const FrameRgb board = FrameColour(DataBuilder::kLoadBoardPaper);
    EXPECT_EQ(frames.At("opening", 600, 200), board);
    EXPECT_NE(frames.At("opening", kLabelX[2] + 30, 200), board);
    EXPECT_EQ(frames.At("slot0", kLabelX[2] + 30, 200), FrameColour(DataBuilder::kLoadSlotPaper));
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(frames.Count("opening", kLabelX[slot], kLabelY[slot], kLoadLabelWidth, kLoadLabelHeight,
                               FrameColour(DataBuilder::kLoadSlotLitPaper)),
                  0)
            << slot;
    EXPECT_EQ(frames.At("opening", kDressX, kDressY), kStage);
    // The mark moves 0, 1, 3 (stays there when refused), 2 (stays when
    // chosen), 4, 5; the heroine of the marked game stands on the stage.
    struct Look {
        const char* frame;
        int marked;
        FrameRgb dress;
    };
    const Look looks[] = {
        {"slot0", 0, FrameColour(DataBuilder::kLoadHeroineDresses[0])},
        {"slot1", 1, FrameColour(DataBuilder::kLoadHeroineDresses[1])},
        {"slot3", 3, kStage},  // no heroine in a header cut short
        {"refused", 3, kStage},
        {"slot2", 2, kStage},
        {"slot2-chosen", 2, kStage},
        {"slot4", 4, kStage},
        {"slot5", 5, FrameColour(DataBuilder::kLoadHeroineDresses[2])},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.frame);
        EXPECT_EQ(frames.At(look.frame, kDressX, kDressY), look.dress);
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_EQ(frames.At(look.frame, kLabelX[slot] + 60, kLabelY[slot] + 10),
                      FrameColour(slot == look.marked ? DataBuilder::kLoadSlotLitPaper : DataBuilder::kLoadSlotPaper))
                << slot;
    }
    // Every label names its slot; the slots with a whole header have a date
    // and a time, the one cut short the menu's "Incorrect save ver." on two
    // lines, the empty ones "EMPTY" and no time.
    // The glyphs' gold reads plainly on a label and on the marked one.
    EXPECT_GE(TestSupport::ContrastRatio(kGlyphInk, frames.At("slot0", kLabelX[2] + 30, 200)), 4.5);
    EXPECT_GE(TestSupport::ContrastRatio(kGlyphInk, frames.At("slot0", kLabelX[0] + 60, kLabelY[0] + 10)), 4.5);
    auto ink = [&](int slot, int y, int x = 10, int width = 105) {
        return frames.Count("slot2", kLabelX[slot] + x, kLabelY[slot] + y, width, 16, kGlyphInk);
    };
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(slot);
        const bool empty = slot == 2 || slot == 4;
        EXPECT_GT(ink(slot, 28), 0);
        EXPECT_GT(ink(slot, 48), 0);
        EXPECT_EQ(ink(slot, 64) > 0, !empty);
    }
    // Rows of two labels neither marked.
    auto row = [&](const char* frame, int slot, int y) {
        return frames.Area(frame, kLabelX[slot] + 10, kLabelY[slot] + y, 105, 16);
    };
    EXPECT_EQ(row("slot0", 2, 48), row("slot0", 4, 48));  // EMPTY
    EXPECT_NE(row("slot2", 0, 48), row("slot2", 5, 48));  // 21/03/2024 and the day of the game played
    // The fixtures' date whatever their version; none in a header cut short.
    EXPECT_NE(row("slot2", 1, 48), row("slot2", 3, 48));
    EXPECT_NE(row("slot2", 1, 64), row("slot2", 3, 64));
    EXPECT_EQ(row("slot2", 0, 64), row("slot2", 5, 64));  // every file written by the run's clock

    // Slot 5 brings the board back on its day, seat 0's menu waiting.
    TestSupport::NamedFrames played(first);
    EXPECT_EQ(frames.Area("board", 275, 5, 93, 95), played.Area("board", 275, 5, 93, 95));
    // The menu's buttons but the selected one, which glows by turns.
    EXPECT_EQ(frames.Area("board", 136, 80, 46, 60), played.Area("board", 136, 80, 46, 60));
    EXPECT_NE(frames.Area("board", 275, 5, 93, 95), frames.Area("slot5", 275, 5, 93, 95));
}

} // namespace LoadScreenScriptTest
