// The walk on small boards: the road items the heroine drops by her mood
// and where she may drop them, the pop-ups of an own type-7 lot and of the
// type-12 lots passed (stacked by level), the meetings of a whole walk in
// slot order with the heroine's ties, and a small figure's half steps.
#include <gtest/gtest.h>

#include <memory>

#include "Map/RoadItems.h"
#include "Panels/DigitCounter.h"
#include "Players/TurnFixture.h"
#include "Support/FakeTools.h"

namespace {

class TurnRoadTest : public TestSupport::TurnFixture {
protected:
    // The map's sprites on the cell: floating texts and the others.
    struct ONCELL {
        std::vector<FLOATTEXTOBJ*> texts;
        std::vector<MAPSPRITEOBJ*> sparkles;
    };
    static ONCELL SpritesOn(int32_t x, int32_t y)
    {
        ONCELL out;
        for (LISTNODE* node = gMap->GetSprites().head; node != nullptr; node = node->next) {
            auto* sprite = static_cast<MAPSPRITEOBJ*>(static_cast<SPRITEOBJ*>(node));
            int32_t cell[3];
            sprite->GetCell(cell);
            if (cell[0] != x || cell[1] != y)
                continue;
            if (auto* text = dynamic_cast<FLOATTEXTOBJ*>(sprite))
                out.texts.push_back(text);
            else
                out.sparkles.push_back(sprite);
        }
        return out;
    }
    // Whether the floating text shows text in the glyph set.
    bool Shows(FLOATTEXTOBJ* popUp, const char* text, int32_t glyphSet)
    {
        FLOATTEXTOBJ want(gFontsPack, text, gCanvas, 0, glyphSet, 0);
        IMAGE* a = popUp->GetTextPicture();
        IMAGE* b = want.GetTextPicture();
        return a != nullptr && b != nullptr && a->width == b->width && a->height == b->height &&
               Pixels(a) == Pixels(b);
    }
    static void Settle()
    {
        for (int i = 0; i < 500 && gMap->GetBusy() != 0; ++i)
            gMap->Animate(0);
    }
};

TEST_F(TurnRoadTest, TheHeroineDropsRoadItemsByHerMood)
{
    struct DROPCASE {
        uint32_t mood;
        int32_t r;     // RandomUpTo(100)
        int32_t kind;  // -1 none
    };
    const DROPCASE cases[] = {
        {0, 69, -1}, {0, 70, 0}, {0, 89, 0}, {0, 90, 1}, {0, 99, 1},
        {1, 64, -1}, {1, 65, 0}, {1, 94, 0}, {1, 95, 1}, {1, 99, 1},
        {2, 69, -1}, {2, 70, 0}, {2, 84, 0}, {2, 85, 1}, {2, 99, 1},
        {3, 99, -1}, {3, 75, -1},
    };
    ASSERT_NO_FATAL_FAILURE(Board({
        "......",
        ".####.",
        "......",
    }));
    PLAYEROBJ* heroine = Placed(4, 1, 1, 3);
    for (const DROPCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.mood) + " draws " + std::to_string(c.r));
        DrawAlways(DrawGiving(100, c.r, true));
        heroine->mood = c.mood;
        heroine->DropRoadItem(2, 1, gMap->GetCellItems(2, 1));
        const ROADITEMOBJ* item = gMap->GetCellItems(2, 1)->roadItem;
        EXPECT_EQ(item != nullptr, c.kind >= 0);
        if (item != nullptr) {
            EXPECT_EQ(static_cast<int32_t>(item->GetKind()), c.kind);
        }
        gMap->RemoveRoadItem(2, 1);
    }
}

TEST_F(TurnRoadTest, NothingIsDroppedWhereACellHoldsSomethingOrOffTheRoad)
{
    ASSERT_NO_FATAL_FAILURE(Board({
        "......",
        ".####s",
        "......",
    }));
    PLAYEROBJ* heroine = Placed(4, 1, 1, 3);
    heroine->mood = 0;
    DrawAlways(DrawGiving(100, 99, true));
    // An item there already stays the only one.
    ASSERT_EQ(gMap->PlaceRoadItem(2, 1, 0), 1);
    heroine->DropRoadItem(2, 1, gMap->GetCellItems(2, 1));
    EXPECT_EQ(gMap->GetCellItems(2, 1)->roadItem->GetKind(), 0u);
    // A road mark, a placed tool, a cell of another class.
    MAPCELLITEMS* marked = gMap->GetCellItems(3, 1);
    marked->roadMark = new ROADMARKOBJ(3, 1, gMap);
    gMap->AddRoadMark(marked->roadMark);
    heroine->DropRoadItem(3, 1, marked);
    EXPECT_EQ(marked->roadItem, nullptr);
    TestSupport::PlaceFakeTool(*gMap, 4, 1, 0, TestSupport::MakeTool(3, 0));
    heroine->DropRoadItem(4, 1, gMap->GetCellItems(4, 1));
    EXPECT_EQ(gMap->GetCellItems(4, 1)->roadItem, nullptr);
    heroine->DropRoadItem(5, 1, gMap->GetCellItems(5, 1));
    EXPECT_EQ(gMap->GetCellItems(5, 1)->roadItem, nullptr);
}

TEST_F(TurnRoadTest, TheHeroineDropsOnHerWayUnlessHerActionIsLockedOrTheRoadIsNotHers)
{
    struct WAYCASE {
        int seat;
        uint32_t flags;
        uint32_t mask;  // added to the base mask
        int dropped;
    };
    const WAYCASE cases[] = {
        {4, 0, 0, 3}, {4, PSF_ACTIONLOCK, 0, 0}, {4, 0, AM_NOROAD, 0}, {1, 0, 0, 0},
    };
    // One draw for all: 95 of 100 (a kind-1 item by mood 0) and direction
    // 3 (on along the road).
    ASSERT_NO_FATAL_FAILURE(Board({
        "......",
        "######",
        "......",
    }));
    // One draw for all: 95 of 100 (a kind-1 item by mood 0) and direction
    // 3 (on along the road).
    DrawAlways(DrawGiving(100, 95, true));
    ASSERT_EQ(RandomBelow(4), 3);
    for (const WAYCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.seat) + " " + std::to_string(c.flags | c.mask));
        PLAYEROBJ* p = Placed(c.seat, 0, 1, 3);
        p->mood = 0;
        p->SetFlags(c.flags);
        const uint32_t mask = p->actionMask;
        p->actionMask |= c.mask;
        STATEMACHINE* machine = c.seat == 4 ? gHeroineTurnMachine : gComputerTurnMachine;
        Walk(p, machine, 3);
        EXPECT_EQ(machine->CurrentId(), TURN_ARRIVE);
        int dropped = 0;
        for (int32_t x = 1; x <= 3; ++x) {
            dropped += gMap->GetCellItems(x, 1)->roadItem != nullptr ? 1 : 0;
            gMap->RemoveRoadItem(x, 1);
        }
        EXPECT_EQ(dropped, c.dropped);
        machine->Stop();
        p->ClearFlags(c.flags);
        p->actionMask = mask;
    }
}

TEST_F(TurnRoadTest, AnOwnToolLotGivesPointsWithThePopUpPlusThree)
{
    struct TOOLLOTCASE {
        uint32_t level;
        int32_t points;  // before
        uint32_t steps;  // left
        uint32_t condition;
        bool own;
        int32_t after;
    };
    // The highest draws: 3 + (n - 1) with n = 3, 5, 7 by level.
    const TOOLLOTCASE cases[] = {
        {0, 20, 2, 0, true, 25},  {1, 20, 2, 0, true, 27},   {2, 20, 2, 0, true, 29},
        {0, 98, 2, 0, true, 99},  {0, 20, 0, 0, true, 20},   {0, 20, 2, 3, true, 20},
        {2, 20, 2, 0, false, 20},
    };
    ASSERT_NO_FATAL_FAILURE(Board({
        "..o...",
        "######",
        "......",
    }));
    DrawAlways(kRandMax);
    for (const TOOLLOTCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " points " + std::to_string(c.points) + " steps " +
                     std::to_string(c.steps) + " condition " + std::to_string(c.condition));
        PLAYEROBJ* p = Placed(1, 2, 1, 3);
        MAPCELL* lot = gMap->GetCell(2, 0);
        lot->owner = c.own ? p : gPlayers[2];
        lot->type = 7;
        lot->level = c.level;
        p->toolPoints = c.points;
        p->condition = c.condition;
        gStepsLeft = c.steps;
        p->PassLot(gComputerTurnMachine, 2, 0, p->GetActionMask());
        EXPECT_EQ(p->GetPoints(), c.after);
        const ONCELL shown = SpritesOn(2, 0);
        const bool gained = c.after > c.points && c.after - c.points >= 3;
        ASSERT_EQ(shown.texts.size(), gained ? 1u : 0u);
        ASSERT_EQ(shown.sparkles.size(), gained ? 1u : 0u);
        if (gained) {
            EXPECT_TRUE(Shows(shown.texts[0], "+3", 3)) << "whatever the amount";
            int32_t ax = 0, ay = 0;
            shown.texts[0]->GetAnchor(&ax, &ay);
            EXPECT_EQ(ax, 40);
            EXPECT_EQ(ay, -60);
            EXPECT_EQ(shown.sparkles[0]->GetSequenceId(), 66);
        }
        EXPECT_EQ(gComputerTurnMachine->request, 0u) << "the walk goes on";
        Settle();
    }
}

TEST_F(TurnRoadTest, HouseLotsPassedShowOnePopUpPerLevelStackedUpward)
{
    struct HOUSECASE {
        bool own;
        uint32_t steps;
        int32_t draw;
        const char* lines[3];
        int32_t attributesAfter[3];  // A, B, C from 100
    };
    // Kinds 1, 2, 3 on levels 0-2; trait values of kinds 1-3: 1, 2, 0.
    const HOUSECASE cases[] = {
        {true, 2, 0, {"A +6", "B +2", "C +4"}, {106, 102, 104}},
        {true, 2, kRandMax, {"A +7", "B +3", "C +5"}, {107, 103, 105}},
        {false, 2, kRandMax, {"A -1", "B -3", "C -2"}, {99, 97, 98}},
        {false, 0, 0, {"A -1", "B -3", "C -2"}, {99, 97, 98}},
        {false, 0, kRandMax, {"A -1", "B -5", "C -3"}, {99, 95, 97}},
    };
    ASSERT_NO_FATAL_FAILURE(Board({
        "..o...",
        "######",
        "......",
    }));
    for (const HOUSECASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.own) + " steps " + std::to_string(c.steps) + " draw " + std::to_string(c.draw));
        DrawAlways(c.draw);
        PLAYEROBJ* p = Placed(1, 2, 1, 3);
        p->traitValues[0] = 1, p->traitValues[1] = 2, p->traitValues[2] = 0;
        for (int i = 0; i < 3; ++i)
            p->attributes[i] = 100;
        MAPCELL* lot = gMap->GetCell(2, 0);
        lot->owner = c.own ? p : gPlayers[3];
        lot->type = 12;
        lot->level = 2;
        lot->kinds[0] = 1, lot->kinds[1] = 2, lot->kinds[2] = 3;
        gStepsLeft = c.steps;
        p->PassLot(gComputerTurnMachine, 2, 0, p->GetActionMask());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(p->attributes[i], c.attributesAfter[i]) << i;
        const ONCELL shown = SpritesOn(2, 0);
        ASSERT_EQ(shown.texts.size(), 3u);
        EXPECT_TRUE(shown.sparkles.empty());
        // The texts by their anchors, 20 pixels apart from (40, -60).
        for (FLOATTEXTOBJ* text : shown.texts) {
            int32_t ax = 0, ay = 0;
            text->GetAnchor(&ax, &ay);
            EXPECT_EQ(ax, 40);
            const int32_t level = (-60 - ay) / 20;
            ASSERT_TRUE(level >= 0 && level < 3 && -60 - 20 * level == ay) << ay;
            EXPECT_TRUE(Shows(text, c.lines[level], c.own ? 3 : 4)) << c.lines[level];
        }
        Settle();
    }
    // An owner without the lots' permission takes nothing.
    gPlayers[3]->condition = 1;
    gStepsLeft = 2;
    PLAYEROBJ* p = gPlayers[1];
    p->attributes[0] = 100;
    p->PassLot(gComputerTurnMachine, 2, 0, p->GetActionMask());
    EXPECT_EQ(p->attributes[0], 100);
    EXPECT_TRUE(SpritesOn(2, 0).texts.empty());
}

class TurnMeetingTest : public TurnRoadTest {
protected:
    // A lane up the board: the walker starts at its foot, the others stand
    // on (1, 4).
    void Lane()
    {
        Board({
            ".#.",  // 0
            ".#.",  // 1
            ".#.",  // 2
            ".#.",  // 3
            ".#.",  // 4
            ".#.",  // 5
            ".#.",  // 6
        });
        // Every seat's window closes by itself.
        gPlayers[0]->controlType = CONTROL_COMPUTER;
        // Draws of 0: on up the lane, the reaction at the first draw, the
        // first line of each, no road item.
        DrawAlways(0);
    }
    static void Stand(const std::vector<int>& seats)
    {
        MAPCELLITEMS* items = gMap->GetCellItems(1, 4);
        for (PLAYEROBJ*& slot : items->occupants)
            slot = nullptr;
        for (size_t i = 0; i < seats.size(); ++i)
            items->occupants[i] = CharacterSlot(seats[i]);
    }
};

TEST_F(TurnMeetingTest, TheWalkingHeroineMeetsTheStandingInSlotOrder)
{
    struct MEETCASE {
        int32_t affection[4];
        std::vector<int> standing;  // slot order
        int passedBy;               // a seat with the no-road bit, or -1
        uint32_t mood;              // after the walk
    };
    // Seat 1 is liked most and seat 2 least; the last met sets the mood.
    const MEETCASE cases[] = {
        {{5, 9, 0, 5}, {1, 2}, -1, 2},
        {{5, 9, 0, 5}, {2, 1}, -1, 1},
        {{5, 9, 0, 5}, {2, 1}, 1, 2},
        {{5, 9, 0, 5}, {3}, -1, 0},
        // All equal: seat 0 is both the highest and the lowest and gets the
        // good reaction; the others nothing.
        {{5, 5, 5, 5}, {2, 0}, -1, 1},
        {{5, 5, 5, 5}, {0, 3}, -1, 1},
        {{5, 5, 5, 5}, {3, 2}, -1, 0},
    };
    ASSERT_NO_FATAL_FAILURE(Lane());
    for (const MEETCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.standing[0]) + " first, mood " + std::to_string(c.mood));
        for (int s = 0; s < 4; ++s) {
            gHeroine->affection[s] = c.affection[s];
            gPlayers[s]->actionMask = kBaseActionMask | (s == c.passedBy ? AM_NOROAD : 0);
        }
        gHeroine->mood = 0;
        PLAYEROBJ* heroine = Placed(4, 1, 6, 0);
        Stand(c.standing);
        Walk(heroine, gHeroineTurnMachine, 4);
        EXPECT_EQ(gHeroineTurnMachine->CurrentId(), TURN_ARRIVE);
        int32_t cell[2];
        heroine->GetCell(cell);
        EXPECT_EQ(cell[1], 2) << "the walk went on after the meetings";
        EXPECT_EQ(heroine->mood, c.mood);
        for (int seat : c.standing)
            EXPECT_NE(CharacterSlot(seat)->GetFlags() & PSF_STANDBACK, 0u);
        EXPECT_NE(heroine->GetFlags() & PSF_STANDBACK, 0u);
        gHeroineTurnMachine->Stop();
    }
}

TEST_F(TurnMeetingTest, APlayerWalkingOntoTheHeroineIsMetByHer)
{
    struct ONTOCASE {
        int seat;
        uint32_t mask;  // added to the walker's base mask
        uint32_t mood;
    };
    const ONTOCASE cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 0}, {1, AM_NOROAD, 0}};
    ASSERT_NO_FATAL_FAILURE(Lane());
    for (const ONTOCASE& c : cases) {
        SCOPED_TRACE(c.seat * 10 + (c.mask != 0 ? 1 : 0));
        const int32_t affection[4] = {5, 9, 0, 5};
        for (int s = 0; s < 4; ++s)
            gHeroine->affection[s] = affection[s];
        gHeroine->mood = 0;
        Stand({4});
        PLAYEROBJ* p = Placed(c.seat, 1, 6, 0);
        p->actionMask = kBaseActionMask | c.mask;
        Walk(p, gComputerTurnMachine, 4);
        EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_ARRIVE);
        int32_t cell[2];
        p->GetCell(cell);
        EXPECT_EQ(cell[1], 2);
        EXPECT_EQ(gHeroine->mood, c.mood);
        gComputerTurnMachine->Stop();
    }
}

TEST_F(TurnRoadTest, ASmallFigureWalksHalfACellAStepAndTurnsOnWholeCellsOnly)
{
    struct SMALLCASE {
        int32_t draw;     // RandomBelow(4) of every draw
        int32_t x, y;     // where a roll of 6 ends
    };
    // On along the road (3) or into the side road when it can (1).
    const SMALLCASE cases[] = {{3, 3, 2}, {1, 2, 3}};
    ASSERT_NO_FATAL_FAILURE(Board({
        "..........",  // 0
        "..........",  // 1
        "##########",  // 2
        "..#.......",  // 3
        "..#.......",  // 4
        "..#.......",  // 5
    }));
    for (const SMALLCASE& c : cases) {
        SCOPED_TRACE(c.draw);
        DrawAlways(DrawGiving(4, c.draw));
        PLAYEROBJ* p = Placed(1, 0, 2, 3);
        p->SetSmall(1);
        p->walkedDistance = 0;
        const auto trail = Walk(p, gComputerTurnMachine, 6);
        EXPECT_EQ(gComputerTurnMachine->CurrentId(), TURN_ARRIVE);
        EXPECT_EQ(p->boardPos[0], static_cast<float>(c.x));
        EXPECT_EQ(p->boardPos[1], static_cast<float>(c.y));
        EXPECT_EQ(p->walkedDistance, 3.0f) << "six half steps";
        // Every position on the way is a whole or a half cell on the road,
        // and the figure left the main road only from a whole cell.
        float lastY = 2.0f;
        std::pair<float, float> previous{0.0f, 2.0f};
        for (const auto& [x, y] : trail) {
            EXPECT_EQ(x * 2.0f, static_cast<float>(static_cast<int>(x * 2.0f)));
            EXPECT_EQ(y * 2.0f, static_cast<float>(static_cast<int>(y * 2.0f)));
            if (y != lastY && lastY == 2.0f) {
                EXPECT_EQ(previous.first, static_cast<float>(static_cast<int>(previous.first)))
                    << "turned at " << previous.first;
            }
            lastY = y;
            previous = {x, y};
        }
        gComputerTurnMachine->Stop();
        p->SetSmall(0);
    }
}

} // namespace
