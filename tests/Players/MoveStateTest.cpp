// The walk on the default town: road items picked up within the points'
// limits, the passing fee with and without the owner's permission, a bank
// stop beside the road (open, closed, refused), the heroine's meetings, a
// walk of no steps, a child state coming back with word 0 = 0, a figure
// without a sprite walking one step a frame, and a figure whose walk
// sequences never report walking all the same.
#include <gtest/gtest.h>

#include <cstring>

#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/WaitSteps.h"
#include "Map/RoadItems.h"
#include "Map/Walker.h"
#include "Players/CommandDice.h"
#include "Players/FigureFixture.h"
#include "Players/TurnStates.h"
#include "Shell/GameValues.h"
#include "Support/WaitSequences.h"

namespace {

// A draw for which RandomBelow(4) is 1 (the walk keeps going toward y + 1
// on the avenue) and RandomUpTo(100) is 33 (no road item is taken).
constexpr int kDownTheAvenue = 10923;

class MoveStateTest : public TestSupport::FigureFixture {
protected:
    void TearDown() override
    {
        gBankClosedCountdown = 0;
        FigureFixture::TearDown();
    }
    // The character enters the walk of steps; the machine in its frames.
    static void EnterWalk(PLAYEROBJ* p, uint32_t steps)
    {
        gComputerTurnMachine->ParamWord() = steps;
        gComputerTurnMachine->phase = SM_ENTER;
        p->RunMoveState(gComputerTurnMachine);
        gComputerTurnMachine->phase = SM_FRAME;
    }
};

TEST_F(MoveStateTest, RoadItemsAreTakenOnlyWithinThePointsLimits)
{
    struct ITEMCASE {
        uint32_t kind;
        int32_t points;
        int32_t after;
        bool taken;
    };
    const ITEMCASE cases[] = {{0, 20, 23, true}, {0, 98, 99, false}, {1, 20, 19, true}, {1, 0, 0, false}};
    DrawAlways(kRandMax);  // the chance passes
    for (const ITEMCASE& c : cases) {
        SCOPED_TRACE(c.points);
        PLAYEROBJ* p = Placed(1, 13, 20, 1);
        ASSERT_NE(gMap->PlaceRoadItem(13, 21, c.kind), 0);
        p->toolPoints = c.points;
        p->PickUpRoadItem(13, 21, gMap->GetCellItems(13, 21), p->GetActionMask());
        EXPECT_EQ(p->GetPoints(), c.after);
        EXPECT_EQ(gMap->GetCellItems(13, 21)->roadItem == nullptr, c.taken);
        EXPECT_EQ(gMap->GetBusy(), c.taken ? 2 : 0) << "a sparkle and a pop-up";
        gMap->RemoveRoadItem(13, 21);
        while (gMap->GetBusy() != 0)
            gMap->Animate(0);
    }
}

TEST_F(MoveStateTest, ThePassingFeeGoesToNobodyAndNeedsTheOwnersPermission)
{
    DrawAlways(0);
    PLAYEROBJ* walker = Placed(1, 13, 20, 1);
    PLAYEROBJ* owner = gPlayers[2];
    MAPCELL* lot = gMap->GetCell(12, 20);
    ASSERT_NE(gMap->GetSiteCode(12, 20), 0u);
    lot->owner = owner;
    lot->type = 8;
    lot->level = 1;
    const auto code = static_cast<float>(gMap->GetSiteCode(12, 20));
    const auto first = static_cast<int32_t>(code * 0.5f);
    const int32_t fee = first + static_cast<int32_t>(static_cast<float>(first) * 0.75f);
    gStepsLeft = 2;
    gComputerTurnMachine->request = 0;
    walker->PassLot(gComputerTurnMachine, 12, 20, walker->GetActionMask());
    EXPECT_EQ(walker->cash, 10000.0f - static_cast<float>(fee));
    EXPECT_EQ(owner->cash, 10000.0f) << "nothing is credited to the owner";
    owner->condition = 1;  // his lots charge nothing now
    walker->PassLot(gComputerTurnMachine, 12, 20, walker->GetActionMask());
    EXPECT_EQ(walker->cash, 10000.0f - static_cast<float>(fee));
    EXPECT_EQ(gComputerTurnMachine->request, 0u);
}

TEST_F(MoveStateTest, ABankBesideTheRoadStopsTheWalkUnlessClosedOrForbidden)
{
    struct BANKCASE {
        uint32_t closedDays;
        uint32_t condition;
        bool stops;
    };
    // Condition 3 withdraws the facilities.
    const BANKCASE cases[] = {{0, 0, true}, {10, 0, false}, {0, 3, false}};
    DrawAlways(kDownTheAvenue);
    for (const BANKCASE& c : cases) {
        SCOPED_TRACE(c.condition * 100 + c.closedDays);
        gBankClosedCountdown = c.closedDays;
        PLAYEROBJ* p = Placed(1, 13, 18, 1);
        p->condition = c.condition;
        gStepsLeft = 3;
        gComputerTurnMachine->request = 0;
        std::memset(gComputerTurnMachine->params, 0xAB, kStateParamBytes);
        p->WalkStep(gComputerTurnMachine, 101);
        int32_t cell[2];
        p->GetCell(cell);
        EXPECT_EQ(cell[1], 19);
        EXPECT_EQ(gStepsLeft, 2u);
        if (c.stops) {
            EXPECT_EQ(gComputerTurnMachine->request, SM_GOTO | SM_NOLEAVE);
            EXPECT_EQ(gComputerTurnMachine->nextId, TURN_BANK);
            EXPECT_EQ(gComputerTurnMachine->ParamWord(), 4660u);
            MAPSPRITEOBJ* sprite = reinterpret_cast<MAPSPRITEOBJ*>(1);
            std::memcpy(&sprite, gComputerTurnMachine->params + 4, sizeof sprite);
            EXPECT_EQ(sprite, gMap->GetCell(14, 19)->sprite) << "the bank's sprite, whole";
            EXPECT_EQ(p->motionState, 0u);
            EXPECT_EQ(p->currentCell[1], 19);
        } else {
            EXPECT_EQ(gComputerTurnMachine->request, 0u);
        }
    }
}

TEST_F(MoveStateTest, NoStepsLandAtOnceAndAChildBackWithZeroEndsTheTurnThere)
{
    DrawAlways(kDownTheAvenue);
    PLAYEROBJ* p = Placed(1, 13, 15, 1);
    EnterWalk(p, 0);
    p->RunMoveState(gComputerTurnMachine);
    EXPECT_EQ(gComputerTurnMachine->request, SM_GOTO);
    EXPECT_EQ(gComputerTurnMachine->nextId, TURN_ARRIVE);
    // A child that comes back with word 0 = 0: the next frame ends the turn.
    gComputerTurnMachine->ParamWord() = 0;
    gComputerTurnMachine->phase = SM_RESUME;
    gStepsLeft = 4;
    p->RunMoveState(gComputerTurnMachine);
    EXPECT_EQ(gWalking, 0u);
    gComputerTurnMachine->phase = SM_FRAME;
    p->RunMoveState(gComputerTurnMachine);
    EXPECT_EQ(p->turnOver, 1u);
    EXPECT_EQ(gComputerTurnMachine->request, 0u) << "the landing is not entered";
    gComputerTurnMachine->Stop();
}

TEST_F(MoveStateTest, AFigureWithoutASpriteWalksOneStepAFrame)
{
    DrawAlways(kDownTheAvenue);
    PLAYEROBJ* p = gPlayers[1];  // no figure
    const float pos[2] = {13, 14};
    p->SetBoardPos(pos);
    p->SetFacing(1);
    EnterWalk(p, 3);
    int frames = 0;
    do {
        p->RunMoveState(gComputerTurnMachine);
        ++frames;
    } while (gComputerTurnMachine->request == 0 && frames < 10);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(gComputerTurnMachine->nextId, TURN_ARRIVE);
    int32_t cell[2];
    p->GetCell(cell);
    EXPECT_EQ(cell[0], 13);
    EXPECT_EQ(cell[1], 17);
}

// Every sequence of the animation pack of one frame (a step a frame),
// missing or holding (a step each time the wait gives up). The pack stands
// in for the animation pack, and goes with the packs, after the figures
// made of it; the default one goes after it.
class WalkWaitTest : public MoveStateTest, public testing::WithParamInterface<TestSupport::WAITCASE> {
protected:
    void SetUp() override
    {
        MoveStateTest::SetUp();
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / TestSupport::kTestSequences,
                                            TestSupport::WaitSequencePack(GetParam().sequence, 1, 620), error))
            << error;
        kept = gAnimePack;
        gAnimePack = new ARCHIVEOBJ;
        ASSERT_EQ(gAnimePack->Open(TestSupport::kTestSequences, 1 << 20, 0), 1);
    }
    void TearDown() override
    {
        MoveStateTest::TearDown();
        delete kept;
    }
    ARCHIVEOBJ* kept = nullptr;
};

TEST_P(WalkWaitTest, AWalkWhoseSequencesNeverReportEndsWithinItsBound)
{
    // On the board a sprite reports its end only on landing on its last
    // frame: one without frames never does.
    const int bound = GetParam().sequence == TestSupport::WaitSequence::OneFrame ? 3 : 3 * kModalWaitSteps;
    DrawAlways(kDownTheAvenue);
    PLAYEROBJ* p = Placed(1, 13, 14, 1);
    EnterWalk(p, 3);
    // Bounded by the test too.
    int frames = 0;
    do {
        gMap->Animate(0);
        p->RunMoveState(gComputerTurnMachine);
        ++frames;
    } while (gComputerTurnMachine->request == 0 && frames < 2 * bound + 10);
    EXPECT_LE(frames, bound + 1);
    EXPECT_EQ(gComputerTurnMachine->nextId, TURN_ARRIVE);
    int32_t cell[2];
    p->GetCell(cell);
    EXPECT_EQ(cell[0], 13);
    EXPECT_EQ(cell[1], 17);
}

INSTANTIATE_TEST_SUITE_P(Sequences, WalkWaitTest, testing::ValuesIn(TestSupport::kWaitCases),
                         [](const testing::TestParamInfo<TestSupport::WAITCASE>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MoveStateTest, TheHeroineReactsToTheSeatSheLikesMostOrLeast)
{
    struct MEETCASE {
        int32_t affection[4];
        int seat;
        uint32_t mood;  // after the meeting
    };
    // All equal: seat 0 is both the highest and the lowest.
    const MEETCASE cases[] = {
        {{0, 0, 0, 0}, 1, 0}, {{0, 9, 0, 0}, 1, 1}, {{5, 0, 5, 5}, 1, 2}, {{5, 5, 5, 5}, 2, 0},
    };
    DrawAlways(0);  // the first draw of 20 gives the reaction
    for (const MEETCASE& c : cases) {
        SCOPED_TRACE(c.mood);
        gHeroine->mood = 0;
        for (int s = 0; s < 4; ++s)
            gHeroine->affection[s] = c.affection[s];
        gHeroine->MeetOnRoad(gPlayers[c.seat], 1);
        EXPECT_EQ(gHeroine->mood, c.mood);
        EXPECT_EQ(gPlayers[c.seat]->face, 0u) << "the player's face is reset";
    }
    gHeroine->mood = 3;
    gHeroine->MeetOnRoad(gPlayers[1], 0);
    EXPECT_EQ(gHeroine->mood, 3u) << "any other mood: nothing";
}

} // namespace
