// The money of a seeded game month kept by the books: four human seats
// answer every menu, window and panel at random (seeded; the system menu
// aside), or four computer seats play on their brains (every owned cell
// then checked against the map after each frame), and after every
// frame of the board the sum of all characters' cash, bank and accrued
// interest has moved only by that frame's pay-ins, pay-outs, interest and
// clamp cuts as the money observer saw them; fees between characters and
// bank visits move money without changing the sum, and a clamp that cuts
// anything inside one of them is money lost or made at the limit: a
// failure. Cash and bank stay within the money limit and are numbers. The
// sanitizer build, several times slower, plays a week and a day of it (the
// computer seats four days). Each of the five profiles, given to all four
// computer seats, shows its mark in twelve days.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "Support/PulseController.h"
#include "DataBuilder/BrainContent.h"
#include "DataBuilder/PackWriter.h"
#include "GameSupport/CdAudio.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Panels/PanelFixture.h"
#include "Players/Brain.h"
#include "Players/Money.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/TurnStates.h"
#include "Shell/AppGlobals.h"
#include "Shell/BoardScreen.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameValues.h"
#include "Shell/SaveGame.h"
#include "Shell/Screens.h"
#include "Shell/TurnList.h"

namespace {

// A seat whose presses come from its own seeded draw: now and then button
// 1 or 2 or a direction, newly pressed for one poll.
class RandomController final : public TestSupport::PulseController {
public:
    explicit RandomController(uint32_t seed) : seed_(seed), draw_(seed) {}
    // Its draws from the start again: each game's presses alike.
    void Restart() { draw_.seed(seed_); }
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
    uint32_t seed_;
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
using Books = MONEYBOOKS;
constexpr auto Record = MONEYBOOKS::Record;

class MoneyConservationTest : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        // The books are read, not the frames.
        backend.FrameStore().KeepEveryFrame(false);
        OpenMusic(0);
        // No main loop runs: the application is not active, so the first
        // window that handles the messages ends the run (no script plays)
        // and every window answers at once as to a closed program.
        gAppActive = 0;
        for (RandomController& pad : pads)
            pad.Restart();
        gControllerMgr = std::make_unique<CONTROLLERMGR>();
        gControllerMgr->Attach({&pads[0], &pads[1], &pads[2], &pads[3]});
        machine.Register(RunBoardState, STATE_BOARD);
        machine.Register(PassWeekend, STATE_NEWWEEK);
        machine.Register(Stay, STATE_ENDING);
        machine.Register(Stay, STATE_TITLE);
        machine.Register(Stay, STATE_LOADGAME);
        std::string error;
        // As a new game: the decorations start as in a fresh program, and
        // so does all else a game reads that no save holds.
        SeedCosmetic(1);
        ResetGameState();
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

// Every owned cell's node matches its map cell, and every map cell with an
// owner is in that owner's list.
void ExpectOwnedCellsMatchTheMap(int frame)
{
    ASSERT_EQ(FindOwnedCellFault(), "") << "frame " << frame;
}

// Plays the days as the main loop runs them (a tick, a step, the frame
// shown), checking the books after every frame; the frames it took.
int PlayDays(STATEMACHINE& machine, Books& books, Platform::HeadlessBackend& backend, uint32_t days, bool cells)
{
    constexpr int kFrameBound = 200000;
    const uint32_t firstDay = gCalendar.daysElapsed;
    machine.Enter(STATE_BOARD);
    double before = TotalMoney();
    int frames = 0;
    Books seen;
    for (; frames < kFrameBound && gCalendar.daysElapsed - firstDay < days && gMap != nullptr; ++frames) {
        books.expected = 0.0;
        backend.VirtualClock().AdvanceTo(backend.VirtualClock().NowMs() + 33);
        if (machine.Step() != 0)
            PresentScreen();
        const double after = TotalMoney();
        EXPECT_EQ(books.cutInside, 0) << "the limit cut a transfer, frame " << frames;
        EXPECT_TRUE(books.Accounts(before, after)) << after - before - books.expected << " beyond " << books.slack << ", frame " << frames << ", day " << gCalendar.daysElapsed;
        for (int i = 0; i < kCharacterCount; ++i) {
            const PLAYEROBJ* c = CharacterSlot(i);
            EXPECT_FALSE(std::isnan(c->cash) || std::isnan(c->bank)) << i;
            EXPECT_LE(std::fabs(c->cash), kMoneyLimit) << i;
            EXPECT_LE(std::fabs(c->bank), kMoneyLimit) << i;
        }
        if (cells && gMap != nullptr)
            ExpectOwnedCellsMatchTheMap(frames);
        if (testing::Test::HasFailure())
            break;
        before = after;
        seen.payIns += books.payIns;
        seen.payOuts += books.payOuts;
        seen.transfers += books.transfers;
        seen.accounts += books.accounts;
        seen.interest += books.interest;
        books = Books{};
    }
    // A day that ends on a Saturday leaves the board for the weekend (kept
    // beneath it): back on the board, so that leaving it lets go of all it
    // holds.
    for (int extra = 0; extra < 10 && machine.CurrentId() != STATE_BOARD; ++extra) {
        backend.VirtualClock().AdvanceTo(backend.VirtualClock().NowMs() + 33);
        machine.Step();
    }
    EXPECT_GE(gCalendar.daysElapsed - firstDay, days) << "the days were played in " << frames << " frames";
    EXPECT_GT(seen.interest, 0) << "interest accrued";
    testing::Test::RecordProperty("frames", frames);
    testing::Test::RecordProperty("payIns", seen.payIns);
    testing::Test::RecordProperty("payOuts", seen.payOuts);
    testing::Test::RecordProperty("transfers", seen.transfers);
    testing::Test::RecordProperty("bankVisits", seen.accounts);
    return frames;
}

TEST_F(MoneyConservationTest, AGameMonthChangesTheTotalOnlyByTheRecordedFlows)
{
    // Thirty days hold weekends whatever the weekday of the start; the
    // sanitizer build plays three, for its time (its profile games play
    // twelve).
    PlayDays(machine, books, backend, kSanitized ? 3 : 30, false);
}

// What a frame of the board shows of the game: every character's cell,
// money, tool points and figure frame, and the turn's state.
std::vector<double> GameDigest()
{
    std::vector<double> d;
    d.push_back(gCurrentPlayer != nullptr && gCurrentPlayer->turnMachine != nullptr ? gCurrentPlayer->turnMachine->CurrentId()
                                                                                      : 0);
    for (int i = 0; i < kCharacterCount; ++i) {
        const PLAYEROBJ* c = CharacterSlot(i);
        float pos[2];
        c->GetBoardPos(pos);
        const MAPSPRITEOBJ* figure = c->GetFigure() != nullptr ? c->GetFigure()->GetCurrentSprite() : nullptr;
        d.insert(d.end(), {pos[0], pos[1], c->cash, c->bank, static_cast<double>(c->GetPoints()),
                           figure != nullptr ? static_cast<double>(figure->GetSequenceId()) : -1.0,
                           figure != nullptr ? static_cast<double>(figure->GetFrame()) : -1.0});
    }
    return d;
}

// The game's draws, counted: when a frame draws tells more than what it
// shows (a face's change draws its next delay).
uint32_t gMoneyDigestDraws = 0;
uint32_t gMoneyDigestState = 4099;
int MoneyDigestDraw()
{
    ++gMoneyDigestDraws;
    gMoneyDigestState = gMoneyDigestState * 1103515245u + 12345u;
    return static_cast<int>((gMoneyDigestState >> 16) & 0x7FFF);
}

// Four computer seats' first two days, frame by frame.
std::vector<std::vector<double>> PlayTwoComputerDays(STATEMACHINE& machine, Platform::HeadlessBackend& backend)
{
    gMoneyDigestDraws = 0;
    gMoneyDigestState = 4099;
    SetRandomSource(MoneyDigestDraw);
    for (PLAYEROBJ* p : gPlayers)
        p->controlType = CONTROL_COMPUTER;
    std::vector<std::vector<double>> frames;
    machine.Enter(STATE_BOARD);
    for (int frame = 0; frame < 20000 && gCalendar.daysElapsed < 2 && gMap != nullptr; ++frame) {
        backend.VirtualClock().AdvanceTo(backend.VirtualClock().NowMs() + 33);
        if (machine.Step() != 0)
            PresentScreen();
        frames.push_back(GameDigest());
        frames.back().push_back(gMoneyDigestDraws);
    }
    SetRandomSource(nullptr);
    for (int extra = 0; extra < 10 && machine.CurrentId() != STATE_BOARD; ++extra) {
        backend.VirtualClock().AdvanceTo(backend.VirtualClock().NowMs() + 33);
        machine.Step();
    }
    return frames;
}

// A new game in a running program (the title's new game after an ending)
// starts clean: played after another game it goes as it would alone.
TEST_F(MoneyConservationTest, ASecondGameInOneProcessPlaysAsTheFirst)
{
    const std::vector<std::vector<double>> first = PlayTwoComputerDays(machine, backend);
    TearDown();
    SetUp();
    const std::vector<std::vector<double>> second = PlayTwoComputerDays(machine, backend);
    ASSERT_GT(first.size(), 100u);
    ASSERT_EQ(first.size(), second.size());
    for (size_t f = 0; f < first.size(); ++f)
        ASSERT_EQ(first[f], second[f]) << "frame " << f;
}

// The same books kept by four computer seats, whose brains buy, build and
// bank on their own, with every owned cell kept as the map has it; a game
// for each seed of the table (the profiles drawn before it).
class MoneyConservationComputerTest : public MoneyConservationTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(MoneyConservationComputerTest, FourComputerSeatsKeepTheBooksAndTheirCells)
{
    SeedRandom(GetParam());
    for (PLAYEROBJ* p : gPlayers)
        p->controlType = CONTROL_COMPUTER;
    PlayDays(machine, books, backend, kSanitized ? 4 : 30, true);
    int32_t owned = 0;
    for (PLAYEROBJ* p : gPlayers)
        owned += p->GetOwnedCells()->count;
    EXPECT_GT(owned, 0) << "the computer seats bought nothing";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MoneyConservationComputerTest, testing::Values(20261216u, 7u, 4099u));

// Each profile of the default data set given to all four seats (the pack
// holding it five times) plays sixteen days and shows its mark: a seat
// builds buildings until it has a few before its profile chooses.
class MoneyConservationProfileTest : public MoneyConservationTest, public testing::WithParamInterface<int> {};

TEST_P(MoneyConservationProfileTest, EachProfileShowsItsMark)
{
    const int which = GetParam();
    const std::vector<DataBuilder::Profile> profiles(5, DataBuilder::DefaultProfiles()[static_cast<size_t>(which)]);
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / kProfilePackName, DataBuilder::ProfilePack(profiles), error))
        << error;
    for (PLAYEROBJ* p : gPlayers) {
        p->controlType = CONTROL_COMPUTER;
        p->CreateBrain();
        p->cash = 10000.0f;
        p->bank = 20000.0f;
    }
    PlayDays(machine, books, backend, 16, true);
    int32_t buildings = 0, houses = 0, strikers = 0, gifts = 0, dearest = -1;
    double cash = 0.0, bank = 0.0;
    for (PLAYEROBJ* p : gPlayers) {
        buildings += p->CountOwnedCellsOfType(7) + p->CountOwnedCellsOfType(8);
        houses += p->CountOwnedCellsOfType(12);
        strikers += p->CountOwnedCellsOfType(9) + p->CountOwnedCellsOfType(10) + p->CountOwnedCellsOfType(11);
        gifts += p->gift >= 0 ? 1 : 0;
        dearest = std::max(dearest, p->gift);
        cash += p->cash;
        bank += p->bank;
    }
    // The builder's buildings and no house, the collector's houses, the
    // saver's bank (at least the 80 % his profile puts there at the least;
    // the others' profiles keep a quarter at the most), the striker's
    // strike buildings, the suitor's dear gift.
    const bool marks[5] = {buildings > 25 && houses == 0, houses > 0, bank >= 4.0 * cash, strikers > buildings,
                           dearest >= 30};
    EXPECT_TRUE(marks[which]) << "buildings " << buildings << ", houses " << houses << ", strike buildings " << strikers
                              << ", gifts " << gifts << " (the dearest " << dearest << "), cash " << cash << ", bank "
                              << bank;
}

// A profile to a process: the sanitizer build takes some fifteen seconds
// over each.
INSTANTIATE_TEST_SUITE_P(Builder, MoneyConservationProfileTest, testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Collector, MoneyConservationProfileTest, testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Saver, MoneyConservationProfileTest, testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Striker, MoneyConservationProfileTest, testing::Values(3));
INSTANTIATE_TEST_SUITE_P(Suitor, MoneyConservationProfileTest, testing::Values(4));

} // namespace
