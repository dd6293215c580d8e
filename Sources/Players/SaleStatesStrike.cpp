// TURN_SEEKSITE: a human player beside one of his strike buildings (cell
// types 9, 10, 11) is asked whether to strike; on yes he picks a target lot
// on the board, and the strike costs him 10 tool points. A strike
// cancelled in the picker costs nothing.
#include "GameSupport/WaitSteps.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/Portrait.h"
#include "Players/FeeStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/SaleStates.h"
#include "Players/StateWindow.h"

namespace {

constexpr int32_t kQuestionEntries[3] = {39, 40, 41};  // by own type 9, 10, 11
constexpr int32_t kStrikeCost = 10;
// Picker options of the strike: the target cursor, the view scrolls not.
constexpr int32_t kStrikeCursor = 2;
constexpr int32_t kStrikeNoScroll = 1;

enum class SEEKSTEP : uint8_t { Ask, Pick, Strike, Cancelled };

// The strike's module state: one runs at a time.
struct SEEKVALUES {
    STATEWINDOW window;
    bool done = false;
    SEEKSTEP step = SEEKSTEP::Ask;
    bool pickerOpen = false;
    int32_t waited = 0;  // frames spent waiting for the closed picker
    int32_t ownX = 0;
    int32_t ownY = 0;
    MAPCELL own{};
    int32_t targetX = 0;
    int32_t targetY = 0;
};
SEEKVALUES gSeek;

int (*PickerPredicate(uint32_t ownType))(int32_t, int32_t, void*)
{
    switch (ownType) {
    case 10: return SiteCellProc10;
    case 11: return SiteCellProc11;
    default: return SiteCellProc;
    }
}

CHOICES YesNo()
{
    return StateChoices({{249, 71, 33, 28, 150, 151, 150, 153}, {288, 71, 33, 33, 154, 155, 154, 157}});
}

// Back to the state that opened this one, which goes on (a non-zero word
// 0: the walk goes on after a strike, whatever the building's x).
void Return(STATEMACHINE* machine)
{
    machine->request = SM_GOTO | SM_RETURN;
    machine->ParamWord() = 1;
}

// Whether the closed picker has gone, or has been waited for long enough.
bool PickerGone(PLAYEROBJ* player)
{
    if (player->PickCell(0, nullptr, nullptr, nullptr, nullptr, 0, 0) != 0)
        return true;
    return StepPastBound(gSeek.waited, kCellWaitSteps);
}

} // namespace

uint32_t PLAYEROBJ::RunSeekSiteState(STATEMACHINE* machine)
{
    const uint32_t* words = reinterpret_cast<const uint32_t*>(machine->params);
    switch (machine->phase) {
    case SM_ENTER: {
        gSeek.window.Close();
        gSeek.done = false;
        gSeek.step = SEEKSTEP::Ask;
        gSeek.pickerOpen = false;
        gSeek.waited = 0;
        gSeek.ownX = static_cast<int32_t>(words[0]);
        gSeek.ownY = static_cast<int32_t>(words[1]);
        const MAPCELL* own = gMap != nullptr ? gMap->GetCell(gSeek.ownX, gSeek.ownY) : nullptr;
        gSeek.own = own != nullptr ? *own : MAPCELL{};
        // Only a strike building asks; anything else returns at once.
        if (gSeek.own.type < 9 || gSeek.own.type > 11)
            gSeek.done = true;
        else
            gSeek.window.Open(this, YesNo(), EntryText(kQuestionEntries[gSeek.own.type - 9]));
        return 1;
    }
    case SM_FRAME:
        break;
    case SM_RESUME:
        gSeek.done = true;
        return 1;
    case SM_LEAVE:
        if (gSeek.pickerOpen)
            ClosePickerAndWait(this);
        gSeek.pickerOpen = false;
        gSeek.window.Close();
        return 1;
    default:
        return 1;
    }

    machine->request = 0;
    if (gSeek.done) {
        Return(machine);
        return 1;
    }
    auto predicate = PickerPredicate(gSeek.own.type);
    if (gSeek.step == SEEKSTEP::Ask) {
        const int32_t chosen = gSeek.window.Step();
        if (chosen == -1)
            return 1;
        if (chosen != 0) {
            PlaySfx(kNoSound);
            Return(machine);
            return 1;
        }
        PlaySfx(kYesSound);
        gSeek.window.PutOutOfSight();
        PickCell(1, nullptr, nullptr, predicate, this, kStrikeCursor, kStrikeNoScroll);
        gSeek.pickerOpen = true;
        gSeek.step = SEEKSTEP::Pick;
    }
    switch (gSeek.step) {
    case SEEKSTEP::Pick: {
        const int picked = PickCell(0, &gSeek.targetX, &gSeek.targetY, predicate, this, kStrikeCursor, kStrikeNoScroll);
        if (picked == 0)
            return 1;
        PickCell(2, nullptr, nullptr, nullptr, nullptr, 0, 0);
        gSeek.pickerOpen = false;
        gSeek.waited = 0;
        gSeek.step = picked == 1 ? SEEKSTEP::Strike : SEEKSTEP::Cancelled;
        return 1;
    }
    case SEEKSTEP::Strike: {
        if (!PickerGone(this))
            return 1;
        const MAPCELL* target = gMap != nullptr ? gMap->GetCell(gSeek.targetX, gSeek.targetY) : nullptr;
        StrikeCell(gSeek.ownX, gSeek.ownY, target != nullptr ? target->type : 0, gSeek.own.type, gSeek.targetX,
                   gSeek.targetY, traitFlags[1] != 0 ? 1 : 0);
        AddToolPoints(-kStrikeCost);
        RefreshPortrait(this);
        Return(machine);
        return 1;
    }
    case SEEKSTEP::Cancelled:
        if (PickerGone(this))
            Return(machine);
        return 1;
    default:
        return 1;
    }
}
