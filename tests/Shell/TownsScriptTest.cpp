// A round played on each town of the default data set: townround.txt with
// the board choice's key for the town (none for board 0, which the choice
// opens on) plays seat 0's first turn and the computer seats' and the
// heroine's, and the round's automatic save says which board it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/SaveFormat.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace TownsScriptTest {

struct Town {
    int board;
    const char* key;  // the board choice's key before its confirm at 250
};

TEST(TownsScript, ARoundIsPlayedOnEachTown)
{
    const std::string script = TestSupport::ReadScriptFile(std::string(TVO_SHELL_SCRIPTS) + "/townround.txt");
    const size_t confirm = script.find("\n250 key 0xD3\n");
    ASSERT_NE(confirm, std::string::npos);
    for (const Town& town : {Town{1, "240 key 0xCD"}, Town{2, "240 key 0xCB"}}) {
        SCOPED_TRACE(town.board);
        TestSupport::TempFolders folders;
        TestSupport::WriteTownData(folders);
        Platform::HeadlessBackend backend{folders.Folders()};
        backend.VirtualClock().SetWallSeconds(1'700'000'001);
        std::string chosen = script;
        chosen.insert(confirm + 1, std::string(town.key) + "\n");
        TestSupport::RunScript(backend, chosen, 1800);
        EXPECT_TRUE(backend.Messages().empty());

        std::ifstream in(folders.Root() / "user" / SaveFileName(kAutoSaveSlot), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SAVEFILE save;
        std::string error;
        ASSERT_TRUE(DecodeSaveFile(bytes, save, error)) << error;
        EXPECT_EQ(save.header.mapNumber, static_cast<uint32_t>(town.board));
        EXPECT_EQ(save.globals.mapNumber, static_cast<uint32_t>(town.board));
        EXPECT_GE(save.header.calendar.roundsPlayed, 1);
    }
}

} // namespace TownsScriptTest
