// The values of the running turn's first steps and of its walk: one set for
// the whole game, since one turn runs at a time. The first character made
// (a new game, a loaded game, each test) starts them afresh.
#pragma once

#include <cstdint>

#include "Players/Player.h"

class SPRITEOBJ;

// The command state: the start-of-turn changes shown on the attribute
// chart, then applied, and the one-frame delay of a chosen command.
struct COMMANDVALUES {
    PLAYERSTATS changes;      // 0-5 the attribute deltas, 6 the meter delta
    uint32_t chartPending;
    uint32_t chartStep;       // 0 open, 1 running, 2 close
    int32_t meterStep;        // 4..7, for the meter's rise or fall
    uint32_t endAfterChart;   // the turn ends once the chart has closed
    uint32_t toolEntryDisabled;
    uint32_t reopenPending;
    uint32_t hold;
    uint32_t nextState;       // the state the chosen command leads to
};

// The dice state.
struct DICEVALUES {
    int32_t dice[2];
    uint32_t faces;
    uint32_t subStep;  // 1 the dice roll, 2 the pause, 3 the finish
    int32_t pause;
    uint32_t waited;   // frames of the roll so far
    SPRITEOBJ* sprites[2];
};

// The landing.
struct ARRIVEVALUES {
    WALKEROBJ* walker;   // the figure looked at; null once it is done
    uint32_t checked;    // its cell checks are made: a child back goes on at the site
    uint32_t countdown;  // frames to wait after the figure before the turn ends
    MAPCELL* cell;       // the site beside the landing cell
};

struct TURNVALUES {
    COMMANDVALUES command;
    DICEVALUES dice;
    uint32_t stepsLeft;       // steps still to walk
    uint32_t walking;         // 0: the next frame ends the turn
    uint32_t walkActionMask;  // the walker's mask on entering the walk
    ARRIVEVALUES arrive;
};

extern TURNVALUES gTurnValues;
inline uint32_t& gStepsLeft = gTurnValues.stepsLeft;
inline uint32_t& gWalking = gTurnValues.walking;
inline uint32_t& gWalkActionMask = gTurnValues.walkActionMask;
inline WALKEROBJ*& gArriveWalker = gTurnValues.arrive.walker;
inline uint32_t& gArriveChecked = gTurnValues.arrive.checked;
inline uint32_t& gArriveCountdown = gTurnValues.arrive.countdown;
inline MAPCELL*& gArriveCell = gTurnValues.arrive.cell;

// The first step of every landing: out of map area 3 the restraint ends;
// the end cells' marks go and the board is drawn again.
void BeginLanding(PLAYEROBJ* p);

// Everything back to zero; die sprites still shown are taken off the screen
// and deleted.
void ResetTurnValues();

// The dice roll's pause after the dice have stopped, by control type.
constexpr int32_t kDicePause[3] = {5, 2, 3};
// The sequences of the dice in the interface pack: the first die's face n
// is 47 + n, the second's 53 + n.
constexpr int32_t kFirstDieSequence = 47;
constexpr int32_t kSecondDieSequence = 53;
