// A character's values and money: the mutators with their limits and
// answers (huge deltas too), the money limit for any value, the accounts
// record, the stats record, and the rankings of the four players with
// scripted draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "Support/ScriptedDraws.h"
#include "Players/Player.h"
#include "Players/Values.h"

namespace {

// Tests a character's values without a board: four computer players and the heroine are made
// afresh for each test and published through gPlayers and gHeroine. Most tests write the fields
// directly, which bypasses the limits, then call one method and compare both its answer and what
// it stored. The rankings and the match score also read the heroine's affection, indexed by seat,
// so she has to exist beside the four. Tests that depend on chance script their draws first.
class ValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t s = 0; s < 4; ++s) {
            made.emplace_back(CreatePlayer(s, CONTROL_COMPUTER, s));
            gPlayers[s] = made.back().get();
        }
        made.emplace_back(CreatePlayer(4, CONTROL_HEROINE, 4));
        gHeroine = made.back().get();
    }
    void TearDown() override
    {
        // The globals only borrow what the vector owns, so they are emptied before it destroys the
        // players.
        for (PLAYEROBJ*& p : gPlayers)
            p = nullptr;
        gHeroine = nullptr;
        made.clear();
    }
    PLAYEROBJ& P(uint32_t s) { return *gPlayers[s]; }
    std::vector<std::unique_ptr<PLAYEROBJ>> made;
    TestSupport::ScriptedDraws draws;
};

// The extreme deltas catch 32-bit overflow: 500 + kMax does not fit, and neither does kMin with
// its sign turned.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST_F(ValuesTest, AttributesMeterAndAffectionStopAtTheirLimits)
{
    // AddAttribute answers the size of the change without a sign: 500 to 450 answers 50. The other
    // two answer the signed change, so meter 50 to 45 answers -5; but when the value is stopped at
    // 0 they answer the amount lost as a positive number, so 3 - 10 stores 0 and answers 3.
    struct Case {
        char what;  // a attribute, m meter, h affection
        int32_t old, delta, stored, answer;
    } const cases[] = {
        {'a', 30, -50, 0, 30},    {'a', 500, -50, 450, 50},  {'a', 500, 50, 550, 50},  {'a', 990, 20, 999, 9},
        {'a', 5, -5, 0, 5},       {'a', 0, 1, 1, 1},         {'a', 500, kMax, 999, 499}, {'a', 500, kMin, 0, 500},
        {'m', 50, -5, 45, -5},    {'m', 95, 10, 100, 5},     {'m', 3, -10, 0, 3},      {'m', 50, kMax, 100, 50},
        {'m', 50, kMin, 0, 50},   {'h', 995, 10, 999, 4},    {'h', 10, -3, 7, -3},     {'h', 10, kMin, 0, 10},
        {'h', 998, kMax, 999, 1},
    };
    PLAYEROBJ& p = P(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.old << " + " << c.delta);
        if (c.what == 'a') {
            p.attributes[3] = c.old;
            EXPECT_EQ(p.AddAttribute(3, c.delta), c.answer);
            EXPECT_EQ(p.attributes[3], c.stored);
        } else if (c.what == 'm') {
            p.meter = c.old;
            EXPECT_EQ(p.AddMeter(c.delta), c.answer);
            EXPECT_EQ(p.meter, c.stored);
            EXPECT_EQ(p.GetGaugeValue(), c.stored);
        } else {
            gHeroine->affection[2] = c.old;
            EXPECT_EQ(gHeroine->AddAffection(2, c.delta), c.answer);
            EXPECT_EQ(gHeroine->GetAffection(2), c.stored);
        }
    }
    // Six attributes and four seats: the first index past each end is refused with 0.
    EXPECT_EQ(p.AddAttribute(6, 5), 0);
    EXPECT_EQ(gHeroine->AddAffection(4, 5), 0);
}

TEST_F(ValuesTest, ToolPointsAndCountsStopAtTheirLimits)
{
    // Points are cut to 0 to 99, and the answer only tells whether the whole delta fitted: 60 + 50
    // stores 99 and answers 0. A count that would pass 10 is refused and stays as it was, so 4 +
    // kMax stays 4. Adding to a count answers 1, while taking away answers what is left: 3 - 1
    // answers 2.
    struct Case {
        char what;  // p points, c count
        int32_t old, delta, stored, answer;
    } const cases[] = {
        {'p', 60, 50, 99, 0},  {'p', 60, 39, 99, 1},  {'p', 5, -6, 0, 0},   {'p', 5, -5, 0, 1},
        {'p', 5, kMax, 99, 0}, {'p', 5, kMin, 0, 0},
        {'c', 10, 1, 10, 0},   {'c', 9, 1, 10, 1},    {'c', 1, -1, 0, 0},   {'c', 3, -1, 2, 2},
        {'c', 0, -1, 0, 0},    {'c', 1, -3, 0, 0},    {'c', 4, kMin, 0, 0}, {'c', 4, kMax, 4, 0},
        {'c', 4, 0, 4, 1},
    };
    PLAYEROBJ& p = P(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.old << " + " << c.delta);
        if (c.what == 'p') {
            p.toolPoints = c.old;
            EXPECT_EQ(p.AddToolPoints(c.delta), c.answer);
            EXPECT_EQ(p.GetPoints(), c.stored);
        } else {
            p.GetToolCounts()[7] = static_cast<uint32_t>(c.old);
            EXPECT_EQ(p.AddToolCount(7, c.delta), c.answer);
            EXPECT_EQ(p.GetToolCounts()[7], static_cast<uint32_t>(c.stored));
        }
    }
    // The tool counts run from 0 to 28, so 29 is refused.
    EXPECT_EQ(p.AddToolCount(29, 1), 0);
}

TEST_F(ValuesTest, MoneyStaysWithinTheLimitWhateverItWas)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value, kept;
    } const cases[] = {
        {1.2e9f, 1.0e9f}, {-3.0e9f, -1.0e9f}, {inf, 1.0e9f}, {-inf, -1.0e9f}, {std::nanf(""), 0.0f},
        {123.5f, 123.5f}, {1.0e9f, 1.0e9f},
    };
    PLAYEROBJ& p = P(2);
    for (const Case& c : cases) {
        p.cash = c.value;
        // The bank takes the opposite sign, so each row tries both ends of the limit at once.
        p.bank = -c.value;
        p.UpdateMoney();
        EXPECT_EQ(p.cash, c.kept) << c.value;
        EXPECT_EQ(p.bank, c.kept == 0.0f ? 0.0f : -c.kept) << c.value;
    }
    // A plain cast of a value outside int32_t, or of NaN, is undefined in C++; here the ends are
    // held, NaN becomes 0 and fractions are cut toward zero.
    EXPECT_EQ(SaturatingTrunc(3.0e12), kMax);
    EXPECT_EQ(SaturatingTrunc(-3.0e12), kMin);
    EXPECT_EQ(SaturatingTrunc(std::nan("")), 0);
    EXPECT_EQ(SaturatingTrunc(-7.9), -7);
}

TEST_F(ValuesTest, AffordingAndTheAccountsRecord)
{
    PLAYEROBJ& p = P(0);
    p.cash = 100.0f;
    // A negative amount is a cost, and having exactly that much is enough. An amount of 0 or more
    // can be afforded even in debt, as the case with -5 shows.
    EXPECT_NE(p.CanAfford(-100), 0);
    EXPECT_EQ(p.CanAfford(kMin), 0);
    p.cash = 99.5f;
    EXPECT_EQ(p.CanAfford(-100), 0);
    EXPECT_EQ(p.CanAfford(5), 1);
    p.cash = -5.0f;
    EXPECT_EQ(p.CanAfford(0), 1);
    // AddCash may leave the money beyond its limit; the limit is applied by UpdateMoney.
    p.AddCash(kMin);
    EXPECT_EQ(p.cash, -5.0f + static_cast<float>(kMin));  // no clamp yet
    p.cash = 12.25f;
    p.bank = -3.5f;
    p.walkedDistance = 7.0f;
    p.accruedInterest = 0.125f;
    uint32_t raw[4];
    // The record holds the bits of four floats in the order cash, bank, distance, interest. They
    // are read back with memcpy, since converting the integers would change the values.
    p.GetAccounts(raw);
    const float expected[4] = {12.25f, -3.5f, 7.0f, 0.125f};
    for (int i = 0; i < 4; ++i) {
        float f;
        std::memcpy(&f, &raw[i], 4);
        EXPECT_EQ(f, expected[i]) << i;
    }
    PLAYEROBJ& q = P(3);
    q.SetAccounts(raw);
    EXPECT_EQ(q.cash, 12.25f);
    EXPECT_EQ(q.bank, -3.5f);
    EXPECT_EQ(q.walkedDistance, 7.0f);
    EXPECT_EQ(q.accruedInterest, 0.125f);
}

TEST_F(ValuesTest, StatsAreCopiedOutAndInWithTheirLimits)
{
    PLAYEROBJ& p = P(1);
    PLAYERSTATS s{};
    // Each value is its index plus one, so a field copied to the wrong place shows up.
    for (uint32_t i = 0; i < 29; ++i)
        s.values[i] = i + 1;
    s.values[0] = 5000;
    s.values[1] = static_cast<uint32_t>(-4);
    s.values[STAT_METER] = 101;
    s.values[STAT_AFFECTION + 1] = 1000;
    s.values[STAT_GIFT] = static_cast<uint32_t>(-1);
    // SetStats writes the limited values back into the caller's record, reading them as signed: -4
    // becomes 0 rather than a huge number. That is why the record can be compared whole with what
    // GetStats returns.
    p.SetStats(&s);
    EXPECT_EQ(s.values[0], 999u);
    EXPECT_EQ(s.values[1], 0u);
    EXPECT_EQ(s.values[STAT_METER], 100u);
    EXPECT_EQ(s.values[STAT_AFFECTION + 1], 999u);
    PLAYERSTATS back{};
    p.GetStats(&back);
    EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);
    // A gift of -1 means none.
    EXPECT_EQ(p.HasGift(), 0);
    EXPECT_EQ(p.SetGift(12), 1);
    EXPECT_EQ(p.HasGift(), 1);
    EXPECT_EQ(p.GetGift(), 12);
    // Day choice 1 lies at index STAT_DAYCHOICES + 1 and so holds that index plus one. There are
    // three choices, and asking for a fourth answers -1.
    EXPECT_EQ(p.GetDayChoice(1), static_cast<int32_t>(STAT_DAYCHOICES + 2));
    EXPECT_EQ(p.GetDayChoice(3), -1);
}

TEST_F(ValuesTest, FacesActivityTurnsAndTheDayChoice)
{
    PLAYEROBJ& p = P(0);
    struct Face {
        uint32_t condition, face;
    } const faces[] = {{0, 0}, {1, 6}, {2, 8}, {3, 0}, {15, 0}};
    for (const Face& f : faces) {
        p.condition = f.condition;
        // No condition leads to face 9, so a face left untouched cannot pass for a reset one.
        p.face = 9;
        p.ResetFace();
        EXPECT_EQ(p.face, f.face) << f.condition;
    }
    // The heroine's face follows her mood, not her condition: condition 1 would give the other
    // player face 6, but mood 1 gives her face 2.
    for (uint32_t mood : {0u, 1u, 2u}) {
        gHeroine->mood = mood;
        gHeroine->condition = 1;
        gHeroine->ResetFace();
        EXPECT_EQ(gHeroine->face, mood == 0 ? 0u : mood + 1) << mood;
    }
    p.SetActivityTurns(0, 2);
    EXPECT_EQ(p.TickActivityTurns(), 0);
    EXPECT_EQ(p.TickActivityTurns(), 1);
    EXPECT_EQ(p.activityTurns, 0u);
    // A tick at zero answers 1 again instead of counting below it.
    EXPECT_EQ(p.TickActivityTurns(), 1);
}

TEST_F(ValuesTest, TheLeaderAndTheTrailerByEachCriterion)
{
    struct Case {
        uint32_t criterion;
        int32_t values[4];
        int32_t leader, trailer;
    } const cases[] = {
        // Highest keeps the first of a tie, lowest the last.
        {0, {300, 500, 500, 100}, 1, 3},
        {0, {0, 0, 0, 0}, 0, 3},
        {1, {-5, -1, -9, 0}, 0, 2},  // nobody above 0: seat 0
        {1, {100, 300, 300, 100}, 1, 3},
        {2, {7, 7, 7, 7}, 0, 3},
        {10, {40, 20, 20, 90}, 2, 3},  // the lowest meter leads
        {10, {100, 100, 100, 100}, 3, 0},
        {11, {5, 60, 60, 1}, 1, 3},
        {5, {0, 0, 0, 0}, 3, 0},     // no grudges yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "criterion " << c.criterion << " " << c.values[0] << " " << c.values[1]
                                        << " " << c.values[2] << " " << c.values[3]);
        // The same numbers go into each field, so a row only has to name its criterion. Criterion
        // 10 ranks the other way round, lowest first, and its ties turn round too: 40, 20, 20, 90
        // puts seat 2 ahead.
        for (uint32_t s = 0; s < 4; ++s) {
            const int32_t v = c.values[s];
            gHeroine->affection[s] = v;
            P(s).cash = static_cast<float>(v);
            P(s).bank = static_cast<float>(v);
            P(s).meter = v;
            P(s).toolPoints = v;
        }
        int32_t trailer = -1;
        EXPECT_EQ(FindTopPlayer(c.criterion, &trailer), c.leader);
        EXPECT_EQ(trailer, c.trailer);
    }
}

TEST_F(ValuesTest, TheAttributeLeaderTiesByACoin)
{
    for (uint32_t s = 0; s < 4; ++s)
        P(s).attributes[2] = s == 0 || s == 2 ? 700 : 300;
    // Seats 0 and 2 share the top value, 700. The coin at seat 2 decides: tails passes the lead to
    // 2, heads leaves it with 0. The 100 goes to an asker who has the top value even if the coin
    // went against him, as seat 0 does in the first row.
    struct Case {
        std::vector<int> coins;  // one per seat: 32767 heads (keeps), 0 tails (passes)
        uint32_t asker;
        int32_t leader, score;
    } const cases[] = {
        {{0, 0, 0, 0}, 0, 2, 110},
        {{0, 0, 32767, 0}, 0, 0, 110},
        {{32767, 32767, 32767, 32767}, 2, 0, 110},
        {{0, 0, 0, 0}, 1, 2, 10},  // not the highest: nothing added
    };
    for (const Case& c : cases) {
        draws.Assign(c.coins.begin(), c.coins.end());
        int32_t score = 10;
        EXPECT_EQ(P(c.asker).FindAttributeLeader(2, &score), c.leader);
        EXPECT_EQ(score, c.score);
    }
    for (uint32_t s = 0; s < 4; ++s)
        P(s).attributes[4] = 0;
    // Every value 0: the tails pass each tie on, and no score is added.
    int32_t score = 10;
    EXPECT_EQ(P(1).FindAttributeLeader(4, &score), 3);
    EXPECT_EQ(score, 10);
}

TEST_F(ValuesTest, TheMatchScoreAndTheChartScales)
{
    PLAYEROBJ& p = P(2);
    const int32_t attributes[6] = {100, 200, 300, 400, 500, 600};
    std::copy(attributes, attributes + 6, p.attributes);
    p.meter = 50;
    // Affection is indexed by seat, so this has to match the player taken above.
    gHeroine->affection[2] = 300;
    // (2100 + 50 + 7 x 300) / 7 = 607; x 0.001001001 x 200 = 121.5...
    EXPECT_EQ(p.GetMatchScore(), 121);
    gHeroine->affection[2] = 999;
    std::fill(p.attributes, p.attributes + 6, 999);
    p.meter = 100;
    // The formula as it stands: value and affection both count, so the
    // top is near 400 rather than 200.
    EXPECT_EQ(p.GetMatchScore(), 374);
    // The scale is the next hundred strictly above the highest attribute: 999 gives 1000, 300
    // gives 400 and 0 still gives 100, so it is never zero.
    EXPECT_EQ(GetStatGraphScale(), 1000);
    for (PLAYEROBJ* q : gPlayers)
        std::fill(q->attributes, q->attributes + 6, 300);
    EXPECT_EQ(GetStatGraphScale(), 400);
    for (PLAYEROBJ* q : gPlayers)
        std::fill(q->attributes, q->attributes + 6, 0);
    EXPECT_EQ(GetStatGraphScale(), 100);
    PLAYERSTATS s{};
    // The peak is the largest change in either direction among the first seven values: -17 beats
    // 9, and the 500 after them is ignored.
    s.values[2] = static_cast<uint32_t>(-17);
    s.values[6] = 9;
    s.values[7] = 500;  // not a delta
    EXPECT_EQ(GetStatsPeak(&s), 17);
    // The size of kMin does not fit in int32_t, so the peak stops at kMax.
    s.values[0] = static_cast<uint32_t>(kMin);
    EXPECT_EQ(GetStatsPeak(&s), kMax);
}

} // namespace
