// The character's figure on the board: its making, the action it shows, the
// pose pair of standing and moving actions, the condition that picks them,
// the size, and the idle animation that follows a run of standing.
#include <iterator>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Panels/ModalStep.h"
#include "Players/Player.h"

namespace {

// A value of motionState, not an action number: OnFigureAnimationEnd compares with it before it
// starts or ends an idle animation.
constexpr uint32_t kStanding = 0;
constexpr uint32_t kIdleAction = 1;
constexpr uint32_t kLaidUpAction = 29;
constexpr uint32_t kNoAction = 0xFFFFFFFFu;

// What a condition does to the figure: the standing action (kNoAction:
// unchanged) and the moving action of its pose pair (kNoAction: none).
struct CONDITIONPOSE {
    // Rows are indexed by condition code, so condition 3 stands with action 7 and moves with 19. A
    // row that has a moving action must have a standing one too, because SetCondition hands both
    // to SetPose unchecked.
    uint32_t standing;
    uint32_t moving;
};
constexpr CONDITIONPOSE kConditionPoses[kConditionCount] = {
    {0, 18},  {5, kNoAction},  {6, kNoAction},  {7, 19},  {8, 20},  {9, 21},
    {10, 22}, {kNoAction, kNoAction}, {11, 23}, {12, kNoAction}, {13, kNoAction}, {14, kNoAction},
    {15, kNoAction}, {16, kNoAction}, {17, kNoAction}, {2, 24}, {3, 25},
};

// A code past the table yields kNoAction twice, which leaves the figure's present actions in
// force.
CONDITIONPOSE PoseOf(uint32_t condition)
{
    return condition < std::size(kConditionPoses) ? kConditionPoses[condition] : CONDITIONPOSE{kNoAction, kNoAction};
}

int FigureNotify(WALKEROBJ* walker, int32_t code, int32_t a, int32_t b, void* user)
{
    return static_cast<PLAYEROBJ*>(user)->OnFigureAnimationEnd(walker, code, a, b);
}

} // namespace

// The block follows size here but figureScale in CreateFigure, so the two fields must change
// together, as SetSmall does. An action outside the table falls back to row 0.
void PLAYEROBJ::GetActionSequences(uint32_t action, int32_t out[4]) const
{
    const uint32_t block = size != 0 ? 1 : 0;
    const uint32_t a = action < static_cast<uint32_t>(kFrameActions) ? action : 0;
    for (int d = 0; d < 4; ++d)
        out[d] = static_cast<int32_t>(frameTable[block][a][d]);
}

void PLAYEROBJ::GiveFigureAction(uint32_t action, int32_t moving, int32_t direction)
{
    if (figure == nullptr)
        return;
    int32_t ids[4];
    GetActionSequences(action, ids);
    figure->SetSequences(ids, moving, 0);
    figure->SetDirection(direction);
}

// An existing figure is kept. The sequences are looked up before the walker exists because its
// constructor needs them.
void PLAYEROBJ::CreateFigure()
{
    if (figure != nullptr)
        return;
    int32_t ids[4];
    const uint32_t block = figureScale == kNormalFigureScale ? 0 : 1;
    const uint32_t a = standingAction < static_cast<uint32_t>(kFrameActions) ? standingAction : 0;
    for (int d = 0; d < 4; ++d)
        ids[d] = static_cast<int32_t>(frameTable[block][a][d]);
    figure = new WALKEROBJ(gAnimePack, gSprite1Pack, ids, gMap, gCanvas);
    figure->SetNotify(FigureNotify, this);
    figure->SetEndNotify(1);
    figure->SetPos(boardPos[0], boardPos[1]);
    figure->SetSpeed(figureScale);
    // The position is read back so that boardPos agrees with what the walker reports after being
    // placed.
    figure->GetPos(&boardPos[0], &boardPos[1]);
    figure->SetDirection(static_cast<int32_t>(facing));
    figure->Realign();
    OccupyCell(1);
}

void PLAYEROBJ::ShowAction(uint32_t action)
{
    if (figure == nullptr)
        return;
    GiveFigureAction(action, 0, figure->GetDirection());
    figure->Realign();
}

// Both actions are stored whatever the character is doing, but one is shown: SetPose(7, 19) shows
// 19 while walking and 7 otherwise.
void PLAYEROBJ::SetPose(uint32_t standing, uint32_t moving)
{
    standingAction = standing;
    movingAction = moving;
    const bool walking = motionState == kWalkingState;
    GiveFigureAction(walking ? moving : standing, walking ? 1 : 0, static_cast<int32_t>(facing));
}

void PLAYEROBJ::SetCondition(uint32_t code)
{
    condition = code;
    const CONDITIONPOSE pose = PoseOf(code);
    if (pose.standing != kNoAction)
        standingAction = pose.standing;
    if (pose.moving != kNoAction)
        SetPose(pose.standing, pose.moving);
    // This comes after SetPose, so the figure ends on the standing action, and the moving one
    // waits in movingAction. Condition 7 has neither action and just shows the present standing
    // action again.
    ShowAction(standingAction);
}

// Brings the figure back from a passing reaction, such as one set through SetAction, to the pose
// of its condition. movingAction is left as it was.
void PLAYEROBJ::ApplyConditionAction()
{
    const CONDITIONPOSE pose = PoseOf(condition);
    if (pose.standing != kNoAction)
        standingAction = pose.standing;
    ShowAction(standingAction);
}

void PLAYEROBJ::ClearCondition()
{
    condition = 0;
    standingAction = 0;
    SetPose(0, 18);
    ShowAction(0);
}

// Gives the same result as row 1 of kConditionPoses, which has no moving action.
void PLAYEROBJ::SetConditionOne()
{
    condition = 1;
    standingAction = 5;
    ShowAction(standingAction);
}

uint32_t PLAYEROBJ::SetAction(uint32_t action)
{
    const uint32_t previous = standingAction;
    // While the lock is set the request is dropped, yet the caller still gets the action in force.
    if ((stateFlags & PSF_ACTIONLOCK) != 0)
        return previous;
    standingAction = action;
    ShowAction(action);
    return previous;
}

void PLAYEROBJ::TurnAround()
{
    facing ^= 1;  // 0 and 1, 2 and 3 swap
    facingCopy = facing;
    ApplyConditionAction();
    if (figure == nullptr)
        return;
    // ShowAction keeps the walker's old direction, so the action is given a second time with the
    // new facing.
    GiveFigureAction(standingAction, 0, static_cast<int32_t>(facing));
    figure->Realign();
    figure->SetViewFollow(0);
}

void PLAYEROBJ::SetSmall(int on)
{
    if (on != 0) {
        // size must be set before ShowAction below, since GetActionSequences picks the frame block
        // by it.
        size = 1;
        if (standingAction != 0)
            standingAction = 0;
        figureScale = kSmallFigureScale;
    } else {
        size = 0;
        figureScale = kNormalFigureScale;
    }
    if (figure != nullptr)
        figure->SetSpeed(figureScale);
    ShowAction(standingAction);
}

int PLAYEROBJ::OnFigureAnimationEnd(WALKEROBJ*, int32_t code, int32_t, int32_t)
{
    if (code != 2 || condition != 0 || motionState != kStanding)
        return 1;
    if (standingAction != 0) {
        // An ended action gives way to standing if PSF_STANDBACK is set. States that clear
        // kSceneFlags therefore hold their reaction pose until they restore one themselves.
        if (standingAction == kLaidUpAction || (stateFlags & PSF_STANDBACK) == 0)
            return 1;
        standingAction = 0;
        ShowAction(0);
        return 1;
    }
    // After each run of standing the idle action follows 99 times in 1,000.
    if (RandomBelow(1000) < 901 || (stateFlags & PSF_IDLE) == 0)
        return 1;
    standingAction = kIdleAction;
    ShowAction(kIdleAction);
    return 1;
}
