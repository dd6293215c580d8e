// The money of a seeded game month kept by the books: four human seats
// answer every menu, window and panel at random (seeded; the system menu
// aside), and after every
// frame of the board the sum of all characters' cash, bank and accrued
// interest has moved only by that frame's pay-ins, pay-outs, interest and
// clamp cuts as the money observer saw them; fees between characters and
// bank visits move money without changing the sum, and a clamp that cuts
// anything inside one of them is money lost or made at the limit: a
// failure. Cash and bank stay within the money limit and are numbers. The
// sanitizer build, several times slower, plays a week and a day of it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "GameSupport/CdAudio.h"
#include "GameSupport/CheatInput.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/PanelFixture.h"
#include "Players/Money.h"
#include "Players/Player.h"
#include "Players/TurnStates.h"
#include "Shell/BoardScreen.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameValues.h"
#include "Shell/SaveGame.h"
#include "Shell/Screens.h"
#include "Shell/TurnList.h"

namespace {

// A seat whose presses come from its own seeded draw: now and then button
// 1 or 2 or a direction, newly pressed for one poll.
class RandomController final : public CONTROLLEROBJ {
public:
    explicit RandomController(uint32_t seed) : draw_(seed) {}
    // A pad, as the key sets are: the cell picker moves its own pointer.
    int32_t GetPointerMode() override { return 0; }
    void Poll() override
    {
        const uint32_t r = draw_() % 100;
        uint32_t dir = 0, button = 0;
        if (r < 8)
            button = BUTTON_1;
        else if (r < 11 && !AtCommandMenu())
            button = BUTTON_2;
        else if (r < 25)
            dir = 1u << (draw_() % 4);
        directions = newDirections = dir;
        buttons = newButtons = button;
        enabled = 1;
    }

private:
    // Button 2 there opens the system menu, whose load or quit would end
    // the game the books follow.
    static bool AtCommandMenu()
    {
        return gHumanTurnMachine != nullptr && gHumanTurnMachine->IsRunning() &&
               gHumanTurnMachine->CurrentId() == TURN_COMMAND;
    }
    std::mt19937 draw_;
};

// The weekend passes its Sunday and comes back at once.
uint32_t PassWeekend(STATEMACHINE* m)
{
    if (m->phase == SM_FRAME) {
        AdvanceCalendarDay();
        m->request = SM_GOTO | SM_RETURN;
    }
    return 1;
}

uint32_t Stay(STATEMACHINE* m)
{
    m->request = 0;
    return 1;
}

// What the observer saw in the running frame.
struct Books {
    double expected = 0.0;  // the change the recorded flows account for
    double slack = 0.0;     // the float rounding of money moved between accounts
    int payIns = 0, payOuts = 0, transfers = 0, accounts = 0, interest = 0, clamps = 0;
    int cutInside = 0;      // clamps that cut money inside a bank visit or a fee
};

// A bank visit or a fee is the current character's turn state.
bool InBankOrFee()
{
    const PLAYEROBJ* p = gCurrentPlayer;
    if (p == nullptr || p->turnMachine == nullptr)
        return false;
    const uint32_t id = p->turnMachine->CurrentId();
    return id == TURN_BANK || id == TURN_PAYFEE;
}

// Half a unit in the last place of each of the character's values, whole
// amounts below 2^24 giving none.
double Rounding(const PLAYEROBJ& c)
{
    double slack = 0.0;
    for (float v : {c.cash, c.bank, c.accruedInterest})
        if (v != std::trunc(v) || std::fabs(v) >= 16777216.0f)
            slack += std::fabs(static_cast<double>(v)) * 0x1p-24;
    return slack;
}

void Record(const MONEYEVENT& e, void* context)
{
    auto* books = static_cast<Books*>(context);
    const double change = e.cash + e.bank + e.interest;
    switch (e.flow) {
    case MONEYFLOW::PayIn: ++books->payIns; books->expected += change; break;
    case MONEYFLOW::PayOut: ++books->payOuts; books->expected += change; break;
    case MONEYFLOW::Interest: ++books->interest; books->expected += change; break;
    case MONEYFLOW::Clamp:
        ++books->clamps;
        if (change != 0.0 && InBankOrFee())
            ++books->cutInside;
        else
            books->expected += change;
        break;
    // Between characters or between one's own accounts: nothing expected,
    // but for the rounding of the 32-bit values that took the money.
    case MONEYFLOW::Transfer: ++books->transfers; books->slack += Rounding(*e.character); break;
    case MONEYFLOW::Accounts: ++books->accounts; books->slack += Rounding(*e.character); break;
    }
}

double TotalMoney()
{
    double total = 0.0;
    for (int i = 0; i < kCharacterCount; ++i)
        if (const PLAYEROBJ* c = CharacterSlot(i))
            total += static_cast<double>(c->cash) + c->bank + c->accruedInterest;
    return total;
}

class MoneyConservationTest : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        OpenMusic(0);
        gControllerMgr = std::make_unique<CONTROLLERMGR>();
        gControllerMgr->Attach({&pads[0], &pads[1], &pads[2], &pads[3]});
        machine.Register(RunBoardState, STATE_BOARD);
        machine.Register(PassWeekend, STATE_NEWWEEK);
        machine.Register(Stay, STATE_ENDING);
        machine.Register(Stay, STATE_TITLE);
        machine.Register(Stay, STATE_LOADGAME);
        std::string error;
        gMap = OpenBoard(0, error);
        ASSERT_NE(gMap, nullptr) << error;
        SeedRandom(20261216);
        for (uint32_t seat = 0; seat < 4; ++seat) {
            gPlayers[seat] = CreatePlayer(seat, CONTROL_HUMAN, seat);
            gPlayers[seat]->SetController(&pads[seat]);
        }
        // Two seats play at the money limit: the one near its top takes
        // fees and withdraws into a full purse, the one near its bottom
        // pays what it can.
        gPlayers[2]->cash = 999'990'016.0f;
        gPlayers[2]->bank = 999'990'016.0f;
        gPlayers[3]->cash = -999'990'016.0f;
        gPlayers[3]->bank = 999'990'016.0f;
        gHeroine = CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex);
        gHeroine->SetController(gControllerMgr.get());
        PlaceOnStartCells();
        AppendTurnListNode(&gTurnList, gHeroine);
        for (PLAYEROBJ* p : gPlayers)
            AppendTurnListNode(&gTurnList, p);
        ResetGameCalendar();
        gRoundCounter = 0;
        gCheatFlags = 0;
        gCurrentPlayer = GetTurnListNode(&gTurnList, 0);
        SetMoneyObserver(Record, &books);
    }
    void TearDown() override
    {
        SetMoneyObserver(nullptr, nullptr);
        machine.Stop();
        DeleteHeldGame();
        gSaveRecords = DefaultSaveRecords();
        gControllerMgr.reset();
        gRoundCounter = 0;
        gCheatFlags = 0;
        ResetGameCalendar();
        CloseMusic();
        PanelFixture::TearDown();
    }

    RandomController pads[4] = {RandomController(11), RandomController(22), RandomController(33),
                                RandomController(44)};
    STATEMACHINE machine{16};
    Books books;
};

// The sanitizer build (g++ defines the first, clang answers the second).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST_F(MoneyConservationTest, AGameMonthChangesTheTotalOnlyByTheRecordedFlows)
{
    // Eight days hold a weekend whatever the weekday of the start.
    constexpr uint32_t kDays = kSanitized ? 8 : 30;
    constexpr int kFrameBound = 200000;
    const uint32_t firstDay = gCalendar.daysElapsed;
    machine.Enter(STATE_BOARD);
    double before = TotalMoney();
    int frames = 0;
    Books seen;
    for (; frames < kFrameBound && gCalendar.daysElapsed - firstDay < kDays && gMap != nullptr; ++frames) {
        books.expected = 0.0;
        // As the main loop runs it: a tick, a step, the frame shown.
        backend.VirtualClock().AdvanceTo(backend.VirtualClock().NowMs() + 33);
        if (machine.Step() != 0)
            PresentScreen();
        const double after = TotalMoney();
        ASSERT_EQ(books.cutInside, 0) << "the limit cut a transfer, frame " << frames;
        ASSERT_LE(std::fabs(after - before - books.expected), books.slack) << "frame " << frames << ", day " << gCalendar.daysElapsed;
        for (int i = 0; i < kCharacterCount; ++i) {
            const PLAYEROBJ* c = CharacterSlot(i);
            ASSERT_FALSE(std::isnan(c->cash) || std::isnan(c->bank)) << i;
            ASSERT_LE(std::fabs(c->cash), kMoneyLimit) << i;
            ASSERT_LE(std::fabs(c->bank), kMoneyLimit) << i;
        }
        before = after;
        seen.payIns += books.payIns;
        seen.payOuts += books.payOuts;
        seen.transfers += books.transfers;
        seen.accounts += books.accounts;
        seen.interest += books.interest;
        books = Books{};
    }
    EXPECT_GE(gCalendar.daysElapsed - firstDay, kDays) << "the month was played in " << frames << " frames";
    EXPECT_GT(seen.interest, 0) << "interest accrued";
    RecordProperty("frames", frames);
    RecordProperty("payIns", seen.payIns);
    RecordProperty("payOuts", seen.payOuts);
    RecordProperty("transfers", seen.transfers);
    RecordProperty("bankVisits", seen.accounts);
}

} // namespace
