// The turn states whose work is not built yet. Each does the least that
// keeps a turn going: the computer's command state ends the turn at its
// first frame (after the start-of-turn bookkeeping on entry), every other
// state returns to the state that opened it at once, with a non-zero word
// 0 so that the opener goes on. Every handler writes the request word in each frame,
// since the machine keeps it after a go-to.
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Players/AiQuery.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Tools/Tool.h"

namespace {

uint32_t ReturnAtOnce(STATEMACHINE* machine)
{
    if (machine->phase == SM_FRAME) {
        machine->request = SM_GOTO | SM_RETURN;
        machine->ParamWord() = 1;
    }
    return 1;
}

// The computer's command state: on entry what every command state does
// before its menu (money shown, the start-of-turn bookkeeping in the first
// round of a day, idle animations allowed); then the turn is over.
uint32_t EndTurnAtFirstFrame(PLAYEROBJ* player, STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        player->UpdateMoney();
        player->SetFlags(PSF_COMMANDENTERED);
        if (gRoundCounter == 0)
            player->BeginTurn();
        player->ClampMoney();
        player->SetFlags(PSF_IDLE | PSF_STANDBACK);
        break;
    case SM_FRAME:
        machine->request = 0;
        player->turnOver = 1;
        break;
    case SM_LEAVE:
        player->ClearFlags(PSF_IDLE);
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

uint32_t PLAYEROBJ::RunAiCommandState(STATEMACHINE* m) { return EndTurnAtFirstFrame(this, m); }

uint32_t PLAYEROBJ::RunSystemMenuState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunStatusState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunOwnLotState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunShopState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunHeroineMeetingState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunMiniGameState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiChooseToolState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiBuyLotState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiBankState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiShopState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunActivityState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiUseToolState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiSellLotState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiLotAskState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiLotBuildingState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiLotHouseState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiAskBuildState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiSeekSiteState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiSiteAskState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiChooseHouseState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunAiActivityState(STATEMACHINE* m) { return ReturnAtOnce(m); }

// What the tools ask of the brain, which comes with the computer players:
// no grudge is kept yet, and without a query the choice is 0.
void PLAYEROBJ::ResentToolCaster(TOOLOBJ*) {}
int32_t PLAYEROBJ::GetQueryChoice() const
{
    return query != nullptr ? static_cast<int32_t>(query->target) : 0;
}
