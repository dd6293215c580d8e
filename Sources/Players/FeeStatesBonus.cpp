// The bonus of the landing cell's own tile: another roll of the dice, money,
// a fine, a turn about or tool points. Both the human and the computer
// machine run it.
#include <cmath>
#include <string>

#include "GameSupport/Random.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Map/MapFormat.h"
#include "Map/Walker.h"
#include "Panels/ModalStep.h"
#include "Players/FeeStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/TurnStates.h"
#include "Shell/GameValues.h"

namespace {

bool gBonusDone = false;

constexpr int32_t kGainGlyphs = 0;
constexpr int32_t kFineGlyphs = 5;
constexpr int32_t kPointsGlyphs = 3;
constexpr int32_t kPointsSparkle = 66;
// The bonus base grows by this after each use, and starts again from it
// once it would pass kBonusTop.
constexpr uint32_t kBonusStep = 1000;
constexpr uint32_t kBonusTop = 4000;

// A whole amount as text, however large the float.
std::string WholeText(double amount)
{
    constexpr double kTextLimit = 1.0e15;
    const double whole = std::isnan(amount) ? 0.0 : std::fmax(-kTextLimit, std::fmin(kTextLimit, std::trunc(amount)));
    return std::to_string(static_cast<long long>(whole));
}

} // namespace

uint32_t PLAYEROBJ::RunBonusState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        gBonusDone = false;
        return 1;
    case SM_RESUME:
        gBonusDone = true;
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    if (gBonusDone) {
        ReturnToOpener(machine);
        return 1;
    }
    gBonusDone = true;
    // The money shown over the cell with the sparkle, then one of five lines
    // from firstLine.
    auto showAmount = [this](double amount, int32_t glyphs, uint32_t action, int32_t forward, uint32_t firstLine) {
        ClampMoney();
        ClearFlags(kSceneFlags);
        SetAction(action);
        PopUpOnCell(WholeText(amount), glyphs, currentCell[0], currentCell[1]);
        PlayBonusEffect(forward);
        WaitMapIdle();
        Say(firstLine + static_cast<uint32_t>(RandomBelow(5)), nullptr, kFeeLineLayer, 1, 0);
    };
    const auto cellClass = static_cast<int32_t>(machine->ParamWord());
    switch (cellClass) {
    case CELLCLASS_DICE:
        PlaySfx(169);
        Say(823, nullptr, kFeeLineLayer, 1, 0);
        machine->request = SM_GOTO;
        machine->nextId = TURN_ROLLDICE;
        return 1;
    case CELLCLASS_MONEY: {
        PlaySfx(171);
        const double amount = std::trunc(static_cast<double>(gBonus) * static_cast<double>(gInflation) * 5.0);
        gBonus = gBonus > kBonusTop - kBonusStep ? kBonusStep : gBonus + kBonusStep;
        // What the cash takes within the money limit is shown.
        showAmount(PayIn(static_cast<float>(amount)), kGainGlyphs, 2, 0, 634);  // joy, the sparkle backward
        break;
    }
    case CELLCLASS_FINE: {
        const auto fine =
            static_cast<float>((1000 + RandomBelow(1000)) * static_cast<double>(gInflation) * 3.0);
        // What was taken within the money limit is counted and shown.
        const float taken = PayOut(fine);
        gTotalFine += taken;
        showAmount(taken, kFineGlyphs, 3, 1, 639);  // dismay, the sparkle forward
        break;
    }
    case CELLCLASS_TURNABOUT:
        PlaySfx(170);
        TurnAround();
        Say(691, nullptr, kFeeLineLayer, 0, 0);
        break;
    case CELLCLASS_TOOLPOINTS:
        if ((GetActionMask() & AM_TOOLPOINTS) != 0) {
            const int32_t points = 5 + RandomBelow(5);
            if (AddToolPoints(points) == 1) {
                PlaySfx(30);
                RedrawPortrait(this);
                const auto x = static_cast<int32_t>(boardPos[0]), y = static_cast<int32_t>(boardPos[1]);
                SparkleOnCell(kPointsSparkle, x, y);
                PopUpOnCell("+" + std::to_string(points), kPointsGlyphs, x, y);
            }
        } else {
            Say(732, nullptr, kFeeLineLayer, 2, 0);
            TriggerEffect(AM_TOOLPOINTS);
        }
        break;
    default:
        break;
    }
    if ((cellClass == CELLCLASS_MONEY || cellClass == CELLCLASS_FINE) && figure != nullptr &&
        figure->GetFollower() != nullptr)
        ApplyConditionAction();
    ReturnToOpener(machine);
    return 1;
}
