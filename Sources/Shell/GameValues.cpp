#include "Shell/GameValues.h"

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

int32_t gTextSpeed = 15;
int32_t gFourthHeroineUnlocked = 0;
