// The turn states whose work is not built yet. Each does the least that
// keeps a turn going: the heroine's command state ends the turn at its
// first frame (after the start-of-turn bookkeeping on entry), her landing
// ends it too, every other state returns
// to the state that opened it at once, with a non-zero word 0 so that the
// opener goes on. Every handler writes the request word in each frame,
// since the machine keeps it after a go-to.
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"

namespace {

uint32_t ReturnAtOnce(STATEMACHINE* machine)
{
    if (machine->phase == SM_FRAME) {
        machine->request = SM_GOTO | SM_RETURN;
        machine->ParamWord() = 1;
    }
    return 1;
}

// The heroine's command state: on entry what every
// command state does before its menu (money shown, the start-of-turn
// bookkeeping in the first round of a day, idle animations allowed); then
// the turn is over.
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

// The landing: the end cells' marks go and the turn is over.
uint32_t EndTurnOnArrival(PLAYEROBJ* player, STATEMACHINE* machine)
{
    if (machine->phase == SM_FRAME) {
        machine->request = 0;
        if (gMap != nullptr) {
            gMap->ClearAllOverlays();
            gMap->Redraw(0);
        }
        player->turnOver = 1;
    }
    return 1;
}

} // namespace

uint32_t PLAYEROBJ::RunHeroineCommandState(STATEMACHINE* m) { return EndTurnAtFirstFrame(this, m); }

uint32_t PLAYEROBJ::RunChooseToolState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunSystemMenuState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunStatusState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunEventDrawState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunOwnLotState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunShopState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunHeroineMeetingState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunMiniGameState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunActivityState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunHeroineArriveState(STATEMACHINE* m) { return EndTurnOnArrival(this, m); }
uint32_t PLAYEROBJ::RunHeroineStopState(STATEMACHINE* m) { return ReturnAtOnce(m); }
uint32_t PLAYEROBJ::RunUseToolState(STATEMACHINE* m) { return ReturnAtOnce(m); }

// The other operations whose work comes with the tools and events.
int PLAYEROBJ::CanTargetPlayer(PLAYEROBJ*) { return 0; }
int PLAYEROBJ::TriggerEffect(uint32_t) { return 0; }
void PLAYEROBJ::CountDownEffects() {}
