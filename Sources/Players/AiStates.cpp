// The computer's own turn states around the board: the command state, the
// tool it chose, the bank, the shop and the sale it never makes. Each asks
// the brain where a human would answer a menu, a window or a panel.
#include "Players/AiStates.h"

#include <bit>
#include <cmath>

#include "GameSupport/Random.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Players/BankShift.h"
#include "Players/Brain.h"
#include "Players/CommandDice.h"
#include "Players/FeeStates.h"
#include "Players/LotStates.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"
#include "Players/ToolStates.h"
#include "Players/TurnStates.h"
#include "Players/Values.h"
#include "Tools/Tool.h"

namespace {

// The line of a computer player worn out by a full meter.
constexpr uint32_t kWornOutLine = 757;
constexpr uint32_t kToolUsedFlag = 0x80;
constexpr int32_t kShopVoiceClip = 13;

bool gChooseToolResumed = false;
BANKSHIFT gAiBankShift;
bool gAiBankShifting = false;

// The site beside the character's cell, with its cell (none: false).
bool SiteBeside(const PLAYEROBJ* p, int32_t* x, int32_t* y)
{
    int32_t cell[2] = {};
    p->GetCell(cell);
    return gMap != nullptr && gMap->FindSiteBeside(cell[0], cell[1], x, y, 1) != 0;
}

} // namespace

bool QuestionPhase(STATEMACHINE* machine, bool& resumed)
{
    switch (machine->phase) {
    case SM_ENTER:
        resumed = false;
        return true;
    case SM_RESUME:
        resumed = true;
        return true;
    case SM_FRAME:
        machine->request = 0;
        if (!resumed)
            return false;
        ReturnToOpener(machine);
        return true;
    default:
        return true;
    }
}

uint32_t PLAYEROBJ::RunAiCommandState(STATEMACHINE* machine)
{
    COMMANDVALUES& c = gTurnValues.command;
    switch (machine->phase) {
    case SM_ENTER: {
        OpenCommandState(kWornOutLine, 3);
        const uint32_t mask = GetActionMask();
        for (uint32_t bit : {AM_METERRISES, AM_METERFALLS}) {
            if ((mask & bit) == 0)
                continue;
            c.meterStep = 5 + RandomBelow(10);
            c.changes.values[STAT_METER] = static_cast<uint32_t>(bit == AM_METERRISES ? c.meterStep : -c.meterStep);
            c.chartPending = 1;
        }
        if ((mask & AM_ACTIVITY) != 0) {
            // What the activity does, the less the fuller the meter; a loss
            // stays whole.
            for (int i = 0; i < kAttributeCount; ++i) {
                const int32_t v = activityValues[i];
                c.changes.values[i] = static_cast<uint32_t>(v >= 0 ? (100 - meter) * v / 100 : v);
            }
            c.changes.values[STAT_METER] = static_cast<uint32_t>(activityMeterChange);
            c.chartPending = 1;
        }
        CloseCommandEntry();
        return 1;
    }
    case SM_LEAVE:
        LeaveCommandState();
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    if (c.chartPending != 0) {
        StepCommandChart();
        if (c.chartPending != 0)
            return 1;
    }
    // A turn to end after a chart ends as well without one.
    if (c.endAfterChart != 0) {
        c.endAfterChart = 0;
        turnOver = 1;
    }
    if (turnOver != 0)
        return 1;
    int32_t cell[2] = {};
    GetCell(cell);
    int32_t sx = 0, sy = 0;
    const uint32_t price =
        SiteBeside(this, &sx, &sy) ? static_cast<uint32_t>(std::max(0, LandPriceOfCode(gMap->GetSiteCode(sx, sy)))) : 0;
    AIQUERY* q = FillQuery(AIQ_COMMAND, cell[0], cell[1], price);
    if (q != nullptr && gHeroine != nullptr) {
        int32_t heroine[2] = {};
        gHeroine->GetCell(heroine);
        q->heroineX = heroine[0];
        q->heroineY = heroine[1];
    }
    if (q != nullptr && brain != nullptr)
        brain->Decide(q);
    GoToState(machine, q != nullptr && q->answer == 1 ? TURN_CHOOSETOOL : TURN_ROLLDICE);
    return 1;
}

uint32_t PLAYEROBJ::RunAiChooseToolState(STATEMACHINE* machine)
{
    if (QuestionPhase(machine, gChooseToolResumed))
        return 1;
    const uint32_t kind = query != nullptr ? query->choice : 0;
    if (kind < static_cast<uint32_t>(kToolKindCount))
        AddToolPoints(-gToolCosts[kind]);
    RefreshPortrait(this);
    GoToState(machine, TURN_USETOOL);
    return 1;
}

uint32_t PLAYEROBJ::RunAiUseToolState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        stateFlags &= ~PSF_STANDBACK;
        BeginToolUse(this, query != nullptr ? query->choice : 0);
        return 1;
    case SM_LEAVE:
        ReleaseUsedTool(gToolUse.tool);
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    // A kind that cannot be made or used has nothing to run.
    if (!StepToolUse(this) || gToolUse.tool == nullptr)
        return 1;
    const uint32_t kind = gToolUse.tool->GetKind();
    if (!EnterLotStateAfterTool(this, machine, kind) && kind == 5 && gMap != nullptr) {
        gMap->ApplyPalette();
        stateFlags |= kToolUsedFlag;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunAiBankState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        gAiBankShift.Begin(machine);
        gAiBankShifting = false;
        // The interest gathered since the last visit is in the account first.
        PayAccruedInterest();
        return 1;
    case SM_LEAVE:
        gAiBankShift.End();
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    if (gAiBankShifting) {
        if (gAiBankShift.Step(*this))
            ReturnToOpener(machine);
        return 1;
    }
    const AIQUERY* q = AskBrain(AIQ_BANK, 0, 0, 0);
    uint32_t accounts[4];
    GetAccounts(accounts);
    if (q != nullptr) {
        accounts[0] = std::bit_cast<uint32_t>(q->cashToHold);
        accounts[1] = std::bit_cast<uint32_t>(q->bankToHold);
    }
    gAiBankShifting = true;
    if (gAiBankShift.Start(*this, accounts))
        ReturnToOpener(machine);
    return 1;
}

uint32_t PLAYEROBJ::RunAiShopState(STATEMACHINE* machine)
{
    const int32_t x = static_cast<int32_t>(TurnWord(machine, 0)), y = static_cast<int32_t>(TurnWord(machine, 1));
    if (machine->phase == SM_ENTER && gMap != nullptr && x >= 0 && y >= 0 &&
        gMap->FindSite(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) != nullptr)
        StartVoice({VoiceCharacterOf(GetCharacterId()), kVoiceLines, kShopVoiceClip});
    if (machine->phase != SM_FRAME)
        return 1;
    machine->request = 0;
    // The brain has set the gift; the price it took leaves the cash.
    if (const AIQUERY* q = AskBrain(AIQ_SHOP, x, y, 0); q != nullptr && q->cash < cash)
        PayOut(static_cast<float>(static_cast<double>(cash) - q->cash));
    ClampMoney();
    ReturnToOpener(machine);
    return 1;
}

uint32_t PLAYEROBJ::RunAiSellLotState(STATEMACHINE* machine)
{
    if (machine->phase == SM_FRAME) {
        machine->request = 0;
        ReturnToOpener(machine);
    }
    return 1;
}
