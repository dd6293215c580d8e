// The money seam: every money operation tells the observer what it moved,
// so that the characters' total of cash, bank and accrued interest changes
// by exactly the amounts that came in from or went out of the game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "Players/Money.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "GameSupport/Random.h"

namespace {

// Checks that the money operations of the players report to an observer what they move. The
// fixture makes four seats and gathers each reported event in a list; one helper adds up what the
// seats hold, another the signed amounts of the events that are no mere moves between purses. The
// tests run operations singly, at the money limit and in a long seeded mix, and compare the change
// of the holdings with that second sum. An amount set directly on a seat makes no event, so it has
// to be set before the starting total is taken.
class MoneySeamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t s = 0; s < 4; ++s)
            made.emplace_back(CreatePlayer(s, CONTROL_HUMAN, s));
        // Set once the seats exist, so the list holds only what the test's own operations report.
        SetMoneyObserver(Record, this);
    }
    void TearDown() override
    {
        // The interest rate is a global and would carry over into later tests. The observer holds
        // a raw pointer to this fixture, so it is taken out before the seats and the fixture go.
        gBankInterest = savedInterest;
        SetMoneyObserver(nullptr, nullptr);
        made.clear();
    }
    static void Record(const MONEYEVENT& e, void* self) { static_cast<MoneySeamTest*>(self)->events.push_back(e); }
    double Total() const
    {
        // Summed as double: a float just below 1e9 moves in steps of 64, so a float sum would
        // swallow small amounts.
        double t = 0;
        for (const auto& p : made)
            t += static_cast<double>(p->cash) + p->bank + p->accruedInterest;
        return t;
    }
    // The amounts that entered (positive) or left the game by the events.
    double Outside() const
    {
        double t = 0;
        // Clamp events count here too: a cut balances the total, so a test that allows no cut must
        // look for it separately.
        for (const MONEYEVENT& e : events)
            if (e.flow != MONEYFLOW::Transfer && e.flow != MONEYFLOW::Accounts)
                t += e.cash + e.bank + e.interest;
        return t;
    }
    PLAYEROBJ& P(int s) { return *made[static_cast<size_t>(s)]; }
    std::vector<std::unique_ptr<PLAYEROBJ>> made;
    std::vector<MONEYEVENT> events;
    const float savedInterest = gBankInterest;
};

TEST_F(MoneySeamTest, EachOperationReportsWhatItMoved)
{
    gBankInterest = 0.5f;
    // The amounts are signed changes of seat 0. The rows run in order on the same seats: the clamp
    // row leaves the cash at the limit, so a pay-in placed after it would have no room.
    struct Case {
        const char* what;
        void (*operation)(PLAYEROBJ&, PLAYEROBJ&);
        MONEYFLOW flow;
        double cash, bank, interest;
    } const cases[] = {
        {"pay in", [](PLAYEROBJ& p, PLAYEROBJ&) { p.PayIn(250.0f); }, MONEYFLOW::PayIn, 250, 0, 0},
        {"pay out", [](PLAYEROBJ& p, PLAYEROBJ&) { p.PayOut(2.5f); }, MONEYFLOW::PayOut, -2.5, 0, 0},
        {"add cash", [](PLAYEROBJ& p, PLAYEROBJ&) { p.AddCash(-40); }, MONEYFLOW::PayOut, -40, 0, 0},
        {"clamp", [](PLAYEROBJ& p, PLAYEROBJ&) { p.cash = 1.5e9f; p.ClampMoney(); }, MONEYFLOW::Clamp, -0.5e9, 0, 0},
        {"interest", [](PLAYEROBJ& p, PLAYEROBJ&) { p.bank = 20000.0f; p.AccrueDailyInterest(); },
         MONEYFLOW::Interest, 0, 0, 0.5f * 0.002739726f * 20000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        c.operation(P(0), P(1));
        ASSERT_FALSE(events.empty());
        const MONEYEVENT& e = events.back();
        EXPECT_EQ(e.character, &P(0));
        EXPECT_EQ(e.flow, c.flow);
        EXPECT_DOUBLE_EQ(e.cash, c.cash);
        EXPECT_DOUBLE_EQ(e.bank, c.bank);
        EXPECT_NEAR(e.interest, c.interest, 1e-3);
    }
}

TEST_F(MoneySeamTest, AFeeAndTheBankMoveMoneyWithoutChangingTheTotal)
{
    // Set before the total is taken, since no event tells of it.
    P(3).accruedInterest = 75.0f;
    const double before = Total();
    P(0).PayFee(&P(2), 1234.5f);
    EXPECT_EQ(P(0).cash, 10000.0f - 1234.5f);
    EXPECT_EQ(P(2).cash, 10000.0f + 1234.5f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].other, &P(2));
    EXPECT_EQ(events[1].character, &P(2));
    // The bank panel's new accounts: cash into the bank.
    uint32_t accounts[4];
    // The first two words carry the bits of the floats cash and bank, hence the memcpy; the other
    // two go back as read. 4000 + 26000 equals the starting 10000 + 20000, so 6000 changes place
    // and the sum stays.
    P(1).GetAccounts(accounts);
    float cash = 4000.0f, bank = 26000.0f;
    std::memcpy(&accounts[0], &cash, 4);
    std::memcpy(&accounts[1], &bank, 4);
    P(1).SetAccounts(accounts);
    // Interest paid into the bank.
    P(3).PayAccruedInterest();
    EXPECT_EQ(P(3).bank, 20075.0f);
    EXPECT_EQ(P(3).accruedInterest, 0.0f);
    EXPECT_DOUBLE_EQ(Total(), before);
    EXPECT_DOUBLE_EQ(Outside(), 0.0);
    // A fee to nobody leaves the game.
    P(0).PayFee(nullptr, 10.0f);
    EXPECT_DOUBLE_EQ(Total(), before - 10.0);
    EXPECT_DOUBLE_EQ(Outside(), -10.0);
}

TEST_F(MoneySeamTest, AtTheMoneyLimitNothingVanishesOrAppears)
{
    struct LIMITCASE {
        const char* what;
        float cash0, bank0, interest0, cash1;  // seat 0 pays seat 1
        void (*operation)(PLAYEROBJ&, PLAYEROBJ&);
        float cash0After, bank0After, interest0After, cash1After;
    };
    // Near 1e9 a float's step is 64, so the start values are multiples of it. The first payer has
    // 9,984 left before the lower limit: of 22,500 only that moves, and 100 becomes 10,084. With
    // the quarter, both sides move 4,196.5, the change the owner's float can hold. A bank 64 short
    // of full takes 64 of 1000 interest and leaves 936 accrued.
    const LIMITCASE cases[] = {
        {"a fee from a payer near the lower limit", -999'990'016.0f, 0, 0, 100,
         [](PLAYEROBJ& p, PLAYEROBJ& q) { p.PayFee(&q, 22'500.0f); }, -kMoneyLimit, 0, 0, 10'084},
        {"a fee to an owner near the upper limit", 30'000, 0, 0, 999'990'016.0f,
         [](PLAYEROBJ& p, PLAYEROBJ& q) { p.PayFee(&q, 22'500.0f); }, 20'016, 0, 0, kMoneyLimit},
        // 5,901,826.5 holds halves only: the quarter would be made.
        {"a fee with a quarter to an owner whose last place is a half", 7'208.5f, 0, 0, 5'901'826.5f,
         [](PLAYEROBJ& p, PLAYEROBJ& q) { p.PayFee(&q, 4'196.25f); }, 3'012.0f, 0, 0, 5'906'023.0f},
        {"a fee from a payer beyond the limit", -1.5e9f, 0, 0, 100,
         [](PLAYEROBJ& p, PLAYEROBJ& q) { p.PayFee(&q, 22'500.0f); }, -1.5e9f, 0, 0, 100},
        {"the interest into a nearly full bank", 0, 999'999'936.0f, 1000, 0,
         [](PLAYEROBJ& p, PLAYEROBJ&) { p.PayAccruedInterest(); }, 0, kMoneyLimit, 936, 0},
        {"a pay-in near the limit", 999'999'936.0f, 0, 0, 0,
         [](PLAYEROBJ& p, PLAYEROBJ&) { p.PayIn(1000.0f); }, kMoneyLimit, 0, 0, 0},
        {"a pay-out near the limit", -999'999'936.0f, 0, 0, 0,
         [](PLAYEROBJ& p, PLAYEROBJ&) { p.PayOut(1000.0f); }, -kMoneyLimit, 0, 0, 0},
    };
    for (const LIMITCASE& c : cases) {
        SCOPED_TRACE(c.what);
        P(0).cash = c.cash0;
        P(0).bank = c.bank0;
        P(0).accruedInterest = c.interest0;
        P(1).cash = c.cash1;
        // Cleared after the amounts are set and before the operation, so the events and the total
        // cover the same span.
        events.clear();
        const double before = Total();
        c.operation(P(0), P(1));
        // What moved, with nothing for the clamp to cut, and the total
        // moved by what came in or went out only.
        EXPECT_EQ(P(0).cash, c.cash0After);
        EXPECT_EQ(P(0).bank, c.bank0After);
        EXPECT_EQ(P(0).accruedInterest, c.interest0After);
        EXPECT_EQ(P(1).cash, c.cash1After);
        EXPECT_DOUBLE_EQ(Total() - before, Outside());
        // The sum above would balance even with a cut, as a clamp event counts in it; only this
        // loop shows that the operation itself stopped at the limit.
        for (const MONEYEVENT& e : events)
            if (e.flow == MONEYFLOW::Clamp) {
                EXPECT_EQ(e.cash, 0.0) << "the limit cuts nothing";
                EXPECT_EQ(e.bank, 0.0) << "the limit cuts nothing";
            }
    }
}

TEST_F(MoneySeamTest, TheTotalChangesByTheReportedAmountsOverManyOperations)
{
    SeedRandom(1234);
    gBankInterest = 1.0f;
    const double before = Total();
    for (int i = 0; i < 2000; ++i) {
        // Both draws can name the same seat, so a fee to oneself is among the cases.
        PLAYEROBJ& p = P(RandomBelow(4));
        PLAYEROBJ& q = P(RandomBelow(4));
        const auto amount = static_cast<float>(RandomBelow(100000));
        switch (RandomBelow(6)) {
        case 0: p.PayIn(amount); break;
        case 1: p.PayOut(amount * 3.0f); break;
        case 2: p.PayFee(&q, amount); break;
        case 3: p.AccrueDailyInterest(); break;
        case 4: p.PayAccruedInterest(); break;
        // 1.5e9 still fits a 32-bit int and is more than the limit itself, so these draws keep
        // driving seats to either end of the range.
        default: p.AddCash(RandomBelow(2) != 0 ? 1'500'000'000 : -1'500'000'000); break;
        }
        // The bounds below are checked only after both seats have been updated.
        p.UpdateMoney();
        q.UpdateMoney();
        for (const auto& c : made) {
            EXPECT_LE(std::abs(c->cash), 1.0e9f);
            EXPECT_LE(std::abs(c->bank), 1.0e9f);
        }
    }
    // Within float rounding of amounts near the limit.
    EXPECT_NEAR(Total() - before, Outside(), 1.0e3);
}

} // namespace
