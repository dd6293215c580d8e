// The computer brain's evaluators on a board of lot rows: the profile's
// type and weights, the row survey, the purchase's price bands and shares,
// the bank's split, the gift, the strike target, the three rankings, the
// grudges, the lot questions and profile words that no score may trust.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Players/BrainFixture.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"

namespace BrainTestLocal {

using TestSupport::Giving;
using TestSupport::ProfileWith;

// Row A: four lots (1-4, 1); row B: seven (7-13, 1) with two behind its
// third; the road along y 2. Column C: five lots (9, 4-8) with its road at
// x 10. A lone lot (5, 5) beside its road, and an L of lots about (1, 8).
const std::vector<std::string> kRows = {
    "........oo......",
    ".oooo..ooooooo..",
    "################",
    "................",
    ".........o#.....",
    ".....o...o#.....",
    "....###..o#.....",
    ".o.......o#.....",
    ".oo......o#.....",
    ".##.......#.....",
    "................",
};

class BrainTest : public TestSupport::BrainFixture {
protected:
    void SetUp() override
    {
        BrainFixture::SetUp();
        BuildRows(kRows);
    }
    AIOBJ Brain(std::initializer_list<std::pair<uint32_t, int32_t>> words)
    {
        const AIPROFILE profile = ProfileWith(words);
        return AIOBJ(&profile);
    }
};

TEST_P(BrainTest, TheProfilesTypeGivesTheToolWeights)
{
    struct TYPECASE {
        int32_t word68;
        std::vector<int> draws;
        std::vector<int> favoured;  // kinds raised by 14
        bool random;                // each weight its own draw
    };
    std::vector<int> sevenDraws{Giving(7, 6)};
    for (int k = 0; k < 29; ++k)
        sevenDraws.push_back(Giving(29, (k * 7) % 29));
    const TYPECASE cases[] = {
        {1, {}, {6, 7, 8, 9, 10, 11, 12}, false},
        {0, {Giving(7, 1)}, {0, 1, 2, 3, 4, 5}, false},  // drawn: type 2
        {0, {Giving(7, 5)}, {23, 24, 25, 26, 27, 28}, false},
        {0, sevenDraws, {}, true},
        {8, {}, {}, false},
        {-1, {}, {}, false},  // above 7 as the word it is
    };
    for (const TYPECASE& c : cases) {
        SCOPED_TRACE(c.word68);
        TestSupport::ScriptedDraws draws;
        draws.Assign(c.draws.begin(), c.draws.end());
        AIOBJ brain = Brain({{PW_TYPE, c.word68}});
        EXPECT_EQ(draws.Left(), 0u);
        for (int k = 0; k < 29; ++k) {
            int want = 0;
            if (c.random)
                want = (k * 7) % 29;
            else if (std::find(c.favoured.begin(), c.favoured.end(), k) != c.favoured.end())
                want = 14;
            EXPECT_EQ(brain.weights[k], want) << k;
        }
    }
    // Type 7 given: the weights drawn at once.
    TestSupport::ScriptedDraws draws;
    draws.Assign(sevenDraws.begin() + 1, sevenDraws.end());
    AIOBJ seven = Brain({{PW_TYPE, 7}});
    EXPECT_EQ(seven.weights[3], 21);
    EXPECT_EQ(draws.Left(), 0u);
}

TEST_P(BrainTest, ABrainWithoutAProfileAnswersNo)
{
    AIOBJ brain(nullptr);
    EXPECT_FALSE(brain.HasProfile());
    for (uint8_t kind : {AIQ_BANK, AIQ_BUYLOT, AIQ_SEEKSITE, AIQ_LOTASK, AIQ_COMMAND, AIQ_ASKBUILD, AIQ_SHOP,
                         AIQ_SITEASK}) {
        SCOPED_TRACE(static_cast<int>(kind));
        AIQUERY q = Query(kind, 1, 5, 5, 10, 5000.0f);
        q.bank = 7000.0f;
        q.answer = 3;
        brain.Decide(&q);
        EXPECT_EQ(q.answer, 0);
        EXPECT_EQ(q.cashToHold, 5000.0f);
        EXPECT_EQ(q.bankToHold, 7000.0f);
        EXPECT_EQ(q.cash, 5000.0f);
    }
    EXPECT_EQ(gPlayers[1]->GetGift(), -1);
}

TEST_P(BrainTest, TheSurveyCountsTheRowBesideTheCell)
{
    // Row A: seat 0's building and house, seat 1's building, a free lot;
    // its ends of types 4 and 6. Column C free, its upper end of type 5.
    SetCell(1, 1, 0, 7);
    SetCell(2, 1, 1, 8);
    SetCell(4, 1, 0, 12);
    SetCell(0, 1, -1, 4);
    SetCell(5, 1, -1, 6);
    SetCell(9, 3, -1, 5);
    SetCell(8, 1, 2, 9);
    SetCell(10, 1, 2, 1);
    SetCell(11, 1, 3, 3);  // counts for its owner only
    struct SURVEYCASE {
        const char* name;
        int32_t x, y;
        uint32_t seat;
        uint32_t counters[SC_COUNT];  // counted, own, others, free, 7, 8, 9-11, 12, row ends
        uint32_t corner;
    };
    const SURVEYCASE cases[] = {
        {"row A from its road", 2, 2, 0, {4, 2, 1, 1, 1, 1, 0, 1, 2}, 1},
        {"row A for another", 3, 2, 1, {4, 1, 2, 1, 1, 1, 0, 1, 2}, 1},
        {"row A from a lot of it", 3, 1, 0, {4, 2, 1, 1, 1, 1, 0, 1, 2}, 1},
        {"column C along y", 10, 6, 2, {5, 0, 0, 5, 0, 0, 0, 0, 1}, 1},
        {"row B, lots behind it", 9, 2, 2, {6, 2, 1, 4, 0, 0, 1, 0, 0}, 0},
        {"a lone lot", 5, 6, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"the bend of the L: along its road", 1, 9, 0, {2, 0, 0, 2, 0, 0, 0, 0, 0}, 1},
        {"no lot beside", 13, 5, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
    };
    AIOBJ brain = Brain({});
    for (const SURVEYCASE& c : cases) {
        SCOPED_TRACE(c.name);
        brain.SurveyArea(c.x, c.y, gPlayers[c.seat]);
        for (uint32_t i = 0; i < SC_COUNT; ++i)
            EXPECT_EQ(brain.survey[i], c.counters[i]) << "counter " << i;
        EXPECT_EQ(brain.corner, c.corner);
    }
    // Shares of the last survey: counter x 100 / cells counted.
    brain.SurveyArea(2, 2, gPlayers[0]);
    EXPECT_EQ(brain.Share(SC_OWN), 50);
    EXPECT_EQ(brain.Share(SC_FREE), 25);
    brain.SurveyArea(5, 6, gPlayers[0]);
    EXPECT_EQ(brain.Share(SC_OWN), 0);
}

TEST_P(BrainTest, APurchaseScoresItsPriceBandAgainstTheCash)
{
    struct BANDCASE {
        uint32_t price;
        float cash;
        int32_t score;
    };
    // Bands at most 10 %, 11-20 %, 21-30 %, above; no cash is the dearest.
    const BANDCASE cases[] = {
        {10, 100.0f, 980},  {11, 100.0f, 1980}, {20, 100.0f, 1980}, {21, 100.0f, 3980},
        {30, 100.0f, 3980}, {31, 100.0f, 7980}, {5, 0.0f, 7980},    {5, -50.0f, 7980},
    };
    // The lone lot: every share 0.
    AIOBJ brain = Brain({{16, 1000}, {17, 2000}, {18, 4000}, {19, 8000}});
    for (const BANDCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " of " + std::to_string(c.cash));
        AIQUERY q = Query(AIQ_BUYLOT, 0, 5, 5, c.price, c.cash);
        brain.Decide(&q);
        EXPECT_EQ(q.score, c.score);
        EXPECT_EQ(q.answer, 1);
    }
    // Below the cheap limit, which is an unsigned word.
    struct CHEAPCASE {
        int32_t limit;
        uint32_t price;
        int32_t score;
    };
    const CHEAPCASE cheap[] = {{50, 49, 480}, {50, 50, -20}, {-1, 4'000'000'000u, 480}};
    for (const CHEAPCASE& c : cheap) {
        SCOPED_TRACE(c.price);
        AIOBJ b = Brain({{PW_BUYCHEAPLIMIT, c.limit}, {PW_BUYCHEAP, 500}});
        AIQUERY q = Query(AIQ_BUYLOT, 0, 5, 5, c.price, 1e9f);
        b.Decide(&q);
        EXPECT_EQ(q.score, c.score);
    }
}

TEST_P(BrainTest, APurchaseScoresTheRowsShares)
{
    struct SHARECASE {
        const char* name;
        int32_t roadX;       // the road cell below the row
        std::vector<int> owners;  // of the row's lots from its left, -1 free
        int32_t score;
    };
    // Words: 24 unless both free and own exceed 25 (1), 26-50 (2), above
    // 50 (4), the others' share at most 25 (8), 26-50 (16), above (32).
    const SHARECASE cases[] = {
        {"own 25, free 75", 2, {0, -1, -1, -1}, -20 + 1 + 4 + 8},
        {"own 50, free 50", 2, {0, 0, -1, -1}, -20 + 2 + 8},
        {"own 28, free 71", 8, {0, 0, -1, -1, -1, -1, -1}, -20 + 2 + 4 + 8},
        {"own 57, others 42", 8, {0, 0, 0, 0, 1, 1, 1}, -20 + 1 + 4 + 16},
        {"others 25", 2, {1, -1, -1, -1}, -20 + 1 + 4 + 8},
        {"others 57, free 42", 8, {1, 1, 1, 1, -1, -1, -1}, -20 + 1 + 2 + 32},
    };
    AIOBJ brain = Brain({{24, 1}, {25, 2}, {26, 4}, {27, 8}, {28, 16}, {29, 32}});
    for (const SHARECASE& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t first = c.roadX < 7 ? 1 : 7;
        for (size_t i = 0; i < c.owners.size(); ++i)
            SetCell(first + static_cast<int32_t>(i), 1, c.owners[i], 0);
        AIQUERY q = Query(AIQ_BUYLOT, 0, c.roadX, 2, 10, 1000.0f);
        brain.Decide(&q);
        EXPECT_EQ(q.score, c.score);
    }
}

TEST_P(BrainTest, AScoreOfZeroIsACoinAndNoWordCanWrapIt)
{
    struct SUMCASE {
        const char* name;
        int32_t band0;
        std::vector<int> draws;
        int32_t answer;
    };
    const SUMCASE cases[] = {
        {"0, heads", 20, {Giving(2, 1)}, 1},
        {"0, tails", 20, {Giving(2, 0)}, 0},
        {"-1", 19, {Giving(2, 1)}, 0},
    };
    for (const SUMCASE& c : cases) {
        SCOPED_TRACE(c.name);
        AIOBJ brain = Brain({{16, c.band0}});
        TestSupport::ScriptedDraws draws;
        draws.Assign(c.draws.begin(), c.draws.end());
        AIQUERY q = Query(AIQ_BUYLOT, 0, 5, 5, 10, 1000.0f);
        brain.Decide(&q);
        EXPECT_EQ(q.answer, c.answer);
        EXPECT_EQ(draws.Left(), c.band0 == 20 ? 0u : 1u);
    }
    // Two of the largest words: the sum is far above 0 in 64 bits.
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    AIOBJ brain = Brain({{16, kLargest}, {PW_BUYCHEAPLIMIT, 100}, {PW_BUYCHEAP, kLargest}});
    AIQUERY q = Query(AIQ_BUYLOT, 0, 5, 5, 10, 1000.0f);
    brain.Decide(&q);
    EXPECT_EQ(q.answer, 1);
    EXPECT_EQ(q.score, kLargest);
}

TEST_P(BrainTest, TheBankHoldsTheProfilesShareByMonthAndHalfOfTheMonth)
{
    struct BANKCASE {
        uint8_t months, day;
        float cash, bank;
        float cashToHold, bankToHold;
    };
    // Word 50 keeps 1,000 in cash; words 51-58 hold 10 % to 80 % in the bank.
    const BANKCASE cases[] = {
        {0, 15, 10000.0f, 20000.5f, 27000.0f, 3000.5f},  // the fraction stays in the bank
        {0, 16, 10000.0f, 20000.0f, 24000.0f, 6000.0f},
        {3, 15, 10000.0f, 20000.0f, 21000.0f, 9000.0f},
        {5, 16, 10000.0f, 20000.0f, 18000.0f, 12000.0f},
        {6, 15, 10000.0f, 20000.0f, 15000.0f, 15000.0f},
        {8, 16, 10000.0f, 20000.0f, 12000.0f, 18000.0f},
        {9, 15, 10000.0f, 20000.0f, 9000.0f, 21000.0f},
        {14, 16, 10000.0f, 20000.0f, 6000.0f, 24000.0f},
        {14, 16, 500.0f, 1000.0f, 1000.0f, 500.0f},  // below word 50: word 50
        {14, 16, 500.0f, 300.0f, 800.0f, 0.0f},      // and no more than there is
        {0, 1, -5.0f, 0.0f, -5.0f, 0.0f},            // nothing to split
        {0, 1, 0.0f, -7.0f, 0.0f, -7.0f},
        {0, 1, -1000.0f, 500.0f, -500.0f, 0.0f},     // the bank pays the debt
        // A debt the bank cannot pay off: all of it goes to the debt, the
        // fraction too, and the bank is left at nothing, never below.
        {0, 1, -1000.25f, 500.0f, -500.25f, 0.0f},
        {14, 16, -790051.0f, 0.5f, -790050.5f, 0.0f},
        // Near the money limit neither account goes beyond it.
        {0, 1, 999'990'016.0f, 999'990'016.0f, 1'000'000'000.0f, 999'980'032.0f},
        {14, 16, 999'990'016.0f, 999'990'016.0f, 999'980'032.0f, 1'000'000'000.0f},
    };
    AIOBJ brain = Brain({{50, 1000}, {51, 10}, {52, 20}, {53, 30}, {54, 40}, {55, 50}, {56, 60}, {57, 70}, {58, 80}});
    for (const BANKCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.months) + " months, day " + std::to_string(c.day) + ", " +
                     std::to_string(c.cash) + " + " + std::to_string(c.bank));
        AIQUERY q = Query(AIQ_BANK, 0, 0, 0, 0, c.cash);
        q.bank = c.bank;
        q.months = c.months;
        q.day = c.day;
        brain.Decide(&q);
        EXPECT_EQ(q.cashToHold, c.cashToHold);
        EXPECT_EQ(q.bankToHold, c.bankToHold);
    }
    // Shares beyond 0-100 are held to them.
    for (const auto& [share, cash] : {std::pair{250, 1000.0f}, std::pair{-30, 3000.0f}}) {
        AIOBJ b = Brain({{50, 1000}, {51, share}});
        AIQUERY q = Query(AIQ_BANK, 0, 0, 0, 0, 1000.0f);
        q.bank = 2000.0f;
        b.Decide(&q);
        EXPECT_EQ(q.cashToHold, cash) << share;
        EXPECT_EQ(q.cashToHold + q.bankToHold, 3000.0f);
    }
}

TEST_P(BrainTest, TheShopBuysTheDearestOfTheTenOfferedThatItCanPay)
{
    // The draws that leave the goods in their order, and those that put
    // good 9 (6,000,000) first.
    std::vector<int> inOrder, dearFirst;
    for (int i = 0; i < 42; ++i)
        inOrder.push_back(Giving(42, i));
    dearFirst = inOrder;
    dearFirst[0] = Giving(42, 9);
    struct SHOPCASE {
        const char* name;
        std::vector<int> draws;
        int32_t heldGift;
        uint32_t condition;
        uint8_t months;
        int32_t gift;
        float cashAfter;
    };
    // Cash 10,000: word 247 gives 50 % (a budget of 5,000), word 248 (months
    // 3-5) 1 %.
    const SHOPCASE cases[] = {
        {"in order", inOrder, -1, 0, 0, 8, 5000.0f},
        {"the dearest drawn first", dearFirst, -1, 0, 0, 8, 5000.0f},
        {"a small budget", inOrder, -1, 0, 4, 1, 9900.0f},
        {"a gift held already", inOrder, 3, 0, 0, 3, 10000.0f},
        {"no facilities (condition 3)", inOrder, -1, 3, 0, -1, 10000.0f},
    };
    AIOBJ brain = Brain({{247, 50}, {248, 1}});
    for (const SHOPCASE& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScriptedDraws draws;
        draws.Assign(c.draws.begin(), c.draws.end());
        PLAYEROBJ* p = gPlayers[2];
        p->gift = c.heldGift;
        p->condition = c.condition;
        AIQUERY q = Query(AIQ_SHOP, 2, 0, 0, 0, 10000.0f);
        q.months = c.months;
        brain.Decide(&q);
        EXPECT_EQ(p->GetGift(), c.gift);
        EXPECT_EQ(q.cash, c.cashAfter);
    }
}

TEST_P(BrainTest, AStrikeSeeksTheHighestLevelInItsWindow)
{
    struct SEEKCASE {
        const char* name;
        uint32_t ownType;
        struct TARGET {
            int32_t x, y;
            int seat;
            uint32_t type, level;
        };
        std::vector<TARGET> targets;
        int32_t answer, x, y;
    };
    // The strike building stands on the lone lot (5, 5), seat 0's; the
    // window is x - 5 .. x + 4 and y - 5 .. y + 4 where dx + dy lies in
    // -5 .. 5.
    const SEEKCASE cases[] = {
        {"the far left", 9, {{0, 5, 1, 7, 0}}, 1, 0, 5},
        {"the right edge", 9, {{9, 5, 1, 7, 0}}, 1, 9, 5},
        {"beyond the right edge", 9, {{10, 5, 1, 7, 0}}, 0, 0, 0},
        {"the lower right corner of the band", 9, {{9, 6, 1, 7, 0}}, 1, 9, 6},
        {"beyond the band", 9, {{9, 7, 1, 7, 0}}, 0, 0, 0},
        {"beyond it up left", 9, {{0, 4, 1, 7, 0}}, 0, 0, 0},
        {"its own lot", 9, {{4, 5, 0, 7, 0}}, 0, 0, 0},
        {"a free lot", 9, {{4, 5, -1, 7, 0}}, 1, 4, 5},
        {"another type", 9, {{4, 5, 1, 8, 0}}, 0, 0, 0},
        {"the first of equal levels", 9, {{5, 3, 1, 7, 1}, {3, 5, 2, 7, 1}}, 1, 3, 5},
        {"the higher level", 9, {{3, 5, 1, 7, 1}, {5, 3, 2, 7, 2}}, 1, 5, 3},
        {"type 10 strikes type 8", 10, {{3, 5, 1, 7, 2}, {5, 3, 2, 8, 0}}, 1, 5, 3},
        {"type 11 strikes 9-11", 11, {{3, 5, 1, 12, 2}, {5, 3, 2, 10, 0}}, 1, 5, 3},
    };
    AIOBJ brain = Brain({});
    for (const SEEKCASE& c : cases) {
        SCOPED_TRACE(c.name);
        SetCell(5, 5, 0, c.ownType);
        for (const auto& t : c.targets)
            SetCell(t.x, t.y, t.seat, t.type, t.level);
        AIQUERY q = Query(AIQ_SEEKSITE, 0, 5, 5);
        brain.Decide(&q);
        EXPECT_EQ(q.answer, c.answer);
        if (c.answer == 1) {
            EXPECT_EQ(q.targetX, c.x);
            EXPECT_EQ(q.targetY, c.y);
        }
        for (const auto& t : c.targets)
            SetCell(t.x, t.y, -1, 0);
    }
}

TEST_P(BrainTest, RankingsFallWithTiesByACoinAndRepeatWhoIsOutOfPlay)
{
    using RANKING = std::vector<int>;
    auto ranking = [](const int8_t r[4]) { return RANKING{r[0], r[1], r[2], r[3]}; };
    AIOBJ brain = Brain({});
    // Money: cash and bank; seats 0 and 2 tie at places 1 and 2 (their cash
    // alone differs).
    const float cash[4] = {60.0f, 300.0f, 100.0f, 50.0f};
    const float bank[4] = {40.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        gPlayers[i]->cash = cash[i];
        gPlayers[i]->bank = bank[i];
    }
    for (const auto& [draw, want] : {std::pair{Giving(2, 0), RANKING{1, 2, 0, 3}}, std::pair{Giving(2, 1), RANKING{1, 0, 2, 3}}}) {
        TestSupport::ScriptedDraws draws;
        draws.Assign({draw});
        brain.RankPlayers();
        EXPECT_EQ(ranking(brain.moneyRanking), want);
        EXPECT_EQ(draws.Left(), 0u) << "one coin for the one tie";
        EXPECT_EQ(brain.moneyValues[0], 100);
    }
    // Affection: seats 0 and 2 tie at places 1 and 2, not by their seats.
    const int32_t affection[4] = {5, 9, 5, 1};
    for (int i = 0; i < 4; ++i)
        gHeroine->affection[i] = affection[i];
    {
        TestSupport::ScriptedDraws draws;
        draws.Assign({Giving(2, 0)});
        brain.RankByAffection();
        EXPECT_EQ(ranking(brain.affectionRanking), (RANKING{1, 2, 0, 3}));
        EXPECT_EQ(draws.Left(), 0u);
    }
    // Grudges: none tie, no coin.
    brain.grudges[0] = 3, brain.grudges[1] = 1, brain.grudges[2] = 7, brain.grudges[3] = 2;
    {
        TestSupport::ScriptedDraws draws;
        draws.Assign({Giving(2, 0)});
        brain.RankByGrudge();
        EXPECT_EQ(ranking(brain.grudgeRanking), (RANKING{2, 0, 3, 1}));
        EXPECT_EQ(draws.Left(), 1u);
    }
    // Seat 2 out of play at place 2 takes the place before it; the repeat is
    // a tie like any other.
    gPlayers[2]->SetFlags(PSF_INACTIVE);
    gPlayers[0]->cash = 300.0f, gPlayers[0]->bank = 0.0f;
    gPlayers[1]->cash = 200.0f;
    gPlayers[3]->cash = -100.0f;
    TestSupport::ScriptedDraws draws;
    draws.Assign({Giving(2, 1)});
    brain.RankPlayers();
    EXPECT_EQ(ranking(brain.moneyRanking), (RANKING{0, 1, 1, 3}));
    EXPECT_EQ(brain.moneyValues[2], 0);
    EXPECT_EQ(draws.Left(), 0u);
    gPlayers[2]->ClearFlags(PSF_INACTIVE);
}

TEST_P(BrainTest, GrudgesGrowByTheProfilesWordsUpToTheirLimit)
{
    AIOBJ brain = Brain({{PW_TOOLGRUDGE, 7}, {PW_FEEGRUDGE, 11}});
    brain.AddGrudge(1, GRUDGE_AMOUNT_TOOL);
    brain.AddGrudge(1, GRUDGE_AMOUNT_FEE, 2);
    brain.AddGrudge(1, 5);
    brain.AddGrudge(2, -3);
    brain.AddGrudge(3, std::numeric_limits<int32_t>::max(), 3);
    brain.AddGrudge(3, 1);
    brain.AddGrudge(4, 9);  // no such player
    uint32_t out[4];
    brain.GetGrudges(out);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 7u + 22u + 5u);
    EXPECT_EQ(out[2], 0u);
    EXPECT_EQ(out[3], std::numeric_limits<uint32_t>::max());
    // A word below 0 adds nothing.
    AIOBJ sour = Brain({{PW_FEEGRUDGE, -40}});
    sour.AddGrudge(0, GRUDGE_AMOUNT_FEE, 3);
    sour.GetGrudges(out);
    EXPECT_EQ(out[0], 0u);
}

TEST_P(BrainTest, TheMonthsOfAQuestionCountFromTheStartMonth)
{
    struct MONTHCASE {
        int32_t startMonth, startYear, month, year;
        uint8_t months;
    };
    const MONTHCASE cases[] = {
        {3, 2024, 5, 2024, 2},
        {11, 2023, 2, 2024, 3},
        {5, 2024, 3, 2024, 0},  // a date before the start is no month
        {5, 2024, 5, 2025, 12},
    };
    for (const MONTHCASE& c : cases) {
        gStartDate.month = c.startMonth, gStartDate.year = c.startYear;
        gCalendar.month = c.month, gCalendar.year = c.year;
        gCalendar.day = 17;
        EXPECT_EQ(QueryMonths(), c.months) << c.startMonth << " " << c.month;
        EXPECT_EQ(QueryDay(), 17);
    }
    gStartDate = {};
    gCalendar = {};
}

TEST_P(BrainTest, TheLotQuestionChoosesByThePercentagesAndItsLastRules)
{
    // Seat 1 holds eight buildings of type 7 unless a case takes them.
    for (int32_t x = 7; x <= 13; ++x)
        SetCell(x, 1, 1, 7);
    SetCell(9, 4, 1, 7);
    struct ASKCASE {
        const char* name;
        int32_t band0;      // word 35: 30 scores, 0 does not
        int32_t percents[4];
        float cash;
        bool eightSevens;
        std::vector<int> draws;
        int32_t answer;
        uint8_t choice;
    };
    const ASKCASE cases[] = {
        {"choice 0", 30, {10, 20, 30, 40}, 1000.0f, true, {Giving(100, 9)}, 1, 0},
        {"choice 1", 30, {10, 20, 30, 40}, 1000.0f, true, {Giving(100, 10)}, 1, 1},
        {"choice 2", 30, {10, 20, 30, 40}, 1000.0f, true, {Giving(100, 59)}, 1, 2},
        {"choice 3: a house", 30, {10, 20, 30, 40}, 1000.0f, true, {Giving(100, 60)}, 2, 3},
        {"beyond the percentages", 30, {10, 10, 10, 10}, 1000.0f, true, {Giving(100, 70)}, 1, 0},
        {"a percentage held to 100", 30, {200, 0, 0, 0}, 1000.0f, true, {Giving(100, 99)}, 1, 0},
        {"rich: a house", 30, {100, 0, 0, 0}, 200000.0f, true, {Giving(100, 5), Giving(3, 0)}, 2, 0},
        {"no score: leave", 0, {100, 0, 0, 0}, 1000.0f, true, {}, 0, 0},
        {"no score, rich: still a house", 0, {100, 0, 0, 0}, 200000.0f, true, {Giving(3, 0)}, 2, 0},
        {"no score, few buildings: a building", 0, {100, 0, 0, 0}, 1000.0f, false, {}, 1, 0},
        {"few buildings: a building", 30, {0, 0, 0, 100}, 1000.0f, false, {Giving(100, 5)}, 1, 3},
    };
    for (const ASKCASE& c : cases) {
        SCOPED_TRACE(c.name);
        SetCell(9, 4, c.eightSevens ? 1 : -1, c.eightSevens ? 7 : 0);
        AIOBJ brain = Brain({{35, c.band0}, {45, c.percents[0]}, {46, c.percents[1]}, {47, c.percents[2]},
                             {48, c.percents[3]}});
        TestSupport::ScriptedDraws draws;
        draws.Assign(c.draws.begin(), c.draws.end());
        AIQUERY q = Query(AIQ_LOTASK, 1, 5, 5, 10, c.cash);
        brain.Decide(&q);
        EXPECT_EQ(q.answer, c.answer);
        EXPECT_EQ(q.choice, c.choice);
        EXPECT_EQ(draws.Left(), 0u);
    }
}

TEST_P(BrainTest, TheHouseKindIsTheProfilesOrADrawnOne)
{
    struct KINDCASE {
        int32_t word49;
        std::vector<int> draws;
        int32_t answer;
    };
    const KINDCASE cases[] = {
        {3, {Giving(3, 1)}, 3},
        {3, {Giving(3, 0), Giving(6, 4)}, 4},
        {6, {Giving(3, 2), Giving(6, 1)}, 1},
        {9, {Giving(3, 1), Giving(6, 5)}, 5},   // beyond the kinds: drawn
        {-1, {Giving(3, 1), Giving(6, 0)}, 0},
    };
    for (const KINDCASE& c : cases) {
        SCOPED_TRACE(c.word49);
        AIOBJ brain = Brain({{PW_HOUSEKIND, c.word49}});
        TestSupport::ScriptedDraws draws;
        draws.Assign(c.draws.begin(), c.draws.end());
        AIQUERY q = Query(AIQ_LOTHOUSE, 0);
        brain.Decide(&q);
        EXPECT_EQ(q.answer, c.answer);
        EXPECT_EQ(draws.Left(), 0u);
    }
}

TEST_P(BrainTest, TheBuildingChoiceFollowsTheRowsCommonestType)
{
    struct BUILDINGCASE {
        uint8_t choice;
        uint32_t t7, t8, t12;
        int draw;
        int32_t answer;
        uint8_t choiceAfter;
    };
    const BUILDINGCASE cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {1, 5, 0, 0, 0, 1, 1},
        {2, 0, 0, 0, Giving(3, 1), 2, 1},
        {2, 3, 1, 1, Giving(3, 2), 2, 0},
        {2, 1, 3, 1, Giving(3, 0), 2, 1},
        {2, 1, 1, 3, Giving(3, 0), 2, 2},
        {2, 2, 2, 1, Giving(3, 2), 2, 2},  // no commonest: the draw
    };
    AIOBJ brain = Brain({});
    for (const BUILDINGCASE& c : cases) {
        TestSupport::ScriptedDraws draws;
        draws.Assign({c.draw});
        brain.survey[SC_TYPE7] = c.t7, brain.survey[SC_TYPE8] = c.t8, brain.survey[SC_TYPE12] = c.t12;
        AIQUERY q = Query(AIQ_LOTBUILDING, 0);
        q.choice = c.choice;
        brain.Decide(&q);
        EXPECT_EQ(q.answer, c.answer) << static_cast<int>(c.choice);
        EXPECT_EQ(q.choice, c.choiceAfter) << static_cast<int>(c.choice);
    }
}

TEST_P(BrainTest, AnActivityLastsLongerTheLessTheHeroineCaresAndASiteMayOfferOne)
{
    AIOBJ brain = Brain({{35, 30}, {PW_HOUSEKIND, 2}});
    const int8_t affection[4] = {2, 0, 3, 1};
    std::copy(std::begin(affection), std::end(affection), brain.affectionRanking);
    for (const auto& [seat, turns] : {std::pair{2, 1}, std::pair{0, 2}, std::pair{3, 3}, std::pair{1, 3}}) {
        AIQUERY q = Query(AIQ_ACTIVITY, static_cast<uint32_t>(seat));
        q.answer = 9;
        brain.Decide(&q);
        EXPECT_EQ(q.answer, turns) << seat;
    }
    // Nowhere in the ranking: the answer as it was.
    brain.affectionRanking[1] = 2;
    AIQUERY q = Query(AIQ_ACTIVITY, 0);
    q.answer = 2;
    brain.Decide(&q);
    EXPECT_EQ(q.answer, 2);
    std::copy(std::begin(affection), std::end(affection), brain.affectionRanking);
    // A house lot of seat 1 (far back in her favour, not last in money):
    // its levels' kinds may be offered as activities.
    const int8_t money[4] = {0, 1, 3, 2};
    std::copy(std::begin(money), std::end(money), brain.moneyRanking);
    MAPCELL& lot = *gMap->GetCell(5, 5);
    SetCell(5, 5, 1, 12, 1);
    lot.kinds[0] = 4, lot.kinds[1] = 2, lot.kinds[2] = 0;
    struct SITECASE {
        std::vector<int> draws;
        int32_t answer;
        uint8_t choice;
    };
    const SITECASE cases[] = {
        {{Giving(3, 1), Giving(2, 1), Giving(2, 1)}, 1, 2},  // a house of the profile's kind
        {{Giving(3, 1), Giving(2, 1), Giving(2, 0)}, 2, 2},  // the second level's activity
        {{Giving(3, 1), Giving(2, 0), Giving(2, 1)}, 2, 4},
    };
    for (const SITECASE& c : cases) {
        TestSupport::ScriptedDraws draws;
        draws.Assign(c.draws.begin(), c.draws.end());
        AIQUERY site = Query(AIQ_SITEASK, 1, 5, 5, 10, 1000.0f);
        brain.Decide(&site);
        EXPECT_EQ(site.answer, c.answer);
        EXPECT_EQ(site.choice, c.choice);
        EXPECT_EQ(draws.Left(), 0u);
    }
    // Last in money: no activity offered.
    brain.moneyRanking[3] = 1;
    TestSupport::ScriptedDraws draws;
    draws.Assign({Giving(3, 1)});
    AIQUERY last = Query(AIQ_SITEASK, 1, 5, 5, 10, 1000.0f);
    brain.Decide(&last);
    EXPECT_EQ(last.answer, 1);
    EXPECT_EQ(draws.Left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(OneFormat, BrainTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace BrainTestLocal
