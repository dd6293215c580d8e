// The site beside the landing cell with no land value: by its tile's class a
// mini-game, a shop, the bank or a landmark that plays its animation. Both
// the human and the computer machine run it.
#include <cstring>

#include "GameSupport/WaitSteps.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/ModalStep.h"
#include "Players/FeeStates.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/TurnStates.h"
#include "Shell/GameValues.h"

namespace {

bool gFacilityDone = false;

constexpr uint32_t kBankLandingMark = 17185;
constexpr uint32_t kNoFacilityLine = 731;
// A landmark does not play for a character standing in this map area.
constexpr uint32_t kQuietArea = 1;

// The landmark's animation from its first frame, until it reports an event
// or the wait gives up.
void PlayLandmark(MAPSPRITEOBJ* sprite)
{
    while (sprite->HasEvent() != 0)
        sprite->TakeEvent();  // nothing older counts
    sprite->Rewind(0);
    for (int step = 0; step < kCellWaitSteps && gMap->HasSprite(sprite) != 0; ++step) {
        ModalStep();
        if (sprite->HasEvent() != 0) {
            sprite->TakeEvent();
            return;
        }
    }
    if (gMap->HasSprite(sprite) != 0)
        NoteWaitPastBound();
}

} // namespace

uint32_t PLAYEROBJ::RunFacilityState(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        gFacilityDone = false;
    if (machine->phase != SM_FRAME)
        return 1;
    machine->request = 0;
    if (gFacilityDone || gMap == nullptr) {
        ReturnToOpener(machine);
        return 1;
    }
    gFacilityDone = true;
    auto* words = reinterpret_cast<uint32_t*>(machine->params);
    const auto x = static_cast<int32_t>(words[0]), y = static_cast<int32_t>(words[1]);
    const MAPTILE* tile = gMap->GetTile(x, y, 0);
    const int32_t siteClass = tile != nullptr ? tile->cellClass : 0;
    MAPCELL* cell = gMap->GetCell(x, y);
    const bool closedBank = siteClass == CELLCLASS_BANK && gBankClosedCountdown != 0;
    if ((siteClass == CELLCLASS_SHOP || siteClass == CELLCLASS_BANK) && !closedBank &&
        (GetActionMask() & AM_FACILITY) == 0) {
        Say(kNoFacilityLine, nullptr, kFeeLineLayer, 2, 0);
        TriggerEffect(AM_FACILITY);
        ReturnToOpener(machine);
        return 1;
    }
    switch (siteClass) {
    case CELLCLASS_MINIGAME:
        machine->request = SM_GOTO | SM_NOLEAVE;
        machine->nextId = TURN_MINIGAME;
        return 1;
    case CELLCLASS_SHOP:
        // Words 0 and 1 stay the shop's cell.
        machine->request = SM_GOTO | SM_NOLEAVE;
        machine->nextId = TURN_SHOP;
        return 1;
    case CELLCLASS_BANK:
        if (closedBank)
            break;  // a closed bank serves nobody, as on the walk
        {
            words[0] = kBankLandingMark;
            // The cell's sprite goes whole (null allowed) in the words after.
            MAPSPRITEOBJ* sprite = cell != nullptr ? cell->sprite : nullptr;
            std::memcpy(machine->params + sizeof(uint32_t), &sprite, sizeof sprite);
        }
        machine->request = SM_GOTO | SM_NOLEAVE;
        machine->nextId = TURN_BANK;
        return 1;
    case CELLCLASS_LANDMARK:
        if (!gMap->InArea(kQuietArea, currentCell[0], currentCell[1]) && cell != nullptr && cell->sprite != nullptr)
            PlayLandmark(cell->sprite);
        break;
    default:
        break;
    }
    ReturnToOpener(machine);
    return 1;
}
