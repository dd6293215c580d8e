// The panel viewer plays every page over the default town: no page is the
// bare board it starts from, and the game its system menu saves into slot 1
// of the user folder loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Map/Map.h"
#include "Players/Player.h"
#include "Shell/FrontFixture.h"
#include "Shell/SaveGame.h"
#include "Support/PngRead.h"

namespace PanelViewTest {

// The load puts the saved game's values in place: they go with the test.
class PanelViewTest : public TestSupport::FrontFixture {
protected:
    void SetUp() override
    {
        FrontFixture::SetUp();
        before = GatherSaveGlobals();
        flags = gGeneralFlags;
    }
    void TearDown() override
    {
        FrontFixture::TearDown();
        RestoreSaveGlobals(before);
        gGeneralFlags = flags;
        gFrameTicks = 1;
    }
    SAVEGLOBALS before;
    uint32_t flags = 0;
};

// Cell n of the sheet: two pages a row, each 320 x 240.
std::vector<uint8_t> Cell(const std::vector<uint8_t>& sheet, int n)
{
    std::vector<uint8_t> out;
    const int ox = (n % 2) * 320, oy = (n / 2) * 240;
    for (int y = 0; y < 240; ++y) {
        const auto row = sheet.begin() + (static_cast<ptrdiff_t>(oy + y) * 640 + ox) * 3;
        out.insert(out.end(), row, row + 320 * 3);
    }
    return out;
}

TEST_F(PanelViewTest, EveryPageDiffersFromTheBareBoardAndItsSaveLoads)
{
    const std::filesystem::path scratch = folders.Root() / "viewer";
    std::filesystem::create_directories(scratch / "run");
    const std::string command = "cd '" + scratch.string() + "' && env -u TVO_SCRIPT -u TVO_FRAMES XDG_DATA_HOME='" +
                                (scratch / "share").string() + "' XDG_CACHE_HOME='" + (scratch / "cache").string() +
                                "' XDG_RUNTIME_DIR='" + (scratch / "run").string() + "' '" + TVO_PANELVIEW + "' '" +
                                TVO_DEFAULT_DATA + "' pages.png > out.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int w = 0, h = 0;
    const std::vector<uint8_t> sheet = TestSupport::ReadPngRgb(scratch / "pages.png", w, h);
    ASSERT_EQ(w, 640);
    // The bare board, six pages of the board's panels and seven of the
    // system menu, then the bank counter.
    ASSERT_GE(h, 240 * 7);
    const std::vector<uint8_t> bare = Cell(sheet, 0);
    for (int n = 1; n < 2 * (h / 240); ++n) {
        const std::vector<uint8_t> page = Cell(sheet, n);
        if (page == std::vector<uint8_t>(page.size(), 0))
            continue;  // the empty half of the last row
        EXPECT_NE(page, bare) << "page " << n;
    }

    const std::filesystem::path saved = scratch / "share" / "tavrin-vyn-orla-2" / SaveFileName(1);
    ASSERT_TRUE(std::filesystem::exists(saved));
    std::filesystem::copy_file(saved, folders.Root() / "user" / SaveFileName(1));
    ASSERT_EQ(LoadGame(1), 1) << GetSaveError();
    ASSERT_NE(gHeroine, nullptr);
    EXPECT_EQ(gHeroine->GetCharacterId(), CHAR_GIRLA);
    EXPECT_NE(gMap, nullptr);
}

} // namespace PanelViewTest
