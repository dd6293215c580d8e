// The game date and the game-wide values: the globals the board, the turn
// states, the events and the panels share. They are reset when a new game
// begins and stored with every saved game; this is the one place that
// defines them. The initialisers are the values before any game.
#pragma once

#include <cstdint>

#include "GameSupport/EngineValues.h"  // gGeneralFlags and GF_VOICE

// The game date; saved whole (nine 32-bit fields, 36 bytes).
struct CALENDAR {
    int32_t month;        // 1..12
    int32_t day;          // 1..31
    int32_t year;
    int32_t weekday;      // 0 Sunday .. 6 Saturday
    int32_t roundOfDay;   // rounds completed in the current game day
    int32_t roundsPlayed; // rounds completed in the game
    int32_t weeks;        // times the weekday wrapped from Saturday to Sunday
    int32_t daysElapsed;
    int32_t daysLeft;     // the ending comes when this falls below 1
};

extern CALENDAR gCalendar;   // the running game's date
extern CALENDAR gStartDate;  // the real date the game began on

// Bits of gGeneralFlags (GF_VOICE is the engine's).
constexpr uint32_t GF_NORMALSPEED = 0x1;  // normal game speed (gFrameTicks 1)
constexpr uint32_t GF_LOADSLOT = 0x2;     // the board goes to the load state for slot gGeneralData
constexpr uint32_t GF_TOTITLE = 0x8;      // the board goes back to the title
constexpr uint32_t GF_TOOLINTRO = 0x8000; // a tool's intro banner is playing

extern uint32_t gRoundsPerDay;
extern uint32_t gRoundCounter;       // rounds completed in the current day
extern uint32_t gRoundsPerDayTimer;  // days until gRoundsPerDay returns to 1
extern float gInflation;             // price index, rises every Sunday
extern float gBankInterest;          // the bank's interest factor
extern uint32_t gGameWord;           // reserved; saved and restored
extern uint32_t gGameMark;           // set by a new game; saved and restored
extern uint32_t gGeneralData;        // the save slot the load state loads
extern uint32_t gBonus;              // base amount of the bonus road mark
extern float gPaidRentTotal;         // all fees paid to other owners
extern float gTotalFine;             // all fines paid
extern float gToolShopDiscount;      // tool-shop price percentage
extern uint32_t gToolShopDiscountCountdown;  // days of the discount left; at 0 it ends
extern uint32_t gBankClosedCountdown;  // days the bank stays closed
extern uint32_t gSnapshotIndex;        // round index 0..5 of the automatic saves
extern uint32_t gMapNumber;            // the board file of the game
extern uint32_t gHeroineIndex;         // the game's heroine, 0..3
extern uint32_t gBoardMusic;           // the board's music track
// Times a tool turned the game's calendar back a month: the only moves of
// the date backwards (the game's checks allow them).
extern uint32_t gCalendarTurnsBack;

// Days of a game: a common year, also when the game starts in a leap year.
constexpr int32_t kGameDays = 365;
// The most a game may last (days elapsed and days left together): its year
// and two months more, so the calendar goes back a month at most twice.
constexpr int32_t kLongestGameDays = kGameDays + 2 * 31;

// A new game's date and values: both dates from today's local date, the
// counters of the game at 0, the values of a new game. gFrameTicks is left
// as the caller set it.
void ResetGameCalendar();
// What a game reads besides the values above, as a new game has it: the
// hidden key sequences typed so far and their favours, the last random
// event's draw, the mini-games' cycle, the date pictures shown, the turn
// timer's run, the seat whose information form is shown, the options
// (normal speed, voices, no turn time limit), no request of the last
// game's left in the flags, and no ending pending nor an ending's result.
// A new game sets them, and a load sets them before it restores the saved
// values (the flags and the time limit among them), so that a game plays
// as it would in a fresh program whatever ran before it in this one.
void ResetGameState();
// Both dates from today's local date, as the start-up sets them before any
// game; the other fields stay as they are.
void FillCalendarFromToday();
// One round of the calendar and, when the day's rounds are done, one day:
// the countdowns, every player's interest, the month and year roll-over,
// the weekday; the calendar panel is told the new date.
void AdvanceCalendarDay();
// The board's end of a round: the same round, with the board's placed tools
// that ran out cleared after the interest. True when a new day began.
bool AdvanceBoardRound();
// Days in a month of a year (February 29 when the year divides by 4); 0 for
// a month outside 1..12.
int32_t DaysInMonth(int32_t month, int32_t year);

// Text speed of every speech window: 15 one character a frame, -1 all at once.
extern int32_t gTextSpeed;
constexpr int32_t kTypedTextSpeed = 15;

// The fourth heroine may be chosen (1); read by the title from the progress file.
extern int32_t gFourthHeroineUnlocked;
