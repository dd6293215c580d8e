// The stops beside the road on a small board: a bank (open or closed), a
// shop, a walker without the facilities' permission who stops briefly,
// speaks and walks on, and the own type 9-11 lots that open the site state
// with more than 10 tool points, unless the step was the last.
#include <gtest/gtest.h>

#include <cstring>

#include "Players/TurnFixture.h"
#include "Shell/GameValues.h"

namespace {

// Each test puts a walker one cell short of a road cell with something beside it, takes a step,
// and reads what the walk left behind: the pending request, the next state's id, its parameter
// bytes and the walker's own state. Street has to lay the board before any step. StepOnto then
// calls the walk directly, so no machine frame runs and the request is still there to inspect. The
// last test drives the machine itself through Enter and Step, to see which state wins.
class TurnStopsTest : public TestSupport::TurnFixture {
protected:
    void TearDown() override
    {
        // The countdown is a global, so a closed bank would otherwise carry over into later tests.
        gBankClosedCountdown = 0;
        TurnFixture::TearDown();
    }
    // A road along row 1 with a bank above (2, 1), a shop above (4, 1) and
    // a site above (6, 1).
    void Street()
    {
        Board({
            "..b.s.o..",
            "#########",
        });
        DrawAlways(DrawGiving(4, 3));  // on along the road
    }
    // One step of p's walk onto (x, 1) from the cell before it.
    void StepOnto(PLAYEROBJ* p, int32_t x, uint32_t stepsLeft)
    {
        const float pos[2] = {static_cast<float>(x - 1), 1};
        p->SetBoardPos(pos);
        p->SetFacing(3);
        gStepsLeft = stepsLeft;
        // A stop asked for by the previous case would otherwise be read as this one's.
        gComputerTurnMachine->request = 0;
        // A word the step leaves unwritten reads 0xABABABAB, so a zero found later was really
        // stored.
        std::memset(gComputerTurnMachine->params, 0xAB, kStateParamBytes);
        p->WalkStep(gComputerTurnMachine, SPRITE_EVENT_END);
    }
    uint32_t Word(int i) const { return reinterpret_cast<uint32_t*>(gComputerTurnMachine->params)[i]; }
};

TEST_F(TurnStopsTest, BanksAndShopsBesideTheRoadStopTheWalkWithTheirWords)
{
    struct FACILITYCASE {
        int32_t x;
        uint32_t closedDays;
        uint32_t stepsLeft;  // before the step
        uint32_t next;       // 0: no stop
    };
    // Five closed days hold back the bank's stop but not the shop's.
    const FACILITYCASE cases[] = {
        {2, 0, 3, TURN_BANK}, {2, 5, 3, 0}, {4, 0, 3, TURN_SHOP}, {4, 5, 3, TURN_SHOP},
        {2, 0, 1, 0}, {4, 0, 1, 0},  // the last step: no facility stop
    };
    ASSERT_NO_FATAL_FAILURE(Street());
    PLAYEROBJ* p = Placed(1, 1, 1, 3);
    for (const FACILITYCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " closed " + std::to_string(c.closedDays) + " steps " +
                     std::to_string(c.stepsLeft));
        gBankClosedCountdown = c.closedDays;
        StepOnto(p, c.x, c.stepsLeft);
        EXPECT_EQ(gStepsLeft, c.stepsLeft - 1);
        if (c.next == 0) {
            EXPECT_EQ(gComputerTurnMachine->request, 0u);
            continue;
        }
        EXPECT_EQ(gComputerTurnMachine->request, SM_GOTO | SM_NOLEAVE);
        EXPECT_EQ(gComputerTurnMachine->nextId, c.next);
        EXPECT_EQ(p->motionState, 0u) << "the figure stands";
        EXPECT_EQ(p->currentCell[0], c.x);
        EXPECT_EQ(p->currentCell[1], 1);
        if (c.next == TURN_BANK) {
            EXPECT_EQ(Word(0), 4660u);
            // Starting from 1 shows that the copy replaced the whole pointer. It is copied
            // bytewise because offset 4 need not be aligned for a pointer.
            MAPSPRITEOBJ* sprite = reinterpret_cast<MAPSPRITEOBJ*>(1);
            std::memcpy(&sprite, gComputerTurnMachine->params + 4, sizeof sprite);
            EXPECT_EQ(sprite, nullptr) << "a bank cell without a sprite hands on null, whole";
        } else {
            // The words name the shop's own cell, (4, 0), not the road cell (4, 1) the walker
            // stands on.
            EXPECT_EQ(Word(0), static_cast<uint32_t>(c.x));
            EXPECT_EQ(Word(1), 0u);
        }
    }
}

TEST_F(TurnStopsTest, AWalkerWithoutTheFacilitiesStopsBrieflySpeaksAndWalksOn)
{
    ASSERT_NO_FATAL_FAILURE(Street());
    PLAYEROBJ* p = Placed(1, 3, 1, 3);
    p->condition = 3;  // no facilities
    p->motionState = 18;
    for (int32_t x : {2, 4}) {
        SCOPED_TRACE(x);
        // Reset for each stop, so the second cannot pass on the first one's polls.
        pad.polls = 0;
        StepOnto(p, x, 3);
        EXPECT_EQ(gComputerTurnMachine->request, 0u);
        EXPECT_GT(pad.polls, 0) << "a speech window ran";
        EXPECT_EQ(p->motionState, 18u) << "walking again";
        int32_t ids[4];
        // Entry 3 matches the facing that StepOnto set.
        p->GetActionSequences(p->movingAction, ids);
        EXPECT_EQ(p->GetFigure()->GetCurrentSprite()->GetSequenceId(), ids[3]);
    }
}

TEST_F(TurnStopsTest, OwnSiteLotsOpenTheSiteStateWithMoreThanTenPoints)
{
    struct SITECASE {
        uint32_t type;
        bool own;
        int32_t points;
        bool stops;
    };
    // Points of 10 and 11 bracket the threshold. The last two rows have 50, so only the owner or
    // the type can withhold the stop.
    const SITECASE cases[] = {
        {9, true, 11, true}, {10, true, 50, true}, {11, true, 99, true}, {9, true, 10, false},
        {9, false, 50, false}, {7, true, 50, false},
    };
    ASSERT_NO_FATAL_FAILURE(Street());
    PLAYEROBJ* p = Placed(1, 5, 1, 3);
    MAPCELL* site = gMap->GetCell(6, 0);
    for (const SITECASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " own " + std::to_string(c.own) + " points " + std::to_string(c.points));
        site->owner = c.own ? p : gPlayers[2];
        site->type = c.type;
        site->level = 0;
        p->toolPoints = c.points;
        // A stop leaves 0 here, so without the reset the standing check below could pass on an
        // earlier case's value.
        p->motionState = 18;
        StepOnto(p, 6, 3);
        if (!c.stops) {
            EXPECT_EQ(gComputerTurnMachine->request, 0u);
            continue;
        }
        EXPECT_EQ(gComputerTurnMachine->request, SM_GOTO | SM_NOLEAVE);
        EXPECT_EQ(gComputerTurnMachine->nextId, TURN_SEEKSITE);
        EXPECT_EQ(Word(0), 6u);
        EXPECT_EQ(Word(1), 0u);
        EXPECT_EQ(Word(2), 0u);
        EXPECT_EQ(p->motionState, 0u);
        EXPECT_EQ(p->currentCell[0], 6);
    }
}

TEST_F(TurnStopsTest, TheEndOfTheWalkOverridesTheSiteStateOnTheLastStep)
{
    ASSERT_NO_FATAL_FAILURE(Street());
    // No figure: one step a frame.
    PLAYEROBJ* p = gPlayers[2];
    const float pos[2] = {5, 1};
    p->SetBoardPos(pos);
    p->SetFacing(3);
    // With 50 points and an own type 9 lot, this step would open the site state if more steps were
    // left.
    p->toolPoints = 50;
    MAPCELL* site = gMap->GetCell(6, 0);
    site->owner = p;
    site->type = 9;
    p->turnMachine = gComputerTurnMachine;
    gComputerTurnMachine->SetOwner(p);
    // The walk's length goes in before Enter. With 1, the step from cell 5 to 6 is also the last.
    gComputerTurnMachine->ParamWord() = 1;
    ASSERT_NE(gComputerTurnMachine->Enter(TURN_MOVE), 0u);
    gComputerTurnMachine->Step();
    EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_ARRIVE);
    int32_t cell[2];
    p->GetCell(cell);
    EXPECT_EQ(cell[0], 6);
    gComputerTurnMachine->Stop();
}

} // namespace
