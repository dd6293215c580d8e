// The fee for stopping beside another player's lot of type 7 or 8: the
// owner takes the area's fee from the payer, unless a permission of either
// is withdrawn. Both the human and the computer machine run it.
#include <cmath>

#include "GameSupport/Random.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/Portrait.h"
#include "Players/FeeStates.h"
#include "Players/Money.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"

namespace {

constexpr float kFeeFactor = 5.0f;
constexpr uint32_t kJoyAction = 2;
constexpr uint32_t kDismayAction = 3;
constexpr uint32_t kJoyFace = 2;
constexpr uint32_t kPayingFace = 5;
constexpr uint32_t kRefusedLine = 728;
constexpr uint32_t kFirstPayingLine = 6;

// The direction from the cell to the lot beside it; the y test wins.
int32_t DirectionTo(const int32_t from[2], int32_t x, int32_t y)
{
    int32_t d = 4;
    if (x > from[0])
        d = 3;
    else if (x < from[0])
        d = 2;
    if (y > from[1])
        d = 1;
    else if (y < from[1])
        d = 0;
    return d;
}

} // namespace

void RedrawPortrait(const PLAYEROBJ* character)
{
    const uint32_t i = character->GetIndex();
    if (i < kPortraitCount && gPortraits[i] != nullptr)
        gPortraits[i]->Update(1, 1);
}

void PanelPortraitIn(const PLAYEROBJ* character)
{
    if (character->GetIndex() == 1) {
        MovePortrait(character, 4, 1);
    } else {
        MovePortrait(character, 4, 0);
        MovePortrait(character, 5, 0);
    }
}

void PanelPortraitOut(const PLAYEROBJ* character)
{
    if (character->GetIndex() == 1) {
        MovePortrait(character, 3, 1);
    } else {
        MovePortrait(character, 6, 0);
        MovePortrait(character, 3, 0);
    }
}

void RefreshPortrait(const PLAYEROBJ* character)
{
    const uint32_t i = character->GetIndex();
    if (i < kPortraitCount && gPortraits[i] != nullptr)
        gPortraits[i]->Update(0, 0);
}

void MovePortrait(const PLAYEROBJ* character, uint32_t mode, uint32_t argument)
{
    const uint32_t i = character->GetIndex();
    if (i >= kPortraitCount || gPortraits[i] == nullptr)
        return;
    gPortraits[i]->SetMode(mode, argument);
    gPortraits[i]->Update(1, 1);
}

uint32_t PLAYEROBJ::RunPayFeeState(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    ReturnToOpener(machine);
    const auto* words = reinterpret_cast<const uint32_t*>(machine->params);
    const auto x = static_cast<int32_t>(words[0]), y = static_cast<int32_t>(words[1]);
    MAPCELL* lot = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
    PLAYEROBJ* owner = lot != nullptr ? lot->owner : nullptr;
    if (owner == nullptr)
        return 1;
    if ((GetActionMask() & AM_PAYFEE) == 0) {
        TriggerEffect(AM_PAYFEE);
        return 1;
    }
    if ((owner->GetActionMask() & AM_LOTEFFECT) == 0) {
        // The owner may not collect: the payer is glad, the owner, laid up
        // or worse, says so; nothing is paid.
        const uint32_t kept = stateFlags & kSceneFlags;
        ClearFlags(kSceneFlags);
        SetAction(kJoyAction);
        SetFace(kJoyFace, 1);
        RedrawPortrait(this);
        Say(kRefusedLine, nullptr, kFeeLineLayer, 1, 0);
        ApplyConditionAction();
        SetFlags(kept);
        owner->UpdateMoney();
        owner->FocusView();
        const uint32_t ownerCondition = owner->GetCondition();
        if (ownerCondition == 1 || ownerCondition == 2) {
            MovePortrait(owner, 3, 0);
            owner->Say(ownerCondition == 1 ? 714 : 715, nullptr, kFeeLineLayer, ownerCondition == 1 ? 9 : 10, 0);
        }
        MovePortrait(owner, 4, 0);
        ResetFace();
        UpdateMoney();
        FocusView();
        return 1;
    }
    int32_t connected = 0;
    float fee = GetAreaFee(x, y, &connected) * kFeeFactor;
    if (owner->traitFlags[2] != 0)
        fee *= 2.0f;
    // At the money limit only what both sides can take is paid, shown and
    // counted.
    fee = FeeThatFits(*this, owner, fee);
    ResentPlayer(owner, connected);
    gPaidRentTotal += std::fabs(fee);
    const int32_t direction = DirectionTo(currentCell, x, y);
    const int32_t numbered = ShowAreaNumbers(x, y);
    const auto half = static_cast<int32_t>(lot->level / 2);
    if (fee > 0.0f) {
        ResentPlayer(owner, numbered);
        ClearFlags(kSceneFlags);
        SetAction(kDismayAction);
        SetFace(kPayingFace, 1);
        RedrawPortrait(this);
        ShowCellAmount(1, -fee, direction, half);
    } else {
        ShowCellAmount(0, -fee, direction, half);
    }
    // Both sides shown.
    PayFee(owner, fee);
    ClampMoney();
    owner->ClampMoney();
    if (fee > 0.0f) {
        Say(kFirstPayingLine + static_cast<uint32_t>(RandomBelow(4)), nullptr, kFeeLineLayer, 0, 0);
        ResetFace();
        ApplyConditionAction();
    }
    return 1;
}
