// The bank building's part of a visit, human or computer: the new accounts
// go into the character while the building plays, forward for a withdrawal
// (the money once the doors have opened) and backward for a deposit (the
// money at once). A building that never reports is given up on after
// kCellWaitSteps frames, as if it had.
#pragma once

#include <cstdint>

class MAPSPRITEOBJ;
class PLAYEROBJ;
class STATEMACHINE;

class BANKSHIFT {
public:
    // A visit's start: the building's sprite from parameter words 1-2 (a
    // whole pointer), nothing shifted yet.
    void Begin(STATEMACHINE* machine);
    void End() { sprite_ = nullptr; }
    // The shift to the accounts (cash, bank, walked distance, accrued
    // interest as raw floats); true when it is over at once: the cash the
    // same in whole units (nothing moves), or no building to play (the
    // accounts go in).
    bool Start(PLAYEROBJ& player, const uint32_t accounts[4]);
    // One frame of the building; true when the shift is over.
    bool Step(PLAYEROBJ& player);

private:
    // The sprite while it is still on the board.
    MAPSPRITEOBJ* Sprite() const;
    void Store(PLAYEROBJ& player);
    void Play(MAPSPRITEOBJ* sprite, int32_t forward, int32_t fromLast);

    MAPSPRITEOBJ* sprite_ = nullptr;
    uint32_t accounts_[4] = {};
    bool deposit_ = false;
    int waited_ = 0;  // frames of the building's animation so far
};
