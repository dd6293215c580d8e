/*
 * Plays a tool as a run of states on a state machine the tool owns. Start enters the first state
 * of a mode, and each Step then lets the machine call a forwarder, which finds the tool again and
 * calls its virtual state method. A state works on entering and leaving, and in a frame answers 0
 * to go on or non-zero to end the run. Unless a kind overrides them, intro leads to select and
 * select to play. RunSequence drives the same Step from a frame loop of its own, so Start has to
 * come first.
 */
#include "Tools/Tool.h"

#include "GameSupport/EngineValues.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "GameSupport/WaitSteps.h"
#include "Map/Map.h"
#include "Shell/GameValues.h"
#include "Shell/MainLoop.h"
#include "Tools/ToolKinds.h"

namespace {

// The cast is unchecked; it holds because MakeMachine makes the tool itself the owner.
TOOLOBJ* OwnerOf(STATEMACHINE* machine)
{
    return static_cast<TOOLOBJ*>(machine->currentOwner);
}

// Each state id forwards to the owner's operation for it, so a kind's
// override is reached.
uint32_t ForwardIntro(STATEMACHINE* m) { return OwnerOf(m)->StateIntro(m); }
uint32_t ForwardSelect(STATEMACHINE* m) { return OwnerOf(m)->StateSelect(m); }
uint32_t ForwardSelectAlt(STATEMACHINE* m) { return OwnerOf(m)->StateSelectAlt(m); }
uint32_t ForwardPlay(STATEMACHINE* m) { return OwnerOf(m)->StatePlay(m); }
uint32_t ForwardFinish(STATEMACHINE* m) { return OwnerOf(m)->StateFinish(m); }
uint32_t ForwardExpire(STATEMACHINE* m) { return OwnerOf(m)->StateExpire(m); }
uint32_t ForwardBlocking(STATEMACHINE* m) { return OwnerOf(m)->StateShowBlocking(m); }
uint32_t ForwardPlayAlt(STATEMACHINE* m) { return OwnerOf(m)->StatePlayAlt(m); }
uint32_t ForwardOutcome(STATEMACHINE* m) { return OwnerOf(m)->StateOutcome(m); }

struct StateRecord {
    StateHandler handler;
    uint32_t id;
    uint32_t returnId;
};
// A new state needs a forwarder and a record here, and the records must fit the
// kToolMachineEntries the machine is made with.
constexpr StateRecord kToolStates[] = {
    {ForwardIntro, TOOLSTATE_INTRO, 0},         {ForwardSelect, TOOLSTATE_SELECT, 0},
    {ForwardSelectAlt, TOOLSTATE_SELECTALT, 0}, {ForwardPlay, TOOLSTATE_PLAY, 10},
    {ForwardFinish, TOOLSTATE_FINISH, 20},      {ForwardExpire, TOOLSTATE_EXPIRE, 0},
    {ForwardBlocking, TOOLSTATE_BLOCKING, 0},   {ForwardOutcome, TOOLSTATE_OUTCOME, 10},
    {ForwardPlayAlt, TOOLSTATE_PLAYALT, 20},
};

} // namespace

// Only leaves a request for the machine. Call it after StateFrame, which clears the request and
// would wipe this one.
uint32_t StateGoTo(STATEMACHINE* machine, uint32_t id)
{
    machine->request = SM_GOTO;
    machine->nextId = id;
    return 0;
}

// Turns away the enter and leave phases, so a state has to do its work for those before calling
// this.
bool StateFrame(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return false;
    machine->request = 0;
    return true;
}

TOOLOBJ::TOOLOBJ()
{
    MakeMachine();
}

TOOLOBJ::TOOLOBJ(uint32_t toolKind) : kind(toolKind)
{
    // For a kind without constants the members keep their defaults: no turns, an andMask that
    // withdraws nothing and an empty orMask.
    if (const TOOLCONSTANTS* c = ToolConstants(toolKind)) {
        effectSequence = c->effectSequence;
        secondSequence = c->secondSequence;
        duration = turnsLeft = c->duration;
        andMask = c->andMask;
        orMask = c->orMask;
        // Added with OR so that the kToolRemovalAll bit set by default stays.
        removalClass |= c->removalBits;
    }
    bannerPictureId = kToolBannerFirst + toolKind;
    MakeMachine();
}

TOOLOBJ::~TOOLOBJ()
{
    ReleaseDisplay();
    ReleaseMachine();
}

// Called while the base is still being constructed. Overrides are reached all the same, because
// the records hold forwarders that make their virtual call when a state runs.
void TOOLOBJ::MakeMachine()
{
    machine_ = new STATEMACHINE(kToolMachineEntries);
    for (const StateRecord& state : kToolStates)
        machine_->Register(state.handler, state.id, state.returnId);
    machine_->SetOwner(this);
}

void TOOLOBJ::ReleaseMachine()
{
    delete machine_;
    // Nulled so that the destructor, running after a Delete without bit 0, has no machine to
    // delete twice, and so that Start and Step answer without one.
    machine_ = nullptr;
}

void TOOLOBJ::Delete(uint32_t flags)
{
    if ((flags & 1) != 0) {
        delete this;
        return;
    }
    ReleaseDisplay();
    ReleaseMachine();
}

void TOOLOBJ::SetUser(PLAYEROBJ* player)
{
    // The target is overwritten too, so a different target has to be set after the user.
    user = target = effectPlayer = player;
}

int TOOLOBJ::Start(uint32_t mode)
{
    static constexpr uint32_t kFirstState[] = {TOOLSTATE_INTRO, TOOLSTATE_EXPIRE, TOOLSTATE_BLOCKING};
    // The mode is tested before it indexes the three-entry table.
    if (mode > TOOLSTART_BLOCKING || machine_ == nullptr)
        return 0;
    startMode = mode;
    machine_->Enter(kFirstState[mode]);
    return 1;
}

// A tool with 3 turns answers 1, 1 and then 0. At 0 it stays there instead of wrapping round to a
// huge unsigned count.
int TOOLOBJ::CountDown()
{
    if (turnsLeft >= kToolEndlessTurns)
        return 1;
    if (turnsLeft > 0)
        --turnsLeft;
    return turnsLeft > 0 ? 1 : 0;
}

// The two masks read in opposite senses: an action is withdrawn by a cleared bit of andMask, a
// situation answered by a set bit of orMask. With andMask 0xFFFFFFFE, bit 1 answers 1 and bit 2
// answers 0.
int TOOLOBJ::TestFlag(uint32_t bit) const
{
    if (bit < kToolSituationFirst)
        return (bit & ~andMask) != 0 ? 1 : 0;
    return (bit & orMask) != 0 ? 1 : 0;
}

int TOOLOBJ::CanUse(PLAYEROBJ*)
{
    return 1;
}

// Refuses every cell, so a kind that is laid on the board must override it.
int TOOLOBJ::CanPlaceAt(int32_t, int32_t)
{
    return 0;
}

uint32_t TOOLOBJ::Step()
{
    if (machine_ == nullptr || !machine_->IsRunning())
        return 1;
    return machine_->Step();
}

int TOOLOBJ::RunSequence()
{
    uint32_t next = gTickCount.load() + gFrameTicks;
    if (gMap != nullptr)
        gMap->SetActive(1);
    for (uint32_t steps = 0;; ++steps) {
        // Tested before the step, so counts 0 to 449 each run one and 450 gives up.
        if (steps == kToolRunSteps) {
            NoteWaitPastBound();
            break;
        }
        if (gPlatform != nullptr && !PumpMessages())
            break;
        WaitUntilTick(next);  // without the game timer, no wait
        // Counted from the present tick, not from the last deadline, so a slow frame is not
        // followed by a rush to catch up.
        next = gTickCount.load() + gFrameTicks;
        const uint32_t result = Step();
        if (gMap != nullptr)
            gMap->Animate(0);
        if (gScreen != nullptr)
            gScreen->Present();
        gRedrawAll = 0;
        // Tested after drawing, so the frame of the last step is still presented.
        if (result != 0)
            break;
    }
    return 1;
}

// With introRepeats at 1 the animation plays twice: the first end rewinds it and lowers the count
// to 0, the second answers true. The caller makes sure there is an animation.
bool TOOLOBJ::IntroOver()
{
    if (introAnimation->TakeEvent() != SPRITE_EVENT_END)
        return false;
    if (introRepeats == 0)
        return true;
    introAnimation->Rewind(0);
    --introRepeats;
    return false;
}

uint32_t TOOLOBJ::StateIntro(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        CreateBanner();
        introRepeats = 1;
        gGeneralFlags |= GF_TOOLINTRO;
        introFlag_ = true;
        return 1;
    }
    if (machine->phase == SM_LEAVE) {
        gGeneralFlags &= ~GF_TOOLINTRO;
        introFlag_ = false;
        FreeBanner();
    }
    if (!StateFrame(machine))
        return 1;
    if (introAnimation == nullptr)
        return 1;
    return IntroOver() ? StateGoTo(machine, TOOLSTATE_SELECT) : 0;
}

uint32_t TOOLOBJ::StateSelect(STATEMACHINE* machine)
{
    if (!StateFrame(machine))
        return 1;
    return StateGoTo(machine, TOOLSTATE_PLAY);
}

uint32_t TOOLOBJ::StateSelectAlt(STATEMACHINE* machine)
{
    // Named with its class, so the base version runs even in a kind that overrides StateSelect.
    return TOOLOBJ::StateSelect(machine);
}

uint32_t TOOLOBJ::StatePlay(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        Focus(user);
    if (machine->phase == SM_LEAVE)
        EndEffect();
    if (!StateFrame(machine))
        return 1;
    if (introAnimation == nullptr)
        return 1;
    if (introAnimation->TakeEvent() == SPRITE_EVENT_END) {
        if (introRepeats == 0) {
            FreeBanner();
            return 1;
        }
        introAnimation->Rewind(0);
        --introRepeats;
    }
    introAnimation->Tick();
    return 0;
}

uint32_t TOOLOBJ::StatePlayAlt(STATEMACHINE* machine)
{
    return TOOLOBJ::StatePlay(machine);
}

uint32_t TOOLOBJ::StateFinish(STATEMACHINE* machine)
{
    if (machine->phase == SM_LEAVE)
        EndEffect();
    // Both paths answer 1; the call still matters, as it clears the request in the frame that ends
    // the run.
    if (!StateFrame(machine))
        return 1;
    return 1;
}

uint32_t TOOLOBJ::StateExpire(STATEMACHINE* machine)
{
    if (!StateFrame(machine))
        return 1;
    return 1;
}

uint32_t TOOLOBJ::StateShowBlocking(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER)
        RestartEffect();
    if (!StateFrame(machine))
        return 1;
    return 1;
}

uint32_t TOOLOBJ::StateOutcome(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        // Blocked outranks reflected, which outranks passed on. With the last two both set the
        // outcome is 1, which plays sequence 22 + 1 = 23. Outcome 3 shows nothing, and without a
        // sprite the first frame ends the run.
        const uint32_t outcome = blocked != 0 ? 0 : reflected != 0 ? 1 : passedOn != 0 ? 2 : 3;
        if (outcome < 3) {
            Focus(firstTarget);
            outcomeSprite = ShowEffect(kToolOutcomeFirst + outcome);
        }
    }
    if (machine->phase == SM_LEAVE) {
        EndEffect();
        DropEffect(outcomeSprite);
    }
    if (!StateFrame(machine))
        return 1;
    if (outcomeSprite == nullptr)
        return 1;
    if (!EffectEnded(outcomeSprite))
        return 0;
    Unfocus(firstTarget, 1);
    // A blocked tool skips its play state; one reflected or passed on still plays.
    return StateGoTo(machine, blocked != 0 ? TOOLSTATE_FINISH : TOOLSTATE_PLAY);
}
