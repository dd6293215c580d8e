// The money seam: every change of a character's cash, bank or accrued
// interest goes through the character's money operations, and each tells
// the money observer what moved, so that a test can account for every
// amount. The game installs no observer. At the money limit a payment, a
// fee and the interest into the bank move only what keeps every account
// within it, and between two accounts the receiver gains what the payer
// loses: no amount vanishes or appears. (AddCash alone adds it all, for its
// caller to clamp.)
#pragma once

#include <cstdint>

class PLAYEROBJ;

enum class MONEYFLOW : uint8_t {
    PayIn,     // into the game from outside: bonuses, sales, takings
    PayOut,    // out of the game: prices, fines, the passing fee
    Transfer,  // from one character to another (other): a fee
    Accounts,  // the bank's new accounts, interest paid into the bank
    Interest,  // a day's interest accrued
    Clamp,     // cut to the money limit (of a value set from outside)
};

// The change of each value (new minus old), as the floats changed.
struct MONEYEVENT {
    PLAYEROBJ* character;
    PLAYEROBJ* other;  // a transfer's receiver, else null
    MONEYFLOW flow;
    double cash;
    double bank;
    double interest;
};

using MONEYOBSERVER = void (*)(const MONEYEVENT& event, void* context);
// Null removes it.
void SetMoneyObserver(MONEYOBSERVER observer, void* context);

// What PLAYEROBJ::PayFee(owner, amount) would move from the payer.
float FeeThatFits(const PLAYEROBJ& payer, const PLAYEROBJ* owner, float amount);
