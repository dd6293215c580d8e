// A character's money: cash, bank balance and accrued interest, kept within
// the money limit and shown on the seat's counters, and the only
// operations that change them, each reported to the money observer.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/DigitCounter.h"
#include "Panels/Portrait.h"
#include "Players/Money.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Players/TurnStates.h"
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

// The part of amount that an account holding value takes and stays within
// the money limit: all of it, or what brings it to the limit, nothing once
// it is there or beyond (and nothing of what is not a number).
double Fitting(double value, double amount)
{
    const double limit = kMoneyLimit;
    if (amount > 0.0)
        return std::min(amount, std::max(0.0, limit - value));
    if (amount < 0.0)
        return std::max(amount, std::min(0.0, -limit - value));
    return 0.0;
}

// A move of amount from one account to another, cut to what both take
// within the money limit and to what both 32-bit values hold whole: the
// receiver gains exactly what the payer lost, so that no amount vanishes or
// appears. The payer's loss.
double Shift(float& from, float& to, double amount)
{
    double moved = Fitting(to, -Fitting(from, -amount));
    const double was = from;
    const double limit = kMoneyLimit;
    float payer = from, receiver = to;
    // The amount both 32-bit values can take whole: a receiver whose last
    // place is coarser than the amount's would round it and make or lose
    // money, so the payer gives what the receiver gains (a step or two, as
    // the coarser of the two values' last places decides).
    for (int pass = 0; pass < 4; ++pass) {
        payer = static_cast<float>(was - moved);
        const double lost = was - payer;
        // Only the rounding of the payer's new value can carry the receiver
        // past the limit, by less than a unit of its last place.
        receiver = static_cast<float>(std::clamp(to + lost, std::min<double>(to, -limit), std::max<double>(to, limit)));
        const double gained = static_cast<double>(receiver) - to;
        if (gained == lost)
            break;
        moved = gained;
    }
    from = payer;
    to = receiver;
    return was - from;
}

// Money from outside the characters (amount above 0) or to outside, as much
// as the cash takes within the money limit; what came in.
float Pay(PLAYEROBJ& p, MONEYFLOW flow, double amount)
{
    const double was = p.cash;
    Move(p, flow, nullptr, [&p, amount] { p.cash = static_cast<float>(p.cash + Fitting(p.cash, amount)); });
    return static_cast<float>(p.cash - was);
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

// A bank visit or a fee is the current character's turn state: money only
// moves between accounts there, and a clamp that cuts it loses money.
bool InBankOrFee()
{
    const PLAYEROBJ* p = gCurrentPlayer;
    if (p == nullptr || p->turnMachine == nullptr)
        return false;
    const uint32_t id = p->turnMachine->CurrentId();
    return id == TURN_BANK || id == TURN_PAYFEE;
}

// What the 32-bit values the event changed may have rounded: half a unit
// in the last place of each one's new value (a value the event left alone
// rounded nothing; a rounded result may well be a whole amount).
double Rounding(const MONEYEVENT& e)
{
    const PLAYEROBJ& c = *e.character;
    double slack = 0.0;
    const std::pair<float, double> values[] = {{c.cash, e.cash}, {c.bank, e.bank}, {c.accruedInterest, e.interest}};
    for (const auto& [v, change] : values)
        if (change != 0.0 && std::isfinite(v))
            slack += (static_cast<double>(std::nextafter(std::fabs(v), INFINITY)) - std::fabs(v)) / 2.0;
    return slack;
}

} // namespace

void MONEYBOOKS::Record(const MONEYEVENT& e, void* context)
{
    auto* books = static_cast<MONEYBOOKS*>(context);
    const double change = e.cash + e.bank + e.interest;
    // Whatever the flow, the 32-bit values that took it round it.
    if (e.flow != MONEYFLOW::Transfer && e.flow != MONEYFLOW::Accounts)
        books->slack += Rounding(e);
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
    case MONEYFLOW::Transfer: ++books->transfers; books->slack += Rounding(e); break;
    case MONEYFLOW::Accounts: ++books->accounts; books->slack += Rounding(e); break;
    }
}

bool MONEYBOOKS::Accounts(double before, double after) const
{
    return std::fabs(after - before - expected) <= slack;
}

double TotalMoney()
{
    double total = 0.0;
    for (int i = 0; i < kCharacterCount; ++i)
        if (const PLAYEROBJ* c = CharacterSlot(i))
            total += static_cast<double>(c->cash) + c->bank + c->accruedInterest;
    return total;
}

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

float PLAYEROBJ::PayIn(float amount)
{
    return Pay(*this, MONEYFLOW::PayIn, amount);
}

float PLAYEROBJ::PayOut(float amount)
{
    return -Pay(*this, MONEYFLOW::PayOut, -static_cast<double>(amount));
}

float PLAYEROBJ::PayIntoBank(float amount)
{
    const double was = bank;
    Move(*this, MONEYFLOW::PayIn, nullptr, [this, amount] { bank = static_cast<float>(bank + Fitting(bank, amount)); });
    return static_cast<float>(bank - was);
}

float PLAYEROBJ::PayOutOfBank(float amount)
{
    const double was = bank;
    Move(*this, MONEYFLOW::PayOut, nullptr,
         [this, amount] { bank = static_cast<float>(bank + Fitting(bank, -static_cast<double>(amount))); });
    return static_cast<float>(was - bank);
}

float PLAYEROBJ::PayFee(PLAYEROBJ* owner, float amount)
{
    if (owner == nullptr)
        return PayOut(amount);  // a fee to nobody leaves the game
    if (owner == this)
        return 0.0f;
    float payer = cash, receiver = owner->cash;
    const double lost = Shift(payer, receiver, amount);
    Move(*this, MONEYFLOW::Transfer, owner, [this, payer] { cash = payer; });
    Move(*owner, MONEYFLOW::Transfer, this, [owner, receiver] { owner->cash = receiver; });
    return static_cast<float>(lost);
}

float FeeThatFits(const PLAYEROBJ& payer, const PLAYEROBJ* owner, float amount)
{
    if (owner == &payer)
        return 0.0f;
    float from = payer.cash, to = owner != nullptr ? owner->cash : 0.0f;
    if (owner == nullptr)
        return static_cast<float>(-Fitting(from, -static_cast<double>(amount)));
    return static_cast<float>(Shift(from, to, amount));
}

void PLAYEROBJ::PayAccruedInterest()
{
    // What a full bank cannot take stays accrued.
    Move(*this, MONEYFLOW::Accounts, nullptr, [this] { Shift(accruedInterest, bank, accruedInterest); });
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
