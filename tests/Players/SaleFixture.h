// The sale and strike states' tests: the board windows' fixture with a
// small builder-made board of lots beside a road and away from it, a
// building pack whose change and strike animations end quickly, every
// character a human seat on a keyboard-like controller that plays a queue
// of inputs (one a poll, from the state's frames and the windows alike),
// and a small turn machine whose state 100 opens the state under test and
// counts its returns.
#pragma once

#include <deque>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/StateMachine.h"
#include "Map/Picking.h"
#include "Players/Money.h"
#include "Players/OwnedCells.h"
#include "Players/SpeechFixture.h"
#include "Players/TurnStates.h"
#include "Support/QueuedController.h"

namespace TestSupport {


// What the opening state of the fixture's machine does: the state it
// opens at its next frame, and the returns it has seen.
struct OPENED {
    uint32_t next = 0;
    int resumes = 0;
};

class SaleFixture : public SpeechFixture {
protected:
    static constexpr int kBoard = 9;
    static constexpr uint32_t kParent = 100;
    static constexpr int32_t kWidth = 16;
    static constexpr int32_t kHeight = 10;
    static constexpr uint32_t kSiteCode = 1000;

    void SetUp() override
    {
        // The data folder is indexed at its first look-up: every file first.
        std::string error;
        const auto data = folders.Root() / "data";
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "map0009.dat", DataBuilder::BuildMapFile(Board()), error)) << error;
        std::vector<DataBuilder::SolidBuilding> pictures(1000, DataBuilder::SolidBuilding{20, 20, 0x1234});
        ASSERT_TRUE(DataBuilder::WriteBytes(
            data / "mapElem0009.dat",
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x0200}, pictures)), error))
            << error;
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "salebuilding.dat", BuildingPack(), error)) << error;
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "saleholdcursor.dat", HoldingCursors(), error)) << error;
        SpeechFixture::SetUp();
        delete gMap;
        gMap = OpenBoard(kBoard, error);
        ASSERT_NE(gMap, nullptr) << error;
        gMap->Redraw(0);
        delete gBuildingPack;
        gBuildingPack = new ARCHIVEOBJ;
        ASSERT_EQ(gBuildingPack->Open("salebuilding.dat", 0, 0), 1);
        for (int i = 0; i < kCharacterCount; ++i) {
            CharacterSlot(i)->controlType = CONTROL_HUMAN;
            CharacterSlot(i)->SetController(&keys);
        }
        gInflation = 1.0f;
        machine.Register(Parent, kParent);
        machine.Register(Forward<&PLAYEROBJ::RunSellLotState>, TURN_SELLLOT);
        machine.Register(Forward<&PLAYEROBJ::RunSeekSiteState>, TURN_SEEKSITE);
        gOpened = OPENED{};
        SetMoneyObserver(Record, this);
    }
    void TearDown() override
    {
        SetMoneyObserver(nullptr, nullptr);
        machine.Stop();
        // A cursor left by a closing that was given up goes with the test.
        if (gPick.cursor != nullptr) {
            gScreen->RemoveObject(gPick.cursor);
            delete gPick.cursor;
        }
        gPick = MAPPICKSTATE{};
        gInflation = 1.0f;
        SpeechFixture::TearDown();
    }

    // Lots (site code 1,000) on rows 0, 2 and 4: row 1 is a road, so row 0
    // has its road on side 1 and row 2 on side 0; row 4 has none. Map area
    // 1 is the rectangle (12, 6)-(13, 7), area 3 (14, 8)-(15, 9).
    static DataBuilder::BoardFile Board()
    {
        DataBuilder::BoardFile board = DataBuilder::BoardFile::Blank(kWidth, kHeight);
        board.setup.elementFile = kBoard;
        for (int32_t x = 0; x < kWidth; ++x) {
            board.At(x, 1).flags |= TILE_ROAD;
            for (int32_t y : {0, 2, 4})
                board.At(x, y).siteCode = kSiteCode;
        }
        board.setup.area[1] = MAPAREA{12, 6, 0, 13, 7, 0};
        board.setup.area[3] = MAPAREA{14, 8, 0, 15, 9, 0};
        return board;
    }
    // Four-frame sequences of the building pack; the change animations
    // (25, 38) swap the picture at frame 2.
    static std::vector<uint8_t> BuildingPack()
    {
        std::vector<std::vector<uint8_t>> pack(kCellSpritePicture + 1, DataBuilder::SolidPicture(1, 1, 0x7FFF));
        for (uint16_t s = 0; s <= 38; ++s) {
            std::vector<DataBuilder::FrameRecord> records;
            for (uint16_t f = 0; f < 4; ++f) {
                records.push_back(DataBuilder::ImageRecord(f, 0));
                if ((s == 25 || s == 38) && f == 2)
                    records.push_back(DataBuilder::EventRecord(f, 111));
            }
            pack[s] = DataBuilder::BuildSequence(4, {kCellSpritePicture}, records);
        }
        pack[kCellSpritePicture] = DataBuilder::SolidPicture(30, 30, 0x03E0);
        return DataBuilder::BuildPack(pack);
    }
    // An interface pack whose every sequence holds its first frame for
    // ever: a picker cursor that never ends its opening or closing.
    static std::vector<uint8_t> HoldingCursors()
    {
        const std::vector<DataBuilder::FrameRecord> hold = {DataBuilder::ImageRecord(0, 0),
                                                            DataBuilder::EventRecord(0, SPRITE_EVENT_HOLD),
                                                            DataBuilder::ImageRecord(1, 0)};
        return DataBuilder::BuildPack(
            std::vector<std::vector<uint8_t>>(67, DataBuilder::BuildSequence(2, {0}, hold)));
    }

    // Makes the cell a lot of the character's with its building on; the
    // node copies it. A house lot above level 0 gets house slot 500 + slot.
    MAPCELL& Lot(PLAYEROBJ* owner, int32_t x, int32_t y, uint32_t type, uint32_t level = 0, int32_t slot = 0)
    {
        MAPCELL& cell = *gMap->GetCell(x, y);
        cell.owner = owner;
        cell.type = type;
        cell.level = level;
        cell.kinds[0] = type == 12 ? 1 : 0;
        cell.kinds[1] = type == 12 && level > 0 ? 2 : 0;
        cell.kinds[2] = type == 12 && level > 1 ? 3 : 0;
        cell.picture = 40 + x;
        if (type == 12 && level > 0) {
            cell.picture = 500 + slot;
            gMap->GetHouseSlots()[slot] = 1;
        }
        gMap->SetBuilding(cell.picture, x, y);
        owner->AppendOwnedCell(NewOwnedCell(x, y, cell));
        return cell;
    }

    // The state under test opened over state 100 by the next frame.
    void Open(PLAYEROBJ* p, uint32_t state, uint32_t w0 = 0, uint32_t w1 = 0, uint32_t w2 = 0)
    {
        machine.SetOwner(p);
        machine.Enter(kParent);
        auto* words = reinterpret_cast<uint32_t*>(machine.params);
        words[0] = w0, words[1] = w1, words[2] = w2;
        gOpened.next = state;
        Frame();
    }
    // One frame of the turn: the controller polled, the machine stepped,
    // the screen presented.
    uint32_t Frame()
    {
        keys.Poll();
        Tick(msPerPoll);
        machine.Step();
        gScreen->Present();
        return machine.CurrentId();
    }
    // Frames until the picker's opening has played (and it waits for a
    // pick); false when it never did.
    bool WaitForPicker()
    {
        for (int i = 0; i < 100; ++i) {
            if (gPick.playing == 0 && gPick.phase == 1)
                return true;
            Frame();
        }
        return false;
    }
    // The next pick lands on (x, y): the view is moved so that the cursor's
    // cell, which no direction has moved, is that cell.
    static void AimAt(int32_t x, int32_t y)
    {
        gMap->SetViewOrigin(x - gPick.cellX, y - gPick.cellY);
    }
    // Frames until the machine is back in state 100 (at most limit).
    bool RunUntilReturned(int limit = 200)
    {
        for (int i = 0; i < limit && machine.CurrentId() != kParent; ++i)
            Frame();
        return machine.CurrentId() == kParent;
    }
    // What entered or left the game for the character by the money events
    // since the last call.
    double Paid(PLAYEROBJ* p)
    {
        double sum = 0;
        for (const MONEYEVENT& e : events)
            if (e.character == p && (e.flow == MONEYFLOW::PayIn || e.flow == MONEYFLOW::PayOut))
                sum += e.cash;
        events.clear();
        return sum;
    }

    static inline OPENED gOpened;
    static uint32_t Parent(STATEMACHINE* m)
    {
        if (m->phase == SM_RESUME)
            ++gOpened.resumes;
        if (m->phase == SM_FRAME) {
            m->request = 0;
            if (gOpened.next != 0) {
                m->request = SM_GOTO | SM_NOLEAVE;
                m->nextId = gOpened.next;
                gOpened.next = 0;
            }
        }
        return 1;
    }
    template <uint32_t (PLAYEROBJ::*H)(STATEMACHINE*)>
    static uint32_t Forward(STATEMACHINE* m)
    {
        return (static_cast<PLAYEROBJ*>(m->currentOwner)->*H)(m);
    }
    static void Record(const MONEYEVENT& e, void* self) { static_cast<SaleFixture*>(self)->events.push_back(e); }

    static constexpr uint32_t kCellSpritePicture = 100;
    QueuedController keys;
    STATEMACHINE machine{8};
    std::vector<MONEYEVENT> events;
};

} // namespace TestSupport
