// The game checking itself while it plays (TVO_CHECK=1): after every frame
// of the main loop the invariants of the game held, after every round's
// automatic save the saved file as the load checks it, and at the ending
// the progress file. A break prints one line "invariant broken: WHAT" on
// standard error and ends the program at once with exit status 3.
//
// Also here: the automatic save kept from a chosen round
// (TVO_KEEP_SAVE_ROUND=R) and the load-and-save-again of --resave, whose
// two files must be byte-equal.
#pragma once

#include <cstdint>
#include <string>

constexpr int kExitInvariantBroken = 3;
constexpr const char* kKeptRoundFileName = "kept-round.dat";

// The start-up's settings: checks on or off, and the round whose automatic
// save is kept (a whole number from 0; anything else keeps none). A round
// without an automatic save (one that opens the weekend) has the next
// one's kept instead.
void ConfigureGameChecks(bool on, const std::string& keepRound);
bool GameChecksOn();

// The main loop's look after every frame.
void CheckAfterFrame();
// After the board's automatic save into the slot (saved: 1 when written):
// the file kept when its round is the one asked for, and checked.
void AfterAutomaticSave(uint32_t slot, int saved);
// A game begun or loaded: its money, date and photos are followed afresh.
void NoteGameBegun();
// A date picture of the heroine marked seen in the progress file.
void NoteDatePictureSeen(int32_t heroine, int32_t picture);
// At the ending, after its update of the progress file.
void CheckAlbumAtEnding(int32_t heroine, bool humanWinner);

// --resave: the engine is up; in loaded as the system menu's load loads a
// slot, then saved into out. 0 when saved, 1 (the reason on standard
// error) when refused.
int ResaveGame(const std::string& in, const std::string& out);

// The looks the checks take, for the tests: each answers what is broken
// (the WHAT of the line), empty when nothing is. FindBrokenInvariant is one
// frame's look: it compares with the last look and then remembers this one.
std::string FindBrokenInvariant();
std::string FindAlbumFault(int32_t heroine, bool humanWinner);
