// The turn's tests on small boards of their own: the default data set's
// packs, voices and characters (the figure fixture) over a board drawn as
// rows of characters and written by the data builder before the data
// folder is first read; helpers for draws that give a wanted number, the
// keyboard, and walking a figure through the move state.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/StateMachine.h"
#include "Map/Walker.h"
#include "Players/CommandDice.h"
#include "Players/FigureFixture.h"
#include "Players/TurnStates.h"
#include "Support/ScriptedDraws.h"

namespace TestSupport {

class TurnFixture : public FigureFixture {
protected:
    // The board is chosen by the test (Board), which then sets up the rest.
    void SetUp() override {}
    void TearDown() override
    {
        if (!set_)
            return;
        ShutdownKeyboard();
        gDirectInput = nullptr;
        FigureFixture::TearDown();
    }
    // Row y is line y: '#' a road, 'b' a bank, 's' a shop, 'o' a site (land
    // of value 1000), anything else plain ground. The kept-clear area 3 lies
    // off the board. The board becomes gMap with the characters on it.
    void Board(const std::vector<std::string>& rows)
    {
        const auto h = static_cast<int32_t>(rows.size()), w = static_cast<int32_t>(rows[0].size());
        DataBuilder::BoardFile board = DataBuilder::BoardFile::Blank(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                MAPTILE& tile = board.At(x, y);
                switch (rows[y][x]) {
                case '#': tile.flags |= TILE_ROAD; break;
                case 'b': tile.cellClass = CELLCLASS_BANK; break;
                case 's': tile.cellClass = CELLCLASS_SHOP; break;
                case 'o': tile.siteCode = 1000; break;
                default: break;
                }
            }
        board.setup.area[3] = MAPAREA{1000, 1000, 0, 1001, 1001, 0};
        char name[32];
        std::snprintf(name, sizeof name, "map%04d.dat", kBoardNumber);
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / name, DataBuilder::BuildMapFile(board), error))
            << error;
        set_ = true;
        FigureFixture::SetUp();
        delete gMap;
        gMap = OpenBoard(kBoardNumber, error);
        ASSERT_NE(gMap, nullptr) << error;
        gMap->Redraw(0);
        gDirectInput = &backend.GetInput();
        InitKeyboard();
    }
    // A draw for which RandomBelow(n) (or RandomUpTo(n)) gives k.
    static int DrawGiving(int32_t n, int32_t k, bool upTo = false)
    {
        const int r = TestSupport::DrawGiving(n, k, upTo);
        if (r < 0)
            ADD_FAILURE() << "no draw gives " << k << " of " << n;
        return r < 0 ? 0 : r;
    }
    // Holds the keys down (PC scan codes) from now on, the others let go.
    void HoldKeys(const std::vector<uint32_t>& codes)
    {
        std::string script;
        const uint64_t tick = backend.VirtualClock().NowMs() / Platform::kScriptTickMs + 1;
        for (uint32_t code : held_)
            script += std::to_string(tick) + " keyup " + std::to_string(code) + "\n";
        for (uint32_t code : codes)
            script += std::to_string(tick) + " keydown " + std::to_string(code) + "\n";
        held_ = codes;
        std::string error;
        ASSERT_TRUE(backend.LoadScript(script, error)) << error;
        backend.VirtualClock().AdvanceTo(tick * Platform::kScriptTickMs);
        backend.GetEvents().Peek();
    }
    // Steps the machine in the move state (the board animating as the
    // board's frame does) until it leaves it or limit frames have run; the
    // board position after every frame.
    static std::vector<std::pair<float, float>> Walk(PLAYEROBJ* p, STATEMACHINE* machine, uint32_t steps,
                                                     int limit = 3000)
    {
        p->turnMachine = machine;
        machine->SetOwner(p);
        machine->ParamWord() = steps;
        EXPECT_NE(machine->Enter(TURN_MOVE), 0u);
        std::vector<std::pair<float, float>> trail;
        for (int frame = 0; frame < limit && machine->CurrentId() == TURN_MOVE && p->turnOver == 0; ++frame) {
            machine->Step();
            gMap->Animate(0);
            trail.emplace_back(p->boardPos[0], p->boardPos[1]);
        }
        return trail;
    }

    static constexpr int kBoardNumber = 9;

private:
    bool set_ = false;
    std::vector<uint32_t> held_;
};

} // namespace TestSupport
