#include <algorithm>

#include "Players/Player.h"

void PLAYEROBJ::ClampMoney()
{
    cash = std::clamp(cash, -kMoneyLimit, kMoneyLimit);
    bank = std::clamp(bank, -kMoneyLimit, kMoneyLimit);
    // The seat's money counters show both once the board has them.
}

void PLAYEROBJ::UpdateMoney()
{
    ClampMoney();
}
