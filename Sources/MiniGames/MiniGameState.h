// The mini-game state's module values and its debugging form: the game in
// play, the games of the current cycle (bits 0-3) and the game chosen. Each
// game starts a cycle of its own (a new game and a load reset it), so that
// a game plays alike whatever ran before it in the program.
#pragma once

#include <cstdint>

#include "Platform/Dialogs.h"

class MINIGAMEOBJ;

extern MINIGAMEOBJ* gMiniGame;
extern uint32_t gMiniGamesPlayed;
extern int32_t gMiniGameChoice;

constexpr int32_t kMiniGameMusic = 16;
// The lines of the seat whose turn it is: the best score, beaten.
constexpr uint32_t kMiniGameBestLine = 18;
constexpr uint32_t kMiniGameBeatenLine = 19;
// Draws of a game not played in the cycle, at most.
constexpr int kMiniGameDraws = 50;

// The form "SELECTGAME": the choice of the eight entries and "Don't ask me
// again".
constexpr int32_t kSelectGameChoice = 1001;
constexpr int32_t kSelectGameDontAsk = 1009;
constexpr int32_t kSelectGameEntries = 8;
Platform::Form MakeSelectGameForm();
// Opened: the entries, the choice, the check box the opposite of the game
// selection; OK: 1, the choice and the selection taken; Cancel: 0.
Platform::FormAnswer SelectGameDlgProc(Platform::Form& form, const Platform::FormEvent& event);

// The next game of the cycle drawn into gMiniGameChoice and marked played.
void DrawMiniGameChoice();
// A cycle begun afresh: no game played in it, the first game chosen.
void ResetMiniGameCycle();

class PLAYEROBJ;
class STATEMACHINE;
// The mini-game turn state of the character: the game chosen and made on
// entering, a frame of it each frame, its scores as tool points at its end.
uint32_t RunMiniGameTurn(PLAYEROBJ* character, STATEMACHINE* machine);
