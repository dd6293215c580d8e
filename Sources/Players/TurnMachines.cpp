/*
 * Carries a character's turn from start to end on one of three state machines, chosen by who
 * controls the seat. CreateTurnMachines must have succeeded before StartTurn, which makes the
 * character the machine's owner and enters TURN_COMMAND; UpdateTurn then steps the machine, and
 * its handlers run on that owner. When turnOver has been set, FinishTurn either grants an extra
 * turn or closes the turn. Flags left in stateFlags tell the next BeginTurn whether effects are
 * due to be counted down. GetActionMask works out what the character may do at the moment.
 */
#include <iterator>
#include <new>

#include "Events/EventPanel.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/PlayCounters.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Players/Player.h"
#include "Players/TurnStates.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameValues.h"

// One machine serves all characters of its control type, so whose turn it runs is known only from
// its currentOwner. All three are null before CreateTurnMachines and after DeleteTurnMachines.
STATEMACHINE* gHumanTurnMachine = nullptr;
STATEMACHINE* gComputerTurnMachine = nullptr;
STATEMACHINE* gHeroineTurnMachine = nullptr;

namespace {

using Handler = uint32_t (PLAYEROBJ::*)(STATEMACHINE*);

// The state procedure of one handler: the call goes to the character the
// machine carries (virtually, for the slots).
template <Handler H>
uint32_t Forward(STATEMACHINE* machine)
{
    // The handler is a template argument, so each table row gets a plain function of its own and
    // needs no stored member pointer. A machine without an owner answers 0.
    auto* owner = static_cast<PLAYEROBJ*>(machine->currentOwner);
    return owner != nullptr ? (owner->*H)(machine) : 0;
}

// One row for MakeMachine. Register takes the procedure first and then the two ids, unlike the
// order of the fields here.
struct TURNSTATE {
    uint32_t id;
    uint32_t returnId;
    StateHandler procedure;
};

// Lists the same ids as the computer's table, so a handler used by both can name its next state
// without asking who plays. Only the return ids of TURN_BUILD and TURN_SELLLOT differ, 27 here and
// 11 there.
const TURNSTATE kHumanStates[] = {
    {TURN_COMMAND, 0, Forward<&PLAYEROBJ::RunCommandState>},
    {TURN_ROLLDICE, 0, Forward<&PLAYEROBJ::RunRollDiceState>},
    {TURN_CHOOSETOOL, 0, Forward<&PLAYEROBJ::RunChooseToolState>},
    {TURN_SYSTEMMENU, 0, Forward<&PLAYEROBJ::RunSystemMenuState>},
    {TURN_STATUS, 0, Forward<&PLAYEROBJ::RunStatusState>},
    {TURN_MOVE, 2, Forward<&PLAYEROBJ::RunMoveState>},
    {TURN_EVENT, 7, Forward<&PLAYEROBJ::RunEventDrawState>},
    {TURN_ARRIVE, 7, Forward<&PLAYEROBJ::RunArriveState>},
    {TURN_BUYLOT, 9, Forward<&PLAYEROBJ::RunBuyLotState>},
    {TURN_SITE, 9, Forward<&PLAYEROBJ::RunSiteState>},
    {TURN_BUILD, 27, Forward<&PLAYEROBJ::RunBuildState>},
    {TURN_SELLLOT, 27, Forward<&PLAYEROBJ::RunSellLotState>},
    {TURN_FACILITY, 9, Forward<&PLAYEROBJ::RunFacilityState>},
    {TURN_BONUS, 9, Forward<&PLAYEROBJ::RunBonusState>},
    {TURN_BANK, 7, Forward<&PLAYEROBJ::RunBankState>},
    {TURN_SHOP, 15, Forward<&PLAYEROBJ::RunShopState>},
    {TURN_MINIGAME, 15, Forward<&PLAYEROBJ::RunMiniGameState>},
    {TURN_USETOOL, 3, Forward<&PLAYEROBJ::RunUseToolState>},
    {TURN_LOTASK, 9, Forward<&PLAYEROBJ::RunLotAskState>},
    {TURN_LOTBUILDING, 9, Forward<&PLAYEROBJ::RunLotBuildingState>},
    {TURN_LOTHOUSE, 9, Forward<&PLAYEROBJ::RunLotHouseState>},
    {TURN_ASKBUILD, 11, Forward<&PLAYEROBJ::RunAskBuildState>},
    {TURN_SEEKSITE, 11, Forward<&PLAYEROBJ::RunSeekSiteState>},
    {TURN_SITEASK, 11, Forward<&PLAYEROBJ::RunSiteAskState>},
    {TURN_CHOOSEHOUSE, 11, Forward<&PLAYEROBJ::RunChooseHouseState>},
    {TURN_ACTIVITY, 11, Forward<&PLAYEROBJ::RunActivityState>},
    {TURN_PAYFEE, 9, Forward<&PLAYEROBJ::RunPayFeeState>},
    {TURN_MEETHEROINE, 9, Forward<&PLAYEROBJ::RunHeroineMeetingState>},
    {TURN_OWNLOT, 9, Forward<&PLAYEROBJ::RunOwnLotState>},
};

// States that need a decision have an Ai handler here, while rolling, moving and arriving, for
// example, run the human's handlers. An id added to one of the two tables belongs in the other as
// well, since shared handlers may ask for it.
const TURNSTATE kComputerStates[] = {
    {TURN_COMMAND, 0, Forward<&PLAYEROBJ::RunAiCommandState>},
    {TURN_ROLLDICE, 0, Forward<&PLAYEROBJ::RunRollDiceState>},
    {TURN_CHOOSETOOL, 0, Forward<&PLAYEROBJ::RunAiChooseToolState>},
    {TURN_SYSTEMMENU, 0, Forward<&PLAYEROBJ::RunSystemMenuState>},
    {TURN_STATUS, 0, Forward<&PLAYEROBJ::RunStatusState>},
    {TURN_MOVE, 2, Forward<&PLAYEROBJ::RunMoveState>},
    {TURN_EVENT, 7, Forward<&PLAYEROBJ::RunEventDrawState>},
    {TURN_ARRIVE, 7, Forward<&PLAYEROBJ::RunArriveState>},
    {TURN_BUYLOT, 9, Forward<&PLAYEROBJ::RunAiBuyLotState>},
    {TURN_SITE, 9, Forward<&PLAYEROBJ::RunSiteState>},
    {TURN_BUILD, 11, Forward<&PLAYEROBJ::RunBuildState>},
    {TURN_SELLLOT, 11, Forward<&PLAYEROBJ::RunAiSellLotState>},
    {TURN_FACILITY, 9, Forward<&PLAYEROBJ::RunFacilityState>},
    {TURN_BONUS, 9, Forward<&PLAYEROBJ::RunBonusState>},
    {TURN_BANK, 7, Forward<&PLAYEROBJ::RunAiBankState>},
    {TURN_SHOP, 15, Forward<&PLAYEROBJ::RunAiShopState>},
    {TURN_MINIGAME, 15, Forward<&PLAYEROBJ::RunMiniGameState>},
    {TURN_USETOOL, 3, Forward<&PLAYEROBJ::RunAiUseToolState>},
    {TURN_LOTASK, 9, Forward<&PLAYEROBJ::RunAiLotAskState>},
    {TURN_LOTBUILDING, 9, Forward<&PLAYEROBJ::RunAiLotBuildingState>},
    {TURN_LOTHOUSE, 9, Forward<&PLAYEROBJ::RunAiLotHouseState>},
    {TURN_ASKBUILD, 11, Forward<&PLAYEROBJ::RunAiAskBuildState>},
    {TURN_SEEKSITE, 11, Forward<&PLAYEROBJ::RunAiSeekSiteState>},
    {TURN_SITEASK, 11, Forward<&PLAYEROBJ::RunAiSiteAskState>},
    {TURN_CHOOSEHOUSE, 11, Forward<&PLAYEROBJ::RunAiChooseHouseState>},
    {TURN_ACTIVITY, 11, Forward<&PLAYEROBJ::RunAiActivityState>},
    {TURN_PAYFEE, 9, Forward<&PLAYEROBJ::RunPayFeeState>},
    {TURN_MEETHEROINE, 9, Forward<&PLAYEROBJ::RunHeroineMeetingState>},
    {TURN_OWNLOT, 9, Forward<&PLAYEROBJ::RunOwnLotState>},
};

// The heroine's machine knows these five states alone. RunRollDiceState and RunMoveState are
// shared with the players, so a change to where they lead must also suit this short table.
const TURNSTATE kHeroineStates[] = {
    {TURN_COMMAND, 0, Forward<&PLAYEROBJ::RunHeroineCommandState>},
    {TURN_ROLLDICE, 0, Forward<&PLAYEROBJ::RunRollDiceState>},
    {TURN_MOVE, 2, Forward<&PLAYEROBJ::RunMoveState>},
    {TURN_ARRIVE, 7, Forward<&PLAYEROBJ::RunHeroineArriveState>},
    {TURN_HEROINESTOP, 9, Forward<&PLAYEROBJ::RunHeroineStopState>},
};

// Gives a complete machine or null, never a partly filled one, which lets TurnMachinesExist judge
// by the pointers alone. N is taken from the table, so a new row is registered without a count to
// update.
template <size_t N>
STATEMACHINE* MakeMachine(uint32_t capacity, const TURNSTATE (&states)[N])
{
    auto* machine = new (std::nothrow) STATEMACHINE(capacity);
    if (machine == nullptr)
        return nullptr;
    if (machine->params == nullptr) {
        // The states pass their values through the block.
        delete machine;
        return nullptr;
    }
    for (const TURNSTATE& s : states)
        if (machine->Register(s.procedure, s.id, s.returnId) == 0) {
            // A machine missing a state would strand a turn there.
            delete machine;
            return nullptr;
        }
    return machine;
}

// Condition code -> bits the mask loses and gains.
struct CONDITIONMASK {
    uint32_t cleared;
    uint32_t set;
};
// Indexed by condition code, 0 to 16. Codes 0, 7, 15 and 16 change nothing; every other row clears
// at least bit 0x400. GetActionMask clears before it sets, so a bit named in both columns ends up
// set.
constexpr CONDITIONMASK kConditionMasks[17] = {
    {0, 0},
    {0xDFC, AM_METERFALLS},
    {0xDFC, AM_METERRISES},
    {0x558, 0},
    {0x401, 0},
    {0x400, AM_METERRISES},
    {0x480, AM_CONDITION6},
    {0, 0},
    {0x400, AM_TWOFACEDDICE},
    {0x400, AM_ACTIVITY},
    {0x400, AM_ACTIVITY},
    {0x400, AM_ACTIVITY},
    {0x400, AM_ACTIVITY},
    {0x400, AM_ACTIVITY},
    {0x400, AM_ACTIVITY},
    {0, 0},
    {0, 0},
};

} // namespace

// The pointers are overwritten without a look at their old values, so existing machines must go
// through DeleteTurnMachines first.
void CreateTurnMachines()
{
    gHumanTurnMachine = MakeMachine(kPlayerMachineCapacity, kHumanStates);
    gComputerTurnMachine = MakeMachine(kPlayerMachineCapacity, kComputerStates);
    gHeroineTurnMachine = MakeMachine(kHeroineMachineCapacity, kHeroineStates);
}

// No turn may be stepped after this, because a character's turnMachine is not reset here and would
// still point to a deleted machine.
void DeleteTurnMachines()
{
    delete gHumanTurnMachine;
    delete gComputerTurnMachine;
    delete gHeroineTurnMachine;
    gHumanTurnMachine = gComputerTurnMachine = gHeroineTurnMachine = nullptr;
}

bool TurnMachinesExist()
{
    return gHumanTurnMachine != nullptr && gComputerTurnMachine != nullptr && gHeroineTurnMachine != nullptr;
}

void PLAYEROBJ::TakeAskedControlType()
{
    // This has to be tested before controlType is overwritten below, as it looks for the change
    // from another control type to human. A seat with no controller in gControllers keeps the one
    // it has.
    if (askedControlType == CONTROL_HUMAN && controlType != CONTROL_HUMAN && index < gControllers.size() &&
        gControllers[index])
        // Given back to its human, a seat answers to its own device again:
        // a load binds a seat the computer plays to the manager of all.
        controller = gControllers[index].get();
    if (askedControlType != kNoControlAsked)
        controlType = askedControlType;
    // The request is used up, so the second call in the same turn changes nothing unless something
    // new was asked meanwhile.
    askedControlType = kNoControlAsked;
}

int PLAYEROBJ::IsAtCommand() const
{
    // The owner is compared as well because the machine is shared: it may be running for another
    // character of the same control type.
    if (gCurrentPlayer != this || turnMachine == nullptr || turnMachine->currentOwner != this ||
        !turnMachine->IsRunning())
        return 0;
    switch (turnMachine->CurrentId()) {
    case TURN_COMMAND:
    case TURN_CHOOSETOOL:
    case TURN_SYSTEMMENU:
    case TURN_STATUS:
    case TURN_USETOOL:
    case TURN_SELLLOT:
        return 1;
    default:
        return 0;
    }
}

void PLAYEROBJ::StartTurn()
{
    // All three machines are required, even though this turn will use just one.
    if (!TurnMachinesExist())
        return;
    // Must come before the machine is picked, since controlType is the index for that.
    TakeAskedControlType();
    // The turn's menu answers only to presses made after the turn began: a
    // button still held from the window that ended the last turn, read by
    // another controller, is not a choice of this one.
    if (controller != nullptr)
        controller->Settle();
    BindCommandMenu();
    // The order must match the values of the CONTROL_ constants, with CONTROL_HEROINE as the last
    // index; a larger value leaves before the array is read.
    STATEMACHINE* machines[] = {gHumanTurnMachine, gComputerTurnMachine, gHeroineTurnMachine};
    if (controlType > CONTROL_HEROINE)
        return;
    // The current character's badges stand on the screen all turn.
    if (gScreen != nullptr && sidePanel != nullptr)
        gScreen->AddObject(kSidePanelSlot, sidePanel, kSidePanelSlotFlags);
    turnMachine = machines[controlType];
    // The owner is set before the first state is entered, because Forward finds the character
    // through it and does nothing without one.
    turnMachine->SetOwner(this);
    turnMachine->Enter(TURN_COMMAND);
    CountTurn();
}

uint32_t PLAYEROBJ::UpdateTurn()
{
    // Input is read before the step so that the state acts on this call's presses. PSF_NOPOLL
    // holds back the polling only; the machine is stepped regardless.
    if ((stateFlags & PSF_NOPOLL) == 0 && controller != nullptr)
        controller->Poll();
    return turnMachine != nullptr ? turnMachine->Step() : 0;
}

void PLAYEROBJ::StopTurn()
{
    StopFigureFollow();
    if (turnMachine != nullptr)
        turnMachine->Stop();
    // The slot is emptied only if it still holds this character's panel, so a panel put there
    // since is left alone.
    if (gScreen != nullptr && sidePanel != nullptr && gScreen->GetSlotObject(kSidePanelSlot) == sidePanel)
        gScreen->ClearSlot(kSidePanelSlot);
}

// Answers 1 only when the turn has really ended; 0 means that it is still running or that an extra
// turn has just begun.
int PLAYEROBJ::FinishTurn()
{
    const uint32_t over = turnOver;
    // Taken and cleared at once, so one end of turn is handled once and an extra turn starts with
    // the flag down.
    turnOver = 0;
    if (over == 0)
        return 0;
    if (gMap != nullptr) {
        int32_t width = 0, height = 0;
        gMap->GetSize(&width, &height);
        // The character is removed from every cell that lists it, not only the current one, so
        // that no earlier entry is left when OccupyCell runs. The loop variable is a reference to
        // the pointer, which is how the map itself gets changed.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (MAPCELLITEMS* items = gMap->GetCellItems(x, y))
                    for (PLAYEROBJ*& occupant : items->occupants)
                        if (occupant == this)
                            occupant = nullptr;
        OccupyCell(1);
    }
    const uint32_t mask = GetActionMask();
    // PSF_EXTRATURN limits this to one extra turn. The first finish sets it, restarts and returns
    // 0; the second finds it set, falls through, clears it and returns 1. Without AM_MOVE in the
    // mask there is no extra turn.
    if ((mask & AM_EXTRATURN) != 0 && (mask & AM_MOVE) != 0 && (stateFlags & PSF_EXTRATURN) == 0) {
        FocusView();
        UpdateMoney();
        TriggerEffect(AM_EXTRATURN);
        stateFlags |= PSF_EXTRATURN;
        StopTurn();
        StartTurn();
        return 0;
    }
    stateFlags &= ~(PSF_EXTRATURN | PSF_COMMANDENTERED);
    // PSF_TOOLSDUE is raised only at a real end of turn, so an extra turn does not cause a further
    // countdown of effects.
    stateFlags |= PSF_TOOLSDUE | PSF_IDLE | PSF_STANDBACK;
    PutFigureBack();
    // From here on (the weekend's questions, other seats' turns) the seat
    // is played as asked.
    TakeAskedControlType();
    return 1;
}

void PLAYEROBJ::BeginTurn()
{
    ClampMoney();
    stateFlags &= ~PSF_TURNMARK;
    if (gCalendar.day == 1 && gRoundCounter == 0)
        OnMonthStart();
    // The flag is raised by FinishTurn and lowered below, so the effects count down at most once
    // for each finished turn, however often this is called.
    if ((stateFlags & PSF_TOOLSDUE) == 0)
        return;
    stateFlags &= ~PSF_TOOLSDUE;
    stateFlags |= PSF_TOOLSCOUNTED;
    CountDownEffects();
}

// The steps build on each other, so their order matters. Being frozen replaces the whole mask with
// AM_MOVE, yet the condition still applies afterwards: frozen with condition 8, the character
// starts from AM_MOVE, loses 0x400 and gains AM_TWOFACEDDICE.
uint32_t PLAYEROBJ::GetActionMask() const
{
    uint32_t mask = actionMask;
    if ((stateFlags & PSF_RESTRAINED) != 0)
        mask &= ~(AM_TOOL | AM_LOTEFFECT | AM_MINIGAME | AM_TARGETABLE);
    if ((stateFlags & PSF_FROZEN) != 0)
        mask = AM_MOVE;
    // A code of 17 or more lies past the table and leaves the mask as it is.
    if (condition < std::size(kConditionMasks)) {
        mask &= ~kConditionMasks[condition].cleared;
        mask |= kConditionMasks[condition].set;
    }
    // Applied last, so the events work on the finished mask and can override both flags and
    // condition.
    ApplyEventMasks(&mask);
    return mask;
}
