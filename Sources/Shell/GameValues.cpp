/*
 * Keeps the date and the values the game shares, resets them, and moves the date on one round at a
 * time. Both public ways to advance run through AdvanceRound, so the countdowns, the interest and
 * the date change in one fixed order; they differ in the clearing of placed tools and in answering
 * whether a day began. The two resets touch separate values and neither calls the other: one sets
 * the date and the economy, the other the options, the turn timer, the ending and the state kept
 * by other modules.
 */
#include "Shell/GameValues.h"

#include <algorithm>
#include <iterator>

#include "GameSupport/CheatInput.h"
#include "GameSupport/PlatformAccess.h"
#include "Map/Map.h"
#include "MiniGames/MiniGameState.h"
#include "Panels/CalendarPanel.h"
#include "Players/Player.h"
#include "Players/RandomEvents.h"
#include "Shell/BoardScreen.h"
#include "Shell/DatePicture.h"
#include "Shell/Ending.h"
#include "Shell/SelectPlayer.h"

CALENDAR gCalendar = {};
CALENDAR gStartDate = {};

uint32_t gRoundsPerDay = 1;
uint32_t gRoundCounter = 0;
uint32_t gRoundsPerDayTimer = 0;
float gInflation = 1.0f;
float gBankInterest = 1.2f;
uint32_t gGameWord = 0;
uint32_t gGameMark = 1;
uint32_t gGeneralData = 0;
uint32_t gBonus = 1000;
float gPaidRentTotal = 0.0f;
float gTotalFine = 0.0f;
float gToolShopDiscount = 100.0f;
uint32_t gToolShopDiscountCountdown = 0;
uint32_t gBankClosedCountdown = 0;
uint32_t gSnapshotIndex = 0;
uint32_t gMapNumber = 0;
uint32_t gHeroineIndex = 0;
uint32_t gBoardMusic = 0;
uint32_t gCalendarTurnsBack = 0;

int32_t gTextSpeed = kTypedTextSpeed;
int32_t gFourthHeroineUnlocked = 0;

namespace {

void SetTodayOn(CALENDAR& date, const Platform::CalendarDate& today)
{
    date.month = today.month;
    date.day = today.day;
    date.weekday = today.weekday;
    date.year = today.year;
    date.daysElapsed = 0;
}

void ShowDate(int32_t round, int32_t dayChanged)
{
    if (gCalendarPanel != nullptr)
        gCalendarPanel->SetDate(gCalendar.day, gCalendar.month, gCalendar.weekday, round, dayChanged);
}

} // namespace

// A 0 tells AdvanceRound not to roll the month over. February of 2024 gives 29, of 2023 gives 28.
int32_t DaysInMonth(int32_t month, int32_t year)
{
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && year % 4 == 0)
        return 29;
    return kDays[month - 1];
}

void FillCalendarFromToday()
{
    if (gPlatform == nullptr)
        return;
    const Platform::CalendarDate today = gPlatform->GetClock().LocalDate();
    SetTodayOn(gCalendar, today);
    SetTodayOn(gStartDate, today);
}

void ResetGameCalendar()
{
    // Cleared first, since SetTodayOn leaves the round and week counters alone. Without a platform
    // the month then stays 0 and the days count up without a roll-over.
    gCalendar = {};
    gStartDate = {};
    FillCalendarFromToday();
    // Set after the fill and on the running date only; gStartDate keeps 0 here.
    gCalendar.daysLeft = kGameDays;

    gRoundsPerDay = 1;
    gRoundCounter = 0;
    gRoundsPerDayTimer = 0;
    gInflation = 1.0f;
    gBankInterest = 1.2f;
    gGameWord = 0;
    gGeneralData = 0;
    gBonus = 50;
    gPaidRentTotal = 0.0f;
    gTotalFine = 0.0f;
    gToolShopDiscount = 100.0f;
    gToolShopDiscountCountdown = 0;
    gBankClosedCountdown = 0;
    gSnapshotIndex = 0;
}

void ResetGameState()
{
    ResetCheatInput();
    std::fill(std::begin(gPreviousEventDraw), std::end(gPreviousEventDraw), 0u);
    ResetMiniGameCycle();
    ResetDatePictures();
    gTurnTimerRunning = 0;
    gTurnTimeUp = 0;
    gTurnGaugeFrames = 0;
    gShownPlayer = 0;
    gTurnTimeLimit = 0;
    gGeneralFlags = GF_NORMALSPEED | GF_VOICE;
    gFrameTicks = 1;
    gEndingHeroine = 0;
    gEndingWinner = -1;
    gEndingHumanWin = 0;
    gEndingPending = 0;
}

namespace {

// The one implementation of a round of the calendar; the board's end of a
// round also clears the placed tools that have run out, right after the
// interest.
bool AdvanceRound(bool purgePlacedTools)
{
    ++gRoundCounter;
    ++gCalendar.roundsPlayed;
    // With gRoundsPerDay at 3 the first two calls stop here with roundOfDay 1 and 2, and the third
    // ends the day; at 1 each call does.
    if (gRoundCounter < gRoundsPerDay) {
        ++gCalendar.roundOfDay;
        ShowDate(gCalendar.roundOfDay, 0);
        return false;
    }
    // Unsigned, so the test for 0 keeps the countdown from wrapping to a huge number.
    if (gBankClosedCountdown > 0)
        --gBankClosedCountdown;
    // The discount lasts its days and ends with the last of them.
    if (gToolShopDiscountCountdown > 0 && --gToolShopDiscountCountdown == 0)
        gToolShopDiscount = 100.0f;
    for (PLAYEROBJ* player : gPlayers)
        if (player != nullptr)
            player->AccrueDailyInterest();
    if (purgePlacedTools && gMap != nullptr)
        gMap->PurgePlacedTools();
    gCalendar.roundOfDay = 0;
    gRoundCounter = 0;
    // A timer of 1 makes the day now ending the last with its own number of rounds; a timer at 0
    // leaves gRoundsPerDay as it is.
    if (gRoundsPerDayTimer > 0 && --gRoundsPerDayTimer == 0)
        gRoundsPerDay = 1;
    ++gCalendar.daysElapsed;
    ++gCalendar.day;
    --gCalendar.daysLeft;
    // A month the date cannot hold (a damaged save) is left alone.
    const int32_t last = DaysInMonth(gCalendar.month, gCalendar.year);
    // December 31, 2023 counts up to day 32, which becomes day 1; month 13 then becomes 1 and the
    // year 2024.
    if (last != 0 && gCalendar.day > last) {
        gCalendar.day = 1;
        if (++gCalendar.month > 12) {
            gCalendar.month = 1;
            ++gCalendar.year;
        }
    }
    if (++gCalendar.weekday >= 7) {
        gCalendar.weekday = 0;
        ++gCalendar.weeks;
    }
    ShowDate(0, 1);
    return true;
}

} // namespace

void AdvanceCalendarDay()
{
    AdvanceRound(false);
}

bool AdvanceBoardRound()
{
    return AdvanceRound(true);
}
