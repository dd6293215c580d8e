// The turn states whose work is not built yet. Each does the least that
// keeps a turn going: it returns to the state that opened it at once, with
// a non-zero word 0 so that the opener goes on. Every handler writes the
// request word in each frame, since the machine keeps it after a go-to.
#include "GameSupport/StateMachine.h"
#include "Players/Player.h"

namespace {

uint32_t ReturnAtOnce(STATEMACHINE* machine)
{
    if (machine->phase == SM_FRAME) {
        machine->request = SM_GOTO | SM_RETURN;
        machine->ParamWord() = 1;
    }
    return 1;
}

} // namespace

uint32_t PLAYEROBJ::RunOwnLotState(STATEMACHINE* m) { return ReturnAtOnce(m); }
