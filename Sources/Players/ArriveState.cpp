// The landing: the cell where the figure stopped and the site beside it
// decide what the turn leads to: the heroine met, a random event on a road
// mark, the bonus of the cell's class, a facility, a free lot to buy, one's
// own lot to build on or another's lot's fee. When nothing applies, or once
// the step opened has come back, the turn ends ten frames later.
//
// A figure could trail followers; nothing links one in this game, so the
// landing works on the character's own figure alone.
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Players/CommandDice.h"
#include "Players/TurnStates.h"
#include "Players/Values.h"
#include "Shell/GameValues.h"

namespace {

constexpr int32_t kLayer = 60;
constexpr uint32_t kWaitFrames = 10;
constexpr uint32_t kBonusMark = 0x80000000u;
constexpr uint32_t kFeeToolKind = 15;  // one's own lot charges its fee

constexpr uint32_t kLineCannotBuy = 729;
constexpr uint32_t kLineCannotBuild = 730;
constexpr uint32_t kLineNoEvent = 733;
constexpr uint32_t kLineTooDear = 77;

void Request(STATEMACHINE* machine, uint32_t flags, uint32_t target)
{
    machine->request = flags;
    machine->nextId = target;
}

void SetWords(STATEMACHINE* machine, uint32_t w0, uint32_t w1, uint32_t w2)
{
    auto* words = reinterpret_cast<uint32_t*>(machine->params);
    words[0] = w0;
    words[1] = w1;
    words[2] = w2;
}

bool HeroineOn(const MAPCELLITEMS* items)
{
    if (items == nullptr)
        return false;
    for (const PLAYEROBJ* occupant : items->occupants)
        if (occupant != nullptr && occupant->GetControlType() == CONTROL_HEROINE)
            return true;
    return false;
}

// The bonus mark on the figure alone of its chain.
void MarkForBonus(WALKEROBJ* walker)
{
    for (WALKEROBJ* w = walker->GetLeader(); w != nullptr; w = w->GetLeader())
        w->GetMark() &= ~kBonusMark;
    for (WALKEROBJ* w = walker->GetFollower(); w != nullptr; w = w->GetFollower())
        w->GetMark() &= ~kBonusMark;
    walker->GetMark() |= kBonusMark;
}

// The cell checks of the landing cell: true when a child state was asked
// for (the frame ends there).
bool CheckLandingCell(PLAYEROBJ* p, STATEMACHINE* machine, int32_t x, int32_t y, uint32_t mask)
{
    MAPCELLITEMS* items = gMap->GetCellItems(x, y);
    if (HeroineOn(items) || p->GetControlType() == CONTROL_HEROINE) {
        gArriveChecked = 1;
        if ((mask & AM_CONDITION6) != 0)
            return false;  // no meeting, and the cell is looked at no further
        SetWords(machine, static_cast<uint32_t>(x), static_cast<uint32_t>(y), 0);
        Request(machine, SM_GOTO, TURN_MEETHEROINE);
        return true;
    }
    if (items != nullptr && items->roadMark != nullptr) {
        gArriveChecked = 1;
        if ((mask & AM_EVENTS) != 0) {
            Request(machine, SM_GOTO | SM_NOLEAVE, TURN_EVENT);
            gMap->RemoveRoadMark(x, y);
            gMap->ScatterRoadMarks(1, 1);
            return true;
        }
        p->Say(kLineNoEvent, nullptr, kLayer, 2, 0);
        p->TriggerEffect(AM_EVENTS);
        return false;
    }
    const MAPTILE* tile = gMap->GetTile(x, y, 0);
    const int32_t cellClass = tile != nullptr ? tile->cellClass : 0;
    if (cellClass == 0 || cellClass == 1 || cellClass == CELLCLASS_BANK)
        return false;
    if ((mask & AM_NOROAD) != 0) {
        p->TriggerEffect(AM_NOROAD);
        return false;
    }
    machine->ParamWord() = static_cast<uint32_t>(cellClass);
    Request(machine, SM_GOTO | SM_NOLEAVE, TURN_BONUS);
    gArriveChecked = 1;
    MarkForBonus(gArriveWalker);
    return true;
}

// The site beside the landing cell: true when a child state was chosen.
bool CheckSiteBeside(PLAYEROBJ* p, STATEMACHINE* machine, int32_t x, int32_t y, uint32_t mask)
{
    int32_t sx = 0, sy = 0;
    if (gMap->FindSiteBeside(x, y, &sx, &sy, 1) == 0)
        return false;
    MAPCELL* cell = gMap->GetCell(sx, sy);
    gArriveCell = cell;
    const int32_t price = LandPriceOfCode(gMap->GetSiteCode(sx, sy));
    machine->request = SM_GOTO | SM_NOLEAVE;
    if (price == 0 || cell == nullptr) {
        SetWords(machine, static_cast<uint32_t>(sx), static_cast<uint32_t>(sy), 0);
        machine->nextId = TURN_FACILITY;
        return true;
    }
    SetWords(machine, static_cast<uint32_t>(sx), static_cast<uint32_t>(sy), static_cast<uint32_t>(price));
    const bool lot = cell->type >= 7 && cell->type <= 12;
    if (cell->owner == nullptr) {
        if (static_cast<float>(price) > p->cash) {
            p->Say(kLineTooDear, nullptr, kLayer, 16, 0);
            return false;
        }
        if ((mask & AM_BUYLOT) == 0) {
            p->Say(kLineCannotBuy, nullptr, kLayer, 2, 0);
            p->TriggerEffect(AM_BUYLOT);
            return false;
        }
        machine->nextId = TURN_BUYLOT;
        return true;
    }
    if (cell->owner == p && p->HasActiveTool(kFeeToolKind) == 0) {
        if (!lot)
            return false;
        if ((mask & AM_BUILD) == 0) {
            p->Say(kLineCannotBuild, nullptr, kLayer, 2, 0);
            p->TriggerEffect(AM_BUILD);
            return false;
        }
        machine->nextId = TURN_SITE;
        return true;
    }
    if (cell->type != 7 && cell->type != 8)
        return false;
    machine->nextId = TURN_PAYFEE;
    return true;
}

} // namespace

void BeginLanding(PLAYEROBJ* p)
{
    if (gMap == nullptr)
        return;
    if (WALKEROBJ* figure = p->GetFigure()) {
        int32_t cx = 0, cy = 0;
        figure->GetCell(&cx, &cy);
        if (!gMap->InArea(3, cx, cy))
            p->ClearFlags(PSF_RESTRAINED);
    }
    gMap->ClearAllOverlays();
    gMap->Redraw(1);
}

uint32_t PLAYEROBJ::RunArriveState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        gArriveWalker = figure;
        gArriveChecked = 0;
        // Without a figure there is nothing to land: the wait alone.
        gArriveCountdown = kWaitFrames;
        BeginLanding(this);
        return 1;
    case SM_FRAME:
        break;
    case SM_RESUME:
        gArriveCountdown = kWaitFrames;
        return 1;
    default:
        return 1;
    }
    machine->request = 0;
    if (gArriveWalker != nullptr && gMap != nullptr) {
        WALKEROBJ* walker = gArriveWalker;
        float pos[2] = {};
        walker->GetPos(&pos[0], &pos[1]);
        const auto x = static_cast<int32_t>(pos[0]), y = static_cast<int32_t>(pos[1]);
        ApplyConditionAction();
        walker->CenterView();
        walker->GetCell(&currentCell[0], &currentCell[1]);
        uint32_t mask = GetActionMask();
        if ((mask & AM_TOOLPOINTS) != 0)
            TakeRoadItem(x, y, gMap->GetCellItems(x, y));
        if (gArriveChecked == 0 && CheckLandingCell(this, machine, x, y, mask))
            return 1;
        const bool chosen = CheckSiteBeside(this, machine, x, y, mask);
        // The figure is done; no follower takes part.
        walker->GetMark() &= ~kBonusMark;
        gArriveWalker = nullptr;
        gArriveChecked = 0;
        gArriveCountdown = kWaitFrames;
        if (chosen)
            return 1;
        machine->request = 0;
    } else {
        gArriveWalker = nullptr;
    }
    if (gArriveCountdown == 0)
        turnOver = 1;
    else
        --gArriveCountdown;
    return 1;
}
