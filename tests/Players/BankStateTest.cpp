// A bank visit on the data builder's small board: the counter's shift into
// the character (the building played forward for a withdrawal, backward for
// a deposit), no change, a cancel, a bank without its building, a building
// that never reports, the interest paid in once, and the money conserved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

#include "GameSupport/InputDevices.h"
#include "Panels/MoneyPanel.h"
#include "Panels/Portrait.h"
#include "Players/FeeBoardFixture.h"
#include "Players/FeeStates.h"
#include "Players/Money.h"

namespace {

constexpr uint32_t kBankBack = SM_GOTO | SM_RETURN;
constexpr uint32_t kLandingMark = 17185;
constexpr uint32_t kWalkMark = 4660;

// One counter input: a direction or a button newly pressed in a frame.
struct INPUT {
    uint32_t direction;
    uint32_t button;
};
std::vector<INPUT> Presses(uint32_t direction, int n, uint32_t button = BUTTON_1)
{
    std::vector<INPUT> out(static_cast<size_t>(n), INPUT{direction, 0});
    out.push_back({0, button});
    return out;
}

class BankStateTest : public TestSupport::FeeBoardFixture {
protected:
    void SetUp() override
    {
        FeeBoardFixture::SetUp();
        banker = StandingAt(2, kBankX);
        banker->SetController(&counterPad);
        SetMoneyObserver(Record, this);
    }
    void TearDown() override
    {
        SetMoneyObserver(nullptr, nullptr);
        FeeBoardFixture::TearDown();
    }
    static void Record(const MONEYEVENT& e, void* self) { static_cast<BankStateTest*>(self)->flows.push_back(e); }
    // A whole visit: entered with the mark and the sprite, the inputs fed
    // while the counter is open, the board animated between frames; the
    // frames until it returned (-1: it did not within 2,000), after which
    // it is left. The sounds played while the building moved go to sounds.
    int Visit(uint32_t mark, MAPSPRITEOBJ* sprite, std::vector<INPUT> inputs)
    {
        STATEMACHINE* m = Entered(mark);
        std::memcpy(m->params + sizeof(uint32_t), &sprite, sizeof sprite);
        Phase(banker, m, SM_ENTER, &PLAYEROBJ::RunBankState);
        std::deque<INPUT> queue(inputs.begin(), inputs.end());
        int frames = -1;
        sounds.clear();
        for (int f = 1; f <= 2000 && frames < 0; ++f) {
            MONEYPANELOBJ* counter = GetBankCounter();
            if (counter != nullptr && counter->GetRunState() == PANEL_OPEN && !queue.empty()) {
                const INPUT in = queue.front();
                queue.pop_front();
                counterPad.Set(in.direction, in.direction, in.button, in.button);
                if (whileOpen)
                    whileOpen();
            } else {
                counterPad.Release();
            }
            const bool counterDone = counter != nullptr && counter->GetRunState() == PANEL_CLOSED;
            SoundsPlayed();
            Phase(banker, m, SM_FRAME, &PLAYEROBJ::RunBankState);
            if (counterDone)
                for (int s : SoundsPlayed())
                    sounds.push_back(s);
            if (m->request == kBankBack)
                frames = f;
            else
                gMap->Animate(0);
        }
        Phase(banker, m, SM_LEAVE, &PLAYEROBJ::RunBankState);
        EXPECT_EQ(GetBankCounter(), nullptr);
        return frames;
    }
    MAPSPRITEOBJ* Building() const { return gMap->GetCell(kBankX, 0)->sprite; }
    int Count(int sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    std::function<void()> whileOpen;  // called in the counter's frames
    TestSupport::TestController counterPad;
    PLAYEROBJ* banker = nullptr;
    std::vector<MONEYEVENT> flows;
    std::vector<int> sounds;
};

TEST_F(BankStateTest, TheShiftGoesIntoTheCharacterAndTheBuildingPlaysItsWay)
{
    struct BANKCASE {
        const char* what;
        float cash, bank;
        std::vector<INPUT> inputs;
        float newCash, newBank;
        int withdrawSounds, depositSounds;
        float interest = 0.0f, interestLeft = 0.0f;
    };
    const BANKCASE cases[] = {
        // Five steps left put a tenth of the cash into the bank.
        {"deposit", 10000, 20000, Presses(PAD_LEFT, 5), 9000, 21000, 0, 2},
        // Five steps right take a tenth of the savings out.
        {"withdrawal", 10000, 20000, Presses(PAD_RIGHT, 5), 12000, 18000, 2, 0},
        {"no change", 10000, 20000, Presses(PAD_LEFT, 0), 10000, 20000, 0, 0},
        {"back to the middle", 10000, 20000, {{PAD_LEFT, 0}, {PAD_RIGHT, 0}, {0, BUTTON_1}}, 10000, 20000, 0, 0},
        {"cancel", 10000, 20000, Presses(PAD_RIGHT, 5, BUTTON_2), 10000, 20000, 0, 0},
        // Negative cash cannot go into the bank; nothing out of an empty one.
        {"negative cash", -500, 20000, Presses(PAD_LEFT, 5), -500, 20000, 0, 0},
        {"empty bank", 10000, 0, Presses(PAD_RIGHT, 5), 10000, 0, 0, 0},
        // At the money limit the knob stops where the receiving account is
        // full: nothing of the seat's money is cut away.
        {"withdrawal to the limit", 6.0e8f, 6.0e8f, Presses(PAD_RIGHT, 50), 1.0e9f, 2.0e8f, 2, 0},
        {"deposit to the limit", 6.0e8f, 6.0e8f, Presses(PAD_LEFT, 50), 2.0e8f, 1.0e9f, 0, 2},
        {"cash full", 1.0e9f, 1.0e9f, Presses(PAD_RIGHT, 50), 1.0e9f, 1.0e9f, 0, 0},
        {"bank full", 1.0e9f, 1.0e9f, Presses(PAD_LEFT, 50), 1.0e9f, 1.0e9f, 0, 0},
        // What a full bank cannot take of the interest stays accrued.
        {"interest into a full bank", 1000, 999'999'936, Presses(PAD_LEFT, 0), 1000, 1.0e9f, 0, 0, 1000, 936},
    };
    MAPSPRITEOBJ* building = Building();
    ASSERT_NE(building, nullptr);
    const int32_t last = static_cast<int32_t>(building->GetFrameCount()) - 1;
    for (const BANKCASE& c : cases) {
        SCOPED_TRACE(c.what);
        banker->cash = c.cash;
        banker->bank = c.bank;
        banker->accruedInterest = c.interest;
        const double before = static_cast<double>(c.cash) + c.bank + c.interest;
        flows.clear();
        EXPECT_GT(Visit(kLandingMark, building, c.inputs), 0);
        EXPECT_NEAR(banker->cash, c.newCash, 0.01);
        EXPECT_NEAR(banker->bank, c.newBank, 0.01);
        EXPECT_EQ(banker->accruedInterest, c.interestLeft);
        EXPECT_NEAR(static_cast<double>(banker->cash) + banker->bank + banker->accruedInterest, before, 0.01)
            << "the seat's money is all there";
        EXPECT_EQ(Count(33), c.withdrawSounds) << "a withdrawal's sound, every frame of it";
        EXPECT_EQ(Count(32), c.depositSounds) << "a deposit's sound, every frame of it";
        EXPECT_EQ(building->GetFrame(), last) << "the building at rest again";
        // Nothing came in or went out, and the limit cut nothing.
        for (const MONEYEVENT& e : flows) {
            EXPECT_TRUE(e.flow == MONEYFLOW::Accounts || e.flow == MONEYFLOW::Clamp) << static_cast<int>(e.flow);
            if (e.flow == MONEYFLOW::Clamp) {
                EXPECT_EQ(e.cash, 0.0);
                EXPECT_EQ(e.bank, 0.0);
            }
        }
    }
}

TEST_F(BankStateTest, TheWalksBankAndABankWithoutItsBuildingTakeTheShiftToo)
{
    struct BANKCASE {
        uint32_t mark;
        bool building;
    };
    const BANKCASE cases[] = {{kWalkMark, true}, {kLandingMark, false}, {kWalkMark, false}};
    for (const BANKCASE& c : cases) {
        SCOPED_TRACE(c.mark + (c.building ? 1 : 0));
        banker->cash = 10000.0f;
        banker->bank = 20000.0f;
        EXPECT_GT(Visit(c.mark, c.building ? Building() : nullptr, Presses(PAD_LEFT, 5)), 0);
        EXPECT_FLOAT_EQ(banker->cash, 9000.0f);
        EXPECT_FLOAT_EQ(banker->bank, 21000.0f);
        if (!c.building) {
            EXPECT_TRUE(sounds.empty()) << "no animation";
        }
    }
}

TEST_F(BankStateTest, ABuildingThatNeverReportsIsGivenUp)
{
    MAPSPRITEOBJ* building = Building();
    ASSERT_NE(building, nullptr);
    building->SetDelay(kSpriteHold);  // it never steps
    for (uint32_t direction : {PAD_RIGHT, PAD_LEFT}) {
        SCOPED_TRACE(direction);
        banker->cash = 10000.0f;
        banker->bank = 20000.0f;
        EXPECT_GT(Visit(kLandingMark, building, Presses(direction, 5)), 0);
        EXPECT_EQ(Count(direction == PAD_RIGHT ? 33 : 32), kCellWaitSteps);
        EXPECT_FLOAT_EQ(banker->cash, direction == PAD_RIGHT ? 12000.0f : 9000.0f);
    }
}

TEST_F(BankStateTest, TheInterestIsPaidIntoTheBankOnceAVisit)
{
    banker->cash = 10000.0f;
    banker->bank = 20000.0f;
    banker->accruedInterest = 75.0f;
    const double before = banker->cash + static_cast<double>(banker->bank) + banker->accruedInterest;
    // Cancelled: the interest is in the bank all the same.
    EXPECT_GT(Visit(kLandingMark, Building(), Presses(PAD_LEFT, 3, BUTTON_2)), 0);
    EXPECT_EQ(banker->bank, 20075.0f);
    EXPECT_EQ(banker->accruedInterest, 0.0f);
    EXPECT_EQ(banker->cash, 10000.0f);
    // A second visit pays nothing more; its deposit shifts the new balance.
    EXPECT_GT(Visit(kWalkMark, Building(), Presses(PAD_LEFT, 5)), 0);
    EXPECT_FLOAT_EQ(banker->cash, 9000.0f);
    EXPECT_FLOAT_EQ(banker->bank, 21075.0f);
    EXPECT_EQ(banker->accruedInterest, 0.0f);
    EXPECT_DOUBLE_EQ(banker->cash + static_cast<double>(banker->bank) + banker->accruedInterest, before);
}

TEST_F(BankStateTest, ThePortraitWaitsAtTheTopRightWhileTheCounterIsOpen)
{
    CreatePortraits();
    PORTRAITOBJ* portrait = gPortraits[2];
    ASSERT_NE(portrait, nullptr);
    MovePortrait(banker, 3, 0);  // in view at its corner, as in its turn
    const PORTRAITPOINT corner{portrait->GetFaceHome().x + 200, portrait->GetFaceHome().y};
    ASSERT_EQ(portrait->GetFacePicture()->x, corner.x);
    std::vector<PORTRAITPOINT> during;
    whileOpen = [&] { during.push_back({portrait->GetFacePicture()->x, portrait->GetFacePicture()->y}); };
    EXPECT_GT(Visit(kLandingMark, Building(), Presses(PAD_LEFT, 2)), 0);
    ASSERT_FALSE(during.empty());
    for (const PORTRAITPOINT& at : during) {
        EXPECT_EQ(at.x, 712 - 200);
        EXPECT_EQ(at.y, 0);
    }
    // Back in its corner, in view.
    EXPECT_EQ(portrait->IsShown(), 1u);
    EXPECT_EQ(portrait->GetFacePicture()->x, corner.x);
    EXPECT_EQ(portrait->GetFacePicture()->y, corner.y);
    whileOpen = nullptr;
    DeletePortraits();
}

} // namespace
