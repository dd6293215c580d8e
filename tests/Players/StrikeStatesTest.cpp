// Striking from one's own strike building: the targets by the building's
// type (one's own lots among them), on the board and outside map areas 1
// and 3; a strike carried out costs 10 tool points and takes a level or,
// with the second trait flag, the whole lot; no and a cancelled pick cost
// nothing; the walk goes on afterwards.
#include <gtest/gtest.h>

#include "Players/SaleFixture.h"
#include "Players/SaleStates.h"

namespace {

class StrikeStatesTest : public TestSupport::SaleFixture {
protected:
    // The question answered (yes: the picker opens and waits).
    void Answer(bool yes)
    {
        if (yes)
            keys.Queue({TestSupport::kNothing, TestSupport::kButton1});
        else
            keys.Queue({TestSupport::kNothing, TestSupport::kRight, TestSupport::kButton1});
    }
};
using TestSupport::kButton1;
using TestSupport::kButton2;

TEST_F(StrikeStatesTest, TheTargetsByTheBuildingsTypeWhoeverOwnsThem)
{
    using Test = int (*)(int32_t, int32_t);
    using Proc = int (*)(int32_t, int32_t, void*);
    struct Building {
        uint32_t type;
        Test test;
        Proc proc;
        bool strikes[13];  // by cell type 0-12
    } const buildings[] = {
        {9, PLAYEROBJ::IsSiteCell, SiteCellProc, {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0}},
        {10, PLAYEROBJ::IsSiteCell10, SiteCellProc10, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0}},
        {11, PLAYEROBJ::IsSiteCell11, SiteCellProc11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
    };
    PLAYEROBJ* owners[] = {nullptr, gPlayers[0], gPlayers[3]};
    MAPCELL& cell = *gMap->GetCell(6, 5);
    for (const Building& b : buildings) {
        for (uint32_t type = 0; type <= 12; ++type) {
            for (PLAYEROBJ* owner : owners) {
                cell.type = type;
                cell.owner = owner;
                SCOPED_TRACE("building " + std::to_string(b.type) + " on type " + std::to_string(type));
                EXPECT_EQ(b.test(6, 5), b.strikes[type] ? 1 : 0);
                // The picker's form ignores the character.
                EXPECT_EQ(b.proc(6, 5, gPlayers[0]), b.test(6, 5));
                EXPECT_EQ(StrikesCellType(b.type, type), b.strikes[type] ? 1 : 0);
            }
        }
    }
    EXPECT_EQ(StrikesCellType(7, 9), 0);
    EXPECT_EQ(StrikesCellType(12, 12), 0);
}

TEST_F(StrikeStatesTest, TargetsLieOnTheBoardOutsideAreasOneAndThree)
{
    struct Case {
        int32_t x, y;
        int want;
    } const cases[] = {
        {11, 6, 1}, {12, 5, 1}, {12, 6, 0}, {13, 7, 0}, {14, 7, 1},  // area 1, bounds included
        {13, 8, 1}, {14, 8, 0}, {15, 9, 0},                          // area 3
        {-1, 0, 0}, {0, -1, 0}, {kWidth, 0, 0}, {0, kHeight, 0},     // off the board
    };
    for (const Case& c : cases) {
        if (MAPCELL* cell = gMap->GetCell(c.x, c.y))
            cell->type = 9;
        EXPECT_EQ(PLAYEROBJ::IsSiteCell(c.x, c.y), c.want) << c.x << ", " << c.y;
        EXPECT_EQ(PLAYEROBJ::IsSiteCell10(c.x, c.y), c.want) << c.x << ", " << c.y;
        EXPECT_EQ(PLAYEROBJ::IsSiteCell11(c.x, c.y), c.want) << c.x << ", " << c.y;
    }
}

TEST_F(StrikeStatesTest, AStrikeCostsTenPointsAndTakesALevelOrTheWholeLot)
{
    struct Case {
        const char* name;
        uint32_t ownType;
        int ownerSeat;  // of the target; 0 the striker himself
        uint32_t type, level;
        uint32_t secondTrait;
        bool whole;  // the lot goes
    } const cases[] = {
        {"a level off another's building", 9, 2, 7, 1, 0, false},
        {"a lot of one level goes", 9, 2, 7, 0, 0, true},
        {"one's own strike building", 10, 0, 9, 0, 0, true},
        {"a house loses a storey", 11, 3, 12, 2, 0, false},
        {"the second trait flag takes it whole", 11, 3, 12, 2, 1, true},
    };
    PLAYEROBJ* p = gPlayers[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lot(p, 2, 2, c.ownType);
        PLAYEROBJ* owner = gPlayers[c.ownerSeat];
        Lot(owner, 6, 2, c.type, c.level, 3);
        p->toolPoints = 50;
        p->traitFlags[1] = c.secondTrait;
        Paid(p);
        Open(p, TURN_SEEKSITE, 2, 2, 0);
        ASSERT_EQ(machine.CurrentId(), TURN_SEEKSITE);
        Answer(true);
        ASSERT_TRUE(WaitForPicker());
        AimAt(6, 2);
        keys.Queue({kButton1});
        ASSERT_TRUE(RunUntilReturned());
        EXPECT_EQ(p->toolPoints, 40);
        EXPECT_EQ(Paid(p), 0.0);
        const MAPCELL& target = *gMap->GetCell(6, 2);
        const OWNEDCELL* node = owner->FindOwnedCell(6, 2);
        if (c.whole) {
            EXPECT_EQ(target.owner, nullptr);
            EXPECT_EQ(target.type, 0u);
            EXPECT_EQ(node, nullptr);
            EXPECT_EQ(gMap->GetTileTag(6, 2), -1);
        } else {
            EXPECT_EQ(target.owner, owner);
            EXPECT_EQ(target.level, c.level - 1);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->level, c.level - 1);
        }
        // The striking building stands.
        EXPECT_EQ(gMap->GetCell(2, 2)->owner, p);
        // Clean up for the next case.
        p->RemoveOwnedCell(2, 2);
        owner->RemoveOwnedCell(6, 2);
        ClearLot(*gMap->GetCell(2, 2));
        ClearLot(*gMap->GetCell(6, 2));
        gMap->GetHouseSlots()[3] = 0;
    }
}

TEST_F(StrikeStatesTest, NoOrACancelledPickCostsNothing)
{
    PLAYEROBJ* p = gPlayers[1];
    Lot(p, 2, 2, 9);
    Lot(gPlayers[2], 6, 2, 7, 1);
    for (bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "cancelled in the picker" : "no");
        p->toolPoints = 30;
        Open(p, TURN_SEEKSITE, 2, 2, 0);
        Answer(pick);
        if (pick) {
            ASSERT_TRUE(WaitForPicker());
            keys.Queue({kButton2});
        }
        ASSERT_TRUE(RunUntilReturned());
        EXPECT_EQ(p->toolPoints, 30);
        EXPECT_EQ(gMap->GetCell(6, 2)->level, 1u);
        EXPECT_EQ(gPick.cursor, nullptr);
    }
}

TEST_F(StrikeStatesTest, LeavingWithThePickerOpenClosesItAndGivesUpItsClosing)
{
    delete gInterfacePack;
    gInterfacePack = new ARCHIVEOBJ;
    ASSERT_EQ(gInterfacePack->Open("saleholdcursor.dat", 0, 0), 1);
    PLAYEROBJ* p = gPlayers[0];
    Lot(p, 2, 2, 10);
    p->toolPoints = 30;
    const int slots = TestSupport::UsedSlots();
    Open(p, TURN_SEEKSITE, 2, 2, 0);
    Answer(true);
    for (int i = 0; i < 20 && gPick.cursor == nullptr; ++i)
        Frame();
    ASSERT_NE(gPick.cursor, nullptr);
    ASSERT_EQ(gPick.phase, 1);
    // The opening never ends, nor does the closing: the leave comes back,
    // and the cursor given up on leaves the screen.
    machine.Stop();
    EXPECT_FALSE(machine.IsRunning());
    EXPECT_EQ(gPick.phase, 2);
    EXPECT_EQ(gPick.cursor, nullptr);
    EXPECT_EQ(TestSupport::UsedSlots(), slots);
    EXPECT_EQ(p->toolPoints, 30);
}

TEST_F(StrikeStatesTest, TheWalkGoesOnAfterAStrikeFromABuildingAtXZero)
{
    PLAYEROBJ* p = gPlayers[0];
    Lot(p, 0, 2, 9);
    Open(p, TURN_SEEKSITE, 0, 2, 0);
    Answer(false);
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_NE(machine.ParamWord(), 0u);
    // A cell that is no strike building asks nothing.
    Open(p, TURN_SEEKSITE, 5, 5, 0);
    ASSERT_TRUE(RunUntilReturned(2));
    EXPECT_NE(machine.ParamWord(), 0u);
}

} // namespace
