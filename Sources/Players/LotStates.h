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

struct MAPCELL;
// The lot a state works on, from parameter words 0-2: its cell, the land
// price word.
struct LOT {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t priceWord = 0;

    void Read(STATEMACHINE* machine);
    void Write(STATEMACHINE* machine) const;
    MAPCELL* Cell() const;
    uint32_t Level() const;
    // The price of the next level.
    double Price() const;
};

struct CHOICES;
class PLAYEROBJ;
// The six house kinds' buttons; a kind the character holds 15 levels of is
// disabled and shown marked, the first free kind selected (the first one
// when none is free).
CHOICES HouseChoices(const PLAYEROBJ* player);
// 1 when the character may take another level of house kind 1-6.
bool HouseKindFree(const PLAYEROBJ* player, uint32_t kind);

// What stands on a lot the character has bought, put up with its build
// animation and its node: a building of type 7-11, or a house of kind 1-6.
void PutBuildingLot(PLAYEROBJ* player, int32_t x, int32_t y, MAPCELL& cell, uint32_t type);
void PutHouseLot(PLAYEROBJ* player, int32_t x, int32_t y, MAPCELL& cell, uint32_t kind);
// A storey of kind 1-6 on the character's house lot below level 2, paid
// (price), with its build animation; the cell and the node take it.
void AddStorey(PLAYEROBJ* player, int32_t x, int32_t y, MAPCELL& cell, uint32_t kind, double price);
// The house kind wanted when the character may take another level of it,
// else the first such kind; 0 when every kind is full.
uint32_t FreeHouseKind(const PLAYEROBJ* player, uint32_t wanted);

// Back to the state that opened this one (SM_GOTO + SM_RETURN) in this
// frame: the way out of the lot, fee, facility, bonus and bank states.
inline void ReturnToOpener(STATEMACHINE* machine)
{
    machine->request = SM_GOTO | SM_RETURN;
}
// The same with word 0 non-zero, for the states opened over the walk,
// which ends the turn on a zero word 0 whatever the opener left there.
inline void ReturnToOpenerGoingOn(STATEMACHINE* machine)
{
    ReturnToOpener(machine);
    machine->ParamWord() = 1;
}
inline void GoToState(STATEMACHINE* machine, uint32_t state, uint32_t extra = 0)
{
    machine->request = SM_GOTO | extra;
    machine->nextId = state;
}
// One frame of a state that asks: the request cleared; when done, back to
// the opener and -1; else the window's choice, -1 while there is none.
int32_t AskFrame(STATEMACHINE* machine, STATEWINDOW& window, uint32_t done);
