// Selling a lot back: the price by site code, level and price index; a
// sale answered yes, no and cancelled; every sale taking the lot off the
// board whole, beside a road or not; the picker's answers; and a closing
// picker that never ends, given up.
#include <gtest/gtest.h>

#include <cmath>

#include "Players/SaleFixture.h"
#include "Players/SaleStates.h"

namespace {

class SaleStatesTest : public TestSupport::SaleFixture {};
using TestSupport::kButton1;
using TestSupport::kButton2;
using TestSupport::kNothing;
using TestSupport::kRight;

TEST_F(SaleStatesTest, ThePriceIsHalfTheLandPriceRaisedByTheLevel)
{
    struct Case {
        uint32_t siteCode;
        uint32_t level;
        float inflation;
        int64_t price;
    } const cases[] = {
        {1000, 1, 1.0f, 750},         {1000, 0, 1.0f, 500},       {1000, 2, 1.0f, 1125},
        {1001, 0, 1.0f, 500},         {999, 1, 1.0f, 749},        {1000, 1, 1.37f, 1027},
        {1000, 4, 1.0f, 2531},        {1000, 9, 1.0f, 2531},      {0, 2, 1.0f, 0},
        // Untrusted site codes: worked out wide, capped at the money limit.
        {0xFFFFFFFFu, 2, 1.0f, 1000000000}, {0xFFFFFFFFu, 0, 30.0f, 1000000000}, {3000000000u, 0, 0.5f, 750000000},
    };
    MAPTILE* tile = gMap->GetTile(5, 4, 0);
    ASSERT_NE(tile, nullptr);
    for (const Case& c : cases) {
        tile->siteCode = c.siteCode;
        gMap->GetCell(5, 4)->level = c.level;
        gInflation = c.inflation;
        EXPECT_EQ(SalePrice(5, 4), c.price) << c.siteCode << " at level " << c.level << " x " << c.inflation;
    }
    EXPECT_EQ(SalePrice(-1, 0), 0);
    EXPECT_EQ(SalePrice(kWidth, 0), 0);
}

TEST_F(SaleStatesTest, YesSellsTheLotWholeWithOrWithoutARoad)
{
    struct Case {
        const char* name;
        int32_t x, y;
        uint32_t type, level;
        int64_t price;
    } const cases[] = {
        {"a type-7 lot at level 1 beside the road", 3, 2, 7, 1, 750},
        {"a house of two storeys, road on side 1", 4, 0, 12, 1, 750},
        {"a lot without a road", 5, 4, 7, 0, 500},
        {"a house of three storeys without a road", 6, 4, 12, 2, 1125},
    };
    PLAYEROBJ* p = gPlayers[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(gMap->GetRoadSide(c.x, c.y) == kDirNone, c.y == 4);
        Lot(p, c.x, c.y, c.type, c.level, 7);
        p->cash = 100.0f;
        Paid(p);
        Open(p, TURN_SELLLOT);
        ASSERT_EQ(machine.CurrentId(), TURN_SELLLOT);
        ASSERT_TRUE(WaitForPicker());
        AimAt(c.x, c.y);
        keys.Queue({kButton1, kNothing, kButton1});  // pick, then yes
        ASSERT_TRUE(RunUntilReturned());
        EXPECT_EQ(gOpened.resumes, 1);
        gOpened.resumes = 0;
        EXPECT_EQ(p->cash, 100.0f + static_cast<float>(c.price));
        EXPECT_EQ(Paid(p), static_cast<double>(c.price));
        EXPECT_EQ(p->FindOwnedCell(c.x, c.y), nullptr);
        const MAPCELL& cell = *gMap->GetCell(c.x, c.y);
        EXPECT_EQ(cell.owner, nullptr);
        EXPECT_EQ(cell.type, 0u);
        EXPECT_EQ(cell.level, 0u);
        EXPECT_EQ(cell.kinds[0] + cell.kinds[1] + cell.kinds[2], 0u);
        EXPECT_EQ(cell.picture, -1);
        EXPECT_EQ(gMap->GetTileTag(c.x, c.y), -1);
        EXPECT_EQ(gMap->GetHouseSlots()[7], 0u);
        // The picker has gone with the state.
        EXPECT_EQ(gPick.cursor, nullptr);
    }
}

TEST_F(SaleStatesTest, NoKeepsPickingAndARefusedCellIsNotAsked)
{
    PLAYEROBJ* p = gPlayers[1];
    Lot(p, 3, 2, 7, 1);
    Lot(gPlayers[2], 8, 2, 8);
    p->cash = 0.0f;
    Open(p, TURN_SELLLOT);
    ASSERT_TRUE(WaitForPicker());
    // Another's lot: refused, no question.
    AimAt(8, 2);
    keys.Queue({kButton1});
    Frame();
    EXPECT_TRUE(keys.inputs.empty());
    // Own lot, answered no: still picking, nothing sold.
    AimAt(3, 2);
    keys.Queue({kButton1, kNothing, kRight, kButton1});
    Frame();
    EXPECT_TRUE(keys.inputs.empty());
    EXPECT_EQ(machine.CurrentId(), TURN_SELLLOT);
    EXPECT_EQ(p->cash, 0.0f);
    EXPECT_NE(p->FindOwnedCell(3, 2), nullptr);
    EXPECT_NE(gPick.cursor, nullptr);
    // Picked again: yes sells it.
    keys.Queue({kButton1, kNothing, kButton1});
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(p->cash, 750.0f);
    EXPECT_EQ(p->FindOwnedCell(3, 2), nullptr);
    EXPECT_NE(gPlayers[2]->FindOwnedCell(8, 2), nullptr);
}

TEST_F(SaleStatesTest, CancellingSellsNothing)
{
    PLAYEROBJ* p = gPlayers[0];
    Lot(p, 3, 2, 7, 1);
    p->cash = 10.0f;
    Open(p, TURN_SELLLOT);
    ASSERT_TRUE(WaitForPicker());
    keys.Queue({kButton2});
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(gOpened.resumes, 1);
    EXPECT_EQ(p->cash, 10.0f);
    EXPECT_NE(p->FindOwnedCell(3, 2), nullptr);
    EXPECT_EQ(gMap->GetCell(3, 2)->owner, p);
    EXPECT_EQ(gPick.cursor, nullptr);
}

TEST_F(SaleStatesTest, AClosingPickerThatNeverEndsIsGivenUp)
{
    delete gInterfacePack;
    gInterfacePack = new ARCHIVEOBJ;
    ASSERT_EQ(gInterfacePack->Open("saleholdcursor.dat", 0, 0), 1);
    const int slots = TestSupport::UsedSlots();
    Open(gPlayers[0], TURN_SELLLOT);
    ASSERT_EQ(machine.CurrentId(), TURN_SELLLOT);
    ASSERT_GT(TestSupport::UsedSlots(), slots);
    // The leave closes the picker and comes back although the closing
    // never ends (the test would hang otherwise); the cursor given up on
    // leaves the screen.
    machine.Stop();
    EXPECT_FALSE(machine.IsRunning());
    EXPECT_EQ(gPick.phase, 2);
    EXPECT_EQ(gPick.playing, 0);
    EXPECT_EQ(gPick.cursor, nullptr);
    EXPECT_EQ(TestSupport::UsedSlots(), slots);
}

TEST_F(SaleStatesTest, ThePickerAnswersNoneYetPickedOrCancelled)
{
    PLAYEROBJ* p = gPlayers[0];
    int32_t x = -1, y = -1;
    EXPECT_EQ(p->PickCell(1, &x, &y, nullptr, nullptr, 1, 0), 0);
    for (int i = 0; i < 100 && gPick.playing != 0; ++i) {
        EXPECT_EQ(p->PickCell(0, &x, &y, nullptr, nullptr, 1, 0), 0);
        gScreen->Present();
    }
    ASSERT_EQ(gPick.playing, 0);
    AimAt(6, 5);
    keys.Queue({kButton1});
    keys.Poll();
    EXPECT_EQ(p->PickCell(0, &x, &y, nullptr, nullptr, 1, 0), 1);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 5);
    keys.Queue({kButton2});
    keys.Poll();
    EXPECT_EQ(p->PickCell(0, &x, &y, nullptr, nullptr, 1, 0), 2);
    EXPECT_EQ(p->PickCell(2, &x, &y, nullptr, nullptr, 1, 0), 0);
    int steps = 0;
    while (p->PickCell(0, &x, &y, nullptr, nullptr, 1, 0) == 0 && steps++ < 100)
        gScreen->Present();
    EXPECT_LT(steps, 100);
    EXPECT_EQ(gPick.cursor, nullptr);
    // Without a board a step answers as cancelled.
    MAPOBJ* board = gMap;
    gMap = nullptr;
    EXPECT_EQ(p->PickCell(0, &x, &y, nullptr, nullptr, 1, 0), 2);
    gMap = board;
}

} // namespace
