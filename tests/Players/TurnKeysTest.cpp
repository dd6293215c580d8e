// The hidden dice sequence on a turn: held digit keys choose the dice (the
// later key in the order 1-9, 0 winning; 0 lands at once with the figure
// turned round), the 0 key stops a walk and the 9 key makes it endless, and
// the held directions steer the figure where the road is open. Without the
// sequence none of it counts.
#include <gtest/gtest.h>

#include "GameSupport/CheatInput.h"
#include "Panels/PanelFixture.h"
#include "Players/TurnFixture.h"

namespace {

class TurnKeysTest : public TestSupport::TurnFixture {
protected:
    void TearDown() override
    {
        gCheatFlags = 0;
        TurnFixture::TearDown();
    }
    // A ring road: every total has an end cell.
    void Ring()
    {
        Board({
            "######",  // 0
            "#....#",  // 1
            "#....#",  // 2
            "#....#",  // 3
            "######",  // 4
        });
    }
    // Two roads crossing at (2, 2).
    void Crossing()
    {
        Board({
            "..#..",  // 0
            "..#..",  // 1
            "#####",  // 2
            "..#..",  // 3
            "..#..",  // 4
        });
    }
    // Rolls for a computer seat and steps, presenting each frame, until the
    // dice state hands over.
    static void Roll(PLAYEROBJ* p)
    {
        gComputerTurnMachine->SetOwner(p);
        gComputerTurnMachine->Enter(TURN_ROLLDICE);
        for (int frame = 0; frame < 1000 && gComputerTurnMachine->CurrentId() == TURN_ROLLDICE; ++frame) {
            gComputerTurnMachine->Step();
            gScreen->Present();
        }
    }
};

// Scan codes of the digit keys: 1-9 are 2-10, 0 is 11.
constexpr uint32_t Key(uint32_t digit)
{
    return digit == 0 ? 11 : digit + 1;
}

TEST_F(TurnKeysTest, HeldDigitKeysReplaceTheDiceUnderTheHiddenSequence)
{
    struct DIGITCASE {
        bool sequence;
        std::vector<uint32_t> digits;
        int32_t first, second;
    };
    // The draws give twos.
    const DIGITCASE cases[] = {
        {false, {}, 2, 2},       {false, {5}, 2, 2},     {true, {}, 2, 2},       {true, {1}, 1, 0},
        {true, {6}, 6, 0},       {true, {7}, 6, 1},      {true, {8}, 6, 2},      {true, {9}, 6, 3},
        {true, {3, 8}, 6, 2},    {true, {8, 3}, 6, 2},   {true, {1, 0}, 0, 0},   {true, {0}, 0, 0},
    };
    ASSERT_NO_FATAL_FAILURE(Ring());
    const int two = DrawGiving(6, 1);
    for (const DIGITCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.sequence) + " " + std::to_string(c.digits.size()) + " keys, " +
                     std::to_string(c.first) + "+" + std::to_string(c.second));
        DrawAlways(two);
        gCheatFlags = c.sequence ? CHEAT_DICE : 0;
        std::vector<uint32_t> codes;
        for (uint32_t d : c.digits)
            codes.push_back(Key(d));
        HoldKeys(codes);
        PLAYEROBJ* p = Placed(1, 0, 0, 3);
        Roll(p);
        EXPECT_EQ(gTurnValues.dice.dice[0], c.first);
        EXPECT_EQ(gTurnValues.dice.dice[1], c.second);
        const auto total = static_cast<uint32_t>(c.first + c.second);
        EXPECT_EQ(gComputerTurnMachine->ParamWord(), total);
        if (total == 0) {
            EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_ARRIVE) << "no walk";
            EXPECT_EQ(p->facing, 2u) << "turned round";
        } else {
            EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_MOVE);
        }
        gComputerTurnMachine->Stop();
    }
}

TEST_F(TurnKeysTest, TheZeroKeyStopsTheWalkAndTheNineKeyMakesItEndless)
{
    struct WALKKEYCASE {
        bool sequence;
        uint32_t digit;
        bool arrives;         // at the first frame, where it stands
        uint32_t stepsLeft;   // after the first frame otherwise
    };
    constexpr uint32_t kEndless = 1410065407;
    const WALKKEYCASE cases[] = {
        {true, 0, true, 5}, {true, 9, false, kEndless - 1}, {false, 0, false, 4}, {false, 9, false, 4},
    };
    ASSERT_NO_FATAL_FAILURE(Ring());
    DrawAlways(DrawGiving(4, 3));  // along the ring
    for (const WALKKEYCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.sequence) + " key " + std::to_string(c.digit));
        gCheatFlags = c.sequence ? CHEAT_DICE : 0;
        HoldKeys({Key(c.digit)});
        // No figure: one step a frame.
        PLAYEROBJ* p = gPlayers[2];
        const float start[2] = {0, 0};
        p->SetBoardPos(start);
        p->SetFacing(3);
        p->turnMachine = gComputerTurnMachine;
        gComputerTurnMachine->SetOwner(p);
        gComputerTurnMachine->ParamWord() = 5;
        ASSERT_NE(gComputerTurnMachine->Enter(TURN_MOVE), 0u);
        gComputerTurnMachine->Step();
        if (c.arrives) {
            EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_ARRIVE);
            EXPECT_EQ(p->boardPos[0], 0.0f) << "not a step taken";
        } else {
            EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_MOVE);
            EXPECT_EQ(gStepsLeft, c.stepsLeft);
            EXPECT_EQ(p->boardPos[0], 1.0f);
        }
        gComputerTurnMachine->Stop();
    }
}

TEST_F(TurnKeysTest, HeldDirectionsSteerWhereTheRoadIsOpen)
{
    struct STEERCASE {
        bool sequence;
        uint32_t held;  // 1 up, 2 down, 4 left, 8 right
        uint32_t direction;
    };
    // Coming from the left onto the crossing: up, down and on are open, the
    // way back is not. The draws go on (3).
    const STEERCASE cases[] = {
        {false, 1, 3}, {true, 0, 3}, {true, 1, 0}, {true, 2, 1}, {true, 8, 3}, {true, 4, 3},
        {true, 1 | 2, 1}, {true, 1 | 8, 3}, {true, 2 | 4, 1}, {true, 1 | 2 | 4, 1},
    };
    ASSERT_NO_FATAL_FAILURE(Crossing());
    TestSupport::TestController stick;
    DrawAlways(DrawGiving(4, 3));
    for (const STEERCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.sequence) + " held " + std::to_string(c.held));
        gCheatFlags = c.sequence ? CHEAT_DICE : 0;
        stick.Set(c.held);
        PLAYEROBJ* p = Placed(1, 2, 2, 3);
        p->SetController(&stick);
        p->stepValue = 1.0f;
        EXPECT_EQ(p->ChooseWalkDirection(), c.direction);
        p->SetController(&pad);
    }
}

TEST_F(TurnKeysTest, AHeldDirectionTakesTheWalkIntoTheSideRoad)
{
    struct ROUTECASE {
        bool sequence;
        int32_t x, y;  // where three steps from (0, 2) end
    };
    const ROUTECASE cases[] = {{false, 3, 2}, {true, 2, 3}};
    ASSERT_NO_FATAL_FAILURE(Crossing());
    TestSupport::TestController stick;
    stick.Set(2);  // down, held all the way
    for (const ROUTECASE& c : cases) {
        SCOPED_TRACE(c.sequence);
        DrawAlways(DrawGiving(4, 3));
        gCheatFlags = c.sequence ? CHEAT_DICE : 0;
        PLAYEROBJ* p = Placed(1, 0, 2, 3);
        p->SetController(&stick);
        Walk(p, gComputerTurnMachine, 3);
        EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_ARRIVE);
        int32_t cell[2];
        p->GetCell(cell);
        EXPECT_EQ(cell[0], c.x);
        EXPECT_EQ(cell[1], c.y);
        gComputerTurnMachine->Stop();
        p->SetController(&pad);
    }
}

} // namespace
