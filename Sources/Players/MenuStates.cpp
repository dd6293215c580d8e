// The system menu and the status screen over the board, opened from the
// command menu (and shared with the computer's turn machine): each runs
// its full-screen panel until the panel closes, then goes back. While the
// system menu is open the turn's time limit does not run.
#include "GameSupport/StateMachine.h"
#include "Panels/CalendarPanel.h"
#include "Panels/StatusPanel.h"
#include "Panels/SystemMenu.h"
#include "Players/Player.h"
#include "Players/ToolStates.h"
#include "Tools/Tool.h"

namespace {

// The panel of the running state (one turn runs at a time).
PANELOBJ* gMenuPanel = nullptr;

// Enter: the panel made and opened with the choreography; frame: back to
// the opener once the panel's Run answers; leave: the panel closed and
// freed the other way. The time limit pauses in between when paused.
template <class PANEL>
uint32_t RunPanelState(PLAYEROBJ* player, STATEMACHINE* machine, bool pausesTimer)
{
    switch (machine->phase) {
    case SM_ENTER:
        if (pausesTimer && gTurnTimeLimit != 0)
            gTurnTimerRunning = 0;
        delete gMenuPanel;
        gMenuPanel = new PANEL;
        OpenStatePanel(player, gMenuPanel);
        return 1;
    case SM_LEAVE:
        CloseStatePanel(player, gMenuPanel);
        if (pausesTimer && gTurnTimeLimit != 0)
            gTurnTimerRunning = 1;
        return 1;
    default:
        break;
    }
    if (StateFrame(machine) && (gMenuPanel == nullptr || gMenuPanel->Run() != 0))
        machine->request = SM_GOTO | SM_RETURN;
    return 1;
}

} // namespace

uint32_t PLAYEROBJ::RunSystemMenuState(STATEMACHINE* machine)
{
    return RunPanelState<SYSTEMMENUPANELOBJ>(this, machine, true);
}

uint32_t PLAYEROBJ::RunStatusState(STATEMACHINE* machine)
{
    return RunPanelState<STATUSPANELOBJ>(this, machine, false);
}
