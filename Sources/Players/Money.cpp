// A character's money: cash, bank balance and accrued interest, kept within
// the money limit and shown on the seat's counters, and the only
// operations that change them, each reported to the money observer.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Map/Map.h"
#include "Panels/DigitCounter.h"
#include "Panels/Portrait.h"
#include "Players/Money.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/Values.h"
#include "Shell/GameValues.h"

namespace {

MONEYOBSERVER gMoneyObserver = nullptr;
void* gMoneyObserverContext = nullptr;

// Level factors of a lot's worth, by level index 0-4.
constexpr double kWorthFactors[5] = {1.0, 1.5, 2.25, 3.375, 5.0625};

// Within the limits whatever the value: not a number counts as nothing.
float Limited(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return std::clamp(value, -kMoneyLimit, kMoneyLimit);
}

// Runs change on the character and reports what it did to the three
// values.
template <class Change>
void Move(PLAYEROBJ& p, MONEYFLOW flow, PLAYEROBJ* other, Change change)
{
    const float cash = p.cash, bank = p.bank, interest = p.accruedInterest;
    change();
    if (gMoneyObserver != nullptr)
        gMoneyObserver(MONEYEVENT{&p, other, flow, static_cast<double>(p.cash) - cash,
                                  static_cast<double>(p.bank) - bank,
                                  static_cast<double>(p.accruedInterest) - interest},
                       gMoneyObserverContext);
}

float FromRaw(uint32_t raw)
{
    float value = 0.0f;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

uint32_t ToRaw(float value)
{
    uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    return raw;
}

} // namespace

void SetMoneyObserver(MONEYOBSERVER observer, void* context)
{
    gMoneyObserver = observer;
    gMoneyObserverContext = context;
}

void PLAYEROBJ::ClampMoney()
{
    Move(*this, MONEYFLOW::Clamp, nullptr, [this] {
        cash = Limited(cash);
        bank = Limited(bank);
    });
    // The seat's counters beside its portrait, while the board has them.
    if (index < kCharacterCount) {
        if (gCashCounters[index] != nullptr)
            gCashCounters[index]->SetValue(SaturatingTrunc(cash), 2);
        if (gBankCounters[index] != nullptr)
            gBankCounters[index]->SetValue(SaturatingTrunc(bank), 2);
    }
}

void PLAYEROBJ::UpdateMoney()
{
    ClampMoney();
}

void PLAYEROBJ::AddCash(int32_t amount)
{
    Move(*this, amount >= 0 ? MONEYFLOW::PayIn : MONEYFLOW::PayOut, nullptr,
         [this, amount] { cash += static_cast<float>(amount); });
}

int PLAYEROBJ::CanAfford(int32_t delta) const
{
    if (delta >= 0)
        return 1;
    return static_cast<double>(cash) + delta >= 0.0 ? 1 : 0;
}

void PLAYEROBJ::GetAccounts(uint32_t out[4]) const
{
    out[0] = ToRaw(cash);
    out[1] = ToRaw(bank);
    out[2] = ToRaw(walkedDistance);
    out[3] = ToRaw(accruedInterest);
}

void PLAYEROBJ::SetAccounts(const uint32_t in[4])
{
    Move(*this, MONEYFLOW::Accounts, nullptr, [this, in] {
        cash = FromRaw(in[0]);
        bank = FromRaw(in[1]);
        accruedInterest = FromRaw(in[3]);
    });
    walkedDistance = FromRaw(in[2]);
}

void PLAYEROBJ::PayIn(float amount)
{
    Move(*this, MONEYFLOW::PayIn, nullptr, [this, amount] { cash += amount; });
}

void PLAYEROBJ::PayOut(float amount)
{
    Move(*this, MONEYFLOW::PayOut, nullptr, [this, amount] { cash -= amount; });
}

void PLAYEROBJ::PayFee(PLAYEROBJ* owner, float amount)
{
    if (owner == nullptr || owner == this) {
        // A fee to nobody leaves the game.
        if (owner == nullptr)
            PayOut(amount);
        return;
    }
    Move(*this, MONEYFLOW::Transfer, owner, [this, amount] { cash -= amount; });
    Move(*owner, MONEYFLOW::Transfer, this, [owner, amount] { owner->cash += amount; });
}

void PLAYEROBJ::PayAccruedInterest()
{
    Move(*this, MONEYFLOW::Accounts, nullptr, [this] {
        bank += accruedInterest;
        accruedInterest = 0.0f;
    });
    ClampMoney();
}

void PLAYEROBJ::AccrueDailyInterest()
{
    // One day's share of a year, as a 32-bit float.
    constexpr float kDayShare = 0.002739726f;
    Move(*this, MONEYFLOW::Interest, nullptr, [this] { accruedInterest += gBankInterest * kDayShare * bank; });
}

float PLAYEROBJ::GetTotalAssets() const
{
    double total = static_cast<double>(cash) + bank;
    for (const LISTNODE* node = ownedCells.head; node != nullptr; node = node->next) {
        const auto* owned = static_cast<const OWNEDCELL*>(node);
        double worth = static_cast<double>(gMap != nullptr ? gMap->GetSiteCode(owned->x, owned->y) : 0) *
                       static_cast<double>(gInflation);
        if (owned->type >= 7 && owned->type <= 12)
            worth *= kWorthFactors[std::min<uint32_t>(owned->level, 4)];
        total += worth;
    }
    return static_cast<float>(total);
}
