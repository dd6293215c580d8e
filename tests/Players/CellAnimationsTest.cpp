// The animations on owned cells and the money over a character's cell:
// each leaves the cell as it should be and the board idle, with the
// building pack's sequences and without them (no event ever comes, so
// every wait gives up on its own).
#include <gtest/gtest.h>

#include <cmath>

#include "Panels/ModalStep.h"
#include "Players/BoardFixture.h"
#include "Players/OwnedCells.h"

namespace {

class CellAnimationsTest : public TestSupport::BoardFixture {
protected:
    void Town()
    {
        Build(Roads({
                  "......",
                  "######",
                  "......",
              }),
              GetParam() != Platform::PixelFormat::RGB555);
        for (int32_t x = 0; x < 6; ++x)
            gMap->SetBuilding(10 + x, x, 2);
        players[0]->currentCell[0] = 2;
        players[0]->currentCell[1] = 1;
    }
};

TEST_P(CellAnimationsTest, ABuildTakesTheBuildingOffUntilTheCallerPutsTheNewOneOn)
{
    Town();
    for (uint32_t type : {7u, 8u, 9u, 12u, 0u}) {
        MAPCELL& cell = *gMap->GetCell(1, 2);
        cell.type = type;
        players[0]->PlayBuildAnimation(1, 2, 1);
        EXPECT_EQ(gMap->GetTileTag(1, 2), -1) << type;
        EXPECT_EQ(gMap->GetSprites().count, 0);
    }
}

TEST_P(CellAnimationsTest, AChangePutsTheNewPictureOnOrTakesTheBuildingOff)
{
    Town();
    for (uint32_t level : {0u, 2u}) {
        gMap->GetCell(3, 2)->level = level;
        players[0]->PlayCellChangeAnimation(3, 2, 40);
        EXPECT_EQ(gMap->GetTileTag(3, 2), 40);
        players[0]->PlayCellChangeAnimation(3, 2, -1);
        EXPECT_EQ(gMap->GetTileTag(3, 2), -1);
        EXPECT_EQ(gMap->GetSprites().count, 0);
    }
}

TEST_P(CellAnimationsTest, TheAmountAndTheSparkleWaitForTheBoardToBeIdle)
{
    Town();
    PLAYEROBJ& p = *players[0];
    for (int32_t mode : {0, 1}) {
        EXPECT_EQ(p.ShowCellAmount(mode, -2500.0f, kDirDown), 0);
        EXPECT_EQ(gMap->GetBusy(), 0);
        EXPECT_EQ(gMap->GetSprites().count, 0);
        // The building beside the cell in that direction stays on.
        EXPECT_EQ(gMap->GetTileTag(2, 2), 12);
    }
    // Amounts beyond 32 bits and not numbers at all are shown cut.
    EXPECT_EQ(p.ShowCellAmount(1, 3.0e12f, 4), 0);
    EXPECT_EQ(p.ShowCellAmount(1, std::nanf(""), 0), 0);
    for (int32_t forward : {0, 1}) {
        p.PlayBonusEffect(forward);
        EXPECT_EQ(gMap->GetBusy(), 0);
        EXPECT_EQ(gMap->GetSprites().count, 0);
    }
}

TEST_P(CellAnimationsTest, WaitingForAnIdleBoardGivesUp)
{
    Town();
    gMap->AddBusy(1);  // never given back
    EXPECT_EQ(WaitMapIdle(), 1);
    gMap->AddBusy(-1);
    EXPECT_EQ(WaitMapIdle(), 0);
}

TEST_P(CellAnimationsTest, TheMoneyAnimationBySizeAgainstCash)
{
    Town();
    struct Case {
        float amount, cash;
        int32_t sequence;
    } const cases[] = {
        {99, 1000, 96},   {-100, 1000, 97}, {300, 1000, 97},   {301, 1000, 98},
        {500, 1000, 98},  {501, 1000, 98},  {9999, 10000, 98}, {10000, 10000, 99},
        {12000, 20000, 99}, {1, -5, 98},    {20000, 0, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoneyAnimation(c.amount, c.cash), c.sequence) << c.amount << " of " << c.cash;
}

// RGB565: with the building pack's sequences; RGB555: without them.
INSTANTIATE_TEST_SUITE_P(Formats, CellAnimationsTest,
                         ::testing::Values(Platform::PixelFormat::RGB565, Platform::PixelFormat::RGB555));

} // namespace
