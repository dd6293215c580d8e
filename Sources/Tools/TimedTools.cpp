// The timed tools' run: the target chosen, his counter-option, the outcome,
// the effect and its settling over the target, then the two who speak.
#include "Tools/TimedTools.h"

#include <algorithm>
#include <iterator>

#include "GameSupport/MapSprite.h"
#include "GameSupport/StateMachine.h"
#include "Players/Player.h"

namespace {

constexpr uint32_t kPassOnKind = 15;
constexpr uint32_t kBlockLine = 751, kTurnBackLine = 752, kPassOnLine = 753;
constexpr int32_t kBlock = 0, kTurnBack = 1, kPassOn = 2;

// By kind: 0-5, then 21.
constexpr TOOLTIMEDOBJ::TIMEDLINES kLines[7] = {
    {1, 645, 646, 647, 648, 734, 735}, {2, 649, 650, 651, 652, 736, 737}, {3, 653, 654, 655, 656, 738, 739},
    {4, 657, 658, 659, 660, 740, 741}, {5, 661, 662, 663, 664, 742, 743}, {6, 665, 666, 667, 668, 744, 745},
    {8, 692, 693, 746, 747, 748, 749},
};

// One who speaks in the closing: his face, his line and its sound.
struct SPEAKER {
    PLAYEROBJ* who;
    uint32_t face;
    uint32_t line;
    int32_t sound;
};

} // namespace

const TOOLTIMEDOBJ::TIMEDLINES& TOOLTIMEDOBJ::Lines() const
{
    return kLines[kind <= 5 ? kind : 6];
}

int TOOLTIMEDOBJ::CanUse(PLAYEROBJ* who)
{
    // As the picker offers: a player in play whom an active effect keeps
    // from the tool is no target, whatever his condition.
    return AnyTargetFor(this, who, kPlayerCount);
}

uint32_t TOOLTIMEDOBJ::StateSelect(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        blocked = reflected = passedOn = 0;
    PLAYEROBJ* chosen = nullptr;
    uint32_t answer = 1;
    if (!TargetChosen(this, machine, &chosen, answer))
        return answer;
    target = effectPlayer = firstTarget = chosen;
    caster = user;
    const int32_t cheapest = *std::min_element(std::begin(gToolOptionCosts), std::end(gToolOptionCosts));
    if (chosen == user || chosen->GetPoints() < cheapest)
        return StateGoTo(machine, TOOLSTATE_PLAY);
    ToolPortrait(chosen, kToolPortraitIn);
    const int32_t option =
        chosen->GetControlType() == CONTROL_HUMAN
            ? chosen->AskToolOption(kind, gToolOptionCosts[0], gToolOptionCosts[1], gToolOptionCosts[2])
            : chosen->PickToolOption();
    const uint32_t next = Counter(chosen, option);
    ToolPortrait(target, target != user ? kToolPortraitOut : -1);
    return StateGoTo(machine, next);
}

uint32_t TOOLTIMEDOBJ::Counter(PLAYEROBJ* chosen, int32_t option)
{
    if (option < kBlock || option > kPassOn || chosen->GetPoints() < gToolOptionCosts[option])
        return TOOLSTATE_PLAY;  // no counter
    chosen->AddToolPoints(-gToolOptionCosts[option]);
    if (option == kBlock) {
        blocked = 1;
        chosen->Say(kBlockLine, nullptr, kToolLineLayer, 0, 0);
    } else if (option == kTurnBack) {
        chosen->Say(kTurnBackLine, nullptr, kToolLineLayer, 0, 0);
        reflected = 1;
        caster = chosen;
        target = effectPlayer = user;
    } else {
        chosen->Say(kPassOnLine, nullptr, kToolLineLayer, 0, 0);
        // The draw of whom it passes to; when it cannot draw anybody the
        // effect comes back to the one first aimed at.
        PLAYEROBJ* drawn = chosen;
        if (TOOLOBJ* draw = CreateTool(kPassOnKind)) {
            draw->SetTarget(chosen);
            draw->Start(TOOLSTART_BLOCKING);
            draw->RunSequence();
            if (draw->GetTarget() != nullptr)
                drawn = draw->GetTarget();
            draw->Delete(1);
        }
        passedOn = 1;
        target = effectPlayer = drawn;
        caster = user;
    }
    return TOOLSTATE_OUTCOME;
}

uint32_t TOOLTIMEDOBJ::StatePlay(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        startMode = TOOLSTART_USE;
    if (!EffectState(machine, effectSprite, effectSequence, target))
        return machine->phase == SM_FRAME ? 0 : 1;
    return StateGoTo(machine, TOOLSTATE_PLAYALT);
}

uint32_t TOOLTIMEDOBJ::StatePlayAlt(STATEMACHINE* machine)
{
    if (!EffectState(machine, secondSprite, secondSequence, target))
        return machine->phase == SM_FRAME ? 0 : 1;
    // The new condition replaces whatever the target had, with its tools.
    target->DeleteActiveTools();
    target->AttachTool(this, 1);
    target->SetCondition(Lines().condition);
    return StateGoTo(machine, TOOLSTATE_FINISH);
}

uint32_t TOOLTIMEDOBJ::StateFinish(STATEMACHINE* machine)
{
    if (machine->phase == SM_LEAVE)
        EndEffect();
    if (!StateFrame(machine))
        return 1;
    machine->request = SM_STOP;
    const bool countered = blocked != 0 || reflected != 0 || passedOn != 0;
    if (!countered && target == caster)
        return 1;  // cast on himself: nobody speaks
    const TIMEDLINES& l = Lines();
    SPEAKER first{}, second{};
    bool casterFirstShown = true;  // shown again: the caster, then the target
    if (blocked != 0) {
        first = {target, 4, l.blockWon, 17};
        second = {caster, 3, l.blockLost, 2};
    } else if (passedOn != 0 && target == firstTarget) {
        first = {target, 3, l.cameBack, 2};
        second = {caster, 4, l.won, 17};
    } else if (passedOn != 0) {
        first = {firstTarget, 2, l.passed, 1};
        second = {target, 3, l.lost, 2};
        casterFirstShown = false;  // the target, then the first target
    } else {
        first = {caster, 4, l.won, 17};
        second = {target, 3, l.lost, 2};
    }
    for (const SPEAKER& s : {first, second}) {
        s.who->SetFace(s.face, 0);
        ToolPortrait(s.who, s.who != user ? kToolPortraitIn : -1);
        s.who->Say(s.line, nullptr, kToolLineLayer, s.sound, 0);
    }
    PLAYEROBJ* const order[2] = {casterFirstShown ? caster : target, casterFirstShown ? target : firstTarget};
    for (PLAYEROBJ* p : order)
        ToolPortrait(p, p != user ? kToolPortraitOut : -1);
    for (PLAYEROBJ* p : order)
        p->ResetFace();
    return 1;
}

uint32_t TOOLTIMEDOBJ::StateExpire(STATEMACHINE* machine)
{
    if (!StateFrame(machine))
        return 1;
    if (target != nullptr && target->GetCondition() == Lines().condition)
        target->ClearCondition();
    return 1;
}

int TOOLTIMEDOBJ::CountDown()
{
    const int left = TOOLOBJ::CountDown();
    if (left == 0 && target != nullptr)
        target->ClearCondition();
    return left;
}
