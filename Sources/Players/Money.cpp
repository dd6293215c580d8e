#include <algorithm>

#include "Panels/DigitCounter.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"

void PLAYEROBJ::ClampMoney()
{
    cash = std::clamp(cash, -kMoneyLimit, kMoneyLimit);
    bank = std::clamp(bank, -kMoneyLimit, kMoneyLimit);
    // The seat's counters beside its portrait, while the board has them.
    if (index < kCharacterCount) {
        if (gCashCounters[index] != nullptr)
            gCashCounters[index]->SetValue(static_cast<int32_t>(cash), 2);
        if (gBankCounters[index] != nullptr)
            gBankCounters[index]->SetValue(static_cast<int32_t>(bank), 2);
    }
}

void PLAYEROBJ::UpdateMoney()
{
    ClampMoney();
}
