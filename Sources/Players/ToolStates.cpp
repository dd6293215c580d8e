// The human player's tool states: the tool box, then the tool chosen in
// it, paid from the tool points and used; and the pieces the computer's
// tool state shares.
#include "Players/ToolStates.h"

#include "GameSupport/PlayCounters.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/CalendarPanel.h"
#include "Players/FeeStates.h"
#include "Players/Player.h"
#include "Players/TurnStates.h"
#include "Tools/Tool.h"
#include "Tools/ToolBox.h"

TOOLUSE gToolUse;

namespace {

// The running tool box (one turn runs at a time).
TOOLBOXOBJ* gToolBox = nullptr;

constexpr uint32_t kSeatOnTheRight = 1;
constexpr uint32_t kLotKind = 16;    // leads into the lot question
constexpr uint32_t kHouseKind = 18;  // leads into the storey or the build
constexpr uint32_t kHouseLot = 12;

void MoveCalendar(uint32_t mode)
{
    if (gCalendarPanel == nullptr)
        return;
    gCalendarPanel->SetMode(mode);
    gCalendarPanel->Update(1);
}

} // namespace

void OpenStatePanel(PLAYEROBJ* character, PANELOBJ* panel)
{
    const bool right = character->GetIndex() == kSeatOnTheRight;
    MovePortrait(character, 4, right ? 1 : 0);
    MoveCalendar(3);
    if (panel != nullptr)
        panel->Open(character);
    if (!right)
        MovePortrait(character, 5, 0);
}

void CloseStatePanel(PLAYEROBJ* character, PANELOBJ*& panel)
{
    const bool right = character->GetIndex() == kSeatOnTheRight;
    if (!right)
        MovePortrait(character, 6, 0);
    if (panel != nullptr) {
        panel->Close();
        delete panel;
        panel = nullptr;
    }
    MoveCalendar(4);
    MovePortrait(character, 3, right ? 1 : 0);
}

void BeginToolUse(PLAYEROBJ* user, uint32_t kind)
{
    ReleaseUsedTool(gToolUse.tool);
    gToolUse = TOOLUSE{};
    gToolUse.kind = kind;
    gToolUse.framesLeft = kToolEndFrames;
    gToolUse.tool = CreateTool(kind);
    if (gToolUse.tool == nullptr)
        return;
    gToolUse.tool->SetUser(user);
    // A kind whose own run is not there answers that it cannot be used:
    // started, it would never end the turn.
    if (gToolUse.tool->CanUse(user) == 0) {
        gToolUse.tool->Delete(1);
        gToolUse.tool = nullptr;
        return;
    }
    gToolUse.tool->Start(TOOLSTART_USE);
    CountToolUsed(kind);
}

bool StepToolUse(PLAYEROBJ* user)
{
    if (gToolUse.ended) {
        // The run's end is acted on once; a run that ended with its state
        // still current is not stepped again.
        if (gToolUse.framesLeft > 0)
            --gToolUse.framesLeft;
        if (gToolUse.framesLeft == 0)
            user->turnOver = 1;
        return false;
    }
    if (gToolUse.tool != nullptr && gToolUse.tool->Step() == 0)
        return false;
    gToolUse.ended = true;
    return true;
}

bool EnterLotStateAfterTool(PLAYEROBJ* user, STATEMACHINE* machine, uint32_t kind)
{
    if ((kind != kLotKind && kind != kHouseKind) || gMap == nullptr)
        return false;
    int32_t cell[2];
    user->GetCell(cell);
    int32_t x = 0, y = 0;
    if (gMap->FindSiteBeside(cell[0], cell[1], &x, &y, 0) == 0)
        return false;
    auto* words = reinterpret_cast<uint32_t*>(machine->params);
    words[0] = static_cast<uint32_t>(x);
    words[1] = static_cast<uint32_t>(y);
    // Nothing more to pay: the lot is the user's already. The computer's
    // lot states pay word 2, which another seat's turn may have left.
    words[2] = 0;
    machine->request = SM_GOTO | SM_NOLEAVE;
    if (kind == kLotKind) {
        machine->nextId = TURN_LOTASK;
    } else {
        const MAPCELL* site = gMap->GetCell(x, y);
        machine->nextId = site != nullptr && site->type == kHouseLot ? TURN_CHOOSEHOUSE : TURN_ASKBUILD;
    }
    gMap->Redraw(1);
    gMap->Animate(0);
    return true;
}

void ReleaseUsedTool(TOOLOBJ*& tool)
{
    if (tool == nullptr)
        return;
    bool held = false;
    if (tool->GetDuration() != 0) {
        for (int i = 0; i < kCharacterCount && !held; ++i)
            held = CharacterSlot(i) != nullptr && CharacterSlot(i)->HoldsActiveTool(tool);
        held = held || (gMap != nullptr && gMap->HasPlacedTool(tool));
    }
    if (!held)
        tool->Delete(1);
    tool = nullptr;
}

uint32_t PLAYEROBJ::RunChooseToolState(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        delete gToolBox;
        gToolBox = new TOOLBOXOBJ;
        OpenStatePanel(this, gToolBox);
    } else if (machine->phase == SM_LEAVE) {
        PANELOBJ* box = gToolBox;
        gToolBox = nullptr;
        CloseStatePanel(this, box);
    }
    if (!StateFrame(machine))
        return 1;
    if (gToolBox == nullptr) {
        machine->request = SM_GOTO | SM_RETURN;
        return 1;
    }
    if (gToolBox->Run() == 0)
        return 1;
    if (gToolBox->IsChosen() != 0) {
        const uint32_t kind = gToolBox->GetChosenKind();
        machine->ParamWord() = kind;
        AddToolPoints(-gToolCosts[kind]);
        machine->request = SM_GOTO;
        machine->nextId = TURN_USETOOL;
    } else {
        machine->request = SM_GOTO | SM_RETURN;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunUseToolState(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        stateFlags &= ~PSF_STANDBACK;
        BeginToolUse(this, machine->ParamWord());
    } else if (machine->phase == SM_LEAVE) {
        ReleaseUsedTool(gToolUse.tool);
    }
    if (!StateFrame(machine))
        return 1;
    if (StepToolUse(this))
        EnterLotStateAfterTool(this, machine, gToolUse.kind);
    return 1;
}
