// The lot states' tests: the board windows' fixture with a small board of
// the tests' own (lots beside a road on side 1 and on side 0, lots without
// a road, lots at x = 0), a building pack whose animations end at once,
// and a turn machine of the lot states under a stand-in landing, answered
// by a controller that picks the scripted button of each question.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Support/PulseController.h"
#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/StateMachine.h"
#include "Players/OwnedCells.h"
#include "Players/SpeechFixture.h"
#include "Players/TurnStates.h"

namespace TestSupport {

// One answer to a question: the selection moved right so many times, then
// button 1; or button 2 held.
struct ANSWER {
    int rights = 0;
    bool back = false;
};

class AnswerController final : public TestSupport::PulseController {
public:
    struct Input {
        uint32_t directions = 0;
        uint32_t buttons = 0;
    };
    void Poll() override
    {
        const Input in = next ? next() : Input{};
        directions = newDirections = in.directions;
        buttons = newButtons = in.buttons;
        enabled = 1;
    }
    std::function<Input()> next;
};

class LotStatesFixture : public SpeechFixture {
protected:
    // Board rows: y 1 has its road below (side 1), y 3 above (side 0), y 5
    // none; x runs 0-5.
    static constexpr int32_t kSide1Row = 1;
    static constexpr int32_t kSide0Row = 3;
    static constexpr int32_t kNoRoadRow = 5;
    static constexpr int kBoard = 5;

    void SetUp() override
    {
        script.clear();
        visited.clear();
        standInEntries.clear();
        lastState = 0xFFFFFFFF;
        std::string error;
        const auto data = folders.Root() / "data";
        DataBuilder::BoardFile board = DataBuilder::BoardFile::Blank(6, 6);
        for (int32_t x = 0; x < 6; ++x)
            board.At(x, 2).flags |= TILE_ROAD;
        board.setup.area[1] = MAPAREA{4, 4, 0, 5, 4, 0};
        board.setup.area[3] = MAPAREA{0, 5, 0, 1, 5, 0};
        board.setup.elementFile = 5;
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "map0005.dat", DataBuilder::BuildMapFile(board), error)) << error;
        std::vector<DataBuilder::SolidBuilding> pictures(1000, DataBuilder::SolidBuilding{20, 20, 0x1234});
        ASSERT_TRUE(DataBuilder::WriteBytes(
            data / "mapElem0005.dat",
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x0200}, pictures)), error))
            << error;
        // Every building animation: two frames, its end at once.
        std::vector<std::vector<uint8_t>> pack;
        for (uint16_t s = 0; s <= 38; ++s)
            pack.push_back(DataBuilder::BuildSequence(
                2, {39}, {DataBuilder::ImageRecord(0, 0), DataBuilder::ImageRecord(1, 0)}));
        pack.push_back(DataBuilder::SolidPicture(4, 4, 0x03E0));
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "LotBuilding.dat", DataBuilder::BuildPack(pack), error)) << error;
        SpeechFixture::SetUp();
        delete gMap;
        gMap = OpenBoard(kBoard, error);
        ASSERT_NE(gMap, nullptr) << error;
        delete gBuildingPack;
        gBuildingPack = new ARCHIVEOBJ;
        ASSERT_EQ(gBuildingPack->Open("LotBuilding.dat", 0, 0), 1);
        player = gPlayers[0];
        for (uint32_t i = 0; i < kPieceImages; ++i)
            player->pictureTable[i] = 100 + 20 * i;
        player->SetController(&answers);
        answers.next = [this] { return NextInput(); };
        MakeMachine();
    }
    void TearDown() override
    {
        if (machine != nullptr)
            machine->Stop();
        machine.reset();
        gFixture = nullptr;
        SpeechFixture::TearDown();
    }

    // A fresh start for the next case of a table.
    void Fresh()
    {
        TearDown();
        SetUp();
    }

    // The stand-in landing opens state with the words x, y, price; the
    // machine runs until it has come back (or steps run out). True when it
    // came back.
    bool Run(uint32_t state, int32_t x, int32_t y, uint32_t price, int steps = 400)
    {
        parent = PARENT{state, {static_cast<uint32_t>(x), static_cast<uint32_t>(y), price}};
        visited.clear();
        machine->SetOwner(player);
        machine->Enter(TURN_ARRIVE);
        for (int i = 0; i < steps && parent.resumes == 0; ++i) {
            player->GetController()->Poll();
            machine->Step();
            if (onStep)
                onStep(machine->CurrentId());
            Tick(msPerPoll);
            if (visited.empty() || visited.back() != machine->CurrentId())
                visited.push_back(machine->CurrentId());
        }
        machine->Stop();
        return parent.resumes > 0;
    }
    void Answer(uint32_t state, ANSWER a) { script[state].push_back(a); }

    // Makes the cell a lot of the player's; the node copies it.
    MAPCELL& Lot(int32_t x, int32_t y, uint32_t type, uint32_t level = 0, uint32_t k0 = 0, uint32_t k1 = 0,
                 uint32_t k2 = 0)
    {
        MAPCELL& cell = *gMap->GetCell(x, y);
        cell.owner = player;
        cell.type = type;
        cell.level = level;
        cell.kinds[0] = k0, cell.kinds[1] = k1, cell.kinds[2] = k2;
        cell.picture = static_cast<int32_t>(player->GetPieceImage(type == 12 ? 5 + k0 : type - 6));
        player->AppendOwnedCell(NewOwnedCell(x, y, cell));
        return cell;
    }
    // Fills every house kind to 15 levels with lots off the board's rows.
    void FillHouseKinds(uint32_t levels = 15)
    {
        for (uint32_t k = 1; k <= 6; ++k)
            for (uint32_t n = 0; n < levels; ++n) {
                MAPCELL c{};
                c.type = 12;
                c.kinds[0] = k;
                player->AppendOwnedCell(NewOwnedCell(100 + static_cast<int32_t>(k), static_cast<int32_t>(n), c));
            }
    }
    bool Visited(uint32_t state) const
    {
        return std::find(visited.begin(), visited.end(), state) != visited.end();
    }
    int Entered(uint32_t state) const
    {
        const auto it = standInEntries.find(state);
        return it != standInEntries.end() ? it->second : 0;
    }
    // The id of picture table entry n, plus one on a side-1 row.
    int32_t Picture(uint32_t entry, int32_t y, uint32_t step = 0) const
    {
        return static_cast<int32_t>(player->GetPieceImage(entry) + step + (y == kSide1Row ? 1 : 0));
    }

    struct PARENT {
        uint32_t target = 0;
        uint32_t words[3] = {};
        int frames = 0;
        int resumes = 0;
    };
    PARENT parent;
    std::unique_ptr<STATEMACHINE> machine;
    PLAYEROBJ* player = nullptr;
    AnswerController answers;
    std::map<uint32_t, std::deque<ANSWER>> script;
    std::vector<uint32_t> visited;
    std::map<uint32_t, int> standInEntries;
    // Called after each step with the state then current.
    std::function<void(uint32_t)> onStep;

    inline static LotStatesFixture* gFixture = nullptr;

    using Handler = uint32_t (PLAYEROBJ::*)(STATEMACHINE*);
    template <Handler H>
    static uint32_t Forward(STATEMACHINE* m)
    {
        return (static_cast<PLAYEROBJ*>(m->currentOwner)->*H)(m);
    }
    // The landing: opens the state with the words on its first frame and
    // counts its resumes.
    static uint32_t Landing(STATEMACHINE* m)
    {
        PARENT& p = gFixture->parent;
        if (m->phase == SM_ENTER)
            p.frames = 0;
        if (m->phase == SM_RESUME)
            ++p.resumes;
        if (m->phase != SM_FRAME)
            return 1;
        m->request = 0;
        if (p.frames++ == 0) {
            for (uint32_t i = 0; i < 3; ++i)
                reinterpret_cast<uint32_t*>(m->params)[i] = p.words[i];
            m->request = SM_GOTO | SM_NOLEAVE;
            m->nextId = p.target;
        }
        return 1;
    }
    // The states of other topics: entered, they return at once, leaving the
    // words as they are.
    static uint32_t StandIn(STATEMACHINE* m)
    {
        if (m->phase == SM_ENTER)
            ++gFixture->standInEntries[gFixture->machine->CurrentId()];
        if (m->phase == SM_FRAME)
            m->request = SM_GOTO | SM_RETURN;
        return 1;
    }
    // The machine: the landing, the lot states (those named stand in too)
    // and stand-ins for the states of other topics.
    void MakeMachine(std::initializer_list<uint32_t> standIns = {})
    {
        gFixture = this;
        if (machine != nullptr)
            machine->Stop();
        machine = std::make_unique<STATEMACHINE>(16);
        const std::vector<uint32_t> stood(standIns);
        const auto add = [&](StateHandler handler, uint32_t id) {
            const bool standIn = std::find(stood.begin(), stood.end(), id) != stood.end();
            machine->Register(standIn ? StandIn : handler, id);
        };
        machine->Register(Landing, TURN_ARRIVE);
        add(Forward<&PLAYEROBJ::RunBuyLotState>, TURN_BUYLOT);
        add(Forward<&PLAYEROBJ::RunLotAskState>, TURN_LOTASK);
        add(Forward<&PLAYEROBJ::RunLotBuildingState>, TURN_LOTBUILDING);
        add(Forward<&PLAYEROBJ::RunLotHouseState>, TURN_LOTHOUSE);
        add(Forward<&PLAYEROBJ::RunSiteState>, TURN_SITE);
        add(Forward<&PLAYEROBJ::RunAskBuildState>, TURN_ASKBUILD);
        add(Forward<&PLAYEROBJ::RunBuildState>, TURN_BUILD);
        add(Forward<&PLAYEROBJ::RunSiteAskState>, TURN_SITEASK);
        add(Forward<&PLAYEROBJ::RunChooseHouseState>, TURN_CHOOSEHOUSE);
        machine->Register(StandIn, TURN_SEEKSITE);
        machine->Register(StandIn, TURN_ACTIVITY);
    }

private:
    // A question is answered a few polls after its state became current:
    // the moves right, then button 1 (or button 2 held from then on).
    AnswerController::Input NextInput()
    {
        const uint32_t id = machine->CurrentId();
        if (id != lastState) {
            lastState = id;
            wait = 3;
            pending.clear();
            auto it = script.find(id);
            if (it != script.end() && !it->second.empty()) {
                const ANSWER a = it->second.front();
                it->second.pop_front();
                for (int i = 0; i < a.rights; ++i) {
                    pending.push_back({PAD_RIGHT, 0});
                    pending.push_back({});
                }
                pending.push_back({0, a.back ? BUTTON_2 : BUTTON_1});
                holdBack = a.back;
            } else {
                holdBack = false;
            }
        }
        if (wait > 0) {
            --wait;
            return {};
        }
        if (pending.empty())
            return holdBack ? AnswerController::Input{0, BUTTON_2} : AnswerController::Input{};
        const AnswerController::Input in = pending.front();
        pending.pop_front();
        return in;
    }
    uint32_t lastState = 0xFFFFFFFF;
    int wait = 0;
    bool holdBack = false;
    std::deque<AnswerController::Input> pending;
};

} // namespace TestSupport
