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

// The books the money observer keeps: what the recorded flows account for
// of the change of the total money (TotalMoney) since they were cleared,
// and the float rounding the 32-bit values that took the money allow.
struct MONEYBOOKS {
    double expected = 0.0;  // the change the recorded flows account for
    double slack = 0.0;     // the float rounding of money moved between accounts
    int payIns = 0, payOuts = 0, transfers = 0, accounts = 0, interest = 0, clamps = 0;
    int cutInside = 0;      // clamps that cut money inside a bank visit or a fee

    // A MONEYOBSERVER whose context is the books.
    static void Record(const MONEYEVENT& event, void* books);
    // Whether the total moved as the books say: within the slack of
    // expected.
    bool Accounts(double before, double after) const;
};

// The sum of every character's cash, bank and accrued interest.
double TotalMoney();

// What PLAYEROBJ::PayFee(owner, amount) would move from the payer.
float FeeThatFits(const PLAYEROBJ& payer, const PLAYEROBJ* owner, float amount);
