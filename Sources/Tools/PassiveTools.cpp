// The passive tools' states: the refusal every user meets, the pass-on
// draw of kind 15, and the states of a use that the game never starts.
#include "Tools/PassiveTools.h"

#include <iterator>

#include "GameSupport/DataPacks.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Players/EffectRules.h"
#include "Players/Player.h"

// Indexed by the target's character id: character 3 gets 232 here and 239 in the second table. Ids
// 7 to 9 hold 0.
const uint32_t gToolAnimByCharacter[10] = {229, 230, 231, 232, 233, 234, 235, 0, 0, 0};
// These reach classWords[1], from which kind 14 plays its animation in StateShowBlocking.
const uint32_t gToolAnimByCharacter2[10] = {236, 237, 238, 239, 240, 241, 242, 0, 0, 0};

namespace {

constexpr uint32_t kRefusedLine = 750;
constexpr int32_t kRefusedSound = 16;
constexpr uint32_t kWaitFrames = 40;
constexpr uint32_t kTakenKind = 7;
// The answer of the tool and event checks at which kind 14 gives up taking a tool over.
constexpr int kBlocked = 3;
// The pass-on draw tries this many times before it takes the first seat
// that can be drawn.
constexpr int kDrawTries = 100;

// The caller owns the sprite and has to add it to the screen or the map himself. The place depends
// on the view's origin at the time of the call, so the view must be moved first; without a map the
// origin counts as (0, 0).
MAPSPRITEOBJ* PlacedEffect(uint32_t sequence, PLAYEROBJ* on, IMAGE* canvas)
{
    auto* sprite = new MAPSPRITEOBJ(gToolsPack, gSprite1Pack, static_cast<int32_t>(sequence), canvas, 1);
    sprite->SetPlayMode(kToolEffectPlay);
    int32_t cell[2] = {};
    on->GetCell(cell);
    int32_t viewX = 0, viewY = 0;
    if (gMap != nullptr)
        gMap->GetViewOrigin(&viewX, &viewY);
    sprite->Place(cell[0], cell[1], 0, viewX, viewY);
    return sprite;
}

} // namespace

// Refuses everybody; only a human user hears the line.
int TOOLPASSIVEOBJ::CanUse(PLAYEROBJ* who)
{
    if (who != nullptr && who->GetControlType() == CONTROL_HUMAN)
        who->Say(kRefusedLine, nullptr, kToolLineLayer, kRefusedSound, 0);
    return 0;
}

uint32_t TOOLPASSIVEOBJ::StateSelect(STATEMACHINE* machine)
{
    if (!StateFrame(machine))
        return 1;
    return StateGoTo(machine, TOOLSTATE_PLAY);
}

// Both sequences depend on the target, so this has to run again whenever the target changes. An id
// of 10 or more leaves them as they were.
void TOOLPASSIVEOBJ::TakeAnimations()
{
    const uint32_t id = target != nullptr ? target->GetCharacterId() : CHAR_NONE;
    if (id >= std::size(gToolAnimByCharacter))
        return;
    effectSequence = gToolAnimByCharacter[id];
    classWords[1] = gToolAnimByCharacter2[id];
}

// Until a target is chosen, the answer of TargetChosen is passed on. The target is set before
// TakeOver, which may replace it with another, and EffectOnUser comes last so that the animations
// suit the final one.
uint32_t TOOLPASSIVEOBJ::PickState(STATEMACHINE* machine)
{
    PLAYEROBJ* chosen = nullptr;
    uint32_t answer = 1;
    if (!TargetChosen(this, machine, &chosen, answer))
        return answer;
    target = chosen;
    TakeOver(chosen);
    return EffectOnUser(machine);
}

// Does what PickState does after the choice, for a target that is already set.
uint32_t TOOLPASSIVEOBJ::AnimationState(STATEMACHINE* machine)
{
    if (!StateFrame(machine))
        return 1;
    if (target != nullptr)
        TakeOver(target);
    return EffectOnUser(machine);
}

uint32_t TOOLPASSIVEOBJ::EffectOnUser(STATEMACHINE* machine)
{
    effectPlayer = user;
    TakeAnimations();
    return StateGoTo(machine, TOOLSTATE_PLAY);
}

uint32_t TOOLPASSIVEOBJ::StatePlay(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER && effectPlayer != nullptr) {
        // Conflicts with what already acts on the player are settled before the view and the
        // effect turn to him; kind 15 is the one that goes by the rules for tools.
        effectPlayer->ResolveToolConflicts(this, kind == 15 ? EFFECTRULES_TOOLS : EFFECTRULES_EVENTS);
        Focus(effectPlayer);
        effectSprite = PlacedEffect(effectSequence, effectPlayer, nullptr);
        if (gScreen != nullptr)
            gScreen->AddObject(-1, effectSprite, kToolSpriteSlot);
        // EndPlay looks at this mode to know that there is an effect and a focus to undo.
        startMode = TOOLSTART_USE;
    }
    if (!StateFrame(machine))
        return 1;
    return EffectEnded(effectSprite) ? StateGoTo(machine, TOOLSTATE_FINISH) : 0;
}

void TOOLPASSIVEOBJ::EndPlay()
{
    if (startMode != TOOLSTART_USE)
        return;
    DropEffect(effectSprite);
    Unfocus(effectPlayer, 1);
}

// The clearing up is done in the leaving phase, so it comes after the request to stop and not with
// it.
uint32_t TOOLPASSIVEOBJ::StateFinish(STATEMACHINE* machine)
{
    if (machine->phase == SM_LEAVE)
        EndPlay();
    if (!StateFrame(machine))
        return 1;
    machine->request = SM_STOP;
    return 1;
}

uint32_t TOOLPASSIVEOBJ::StateExpire(STATEMACHINE* machine)
{
    if (!StateFrame(machine))
        return 1;
    machine->request = SM_STOP;
    return 1;
}

// The caller sets waitCounter beforehand: from 40, forty calls return 0 and the next one stops the
// machine.
uint32_t TOOLPASSIVEOBJ::WaitFrame(STATEMACHINE* machine)
{
    if (waitCounter != 0) {
        --waitCounter;
        return 0;
    }
    machine->request = SM_STOP;
    return 1;
}

// StateShowBlocking of this class does not use this test: it names TOOLOBJ::IsValidTarget, which
// bypasses the override.
int TOOLPASSIVEDRAWOBJ::IsValidTarget(PLAYEROBJ* character)
{
    return TOOLPASSIVE15OBJ::HeroineOnly(character);
}

// A finish held for 40 frames, for kinds that need a pause before they stop.
uint32_t TOOLPASSIVEOBJ::WaitingFinish(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        waitCounter = kWaitFrames;
    if (machine->phase == SM_LEAVE)
        EndPlay();
    if (!StateFrame(machine))
        return 1;
    return WaitFrame(machine);
}

uint32_t TOOLPASSIVEDRAWOBJ::StateShowBlocking(STATEMACHINE* machine)
{
    // The test is made as for a tool of the first player.
    user = gPlayers[0];
    if (machine->phase == SM_ENTER) {
        RestartEffect();
        step = 0;
        waitCounter = kWaitFrames;
    }
    if (!StateFrame(machine))
        return 1;
    if (step != 0)
        return WaitFrame(machine);
    // Set before the draw, so that the draw is made once and the wait follows even when nobody can
    // be drawn.
    step = 1;
    PLAYEROBJ* first = nullptr;
    for (PLAYEROBJ* p : gPlayers)
        if (first == nullptr && TOOLOBJ::IsValidTarget(p) != 0)
            first = p;
    // Nobody can be drawn: the target stays who he was. Somebody can: drawn
    // by chance, or, when chance keeps missing, the first of them.
    if (first == nullptr)
        return 0;
    // Seats are drawn evenly and unsuitable ones are thrown away, so each player who passes has
    // the same chance. The limit keeps a run of misses from holding up the frame.
    for (int tries = 0; tries < kDrawTries; ++tries) {
        PLAYEROBJ* p = gPlayers[RandomBelow(kPlayerCount)];
        if (TOOLOBJ::IsValidTarget(p) != 0) {
            target = p;
            return 0;
        }
    }
    target = first;
    return 0;
}

// Looks for a tool of kind 7 active on the chosen player and takes its target over. If there is
// none, or its target fails a check, nothing changes and the chosen player stays the target.
void TOOLPASSIVE14OBJ::TakeOver(PLAYEROBJ* chosen)
{
    TOOLOBJ* taken = chosen->FindActiveTool(kTakenKind);
    if (taken == nullptr)
        return;
    PLAYEROBJ* on = taken->GetTarget();
    if (IsValidTarget(on) == 0 || on->CheckToolAgainstTools(this, nullptr, EFFECTRULES_TOOLS) == kBlocked ||
        on->CheckToolAgainstEvents(this, nullptr, EFFECTRULES_TOOLS) == kBlocked)
        return;
    if (PicksByHand(user))
        user->PickTarget(2, nullptr, nullptr, nullptr);
    // The taken tool is started and run while it still exists. Its target was read into on
    // beforehand, because taken must not be used once it is deleted.
    taken->Start(TOOLSTART_BLOCKING);
    taken->RunSequence();
    chosen->DeleteActiveTool(taken);
    target = on;
}

uint32_t TOOLPASSIVE14OBJ::StateFinish(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        // The tool joins the user's tools as the state is entered, and its effect goes before the
        // 40 frames of WaitingFinish begin.
        if (user != nullptr)
            user->AttachTool(this);
        DropEffect(effectSprite);
    }
    return WaitingFinish(machine);
}

uint32_t TOOLPASSIVE14OBJ::StateShowBlocking(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        RestartEffect();
        step = 0;
        waitCounter = kWaitFrames;
        if (user != nullptr) {
            // The view moves to the user first, because PlacedEffect places the sprite by the
            // view's origin. This sprite is drawn to the canvas through the map, while that of
            // StatePlay goes to the screen.
            user->FocusView();
            secondSprite = PlacedEffect(classWords[1], user, gCanvas);
            if (gMap != nullptr)
                gMap->AddSprite(secondSprite);
        }
    }
    if (machine->phase == SM_LEAVE && secondSprite != nullptr) {
        // The map lets go of the sprite before it is dropped, or it would be left with a pointer
        // to it.
        if (gMap != nullptr)
            gMap->RemoveSprite(secondSprite);
        DropEffect(secondSprite);
    }
    if (!StateFrame(machine))
        return 1;
    // Step 0 lasts until the animation has ended; only then does the wait of 40 frames start to
    // count.
    if (step == 0) {
        if (EffectEnded(secondSprite))
            step = 1;
        return 0;
    }
    return WaitFrame(machine);
}

void TOOLPASSIVE14OBJ::Load(const TOOLRECORD& record)
{
    TOOLOBJ::Load(record);
    // The sequences are worked out again from the target, so the record has to be loaded first.
    TakeAnimations();
}
