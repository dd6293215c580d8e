// The fee for stopping beside another's lot, the bonuses of the landing
// cell's tile and the facilities beside it, on the data builder's small
// board: what each moves, where each leads and what each leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Map/Walker.h"
#include "Panels/ModalStep.h"
#include "Panels/Portrait.h"
#include "Players/FeeBoardFixture.h"
#include "Players/Money.h"
#include "Shell/GameValues.h"

namespace {

// What a state leaves in request when it is done and the turn goes back to the state that opened
// it.
constexpr uint32_t kFeeStateBack = SM_GOTO | SM_RETURN;
// The request for opening another state over the current one, which later gets SM_RESUME. The
// tests compare request as a whole word, so a missing or extra bit fails too.
constexpr uint32_t kOver = SM_GOTO | SM_NOLEAVE;

// Calls the turn states straight through their phases instead of stepping the machine. Entered()
// lays down the parameter words and clears request and nextId, Phase() runs one phase, and the
// test then reads where the state wants to go. Since the machine itself does not act on the
// request, a state can be given further phases by hand after it has asked to leave.
class FeeStatesTest : public TestSupport::FeeBoardFixture {
protected:
    void TearDown() override
    {
        // The observer holds a pointer to this test object, so it is taken off before the object
        // goes away.
        SetMoneyObserver(nullptr, nullptr);
        gBonus = bonusBefore_;
        gPaidRentTotal = rentBefore_;
        gTotalFine = fineBefore_;
        FeeBoardFixture::TearDown();
    }
    // The game-wide values the fees change (the bonus base, the rent and
    // fines counted), as they were before the test, put back after it.
    const uint32_t bonusBefore_ = gBonus;
    // Read while the test object is constructed, before SetUp runs, so no test body can have
    // changed the value yet.
    const float rentBefore_ = gPaidRentTotal;
    const float fineBefore_ = gTotalFine;
    // One frame of the fee state for the payer at (1, 1) and the lot (1, 0).
    uint32_t PayFee(PLAYEROBJ* payer)
    {
        // The first two words are the lot's cell, and 1000 is the site code the board gives to the
        // three lots of row 0.
        STATEMACHINE* m = Entered(1, 0, 1000);
        Phase(payer, m, SM_ENTER, &PLAYEROBJ::RunPayFeeState);
        Phase(payer, m, SM_FRAME, &PLAYEROBJ::RunPayFeeState);
        return m->request;
    }
    // The bonus state entered for the class and run to its first frame.
    STATEMACHINE* Bonus(PLAYEROBJ* p, int32_t cellClass)
    {
        // The parameter word is unsigned, so a negative class such as -3 goes in as 0xFFFFFFFD.
        STATEMACHINE* m = Entered(static_cast<uint32_t>(cellClass));
        Phase(p, m, SM_ENTER, &PLAYEROBJ::RunBonusState);
        Phase(p, m, SM_FRAME, &PLAYEROBJ::RunBonusState);
        return m;
    }
    STATEMACHINE* Facility(PLAYEROBJ* p, int32_t siteX)
    {
        // The site is always on row 0; the payer's own cell on the road comes from StandingAt, not
        // from these words.
        STATEMACHINE* m = Entered(static_cast<uint32_t>(siteX), 0, 0);
        Phase(p, m, SM_ENTER, &PLAYEROBJ::RunFacilityState);
        Phase(p, m, SM_FRAME, &PLAYEROBJ::RunFacilityState);
        return m;
    }
    // Static because the observer is a plain function with a context pointer; self is the test
    // object handed to SetMoneyObserver.
    static void Record(const MONEYEVENT& e, void* self) { static_cast<FeeStatesTest*>(self)->flows.push_back(e); }
    std::vector<MONEYEVENT> flows;
};

TEST_F(FeeStatesTest, TheFeeOfThreeConnectedLotsIsPaidToTheirOwner)
{
    struct FEECASE {
        uint32_t ownerTrait;
        float fee;
    };
    // B = 3 x (3 x 0.5 x 1,000) = 4,500; F = 5 B, doubled by the owner's trait.
    const FEECASE cases[] = {{0, 22500.0f}, {1, 45000.0f}};
    // The lots are laid once and serve both cases. They must adjoin, since the fee grows with the
    // connected lots: one case pays 5 x 4,500 = 22,500, the other twice that.
    for (int32_t x = 0; x < 3; ++x)
        Lot(2, x);
    SetMoneyObserver(Record, this);
    for (const FEECASE& c : cases) {
        SCOPED_TRACE(c.fee);
        PLAYEROBJ* payer = StandingAt(1, 1);
        PLAYEROBJ* owner = gPlayers[2];
        // Less than the doubled fee of 45,000, so in the second case the payer ends at -15,000: a
        // fee may push cash below zero.
        payer->cash = 30000.0f;
        owner->cash = 100.0f;
        owner->traitFlags[2] = c.ownerTrait;
        const float rentBefore = gPaidRentTotal;
        flows.clear();
        EXPECT_EQ(PayFee(payer), kFeeStateBack);
        EXPECT_EQ(payer->cash, 30000.0f - c.fee);
        EXPECT_EQ(owner->cash, 100.0f + c.fee);
        EXPECT_EQ(gPaidRentTotal, rentBefore + c.fee);
        // A transfer between the two and nothing else.
        double moved = 0;
        // What one side loses the other gains, so the cash, bank and interest of the recorded
        // events add up to zero. A sum of zero alone would also hold if nothing had been paid; the
        // cash checks above rule that out.
        for (const MONEYEVENT& e : flows) {
            EXPECT_TRUE(e.flow == MONEYFLOW::Transfer || e.flow == MONEYFLOW::Clamp);
            moved += e.cash + e.bank + e.interest;
        }
        EXPECT_EQ(moved, 0.0);
        EXPECT_EQ(gMap->GetBusy(), 0) << "the numbers and the amount have been shown";
    }
}

TEST_F(FeeStatesTest, AtTheMoneyLimitTheOwnerGainsWhatThePayerLoses)
{
    struct LIMITCASE {
        const char* what;
        float payer, owner;  // cash before a fee of 22,500
        float paid;
    };
    // The payment is the smallest of the fee, what the payer can still lose and what the owner can
    // still gain. With both near, the payer has 4,992 left before -1,000,000,000 and the owner
    // 9,984 before 1,000,000,000, so 4,992 moves. The odd amounts are multiples of 64, the step
    // between floats of this size, which keeps the exact comparisons valid.
    const LIMITCASE cases[] = {
        {"the payer near the lower limit", -999'990'016.0f, 100.0f, 9'984.0f},
        {"the owner near the upper limit", 30'000.0f, 999'990'016.0f, 9'984.0f},
        {"both near", -999'995'008.0f, 999'990'016.0f, 4'992.0f},
        {"the payer at the limit", -kMoneyLimit, 100.0f, 0.0f},
        {"the owner at the limit", 30'000.0f, kMoneyLimit, 0.0f},
    };
    for (int32_t x = 0; x < 3; ++x)
        Lot(2, x);
    SetMoneyObserver(Record, this);
    for (const LIMITCASE& c : cases) {
        SCOPED_TRACE(c.what);
        PLAYEROBJ* payer = StandingAt(1, 1);
        PLAYEROBJ* owner = gPlayers[2];
        payer->cash = c.payer;
        owner->cash = c.owner;
        const float rentBefore = gPaidRentTotal;
        flows.clear();
        EXPECT_EQ(PayFee(payer), kFeeStateBack);
        EXPECT_EQ(payer->cash, c.payer - c.paid);
        EXPECT_EQ(owner->cash, c.owner + c.paid);
        EXPECT_EQ(gPaidRentTotal, rentBefore + c.paid) << "what was paid is counted";
        for (const MONEYEVENT& e : flows) {
            EXPECT_TRUE(e.flow == MONEYFLOW::Transfer || e.flow == MONEYFLOW::Clamp);
            // The amount is cut before it is transferred, so a clamp event may be recorded but
            // must carry no cash. Otherwise money would vanish between the two.
            if (e.flow == MONEYFLOW::Clamp) {
                EXPECT_EQ(e.cash, 0.0) << "the limit cuts nothing";
            }
        }
    }
}

TEST_F(FeeStatesTest, NothingIsPaidWhenEitherSideLacksItsPermission)
{
    struct PERMISSIONCASE {
        uint32_t payerCleared;
        uint32_t ownerCleared;
        uint32_t ownerCondition;
    };
    // The owner may not collect (laid up, worse, or neither), or the payer
    // may not pay.
    const PERMISSIONCASE cases[] = {
        {0, AM_LOTEFFECT, 0}, {0, AM_LOTEFFECT, 1}, {0, AM_LOTEFFECT, 2}, {AM_PAYFEE, 0, 0}};
    for (int32_t x = 0; x < 3; ++x)
        Lot(2, x);
    for (const PERMISSIONCASE& c : cases) {
        // Gives the four cases the distinct labels 0, 10, 20 and 1.
        SCOPED_TRACE(c.ownerCondition * 10 + (c.payerCleared != 0 ? 1 : 0));
        PLAYEROBJ* payer = StandingAt(1, 1);
        PLAYEROBJ* owner = gPlayers[2];
        // Built from the base mask in every pass, so a permission cleared for one case does not
        // stay cleared in the next.
        payer->actionMask = kBaseActionMask & ~c.payerCleared;
        owner->actionMask = kBaseActionMask & ~c.ownerCleared;
        owner->condition = c.ownerCondition;
        // Set beforehand so that the check below can tell flags put back from flags that were
        // never there.
        payer->SetFlags(PSF_IDLE | PSF_STANDBACK);
        const float rentBefore = gPaidRentTotal;
        EXPECT_EQ(PayFee(payer), kFeeStateBack);
        // Cash is not reset between the cases; both stay at the 10,000 they started with because
        // no case moves money.
        EXPECT_EQ(payer->cash, 10000.0f);
        EXPECT_EQ(owner->cash, 10000.0f);
        EXPECT_EQ(gPaidRentTotal, rentBefore);
        EXPECT_EQ(payer->GetFlags() & (PSF_IDLE | PSF_STANDBACK), PSF_IDLE | PSF_STANDBACK)
            << "the payer's flags come back after the scene";
        EXPECT_EQ(payer->face, 0u) << "the glad face is reset";
    }
}

TEST_F(FeeStatesTest, AnOwnerWhoMayNotCollectComesInToSpeakAndGoesOutAgain)
{
    for (int32_t x = 0; x < 3; ++x)
        Lot(2, x);
    CreatePortraits();
    PORTRAITOBJ* portrait = gPortraits[2];
    ASSERT_NE(portrait, nullptr);
    PLAYEROBJ* payer = StandingAt(1, 1);
    PLAYEROBJ* owner = gPlayers[2];
    owner->actionMask = kBaseActionMask & ~AM_LOTEFFECT;
    struct SCENECASE {
        uint32_t condition;
        // Coming in and going out are one movement each, hence 2 for an owner who speaks and 0 for
        // one who stays hidden.
        int slides;  // the portrait's movements, each with its sound
    };
    // Laid up or worse: shown (3) to speak, then hidden (4). Otherwise only
    // the hide, which finds it hidden already: nothing moves, nothing heard.
    const SCENECASE cases[] = {{1, 2}, {2, 2}, {0, 0}};
    for (const SCENECASE& c : cases) {
        SCOPED_TRACE(c.condition);
        owner->condition = c.condition;
        // The result is dropped on purpose: sounds from setting up or from the previous case must
        // not count towards this one.
        SoundsPlayed();
        EXPECT_EQ(PayFee(payer), kFeeStateBack);
        const std::vector<int> sounds = SoundsPlayed();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kPortraitSound), c.slides);
        EXPECT_EQ(portrait->IsShown(), 0u) << "back out of view";
        EXPECT_EQ(owner->cash, 10000.0f);
    }
    DeletePortraits();
}

TEST_F(FeeStatesTest, MoneyBonusesFollowTheBonusBaseAndWrap)
{
    gBonus = 50;
    gInflation = 1.0f;
    PLAYEROBJ* p = StandingAt(1, 1);
    // Each bonus is five times the base as it stood before the landing, and the base then grows by
    // 1,000. From 50 that gives 250, 5,250, 10,250 and 15,250; the next base, 4,050, is too high
    // and becomes 1,000. A base of 4,000 is still allowed and pays 20,000, after which 5,000 falls
    // back to 1,000 again.
    const float paid[] = {250, 5250, 10250, 15250, 5000, 10000, 15000, 20000, 5000};
    for (float want : paid) {
        SCOPED_TRACE(want);
        const float before = p->cash;
        EXPECT_EQ(Bonus(p, CELLCLASS_MONEY)->request, kFeeStateBack);
        EXPECT_EQ(p->cash - before, want);
        EXPECT_EQ(gMap->GetBusy(), 0) << "the pop-up and the sparkle have ended";
    }
    EXPECT_EQ(gBonus, 2000u);
    // A base beyond the wrap (a loaded game's) starts again without wrapping
    // round 32 bits.
    gBonus = 0xFFFFFF00u;
    // Adding 1,000 to this base in 32 bits would give 744, which looks like a valid base. The
    // expected 1,000 shows that the limit is tested without that overflow.
    Bonus(p, CELLCLASS_MONEY);
    EXPECT_EQ(gBonus, 1000u);
    EXPECT_EQ(p->cash, kMoneyLimit) << "the huge bonus is clamped";
}

TEST_F(FeeStatesTest, TheFineTakesItsAmountAndCountsIt)
{
    DrawAlways(0);  // RandomBelow(1000) is 0
    struct FINECASE {
        float inflation;
        float cash;
        float fine;  // what is taken and counted
    };
    // Near the lower money limit only what the cash can lose is taken.
    const FINECASE cases[] = {{1.0f, 1000.0f, 3000.0f}, {1.5f, 1000.0f, 4500.0f}, {1.0f, -999'998'976.0f, 1024.0f}};
    for (const FINECASE& c : cases) {
        SCOPED_TRACE(c.fine);
        gInflation = c.inflation;
        PLAYEROBJ* p = StandingAt(1, 1);
        p->cash = c.cash;
        const float finesBefore = gTotalFine;
        EXPECT_EQ(Bonus(p, CELLCLASS_FINE)->request, kFeeStateBack);
        EXPECT_EQ(p->cash, c.cash - c.fine);
        EXPECT_EQ(gTotalFine, finesBefore + c.fine);
        EXPECT_EQ(p->GetFlags() & (PSF_IDLE | PSF_STANDBACK), 0u);
    }
}

TEST_F(FeeStatesTest, TheOtherBonusClasses)
{
    DrawAlways(0);  // 5 tool points
    PLAYEROBJ* p = StandingAt(1, 1);
    p->SetFacing(1);
    // Another roll.
    STATEMACHINE* m = Bonus(p, CELLCLASS_DICE);
    // SM_GOTO alone, with neither the return bit nor SM_NOLEAVE: the dice state follows the bonus
    // state instead of being opened over it.
    EXPECT_EQ(m->request, SM_GOTO);
    EXPECT_EQ(m->nextId, TURN_ROLLDICE);
    // A turn about.
    EXPECT_EQ(Bonus(p, CELLCLASS_TURNABOUT)->request, kFeeStateBack);
    // The character faced 1 before. The loop below relies on this 0 to show that classes without a
    // bonus leave the facing alone.
    EXPECT_EQ(p->facing, 0u);
    // Classes without a bonus.
    for (int32_t nothing : {8, 9, 0, -3}) {
        p->cash = 10000.0f;
        EXPECT_EQ(Bonus(p, nothing)->request, kFeeStateBack) << nothing;
        EXPECT_EQ(p->cash, 10000.0f);
        EXPECT_EQ(p->facing, 0u);
    }
    // Tool points: given within their limit, only with the permission.
    struct POINTSCASE {
        uint32_t cleared;
        int32_t points;
        int32_t after;
        int32_t shown;  // sparkle and pop-up on the board
    };
    // The gift is 5 points: 20 becomes 25, while 97 would become 102 and stops at 99. A gift cut
    // by the limit is still given, but without sparkle or pop-up.
    const POINTSCASE cases[] = {{0, 20, 25, 2}, {AM_TOOLPOINTS, 20, 20, 0}, {0, 97, 99, 0}};
    for (const POINTSCASE& c : cases) {
        SCOPED_TRACE(c.points * 10 + (c.cleared != 0 ? 1 : 0));
        p->actionMask = kBaseActionMask & ~c.cleared;
        p->toolPoints = c.points;
        EXPECT_EQ(Bonus(p, CELLCLASS_TOOLPOINTS)->request, kFeeStateBack);
        EXPECT_EQ(p->GetPoints(), c.after);
        // Unlike the money bonus, this one returns while its effects still run, so they can be
        // counted here. The wait after it lets them end before the next case counts its own.
        EXPECT_EQ(gMap->GetBusy(), c.shown);
        WaitMapIdle();
    }
}

TEST_F(FeeStatesTest, ABonusActsOnceAndAResumedOneReturns)
{
    PLAYEROBJ* p = StandingAt(1, 1);
    STATEMACHINE* m = Bonus(p, CELLCLASS_MONEY);
    const float after = p->cash;
    // A second frame without a new entry must ask to return again but pay nothing more.
    Phase(p, m, SM_FRAME, &PLAYEROBJ::RunBonusState);
    EXPECT_EQ(m->request, kFeeStateBack);
    EXPECT_EQ(p->cash, after);
    m = Entered(CELLCLASS_MONEY);
    Phase(p, m, SM_ENTER, &PLAYEROBJ::RunBonusState);
    // Resumed before its first frame, the state takes its work as done: the frame that follows
    // returns without paying.
    Phase(p, m, SM_RESUME, &PLAYEROBJ::RunBonusState);
    Phase(p, m, SM_FRAME, &PLAYEROBJ::RunBonusState);
    EXPECT_EQ(m->request, kFeeStateBack);
    EXPECT_EQ(p->cash, after);
}

TEST_F(FeeStatesTest, TheFacilityBesideLeadsByItsClass)
{
    struct FACILITYCASE {
        int32_t x;
        uint32_t cleared;
        uint32_t closedDays;
        uint32_t request;
        uint32_t next;
    };
    const FACILITYCASE cases[] = {
        {kShopX, 0, 0, kOver, TURN_SHOP},
        {kShopX, AM_FACILITY, 0, kFeeStateBack, 0},  // line 731 and the forbidding effect
        {kBankX, 0, 0, kOver, TURN_BANK},
        {kBankX, AM_FACILITY, 0, kFeeStateBack, 0},
        {kBankX, 0, 10, kFeeStateBack, 0},           // closed
        {kBareBankX, 0, 0, kOver, TURN_BANK},
        {kMiniGameX, 0, 0, kOver, TURN_MINIGAME},
        {1, 0, 0, kFeeStateBack, 0},                 // a lot: nothing here
    };
    for (const FACILITYCASE& c : cases) {
        SCOPED_TRACE(c.x * 100 + c.closedDays + (c.cleared != 0 ? 1 : 0));
        PLAYEROBJ* p = StandingAt(1, c.x);
        p->actionMask = kBaseActionMask & ~c.cleared;
        // Set in every pass, so the ten closed days of one case do not shut the bank in the next.
        gBankClosedCountdown = c.closedDays;
        STATEMACHINE* m = Facility(p, c.x);
        EXPECT_EQ(m->request, c.request);
        const auto* words = reinterpret_cast<const uint32_t*>(m->params);
        // nextId matters only when another state is opened, so it is not compared for a plain
        // return.
        if (c.request == kOver) {
            EXPECT_EQ(m->nextId, c.next);
        }
        // When the bank opens, the state overwrites its own parameter words for it, with the
        // sprite pointer spread over words 1 and 2. In the other cases the words must still be
        // those of the entry. The bank without a building must hand over a null pointer.
        if (c.next == TURN_BANK) {
            EXPECT_EQ(words[0], 17185u);
            EXPECT_EQ(SpriteWord(m), gMap->GetCell(c.x, 0)->sprite) << "the building's sprite, whole";
        } else {
            EXPECT_EQ(words[0], static_cast<uint32_t>(c.x));
            EXPECT_EQ(words[1], 0u);
        }
        // Back from what it opened, the next frame returns.
        Phase(p, m, SM_RESUME, &PLAYEROBJ::RunFacilityState);
        Phase(p, m, SM_FRAME, &PLAYEROBJ::RunFacilityState);
        EXPECT_EQ(m->request, kFeeStateBack);
    }
    // Confirms that the two bank sites really differ, so the comparison above covered both a
    // sprite and a null one.
    EXPECT_NE(gMap->GetCell(kBankX, 0)->sprite, nullptr);
    EXPECT_EQ(gMap->GetCell(kBareBankX, 0)->sprite, nullptr);
}

TEST_F(FeeStatesTest, ALandmarkPlaysUnlessTheCharacterStandsInAreaOne)
{
    MAPSPRITEOBJ* landmark = gMap->GetCell(kLandmarkX, 0)->sprite;
    ASSERT_NE(landmark, nullptr);
    // The sequence has three frames, so last is 2. The landmark rests on that frame before the
    // first case and must be back on it after each one.
    const int32_t last = static_cast<int32_t>(landmark->GetFrameCount()) - 1;
    ASSERT_EQ(landmark->GetFrame(), last);
    struct LANDMARKCASE {
        int32_t standingX;
        bool plays;
    };
    // Area 1 covers x 6 and 7 of the road, so standing there keeps the landmark still; x 5 lies
    // just outside it.
    const LANDMARKCASE cases[] = {{kLandmarkX, false}, {kMiniGameX, false}, {kBareBankX, true}};
    for (const LANDMARKCASE& c : cases) {
        SCOPED_TRACE(c.standingX);
        PLAYEROBJ* p = StandingAt(1, c.standingX);
        // Counting presented frames shows whether the state waited: two for a played landmark,
        // none for one that is skipped.
        const uint64_t framesBefore = backend.FrameStore().FrameCount();
        EXPECT_EQ(Facility(p, kLandmarkX)->request, kFeeStateBack);
        const uint64_t frames = backend.FrameStore().FrameCount() - framesBefore;
        // Played from its first frame to the end it reports on its last.
        EXPECT_EQ(frames, c.plays ? static_cast<uint64_t>(last) : 0u);
        EXPECT_EQ(landmark->GetFrame(), last);
        EXPECT_EQ(landmark->HasEvent(), 0) << "the event is taken";
    }
}

TEST_F(FeeStatesTest, ALandmarkThatNeverReportsIsGivenUp)
{
    MAPSPRITEOBJ* landmark = gMap->GetCell(kLandmarkX, 0)->sprite;
    ASSERT_NE(landmark, nullptr);
    landmark->SetDelay(kSpriteHold);  // it never steps
    PLAYEROBJ* p = StandingAt(1, kBareBankX);
    const uint64_t framesBefore = backend.FrameStore().FrameCount();
    EXPECT_EQ(Facility(p, kLandmarkX)->request, kFeeStateBack);
    // A sprite that never reaches its end would hold the turn for ever, so the wait stops after
    // kCellWaitSteps steps of one frame each, and the state returns as usual.
    EXPECT_EQ(backend.FrameStore().FrameCount() - framesBefore, static_cast<uint64_t>(kCellWaitSteps));
}

} // namespace
