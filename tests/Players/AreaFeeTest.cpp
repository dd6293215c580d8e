// Connected lots: the flood fill's order and reach (off the board nothing
// counts, and a large area fills without deep calls), the fee of a lot's
// area and the numbers floated over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "Panels/ModalStep.h"
#include "Players/BoardFixture.h"
#include "Players/OwnedCells.h"
#include "Shell/GameValues.h"

namespace {

class AreaFeeTest : public TestSupport::BoardFixture {
protected:
    // Row 2: seat 0's type-7 lots at x 0-2 and 4, seat 1's at 3, seat 0's
    // type 8 at 5; seat 0's type 7 at (0, 3) on the board's corner.
    void Town(uint32_t site = 100)
    {
        DataBuilder::BoardFile board = Roads({
            "......",
            "######",
            "......",
            "......",
        });
        for (int32_t x = 0; x < 6; ++x)
            board.At(x, 2).siteCode = site * static_cast<uint32_t>(x + 1);
        board.At(0, 3).siteCode = site;
        Build(board);
        Lot(0, 0, 2, 7, 0);
        Lot(0, 1, 2, 7, 1);
        Lot(0, 2, 2, 7, 2);
        Lot(1, 3, 2, 7, 0);
        Lot(0, 4, 2, 7, 2);
        Lot(0, 5, 2, 8, 0);
        Lot(0, 0, 3, 7, 0);
    }
    std::vector<std::pair<int32_t, int32_t>> Area(int32_t x, int32_t y)
    {
        LISTOBJ list;
        int32_t count = 0;
        uint8_t* marks = gMap->NewCellMap();
        PLAYEROBJ::CollectAreaEx(x, y, CellOwnerTypeTest, gMap->GetCell(x, y)->owner,
                                 static_cast<intptr_t>(gMap->GetCell(x, y)->type), &count, marks, &list);
        MemFree(marks);
        std::vector<std::pair<int32_t, int32_t>> out;
        for (LISTNODE* n = list.head; n != nullptr; n = n->next)
            out.emplace_back(static_cast<int32_t>(static_cast<AREANODE*>(n)->x),
                             static_cast<int32_t>(static_cast<AREANODE*>(n)->y));
        EXPECT_EQ(count, static_cast<int32_t>(out.size()));
        FreeAreaList(&list);
        return out;
    }
};

TEST_P(AreaFeeTest, TheFillVisitsACellThenAboveBelowLeftThenOnToTheRight)
{
    Town();
    using V = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(Area(1, 2), (V{{1, 2}, {0, 2}, {0, 3}, {2, 2}}));
    EXPECT_EQ(Area(0, 3), (V{{0, 3}, {0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(Area(4, 2), (V{{4, 2}}));
    EXPECT_EQ(Area(5, 2), (V{{5, 2}}));
    // A cell that fails the test starts nothing.
    LISTOBJ list;
    int32_t count = 0;
    uint8_t* marks = gMap->NewCellMap();
    EXPECT_EQ(PLAYEROBJ::CollectAreaEx(1, 1, CellOwnerTypeTest, players[0].get(), 7, &count, marks, &list), 0);
    EXPECT_EQ(count, 0);
    MemFree(marks);
}

TEST_P(AreaFeeTest, FeesOfOneLotAndOfConnectedLots)
{
    Town();
    struct Case {
        int32_t x, y;
        float inflation;
        int32_t count;
        float fee;
    } const cases[] = {
        // One lot of level index 2 on site 500: 1.125 x 500.
        {4, 2, 1.0f, 1, 562.5f},
        // Four lots: 4 x (0.5 x 100 + 0.75 x 200 + 1.125 x 300 + 0.5 x 100).
        {1, 2, 1.0f, 4, 4 * (50.0f + 150.0f + 337.5f + 50.0f)},
        {0, 3, 1.0f, 4, 4 * (50.0f + 150.0f + 337.5f + 50.0f)},
        // Land prices are cut to whole numbers before the factors.
        {4, 2, 1.003f, 1, 1.125f * 501.0f},
        {5, 2, 1.0f, 1, 0.5f * 600.0f},
        // No lot: no owner, so the cell alone at level 0.
        {1, 1, 1.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " x" << c.inflation);
        gInflation = c.inflation;
        int32_t count = -1;
        EXPECT_FLOAT_EQ(GetAreaFee(c.x, c.y, &count), c.fee);
        EXPECT_EQ(count, c.count);
    }
}

TEST_P(AreaFeeTest, TheEdgeCaseOfOneLotAtLevelTwoAndHugeSiteCodes)
{
    Town(100);
    gMap->GetCell(0, 3)->level = 2;
    gMap->GetCell(0, 2)->owner = nullptr;  // (0, 3) stands alone
    int32_t count = 0;
    EXPECT_FLOAT_EQ(GetAreaFee(0, 3, &count), 112.5f);
    EXPECT_EQ(count, 1);
}

TEST_P(AreaFeeTest, ALandPriceBeyondThirtyTwoBitsStopsAtTheMoneyLimit)
{
    Town(0x7FFFFFFFu);  // x 6 wraps the code, so only (0, 3) is checked
    gInflation = 4.0f;
    gMap->GetCell(0, 2)->owner = nullptr;
    int32_t count = 0;
    EXPECT_FLOAT_EQ(GetAreaFee(0, 3, &count), 0.5f * kMoneyLimit);
}

TEST_P(AreaFeeTest, ALargeAreaFillsWithoutDeepCalls)
{
    constexpr int32_t kSide = 256;
    DataBuilder::BoardFile board = DataBuilder::BoardFile::Blank(kSide, kSide);
    board.setup.area[3] = MAPAREA{1000, 1000, 0, 1001, 1001, 0};
    Build(board);
    // A snake of rows joined at alternate ends: the recursive fill would go
    // one call deeper for every cell.
    auto test = [](int32_t x, int32_t y, void*) {
        return y % 2 == 0 || (y % 4 == 1 && x == kSide - 1) || (y % 4 == 3 && x == 0) ? 1 : 0;
    };
    LISTOBJ list;
    int32_t count = 0;
    uint8_t* marks = gMap->NewCellMap();
    PLAYEROBJ::CollectArea(0, 0, test, nullptr, &count, marks, &list);
    MemFree(marks);
    EXPECT_EQ(count, kSide / 2 * kSide + kSide / 2);
    EXPECT_EQ(list.count, count);
    FreeAreaList(&list);
}

TEST_P(AreaFeeTest, NumbersFloatOverTheLotsOfAnAreaOfTwoOrMore)
{
    Town();
    EXPECT_EQ(ShowAreaNumbers(4, 2), 1);
    EXPECT_EQ(gMap->GetSprites().count, 0);
    EXPECT_EQ(ShowAreaNumbers(1, 2), 4);
    ASSERT_EQ(gMap->GetSprites().count, 4);
    EXPECT_EQ(gMap->GetBusy(), 4);
    // In fill order, each 5 frames after the one before.
    std::vector<std::tuple<int32_t, int32_t, int32_t>> shown;
    for (LISTNODE* n = gMap->GetSprites().head; n != nullptr; n = n->next) {
        auto* s = static_cast<MAPSPRITEOBJ*>(n);
        int32_t cell[3];
        s->GetCell(cell);
        shown.emplace_back(s->GetDelay(), cell[0], cell[1]);
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{
                         {10, 1, 2}, {15, 0, 2}, {20, 0, 3}, {25, 2, 2}}));
    // They end by themselves and the board is idle again.
    EXPECT_EQ(WaitMapIdle(), 0);
    EXPECT_EQ(gMap->GetSprites().count, 0);
}

INSTANTIATE_TEST_SUITE_P(Rgb565, AreaFeeTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
