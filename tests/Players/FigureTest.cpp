// The figure of a character: made on its cell, the actions and poses that
// a condition picks, the locked action, the size, turning round, the idle
// animation's draw.
#include <gtest/gtest.h>

#include "Map/Walker.h"
#include "Players/FigureFixture.h"

namespace {

// Checks a character's figure by what calls on PLAYEROBJ leave behind. Each test gets its figure
// from Placed, which sets position and facing before the figure is made, then drives the character
// and reads back its action fields, the figure's direction, speed and sprite, or the map cell's
// occupants. Shown turns an action into the sequence for the figure's present direction, so sprite
// checks hold whichever way it faces. The idle test also fixes the game's generator through
// DrawAlways, and the fixture's TearDown takes that source away again.
class FigureTest : public TestSupport::FigureFixture {
protected:
    // The sequence the figure shows now, toward its direction.
    static int32_t Shown(PLAYEROBJ* p, uint32_t action)
    {
        int32_t ids[4];
        // Fills one sequence id for each of the four directions, so the figure's direction serves
        // as the index.
        p->GetActionSequences(action, ids);
        return ids[p->GetFigure()->GetDirection()];
    }
};

TEST_F(FigureTest, TheFigureStandsOnItsCellFacingItsWayAndOccupiesIt)
{
    // The fractions show which way the rounding goes: 12.7 must come out as 12, so the position is
    // cut down, not taken to the nearest cell.
    PLAYEROBJ* p = Placed(1, 12.7f, 9.2f, 3);
    ASSERT_NE(p->GetFigure(), nullptr);
    float pos[2];
    p->GetBoardPos(pos);
    EXPECT_EQ(pos[0], 12.0f) << "a whole-cell figure rounds to its cell";
    EXPECT_EQ(pos[1], 9.0f);
    EXPECT_EQ(p->GetFigure()->GetDirection(), 3);
    EXPECT_EQ(gMap->GetCellItems(12, 9)->occupants[0], p);
    WALKEROBJ* first = p->GetFigure();
    p->CreateFigure();
    EXPECT_EQ(p->GetFigure(), first) << "a second call makes no second figure";
    EXPECT_EQ(gMap->GetCellItems(12, 9)->occupants[1], nullptr) << "and takes no second slot";
    const float to[2] = {3.5f, 7.5f};
    p->SetBoardPos(to);
    int32_t cell[2];
    p->GetCell(cell);
    EXPECT_EQ(cell[0], 3);
    EXPECT_EQ(cell[1], 7);
}

TEST_F(FigureTest, EachConditionShowsItsStandingActionAndPose)
{
    struct CONDITIONCASE {
        uint32_t code;
        uint32_t standing;
        uint32_t moving;  // the pose's moving action after the call
    };
    // Before each case: standing 4, moving 30.
    const CONDITIONCASE cases[] = {
        {0, 0, 18},  {1, 5, 30},  {2, 6, 30},   {3, 7, 19},   {4, 8, 20},   {5, 9, 21},
        {6, 10, 22}, {7, 4, 30},  {8, 11, 23},  {9, 12, 30},  {12, 15, 30}, {14, 17, 30},
        {15, 2, 24}, {16, 3, 25},
    };
    PLAYEROBJ* p = Placed(2, 10, 10, 1);
    for (const CONDITIONCASE& c : cases) {
        SCOPED_TRACE(c.code);
        // Both fields are reset for each row because 4 and 30 mark "left alone": a row that
        // expects 30 proves the code keeps the moving action, and code 7 keeps both.
        p->standingAction = 4;
        p->movingAction = 30;
        p->SetCondition(c.code);
        EXPECT_EQ(p->GetCondition(), c.code);
        EXPECT_EQ(p->standingAction, c.standing);
        EXPECT_EQ(p->movingAction, c.moving);
        EXPECT_EQ(p->GetFigure()->GetCurrentSprite()->GetSequenceId(), Shown(p, c.standing));
    }
    // The last row left 3 and 25, so clearing has to write both fields; it ends where code 0 does,
    // at 0 and 18.
    p->ClearCondition();
    EXPECT_EQ(p->GetCondition(), 0u);
    EXPECT_EQ(p->standingAction, 0u);
    EXPECT_EQ(p->movingAction, 18u);
    p->movingAction = 19;
    p->SetConditionOne();
    EXPECT_EQ(p->standingAction, 5u);
    EXPECT_EQ(p->movingAction, 19u) << "the pose pair stays";
}

TEST_F(FigureTest, ALockedActionStaysAndTheOldOneIsAnswered)
{
    PLAYEROBJ* p = Placed(0, 8, 8, 0);
    EXPECT_EQ(p->SetAction(3), 0u);
    EXPECT_EQ(p->standingAction, 3u);
    p->SetFlags(PSF_ACTIONLOCK);
    // The return value is the action held before the call, here 3, whether or not the new one was
    // taken; a caller can't read a refusal from it.
    EXPECT_EQ(p->SetAction(2), 3u);
    EXPECT_EQ(p->standingAction, 3u);
}

TEST_F(FigureTest, ASmallFigureStandsInTheSmallBlockAndHalvesItsStep)
{
    PLAYEROBJ* p = Placed(3, 6, 6, 2);
    // Fills action 0 of block 1 with 40 to 43, one for each direction; the figure faces 2, so the
    // small figure must show 42.
    for (int d = 0; d < 4; ++d)
        p->frameTable[1][0][d] = 40 + static_cast<uint32_t>(d);
    // Starts from an action other than 0, so that SetSmall's return to standing can be seen.
    p->SetAction(2);
    p->SetSmall(1);
    EXPECT_EQ(p->IsSmall(), 1u);
    EXPECT_EQ(p->standingAction, 0u);
    EXPECT_EQ(p->figureScale, 0.5f);
    EXPECT_EQ(p->GetFigure()->GetSpeed(), 0.5f);
    EXPECT_EQ(p->GetFigure()->GetCurrentSprite()->GetSequenceId(), 42);
    p->SetSmall(0);
    EXPECT_EQ(p->figureScale, 1.0f);
    EXPECT_EQ(p->GetFigure()->GetSpeed(), 1.0f);
}

TEST_F(FigureTest, TurningRoundSwapsTheFacingAndStopsTheViewFollowing)
{
    // Directions pair up as 0 with 1 and 2 with 3.
    const uint32_t swapped[4] = {1, 0, 3, 2};
    for (uint32_t d = 0; d < 4; ++d) {
        PLAYEROBJ* p = Placed(1, 9, 9, d);
        // Switched on again in each pass, since TurnAround leaves it off and the check for 0 would
        // otherwise prove nothing.
        p->GetFigure()->SetViewFollow(1);
        p->TurnAround();
        EXPECT_EQ(p->facing, swapped[d]);
        EXPECT_EQ(p->facingCopy, swapped[d]);
        EXPECT_EQ(p->GetFigure()->GetDirection(), static_cast<int32_t>(swapped[d]));
        EXPECT_EQ(p->GetFigure()->IsViewFollowing(), 0);
    }
}

TEST_F(FigureTest, TheIdleActionFollowsAStandingRunNinetyNineTimesInAThousand)
{
    struct IDLECASE {
        int draw;           // of the game's generator
        uint32_t condition;
        uint32_t motion;
        uint32_t flags;     // besides the standing-back flag
        uint32_t standing;  // before
        uint32_t want;
    };
    // Draws 29525 and 29491 lie on either side of the limit: results 901 to 999 start the idle
    // action, which makes the 99 in a thousand.
    const IDLECASE cases[] = {
        {32767, 0, 0, PSF_IDLE, 0, 1},   // 999: idle
        {29525, 0, 0, PSF_IDLE, 0, 1},   // 901: idle
        {29491, 0, 0, PSF_IDLE, 0, 0},   // 900: standing goes on
        {32767, 0, 0, 0, 0, 0},          // idle not allowed
        {32767, 3, 0, PSF_IDLE, 0, 0},   // a condition
        {32767, 0, 18, PSF_IDLE, 0, 0},  // walking
        {0, 0, 0, PSF_IDLE, 1, 0},       // the idle run ended: back to standing
        {0, 0, 0, PSF_IDLE, 29, 29},     // laid up stays
    };
    PLAYEROBJ* p = Placed(2, 5, 5, 1);
    for (const IDLECASE& c : cases) {
        SCOPED_TRACE(c.draw);
        DrawAlways(c.draw);
        p->condition = c.condition;
        p->motionState = c.motion;
        // SetFlags adds to what is there, so without this the idle flag of an earlier row would
        // still be on in the row that forbids idling.
        p->ClearFlags(PSF_IDLE | PSF_STANDBACK);
        p->SetFlags(c.flags | PSF_STANDBACK);
        p->standingAction = c.standing;
        EXPECT_EQ(p->OnFigureAnimationEnd(p->GetFigure(), 2, 2, 0), 1);
        EXPECT_EQ(p->standingAction, c.want);
    }
    // Without the standing-back flag another action stays; codes other
    // than 2 change nothing.
    p->condition = 0;
    p->motionState = 0;
    p->ClearFlags(PSF_STANDBACK);
    // Same action and draw as the row that went back to 0; only the missing flag keeps the 1.
    p->standingAction = 1;
    p->OnFigureAnimationEnd(p->GetFigure(), 2, 2, 0);
    EXPECT_EQ(p->standingAction, 1u);
    p->SetFlags(PSF_STANDBACK);
    // The flag is on again, so here it is the code 0 in place of 2 that keeps the action.
    p->OnFigureAnimationEnd(p->GetFigure(), 0, 0, 0);
    EXPECT_EQ(p->standingAction, 1u);
}

} // namespace
