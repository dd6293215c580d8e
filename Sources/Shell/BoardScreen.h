// The board screen: the game is played here. The characters of the turn
// list take their turns one after the other; the board hands the turn on,
// counts rounds and days, opens the weekend on a Sunday, saves the game
// automatically after each round and starts the ending when no days are
// left. It owns the portraits, the calendar panel, the flyer over the map,
// the palette cycles and the board music.
#pragma once

#include <cstdint>

class MAPFLYEROBJ;
class STATEMACHINE;

// Set when the board goes to the ending, which still needs the characters
// and the map: the board's leave phase keeps them then.
extern uint32_t gEndingPending;
// The flyer crossing the map while the board runs.
extern MAPFLYEROBJ* gBoardFlyer;

// Pack-0 lines of the sign over a seat's figure when F11 or F12 is taken:
// the computer plays the seat from its next turn, or the player does.
constexpr int32_t kControlSignComputerLine = 980;
constexpr int32_t kControlSignHumanLine = 981;

// The board's music: the heroine's two tracks by gHeroineIndex.
int32_t HeroineBoardTrack(uint32_t heroine, int which);

uint32_t RunBoardState(STATEMACHINE* machine);
// What the board screen holds besides the characters and the map: the
// flyer, the calendar panel, the portraits and the turn list's links. Its
// leave releases them; so does the shutdown, which leaves no screen.
void ReleaseBoardScreen();
// The game held now: its characters leave the turn list and go, then its
// board.
void DeleteHeldGame();
