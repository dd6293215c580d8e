// What the lot states share: the prices of lots and levels, and the
// parameter words of the turn machine they read and write.
#pragma once

#include <cstdint>

#include "GameSupport/StateMachine.h"

class STATEWINDOW;

// The land price is multiplied by these to raise a lot from level 0-4.
constexpr double kLevelMultipliers[5] = {1.0, 1.5, 2.25, 3.375, 5.0625};

// The price of raising a lot from level (land price times its multiplier),
// truncated and never beyond the money limit; levels above 4 count as 4.
double LevelPrice(double landPrice, uint32_t level);
// A land price of the parameter block (an untrusted whole number) as an
// amount within the money limit.
double LandPrice(uint32_t word);

// Word i of the machine's parameter block.
uint32_t& TurnWord(STATEMACHINE* machine, uint32_t i);
// The answer of the building and house choice to the lot question.
constexpr uint32_t kBuiltWord = 10;

struct CHOICES;
class PLAYEROBJ;
// The six house kinds' buttons; a kind the character holds 15 levels of is
// disabled and shown marked, the first free kind selected (the first one
// when none is free).
CHOICES HouseChoices(const PLAYEROBJ* player);
// 1 when the character may take another level of house kind 1-6.
bool HouseKindFree(const PLAYEROBJ* player, uint32_t kind);

// Back to the state that opened this one (SM_GOTO + SM_RETURN) in this
// frame: the way out of the lot, fee, facility, bonus and bank states.
inline void ReturnToOpener(STATEMACHINE* machine)
{
    machine->request = SM_GOTO | SM_RETURN;
}
inline void GoToState(STATEMACHINE* machine, uint32_t state, uint32_t extra = 0)
{
    machine->request = SM_GOTO | extra;
    machine->nextId = state;
}
// One frame of a state that asks: the request cleared; when done, back to
// the opener and -1; else the window's choice, -1 while there is none.
int32_t AskFrame(STATEMACHINE* machine, STATEWINDOW& window, uint32_t done);
