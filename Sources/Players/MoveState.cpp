// The walk: the figure goes the dice's steps along the roads, a direction
// drawn at every cell among the open ones. On the way it picks up road
// items (the heroine drops them), meets the characters standing on its
// cells, stops at banks and shops beside the road and takes the effects of
// the lots it passes; it ends in the landing.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "GameSupport/CheatInput.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/WaitSteps.h"
#include "Map/Map.h"
#include "Map/RoadItems.h"
#include "Map/Walker.h"
#include "Panels/DigitCounter.h"
#include "Panels/Portrait.h"
#include "Players/CommandDice.h"
#include "Players/FeeStates.h"
#include "Players/OwnedCells.h"
#include "Players/TurnStates.h"
#include "Players/Values.h"
#include "Shell/GameValues.h"
#include "Tools/Tool.h"

namespace {

constexpr int32_t kLayer = 60;
constexpr uint32_t kBarrierKind = 22;
constexpr uint32_t kEndlessSteps = 1410065407;  // the 9 key's count
constexpr uint32_t kBankStopMark = 4660;
constexpr int32_t kWalkHalfEvent = 102;  // the walk cycle's other step

constexpr int32_t kSoundDropped = 29;
constexpr int32_t kSoundPointsGained = 30;
constexpr int32_t kSoundPointLost = 172;
constexpr int32_t kSoundFee = 165;
constexpr int32_t kSoundAttributeGained = 167;
constexpr int32_t kSoundAttributeLost = 168;

constexpr int32_t kSparkleGain = 66;
constexpr int32_t kSparkleLoss = 67;
constexpr int32_t kGlyphsGain = 3;
constexpr int32_t kGlyphsLoss = 4;
constexpr int32_t kGlyphsFee = 5;

constexpr int kDirectionDraws = 1000;
constexpr uint32_t kKey0 = 11;
constexpr uint32_t kKey9 = 10;

// The passing fee's factor by the lot's level.
constexpr float kPassingFeeFactors[5] = {0.5f, 0.75f, 1.125f, 1.6875f, 2.53125f};

// Frames since the figure's sprites last reported a step: a walk sequence
// that never does (one that holds a frame, or none at all) is given up on
// after kModalWaitSteps, the step taken as if it had ended.
WAITCOUNTER gStepWait;

// Moves the point in place by one scale: 0 lowers y, 1 raises y, 2 lowers x and anything else
// raises x. The same numbers are bit positions in the open-direction masks, so direction 2 is
// tested there as 1 << 2 = 4.
void Ahead(float& x, float& y, uint32_t direction, float scale)
{
    switch (direction) {
    case 0: y -= scale; break;
    case 1: y += scale; break;
    case 2: x -= scale; break;
    default: x += scale; break;
    }
}

MAPTILE* GroundTile(int32_t x, int32_t y)
{
    return gMap != nullptr ? gMap->GetTile(x, y, 0) : nullptr;
}

// Without a map or a tile the class reads as 0, so a caller cannot tell a missing tile from a cell
// whose class is 0.
int32_t ClassAt(int32_t x, int32_t y)
{
    const MAPTILE* tile = GroundTile(x, y);
    return tile != nullptr ? static_cast<int32_t>(tile->cellClass) : 0;
}

// The road item's kind the heroine drops for a draw by her mood; -1 none.
int32_t DropKind(uint32_t mood, int32_t r)
{
    // The higher threshold is tested first, so kind 1 takes the top of the range and kind 0 the
    // band below it. A draw of 92 gives kind 1 in moods 0 and 2, but kind 0 in mood 1.
    switch (mood) {
    case 0: return r >= 90 ? 1 : r >= 70 ? 0 : -1;
    case 1: return r >= 95 ? 1 : r >= 65 ? 0 : -1;
    case 2: return r >= 85 ? 1 : r >= 70 ? 0 : -1;
    default: return -1;
    }
}

} // namespace

// More than a query: a barrier on the cell ahead is used up here and the steps left drop to 0.
// Callers must therefore have set gStepsLeft before the call and look at it again afterwards.
uint32_t PLAYEROBJ::ChooseWalkDirection()
{
    uint32_t open = GetOpenDirections(boardPos[0], boardPos[1], facing, figureScale, stepValue);
    int32_t direction = -1;
    if ((gCheatFlags & CHEAT_DICE) != 0 && controller != nullptr) {
        // Only the held directions that are open count (the last one wins):
        // a closed one would lead the figure off the road.
        const uint32_t held = controller->GetDirections() & open;
        for (uint32_t d = 0; d < 4; ++d)
            if ((held & (1u << d)) != 0)
                direction = static_cast<int32_t>(d);
    }
    // Reached when no held direction applied. With nothing open the way back becomes the mask,
    // since the draw below can succeed only on a set bit.
    if (direction < 0) {
        if (open == 0)
            open = WayBack(facing);
        // Drawn until open; a source that never gives an open one (a
        // scripted one) gets the first open direction after the bound.
        int draws = 0;
        do
            direction = RandomBelow(4);
        while ((open & (1u << direction)) == 0 && ++draws < kDirectionDraws);
        // The drawn direction is tested before it is replaced, so an open draw stays as it is.
        // With open = 4 and a source stuck on 0, the loop tries 0, then 1, then 2 and stops there.
        for (uint32_t d = 0; d < 4 && (open & (1u << direction)) == 0; ++d)
            direction = static_cast<int32_t>(d);
    }
    // A barrier on the cell ahead ends the walk once it has shown itself.
    float x = boardPos[0], y = boardPos[1];
    // Works on copies of the position, so that looking one cell ahead does not move the character.
    Ahead(x, y, static_cast<uint32_t>(direction), figureScale);
    MAPCELLITEMS* items = gMap != nullptr ? gMap->GetCellItems(static_cast<int32_t>(x), static_cast<int32_t>(y)) : nullptr;
    TOOLOBJ* tool = items != nullptr ? items->tools[0] : nullptr;
    // A tool found here implies a map, because the items came from it; gMap needs no second check.
    // The barrier leaves the map before its expiry sequence runs, and the slot is emptied after
    // Delete so that the cell keeps no pointer to the deleted tool.
    if (tool != nullptr && tool->IsKind(kBarrierKind) != 0) {
        gStepsLeft = 0;
        gMap->RemovePlacedTool(tool);
        tool->Start(TOOLSTART_EXPIRE);
        tool->RunSequence();
        tool->Delete(1);
        items->tools[0] = nullptr;
    }
    return static_cast<uint32_t>(direction);
}

// Brings the figure to a stand, for a pause or for good. The standing action is read after
// ApplyConditionAction, so a change made by that call counts. With storeCell the figure's cell is
// also written to currentCell; the short halt for a spoken line in StopBeside leaves it alone.
void PLAYEROBJ::StopFigure(bool storeCell)
{
    motionState = 0;
    ApplyConditionAction();
    if (figure == nullptr)
        return;
    GiveFigureAction(standingAction, 0, static_cast<int32_t>(facing));
    figure->Realign();
    figure->SetViewFollow(0);
    if (storeCell)
        figure->GetCell(&currentCell[0], &currentCell[1]);
}

// Undoes StopFigure for a walk that goes on: facing, stepValue and the steps left were not touched
// by the stop, so the walk continues where it was.
void PLAYEROBJ::WalkOn()
{
    motionState = kWalkingState;
    GiveFigureAction(movingAction, 1, static_cast<int32_t>(facing));
    if (figure != nullptr)
        figure->SetViewFollow(1);
}

void PLAYEROBJ::EnterMoveState(STATEMACHINE* machine)
{
    // The action mask as it stood at the start of the walk. WalkStep uses this copy to decide
    // whether distance is counted, while the road and lot effects ask for a fresh mask at each
    // step.
    gWalkActionMask = GetActionMask();
    // Must come before ChooseWalkDirection: a barrier right ahead sets the count to 0, and storing
    // the parameter later would bring the steps back.
    gStepsLeft = machine->ParamWord();
    OccupyCell(0);
    const uint32_t direction = ChooseWalkDirection();
    motionState = kWalkingState;
    GiveFigureAction(movingAction, 1, static_cast<int32_t>(direction));
    if (figure != nullptr)
        figure->SetViewFollow(1);
    // Compared before facing is overwritten. stepValue grows while the walk goes straight and
    // restarts at a turn: with a figureScale of 1 and a stepValue of 2, going straight gives 3 and
    // turning gives 0.
    stepValue = facing == direction ? stepValue + figureScale : 0.0f;
    facing = facingCopy = direction;
    gWalking = 1;
    gStepWait.Restart();
}

void PLAYEROBJ::DropRoadItem(int32_t x, int32_t y, const MAPCELLITEMS* items)
{
    // The draw is made before the cell is looked at, so it uses up a random number even where
    // nothing can be dropped.
    const int32_t kind = DropKind(mood, RandomUpTo(100));
    if (kind < 0 || ClassAt(x, y) != 0 || items == nullptr)
        return;
    // One thing to a cell: a placed tool, a road item or a road mark already there prevents the
    // drop.
    if (gMap->GetPlacedTool(x, y) != nullptr || items->roadItem != nullptr || items->roadMark != nullptr)
        return;
    if (gMap->PlaceRoadItem(x, y, static_cast<uint32_t>(kind)) != 0)
        PlaySfx(kSoundDropped);
}

void PLAYEROBJ::PickUpRoadItem(int32_t x, int32_t y, const MAPCELLITEMS* items, uint32_t mask)
{
    bool chance;
    // The trait adds a first draw, and the usual one follows only if that fails. With even draws
    // the chance rises from about 30 in 100 to about 65 (50 plus 30 in 100 of the other half).
    if (traitFlags[3] != 0)
        chance = RandomUpTo(100) >= 50 || RandomUpTo(100) > 70;
    else
        chance = RandomUpTo(100) > 70;
    if (!chance || (mask & AM_TOOLPOINTS) == 0 || (stateFlags & PSF_ACTIONLOCK) != 0 || (mask & AM_NOROAD) != 0)
        return;
    TakeRoadItem(x, y, items);
}

void PLAYEROBJ::TakeRoadItem(int32_t x, int32_t y, const MAPCELLITEMS* items)
{
    if (items == nullptr || items->roadItem == nullptr)
        return;
    // Read before the item is taken off the road, because the sound, the sparkle and the text
    // still depend on it afterwards. Kind 0 gives 3 points, any other kind costs 1.
    const bool gain = items->roadItem->GetKind() == 0;
    if (AddToolPoints(gain ? 3 : -1) != 1)
        return;  // clamped: the item stays on the road
    PlaySfx(gain ? kSoundPointsGained : kSoundPointLost);
    gMap->RemoveRoadItem(x, y);
    RefreshPortrait(this);
    SparkleOnCell(gain ? kSparkleGain : kSparkleLoss, x, y);
    PopUpOnCell(gain ? "+3" : "-1", gain ? kGlyphsGain : kGlyphsLoss, x, y);
}

// Handles meetings between the heroine and another character on the same cell; two others pass
// without stopping. The walker may be on either side of the meeting, and both are skipped if the
// walker is locked or off the road.
void PLAYEROBJ::MeetOnTheWay(MAPCELLITEMS* items, uint32_t mask)
{
    if (items == nullptr || (mask & AM_NOROAD) != 0 || (stateFlags & PSF_ACTIONLOCK) != 0)
        return;
    bool met = false;
    // Several occupants may be met in one step, but the figure is stopped just for the first of
    // them; met also tells the end of the method whether the walk has to be started again.
    auto stopOnce = [&] {
        if (!met)
            StopFigure(true);
        met = true;
    };
    const bool heroine = (mask & 0x80000000u) != 0;
    for (PLAYEROBJ* other : items->occupants) {
        if (other == nullptr || other == this)
            continue;
        const uint32_t otherMask = other->GetActionMask();
        if ((otherMask & AM_NOROAD) != 0)
            continue;
        // PSF_STANDBACK is off for both during the meeting and set on both afterwards. MeetOnRoad
        // is called on the heroine in either branch; its second argument is 1 when the other
        // character was the one walking.
        if (heroine) {
            stopOnce();
            ClearFlags(PSF_STANDBACK);
            other->ClearFlags(PSF_STANDBACK);
            MeetOnRoad(other, 0);
            SetFlags(PSF_STANDBACK);
            other->SetFlags(PSF_STANDBACK);
        } else if ((otherMask & 0x80000000u) != 0) {
            stopOnce();
            ClearFlags(PSF_STANDBACK);
            other->ClearFlags(PSF_STANDBACK);
            other->MeetOnRoad(this, 1);
            other->SetFlags(PSF_STANDBACK);
            UpdateMoney();
            SetFlags(PSF_STANDBACK);
        }
    }
    if (!met)
        return;
    motionState = kWalkingState;
    GiveFigureAction(movingAction, 1, static_cast<int32_t>(facing));
    if (figure == nullptr)
        return;
    figure->Realign();
    figure->SetViewFollow(1);
}

void PLAYEROBJ::StopBeside(STATEMACHINE* machine, int32_t siteX, int32_t siteY, uint32_t mask)
{
    const int32_t siteClass = ClassAt(siteX, siteY);
    const bool bank = gBankClosedCountdown == 0 && siteClass == CELLCLASS_BANK;
    const bool shop = siteClass == CELLCLASS_SHOP;
    // WalkStep has already counted the current step, so 0 means that the walk ends on this cell
    // and the landing takes over instead of a stop on the way.
    if (!(bank || shop) || gStepsLeft == 0)
        return;
    // Without AM_FACILITY the character halts, says a line and walks on; no state is requested and
    // the cell is not stored.
    if ((mask & AM_FACILITY) == 0) {
        StopFigure(false);
        TriggerEffect(AM_FACILITY);
        Say(731, nullptr, kLayer, 2, 0);
        WalkOn();
        return;
    }
    // The steps left stay in gStepsLeft while the bank or shop runs, and SM_RESUME reads them to
    // decide whether to walk on.
    StopFigure(true);
    machine->request = SM_GOTO | SM_NOLEAVE;
    uint32_t* words = reinterpret_cast<uint32_t*>(machine->params);
    if (bank) {
        machine->nextId = TURN_BANK;
        words[0] = kBankStopMark;
        // The cell's sprite goes whole (null allowed) in the words after.
        MAPCELL* cell = gMap->GetCell(siteX, siteY);
        MAPSPRITEOBJ* sprite = cell != nullptr ? cell->sprite : nullptr;
        // Copied bytewise because the pointer starts four bytes into the parameters, where a
        // 64-bit pointer may not be aligned for a direct store.
        std::memcpy(machine->params + sizeof(uint32_t), &sprite, sizeof sprite);
    } else {
        machine->nextId = TURN_SHOP;
        words[0] = static_cast<uint32_t>(siteX);
        words[1] = static_cast<uint32_t>(siteY);
    }
}

void PLAYEROBJ::PassLot(STATEMACHINE* machine, int32_t siteX, int32_t siteY, uint32_t mask)
{
    MAPCELL* cell = gMap->GetCell(siteX, siteY);
    if (cell == nullptr)
        return;
    // Levels above 2 count as 2, which keeps the index inside the three entries of kSpread.
    const uint32_t level = cell->level < 3 ? cell->level : 2;
    PLAYEROBJ* owner = cell->owner;
    // The current step is already taken off, so this is false on the cell where the walk ends; lot
    // types 7 and 8 then do nothing here.
    const bool stepsLeft = gStepsLeft > 0;
    char text[32];
    switch (cell->type) {
    case 7:
        if (stepsLeft && owner == this && (mask & AM_FACILITY) != 0) {
            constexpr int32_t kSpread[3] = {3, 5, 7};
            // The gain is 3 plus a draw below the level's spread: 3 to 5 points at level 0, 3 to 9
            // at level 2. Sound and pop-up follow only if AddToolPoints answers 1.
            if (AddToolPoints(3 + RandomBelow(kSpread[level])) == 1) {
                PlaySfx(kSoundPointsGained);
                RefreshPortrait(this);
                SparkleOnCell(kSparkleGain, siteX, siteY);
                PopUpOnCell("+3", kGlyphsGain, siteX, siteY);
            }
        }
        break;
    case 8:
        if (stepsLeft && owner != nullptr && owner != this && (mask & AM_PAYFEE) != 0) {
            // Half the inflated site code, plus that amount times the level's factor, each part
            // cut to a whole number. A site code of 1000 at inflation 1 and level 1 gives 500 +
            // 375 = 875.
            const float base = static_cast<float>(gMap->GetSiteCode(siteX, siteY)) * gInflation * 0.5f;
            const int64_t first = SaturatingTrunc(base);
            int64_t fee = first + SaturatingTrunc(static_cast<float>(first) * kPassingFeeFactors[level]);
            // The sum is held in 64 bits so that adding two large parts cannot overflow, and is
            // then cut again before the cast to int32_t for the text.
            fee = SaturatingTrunc(static_cast<double>(fee));
            if ((owner->GetActionMask() & AM_LOTEFFECT) == 0)
                fee = 0;
            // The fee goes to nobody.
            PlaySfx(kSoundFee);
            // PayOut may take the cash below zero, as far as the money limit. It does not touch
            // the seat's counters; the ClampMoney after it shows the new balance.
            PayOut(static_cast<float>(fee));
            ClampMoney();
            std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(fee));
            PopUpOnCell(text, kGlyphsFee, siteX, siteY);
        }
        break;
    case 9:
    case 10:
    case 11:
        if (owner == this && toolPoints > 10) {
            StopFigure(true);
            machine->request = SM_GOTO | SM_NOLEAVE;
            machine->nextId = TURN_SEEKSITE;
            uint32_t* words = reinterpret_cast<uint32_t*>(machine->params);
            words[0] = static_cast<uint32_t>(siteX);
            words[1] = static_cast<uint32_t>(siteY);
            words[2] = 0;
        }
        break;
    case 12:
        PassHouseLot(cell, owner, siteX, siteY, mask);
        break;
    default:
        break;
    }
}

// Goes through the lot's levels from 0 up, each with a kind from 1 to 6 that picks one attribute.
// The walker's own lot raises it, but only in passing; another's lot lowers it both in passing and
// where the walk ends, if its owner has AM_LOTEFFECT.
void PLAYEROBJ::PassHouseLot(const MAPCELL* cell, PLAYEROBJ* owner, int32_t siteX, int32_t siteY, uint32_t mask)
{
    const uint32_t level = cell->level < 3 ? cell->level : 2;
    const bool stepsLeft = gStepsLeft > 0;
    const bool own = stepsLeft && owner == this && (mask & AM_FACILITY) != 0;
    const bool others = owner != nullptr && owner != this && (owner->GetActionMask() & AM_LOTEFFECT) != 0;
    if (!own && !others)
        return;
    char text[32];
    for (uint32_t i = 0; i <= level; ++i) {
        const uint32_t kind = cell->kinds[i];
        // Kind 0 or above 6 has no attribute; skipping it keeps kind - 1 inside 0 to 5, the
        // letters A to F.
        if (kind == 0 || kind > 6)
            continue;
        const uint32_t trait = traitValues[kind - 1];
        const char letter = static_cast<char>('A' + kind - 1);
        int32_t amount;
        if (own) {
            // Trait 1 gains most, 6 or 7, trait 2 least, 2 or 3, and the others 4 or 5. Kind 3
            // with trait 1 shows as "C +6" or "C +7".
            amount = trait == 1 ? 6 + RandomBelow(2) : trait == 2 ? 2 + RandomBelow(2) : 4 + RandomBelow(2);
            AddAttribute(static_cast<int32_t>(kind - 1), amount);
            PlaySfx(kSoundAttributeGained);
            std::snprintf(text, sizeof text, "%c +%d", letter, amount);
        } else {
            // In passing the loss is fixed at 1, 3 or 2. Ending the walk here can cost more: trait
            // 2 loses 3 to 5 and traits other than 1 and 2 lose 2 or 3, while trait 1 still loses
            // 1.
            if (stepsLeft)
                amount = trait == 1 ? 1 : trait == 2 ? 3 : 2;
            else
                amount = trait == 1 ? 1 : trait == 2 ? 3 + RandomBelow(3) : 2 + RandomBelow(2);
            AddAttribute(static_cast<int32_t>(kind - 1), -amount);
            PlaySfx(kSoundAttributeLost);
            std::snprintf(text, sizeof text, "%c -%d", letter, amount);
        }
        // The lines of one step stack upward.
        PopUpOnCell(text, own ? kGlyphsGain : kGlyphsLoss, siteX, siteY, 20 * static_cast<int32_t>(i));
    }
}

void PLAYEROBJ::EndWalk(STATEMACHINE* machine)
{
    motionState = 0;
    ApplyConditionAction();
    // Set after ApplyConditionAction, so this choice is the one the figure gets.
    standingAction = (stateFlags & PSF_LAIDUP) != 0 ? 27 : 0;
    GiveFigureAction(standingAction, 0, static_cast<int32_t>(facing));
    if (figure != nullptr) {
        figure->SetViewFollow(0);
        figure->Realign();
    }
    // Replaces whatever WalkStep requested, so on the last step the landing wins over a state
    // asked for by a lot beside the road.
    machine->request = SM_GOTO;
    machine->nextId = TURN_ARRIVE;
}

// One step of the walk: position first, then the road items and meetings on the new cell, then the
// count and the next direction, and last the site beside the road. The site checks rely on the
// count being already lowered.
void PLAYEROBJ::WalkStep(STATEMACHINE* machine, int32_t event)
{
    if ((gWalkActionMask & AM_NOROAD) == 0)
        walkedDistance += figureScale;
    if (figure != nullptr) {
        // The view follows the figure frame by frame (its sprite's hot
        // spot scrolls the board), so the step moves no view of its own.
        figure->Step(event == SPRITE_EVENT_END ? 1 : 0);
        figure->GetPos(&boardPos[0], &boardPos[1]);
    } else {
        // A figure without a sprite takes one step a frame.
        Ahead(boardPos[0], boardPos[1], facing, figureScale);
    }
    const auto x = static_cast<int32_t>(boardPos[0]), y = static_cast<int32_t>(boardPos[1]);
    MAPCELLITEMS* items = gMap != nullptr ? gMap->GetCellItems(x, y) : nullptr;
    const uint32_t mask = GetActionMask();
    if ((mask & 0x40000000u) != 0 && (stateFlags & PSF_ACTIONLOCK) == 0 && (mask & AM_NOROAD) == 0)
        DropRoadItem(x, y, items);
    PickUpRoadItem(x, y, items, mask);
    MeetOnTheWay(items, mask);
    if (gStepsLeft > 0)
        --gStepsLeft;
    // No direction is drawn after the last step, so the figure keeps its facing for the landing.
    // The draw can itself end the walk at a barrier, which the site checks and MoveFrame then see
    // as 0 steps left.
    if (gStepsLeft > 0) {
        const uint32_t direction = ChooseWalkDirection();
        // At the half-cycle event a figure going straight on is left alone; it is given its
        // direction at the end of a cycle or at a turn.
        if ((event == SPRITE_EVENT_END || direction != facing) && figure != nullptr)
            figure->SetDirection(static_cast<int32_t>(direction));
        stepValue = direction != facing ? 0.0f : stepValue + figureScale;
        facing = facingCopy = direction;
    }
    if (controlType == CONTROL_HEROINE || gMap == nullptr || (mask & AM_NOROAD) != 0)
        return;
    int32_t siteX = 0, siteY = 0;
    if (gMap->FindSiteBeside(x, y, &siteX, &siteY, 1) == 0)
        return;
    StopBeside(machine, siteX, siteY, mask);
    PassLot(machine, siteX, siteY, mask);
}

uint32_t PLAYEROBJ::MoveFrame(STATEMACHINE* machine)
{
    machine->request = 0;
    // Cleared by SM_RESUME when the walk is called off; the turn then ends without a landing.
    if (gWalking == 0) {
        turnOver = 1;
        return 1;
    }
    if ((gCheatFlags & CHEAT_DICE) != 0) {
        if (IsKeyDown(kKey0) != 0)
            gStepsLeft = 0;
        if (IsKeyDown(kKey9) != 0)
            gStepsLeft = kEndlessSteps;
    }
    // Catches a walk with no steps before a step is taken: a count of 0 on entry, a barrier met
    // while entering, or the 0 key.
    if (gStepsLeft == 0) {
        machine->request = SM_GOTO;
        machine->nextId = TURN_ARRIVE;
        return 1;
    }
    const bool spriteless = figure == nullptr || figure->GetCurrentSprite() == nullptr;
    if (spriteless) {
        WalkStep(machine, SPRITE_EVENT_END);
        if (gStepsLeft == 0)
            EndWalk(machine);
        return 1;
    }
    // No step is due while ApplyTurn answers 0. Once the wait gives up, one step is forced and the
    // wait starts afresh, so a stuck sequence still brings the walk to its end.
    if (figure->ApplyTurn() == 0) {
        if (!gStepWait.GivesUp())
            return 1;
        gStepWait.Restart();
        WalkStep(machine, SPRITE_EVENT_END);
        if (gStepsLeft == 0)
            EndWalk(machine);
        return 1;
    }
    gStepWait.Restart();
    // Drains the figure's pending events up to -1. The cycle's end and its half each count as one
    // step; other events are skipped.
    for (int32_t event = figure->GetChainEvent(nullptr); event != -1; event = figure->GetChainEvent(nullptr)) {
        if (event != SPRITE_EVENT_END && event != kWalkHalfEvent)
            continue;
        WalkStep(machine, event);
        if (gStepsLeft == 0) {
            EndWalk(machine);
            return 1;
        }
        // Stops at a requested state, leaving further events unread, since another step would
        // carry the character past the bank, shop or lot.
        if (machine->request != 0 || figure == nullptr)
            return 1;
    }
    return 1;
}

uint32_t PLAYEROBJ::RunMoveState(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        EnterMoveState(machine);
        return 1;
    case SM_FRAME:
        return MoveFrame(machine);
    case SM_LEAVE:
        OccupyCell(1);
        if (figure != nullptr)
            figure->SetViewFollow(0);
        motionState = 0;
        ApplyConditionAction();
        return 1;
    case SM_RESUME:
        // A parameter of 0 calls the walk off: the overlays go and the next frame ends the turn.
        // Otherwise the figure walks on if steps remain; with none left, the next frame goes to
        // the landing.
        if (machine->ParamWord() == 0) {
            gWalking = 0;
            if (gMap != nullptr) {
                gMap->ClearAllOverlays();
                gMap->Redraw(1);
            }
        } else if (gStepsLeft > 0) {
            WalkOn();
        }
        return 1;
    default:
        return 1;
    }
}

// Called on the heroine, with the other character as player. Her mood changes and both speak only
// if a draw allows it and the player's seat is her most or least liked.
void PLAYEROBJ::MeetOnRoad(PLAYEROBJ* player, int32_t playerWalked)
{
    if (player == nullptr || mood > 2)
        return;
    // Draws from 4 to 11 are repeated, which leaves 0 to 3 and 12 to 19. Only the first four go
    // on, so a meeting has an effect in 4 of 12 even draws.
    int32_t r;
    do
        r = RandomBelow(20);
    while (r >= 4 && r <= 11);
    if (r >= 12)
        return;
    // The seats the heroine likes most and least: the first of each.
    int highest = 0, lowest = 0;
    // Strict comparisons keep the lower seat on a tie. If all are equal both stay 0, and seat 0
    // counts as the most liked because good is tested first.
    for (int s = 1; s < kPlayerCount; ++s) {
        if (affection[s] > affection[highest])
            highest = s;
        if (affection[s] < affection[lowest])
            lowest = s;
    }
    const auto seat = static_cast<int>(player->GetIndex());
    const bool good = seat == highest;
    if (!good && seat != lowest)
        return;
    PLAYEROBJ* standing = playerWalked != 0 ? this : player;
    // Player 1's corner is the heroine's: the one standing uses a spot of
    // its own there.
    uint32_t show = 3, hide = 4;
    if (seat == 1) {
        show = standing == this ? 7 : 9;
        hide = standing == this ? 8 : 10;
    }
    auto portraitOf = [](const PLAYEROBJ* c) {
        return c->GetIndex() < kPortraitCount ? gPortraits[c->GetIndex()] : nullptr;
    };
    auto speak = [&](PLAYEROBJ* who, uint32_t face, uint32_t line, int32_t soundKind, int32_t voice) {
        PORTRAITOBJ* portrait = portraitOf(who);
        if (who == standing && portrait != nullptr)
            portrait->SetMode(show, 0);
        who->SetFace(face, 1);
        if (portrait != nullptr)
            portrait->Update(1, 1);
        who->Say(line, nullptr, kLayer, soundKind, voice);
    };
    // The new mood also changes which road items she drops, through DropKind.
    mood = good ? 1 : 2;
    // She speaks first, then the player, each with one of three consecutive lines: 622 to 624 and
    // 628 to 630 when good, otherwise 625 to 627 and 631 to 633.
    speak(this, good ? 2 : 3, (good ? 622u : 625u) + static_cast<uint32_t>(RandomBelow(3)), good ? 7 : 8, 1);
    speak(player, good ? 2 : 3, (good ? 628u : 631u) + static_cast<uint32_t>(RandomBelow(3)), good ? 3 : 4, 0);
    if (PORTRAITOBJ* portrait = portraitOf(standing))
        portrait->SetMode(hide, 0);
    for (PLAYEROBJ* c : {this, player})
        if (PORTRAITOBJ* portrait = portraitOf(c))
            portrait->Update(1, 1);
    player->ResetFace();
}
