// The heroine's own turn: her reaction by the lot's type, her mood and one
// draw; what each reaction does to a lot and its owner's node (grow,
// shrink, the top, the loss as a sale leaves a lot, the strike from the
// lot's owner, nothing at the top level or on a lot nobody owns); her
// landing beside a site or none; no roll without the permission to move.
#include <gtest/gtest.h>

#include "Players/HeroineStates.h"
#include "Players/SaleFixture.h"
#include "Support/ScriptedDraws.h"

namespace {

TEST(HeroineReactionTable, ByTypeMoodAndDraw)
{
    // Each row: cell type, mood, and the reaction for every draw 0-19.
    struct Row {
        uint32_t type, mood;
        const char* reactions;  // one digit a draw
    } const rows[] = {
        {7, 0, "43222211110000000000"}, {8, 0, "43222211110000000000"},
        {7, 1, "33221111111100000000"}, {8, 1, "33221111111100000000"},
        {7, 2, "44112222222200000000"}, {8, 2, "44112222222200000000"},
        {9, 0, "66666666665555555555"}, {10, 0, "66666666665555555555"},
        {11, 1, "66666666666666655555"}, {9, 2, "66666555555555555555"},
        {12, 0, "00000000000000000000"}, {0, 1, "00000000000000000000"},
        {7, 3, "00000000000000000000"}, {9, 7, "00000000000000000000"},  // no such mood
    };
    for (const Row& row : rows)
        for (int32_t d = 0; d < 20; ++d)
            EXPECT_EQ(HeroineReaction(row.type, 0, row.mood, d), static_cast<uint32_t>(row.reactions[d] - '0'))
                << "type " << row.type << ", mood " << row.mood << ", draw " << d;
    // Level 1 changes as level 0 does; from level 2 on nothing changes.
    for (uint32_t mood = 0; mood < 3; ++mood)
        for (int32_t d = 0; d < 20; ++d) {
            EXPECT_EQ(HeroineReaction(7, 1, mood, d), HeroineReaction(7, 0, mood, d));
            EXPECT_EQ(HeroineReaction(8, 2, mood, d), HEROINE_NOTHING);
            EXPECT_EQ(HeroineReaction(7, 5, mood, d), HEROINE_NOTHING);
        }
}

class HeroineStatesTest : public TestSupport::SaleFixture {
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        machine.Register(Forward<&PLAYEROBJ::RunHeroineStopState>, TURN_HEROINESTOP);
        machine.Register(Forward<&PLAYEROBJ::RunHeroineArriveState>, TURN_ARRIVE);
        machine.Register(Forward<&PLAYEROBJ::RunHeroineCommandState>, TURN_COMMAND);
        machine.Register(CountRolls, TURN_ROLLDICE);
        gRolls = 0;
        // Her lines are answered as soon as they are written.
        answer.PressButton1();
        gHeroine->SetController(&answer);
        gHeroine->SetFlags(PSF_GREETED);
    }

    // Her stop beside the lot at (x, y), with these draws.
    void Stop(int32_t x, int32_t y, std::initializer_list<int> draws)
    {
        TestSupport::ScriptedDraws scripted;
        scripted.Assign(draws);
        Open(gHeroine, TURN_HEROINESTOP, static_cast<uint32_t>(x), static_cast<uint32_t>(y), kSiteCode);
        EXPECT_TRUE(RunUntilReturned());
        EXPECT_EQ(scripted.Left(), 0u) << "every draw taken";
    }

    static uint32_t CountRolls(STATEMACHINE* m)
    {
        if (m->phase == SM_ENTER)
            ++gRolls;
        m->request = 0;
        return 1;
    }
    static inline int gRolls = 0;
    TestSupport::TestController answer;
};

// Draws of her stop: the reaction's, and a silent reaction 0.
int HeroineReactionDraw(int32_t d)
{
    return TestSupport::DrawGiving(20, d);
}
const int kHeroineSilent = TestSupport::DrawGiving(3, 1, true);

TEST_F(HeroineStatesTest, EachReactionOnALot)
{
    struct Case {
        const char* name;
        uint32_t type, level, mood;
        int32_t d;
        bool owned;
        bool lost;          // the lot goes back to nobody
        uint32_t newLevel;  // when it stays
    } const cases[] = {
        {"grows from level 0", 7, 0, 0, 6, true, false, 1},
        {"grows from level 1", 8, 1, 1, 4, true, false, 2},
        {"shrinks from level 1", 7, 1, 0, 2, true, false, 0},
        {"shrinks away at level 0", 8, 0, 2, 4, true, true, 0},
        {"jumps to the top from 0", 7, 0, 0, 1, true, false, 2},
        {"jumps to the top from 1", 8, 1, 1, 0, true, false, 2},
        {"is lost", 7, 1, 0, 0, true, true, 0},
        {"stands at the top", 8, 2, 0, 0, true, false, 2},
        {"a house lot stands", 12, 0, 0, 0, true, false, 0},
        {"nobody's lot stands", 7, 0, 0, 0, false, false, 0},
    };
    PLAYEROBJ* owner = gPlayers[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 0 has its road on side 1, whose pictures are the twins.
        for (int32_t y : {0, 2}) {
            MAPCELL& lot = Lot(owner, 5, y, c.type, c.level);
            if (!c.owned) {
                owner->RemoveOwnedCell(5, y);
                lot.owner = nullptr;
            }
            const MAPCELL before = lot;
            gHeroine->SetMood(c.mood);
            const bool changes = c.owned && c.type != 12 && c.level < 2;
            Stop(5, y, changes ? std::initializer_list<int>{HeroineReactionDraw(c.d)} : std::initializer_list<int>{HeroineReactionDraw(c.d), kHeroineSilent});
            const OWNEDCELL* node = owner->FindOwnedCell(5, y);
            if (c.lost) {
                EXPECT_EQ(lot.owner, nullptr);
                EXPECT_EQ(lot.type, 0u);
                EXPECT_EQ(lot.level, 0u);
                EXPECT_EQ(lot.picture, -1);
                EXPECT_EQ(lot.sprite, nullptr);
                EXPECT_EQ(node, nullptr);
                EXPECT_EQ(gMap->GetTileTag(5, y), -1) << "the building is off";
                continue;
            }
            EXPECT_EQ(lot.owner, before.owner);
            EXPECT_EQ(lot.type, c.type);
            EXPECT_EQ(lot.level, c.newLevel);
            if (changes) {
                const int32_t picture = LotPicture(owner, c.type, c.newLevel, 5, y);
                EXPECT_EQ(lot.picture, picture);
                EXPECT_EQ(gMap->GetTileTag(5, y), picture);
            } else {
                EXPECT_EQ(lot.picture, before.picture);
            }
            if (c.owned) {
                ASSERT_NE(node, nullptr);
                EXPECT_EQ(node->level, lot.level);
                EXPECT_EQ(node->image, lot.picture);
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(node->kinds[i], lot.kinds[i]);
            }
            owner->RemoveOwnedCell(5, y);
            ClearLot(lot);
            gMap->SetBuilding(-1, 5, y);
        }
    }
    EXPECT_EQ(gHeroine->GetAffection(2), 0) << "her stop changes no affection";
}

TEST_F(HeroineStatesTest, AStrikeBuildingStrikesALotInViewFromItsOwner)
{
    PLAYEROBJ* owner = gPlayers[1];
    PLAYEROBJ* other = gPlayers[3];
    Lot(owner, 2, 2, 9);
    Lot(other, 6, 2, 7, 1);
    gMap->SetViewOrigin(0, 0);
    // The tower itself is a candidate too: the draw that picks the other lot.
    int pick = -1;
    for (int k = 0; k < 2 && pick < 0; ++k) {
        const int draw = TestSupport::DrawGiving(2, k);
        TestSupport::ScriptedDraws scripted;
        scripted.Assign({draw});
        int32_t x = 0, y = 0;
        ASSERT_EQ(FindVisibleTargetCell(9, &x, &y), 1);
        if (x == 6 && y == 2)
            pick = draw;
    }
    ASSERT_GE(pick, 0);
    gHeroine->SetMood(0);
    const int32_t points = owner->toolPoints;
    Stop(2, 2, {HeroineReactionDraw(10), pick});
    EXPECT_EQ(gMap->GetCell(6, 2)->level, 0u) << "a level struck off";
    EXPECT_EQ(other->FindOwnedCell(6, 2)->level, 0u);
    EXPECT_EQ(gMap->GetCell(2, 2)->owner, owner) << "the tower stands";
    EXPECT_EQ(owner->toolPoints, points) << "her strike costs nobody points";

    // Out of the view nothing is struck.
    gMap->SetViewOrigin(100, 100);
    Stop(2, 2, {HeroineReactionDraw(10)});
    EXPECT_EQ(gMap->GetCell(6, 2)->level, 0u);
    EXPECT_EQ(gMap->GetCell(6, 2)->owner, other);
}

TEST_F(HeroineStatesTest, SheStopsBesideASiteAndEndsHerTurnWithoutOne)
{
    struct Case {
        float x, y;
        bool site;
    } const cases[] = {{3.0f, 1.0f, true}, {3.0f, 7.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site ? "beside a site" : "no site");
        const float pos[2] = {c.x, c.y};
        gHeroine->SetBoardPos(pos);
        gHeroine->turnOver = 0;
        machine.SetOwner(gHeroine);
        ASSERT_NE(machine.Enter(TURN_ARRIVE), 0u);
        const std::initializer_list<int> draws = {HeroineReactionDraw(19), kHeroineSilent};  // a bare site: nothing
        TestSupport::ScriptedDraws scripted;
        scripted.Assign(draws);
        Frame();
        if (!c.site) {
            EXPECT_EQ(gHeroine->turnOver, 1u);
            EXPECT_EQ(machine.CurrentId(), static_cast<uint32_t>(TURN_ARRIVE));
            EXPECT_EQ(scripted.Left(), 2u) << "no stop";
            continue;
        }
        // The first site beside her, y - 1 first, with its land price.
        const auto* words = reinterpret_cast<const uint32_t*>(machine.params);
        EXPECT_EQ(words[0], 3u);
        EXPECT_EQ(words[1], 0u);
        EXPECT_EQ(words[2], kSiteCode);
        EXPECT_EQ(gHeroine->turnOver, 0u);
        // The stop runs and comes back; the landing then ends the turn.
        for (int i = 0; i < 50 && gHeroine->turnOver == 0; ++i)
            Frame();
        EXPECT_EQ(gHeroine->turnOver, 1u);
        EXPECT_EQ(scripted.Left(), 0u);
        machine.Stop();
    }
}

TEST_F(HeroineStatesTest, SheRollsOnlyWithThePermissionToMove)
{
    for (bool may : {true, false}) {
        SCOPED_TRACE(may ? "may move" : "may not move");
        gHeroine->actionMask = may ? kBaseActionMask : kBaseActionMask & ~AM_MOVE;
        gHeroine->turnOver = 0;
        gRolls = 0;
        TestSupport::ScriptedDraws scripted;
        machine.SetOwner(gHeroine);
        ASSERT_NE(machine.Enter(TURN_COMMAND), 0u);
        EXPECT_NE(gHeroine->GetFlags() & PSF_COMMANDENTERED, 0u);
        EXPECT_EQ(gHeroine->turnOver, may ? 0u : 1u);
        Frame();
        EXPECT_EQ(gRolls, may ? 1 : 0);
        EXPECT_EQ(machine.CurrentId(), may ? static_cast<uint32_t>(TURN_ROLLDICE) : static_cast<uint32_t>(TURN_COMMAND));
        if (may) {
            EXPECT_NE(gHeroine->GetFlags() & (PSF_IDLE | PSF_STANDBACK), 0u);
        }
        machine.Stop();
        gHeroine->ClearFlags(PSF_COMMANDENTERED);
    }
}

} // namespace
