// The game date and the game-wide values: a new game's values from today's
// date, and the day advance (month and year ends, leap years, weekdays,
// rounds per day, a month a damaged save may hold, countdowns, interest).
#include <gtest/gtest.h>

#include <memory>

#include "GameSupport/EngineValues.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Support/TempFolders.h"

namespace {

// The shared ground of these tests: a headless backend whose clock a test can set, and globals
// that outlive a test. SetUp makes the backend the game's platform, BeginOn starts a calendar from
// its clock, and TearDown removes the characters, takes the platform away and resets the round
// counter and calendar, so no date leaks into the next test.
class GameValuesTest : public ::testing::Test {
protected:
    void SetUp() override { gPlatform = &backend; }
    void TearDown() override
    {
        DeleteCharacters();
        gPlatform = nullptr;
        gRoundCounter = 0;
        ResetGameCalendar();
    }
    // A game begun on a date (noon UTC, as the headless clock reads it).
    void BeginOn(int64_t wallSeconds)
    {
        // The clock is set first, since ResetGameCalendar takes the new date from it.
        backend.VirtualClock().SetWallSeconds(wallSeconds);
        gRoundCounter = 0;
        ResetGameCalendar();
    }

    TestSupport::TempFolders folders;
    // Declared after folders because its initializer calls folders.Folders(); members are built in
    // the order of their declaration.
    Platform::HeadlessBackend backend{folders.Folders()};
};

TEST_F(GameValuesTest, ANewGameTakesTodayAndTheNewGameValues)
{
    // Every value starts away from what a new game gives it, so the checks can tell a reset from a
    // value left alone. The frame ticks and the game mark must come through unchanged, the others
    // must not.
    gFrameTicks = 7;
    gInflation = 1.3f;
    gBonus = 1000;
    gGameMark = 5;
    gSnapshotIndex = 3;
    gToolShopDiscount = 60.0f;
    BeginOn(1709121600);  // Wednesday 28 February 2024
    for (const CALENDAR* date : {&gCalendar, &gStartDate}) {
        EXPECT_EQ(date->month, 2);
        EXPECT_EQ(date->day, 28);
        EXPECT_EQ(date->year, 2024);
        EXPECT_EQ(date->weekday, 3);
        EXPECT_EQ(date->daysElapsed, 0);
    }
    EXPECT_EQ(gCalendar.daysLeft, 365);  // a common year, also in a leap year
    // The start date shares the day with the running calendar but not its countdown.
    EXPECT_EQ(gStartDate.daysLeft, 0);
    EXPECT_EQ(gCalendar.roundsPlayed, 0);
    EXPECT_EQ(gFrameTicks, 7u);  // the speed is the caller's
    EXPECT_EQ(gInflation, 1.0f);
    EXPECT_EQ(gBankInterest, 1.2f);
    EXPECT_EQ(gBonus, 50u);
    EXPECT_EQ(gGameMark, 5u);  // unchanged by a new game
    EXPECT_EQ(gSnapshotIndex, 0u);
    EXPECT_EQ(gToolShopDiscount, 100.0f);
    // Put back by hand, as the new game has just been shown to leave it alone.
    gFrameTicks = 1;
}

// One row: the calendar before, how many rounds make a day, how many advances to run, then the
// calendar expected. In start the first four numbers are month, day, year and weekday, and the
// last is the days left.
struct DayCase {
    const char* name;
    CALENDAR start;
    uint32_t roundsPerDay;
    int advances;
    int32_t month, day, year, weekday, weeks, daysElapsed, daysLeft, roundOfDay;
};

class DayAdvanceTest : public GameValuesTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayAdvanceTest, TheDateMovesOn)
{
    const DayCase& c = GetParam();
    gCalendar = c.start;
    gRoundsPerDay = c.roundsPerDay;
    gRoundCounter = 0;
    for (int i = 0; i < c.advances; ++i)
        AdvanceCalendarDay();
    EXPECT_EQ(gCalendar.month, c.month);
    EXPECT_EQ(gCalendar.day, c.day);
    EXPECT_EQ(gCalendar.year, c.year);
    EXPECT_EQ(gCalendar.weekday, c.weekday);
    EXPECT_EQ(gCalendar.weeks, c.weeks);
    EXPECT_EQ(gCalendar.daysElapsed, c.daysElapsed);
    EXPECT_EQ(gCalendar.daysLeft, c.daysLeft);
    EXPECT_EQ(gCalendar.roundOfDay, c.roundOfDay);
    // Each advance counts as a round played, whether or not the day turns.
    EXPECT_EQ(gCalendar.roundsPlayed, c.advances);
    // Back to one round a day, so that a single advance is a whole day for the tests that follow.
    gRoundsPerDay = 1;
}

// The weekday runs from 0 (Sunday) to 6, and weeks grows when it wraps from 6 to 0: Saturday 19
// December gives weekday 0 and week 1, and the Monday after is still week 1. With three rounds a
// day, two advances leave 30 May with roundOfDay 2 and 365 days left; the third makes it 31 May.
// Months 0 and 13 never roll over, so day 31 becomes 32 while the weekday and day counts go on.
// February 2100 has a 29th here.
INSTANTIATE_TEST_SUITE_P(
    Dates, DayAdvanceTest,
    ::testing::Values(
        DayCase{"NewYear", {12, 31, 2025, 3, 0, 0, 0, 0, 365}, 1, 1, 1, 1, 2026, 4, 0, 1, 364, 0},
        DayCase{"LeapFebruary", {2, 28, 2024, 3, 0, 0, 0, 0, 365}, 1, 1, 2, 29, 2024, 4, 0, 1, 364, 0},
        DayCase{"LeapFebruaryEnds", {2, 28, 2024, 3, 0, 0, 0, 0, 365}, 1, 2, 3, 1, 2024, 5, 0, 2, 363, 0},
        DayCase{"CommonFebruary", {2, 28, 2023, 2, 0, 0, 0, 0, 365}, 1, 1, 3, 1, 2023, 3, 0, 1, 364, 0},
        DayCase{"Century", {2, 28, 2100, 0, 0, 0, 0, 0, 365}, 1, 1, 2, 29, 2100, 1, 0, 1, 364, 0},
        DayCase{"SaturdayToSunday", {12, 19, 2026, 6, 0, 0, 0, 0, 365}, 1, 1, 12, 20, 2026, 0, 1, 1, 364, 0},
        DayCase{"SundayToMonday", {12, 19, 2026, 6, 0, 0, 0, 0, 365}, 1, 2, 12, 21, 2026, 1, 1, 2, 363, 0},
        DayCase{"ThirtyDays", {4, 30, 2026, 4, 0, 0, 0, 0, 365}, 1, 1, 5, 1, 2026, 5, 0, 1, 364, 0},
        DayCase{"ThirtyOneDays", {5, 30, 2026, 6, 0, 0, 0, 0, 365}, 1, 1, 5, 31, 2026, 0, 1, 1, 364, 0},
        DayCase{"ThreeRoundsOneDay", {5, 30, 2026, 6, 0, 0, 0, 0, 365}, 3, 2, 5, 30, 2026, 6, 0, 0, 365, 2},
        DayCase{"ThreeRoundsThenADay", {5, 30, 2026, 6, 0, 0, 0, 0, 365}, 3, 3, 5, 31, 2026, 0, 1, 1, 364, 0},
        DayCase{"BadMonthLeftAlone", {13, 31, 2026, 1, 0, 0, 0, 0, 365}, 1, 1, 13, 32, 2026, 2, 0, 1, 364, 0},
        DayCase{"BadMonthZero", {0, 5, 2026, 1, 0, 0, 0, 0, 365}, 1, 1, 0, 6, 2026, 2, 0, 1, 364, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameValuesTest, ASaturdayStartReachesSundayOnTheFirstDay)
{
    BeginOn(1797681600);  // Saturday 19 December 2026
    AdvanceCalendarDay();
    EXPECT_EQ(gCalendar.weekday, 0);
    EXPECT_EQ(gCalendar.weeks, 1);
    AdvanceCalendarDay();  // the weekend's advance to Monday
    EXPECT_EQ(gCalendar.weekday, 1);
    EXPECT_EQ(gCalendar.daysLeft, 363);
}

TEST_F(GameValuesTest, ANewDayCountsDownTheBankTheShopAndTheRoundsTimer)
{
    BeginOn(1797681600);
    gBankClosedCountdown = 10;
    gToolShopDiscount = 60.0f;
    gToolShopDiscountCountdown = 10;
    // With two rounds a day the first advance only raises the round counter to 1. The second
    // completes the day: the counter returns to 0, both countdowns go from 10 to 9, and the timer
    // goes from 1 to 0, which brings the rounds per day back to 1.
    gRoundsPerDay = 2;
    gRoundsPerDayTimer = 1;
    AdvanceCalendarDay();  // a round only
    EXPECT_EQ(gBankClosedCountdown, 10u);
    EXPECT_EQ(gToolShopDiscount, 60.0f);
    EXPECT_EQ(gRoundCounter, 1u);
    AdvanceCalendarDay();  // the day
    EXPECT_EQ(gBankClosedCountdown, 9u);
    EXPECT_EQ(gToolShopDiscount, 60.0f) << "nine days of the discount are left";
    EXPECT_EQ(gToolShopDiscountCountdown, 9u);
    EXPECT_EQ(gRoundCounter, 0u);
    EXPECT_EQ(gRoundsPerDayTimer, 0u);
    EXPECT_EQ(gRoundsPerDay, 1u);
}

TEST_F(GameValuesTest, TheShopsDiscountLastsItsDaysAndEndsWithTheLast)
{
    struct DISCOUNTCASE {
        uint32_t countdown;
        int days;
        float discount;
        uint32_t left;
    };
    // The price returns to 100 on the step from 1 to 0: after nine of ten days one is left at 60,
    // and the tenth ends it. Further days keep the unsigned countdown at 0 instead of wrapping. A
    // countdown that starts at 0 never makes that step, so its 60 stays.
    const DISCOUNTCASE cases[] = {
        {10, 1, 60.0f, 9}, {10, 9, 60.0f, 1}, {10, 10, 100.0f, 0}, {10, 12, 100.0f, 0},
        {1, 1, 100.0f, 0}, {0, 3, 60.0f, 0},  // no countdown: nothing counts down
    };
    for (const DISCOUNTCASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.countdown << " days, " << c.days << " passed");
        // A new game sets the discount back to 100, so this comes before the case's values.
        BeginOn(1797681600);
        gToolShopDiscount = 60.0f;
        gToolShopDiscountCountdown = c.countdown;
        for (int day = 0; day < c.days; ++day)
            AdvanceCalendarDay();
        EXPECT_EQ(gToolShopDiscount, c.discount);
        EXPECT_EQ(gToolShopDiscountCountdown, c.left);
    }
}

TEST_F(GameValuesTest, EachPlayerAccruesADayOfInterestAndTheHeroineNone)
{
    BeginOn(1797681600);
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        gPlayers[seat] = CreatePlayer(static_cast<uint32_t>(seat), CONTROL_COMPUTER, static_cast<uint32_t>(seat));
        ASSERT_NE(gPlayers[seat], nullptr);
        gPlayers[seat]->bank = 1000.0f * static_cast<float>(seat + 1);
        gPlayers[seat]->accruedInterest = 0.0f;
    }
    gHeroine = CreatePlayer(4, CONTROL_HEROINE, kHeroineIndex);
    ASSERT_NE(gHeroine, nullptr);
    gHeroine->accruedInterest = 0.0f;
    // Set after BeginOn, which would put the rate back to 1.2.
    gBankInterest = 1.5f;
    AdvanceCalendarDay();
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        const float bank = 1000.0f * static_cast<float>(seat + 1);
        // Seat 0 with 1000 in the bank gains about 4.11. EXPECT_EQ compares floats exactly, so
        // regrouping these factors could change the last bit and fail the test.
        EXPECT_EQ(gPlayers[seat]->accruedInterest, 1.5f * 0.002739726f * bank) << seat;
    }
    EXPECT_EQ(gHeroine->accruedInterest, 0.0f);
}

// Needs no fixture, as the result depends on the arguments alone. Months 0 and 13 give 0 days.
TEST(GameDates, DaysInMonth)
{
    EXPECT_EQ(DaysInMonth(1, 2026), 31);
    EXPECT_EQ(DaysInMonth(2, 2026), 28);
    EXPECT_EQ(DaysInMonth(2, 2028), 29);
    EXPECT_EQ(DaysInMonth(11, 2026), 30);
    EXPECT_EQ(DaysInMonth(0, 2026), 0);
    EXPECT_EQ(DaysInMonth(13, 2026), 0);
}

} // namespace
