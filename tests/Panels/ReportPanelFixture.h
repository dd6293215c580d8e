// The report and scene panels' tests: the panel fixture with a small board
// of the data builder (board 9: a road along row 3 with a site above each
// road cell, set up by the test), the four players (human seats) and the
// heroine, scripted random draws and a pad that answers the characters'
// windows as a script says.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Support/PulseController.h"
#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PackWriter.h"
#include "GameSupport/Random.h"
#include "Map/Map.h"
#include "Panels/PanelFixture.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Shell/AppGlobals.h"
#include "Shell/GameValues.h"

namespace ReportPanelSupport {

constexpr int kBoardNumber = 9;
constexpr int32_t kBoardWidth = 24;
constexpr int32_t kRoadRow = 3;
constexpr int32_t kSiteRow = 2;
constexpr int32_t kPlotRow = 5;

// A draw that RandomUpTo(n) and RandomBelow(n) turn into v.
inline int DrawFor(int n, int v)
{
    return (2 * v + 1) * kRandMax / (2 * n);
}

// The draws the test gives, then 0.
inline std::deque<int>& Draws()
{
    static std::deque<int> draws;
    return draws;
}
inline int NextDraw()
{
    if (Draws().empty())
        return 0;
    const int d = Draws().front();
    Draws().pop_front();
    return d;
}

// Answers windows: each answer is the index of the choice, reached with
// that many presses of right, then button 1; a poll between presses lets
// go. Without answers left it presses button 1.
class AnswerPad final : public TestSupport::PulseController {
public:
    void Answer(std::vector<int> answers)
    {
        for (int a : answers)
            queue.push_back(a);
    }
    size_t Left() const { return queue.size(); }
    int Windows() const { return windows; }
    void Poll() override
    {
        enabled = 1;
        directions = newDirections = buttons = newButtons = 0;
        if (++polls % 2 != 0)
            return;  // a release between presses
        if (!queue.empty() && moved < queue.front()) {
            directions = newDirections = PAD_RIGHT;
            ++moved;
            return;
        }
        buttons = newButtons = BUTTON_1;
        if (!queue.empty())
            queue.pop_front();
        moved = 0;
        ++windows;
    }

private:
    std::deque<int> queue;
    int moved = 0;
    int polls = 0;
    int windows = 0;
};

class ReportPanelFixture : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        // The board first: the data folder is indexed at its first look-up.
        DataBuilder::BoardFile board = DataBuilder::BoardFile::Blank(kBoardWidth, 8);
        board.CoverWithArea(0);
        for (int32_t x = 0; x < kBoardWidth; ++x) {
            board.At(x, kRoadRow).flags |= TILE_ROAD;
            board.At(x, kPlotRow).siteCode = 1000;
        }
        board.setup.area[3] = MAPAREA{1000, 1000, 0, 1001, 1001, 0};
        for (const auto& [x, code, tileClass] : sites)
            if (x >= 0 && x < kBoardWidth) {
                board.At(x, kSiteRow).siteCode = code;
                board.At(x, kSiteRow).cellClass = static_cast<int8_t>(tileClass);
            }
        std::vector<DataBuilder::SolidBuilding> pictures(1000, DataBuilder::SolidBuilding{20, 20, 0x1234});
        std::string error;
        char name[32];
        std::snprintf(name, sizeof name, "map%04d.dat", kBoardNumber);
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / name, DataBuilder::BuildMapFile(board), error));
        std::snprintf(name, sizeof name, "mapElem%04u.dat", board.setup.elementFile);
        if (board.setup.elementFile != 0) {
            ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / name,
                                                DataBuilder::BuildElementFile(
                                                    DataBuilder::SolidElements({0x0200}, pictures)),
                                                error));
        }
        PanelFixture::SetUp();
        gMap = OpenBoard(kBoardNumber, error);
        ASSERT_NE(gMap, nullptr) << error;
        for (uint32_t seat = 0; seat < 4; ++seat) {
            gPlayers[seat] = CreatePlayer(seat, CONTROL_HUMAN, seat);
            ASSERT_NE(gPlayers[seat], nullptr);
            gPlayers[seat]->SetController(&pad);
        }
        gHeroine = CreatePlayer(4, CONTROL_HEROINE, kHeroineIndex);
        ASSERT_NE(gHeroine, nullptr);
        savedInflation = gInflation;
        savedTextSpeed = gTextSpeed;
        savedActive = gAppActive;
        gInflation = 1.0f;
        gTextSpeed = -1;
        // The windows wait for their answers while the program is active.
        gAppActive = 1;
        Draws().clear();
        SetRandomSource(NextDraw);
    }
    void TearDown() override
    {
        SetRandomSource(nullptr);
        Draws().clear();
        gInflation = savedInflation;
        gTextSpeed = savedTextSpeed;
        gAppActive = savedActive;
        DeleteCharacters();
        delete gMap;
        gMap = nullptr;
        PanelFixture::TearDown();
    }
    // A panel a test made, closed and deleted (when there is one).
    template <class PANEL>
    static void CloseAndDelete(std::unique_ptr<PANEL>& panel)
    {
        if (panel)
            panel->Close();
        panel.reset();
    }
    // The sites of row 2 the board is written with: x, land value, class.
    struct SITE {
        int32_t x;
        uint32_t code;
        int32_t tileClass;
    };
    std::vector<SITE> sites;

    // A lot of the seat's at (x, y) in its owned cells (the board's cell
    // as it is).
    static void Own(uint32_t seat, int32_t x, int32_t y, uint32_t type, uint32_t level, uint32_t a = 0,
                    uint32_t b = 0, uint32_t c = 0)
    {
        MAPCELL cell{};
        cell.type = type;
        cell.level = level;
        cell.kinds[0] = a, cell.kinds[1] = b, cell.kinds[2] = c;
        gPlayers[seat]->AppendOwnedCell(NewOwnedCell(x, y, cell));
    }

    ReportPanelSupport::AnswerPad pad;
    float savedInflation = 1.0f;
    int32_t savedTextSpeed = 0;
    int32_t savedActive = 0;
};

} // namespace ReportPanelSupport
