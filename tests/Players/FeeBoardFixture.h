// The fee, facility, bonus and bank states' tests: a small board of the
// data builder's beside the default data set's packs and windows. Row 0
// holds three lots on sites of 1,000 (x 0-2), a shop (3), a bank with its
// animated building (4), a bank without one (5), a mini-game (6) and a
// landmark with its animation (7); row 1 is the road. Map area 1 covers
// the road's cells (6, 1) and (7, 1).
#pragma once

#include <cstring>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PackWriter.h"
#include "GameSupport/StateMachine.h"
#include "Players/FigureFixture.h"
#include "Players/OwnedCells.h"
#include "Players/TurnStates.h"

namespace TestSupport {

class FeeBoardFixture : public FigureFixture {
protected:
    static constexpr int kBoard = 9;
    static constexpr int32_t kShopX = 3, kBankX = 4, kBareBankX = 5, kMiniGameX = 6, kLandmarkX = 7;

    FeeBoardFixture() { boardNumber = kBoard; }
    void WriteTestData(const std::filesystem::path& data) override
    {
        DataBuilder::BoardFile board = DataBuilder::BoardFile::Blank(8, 3);
        board.setup.elementFile = kBoard;
        for (int32_t x = 0; x < 8; ++x)
            board.At(x, 1).flags |= TILE_ROAD;
        for (int32_t x = 0; x < 3; ++x)
            board.At(x, 0).siteCode = 1000;
        auto site = [&](int32_t x, int8_t cellClass, bool animated) {
            board.At(x, 0).cellClass = cellClass;
            if (animated) {
                board.At(x, 0).flags |= TILEKIND_ANIMATED;
                board.At(x, 0).tag = 0;  // the solid elements' three-frame sequence
            }
        };
        site(kShopX, CELLCLASS_SHOP, false);
        site(kBankX, CELLCLASS_BANK, true);
        site(kBareBankX, CELLCLASS_BANK, false);
        site(kMiniGameX, CELLCLASS_MINIGAME, false);
        site(kLandmarkX, CELLCLASS_LANDMARK, true);
        board.setup.area[1] = MAPAREA{6, 1, 0, 7, 1, 0};
        board.setup.area[3] = MAPAREA{1000, 1000, 0, 1001, 1001, 0};
        std::vector<DataBuilder::SolidBuilding> pictures(1000, DataBuilder::SolidBuilding{20, 20, 0x1234});
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "map0009.dat", DataBuilder::BuildMapFile(board), error));
        ASSERT_TRUE(DataBuilder::WriteBytes(
            data / "mapElem0009.dat",
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x0200}, pictures)), error));
    }
    // The seat's lot of type 8 at level 0 on row 0.
    void Lot(int seat, int32_t x)
    {
        MAPCELL& cell = *gMap->GetCell(x, 0);
        cell.owner = gPlayers[seat];
        cell.type = 8;
        cell.level = 0;
        gPlayers[seat]->AppendOwnedCell(NewOwnedCell(x, 0, cell));
    }
    // A seat standing on the road at (x, 1).
    static PLAYEROBJ* StandingAt(int seat, int32_t x)
    {
        PLAYEROBJ* p = gPlayers[seat];
        const float pos[2] = {static_cast<float>(x), 1.0f};
        p->SetBoardPos(pos);
        p->currentCell[0] = x;
        p->currentCell[1] = 1;
        return p;
    }
    // The machine ready for a state entered with these words.
    static STATEMACHINE* Entered(uint32_t w0, uint32_t w1 = 0, uint32_t w2 = 0)
    {
        STATEMACHINE* m = gComputerTurnMachine;
        std::memset(m->params, 0, kStateParamBytes);
        auto* words = reinterpret_cast<uint32_t*>(m->params);
        words[0] = w0, words[1] = w1, words[2] = w2;
        m->request = 0;
        m->nextId = 0;
        return m;
    }
    // The sprite in words 1-2.
    static MAPSPRITEOBJ* SpriteWord(STATEMACHINE* m)
    {
        MAPSPRITEOBJ* sprite = nullptr;
        std::memcpy(&sprite, m->params + sizeof(uint32_t), sizeof sprite);
        return sprite;
    }
    static void Phase(PLAYEROBJ* p, STATEMACHINE* m, uint32_t phase, uint32_t (PLAYEROBJ::*state)(STATEMACHINE*))
    {
        m->phase = phase;
        (p->*state)(m);
    }
};

} // namespace TestSupport
