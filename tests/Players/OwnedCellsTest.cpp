// A character's owned cells: the list and its counts, taking a cell over,
// the downgrade of every owned cell and a site's strike, on a small board
// with a road along row 1 (lots in row 0 have their road below, side 1).
#include <gtest/gtest.h>

#include "Players/BoardFixture.h"
#include "Players/OwnedCells.h"

namespace {

class OwnedCellsTest : public TestSupport::BoardFixture {
protected:
    void BuildTown(bool building = true)
    {
        Build(Roads({
                  "..........",
                  "##########",
                  "..........",
                  "..........",
              }),
              building);
    }
    PLAYEROBJ& Seat(uint32_t s) { return *players[s]; }
    std::vector<std::pair<int32_t, int32_t>> Cells(PLAYEROBJ& p)
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (LISTNODE* n = p.GetOwnedCells()->head; n != nullptr; n = n->next)
            out.emplace_back(static_cast<OWNEDCELL*>(n)->x, static_cast<OWNEDCELL*>(n)->y);
        return out;
    }
    void StrikeCases();
};

TEST_P(OwnedCellsTest, NodesAreAppendedFoundAndRemovedByCell)
{
    BuildTown();
    PLAYEROBJ& p = Seat(0);
    EXPECT_EQ(p.AppendOwnedCell(nullptr), 1);
    EXPECT_EQ(p.GetOwnedCells()->count, 0);
    Lot(0, 1, 2, 7);
    Lot(0, 2, 2, 8);
    Lot(0, 3, 2, 12, 0, 4);
    OWNEDCELL* found = p.FindOwnedCell(2, 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->type, 8u);
    // The cursor stands on the node after the one found.
    EXPECT_EQ(p.GetOwnedCells()->cursor, found->next);
    EXPECT_EQ(p.FindOwnedCell(5, 2), nullptr);
    EXPECT_EQ(p.RemoveOwnedCell(5, 2), 0);
    EXPECT_EQ(p.RemoveOwnedCell(1, 2), 1);
    EXPECT_EQ(Cells(p), (std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {3, 2}}));
    EXPECT_EQ(p.GetOwnedCells()->head, p.FindOwnedCell(2, 2));
    // The rest go with the character (the sanitizer build sees a leak).
}

TEST_P(OwnedCellsTest, CountsByTypeAndHouseLevelsByKind)
{
    BuildTown();
    PLAYEROBJ& p = Seat(1);
    Lot(1, 0, 2, 7);
    Lot(1, 1, 2, 7, 2);
    Lot(1, 2, 2, 9);
    Lot(1, 3, 2, 12, 2, 3, 3, 5);
    Lot(1, 4, 2, 12, 1, 3, 1);
    struct Case {
        uint32_t kind, subkind;
        int32_t count;
    } const cases[] = {
        {7, 0, 2}, {7, 5, 2}, {8, 0, 0}, {9, 0, 1}, {11, 0, 0},
        {12, 3, 3}, {12, 1, 1}, {12, 5, 1}, {12, 6, 0}, {12, 0, 0}, {12, 7, 0}, {6, 0, 0}, {13, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.CountOwnedCells(c.kind, c.subkind), c.count) << c.kind << "/" << c.subkind;
    EXPECT_EQ(p.CountOwnedCellsOfType(12), 2);
    EXPECT_EQ(p.CountOwnedCellsOfType(8), 0);
}

TEST_P(OwnedCellsTest, AllHouseKindsNeedFifteenLevelsOfEach)
{
    BuildTown();
    PLAYEROBJ& p = Seat(0);
    // Five lots of three storeys of one kind each: 15 levels a kind.
    for (uint32_t k = 1; k <= 6; ++k)
        for (int32_t i = 0; i < 5; ++i) {
            OWNEDCELL* node = new OWNEDCELL;
            node->type = 12;
            node->kinds[0] = node->kinds[1] = node->kinds[2] = k;
            node->level = 2;
            node->x = static_cast<int32_t>(k * 10) + i;
            p.AppendOwnedCell(node);
        }
    EXPECT_EQ(p.HasAllHouseKinds(), 1);
    p.FindOwnedCell(62, 0)->kinds[2] = 1;  // kind 6 falls to 14
    EXPECT_EQ(p.HasAllHouseKinds(), 0);
}

TEST_P(OwnedCellsTest, ATakenCellGetsTheNewOwnersPictureAndNode)
{
    BuildTown();
    struct Case {
        int32_t x, y;
        uint32_t level, kind;
        int32_t picture;  // -2: the composed slot
    } const cases[] = {
        // Seat 2's ready-made house of kind 3: entry 8 = 300 + 72 + 12.
        {4, 2, 0, 3, 384},
        {5, 0, 0, 3, 385},     // road side 1: the twin
        {6, 3, 0, 3, 0},       // no road beside
        {7, 2, 0, 9, 0},       // no such kind: entry 0
        {8, 2, 1, 2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Lot(0, c.x, c.y, 12, c.level, c.kind, c.level > 0 ? 1 : 0);
        if (c.level > 0)
            gMap->GetCell(c.x, c.y)->picture = static_cast<int32_t>(gMap->ComposeHouse(c.x, c.y, &Seat(0), 0));
        const int32_t expected = c.picture == -2 ? gMap->GetCell(c.x, c.y)->picture : c.picture;
        EXPECT_EQ(Seat(2).TakeCell(&Seat(0), c.x, c.y), expected);
        const MAPCELL& cell = *gMap->GetCell(c.x, c.y);
        EXPECT_EQ(cell.owner, &Seat(2));
        EXPECT_EQ(cell.picture, expected);
        EXPECT_EQ(Seat(0).FindOwnedCell(c.x, c.y), nullptr);
        const OWNEDCELL* node = Seat(2).FindOwnedCell(c.x, c.y);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->image, expected);
        EXPECT_EQ(node->level, c.level);
        EXPECT_EQ(node->kinds[0], c.kind);
    }
}

TEST_P(OwnedCellsTest, DowngradeTakesTheTopLevelOffEveryCellAndSingleLevelsWhole)
{
    BuildTown();
    PLAYEROBJ& p = Seat(1);
    // Seat 1: entries 1-5 = 206, 230, 254, 256, 258.
    struct Case {
        int32_t x, y;
        uint32_t type, level;
        bool kept;
        int32_t picture;
    } const cases[] = {
        {0, 2, 7, 2, true, 206 + 2},
        {1, 0, 7, 1, true, 206 + 1},  // level 0 picture, road-side-1 twin
        {2, 2, 8, 2, true, 230 + 2},
        {3, 2, 9, 1, true, 254},
        {4, 0, 10, 2, true, 256 + 1},
        {5, 2, 11, 1, true, 258},
        {6, 2, 7, 0, false, -1},
        {7, 2, 12, 0, false, -1},
    };
    for (const Case& c : cases)
        Lot(1, c.x, c.y, c.type, c.level, c.type == 12 ? 2 : 0);
    p.DowngradeOwnedCells();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const MAPCELL& cell = *gMap->GetCell(c.x, c.y);
        const OWNEDCELL* node = p.FindOwnedCell(c.x, c.y);
        EXPECT_EQ(cell.picture, c.picture);
        if (!c.kept) {
            EXPECT_EQ(node, nullptr);
            EXPECT_EQ(cell.owner, nullptr);
            EXPECT_EQ(cell.type, 0u);
            EXPECT_EQ(gMap->GetTileTag(c.x, c.y), -1);
            continue;
        }
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(cell.level, c.level - 1);
        EXPECT_EQ(node->level, c.level - 1);
        EXPECT_EQ(node->image, c.picture);
        EXPECT_EQ(gMap->GetTileTag(c.x, c.y), c.picture);
    }
}

TEST_P(OwnedCellsTest, ADowngradedHouseLosesItsTopStoreysKind)
{
    BuildTown();
    PLAYEROBJ& p = Seat(3);
    MAPCELL& cell = Lot(3, 2, 2, 12, 2, 4, 5, 6);
    cell.picture = static_cast<int32_t>(gMap->ComposeHouse(2, 2, &p, 0));
    p.FindOwnedCell(2, 2)->image = cell.picture;
    const int32_t slot = cell.picture;
    p.DowngradeOwnedCells();
    EXPECT_EQ(cell.level, 1u);
    EXPECT_EQ(cell.kinds[2], 0u);
    EXPECT_EQ(cell.kinds[1], 5u);
    EXPECT_EQ(cell.picture, slot);  // still composed in its slot
    p.DowngradeOwnedCells();
    // Level 0: the ready-made picture of kind 4 for seat 3.
    EXPECT_EQ(cell.picture, static_cast<int32_t>(p.GetPieceImage(9)));
    EXPECT_EQ(p.FindOwnedCell(2, 2)->kinds[1], 0u);
    p.DowngradeOwnedCells();
    EXPECT_EQ(p.GetOwnedCells()->count, 0);
}

// Seat 0's strike from its type-11 site at (0, 2) on seat 2's lots.
void OwnedCellsTest::StrikeCases()
{
    PLAYEROBJ& striker = Seat(0);
    PLAYEROBJ& owner = Seat(2);
    Lot(0, 0, 2, 11);
    struct Case {
        int32_t x;
        uint32_t type, level;
        int32_t whole;
        bool kept;
        int32_t picture;
    } const cases[] = {
        {2, 7, 2, 0, true, 212 + 2},
        {3, 9, 1, 0, true, 260},
        {4, 7, 0, 0, false, -1},
        {5, 8, 2, 1, false, -1},
        {6, 12, 0, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Lot(2, c.x, 2, c.type, c.level, c.type == 12 ? 1 : 0);
        gMap->SetBuilding(gMap->GetCell(c.x, 2)->picture, c.x, 2);
        EXPECT_EQ(striker.StrikeCell(0, 2, c.type, 11, c.x, 2, c.whole), 1);
        const MAPCELL& cell = *gMap->GetCell(c.x, 2);
        EXPECT_EQ(cell.picture, c.picture);
        EXPECT_EQ(gMap->GetTileTag(c.x, 2), c.picture);
        const OWNEDCELL* node = owner.FindOwnedCell(c.x, 2);
        if (c.kept) {
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->level, c.level - 1);
            EXPECT_EQ(node->image, c.picture);
            EXPECT_EQ(cell.owner, &owner);
        } else {
            EXPECT_EQ(node, nullptr);
            EXPECT_EQ(cell.owner, nullptr);
            EXPECT_EQ(cell.type, 0u);
        }
    }
    // The striking site keeps its own building, and no sprite is left.
    EXPECT_EQ(gMap->GetTileTag(0, 2), gMap->GetCell(0, 2)->picture);
    EXPECT_EQ(gMap->GetSprites().count, 0);
}

TEST_P(OwnedCellsTest, AStrikeTakesOneLevelOrTheWholeLot)
{
    BuildTown(true);
    StrikeCases();
}

// Sequences without frames never report an event: each wait gives up and
// the strike ends as it would have.
TEST_P(OwnedCellsTest, AStrikeWithoutAnimationsStillEnds)
{
    BuildTown(false);
    StrikeCases();
}

INSTANTIATE_TEST_SUITE_P(Rgb565, OwnedCellsTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
