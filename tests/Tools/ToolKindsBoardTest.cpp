// The tools used on lots, roads, money and the calendar, run to their end
// by a computer user on a small board: a crossing with roads straight along
// x and y, map areas 1 and 3, a closed road, and lots beside the user's
// cell (at y - 1 and y + 1). What each leaves on the board, in the owners'
// lists and in the accounts, and what their records bring back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSupport/Blob.h"
#include "GameSupport/Image.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Map/MapSave.h"
#include "Players/BoardFixture.h"
#include "Players/Brain.h"
#include "Players/Money.h"
#include "Players/OwnedCells.h"
#include "Shell/GameValues.h"
#include "Support/ScreenFixture.h"
#include "Tools/BoardTools.h"
#include "Tools/CellTools.h"
#include "Tools/ToolRecord.h"

namespace ToolKindsBoardTest {

// The board: row 3 a road along x, column 4 one along y, crossing at
// (4, 3); lots (sites) at (2, 2) and (2, 4) beside the user on (2, 3).
// (4, 5) lies in area 1, (4, 6) in area 3, (8, 3) is closed.
constexpr int32_t kUserX = 2, kUserY = 3;
// "Above" and "below" are y - 1 and y + 1 of kUserY = 3, so a user on (2, 3) has one of these lots
// on each side of his road cell.
constexpr int32_t kLotAboveY = 2, kLotBelowY = 4;

// Value handed out by every draw while BoardDraw is the random source; it stays the same until a
// test writes another one.
int gBoardDraw = 0;
int BoardDraw()
{
    return gBoardDraw;
}
// The generator's value that RandomBelow(n) turns into i.
int DrawFor(int i, int n)
{
    // Rounds i * 32767 / n up, so the draw does not fall just under the share that belongs to i.
    // DrawFor(3, 4) is (98301 + 3) / 4 = 24576, while 24575 would still be below three quarters of
    // 32767. DrawFor(0, n) is 0.
    return (i * 32767 + n - 1) / n;
}

// Holds a whole playable table: the board, the two packs the tools draw from, a screen with a
// canvas, the seats and the heroine. Tools reach these through globals, so SetUp points the
// globals at the objects and TearDown takes the pointers away before the objects go.
class ToolKindsBoard : public TestSupport::BoardFixture {
protected:
    // The order matters: the pack files must be on disk before Open reads them, the canvas is made
    // before it is added to the screen, and the seats get their brains before Run writes a choice
    // into one.
    void SetUp() override
    {
        DataBuilder::BoardFile board = Roads({
            "....#......",
            "....#......",
            "....#......",
            "###########",
            "....#......",
            "....#......",
            "....#......",
            "....#......",
            "....#......",
        });
        // Marks x = 0 to 3 in rows 2 and 4 as lots, eight in all. The tools for neighbouring lots
        // use those at x = 2; the downgrade test also needs (0, 2), (1, 2) and (3, 2).
        for (int32_t y : {kLotAboveY, kLotBelowY})
            for (int32_t x = 0; x < 4; ++x)
                board.At(x, y).siteCode = 100;
        // Closing (8, 3) also matters to its neighbour: a barrier is refused on (7, 3) although
        // that cell is open road.
        board.At(8, 3).flags |= TILE_CLOSED;
        // Both corners are the same cell, so each area covers a single road cell of column 4.
        board.setup.area[1] = MAPAREA{4, 5, 0, 4, 5, 0};
        board.setup.area[3] = MAPAREA{4, 6, 0, 4, 6, 0};
        // Three-frame animations for every tool sequence.
        std::vector<std::vector<uint8_t>> sequences(70, Sequence(3));
        TestSupport::WriteBytes(folders.Root() / "data" / "VynTools.dat", DataBuilder::BuildPack(sequences));
        // The pack is indexed by picture number, so it needs kCellSpritePicture + 1 entries for
        // that last index to exist.
        std::vector<std::vector<uint8_t>> pictures(kCellSpritePicture + 1, DataBuilder::SolidPicture(8, 8, 0x7C00));
        TestSupport::WriteBytes(folders.Root() / "data" / "Vynsprite1.dat", DataBuilder::BuildPack(pictures));
        Build(board);
        // No game timer runs here: a tool's sequence steps once a call.
        gFrameTicks = 0;
        gToolsPack = new ARCHIVEOBJ;
        ASSERT_EQ(gToolsPack->Open("VynTools.dat", 0, 0), 1);
        gSprite1Pack = new ARCHIVEOBJ;
        ASSERT_EQ(gSprite1Pack->Open("Vynsprite1.dat", 0, 0), 1);
        screen = std::make_unique<TestSupport::TestScreen>();
        gCanvas = CreateImage(640, 480, 0);
        gScreen->AddObject(1, gCanvas, 0);
        // The fixture keeps ownership of the players and gPlayers only borrows them. A brain is
        // made just where none exists, since Run stores its choices in user->query.
        for (int i = 0; i < kPlayerCount; ++i) {
            gPlayers[i] = players[static_cast<size_t>(i)].get();
            if (gPlayers[i]->query == nullptr)
                gPlayers[i]->CreateBrain();
        }
        heroine.reset(CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex));
        gHeroine = heroine.get();
        // Seat 0 starts between the two lots. Seat 1 is put on (6, 5), off the road, so that he
        // does not occupy a cell where a barrier is to stand.
        Stand(0, kUserX, kUserY);
        Stand(1, 6, 5);
    }
    void TearDown() override
    {
        // The random source and the money observer are global, so they are reset here, otherwise a
        // later test would draw fixed numbers or report to an observer that is gone.
        SetRandomSource(nullptr);
        SetMoneyObserver(nullptr, nullptr);
        // Iterates by reference to null the global entries themselves; the players are not deleted
        // here because the fixture owns them.
        for (PLAYEROBJ*& p : gPlayers)
            p = nullptr;
        gHeroine = nullptr;
        heroine.reset();
        screen.reset();
        // Goes through pointers to the globals, so each pack is both deleted and set back to null.
        for (ARCHIVEOBJ** pack : {&gToolsPack, &gSprite1Pack}) {
            delete *pack;
            *pack = nullptr;
        }
        // Freed only after the screen it was added to has been destroyed, so the screen never
        // holds a freed image.
        FreeImage(gCanvas);
        gCanvas = nullptr;
        BoardFixture::TearDown();
    }
    static void Stand(int seat, int32_t x, int32_t y)
    {
        // Adding a half puts the player in the middle of the cell: (2, 3) becomes (2.5, 3.5).
        const float pos[2] = {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        gPlayers[seat]->SetBoardPos(pos);
    }
    // The kind run to its end by seat 0 (a computer): the brain chose the
    // character choice and the cell; the frames it took.
    int Run(TOOLOBJ* tool, uint8_t choice = 1, int32_t x = 0, int32_t y = 0)
    {
        // The choices go into the brain before the tool starts, because the machine reads them on
        // its way and nobody answers a prompt. The cell matters to kind 22 only; the others leave
        // it at (0, 0).
        PLAYEROBJ* user = gPlayers[0];
        user->query->target = choice;
        user->query->targetX = x;
        user->query->targetY = y;
        tool->SetUser(user);
        tool->Start(TOOLSTART_USE);
        // No screen shows the intro's banner here: the run goes on from
        // the choice.
        tool->GetMachine()->Enter(TOOLSTATE_SELECT);
        int frames = 0;
        // Step returns nonzero when the tool has finished. A tool that never finishes stops the
        // loop at 2000, which is why callers expect fewer than 2000 frames: the cap itself means
        // failure.
        while (frames < 2000 && tool->Step() == 0) {
            // The board is animated and the screen presented between steps, as the tool's
            // sequences and sprites need frames to pass.
            gMap->Animate(0);
            gScreen->Present();
            ++frames;
        }
        return frames;
    }
    int RunAndDelete(uint32_t kind, uint8_t choice = 1)
    {
        // For kinds that leave nothing of themselves on the board. A barrier that was placed must
        // not go through here, since the map still holds it after the run and deletes it later.
        TOOLOBJ* tool = CreateTool(kind);
        const int frames = Run(tool, choice);
        tool->Delete(1);
        return frames;
    }
    // Fifteen levels of every house kind for the seat, on lots off the board.
    void EveryHouseKind(int seat, uint32_t onlyKind = 0, int levels = 15)
    {
        // Kinds run from 1 to 6, and onlyKind 0 stands for all of them. Each node keeps level 0
        // and counts for one level, so fifteen nodes make fifteen levels of a kind.
        for (uint32_t k = 1; k <= 6; ++k) {
            if (onlyKind != 0 && k != onlyKind)
                continue;
            for (int l = 0; l < levels; ++l) {
                MAPCELL cell{};
                cell.type = 12;
                cell.kinds[0] = k;
                // Each node gets its own cell off the board, for example kind 3 with l = 14 at
                // (103, 114), so no two collide and RemoveOwnedCell can find each by position. The
                // map itself is not changed.
                gPlayers[seat]->AppendOwnedCell(NewOwnedCell(100 + static_cast<int32_t>(k), 100 + l, cell));
            }
        }
    }
    // Counts the nonzero entries of the map's house slots. Composing a house takes one, so the
    // count shows whether razing it gave the slot back.
    static int SlotsTaken()
    {
        int n = 0;
        for (uint32_t i = 0; i < kHouseSlots; ++i)
            n += gMap->GetHouseSlots()[i] != 0 ? 1 : 0;
        return n;
    }

    std::unique_ptr<PLAYEROBJ> heroine;
    std::unique_ptr<TestSupport::TestScreen> screen;
};

TEST_P(ToolKindsBoard, CellToolsAskForALotBesideThatTheKindMayActOn)
{
    // One state of the lot at (2, 2) and the answer CanUse must give for each of the four kinds.
    // The ownerKinds column fills the user's list, which decides whether he may still build a
    // storey or take over a house of that kind.
    struct Case {
        const char* name;
        int owner;  // -1 nobody; -2 no lot at all
        uint32_t type, level, kind0;
        int ownerKinds;  // house kind the user holds 15 levels of (7: all six)
        // Indexed by kind - 16, so {1, 0, 1, 1} means kinds 16, 18 and 19 can be used and 17
        // cannot.
        int expected[4];  // kinds 16, 17, 18, 19
    } const cases[] = {
        {"no lot beside", -2, 0, 0, 0, 0, {0, 0, 0, 0}},
        {"a lot of nobody's", -1, 7, 0, 0, 0, {0, 0, 0, 0}},
        {"his own plot", 0, 7, 0, 0, 0, {1, 0, 1, 1}},
        {"his own plot at its top level", 0, 7, 2, 0, 0, {1, 0, 0, 1}},
        {"his own house lot, level 1", 0, 12, 1, 3, 0, {1, 0, 1, 1}},
        {"his own house lot, every house kind full", 0, 12, 0, 3, 7, {1, 0, 0, 1}},
        {"another's plot", 1, 9, 1, 0, 0, {0, 1, 0, 1}},
        {"another's house lot", 1, 12, 0, 3, 0, {0, 1, 0, 1}},
        {"another's house lot of a kind he holds 15 of", 1, 12, 0, 3, 3, {0, 0, 0, 1}},
        {"another's house lot of a kind he holds 15 of, not that one", 1, 12, 0, 3, 4, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For "no lot at all" the user moves to (6, 3), a road cell without lots beside it; every
        // other case puts him back between the lots.
        Stand(0, c.owner == -2 ? 6 : kUserX, kUserY);
        // A lot with an owner must be in both the cell and the owner's list. For nobody's lot only
        // the cell's type is written, so there is no node to match it.
        if (c.owner >= 0)
            Lot(static_cast<uint32_t>(c.owner), kUserX, kLotAboveY, c.type, c.level, c.kind0);
        else
            gMap->GetCell(kUserX, kLotAboveY)->type = c.type;
        if (c.ownerKinds == 7)
            EveryHouseKind(0);
        else if (c.ownerKinds != 0)
            EveryHouseKind(0, static_cast<uint32_t>(c.ownerKinds));
        // CanUse only asks and the tool is never run, so all four kinds see the same board.
        for (uint32_t kind = 16; kind <= 19; ++kind) {
            TOOLOBJ* tool = CreateTool(kind);
            EXPECT_EQ(tool->CanUse(gPlayers[0]), c.expected[kind - 16]) << kind;
            tool->Delete(1);
        }
        // Removing the head until the list is empty takes off the lot and the extra house nodes
        // alike. Without this and ClearLot, one case's levels would count in the next.
        for (PLAYEROBJ* p : gPlayers)
            while (p->GetOwnedCells()->head != nullptr) {
                auto* node = static_cast<OWNEDCELL*>(p->GetOwnedCells()->head);
                p->RemoveOwnedCell(node->x, node->y);
            }
        ClearLot(*gMap->GetCell(kUserX, kLotAboveY));
    }
}

TEST_P(ToolKindsBoard, CellToolsActOnTheFirstSiteInTheOrderAboveBelowLeftRight)
{
    // Lots on both sides of the user: y - 1 comes first.
    Lot(1, kUserX, kLotAboveY, 7);
    Lot(1, kUserX, kLotBelowY, 8);
    TOOLOBJ* tool = CreateTool(19);
    Run(tool);
    // The site is read after the run but before Delete, while the tool still remembers which lot
    // it acted on. Index 1 is the y.
    EXPECT_EQ(static_cast<TOOLCELLOBJ*>(tool)->GetSite()[1], kLotAboveY);
    tool->Delete(1);
    EXPECT_EQ(gMap->GetCell(kUserX, kLotAboveY)->owner, nullptr);
    EXPECT_EQ(gMap->GetCell(kUserX, kLotBelowY)->owner, players[1].get());
    // The bare lot above is still the site beside him: the lot below is
    // out of reach.
    tool = CreateTool(19);
    EXPECT_EQ(tool->CanUse(gPlayers[0]), 0);
    tool->Delete(1);
    // From (2, 5) the lot at y - 1 is the one below the road.
    Stand(0, kUserX, kLotBelowY + 1);
    tool = CreateTool(19);
    EXPECT_EQ(tool->CanUse(gPlayers[0]), 1);
    Run(tool);
    EXPECT_EQ(static_cast<TOOLCELLOBJ*>(tool)->GetSite()[1], kLotBelowY);
    tool->Delete(1);
    EXPECT_EQ(gMap->GetCell(kUserX, kLotBelowY)->owner, nullptr);
}

TEST_P(ToolKindsBoard, KindSixteenClearsTheOwnLotAndGivesItsHouseSlotBack)
{
    MAPCELL& cell = Lot(0, kUserX, kLotAboveY, 12, 1, 2, 3);
    // The composed picture is stored in the cell as well as on the tile, because freeing the house
    // slot depends on the cell still knowing its house.
    cell.picture = static_cast<int32_t>(gMap->ComposeHouse(kUserX, kLotAboveY, players[0].get(), 0));
    gMap->SetBuilding(cell.picture, kUserX, kLotAboveY);
    ASSERT_EQ(SlotsTaken(), 1);
    EXPECT_LT(RunAndDelete(16), 2000);
    EXPECT_EQ(SlotsTaken(), 0) << "the slot is freed before the cell forgets its house";
    EXPECT_EQ(cell.owner, nullptr);
    EXPECT_EQ(cell.type, 0u);
    EXPECT_EQ(cell.level, 0u);
    EXPECT_EQ(cell.kinds[0] + cell.kinds[1] + cell.kinds[2], 0u);
    // No building is written as -1, in the cell and in the tile tag alike, not as 0.
    EXPECT_EQ(cell.picture, -1);
    EXPECT_EQ(gMap->GetTileTag(kUserX, kLotAboveY), -1);
    // The owner's list must follow the cell: a node left behind would name a lot he no longer has.
    EXPECT_EQ(players[0]->FindOwnedCell(kUserX, kLotAboveY), nullptr);
}

TEST_P(ToolKindsBoard, KindSeventeenTakesTheLotOverWithTheUsersPicture)
{
    // The extra column is the offset from the user's piece picture. Type 7 at level 1 expects 3
    // and type 8 at level 0 expects 1, while type 10 expects 1 even at level 2, so there the level
    // does not move the picture.
    struct Case {
        const char* name;
        uint32_t type, level;
        int32_t extra;  // on the user's piece picture for the type
    } const cases[] = {
        {"a level-1 building of type 7, its road at y + 1", 7, 1, 3},
        {"a level-0 building of type 8", 8, 0, 1},
        {"a building of type 10 at level 2", 10, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lot(1, kUserX, kLotAboveY, c.type, c.level);
        EXPECT_LT(RunAndDelete(17), 2000);
        const MAPCELL& cell = *gMap->GetCell(kUserX, kLotAboveY);
        // Piece numbers are the type less 6: types 7, 8 and 10 use pieces 1, 2 and 4. The picture
        // is the new owner's, so the old owner's look must not stay on the lot.
        const auto picture = static_cast<int32_t>(players[0]->GetPieceImage(c.type - 6)) + c.extra;
        EXPECT_EQ(cell.owner, players[0].get());
        EXPECT_EQ(cell.picture, picture);
        EXPECT_EQ(cell.level, c.level);
        EXPECT_EQ(gMap->GetTileTag(kUserX, kLotAboveY), picture);
        EXPECT_EQ(players[1]->FindOwnedCell(kUserX, kLotAboveY), nullptr);
        // The owned node repeats the cell's picture, type and level. A takeover has to carry all
        // three over, or the list and the board would disagree.
        const OWNEDCELL* node = players[0]->FindOwnedCell(kUserX, kLotAboveY);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->image, picture);
        EXPECT_EQ(node->type, c.type);
        EXPECT_EQ(node->level, c.level);
        // Node and cell are both cleared, so the next case's Lot starts from bare ground on the
        // same cell.
        players[0]->RemoveOwnedCell(kUserX, kLotAboveY);
        ClearLot(*gMap->GetCell(kUserX, kLotAboveY));
    }
    // A house lot is taken with its storeys.
    Lot(1, kUserX, kLotAboveY, 12, 0, 4);
    EXPECT_LT(RunAndDelete(17), 2000);
    EXPECT_EQ(gMap->GetCell(kUserX, kLotAboveY)->owner, players[0].get());
    // A house does not follow the type less 6 rule: this one, of kind 4, is expected on piece 9
    // plus 1, not on piece 12 - 6 = 6.
    EXPECT_EQ(gMap->GetCell(kUserX, kLotAboveY)->picture, static_cast<int32_t>(players[0]->GetPieceImage(9)) + 1);
    EXPECT_EQ(players[1]->GetOwnedCells()->count, 0);
}

TEST_P(ToolKindsBoard, KindEighteenLeavesTheLotAndNineteenRazesAnyones)
{
    MAPCELL& own = Lot(0, kUserX, kLotAboveY, 7, 1);
    // A copy by value, since own refers to the live cell and would change along with the board.
    const MAPCELL before = own;
    EXPECT_LT(RunAndDelete(18), 2000);
    EXPECT_EQ(own.owner, before.owner);
    EXPECT_EQ(own.level, before.level);
    EXPECT_EQ(own.picture, before.picture);
    EXPECT_NE(players[0]->FindOwnedCell(kUserX, kLotAboveY), nullptr);
    // Kind 19 razes the user's own lot as readily as another's house.
    EXPECT_LT(RunAndDelete(19), 2000);
    EXPECT_EQ(own.owner, nullptr);
    EXPECT_EQ(players[0]->FindOwnedCell(kUserX, kLotAboveY), nullptr);
    // Refers to the same cell as own, which kind 19 has just razed and which now gets a two-kind
    // house of seat 1.
    MAPCELL& house = Lot(1, kUserX, kLotAboveY, 12, 1, 2, 5);
    house.picture = static_cast<int32_t>(gMap->ComposeHouse(kUserX, kLotAboveY, players[1].get(), 0));
    gMap->SetBuilding(house.picture, kUserX, kLotAboveY);
    ASSERT_EQ(SlotsTaken(), 1);
    EXPECT_LT(RunAndDelete(19), 2000);
    EXPECT_EQ(SlotsTaken(), 0);
    EXPECT_EQ(house.owner, nullptr);
    EXPECT_EQ(house.type, 0u);
    EXPECT_EQ(house.picture, -1);
    EXPECT_EQ(gMap->GetTileTag(kUserX, kLotAboveY), -1);
    EXPECT_EQ(players[1]->GetOwnedCells()->count, 0);
}

TEST_P(ToolKindsBoard, TheBarrierStandsOnAFreeStraightRoadAwayFromAreasAndOtherBarriers)
{
    // Never run; it only serves as a pointer to put in a cell's slots so that the cell counts as
    // taken.
    TOOLOBJ* neighbour = CreateTool(22);
    // Refusals depend on the neighbours along the road as well as on the cell: (1, 3) fails beside
    // the road's end, (7, 3) beside the closed cell and (4, 7) beside area 3. The prepare step, if
    // there is one, occupies a cell first.
    struct Case {
        const char* name;
        int32_t x, y;
        int expected;
        void (*prepare)(TOOLOBJ* neighbour);
    } const cases[] = {
        {"a road straight along x", 2, 3, 1, nullptr},
        {"a road straight along y", 4, 2, 1, nullptr},
        {"the crossing", 4, 3, 1, nullptr},
        {"the road's end", 0, 3, 0, nullptr},
        {"a road cell next to the end", 1, 3, 0, nullptr},
        {"no road", 5, 5, 0, nullptr},
        {"a closed road", 8, 3, 0, nullptr},
        {"beside the closed road", 7, 3, 0, nullptr},
        {"inside area 1", 4, 5, 0, nullptr},
        {"inside area 3", 4, 6, 0, nullptr},
        {"beside area 3, the road straight on", 4, 7, 0, nullptr},
        {"off the board", 40, 3, 0, nullptr},
        {"a barrier beside on the axis", 2, 3, 0,
         [](TOOLOBJ* n) { gMap->GetCellItems(3, 3)->tools[0] = n; }},
        {"the crossing with a barrier beside along x: along y still", 4, 3, 1,
         [](TOOLOBJ* n) { gMap->GetCellItems(5, 3)->tools[0] = n; }},
        {"the crossing with barriers on both axes", 4, 3, 0,
         [](TOOLOBJ* n) {
             // A crossing offers two axes and one free axis is enough. Here (5, 3) blocks the one
             // along x and (4, 2) the one along y, so none is left.
             gMap->GetCellItems(5, 3)->tools[0] = n;
             gMap->GetCellItems(4, 2)->tools[0] = n;
         }},
        {"a tool on the cell", 2, 3, 0, [](TOOLOBJ* n) { gMap->GetCellItems(2, 3)->tools[0] = n; }},
        {"a road item", 2, 3, 0,
         [](TOOLOBJ* n) { gMap->GetCellItems(2, 3)->roadItem = reinterpret_cast<ROADITEMOBJ*>(n); }},
        {"a road mark", 2, 3, 0,
         [](TOOLOBJ* n) { gMap->GetCellItems(2, 3)->roadMark = reinterpret_cast<ROADMARKOBJ*>(n); }},
        {"somebody standing there", 2, 3, 0,
         [](TOOLOBJ*) { gMap->GetCellItems(2, 3)->occupants[2] = gPlayers[2]; }},
    };
    TOOLOBJ* tool = CreateTool(22);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare != nullptr)
            c.prepare(neighbour);
        EXPECT_EQ(tool->CanPlaceAt(c.x, c.y), c.expected);
        // The callback form must give the same answer as the method, with the tool passed along as
        // its last argument.
        EXPECT_EQ(ToolCanPlaceAtCallback(c.x, c.y, tool), c.expected);
        // Wipes the items of all 11 by 9 cells, so no case sees another's blockers and no cell
        // still points at neighbour when it is deleted.
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 11; ++x)
                *gMap->GetCellItems(x, y) = MAPCELLITEMS{};
    }
    EXPECT_EQ(ToolCanPlaceAtCallback(2, 3, nullptr), 0);
    tool->Delete(1);
    neighbour->Delete(1);
}

TEST_P(ToolKindsBoard, TheBarrierTakesTheRoadsAxisAndTheCellsFirstSlot)
{
    // On a straight road the draw is chosen against the axis: at (2, 3) draw 0 would mean axis 0
    // but 1 is expected, and at (4, 4) draw 3 would mean axis 1 but 0 is expected. Only at the
    // crossing does the draw decide, with 0 and 1 giving axis 0, 2 and 3 giving axis 1.
    struct Case {
        const char* name;
        int32_t x, y;
        int draw;
        uint32_t axis;
    } const cases[] = {
        {"along x: direction 2 or 3, sequence 6", 2, 3, 0, 1},
        {"along y: direction 0 or 1, sequence 5", 4, 4, 3, 0},
        {"the crossing takes the drawn direction: 1", 4, 3, 1, 0},
        {"the crossing takes the drawn direction: 2", 4, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBoardDraw = DrawFor(c.draw, 4);
        SetRandomSource(BoardDraw);
        auto* tool = static_cast<TOOLPLACE22OBJ*>(CreateTool(22));
        EXPECT_LT(Run(tool, 0, c.x, c.y), 2000);
        EXPECT_EQ(gMap->GetCellItems(c.x, c.y)->tools[0], tool);
        EXPECT_TRUE(gMap->HasPlacedTool(tool));
        // Place data holds x at 0, y at 1 and the axis at 3.
        EXPECT_EQ(tool->GetPlaceData()[0], static_cast<uint32_t>(c.x));
        EXPECT_EQ(tool->GetPlaceData()[1], static_cast<uint32_t>(c.y));
        EXPECT_EQ(tool->GetPlaceData()[3], c.axis);
        ASSERT_NE(tool->GetBarrier(), nullptr);
        EXPECT_EQ(gMap->HasSprite(tool->GetBarrier()), 1);
        EXPECT_EQ(tool->GetTurnsLeft(), 6u);
        // The map owns it now; it goes with the purges.
        for (int purge = 0; purge < 6; ++purge)
            gMap->PurgePlacedTools();
        EXPECT_EQ(gMap->GetCellItems(c.x, c.y)->tools[0], nullptr);
        EXPECT_EQ(gMap->GetPlacedTools().count, 0);
        EXPECT_EQ(gMap->GetSprites().count, 0);
    }
}

TEST_P(ToolKindsBoard, TheBarrierLastsSixPurgesAndAnExpiryTakesItOff)
{
    auto* tool = static_cast<TOOLPLACE22OBJ*>(CreateTool(22));
    Run(tool, 0, 2, 3);
    // The count goes from 6 to 1 over these five purges and the barrier stays in its slot all the
    // while; a sixth would remove it.
    for (int purge = 1; purge <= 5; ++purge) {
        gMap->PurgePlacedTools();
        EXPECT_EQ(gMap->GetCellItems(2, 3)->tools[0], tool) << purge;
        EXPECT_EQ(tool->GetTurnsLeft(), static_cast<uint32_t>(6 - purge));
    }
    // A walker running into it stops it as the walk does: off the list,
    // run in expiry (stepped as its run steps it) and deleted.
    gMap->RemovePlacedTool(tool);
    tool->Start(TOOLSTART_EXPIRE);
    int steps = 0;
    while (steps < 100 && tool->Step() == 0) {
        gMap->Animate(0);
        ++steps;
    }
    EXPECT_LT(steps, 100);
    EXPECT_EQ(gMap->GetCellItems(2, 3)->tools[0], nullptr) << "the expiry clears its slot";
    tool->Delete(1);
    EXPECT_EQ(gMap->GetSprites().count, 0);
    EXPECT_EQ(gMap->GetPlacedTools().count, 0);
}

TEST_P(ToolKindsBoard, AComputersCellThatTakesNoBarrierPlacesNothing)
{
    // In turn: no road, a closed road, area 1, and two cells off the board, one of them with
    // negative coordinates.
    const int32_t cells[][2] = {{5, 5}, {8, 3}, {4, 5}, {40, 3}, {-1, -1}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell[0]);
        auto* tool = static_cast<TOOLPLACE22OBJ*>(CreateTool(22));
        EXPECT_LT(Run(tool, 0, cell[0], cell[1]), 2000);
        EXPECT_EQ(tool->GetBarrier(), nullptr);
        EXPECT_FALSE(gMap->HasPlacedTool(tool));
        // Since nothing was placed, the map never took the tool over and the test must delete it.
        tool->Delete(1);
    }
    EXPECT_EQ(gMap->GetSprites().count, 0);
}

TEST_P(ToolKindsBoard, ABarriersRecordComesBackOnItsCellAndABadOneIsRefused)
{
    auto* tool = static_cast<TOOLPLACE22OBJ*>(CreateTool(22));
    Run(tool, 0, 4, 4);
    // One purge brings the turns to 5, so the record has to carry the current count and not the
    // starting 6.
    gMap->PurgePlacedTools();
    const TOOLRECORD record = tool->Save();
    EXPECT_EQ(GetU32(record.data() + kToolRecordPlace), 4u);
    EXPECT_EQ(GetU32(record.data() + kToolRecordPlace + 4), 4u);
    EXPECT_EQ(GetU32(record.data() + kToolRecordPlaceState), 0u);
    EXPECT_EQ(GetU32(record.data() + kToolRecordTurns), 5u);
    std::string error;
    ASSERT_TRUE(CanLoadToolRecord(record.data(), error)) << error;
    EXPECT_TRUE(CanLoadPlacedToolRecord(record.data(), 4, 4, error)) << error;
    // Builds a second tool while the first still stands, so for a while the board has two barrier
    // sprites. Deleting the copy must leave exactly one.
    auto* back = static_cast<TOOLPLACE22OBJ*>(ToolFromRecord(record.data()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Save(), record);
    ASSERT_NE(back->GetBarrier(), nullptr);
    EXPECT_EQ(gMap->HasSprite(back->GetBarrier()), 1);
    int32_t cell[3] = {};
    back->GetBarrier()->GetCell(cell);
    EXPECT_EQ(cell[0], 4);
    EXPECT_EQ(cell[1], 4);
    // Deleted, it takes its barrier off the board.
    back->Delete(1);
    EXPECT_EQ(gMap->GetSprites().count, 1);

    TOOLRECORD axis = record;
    // The axis is 0 or 1, so 2 is the first value to be refused, and the message has to name the
    // axis.
    PutU32(axis.data() + kToolRecordPlaceState, 2);
    EXPECT_FALSE(CanLoadToolRecord(axis.data(), error));
    EXPECT_NE(error.find("axis"), std::string::npos);
    // A record names its own cell, here (4, 4), and is refused if either coordinate differs from
    // the cell it is loaded for.
    EXPECT_FALSE(CanLoadPlacedToolRecord(record.data(), 4, 5, error));
    EXPECT_FALSE(CanLoadPlacedToolRecord(record.data(), 3, 4, error));
    // Other kinds say nothing of cells, and are never placed.
    TOOLRECORD other = record;
    PutU32(other.data() + kToolRecordKind, 16);
    PutU32(other.data() + kToolRecordPlaceState, 7);
    EXPECT_TRUE(CanLoadToolRecord(other.data(), error));
    EXPECT_FALSE(CanLoadPlacedToolRecord(other.data(), 4, 4, error));
    EXPECT_NE(error.find("a tool of kind 16 is never placed on the board"), std::string::npos) << error;
    // The map's piece refuses a barrier standing on another cell.
    MAPSAVECONTENT content;
    MAPSAVETOOL placed;
    placed.x = 4, placed.y = 5;
    std::copy(record.begin(), record.end(), placed.record.begin());
    content.tools.push_back(placed);
    const MAPTOOLFACTORY factory = PlacedToolRecords();
    EXPECT_FALSE(CanLoadMapPiece(content, &factory, error));
    // Changes the element inside the list, since push_back stored a copy and writing to placed
    // would no longer reach it.
    content.tools[0].y = 4;
    EXPECT_TRUE(CanLoadMapPiece(content, &factory, error)) << error;
}

TEST_P(ToolKindsBoard, EveryKindsRecordComesBackWithItsOwnState)
{
    for (uint32_t kind : {16u, 17u, 18u, 19u, 24u, 25u, 26u, 27u, 28u}) {
        SCOPED_TRACE(kind);
        TOOLOBJ* tool = CreateTool(kind);
        // Seat 2 and the heroine are chosen as user and target so that both references are set to
        // someone definite and have to survive the record.
        tool->SetUser(gPlayers[2]);
        tool->SetTarget(gHeroine);
        const TOOLRECORD record = tool->Save();
        TOOLOBJ* back = ToolFromRecord(record.data());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetKind(), kind);
        EXPECT_EQ(back->GetUser(), gPlayers[2]);
        EXPECT_EQ(back->GetTarget(), gHeroine);
        EXPECT_EQ(back->Save(), record);
        back->Delete(1);
        tool->Delete(1);
    }
}

// Collects the money events of one run. Record is static and gets the collector back through the
// pointer given to SetMoneyObserver.
struct FLOWS {
    std::vector<MONEYEVENT> events;
    static void Record(const MONEYEVENT& e, void* self) { static_cast<FLOWS*>(self)->events.push_back(e); }
};

TEST_P(ToolKindsBoard, KindTwentyFiveEvensTheAffectionsAndHalvesTheUsersMoney)
{
    // The mean of the two affections is rounded down: (7 + 4) / 2 is 5 and (0 + 999) / 2 is 499.
    struct Case {
        uint32_t a, b, mean;
    } const cases[] = {{7, 4, 5}, {0, 999, 499}, {300, 300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        gHeroine->affection[0] = static_cast<int32_t>(c.a);
        gHeroine->affection[1] = static_cast<int32_t>(c.b);
        // Seat 2 is neither user nor target, so his 123 must come through untouched.
        gHeroine->affection[2] = 123;
        gPlayers[0]->cash = 1000.0f, gPlayers[0]->bank = 500.0f;
        gPlayers[1]->cash = 80.0f, gPlayers[1]->bank = 70.0f;
        FLOWS flows;
        SetMoneyObserver(FLOWS::Record, &flows);
        EXPECT_LT(RunAndDelete(25, 1), 2000);
        // The observer is removed before flows goes out of scope at the end of the case, since it
        // holds a pointer to it.
        SetMoneyObserver(nullptr, nullptr);
        EXPECT_EQ(gHeroine->GetAffection(0), static_cast<int32_t>(c.mean));
        EXPECT_EQ(gHeroine->GetAffection(1), static_cast<int32_t>(c.mean));
        EXPECT_EQ(gHeroine->GetAffection(2), 123);
        EXPECT_EQ(gPlayers[0]->cash, 500.0f);
        EXPECT_EQ(gPlayers[0]->bank, 250.0f);
        EXPECT_EQ(gPlayers[1]->cash, 80.0f);
        EXPECT_EQ(gPlayers[1]->bank, 70.0f);
        // The half leaves the game as pay-outs.
        double out = 0.0;
        // Pay-outs are negative, -500 of cash and -250 of bank, which makes -750. An event of
        // another flow may shift money between the two accounts but not change their sum.
        for (const MONEYEVENT& e : flows.events) {
            if (e.flow == MONEYFLOW::PayOut) {
                EXPECT_EQ(e.character, gPlayers[0]);
                out += e.cash + e.bank;
            } else {
                EXPECT_EQ(e.cash + e.bank, 0.0);
            }
        }
        EXPECT_EQ(out, -750.0);
    }
}

TEST_P(ToolKindsBoard, KindTwentySixBringsBothCashesToTheirMeanAsATransfer)
{
    // Half sums that a float holds exactly, so they can be compared directly: (1000 + 301) / 2 is
    // 650.5. The last case starts in debt, where (-200 + 100) / 2 is -50.
    struct Case {
        float user, target, mean;
    } const cases[] = {{1000.0f, 301.0f, 650.5f}, {301.0f, 1000.0f, 650.5f}, {-200.0f, 100.0f, -50.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        gPlayers[0]->cash = c.user, gPlayers[0]->bank = 11.0f;
        gPlayers[3]->cash = c.target, gPlayers[3]->bank = 22.0f;
        FLOWS flows;
        SetMoneyObserver(FLOWS::Record, &flows);
        EXPECT_LT(RunAndDelete(26, 3), 2000);
        SetMoneyObserver(nullptr, nullptr);
        EXPECT_EQ(gPlayers[0]->cash, c.mean);
        EXPECT_EQ(gPlayers[3]->cash, c.mean);
        EXPECT_EQ(gPlayers[0]->bank, 11.0f);
        EXPECT_EQ(gPlayers[3]->bank, 22.0f);
        double total = 0.0;
        for (const MONEYEVENT& e : flows.events) {
            if (e.cash != 0.0) {
                EXPECT_EQ(e.flow, MONEYFLOW::Transfer);
            }
            total += e.cash;
        }
        // What one side gives the other receives, 349.5 each way in the first two cases, so no
        // money is made or lost.
        EXPECT_EQ(total, 0.0);
    }
}

TEST_P(ToolKindsBoard, TheMoneyToolsAndTheDowngradeWantAnotherPlayerInPlay)
{
    for (uint32_t kind : {25u, 26u, 28u}) {
        SCOPED_TRACE(kind);
        TOOLOBJ* tool = CreateTool(kind);
        tool->SetUser(gPlayers[0]);
        EXPECT_EQ(tool->CanUse(gPlayers[0]), 1);
        EXPECT_EQ(tool->IsValidTarget(gPlayers[0]), 0);
        EXPECT_EQ(tool->IsValidTarget(gHeroine), 0);
        EXPECT_EQ(tool->IsValidTarget(gPlayers[2]), 1);
        // With every other seat out of play no valid target remains, and CanUse must already say
        // so before anything is chosen.
        for (int seat = 1; seat < kPlayerCount; ++seat)
            gPlayers[seat]->SetFlags(PSF_INACTIVE);
        EXPECT_EQ(tool->CanUse(gPlayers[0]), 0);
        for (int seat = 1; seat < kPlayerCount; ++seat)
            gPlayers[seat]->ClearFlags(PSF_INACTIVE);
        // A brain's choice the tool cannot be aimed at ends the run.
        gPlayers[0]->cash = 1000.0f;
        tool->Delete(1);
        // Choice 0 is the user himself, whom these kinds refuse as a target. The run must still
        // come to an end, and his cash must not move.
        EXPECT_LT(RunAndDelete(kind, 0), 2000);
        EXPECT_EQ(gPlayers[0]->cash, 1000.0f);
    }
}

TEST_P(ToolKindsBoard, KindTwentyEightTakesTheTopLevelOffEachOfTheTargetsLots)
{
    // Levels count from 0, so the lot at level 2 drops to 1, while the one at level 0 has only a
    // single level and becomes bare. Seat 2 is left with one of his two lots.
    Lot(2, 0, 2, 7, 2);
    Lot(2, 1, 2, 9, 0);
    Lot(0, 3, 2, 7, 1);
    EXPECT_LT(RunAndDelete(28, 2), 2000);
    EXPECT_EQ(gMap->GetCell(0, 2)->level, 1u);
    EXPECT_EQ(gMap->GetCell(1, 2)->owner, nullptr) << "a single level goes whole";
    EXPECT_EQ(gMap->GetCell(3, 2)->level, 1u) << "the user's own lots stay";
    EXPECT_EQ(players[2]->GetOwnedCells()->count, 1);
}

// Needs no board, as TurnCalendarBack works on the date passed to it and not on gCalendar.
TEST(ToolKindsCalendar, AMonthBackKeepsTheDayWithinTheMonthAndGivesItsDays)
{
    // The added days are 31 in these cases, plus the days cut off when the month before is
    // February: 31 March 2001 goes to the 28th and adds 31 + 3 = 34. From 31 May to 30 April the
    // table expects plain 31.
    struct Case {
        const char* name;
        int32_t day, month, year;
        int32_t newDay, newMonth, newYear, added;
    } const cases[] = {
        {"15 January", 15, 1, 2001, 15, 12, 2000, 31},
        {"31 March", 31, 3, 2001, 28, 2, 2001, 34},
        {"30 March of a leap year", 30, 3, 2004, 29, 2, 2004, 32},
        {"29 March of a leap year", 29, 3, 2004, 29, 2, 2004, 31},
        {"31 May", 31, 5, 2001, 30, 4, 2001, 31},
        {"1 December", 1, 12, 2001, 1, 11, 2001, 31},
        {"31 August", 31, 8, 2001, 31, 7, 2001, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CALENDAR starts with the month and then the day, while the table lists the day first.
        // The last value, 40, is daysLeft.
        CALENDAR date{c.month, c.day, c.year, 3, 1, 17, 2, 20, 40};
        TurnCalendarBack(date);
        EXPECT_EQ(date.day, c.newDay);
        EXPECT_EQ(date.month, c.newMonth);
        EXPECT_EQ(date.year, c.newYear);
        EXPECT_EQ(date.daysLeft, 40 + c.added);
        // Nothing else moves.
        EXPECT_EQ(date.weekday, 3);
        EXPECT_EQ(date.roundOfDay, 1);
        EXPECT_EQ(date.roundsPlayed, 17);
        EXPECT_EQ(date.weeks, 2);
        EXPECT_EQ(date.daysElapsed, 20);
    }
}

TEST_P(ToolKindsBoard, KindTwentySevenTurnsTheCalendarBackAndNeverAnswersItself)
{
    // gCalendar is global, so it is put back at the end for the tests that follow.
    const CALENDAR saved = gCalendar;
    // Run passes its default choice 1 every time, yet draws 4 and 2 expect the heroine and seat 2:
    // the target comes from the draw, not from the brain.
    struct Case {
        int draw;
        PLAYEROBJ* expected;
    } const cases[] = {{0, gPlayers[1]}, {4, gHeroine}, {2, gPlayers[2]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        gCalendar = CALENDAR{3, 31, 2001, 0, 0, 0, 0, 0, 10};
        // Seat 0 is the user: a generator stuck on him gives the next one.
        gBoardDraw = DrawFor(c.draw, kCharacterCount);
        SetRandomSource(BoardDraw);
        TOOLOBJ* tool = CreateTool(27);
        EXPECT_EQ(tool->CanUse(gPlayers[0]), 1);
        EXPECT_LT(Run(tool), 2000);
        EXPECT_EQ(tool->GetTarget(), c.expected);
        EXPECT_NE(tool->GetTarget(), gPlayers[0]);
        tool->Delete(1);
        EXPECT_EQ(gCalendar.month, 2);
        EXPECT_EQ(gCalendar.day, 28);
        // The 10 days left grow by the 34 that 31 March gives, which makes 44.
        EXPECT_EQ(gCalendar.daysLeft, 44);
    }
    gCalendar = saved;
}

TEST_P(ToolKindsBoard, KindTwentyFourPutsTheHeroineInABadMood)
{
    gHeroine->SetMood(0);
    TOOLOBJ* tool = CreateTool(24);
    EXPECT_EQ(tool->CanUse(gPlayers[0]), 1);
    EXPECT_EQ(tool->IsValidTarget(gPlayers[1]), 0);
    EXPECT_EQ(tool->IsValidTarget(gHeroine), 1);
    tool->Delete(1);
    RunAndDelete(24, 1);
    EXPECT_EQ(gHeroine->mood, 0u) << "a brain's choice of a seat does nothing";
    // Choice 4 is the heroine, the one target this kind accepts.
    RunAndDelete(24, 4);
    EXPECT_EQ(gHeroine->mood, 2u);
}

INSTANTIATE_TEST_SUITE_P(Rgb565, ToolKindsBoard, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace ToolKindsBoardTest
