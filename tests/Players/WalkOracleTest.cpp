// An oracle with no stored picture: a scripted walk down the town's avenue
// ends with the figure standing on the cell the draws lead to, its sprite at
// that cell's projection from the final view, and the scrolled background
// equal to a fresh drawing at the final view.
#include <gtest/gtest.h>

#include "GameSupport/MapSprite.h"
#include "GameSupport/StateMachine.h"
#include "Map/Walker.h"
#include "Players/CommandDice.h"
#include "Players/FigureFixture.h"
#include "Players/TurnStates.h"

namespace {

// RandomBelow(4) is 1 (toward y + 1); no road item is taken.
constexpr int kDownTheAvenue = 10923;

class WalkOracleTest : public TestSupport::FigureFixture {};

TEST_F(WalkOracleTest, TheFigureStandsWhereTheDrawsLeadOnAFreshBackground)
{
    DrawAlways(kDownTheAvenue);
    PLAYEROBJ* p = Placed(1, 13, 14, 1);
    p->turnMachine = gComputerTurnMachine;
    gComputerTurnMachine->SetOwner(p);
    gComputerTurnMachine->ParamWord() = 4;
    ASSERT_NE(gComputerTurnMachine->Enter(TURN_MOVE), 0u);
    int frames = 0;
    while (gComputerTurnMachine->CurrentId() == TURN_MOVE && frames < 2000) {
        gComputerTurnMachine->Step();
        gMap->Animate(0);
        ++frames;
    }
    ASSERT_EQ(gComputerTurnMachine->CurrentId(), TURN_ARRIVE) << frames;
    int32_t cell[2];
    p->GetCell(cell);
    EXPECT_EQ(cell[0], 13);
    EXPECT_EQ(cell[1], 18);
    int32_t fx = 0, fy = 0;
    p->GetFigure()->GetCell(&fx, &fy);
    EXPECT_EQ(fx, 13);
    EXPECT_EQ(fy, 18);
    EXPECT_GT(p->walkedDistance, 3.5f);
    // The sprite stands at the cell's projection from the final view.
    int32_t vx = 0, vy = 0;
    gMap->GetViewOrigin(&vx, &vy);
    MAPSPRITEOBJ* sprite = p->GetFigure()->GetCurrentSprite();
    ASSERT_NE(sprite, nullptr);
    int32_t sx = 0, sy = 0;
    sprite->GetPos(&sx, &sy);
    EXPECT_EQ(sx, MapScreenX(13, 18, vx, vy));
    EXPECT_EQ(sy, MapScreenY(13, 18, 0, vx, vy));
    // The view followed: the background scrolled on the way equals a fresh
    // drawing at the final view.
    const std::vector<uint16_t> scrolled = Pixels(gMap->GetBackground());
    gMap->Redraw(0);
    const std::vector<uint16_t> fresh = Pixels(gMap->GetBackground());
    ASSERT_EQ(scrolled.size(), fresh.size());
    size_t differ = 0;
    for (size_t i = 0; i < fresh.size(); ++i)
        differ += scrolled[i] != fresh[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u);
    gComputerTurnMachine->Stop();
}

} // namespace
