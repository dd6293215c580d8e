// The dice, shared by every machine: the two dice tumbling to their faces,
// the total, and the end cells the figure can reach with it; and the
// module state of the turn's steps.
#include "Players/CommandDice.h"

#include <iterator>

#include "GameSupport/WaitSteps.h"
#include "GameSupport/CheatInput.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Panels/ModalStep.h"
#include "Players/OwnedCells.h"
#include "Players/TurnStates.h"

// One set for all characters, so only one roll can be under way at a time. It owns the dice
// sprites.
TURNVALUES gTurnValues{};

namespace {

constexpr uint32_t kDieSpriteFlags = 0xC0;
constexpr uint32_t kDiePlayMode = 0x8001;  // once, holding the last frame

// Can be called again at no cost, as each pointer is cleared after use; entering, finishing and
// leaving the state all call it. A sprite leaves the screen's list before it is destroyed, so the
// list never holds a dead one.
void DeleteDice()
{
    for (SPRITEOBJ*& sprite : gTurnValues.dice.sprites) {
        if (sprite == nullptr)
            continue;
        if (gScreen != nullptr)
            gScreen->RemoveObject(sprite);
        sprite->Destroy(1);
        sprite = nullptr;
    }
}

} // namespace

void ResetTurnValues()
{
    // Must come before the assignment, which would overwrite the only pointers to sprites still on
    // the screen.
    DeleteDice();
    gTurnValues = TURNVALUES{};
}

void PLAYEROBJ::EnterDiceState()
{
    DICEVALUES& d = gTurnValues.dice;
    DeleteDice();
    // The two-faced case is tested second and so wins when both apply.
    d.faces = (stateFlags & PSF_RESTRAINED) != 0 ? 3 : dieFaces;
    if ((GetActionMask() & AM_TWOFACEDDICE) != 0)
        d.faces = 2;
    for (int32_t& die : d.dice)
        die = RandomBelow(static_cast<int32_t>(d.faces)) + 1;
    // Replaces the roll whatever the number of faces: key 8 gives 6 + 2. Key 0 gives a total of 0,
    // so the figure turns round and does not move.
    if ((gCheatFlags & CHEAT_DICE) != 0) {
        // Keys 1-9 and 0 (codes 2-11); the later held key wins.
        constexpr int32_t kOverride[10][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                              {6, 0}, {6, 1}, {6, 2}, {6, 3}, {0, 0}};
        for (uint32_t k = 0; k < 10; ++k)
            if (IsKeyDown(2 + k) != 0) {
                d.dice[0] = kOverride[k][0];
                d.dice[1] = kOverride[k][1];
            }
    }
    const int32_t sequences[2] = {kFirstDieSequence + d.dice[0], kSecondDieSequence + d.dice[1]};
    for (int i = 0; i < 2; ++i) {
        auto* sprite = new SPRITEOBJ(gInterfacePack, gSprite1Pack, sequences[i], nullptr, 1);
        sprite->SetPlayMode(kDiePlayMode);
        if (i == 0)
            sprite->SetPos(0, 0);
        if (gScreen != nullptr)
            gScreen->AddObject(-1, sprite, kDieSpriteFlags);
        d.sprites[i] = sprite;
    }
    d.subStep = 1;
    d.waited = 0;
    stateFlags &= ~PSF_IDLE;
    FocusView();
    if (gMap != nullptr)
        gMap->Redraw(0);
    // FinishDice searches from this position, so it is refreshed before the roll.
    GetBoardPos(boardPos);
}

void PLAYEROBJ::FinishDice(STATEMACHINE* machine)
{
    DICEVALUES& d = gTurnValues.dice;
    DeleteDice();
    machine->request = SM_GOTO;
    machine->nextId = TURN_MOVE;
    int32_t total = d.dice[0] + d.dice[1];
    LISTOBJ ends;
    ends.Init();
    // Shortens the move until some end cell is found: a roll of 8 with nothing at 8 tries 7, then
    // 6. The list is emptied after each failure so that no cells of a longer try remain.
    while (total > 0) {
        if (FindDestinations(boardPos[0], boardPos[1], facing, total, figureScale, stepValue, &ends) != 0)
            break;
        FreeAreaList(&ends);
        --total;
    }
    // Passes on the distance found, which can be less than the dice show.
    machine->ParamWord() = static_cast<uint32_t>(total);
    // With no way forward the facing flips within its pair, 0 with 1 and 2 with 3, and the turn
    // goes straight to arriving.
    if (total <= 0) {
        SetFacing(facing ^ 1);
        machine->nextId = TURN_ARRIVE;
    }
    for (LISTNODE* n = ends.First(); n != nullptr; n = ends.Next()) {
        const auto* end = static_cast<AREANODE*>(n);
        if (gMap != nullptr)
            gMap->SetOverlay(static_cast<int32_t>(end->x), static_cast<int32_t>(end->y), 0, kMarkOverlay);
    }
    FreeAreaList(&ends);
}

// Sub-step 1 waits for the dice to stop, 2 holds the result for a moment, and the next frame calls
// FinishDice, which asks for the following state.
uint32_t PLAYEROBJ::RunRollDiceState(STATEMACHINE* machine)
{
    DICEVALUES& d = gTurnValues.dice;
    switch (machine->phase) {
    case SM_ENTER:
        EnterDiceState();
        return 1;
    case SM_LEAVE:
        DeleteDice();
        if (gMap != nullptr)
            gMap->Redraw(0);
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    switch (d.subStep) {
    case 1: {
        // A roll that never reports its end stops waiting after the bound.
        SPRITEOBJ* first = d.sprites[0];
        // Only the first die is watched, as both start together. A missing sprite counts as ended,
        // so the turn cannot hang on it.
        const bool ended = first != nullptr && first->TakeEvent() == SPRITE_EVENT_END;
        const bool late = !ended && first != nullptr && ++d.waited >= static_cast<uint32_t>(kModalWaitSteps);
        if (late)
            NoteWaitPastBound();
        if (ended || late || first == nullptr) {
            d.subStep = 2;
            d.pause = controlType < std::size(kDicePause) ? kDicePause[controlType] : kDicePause[0];
        }
        break;
    }
    case 2:
        // Counts down before testing, so a pause of 3 ends on the third frame.
        if (--d.pause <= 0)
            d.subStep = 3;
        break;
    default:
        FinishDice(machine);
        break;
    }
    return 1;
}
