// The turn: the permissions in force over the state flags and the
// conditions, and the end of a turn: the flag, the cells occupied, a full
// cell and the one extra turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "GameSupport/StateMachine.h"
#include "Players/SpeechFixture.h"
#include "Players/TurnStates.h"

namespace {

TEST(ActionMask, TheFlagsAndTheConditionShapeTheMaskInForce)
{
    struct MASKCASE {
        uint32_t flags;
        uint32_t condition;
        uint32_t want;
    };
    const MASKCASE cases[] = {
        {0, 0, 0xFFF},       {0, 1, 0x2000203},  {0, 2, 0x1000203},  {0, 3, 0xAA7},
        {0, 4, 0xBFE},       {0, 5, 0x1000BFF},  {0, 6, 0x20000B7F}, {0, 7, 0xFFF},
        {0, 8, 0x8000BFF},   {0, 9, 0x10000BFF}, {0, 12, 0x10000BFF}, {0, 14, 0x10000BFF},
        {0, 15, 0xFFF},      {0, 16, 0xFFF},     {0, 17, 0xFFF},
        // Restrained: no tools, lot effects, mini-games or targeting.
        {0x400, 0, 0xAFA},   {0x400, 4, 0xAFA},  {0x400, 1, 0x2000202},
        // Frozen: only the roll, plus what the condition adds.
        {0x800, 0, 0x2},     {0x800, 1, 0x2000002}, {0x800, 8, 0x8000002}, {0x800 | 0x400, 3, 0x2},
    };
    for (const MASKCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " condition " + std::to_string(c.condition));
        PLAYEROBJ* p = CreatePlayer(CHAR_BOYB, CONTROL_COMPUTER, 1);
        ASSERT_NE(p, nullptr);
        p->SetFlags(c.flags);
        p->condition = c.condition;
        EXPECT_EQ(p->GetActionMask(), c.want);
        delete p;
    }
    // The heroine's base mask has no tool points and her road bits.
    PLAYEROBJ* heroine = CreatePlayer(CHAR_GIRLC, CONTROL_HEROINE, 4);
    EXPECT_EQ(heroine->GetActionMask(), 0xC0000F7Fu);
    delete heroine;
}

class TurnTest : public TestSupport::SpeechFixture {
protected:
    // The character on cell (x, y).
    static void PutOn(PLAYEROBJ* p, int32_t x, int32_t y)
    {
        const float pos[2] = {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        p->SetBoardPos(pos);
    }
    static int SlotOf(PLAYEROBJ* p, int32_t x, int32_t y)
    {
        MAPCELLITEMS* items = gMap->GetCellItems(x, y);
        for (int i = 0; i < 5; ++i)
            if (items->occupants[i] == p)
                return i;
        return -1;
    }
};

TEST_F(TurnTest, FinishTurnWithTheFlagClearChangesNothing)
{
    PLAYEROBJ* p = gPlayers[1];
    PutOn(p, 3, 4);
    gMap->GetCellItems(5, 5)->occupants[4] = p;
    const uint32_t flags = p->GetFlags();
    EXPECT_EQ(p->FinishTurn(), 0);
    EXPECT_EQ(p->GetFlags(), flags);
    EXPECT_EQ(SlotOf(p, 5, 5), 4);
    EXPECT_EQ(SlotOf(p, 3, 4), -1);
}

TEST_F(TurnTest, AFinishedTurnLeavesTheCharacterOnTheCellUnderItsFigureOnly)
{
    PLAYEROBJ* p = gPlayers[2];
    PutOn(p, 3, 4);
    gMap->GetCellItems(5, 5)->occupants[4] = p;
    gMap->GetCellItems(6, 2)->occupants[0] = p;
    gMap->GetCellItems(3, 4)->occupants[0] = gPlayers[0];
    p->SetFlags(PSF_EXTRATURN | PSF_COMMANDENTERED);
    p->ClearFlags(PSF_TOOLSDUE | PSF_IDLE | PSF_STANDBACK);
    p->turnOver = 1;
    EXPECT_EQ(p->FinishTurn(), 1);
    EXPECT_EQ(p->turnOver, 0u);
    EXPECT_EQ(SlotOf(p, 5, 5), -1);
    EXPECT_EQ(SlotOf(p, 6, 2), -1);
    EXPECT_EQ(SlotOf(p, 3, 4), 1);
    EXPECT_EQ(p->GetFlags() & (PSF_EXTRATURN | PSF_COMMANDENTERED), 0u);
    EXPECT_EQ(p->GetFlags() & (PSF_TOOLSDUE | PSF_IDLE | PSF_STANDBACK), PSF_TOOLSDUE | PSF_IDLE | PSF_STANDBACK);
}

TEST_F(TurnTest, AFullCellTakesNoFifthCharacter)
{
    MAPCELLITEMS* items = gMap->GetCellItems(2, 2);
    for (int i = 0; i < 4; ++i)
        items->occupants[i] = CharacterSlot(i == 3 ? 4 : i);
    PLAYEROBJ* p = gPlayers[3];
    PutOn(p, 2, 2);
    p->turnOver = 1;
    EXPECT_EQ(p->FinishTurn(), 1);
    EXPECT_EQ(SlotOf(p, 2, 2), -1);
    EXPECT_EQ(items->occupants[4], nullptr);
}

TEST_F(TurnTest, TheExtraTurnIsGrantedOnceInARow)
{
    PLAYEROBJ* p = gPlayers[1];
    p->SetFlags(PSF_GREETED);  // no greeting window here
    p->actionMask |= AM_EXTRATURN;
    p->StartTurn();
    ASSERT_EQ(p->turnMachine, gComputerTurnMachine);
    // A state ends the turn.
    p->turnOver = 1;
    EXPECT_EQ(p->FinishTurn(), 0);
    EXPECT_NE(p->GetFlags() & PSF_EXTRATURN, 0u);
    EXPECT_TRUE(gComputerTurnMachine->IsRunning()) << "the turn started again";
    p->turnOver = 1;
    EXPECT_EQ(p->FinishTurn(), 1);
    EXPECT_EQ(p->GetFlags() & PSF_EXTRATURN, 0u);
    p->StopTurn();
    // Without the move permission there is no extra turn.
    p->condition = 4;  // keeps 0x2
    p->SetFlags(PSF_FROZEN);
    p->actionMask = AM_EXTRATURN;  // frozen: the mask is 0x2 only
    p->turnOver = 1;
    EXPECT_EQ(p->FinishTurn(), 1);
}

TEST_F(TurnTest, EveryMachineStateAnswersAtOnceAndTheCommandStatesEndTheTurn)
{
    // Each state of each machine not built yet, entered over a stand-in
    // opener: the computer's command state ends the turn at its first
    // frame, every other state returns with a non-zero word 0 at once.
    struct MACHINE {
        STATEMACHINE* machine;
        PLAYEROBJ* owner;
    };
    const MACHINE machines[] = {{gHumanTurnMachine, gPlayers[0]},
                                {gComputerTurnMachine, gPlayers[1]},
                                {gHeroineTurnMachine, gHeroine}};
    for (const MACHINE& m : machines) {
        for (uint32_t id = 0; id < 40; ++id) {
            // The human's command state, the dice, the walk and the players'
            // landing have tests of their own.
            // The computer's own states have tests of their own.
            const uint32_t computerStates[] = {TURN_COMMAND,  TURN_CHOOSETOOL, TURN_BUYLOT,      TURN_BANK,
                                               TURN_SHOP,     TURN_USETOOL,    TURN_SELLLOT,     TURN_LOTASK,
                                               TURN_LOTBUILDING, TURN_LOTHOUSE, TURN_ASKBUILD,   TURN_SEEKSITE,
                                               TURN_SITEASK,  TURN_CHOOSEHOUSE, TURN_ACTIVITY};
            const bool computers = m.machine == gComputerTurnMachine &&
                                   std::find(std::begin(computerStates), std::end(computerStates), id) !=
                                       std::end(computerStates);
            const bool built = computers || id == TURN_ROLLDICE || id == TURN_MOVE ||
                               (id == TURN_COMMAND && m.machine == gHumanTurnMachine) ||
                               // The heroine's own states and the random event.
                               m.machine == gHeroineTurnMachine || id == TURN_EVENT ||
                               (id == TURN_ARRIVE && m.machine != gHeroineTurnMachine) ||
                               // The fees, facilities, bonuses and the human's bank.
                               id == TURN_PAYFEE || id == TURN_FACILITY || id == TURN_BONUS ||
                               (id == TURN_BANK && m.machine == gHumanTurnMachine) ||
                               // The human's sale and strike.
                               ((id == TURN_SELLLOT || id == TURN_SEEKSITE) && m.machine == gHumanTurnMachine) ||
                               // The human's tool box and tool use.
                               ((id == TURN_CHOOSETOOL || id == TURN_USETOOL) && m.machine == gHumanTurnMachine) ||
                               // The system menu and the status screen.
                               id == TURN_SYSTEMMENU || id == TURN_STATUS ||
                               // The panels' and the mini-game's states.
                               id == TURN_MEETHEROINE || id == TURN_MINIGAME ||
                               ((id == TURN_SHOP || id == TURN_ACTIVITY) && m.machine == gHumanTurnMachine);
            // The lot states have tests of their own (the computer shares
            // TURN_SITE and TURN_BUILD).
            const uint32_t lotStates[] = {TURN_BUYLOT,   TURN_LOTASK,  TURN_LOTBUILDING, TURN_LOTHOUSE,   TURN_SITE,
                                          TURN_ASKBUILD, TURN_BUILD,   TURN_SITEASK,     TURN_CHOOSEHOUSE};
            const bool lotState = std::find(std::begin(lotStates), std::end(lotStates), id) != std::end(lotStates) &&
                                  (m.machine == gHumanTurnMachine || id == TURN_SITE || id == TURN_BUILD);
            // So have the human's sale and strike.
            const bool saleState = (id == TURN_SELLLOT || id == TURN_SEEKSITE) && m.machine == gHumanTurnMachine;
            if (m.machine->Find(id) == 0 || built || lotState || saleState)
                continue;
            SCOPED_TRACE(id);
            m.owner->SetFlags(PSF_GREETED);  // no greeting window here
            m.owner->turnOver = 0;
            m.machine->SetOwner(m.owner);
            ASSERT_NE(m.machine->Enter(id), 0u);
            m.machine->ParamWord() = 0;
            m.machine->Step();
            if (id == TURN_COMMAND || id == TURN_ARRIVE) {
                EXPECT_EQ(m.owner->turnOver, 1u);
            } else {
                EXPECT_EQ(m.machine->request & (SM_GOTO | SM_RETURN), 0u) << "cleared by the return";
                EXPECT_NE(m.machine->ParamWord(), 0u);
            }
            m.machine->Stop();
        }
    }
}

} // namespace
