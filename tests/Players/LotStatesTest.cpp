// Buying lots and raising what stands on them: scripted flows through the
// questions (buy, building or house, back, cancel, refusals), the picture
// each lot gets by its type, level and road side, in the cell and in its
// owner's node, and the faults mended: the stop at a lot at x = 0 ends,
// the house is paid only when chosen, and prices stay within the money
// limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Players/Money.h"
#include "Players/LotStates.h"
#include "Players/LotStatesFixture.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"

namespace {

using TestSupport::ANSWER;

class LotStatesTest : public TestSupport::LotStatesFixture {};

// A free lot bought and built on.
struct BUYCASE {
    const char* name;
    std::vector<std::pair<uint32_t, ANSWER>> answers;
    float cash;
    uint32_t price;
    int32_t y;
    float cashAfter;
    uint32_t type;      // 0: the lot stays free
    uint32_t kind;      // level 0's house kind
    uint32_t entry;     // picture table entry of the picture
    bool lotHouseSeen;  // TURN_LOTHOUSE was entered
};

TEST_F(LotStatesTest, BuyingALotThenABuildingOrAHouse)
{
    const BUYCASE cases[] = {
        {"first building, road side 1", {{TURN_BUYLOT, {0}}, {TURN_LOTASK, {0}}, {TURN_LOTBUILDING, {0}}},
         5000, 1000, kSide1Row, 4000, 7, 0, 1, false},
        {"fifth building, road side 0", {{TURN_BUYLOT, {0}}, {TURN_LOTASK, {0}}, {TURN_LOTBUILDING, {4}}},
         5000, 1000, kSide0Row, 4000, 11, 0, 5, false},
        {"third house kind", {{TURN_BUYLOT, {0}}, {TURN_LOTASK, {1}}, {TURN_LOTHOUSE, {2}}},
         5000, 1000, kSide1Row, 4000, 12, 3, 8, true},
        {"sixth house kind, no road", {{TURN_BUYLOT, {0}}, {TURN_LOTASK, {1}}, {TURN_LOTHOUSE, {5}}},
         5000, 1000, kNoRoadRow, 4000, 12, 6, 11, true},
        {"price equal to the cash", {{TURN_BUYLOT, {0}}, {TURN_LOTASK, {0}}, {TURN_LOTBUILDING, {1}}},
         1000, 1000, kSide0Row, 0, 8, 0, 2, false},
        {"no", {{TURN_BUYLOT, {1}}}, 5000, 1000, kSide1Row, 5000, 0, 0, 0, false},
        {"back from the buildings to a house: paid once",
         {{TURN_BUYLOT, {0}}, {TURN_LOTASK, {0}}, {TURN_LOTBUILDING, {0, true}}, {TURN_LOTASK, {1}},
          {TURN_LOTHOUSE, {0}}},
         5000, 1000, kSide1Row, 4000, 12, 1, 6, true},
        {"back from the houses to a building",
         {{TURN_BUYLOT, {0}}, {TURN_LOTASK, {1}}, {TURN_LOTHOUSE, {0, true}}, {TURN_LOTASK, {0}},
          {TURN_LOTBUILDING, {3}}},
         5000, 1000, kSide1Row, 4000, 10, 0, 4, true},
    };
    for (const BUYCASE& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (HasFatalFailure())
            return;
        for (const auto& [state, answer] : c.answers)
            Answer(state, answer);
        player->cash = c.cash;
        const int32_t x = 2;
        ASSERT_TRUE(Run(TURN_BUYLOT, x, c.y, c.price));
        EXPECT_FLOAT_EQ(player->cash, c.cashAfter);
        const MAPCELL& cell = *gMap->GetCell(x, c.y);
        EXPECT_EQ(Visited(TURN_LOTHOUSE), c.lotHouseSeen);
        if (c.type == 0) {
            EXPECT_EQ(cell.owner, nullptr);
            EXPECT_EQ(player->FindOwnedCell(x, c.y), nullptr);
        } else {
            EXPECT_EQ(cell.owner, player);
            EXPECT_EQ(cell.type, c.type);
            EXPECT_EQ(cell.level, 0u);
            EXPECT_EQ(cell.kinds[0], c.kind);
            EXPECT_EQ(cell.picture, Picture(c.entry, c.y));
            const OWNEDCELL* node = player->FindOwnedCell(x, c.y);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->type, c.type);
            EXPECT_EQ(node->kinds[0], c.kind);
            EXPECT_EQ(node->image, cell.picture);
            EXPECT_EQ(node->level, 0u);
            // The node has no road-side word: the spare words stay 0.
            EXPECT_EQ(node->zero, 0u);
            EXPECT_EQ(node->reserved, 0u);
            EXPECT_EQ(player->GetOwnedCells()->count, 1u);
        }
    }
}

TEST_F(LotStatesTest, WithEveryHouseKindFullOnlyABuildingCanBeChosen)
{
    FillHouseKinds();
    ASSERT_EQ(player->HasAllHouseKinds(), 1);
    player->cash = 5000;
    // Moving right finds the house closed: button 1 takes the building.
    Answer(TURN_BUYLOT, {0});
    Answer(TURN_LOTASK, {1});
    Answer(TURN_LOTBUILDING, {0});
    ASSERT_TRUE(Run(TURN_BUYLOT, 1, kSide0Row, 700));
    EXPECT_FALSE(Visited(TURN_LOTHOUSE));
    EXPECT_EQ(gMap->GetCell(1, kSide0Row)->type, 7u);
    EXPECT_FLOAT_EQ(player->cash, 4300);
}

TEST_F(LotStatesTest, AFullHouseKindIsSkippedAndNotBuilt)
{
    // Kinds 1 and 2 full: the first free kind, 3, is the one selected.
    for (uint32_t k = 1; k <= 2; ++k)
        for (int n = 0; n < 15; ++n) {
            MAPCELL c{};
            c.type = 12;
            c.kinds[0] = k;
            player->AppendOwnedCell(NewOwnedCell(200 + n, static_cast<int32_t>(k), c));
        }
    player->cash = 5000;
    Answer(TURN_BUYLOT, {0});
    Answer(TURN_LOTASK, {1});
    Answer(TURN_LOTHOUSE, {0});
    ASSERT_TRUE(Run(TURN_BUYLOT, 3, kSide1Row, 100));
    EXPECT_EQ(gMap->GetCell(3, kSide1Row)->kinds[0], 3u);
}

// A stop beside an own building: the level question and the raise.
struct RAISECASE {
    const char* name;
    uint32_t type;
    uint32_t level;
    int32_t y;
    float cash;
    uint32_t price;
    int rights;      // the answer to the level question
    float cashAfter;
    uint32_t levelAfter;
    uint32_t entry;  // picture table entry of the picture after
    uint32_t step;   // added for the level
};

TEST_F(LotStatesTest, RaisingABuildingByALevel)
{
    const RAISECASE cases[] = {
        {"type 7 to level 1, side 1", 7, 0, kSide1Row, 5000, 1000, 0, 4000, 1, 1, 2},
        {"type 8 to level 2, side 0", 8, 1, kSide0Row, 5000, 1000, 0, 3500, 2, 2, 4},
        {"K equal to the cash is allowed", 7, 1, kSide1Row, 1500, 1000, 0, 0, 2, 1, 4},
        {"K above the cash is refused", 7, 1, kSide1Row, 1499, 1000, 0, 1499, 1, 1, 0},
        {"level 2 is refused", 7, 2, kSide1Row, 99999, 1000, 0, 99999, 2, 1, 0},
        {"cancel", 8, 0, kSide0Row, 5000, 1000, 1, 5000, 0, 2, 0},
        {"a strike building of type 9 is not raised", 9, 0, kNoRoadRow, 5000, 1000, 0, 5000, 0, 3, 0},
    };
    for (const RAISECASE& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (HasFatalFailure())
            return;
        const int32_t x = 3;
        MAPCELL& cell = Lot(x, c.y, c.type, c.level);
        const int32_t before = cell.picture;
        player->cash = c.cash;
        Answer(TURN_ASKBUILD, {c.rights});
        ASSERT_TRUE(Run(TURN_SITE, x, c.y, c.price));
        EXPECT_FLOAT_EQ(player->cash, c.cashAfter);
        EXPECT_EQ(cell.level, c.levelAfter);
        const bool raised = c.levelAfter != c.level;
        EXPECT_EQ(Visited(TURN_BUILD), raised);
        EXPECT_EQ(cell.picture, raised ? Picture(c.entry, c.y, c.step) : before);
        const OWNEDCELL* node = player->FindOwnedCell(x, c.y);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->level, cell.level);
        EXPECT_EQ(node->image, cell.picture);
        EXPECT_EQ(node->zero, 0u);
        EXPECT_EQ(node->reserved, 0u);
    }
}

// Every lot type at every level by road side: the picture in the cell and
// in the node.
struct PICTURECASE {
    uint32_t type;
    uint32_t level;  // reached
    int32_t y;
    int32_t picture;  // from a picture table of 100 + 20 n
};

TEST_F(LotStatesTest, ThePictureOfEachLotByTypeLevelAndRoadSide)
{
    std::vector<PICTURECASE> cases;
    for (int32_t y : {kSide0Row, kSide1Row, kNoRoadRow}) {
        const int32_t side = y == kSide1Row ? 1 : 0;
        for (uint32_t level = 0; level <= 2; ++level) {
            cases.push_back({7, level, y, 120 + 2 * static_cast<int32_t>(level) + side});
            cases.push_back({8, level, y, 140 + 2 * static_cast<int32_t>(level) + side});
            for (uint32_t type = 9; type <= 11; ++type)
                cases.push_back({type, level, y, 100 + 20 * static_cast<int32_t>(type - 6) + side});
        }
    }
    // Each case opens the board afresh: the sanitizer build, where that is
    // slow, takes every third (each type, level and road side still among them).
#if defined(__SANITIZE_ADDRESS__)
    constexpr size_t kCaseStride = 3;
#else
    constexpr size_t kCaseStride = 1;
#endif
    for (size_t i = 0; i < cases.size(); i += kCaseStride) {
        const PICTURECASE& c = cases[i];
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level << " row " << c.y);
        Fresh();
        if (HasFatalFailure())
            return;
        const int32_t x = 1;
        player->cash = 1e6f;
        if (c.level == 0) {
            Answer(TURN_BUYLOT, {0});
            Answer(TURN_LOTASK, {0});
            Answer(TURN_LOTBUILDING, {static_cast<int>(c.type - 7)});
            ASSERT_TRUE(Run(TURN_BUYLOT, x, c.y, 10));
        } else {
            // From the level below, through the build state itself.
            Lot(x, c.y, c.type, c.level - 1);
            ASSERT_TRUE(Run(TURN_BUILD, x, c.y, 10));
        }
        const MAPCELL& cell = *gMap->GetCell(x, c.y);
        EXPECT_EQ(cell.level, c.level);
        EXPECT_EQ(cell.picture, c.picture);
        const OWNEDCELL* node = player->FindOwnedCell(x, c.y);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->image, c.picture);
        EXPECT_EQ(node->level, c.level);
    }
}

// A stop beside an own house lot.
struct HOUSECASE {
    const char* name;
    uint32_t level;
    float cash;
    uint32_t price;
    std::vector<std::pair<uint32_t, ANSWER>> answers;
    bool full;         // every kind holds 15 levels
    float cashAfter;
    uint32_t levelAfter;
    uint32_t kindAfter;  // of the new level
    int activities;      // TURN_ACTIVITY entered
};

TEST_F(LotStatesTest, AHouseLotGetsAFurtherHouseOrAnActivity)
{
    const HOUSECASE cases[] = {
        {"a second storey of kind 4", 0, 5000, 1000, {{TURN_SITEASK, {0}}, {TURN_CHOOSEHOUSE, {3}}}, false, 4000,
         1, 4, 0},
        {"a third storey at 1.5 times the price", 1, 5000, 1000, {{TURN_SITEASK, {0}}, {TURN_CHOOSEHOUSE, {5}}},
         false, 3500, 2, 6, 0},
        {"the activity", 0, 5000, 1000, {{TURN_SITEASK, {1}}}, false, 5000, 0, 0, 1},
        {"cancel", 0, 5000, 1000, {{TURN_SITEASK, {2}}}, false, 5000, 0, 0, 0},
        {"K equal to the cash is refused: the activity is first", 0, 1000, 1000, {{TURN_SITEASK, {0}}}, false, 1000,
         0, 0, 1},
        {"level 2 offers only the activity and cancel", 2, 99999, 10, {{TURN_SITEASK, {1}}}, false, 99999, 2, 0, 0},
        {"every kind full is refused", 0, 5000, 10, {{TURN_SITEASK, {0}}}, true, 5000, 0, 0, 1},
    };
    for (const HOUSECASE& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (HasFatalFailure())
            return;
        const int32_t x = 2, y = kSide1Row;
        MAPCELL& cell = Lot(x, y, 12, c.level, 1, c.level >= 1 ? 2 : 0, c.level >= 2 ? 3 : 0);
        if (c.full)
            FillHouseKinds();
        player->cash = c.cash;
        for (const auto& [state, answer] : c.answers)
            Answer(state, answer);
        ASSERT_TRUE(Run(TURN_SITE, x, y, c.price));
        EXPECT_FLOAT_EQ(player->cash, c.cashAfter);
        EXPECT_EQ(cell.level, c.levelAfter);
        EXPECT_EQ(Entered(TURN_ACTIVITY), c.activities);
        if (c.levelAfter != c.level) {
            EXPECT_EQ(cell.kinds[c.levelAfter], c.kindAfter);
            const OWNEDCELL* node = player->FindOwnedCell(x, y);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->level, c.levelAfter);
            EXPECT_EQ(node->kinds[c.levelAfter], c.kindAfter);
            EXPECT_EQ(node->kinds[0], 1u);
            EXPECT_EQ(node->image, cell.picture);
            // A composed house stands in a house slot.
            EXPECT_GE(cell.picture, 500);
            EXPECT_LE(cell.picture, 999);
        }
    }
}

// The house choice entered by a tool (price 0), or at a lot it cannot
// build on: refused without pay.
struct CHOOSECASE {
    const char* name;
    uint32_t type;
    uint32_t level;
    bool full;
    bool otherOwner;
    uint32_t price;
    bool built;
};

TEST_F(LotStatesTest, TheHouseChoiceRefusesWithoutPayAndPaysOnlyForAChosenKind)
{
    const CHOOSECASE cases[] = {
        {"a tool at level 0", 12, 0, false, false, 0, true},
        {"from the question at level 1", 12, 1, false, false, 1000, true},
        {"level 2: no fourth kind", 12, 2, false, false, 1000, false},
        {"every kind full", 12, 0, true, false, 1000, false},
        {"not a house lot", 7, 0, false, false, 1000, false},
        {"another's house lot", 12, 0, false, true, 1000, false},
    };
    for (const CHOOSECASE& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (HasFatalFailure())
            return;
        const int32_t x = 4, y = kSide0Row;
        MAPCELL& cell = Lot(x, y, c.type, c.level, 2, c.level >= 1 ? 2 : 0, c.level >= 2 ? 2 : 0);
        if (c.otherOwner)
            cell.owner = gPlayers[1];
        if (c.full)
            FillHouseKinds();
        player->cash = 5000;
        Answer(TURN_CHOOSEHOUSE, {0});
        ASSERT_TRUE(Run(TURN_CHOOSEHOUSE, x, y, c.price));
        const double paid = c.built ? LevelPrice(c.price, c.level) : 0.0;
        EXPECT_FLOAT_EQ(player->cash, static_cast<float>(5000 - paid));
        EXPECT_EQ(cell.level, c.built ? c.level + 1 : c.level);
        if (c.built) {
            EXPECT_EQ(cell.kinds[c.level + 1], 1u);
        }
        if (c.level == 2) {
            EXPECT_EQ(cell.kinds[2], 2u);  // nothing written past the third
        }
    }
}

TEST_F(LotStatesTest, TheStopAtALotAtXZeroEnds)
{
    // The level question leaves word 0 as the lot's x, 0 here; the stop
    // ends on the question's return all the same.
    const uint32_t types[] = {7, 12};
    for (uint32_t type : types) {
        SCOPED_TRACE(type);
        Fresh();
        if (HasFatalFailure())
            return;
        Lot(0, kSide1Row, type);
        player->cash = 5000;
        Answer(type == 7 ? TURN_ASKBUILD : TURN_SITEASK, {type == 7 ? 1 : 2});  // cancel
        ASSERT_TRUE(Run(TURN_SITE, 0, kSide1Row, 1000, 200));
        EXPECT_EQ(std::count(visited.begin(), visited.end(), TURN_SITE), 2);
        EXPECT_FLOAT_EQ(player->cash, 5000);
    }
}

TEST_F(LotStatesTest, TheLevelQuestionAsksAnewWhenTheBuildComesBackUndone)
{
    // A build that comes back with word 0 clear (here a stand-in leaving
    // the lot's x, 0): the question is asked again, and cancelled.
    MakeMachine({TURN_BUILD});
    Lot(0, kSide0Row, 7);
    player->cash = 5000;
    Answer(TURN_ASKBUILD, {0});
    Answer(TURN_ASKBUILD, {1});
    ASSERT_TRUE(Run(TURN_SITE, 0, kSide0Row, 1000));
    EXPECT_EQ(Entered(TURN_BUILD), 1);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), TURN_ASKBUILD), 2);
    EXPECT_EQ(gMap->GetCell(0, kSide0Row)->level, 0u);
    EXPECT_FLOAT_EQ(player->cash, 5000);
}

struct SITECASE {
    const char* name;
    uint32_t type;
    int32_t points;
    bool buildBit;
    uint32_t asked;   // the state the stop goes on to; 0 none
    int seekSites;    // TURN_SEEKSITE entered
};

TEST_F(LotStatesTest, TheStopBranchesByTheLotsType)
{
    const SITECASE cases[] = {
        {"strike building with 10 tool points", 9, 10, true, 0, 0},
        {"strike building with 11 tool points", 10, 11, true, TURN_SEEKSITE, 1},
        {"type 11 with 50 points", 11, 50, true, TURN_SEEKSITE, 1},
        {"building", 8, 0, true, TURN_ASKBUILD, 0},
        {"house lot", 12, 0, true, TURN_SITEASK, 0},
        {"no lot type", 0, 50, true, 0, 0},
        {"without the build bit", 7, 50, false, 0, 0},
    };
    for (const SITECASE& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (HasFatalFailure())
            return;
        Lot(2, kSide0Row, c.type);
        player->toolPoints = c.points;
        if (!c.buildBit)
            player->actionMask &= ~AM_BUILD;
        Answer(TURN_ASKBUILD, {1});
        Answer(TURN_SITEASK, {2});
        ASSERT_TRUE(Run(TURN_SITE, 2, kSide0Row, 100));
        EXPECT_EQ(Entered(TURN_SEEKSITE), c.seekSites);
        for (uint32_t s : {TURN_ASKBUILD, TURN_SITEASK, TURN_SEEKSITE})
            EXPECT_EQ(Visited(s), s == c.asked) << s;
    }
}

TEST_F(LotStatesTest, WithoutTheBuildBitTheQuestionsReturnAtOnce)
{
    player->actionMask &= ~AM_BUILD;
    Lot(2, kSide0Row, 7);
    Lot(3, kSide0Row, 12);
    player->cash = 5000;
    EXPECT_TRUE(Run(TURN_ASKBUILD, 2, kSide0Row, 100, 20));
    EXPECT_TRUE(Run(TURN_SITEASK, 3, kSide0Row, 100, 20));
    EXPECT_FLOAT_EQ(player->cash, 5000);
}

struct CELLOWNERCASE {
    int32_t x;
    int32_t y;
    bool own;
    int answer;
};

TEST_F(LotStatesTest, IsCellOwnerOutsideAreasOneAndThreeInsideTheBoard)
{
    // Area 1 is (4..5, 4), area 3 (0..1, 5), bounds included.
    const CELLOWNERCASE cases[] = {
        {2, 1, true, 1},  {2, 1, false, 0}, {4, 4, true, 0}, {5, 4, true, 0}, {3, 4, true, 1},
        {0, 5, true, 0},  {1, 5, true, 0},  {2, 5, true, 1}, {-1, 0, true, 0}, {6, 0, true, 0},
        {0, 6, true, 0},  {0, 0, true, 1},
    };
    for (const CELLOWNERCASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        if (MAPCELL* cell = gMap->GetCell(c.x, c.y))
            cell->owner = c.own ? player : gPlayers[1];
        EXPECT_EQ(player->IsCellOwner(c.x, c.y), c.answer);
    }
}

struct PRICECASE {
    double land;
    uint32_t level;
    double price;
};

TEST(LotPrices, LevelPricesAreWholeWideAndWithinTheMoneyLimit)
{
    const PRICECASE cases[] = {
        {1000, 0, 1000},         {1000, 1, 1500},       {1001, 1, 1501},          {999, 2, 2247},
        {1000, 4, 5062},         {1000, 9, 5062},       {4294967295.0, 0, 1e9},   {900000000, 1, 1e9},
        {3000000, 3, 10125000},  {0, 1, 0},
    };
    for (const PRICECASE& c : cases)
        EXPECT_DOUBLE_EQ(LevelPrice(c.land, c.level), c.price) << c.land << " " << c.level;
    EXPECT_DOUBLE_EQ(LandPrice(0xFFFFFFFFu), 1e9);
    EXPECT_DOUBLE_EQ(LandPrice(123456), 123456);
}

TEST_F(LotStatesTest, AnUntrustedPriceIsCappedAtTheMoneyLimit)
{
    // A price beyond any cash the game allows: cash 1e9 pays exactly 1e9.
    player->cash = 1e9f;
    Answer(TURN_BUYLOT, {0});
    Answer(TURN_LOTASK, {0});
    Answer(TURN_LOTBUILDING, {0});
    ASSERT_TRUE(Run(TURN_BUYLOT, 2, kSide1Row, 0xFFFFFFFFu));
    EXPECT_FLOAT_EQ(player->cash, 0.0f);
}

// What the money observer saw: the sum of each flow's cash changes.
struct SEENMONEY {
    double payOut = 0.0;
    double other = 0.0;
    int payOuts = 0;
};

void SeeMoney(const MONEYEVENT& event, void* context)
{
    auto* seen = static_cast<SEENMONEY*>(context);
    if (event.flow == MONEYFLOW::PayOut) {
        seen->payOut += event.cash;
        ++seen->payOuts;
    } else {
        seen->other += event.cash + event.bank + event.interest;
    }
}

struct MONEYCASE {
    const char* name;
    uint32_t state;
    uint32_t type;  // of the lot made first; 0 a free lot
    uint32_t level;
    std::vector<std::pair<uint32_t, ANSWER>> answers;
    double paid;
};

TEST_F(LotStatesTest, EveryPriceIsPaidOutWhereTheMoneyObserverSeesIt)
{
    const MONEYCASE cases[] = {
        {"a lot", TURN_BUYLOT, 0, 0, {{TURN_BUYLOT, {0}}, {TURN_LOTASK, {0}}, {TURN_LOTBUILDING, {0}}}, -1000},
        {"a building level", TURN_SITE, 8, 1, {{TURN_ASKBUILD, {0}}}, -1500},
        {"a house level", TURN_SITE, 12, 0, {{TURN_SITEASK, {0}}, {TURN_CHOOSEHOUSE, {0}}}, -1000},
        {"nothing on cancel", TURN_SITE, 7, 0, {{TURN_ASKBUILD, {1}}}, 0},
    };
    for (const MONEYCASE& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (HasFatalFailure())
            return;
        if (c.type != 0)
            Lot(2, kSide0Row, c.type, c.level, c.type == 12 ? 1 : 0);
        player->cash = 10000;
        for (const auto& [state, answer] : c.answers)
            Answer(state, answer);
        SEENMONEY seen;
        SetMoneyObserver(SeeMoney, &seen);
        const bool ended = Run(c.state, 2, kSide0Row, 1000);
        SetMoneyObserver(nullptr, nullptr);
        ASSERT_TRUE(ended);
        EXPECT_DOUBLE_EQ(seen.payOut, c.paid);
        EXPECT_EQ(seen.payOuts, c.paid != 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(seen.other, 0.0);
        EXPECT_FLOAT_EQ(player->cash, static_cast<float>(10000 + c.paid));
    }
}

// Every question of the lots over the board, as PNGs for a person to look
// at: in the folder named by TVO_WINDOW_PNGS when it is set, else in the
// test's own. The buttons of each stand level: the pictures drawn on the
// window (its buttons, apart from one another) share their top and bottom
// rows, the no beside the yes and the cancel beside the storey's choices.
TEST_F(LotStatesTest, EveryLotQuestionOverTheBoardAsAPicture)
{
    const char* named = std::getenv("TVO_WINDOW_PNGS");
    const std::filesystem::path folder =
        named != nullptr && named[0] != '\0' ? std::filesystem::path(named) : folders.Root() / "windows";
    std::filesystem::create_directories(folder);
    struct QUESTION {
        const char* name;
        uint32_t state;
        uint32_t type;
        uint32_t level;
        size_t buttons;
    };
    const QUESTION questions[] = {
        {"BuyLot", TURN_BUYLOT, 0, 0, 2},          {"LotAsk", TURN_LOTASK, 0, 0, 2},
        {"LotBuilding", TURN_LOTBUILDING, 0, 0, 5}, {"LotHouse", TURN_LOTHOUSE, 0, 0, 6},
        {"AskBuild", TURN_ASKBUILD, 7, 0, 2},      {"AskBuildRefused", TURN_ASKBUILD, 7, 2, 1},
        {"SiteAsk", TURN_SITEASK, 12, 0, 3},       {"SiteAskRefused", TURN_SITEASK, 12, 2, 2},
        {"ChooseHouse", TURN_CHOOSEHOUSE, 12, 0, 6},
    };
    for (const QUESTION& q : questions) {
        SCOPED_TRACE(q.name);
        Fresh();
        if (HasFatalFailure())
            return;
        if (q.type != 0)
            Lot(2, kSide0Row, q.type, q.level, q.type == 12 ? 1 : 0, q.level >= 1 ? 2 : 0, q.level >= 2 ? 3 : 0);
        player->cash = 5000;
        int frames = 0;
        const auto png = folder / (std::string(q.name) + ".png");
        // Each run of the window's columns with something drawn: its top and
        // bottom rows.
        std::vector<std::pair<int, int>> spans;
        onStep = [&](uint32_t id) {
            if (id != q.state || ++frames != 4)
                return;
            gMap->Animate(0);
            gScreen->Present();
            std::string error;
            EXPECT_TRUE(backend.FrameStore().WritePng(png, error)) << error;
            IMAGE* window = static_cast<IMAGE*>(gScreen->GetSlotObject(kWindowLayer + 1));
            ASSERT_NE(window, nullptr);
            const std::vector<uint16_t> pixels = Pixels(window);
            bool inRun = false;
            for (int x = 0; x < window->width; ++x) {
                int top = window->height, bottom = -1;
                for (int y = 0; y < window->height; ++y)
                    if (pixels[static_cast<size_t>(y * window->width + x)] != gColorKey) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                if (bottom < 0) {
                    inRun = false;
                    continue;
                }
                if (!inRun)
                    spans.push_back({top, bottom});
                spans.back() = {std::min(spans.back().first, top), std::max(spans.back().second, bottom)};
                inRun = true;
            }
        };
        // Cancelled where a cancel exists; the buildings and houses are left
        // with button 2, the house choice answered.
        const bool back = q.state == TURN_LOTBUILDING || q.state == TURN_LOTHOUSE;
        Answer(q.state, {q.state == TURN_BUYLOT ? 1 : 0, back});
        Answer(TURN_LOTBUILDING, {0, true});
        Run(q.state, 2, kSide0Row, 1000, 60);
        onStep = nullptr;
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
        ASSERT_EQ(spans.size(), q.buttons);
        for (const auto& [top, bottom] : spans) {
            EXPECT_EQ(top, spans[0].first);
            EXPECT_EQ(bottom, spans[0].second);
        }
    }
}

} // namespace
