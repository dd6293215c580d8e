// The heroine's turn machine's own states: her command state, which rolls
// whenever she may move, her landing, and her stop beside a lot.
#include "Players/HeroineStates.h"

#include "GameSupport/Random.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Panels/Buttons.h"
#include "Panels/Portrait.h"
#include "Players/CommandDice.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/TurnStates.h"
#include "Players/Values.h"
#include "Shell/GameValues.h"

namespace {

constexpr int32_t kLayer = 60;
// A lot at this level or above draws no reaction, so HEROINE_GROW can raise a lot to it but not
// past it.
constexpr uint32_t kTopLevel = 2;

// Her flags of the two states that may be resumed.
bool gHeroineArriveResumed = false;
// Set on SM_RESUME and cleared on SM_ENTER, so a stop that is resumed does not change the lot a
// second time.
bool gHeroineStopResumed = false;

void SayIdleLine(PLAYEROBJ* heroine)
{
    heroine->Say(kIdleLine + static_cast<uint32_t>(RandomBelow(kIdleLines)), nullptr, kLayer, 0, 1);
}

// Spoken before the lot changes, so the strike line is heard even if no target is then found.
void SayStopLine(PLAYEROBJ* heroine, uint32_t reaction, uint32_t cellType)
{
    switch (reaction) {
    case HEROINE_NOTHING:
        if (RandomUpTo(3) == 0)
            SayIdleLine(heroine);
        break;
    case HEROINE_GROW: heroine->Say(kGrowLine, nullptr, kLayer, 5, 1); break;
    case HEROINE_SHRINK: heroine->Say(kShrinkLine, nullptr, kLayer, 6, 1); break;
    case HEROINE_TOP: heroine->Say(kTopLine, nullptr, kLayer, 5, 1); break;
    case HEROINE_LOSS: heroine->Say(kLossLine, nullptr, kLayer, 6, 1); break;
    // The index needs a cellType of 9 to 11, the range for which HeroineReaction returns
    // HEROINE_STRIKE.
    case HEROINE_STRIKE: heroine->Say(kStrikeLines[cellType - 9], nullptr, kLayer, 6, 1); break;
    default: SayIdleLine(heroine); break;
    }
}

// The lot's building put at its new level (levels of build animations
// played from the old one) for its owner.
void RaiseLot(PLAYEROBJ* heroine, MAPCELL& lot, int32_t x, int32_t y, uint32_t newLevel)
{
    // The loop starts from the old level, so lot.level may change only after it. Going from 0 to 2
    // plays the animations of levels 1 and 2; going from 1 to 2 plays that of level 2 alone.
    for (uint32_t level = lot.level + 1; level <= newLevel; ++level)
        heroine->PlayBuildAnimation(x, y, level, 0);
    lot.level = newLevel;
    lot.picture = LotPicture(lot.owner, lot.type, lot.level, x, y);
    gMap->SetBuilding(lot.picture, x, y);
}

// The strike building strikes a lot in view, as its owner would.
void StrikeFromLot(const MAPCELL& lot, int32_t x, int32_t y)
{
    // Target and own type handed to the strike, by the building's type.
    constexpr uint32_t kTargetTypes[3] = {7, 8, 12};
    int32_t tx = 0, ty = 0;
    if (FindVisibleTargetCell(lot.type, &tx, &ty) == 0)
        return;
    // Types 9, 10 and 11 pass 7, 8 and 12 as the target type. The owner is not null here, because
    // StopBesideLot gives an unowned lot HEROINE_NOTHING.
    lot.owner->StrikeCell(x, y, kTargetTypes[lot.type - 9], lot.type, tx, ty, 0);
}

// What her stop does to the lot at (x, y).
void StopBesideLot(PLAYEROBJ* heroine, int32_t x, int32_t y)
{
    MAPCELL* lot = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
    if (lot == nullptr)
        return;
    const int32_t draw = RandomBelow(20);
    // A lot nobody owns has no pieces to change it with.
    const uint32_t reaction =
        lot->owner != nullptr ? HeroineReaction(lot->type, lot->level, heroine->mood, draw) : HEROINE_NOTHING;
    SayStopLine(heroine, reaction, lot->type);
    // Kept apart from the lot, so that the steps below work with the owner the lot had before any
    // of them changed it.
    PLAYEROBJ* owner = lot->owner;
    switch (reaction) {
    case HEROINE_GROW:
        RaiseLot(heroine, *lot, x, y, lot->level + 1);
        break;
    case HEROINE_SHRINK:
        // There is no level below 0, so shrinking such a lot takes it from its owner just as
        // HEROINE_LOSS does. A lot at level 1 drops to 0 and stays owned.
        if (lot->level == 0) {
            owner->RemoveOwnedCell(x, y);
            ClearLotOnBoard(heroine, x, y);
            break;
        }
        lot->level -= 1;
        lot->picture = LotPicture(owner, lot->type, lot->level, x, y);
        heroine->PlayCellChangeAnimation(x, y, lot->picture);
        break;
    case HEROINE_TOP:
        RaiseLot(heroine, *lot, x, y, kTopLevel);
        break;
    case HEROINE_LOSS:
        owner->RemoveOwnedCell(x, y);
        ClearLotOnBoard(heroine, x, y);
        break;
    case HEROINE_STRIKE:
        StrikeFromLot(*lot, x, y);
        break;
    default:
        // HEROINE_NOTHING and HEROINE_IDLE end here with a line at most, leaving the lot and the
        // picture of the map alone.
        return;
    }
    // A shrink at level 0 also reaches this test. lot->owner is read afresh, so a lot left without
    // an owner is not written back to the owner's cells.
    if (lot->owner != nullptr && (reaction == HEROINE_GROW || reaction == HEROINE_SHRINK || reaction == HEROINE_TOP))
        UpdateOwnedCell(owner, x, y, *lot);
    gMap->Redraw(1);
}

} // namespace

uint32_t HeroineReaction(uint32_t cellType, uint32_t level, uint32_t mood, int32_t draw)
{
    // Limiting mood to 0, 1 or 2 also keeps the kIdleBelow index in range and makes the default
    // branch below mean mood 2.
    if (mood > 2 || level >= kTopLevel)
        return HEROINE_NOTHING;
    if (cellType == 7 || cellType == 8) {
        // By mood: the draws from which each reaction starts, from the top.
        switch (mood) {
        case 0:
            // Of the 20 draws, 10 do nothing, 6 to 9 grow, 2 to 5 shrink, 1 goes to the top level
            // and 0 loses the lot.
            return draw >= 10 ? HEROINE_NOTHING
                   : draw >= 6 ? HEROINE_GROW
                   : draw >= 2 ? HEROINE_SHRINK
                   : draw == 1 ? HEROINE_TOP
                               : HEROINE_LOSS;
        case 1:
            // The kinder mood: 8 draws do nothing, 4 to 11 grow, 2 and 3 shrink, 0 and 1 go to the
            // top level, and none loses the lot.
            return draw >= 12 ? HEROINE_NOTHING : draw >= 4 ? HEROINE_GROW : draw >= 2 ? HEROINE_SHRINK : HEROINE_TOP;
        default:
            // Mood 2 mirrors mood 1: 4 to 11 shrink, 2 and 3 grow, and 0 and 1 lose the lot.
            return draw >= 12 ? HEROINE_NOTHING : draw >= 4 ? HEROINE_SHRINK : draw >= 2 ? HEROINE_GROW : HEROINE_LOSS;
        }
    }
    if (cellType >= 9 && cellType <= 11) {
        constexpr int32_t kIdleBelow[3] = {10, 15, 5};
        // Out of 20 draws, the building strikes on 10 in mood 0, on 5 in mood 1 and on 15 in mood
        // 2.
        return draw < kIdleBelow[mood] ? HEROINE_IDLE : HEROINE_STRIKE;
    }
    return HEROINE_NOTHING;
}

uint32_t PLAYEROBJ::RunHeroineCommandState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER: {
        FocusView();
        UpdateMoney();
        // The portrait shown is that of the player whose turn it is; this character stands in when
        // none is set.
        PLAYEROBJ* current = gCurrentPlayer != nullptr ? gCurrentPlayer : this;
        if (current->GetIndex() < kPortraitCount && gPortraits[current->GetIndex()] != nullptr) {
            gPortraits[current->GetIndex()]->SetMode(3, 0);
            gPortraits[current->GetIndex()]->Update(1, 1);
        }
        if (current->GetControlType() == CONTROL_HEROINE)
            PickDayChoice();
        SetFlags(PSF_COMMANDENTERED);
        if (gRoundCounter == 0)
            BeginTurn();
        if ((GetActionMask() & AM_MOVE) != 0) {
            if (figure != nullptr) {
                // The sprites are sorted after the flag is set, so that the new order takes it
                // into account.
                figure->SetInFront(1);
                if (gMap != nullptr)
                    gMap->SortSprites();
            }
            SetFlags(PSF_IDLE | PSF_STANDBACK);
        } else {
            TriggerEffect(AM_MOVE);
            if (index < kPortraitCount && gCommandMenus[index] != nullptr)
                gCommandMenus[index]->HideHint();
            // Decided on entry and read by each later frame: with turnOver set, SM_FRAME requests
            // no roll.
            turnOver = 1;
        }
        return 1;
    }
    case SM_LEAVE:
        // PSF_STANDBACK stays set, so an idle animation already running can still fall back to
        // standing when it ends.
        ClearFlags(PSF_IDLE);
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    // She rolls unless her turn has ended already: without the permission
    // to move she does not roll at all.
    machine->request = 0;
    if (turnOver == 0) {
        machine->request = SM_GOTO;
        machine->nextId = TURN_ROLLDICE;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunHeroineArriveState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        gHeroineArriveResumed = false;
        BeginLanding(this);
        return 1;
    case SM_RESUME:
        gHeroineArriveResumed = true;
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    int32_t sx = 0, sy = 0;
    float pos[2] = {};
    GetBoardPos(pos);
    // Being resumed means the stop has been made, so the turn ends, as it does when no site lies
    // beside her. gMap is tested before it is used for the search.
    if (gHeroineArriveResumed || gMap == nullptr ||
        gMap->FindSiteBeside(static_cast<int32_t>(pos[0]), static_cast<int32_t>(pos[1]), &sx, &sy, 1) == 0) {
        turnOver = 1;
        return 1;
    }
    auto* words = reinterpret_cast<uint32_t*>(machine->params);
    // The stop state reads words 0 and 1 as the lot's cell, so they must be filled before the
    // request is made.
    words[0] = static_cast<uint32_t>(sx);
    words[1] = static_cast<uint32_t>(sy);
    words[2] = static_cast<uint32_t>(LandPriceOfCode(gMap->GetSiteCode(sx, sy)));
    machine->request = SM_GOTO | SM_NOLEAVE;
    machine->nextId = TURN_HEROINESTOP;
    return 1;
}

uint32_t PLAYEROBJ::RunHeroineStopState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        gHeroineStopResumed = false;
        return 1;
    case SM_RESUME:
        gHeroineStopResumed = true;
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    if (!gHeroineStopResumed) {
        const auto* words = reinterpret_cast<const uint32_t*>(machine->params);
        StopBesideLot(this, static_cast<int32_t>(words[0]), static_cast<int32_t>(words[1]));
    }
    // Requested on the first frame, whether or not the lot changed; the arrival state is then
    // resumed and ends her turn.
    machine->request = SM_GOTO | SM_RETURN;
    return 1;
}
