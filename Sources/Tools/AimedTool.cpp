/*
 * Runs an aimed tool as a chain of states, from picking a target through one or two animations to
 * the effect and the closing lines. Each handler names its successor through GoTo, and the last
 * stops the machine. The target and its cell, stored at selection, serve the later states, while
 * the derived kinds supply only the effect and a table of faces, lines and sounds.
 */
#include "Tools/AimedTool.h"

#include "GameSupport/MapSprite.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"
#include "Tools/PassiveTools.h"

namespace {

constexpr int32_t kLayer = kToolLineLayer;
// The view's origin stands this far before the cell it shows.
constexpr int32_t kViewBackX = 10;
constexpr int32_t kViewBackY = 2;
// The portrait of the target comes in at home, or, when the user is
// player 1 and the target the heroine, at the middle left.
constexpr uint32_t kPortraitIn = 3, kPortraitOut = 4;
constexpr uint32_t kMiddleIn = 11, kMiddleOut = 12;

uint32_t GoTo(STATEMACHINE* machine, uint32_t id)
{
    machine->request = SM_GOTO;
    machine->nextId = id;
    return 0;
}

} // namespace

uint32_t TOOLAIMEDOBJ::StateSelect(STATEMACHINE* machine)
{
    PLAYEROBJ* chosen = nullptr;
    uint32_t answer = 1;
    // Until a target is settled, the answer TargetChosen wrote goes back to the machine unchanged.
    if (!TargetChosen(this, machine, &chosen, answer))
        return answer;
    target = effectPlayer = chosen;
    chosen->GetCell(targetCell);
    return GoTo(machine, TOOLSTATE_PLAY);
}

uint32_t TOOLAIMEDOBJ::StatePlay(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        startMode = TOOLSTART_USE;
        Focus(target);
        effectSprite = ShowEffect(effectSequence);
        step = 0;
    }
    if (!StateFrame(machine))
        return 1;
    if (!EffectEnded(effectSprite))
        return 0;
    DropEffect(effectSprite);
    Unfocus(target, 1);
    if (gMap != nullptr) {
        // A target at cell (30, 20) puts the origin at (20, 18); near the edge the result can be
        // negative and is passed on as it is.
        gMap->SetViewOrigin(targetCell[0] - kViewBackX, targetCell[1] - kViewBackY);
        gMap->Redraw(1);
    }
    return GoTo(machine, HasSecond() ? TOOLSTATE_PLAYALT : TOOLSTATE_BLOCKING);
}

uint32_t TOOLAIMEDOBJ::StatePlayAlt(STATEMACHINE* machine)
{
    // Unfinished, this answers 0 on a frame and 1 in the other phases.
    if (!EffectState(machine, secondSprite, secondSequence, target))
        return machine->phase == SM_FRAME ? 0 : 1;
    return GoTo(machine, TOOLSTATE_BLOCKING);
}

uint32_t TOOLAIMEDOBJ::StateShowBlocking(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        step = 0;
    if (!StateFrame(machine))
        return 1;
    return GoTo(machine, TOOLSTATE_FINISH);
}

uint32_t TOOLAIMEDOBJ::StateFinish(STATEMACHINE* machine)
{
    // Cleanup is tied to leaving the state, so it comes before the frame test, which would return
    // first.
    if (machine->phase == SM_LEAVE) {
        EndEffect();
        DropEffect(effectSprite);
    }
    if (!StateFrame(machine))
        return 1;
    // The effect comes before any use of the target below, because a kind may replace the target
    // in it, as kind 27 does.
    ApplyEffect();
    const RESULTLINES lines = ResultLines();
    user->SetFace(lines.userFace, 0);
    ToolPortrait(user, -1);
    user->Say(lines.userLine, nullptr, kLayer, lines.userSound, 0);
    if (lines.targetFace >= 0)
        target->SetFace(static_cast<uint32_t>(lines.targetFace), 0);
    // One flag picks both moves, so a portrait that came in by 11 leaves by 12, and one that came
    // in by 3 leaves by 4.
    const bool middle = user->GetIndex() == 1 && target->GetControlType() == CONTROL_HEROINE;
    ToolPortrait(target, static_cast<int32_t>(middle ? kMiddleIn : kPortraitIn));
    // Kind 20 asks for a voice but may be aimed at a player, who then speaks unvoiced.
    const bool voiced = lines.targetVoiced && target->GetControlType() == CONTROL_HEROINE;
    target->Say(lines.targetLine, nullptr, kLayer, lines.targetSound, voiced ? 1 : 0);
    ToolPortrait(target, static_cast<int32_t>(middle ? kMiddleOut : kPortraitOut));
    user->ResetFace();
    target->ResetFace();
    machine->request = SM_STOP;
    return 1;
}

void TOOLANYONE20OBJ::ApplyEffect()
{
    target->TurnAround();
}

TOOLAIMEDOBJ::RESULTLINES TOOLANYONE20OBJ::ResultLines() const
{
    // The -1 leaves the target's face as it was.
    return {2, 690, 1, -1, 691, 0, true};
}

int TOOLHEROINE23OBJ::CanUse(PLAYEROBJ* who)
{
    return AnyTargetFor(this, who, kCharacterCount);
}

int TOOLHEROINE23OBJ::IsValidTarget(PLAYEROBJ* character)
{
    return TOOLPASSIVE15OBJ::HeroineOnly(character);
}

void TOOLHEROINE23OBJ::ApplyEffect()
{
    target->SetMood(1);
}

TOOLAIMEDOBJ::RESULTLINES TOOLHEROINE23OBJ::ResultLines() const
{
    return {2, 696, 1, 2, 697, 0, true};
}
