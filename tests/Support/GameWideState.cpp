// Every test of the program leaves the game-wide values as it found them:
// a whole run of the game leaves its last game's date, prices and ending,
// and a fixture that resets them leaves a new game's, where the next test
// may read the values before any game. The values are kept as each test
// starts and put back as it ends (after its fixture has gone), so the
// tests pass alike run one by one, in groups or all in one process.
#include <gtest/gtest.h>

#include "GameSupport/EngineValues.h"
#include "Shell/Ending.h"
#include "Shell/GameValues.h"

namespace {

struct GAMEWIDEVALUES {
    CALENDAR calendar = gCalendar, startDate = gStartDate;
    uint32_t roundsPerDay = gRoundsPerDay, roundCounter = gRoundCounter, roundsPerDayTimer = gRoundsPerDayTimer;
    float inflation = gInflation, bankInterest = gBankInterest;
    uint32_t gameWord = gGameWord, gameMark = gGameMark, generalData = gGeneralData, bonus = gBonus;
    float paidRentTotal = gPaidRentTotal, totalFine = gTotalFine, toolShopDiscount = gToolShopDiscount;
    uint32_t toolShopDiscountCountdown = gToolShopDiscountCountdown, bankClosedCountdown = gBankClosedCountdown;
    uint32_t snapshotIndex = gSnapshotIndex, mapNumber = gMapNumber, heroineIndex = gHeroineIndex;
    uint32_t boardMusic = gBoardMusic, calendarTurnsBack = gCalendarTurnsBack;
    int32_t textSpeed = gTextSpeed, fourthHeroineUnlocked = gFourthHeroineUnlocked;
    uint32_t generalFlags = gGeneralFlags, frameTicks = gFrameTicks;
    int32_t endingHeroine = gEndingHeroine, endingWinner = gEndingWinner, endingHumanWin = gEndingHumanWin;

    void PutBack() const
    {
        gCalendar = calendar, gStartDate = startDate;
        gRoundsPerDay = roundsPerDay, gRoundCounter = roundCounter, gRoundsPerDayTimer = roundsPerDayTimer;
        gInflation = inflation, gBankInterest = bankInterest;
        gGameWord = gameWord, gGameMark = gameMark, gGeneralData = generalData, gBonus = bonus;
        gPaidRentTotal = paidRentTotal, gTotalFine = totalFine, gToolShopDiscount = toolShopDiscount;
        gToolShopDiscountCountdown = toolShopDiscountCountdown, gBankClosedCountdown = bankClosedCountdown;
        gSnapshotIndex = snapshotIndex, gMapNumber = mapNumber, gHeroineIndex = heroineIndex;
        gBoardMusic = boardMusic, gCalendarTurnsBack = calendarTurnsBack;
        gTextSpeed = textSpeed, gFourthHeroineUnlocked = fourthHeroineUnlocked;
        gGeneralFlags = generalFlags, gFrameTicks = frameTicks;
        gEndingHeroine = endingHeroine, gEndingWinner = endingWinner, gEndingHumanWin = endingHumanWin;
    }
};

class GameWideValuesKept final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { kept_ = GAMEWIDEVALUES{}; }
    void OnTestEnd(const testing::TestInfo&) override { kept_.PutBack(); }

    GAMEWIDEVALUES kept_;
};

// Registered before main runs the tests; GoogleTest owns it from then on.
const bool gGameWideValuesKept = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new GameWideValuesKept);
    return true;
}();

} // namespace
