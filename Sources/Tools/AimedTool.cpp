#include "Tools/AimedTool.h"

#include "GameSupport/MapSprite.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"
#include "Tools/PassiveTools.h"

namespace {

constexpr int32_t kLayer = 60;
constexpr uint32_t kNoTargetLine = 644;
constexpr int32_t kNoTargetSound = 16;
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

void ShowToolPortrait(const PLAYEROBJ* character, int32_t mode)
{
    const uint32_t i = character->GetIndex();
    if (i >= static_cast<uint32_t>(kPortraitCount) || gPortraits[i] == nullptr)
        return;
    if (mode >= 0)
        gPortraits[i]->SetMode(static_cast<uint32_t>(mode), 0);
    gPortraits[i]->Update(1, 1);
}

void SayNoTarget(PLAYEROBJ* who)
{
    if (who != nullptr && who->GetControlType() == CONTROL_HUMAN)
        who->Say(kNoTargetLine, nullptr, kLayer, kNoTargetSound, 0);
}

uint32_t TOOLAIMEDOBJ::StateSelect(STATEMACHINE* machine)
{
    const bool human = user != nullptr && user->GetControlType() == CONTROL_HUMAN;
    if (machine->phase == SM_ENTER && human)
        user->PickTarget(1, nullptr, ToolIsValidTargetCallback, this);
    if (machine->phase == SM_LEAVE && human)
        user->PickTarget(2, nullptr, nullptr, nullptr);
    if (!StateFrame(machine))
        return 1;
    if (user == nullptr) {
        machine->request = SM_STOP;
        return 1;
    }
    PLAYEROBJ* chosen = nullptr;
    if (human) {
        if (user->PickTarget(0, &chosen, nullptr, nullptr) == 0)
            return 0;
    } else {
        // The brain's choice is a character index, the heroine's 4; one the
        // tool cannot be aimed at is none.
        const int32_t choice = user->GetQueryChoice();
        if (choice >= 0 && choice < kCharacterCount)
            chosen = CharacterSlot(choice);
        if (chosen != nullptr && (chosen->IsActive() == 0 || IsValidTarget(chosen) == 0))
            chosen = nullptr;
    }
    if (chosen == nullptr) {
        // Nobody to aim at: the run ends without an effect.
        machine->request = SM_STOP;
        return 1;
    }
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
        gMap->SetViewOrigin(targetCell[0] - kViewBackX, targetCell[1] - kViewBackY);
        gMap->Redraw(1);
    }
    return GoTo(machine, HasSecond() ? TOOLSTATE_PLAYALT : TOOLSTATE_BLOCKING);
}

uint32_t TOOLAIMEDOBJ::StatePlayAlt(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        Focus(target);
        secondSprite = ShowEffect(secondSequence);
    }
    if (machine->phase == SM_LEAVE) {
        EndEffect();
        DropEffect(secondSprite);
        Unfocus(target, 1);
    }
    if (!StateFrame(machine))
        return 1;
    return EffectEnded(secondSprite) ? GoTo(machine, TOOLSTATE_BLOCKING) : 0;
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
    if (machine->phase == SM_LEAVE) {
        EndEffect();
        DropEffect(effectSprite);
    }
    if (!StateFrame(machine))
        return 1;
    ApplyEffect();
    const RESULTLINES lines = ResultLines();
    user->SetFace(lines.userFace, 0);
    ShowToolPortrait(user, -1);
    user->Say(lines.userLine, nullptr, kLayer, lines.userSound, 0);
    if (lines.targetFace >= 0)
        target->SetFace(static_cast<uint32_t>(lines.targetFace), 0);
    const bool middle = user->GetIndex() == 1 && target->GetControlType() == CONTROL_HEROINE;
    ShowToolPortrait(target, static_cast<int32_t>(middle ? kMiddleIn : kPortraitIn));
    const bool voiced = lines.targetVoiced && target->GetControlType() == CONTROL_HEROINE;
    target->Say(lines.targetLine, nullptr, kLayer, lines.targetSound, voiced ? 1 : 0);
    ShowToolPortrait(target, static_cast<int32_t>(middle ? kMiddleOut : kPortraitOut));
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
    return {2, 690, 1, -1, 691, 0, true};
}

int TOOLHEROINE23OBJ::HeroinePresent(PLAYEROBJ* who)
{
    for (int i = 0; i < kCharacterCount; ++i)
        if (TOOLPASSIVE15OBJ::HeroineOnly(CharacterSlot(i)) != 0)
            return 1;
    SayNoTarget(who);
    return 0;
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
