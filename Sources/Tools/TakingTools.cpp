// The target tool and the attribute-taking tools: what is taken, from whom,
// and what the two say.
#include <algorithm>
#include <cmath>

#include "GameSupport/Random.h"
#include "GameSupport/StateMachine.h"
#include "Tools/ChanceTools.h"
#include "Tools/TargetTool.h"

namespace {

constexpr int32_t kCashCoin = 0;
constexpr float kCashShare = 0.1f;
constexpr int32_t kPointsDrawn = 10;  // 0-9 tool points
constexpr int32_t kAttributeLeast = 10;
constexpr int32_t kAttributeDrawn = 10;  // 10-19 of the attribute
// The loss floats over the target facing this way.
constexpr int32_t kLossDirection = 4;

} // namespace

// Lets the aimed tool's state run and catches its step to TOOLSTATE_PLAYALT, sending it to
// afterEffect_ instead. A kind that pauses has the request withdrawn and step set to 9; the next
// frame then goes on without running the base state again.
uint32_t TOOLTAKINGOBJ::StatePlay(STATEMACHINE* machine)
{
    if (machine->phase == SM_FRAME && step == kPausedStep) {
        machine->request = 0;
        return StateGoTo(machine, afterEffect_);
    }
    const uint32_t result = TOOLAIMEDOBJ::StatePlay(machine);
    if (machine->phase == SM_FRAME && machine->request == SM_GOTO && machine->nextId == TOOLSTATE_PLAYALT) {
        if (pauses_) {
            machine->request = 0;
            step = kPausedStep;
            return 0;
        }
        machine->nextId = afterEffect_;
    }
    return result;
}

uint32_t TOOLTARGET06OBJ::StatePlay(STATEMACHINE* machine)
{
    // Drawn once on entry, so the taking and the closing lines of one use agree on cash or points.
    if (machine->phase == SM_ENTER)
        coin = RandomBelow(2);
    return TOOLTAKINGOBJ::StatePlay(machine);
}

int TOOLTARGET06OBJ::IsValidTarget(PLAYEROBJ* character)
{
    return character != nullptr && character->GetControlType() != CONTROL_HEROINE && character != user ? 1 : 0;
}

uint32_t TOOLTARGET06OBJ::StateShowBlocking(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        amount = 0;
        if (coin == kCashCoin) {
            // Cash below one whole unit yields nothing. Otherwise the share is cut to a whole
            // number: 1234 gives 123, and 5 gives 0.
            if (std::trunc(target->cash) > 0.0f)
                amount = static_cast<int32_t>(target->cash * kCashShare);
        } else {
            amount = RandomUpTo(kPointsDrawn);
        }
        // StatePlay's pause sets step to 9, which the test below would take for a finished
        // transfer, so it is reset here.
        step = 0;
        // The transfer runs on each frame until this reaches 0, so a value of 1 makes it happen
        // exactly once; a larger one would repeat it.
        waitCounter = 1;
    }
    if (!StateFrame(machine))
        return 1;
    if (step != 0)
        return StateGoTo(machine, TOOLSTATE_FINISH);
    if (coin == kCashCoin) {
        // Between the two as a transfer: the user gains what the target
        // loses, within the money limit.
        const float moved = target->PayFee(user, static_cast<float>(amount));
        target->ShowCellAmount(1, -moved, kLossDirection, 0);
        target->ClampMoney();
        user->ClampMoney();
    } else {
        // The target gives no more than he has: with 7 drawn and 4 points left, 4 change hands.
        const int32_t given = std::min(amount, target->GetPoints());
        target->AddToolPoints(-given);
        user->AddToolPoints(given);
    }
    if (--waitCounter == 0)
        step = 1;
    return 0;
}

TOOLAIMEDOBJ::RESULTLINES TOOLTARGET06OBJ::ResultLines() const
{
    return coin == kCashCoin ? RESULTLINES{2, 669, 1, 3, 708, 2, false} : RESULTLINES{2, 670, 1, 3, 709, 2, false};
}

// Shows the loss on the target's attribute chart, opened on entry, polled with 0 until it reports
// an end, and closed on leaving. The amount drawn here is the one ApplyEffect later uses.
uint32_t TOOLCHANCEOBJ::StateShowBlocking(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        amount = kAttributeLeast + RandomUpTo(kAttributeDrawn);
        changes = PLAYERSTATS{};
        // The loss is stored as a negative number in an unsigned word: 14 becomes 4294967282,
        // which reads as -14 when taken as signed.
        changes.values[GetAttribute()] = static_cast<uint32_t>(-amount);
        target->ShowAttributeChart(1, &changes);
        step = 0;
    }
    if (machine->phase == SM_LEAVE)
        target->ShowAttributeChart(2, &changes);
    if (!StateFrame(machine))
        return 1;
    if (step == kPausedStep)
        return StateGoTo(machine, TOOLSTATE_FINISH);
    if (target->ShowAttributeChart(0, &changes) == 0)
        return 0;
    // Kind 7 waits one more frame: the paused step is caught above on the next pass.
    if (kind == 7) {
        step = kPausedStep;
        return 0;
    }
    return StateGoTo(machine, TOOLSTATE_FINISH);
}

void TOOLCHANCEOBJ::ApplyEffect()
{
    // The target loses what he has of the amount; the user gains that
    // much, up to the attribute's top.
    const int32_t taken = target->AddAttribute(GetAttribute(), -amount);
    user->AddAttribute(GetAttribute(), taken);
}

TOOLAIMEDOBJ::RESULTLINES TOOLCHANCEOBJ::ResultLines() const
{
    // Each kind owns two consecutive lines: kind 7 has 671 and 672, kind 8 has 673 and 674.
    const uint32_t won = 671 + 2 * (kind - 7);
    return {2, won, 1, 3, won + 1, 2, false};
}
