// The three shared turn machines (human, computer and heroine control) and
// the ids of their states. A machine is bound to one character for its own
// turn; its state procedures hand each call to that character's handler.
#pragma once

#include <cstdint>

class STATEMACHINE;

constexpr uint32_t TURN_COMMAND = 0;
constexpr uint32_t TURN_ROLLDICE = 2;
constexpr uint32_t TURN_CHOOSETOOL = 3;
constexpr uint32_t TURN_SYSTEMMENU = 4;
constexpr uint32_t TURN_STATUS = 5;
constexpr uint32_t TURN_MOVE = 7;
constexpr uint32_t TURN_EVENT = 8;
constexpr uint32_t TURN_ARRIVE = 9;
constexpr uint32_t TURN_BUYLOT = 10;
constexpr uint32_t TURN_SITE = 11;
constexpr uint32_t TURN_BUILD = 12;
constexpr uint32_t TURN_SELLLOT = 13;
constexpr uint32_t TURN_FACILITY = 15;
constexpr uint32_t TURN_BONUS = 16;
constexpr uint32_t TURN_BANK = 17;
constexpr uint32_t TURN_SHOP = 18;
constexpr uint32_t TURN_MINIGAME = 20;
constexpr uint32_t TURN_USETOOL = 21;
constexpr uint32_t TURN_LOTASK = 24;
constexpr uint32_t TURN_LOTBUILDING = 25;
constexpr uint32_t TURN_LOTHOUSE = 26;
constexpr uint32_t TURN_ASKBUILD = 27;
constexpr uint32_t TURN_SEEKSITE = 28;
constexpr uint32_t TURN_SITEASK = 29;
constexpr uint32_t TURN_CHOOSEHOUSE = 30;
constexpr uint32_t TURN_ACTIVITY = 31;
constexpr uint32_t TURN_PAYFEE = 32;
constexpr uint32_t TURN_HEROINESTOP = 34;
constexpr uint32_t TURN_MEETHEROINE = 35;
constexpr uint32_t TURN_OWNLOT = 36;

constexpr uint32_t kPlayerMachineCapacity = 30;
constexpr uint32_t kHeroineMachineCapacity = 10;

extern STATEMACHINE* gHumanTurnMachine;
extern STATEMACHINE* gComputerTurnMachine;
extern STATEMACHINE* gHeroineTurnMachine;

// Makes the three machines and registers every turn state; a machine that
// cannot be made, or whose states do not all fit, is left null.
void CreateTurnMachines();
void DeleteTurnMachines();
bool TurnMachinesExist();
