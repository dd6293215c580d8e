// The human's command state: the start-of-turn effects of the condition,
// the attribute chart of the changes they bring, then the command menu
// beside the portrait, whose choice leads on one frame later.
#include <iterator>

#include "GameSupport/Controllers.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Random.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Panels/Buttons.h"
#include "Panels/CalendarPanel.h"
#include "Panels/Portrait.h"
#include "Players/CommandDice.h"
#include "Players/TurnStates.h"
#include "Shell/GameValues.h"
#include "Tools/Tool.h"

namespace {

constexpr int32_t kLayer = 60;
constexpr int32_t kSystemMenuSound = 57;
// The line of a human worn out by a full meter.
constexpr uint32_t kWornOutLine = 822;
// The start-of-turn line of each condition and its sound kind; line 0 says
// nothing. ends: the turn ends once the chart has closed.
struct CONDITIONRULE {
    uint32_t line;
    int32_t soundKind;
    bool ends;
};
// Indexed by condition, 0 to 14. Conditions 1, 2 and 9-14 end the turn, 3-6 and 8 speak but leave
// it open, and 7 is silent. A new condition needs its row at its own index, since OpenCommandState
// skips any condition past the table.
constexpr CONDITIONRULE kConditionRules[15] = {
    {0, 0, false},   {714, 9, true},  {715, 10, true}, {716, 11, false}, {717, 12, false},
    {718, 13, false}, {719, 14, false}, {0, 0, false},  {720, 15, false}, {722, 0, true},
    {723, 0, true},  {724, 0, true},  {725, 0, true},  {726, 0, true},   {727, 0, true},
};

// The command menu's entries and the states they lead to; entry 4 (end
// the turn) has no button.
constexpr uint32_t kCommandTargets[4] = {TURN_ROLLDICE, TURN_CHOOSETOOL, TURN_SELLLOT, TURN_STATUS};
// The index of TURN_CHOOSETOOL in kCommandTargets and of its button in the menu: reordering one
// means changing all three.
constexpr uint32_t kToolEntry = 1;
constexpr int32_t kEndTurnEntry = 4;

// Null when the player's index has no menu slot; the slot itself may be null too, so callers test
// the answer.
BUTTONPANELOBJ* MenuOf(const PLAYEROBJ* p)
{
    return p->GetIndex() < kPortraitCount ? gCommandMenus[p->GetIndex()] : nullptr;
}

PORTRAITOBJ* PortraitOf(const PLAYEROBJ* p)
{
    return p->GetIndex() < kPortraitCount ? gPortraits[p->GetIndex()] : nullptr;
}

void HideHint(BUTTONPANELOBJ* menu)
{
    if (menu != nullptr)
        menu->HideHint();
}

// Select clears every mark: a disabled tool entry is marked again.
void SelectEntry(BUTTONPANELOBJ* menu, int32_t entry)
{
    if (menu == nullptr)
        return;
    menu->Select(entry);
    if (gTurnValues.command.toolEntryDisabled != 0)
        menu->SetMarked(kToolEntry, 1);
    menu->Redraw();
}

} // namespace

void PLAYEROBJ::OpenCommandState(uint32_t wornOutLine, int32_t meterDrawRange)
{
    COMMANDVALUES& c = gTurnValues.command;
    FocusView();
    if (PORTRAITOBJ* portrait = PortraitOf(this)) {
        portrait->SetMode(3, 0);
        portrait->Update(1, 1);
    }
    UpdateMoney();
    stateFlags |= PSF_COMMANDENTERED;
    if (gRoundCounter == 0)
        BeginTurn();
    ClampMoney();
    BUTTONPANELOBJ* menu = MenuOf(this);
    // 99 is still fit for play; 100 wears the player out.
    if (meter > 99) {
        Say(wornOutLine, nullptr, kLayer, 0, 0);
        DeleteActiveTools();
        // The worn-out condition lasts as long as its tool: without one
        // nothing would ever end it.
        if (TOOLOBJ* tool = CreateTool(0)) {
            SetCondition(1);
            tool->SetUser(this);
            AttachTool(tool, 0);
            ApplyConditionAction();
        }
    }
    // The reset must stay above the rule: below it, the endAfterChart set there would be lost.
    c = COMMANDVALUES{};
    if (condition < std::size(kConditionRules)) {
        const CONDITIONRULE& rule = kConditionRules[condition];
        if (condition == 0)
            AddMeter(-(2 + RandomUpTo(meterDrawRange)));
        else if (rule.line != 0)
            Say(rule.line, nullptr, kLayer, rule.soundKind, 0);
        if (rule.ends) {
            c.endAfterChart = 1;
            HideHint(menu);
        }
    }
}

// A player whose mask lacks AM_MOVE has his turn marked to end, even if his condition's rule
// leaves it open. StepCommandChart acts on the mark after applying the changes.
void PLAYEROBJ::CloseCommandEntry()
{
    if ((GetActionMask() & AM_MOVE) == 0) {
        gTurnValues.command.endAfterChart = 1;
        TriggerEffect(AM_MOVE);
        HideHint(MenuOf(this));
    }
    if (figure != nullptr) {
        figure->SetInFront(1);
        if (gMap != nullptr)
            gMap->SortSprites();
    }
    stateFlags |= PSF_IDLE | PSF_STANDBACK;
}

void PLAYEROBJ::LeaveCommandState()
{
    stateFlags &= ~PSF_IDLE;
    HideHint(MenuOf(this));
    // The order of the tests matters: the activity's turns are ticked only under conditions 9-14.
    // A nonzero answer ends the activity, and its values are zeroed so that none carry over into a
    // later one.
    if (condition >= 9 && condition <= 14 && TickActivityTurns() != 0) {
        SetCondition(0);
        for (int32_t& v : activityValues)
            v = 0;
        activityMeterChange = 0;
    }
}

void PLAYEROBJ::EnterCommandState()
{
    COMMANDVALUES& c = gTurnValues.command;
    OpenCommandState(kWornOutLine, 2);
    const uint32_t mask = GetActionMask();
    if ((mask & AM_METERRISES) != 0) {
        // Drawn once and kept, because the chart shows the step now and StepCommandChart applies
        // it frames later; a second draw could differ from what was shown.
        c.meterStep = 4 + RandomUpTo(4);
        c.changes.values[STAT_METER] = static_cast<uint32_t>(c.meterStep);
        c.chartPending = 1;
    }
    if ((mask & AM_METERFALLS) != 0) {
        c.meterStep = 4 + RandomUpTo(4);
        c.changes.values[STAT_METER] = static_cast<uint32_t>(-c.meterStep);
        c.chartPending = 1;
    }
    if ((mask & AM_ACTIVITY) != 0) {
        // The fuller the meter, the less an activity changes, and the cast cuts toward zero: at
        // meter 50 a value of 5 gives 2.5, so 2, and -5 gives -2. At meter 100 nothing is left.
        for (int i = 0; i < kAttributeCount; ++i)
            c.changes.values[i] = static_cast<uint32_t>(
                static_cast<int32_t>(static_cast<float>(100 - meter) * 0.01f * static_cast<float>(activityValues[i])));
        c.changes.values[STAT_METER] = static_cast<uint32_t>(activityMeterChange);
        c.chartPending = 1;
    }
    CloseCommandEntry();
    c.reopenPending = 1;
    // With hold set, the first frame to reach the reopen test only clears it. With hold 0 it would
    // leave at once for nextState, which the reset has just zeroed.
    c.hold = 1;
    c.toolEntryDisabled = (mask & AM_TOOL) != 0 ? 0 : 1;
    if (BUTTONPANELOBJ* menu = MenuOf(this)) {
        menu->Select(0);
        menu->EnableButton(kToolEntry, c.toolEntryDisabled == 0 ? 1 : 0);
        menu->SetMarked(kToolEntry, c.toolEntryDisabled != 0 ? 1 : 0);
        menu->Redraw();
    }
}

// Runs the pending chart; true when the frame ends here (answer 0).
bool PLAYEROBJ::StepCommandChart()
{
    COMMANDVALUES& c = gTurnValues.command;
    switch (c.chartStep) {
    case 0:
        ShowAttributeChart(1, &c.changes);
        c.chartStep = 1;
        return true;
    case 1:
        if (ShowAttributeChart(0, &c.changes) != 0) {
            c.chartStep = 2;
            return true;
        }
        // Still running: CommandFrame goes on, but its chartPending test returns before the clock
        // and the menu.
        return false;
    default:
        break;
    }
    ShowAttributeChart(2, &c.changes);
    c.chartPending = 0;
    c.chartStep = 0;
    const uint32_t mask = GetActionMask();
    if ((mask & AM_METERRISES) != 0)
        AddMeter(c.meterStep);
    if ((mask & AM_METERFALLS) != 0)
        AddMeter(-c.meterStep);
    if ((mask & AM_ACTIVITY) != 0) {
        // The fields are unsigned but hold signed deltas: -2 is stored as 4294967294 and the cast
        // turns it back into -2.
        for (int i = 0; i < kAttributeCount; ++i)
            AddAttribute(i, static_cast<int32_t>(c.changes.values[i]));
        AddMeter(static_cast<int32_t>(c.changes.values[STAT_METER]));
    }
    if (c.endAfterChart != 0) {
        c.endAfterChart = 0;
        turnOver = 1;
    }
    return false;
}

// The order of the steps sets their priority: the chart, then a pending reopen or state change,
// then the clock, the system menu button and last the menu. An early return keeps the later steps
// from seeing input meant for another moment.
uint32_t PLAYEROBJ::CommandFrame(STATEMACHINE* machine)
{
    COMMANDVALUES& c = gTurnValues.command;
    BUTTONPANELOBJ* menu = MenuOf(this);
    machine->request = 0;
    if (PORTRAITOBJ* portrait = PortraitOf(this))
        portrait->Update(0, 0);
    if (c.chartPending != 0 && StepCommandChart())
        return 0;
    if (gRedrawAll != 0 && menu != nullptr)
        menu->Redraw();
    // Reached on the frame after a choice (hold 0), which leaves for nextState, or after entry or
    // resume (hold 1), which just uses up the flag.
    if (c.reopenPending != 0) {
        if (c.hold == 0) {
            machine->request = SM_GOTO;
            machine->nextId = c.nextState;
        }
        c.reopenPending = 0;
        return 1;
    }
    if (c.chartPending != 0)
        return 1;
    // Placed after the chart and reopen returns, so those frames do not start the clock.
    if (gTurnTimeLimit != 0) {
        gTurnTimerRunning = 1;
        if (gTurnTimeUp != 0) {
            turnOver = 1;
            HideHint(menu);
        }
    }
    uint32_t pressed = 0;
    if (controller != nullptr)
        controller->ReadButtons(&pressed);
    // Read before the menu, so the system menu opens even without a button panel, and a menu
    // choice in the same frame is not taken.
    if ((pressed & BUTTON_2) != 0) {
        PlaySfx(kSystemMenuSound);
        if (gTurnTimeLimit != 0 && gCalendarPanel != nullptr)
            gCalendarPanel->StopAlarm();
        machine->request = SM_GOTO;
        machine->nextId = TURN_SYSTEMMENU;
        return 1;
    }
    if (menu == nullptr)
        return 1;
    BUTTONRESULT result{};
    const int32_t chosen = menu->Update(&result);
    if (result.code != BUTTON_RESULT_CHOSEN || chosen == -1)
        return 1;
    gTurnTimerRunning = 0;
    if (gTurnTimeLimit != 0 && gCalendarPanel != nullptr)
        gCalendarPanel->StopAlarm();
    SelectEntry(menu, chosen);
    // The change of state waits for the next frame, so the selection drawn by SelectEntry is set
    // before the state is left.
    c.reopenPending = 1;
    c.hold = 0;
    // Entries 0-3 index the targets, so 2 leads to TURN_SELLLOT. Entry 4 lies past the table and
    // only sets turnOver.
    if (chosen >= 0 && chosen < static_cast<int32_t>(std::size(kCommandTargets)))
        c.nextState = kCommandTargets[chosen];
    else if (chosen == kEndTurnEntry)
        turnOver = 1;
    return 1;
}

uint32_t PLAYEROBJ::RunCommandState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        EnterCommandState();
        return 1;
    case SM_FRAME:
        return CommandFrame(machine);
    case SM_LEAVE:
        LeaveCommandState();
        return 1;
    case SM_RESUME:
        // A choice left hold at 0. Setting it to 1 keeps the first frame back from going to the
        // old nextState again.
        gTurnValues.command.reopenPending = 1;
        gTurnValues.command.hold = 1;
        if (BUTTONPANELOBJ* menu = MenuOf(this)) {
            if (gTurnValues.command.toolEntryDisabled != 0)
                menu->SetMarked(kToolEntry, 1);
            menu->Redraw();
        }
        return 1;
    default:
        return 1;
    }
}

