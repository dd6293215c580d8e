// Saving a game in progress into one of six slots (0-4 chosen by the
// player, 5 the automatic save) and loading it back.
//
// A save is built whole in memory and replaces the slot's file atomically,
// so a failed save leaves the old one as it was. A load reads and checks
// the whole file first, with nothing of the running game changed; only a
// file that passes is used, and then the game held is deleted and the saved
// one rebuilt.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Map/MapSave.h"
#include "Players/CharacterSave.h"
#include "Shell/SaveFormat.h"

class MAPOBJ;
class PLAYEROBJ;

// What the characters and the tools contribute to a save: their records
// are made and read by their own code. A game whose characters cannot be
// saved is not saved; a file whose records cannot be read is refused.
struct SAVERECORDS {
    // The character's record as a BLOB; empty, with the reason, when it
    // cannot be made.
    std::vector<uint8_t> (*saveCharacter)(const PLAYEROBJ& character, std::string& error) = nullptr;
    // Whether a record that passed CheckCharacterRecord can be read, every
    // value as the game gives it; false with the reason.
    bool (*canLoadCharacter)(std::span<const uint8_t> record, std::string& error) = nullptr;
    // Restores a character fresh from CreatePlayer from its record; 1 when
    // done.
    int (*loadCharacter)(PLAYEROBJ& character, std::span<const uint8_t> record) = nullptr;
    MAPTOOLFACTORY tools;
};
// The characters' own Save, CanLoad and Load, and the placed tools' records.
SAVERECORDS DefaultSaveRecords();
extern SAVERECORDS gSaveRecords;

// Writes the game in progress into the slot's file. 1 when written; 0 with
// the reason in GetSaveError, the slot's old file unchanged.
int SaveGame(uint32_t slot);
// The bytes SaveGame writes, checked as the load checks them; empty, with
// the reason in GetSaveError, when the game cannot be saved.
std::vector<uint8_t> EncodeRunningGame();
// Rebuilds the game saved in the slot. 1 when rebuilt; 0 when the file is
// missing (no message) or refused (a message naming the slot and the
// reason, also in GetSaveError), the running game unchanged.
int LoadGame(uint32_t slot);
// The first phase of LoadGame alone: 1 when the slot's file would load; 0
// when it is missing (no message) or refused (the message as LoadGame
// gives it). Nothing of the running game is changed.
int CheckSaveSlot(uint32_t slot);
// LoadGame of a save file anywhere (the file named in its message).
int LoadGameFromFile(const std::string& path);
const std::string& GetSaveError();
// A slot as the messages name it: "SAVE A" to "SAVE E", "the automatic
// save" (slot 5), a snapshot by its file.
std::string SaveSlotTitle(uint32_t slot);
// The message of a failed SaveGame of the slot: what was wrong in plain
// words, the detail after.
std::string SaveFailureText(uint32_t slot);
// The message of a slot that holds no saved game when one was asked for.
std::string NoSaveText(uint32_t slot);
// Deletes the six snapshot files (a missing one is no error) and sets the
// snapshot index to 0.
void DeleteSnapshotFiles();

// The parts of a save, for the fixture writer and the tests.
// The game-wide piece of the running game. The load and title requests
// are dropped from the flags: a loaded game never repeats them.
SAVEGLOBALS GatherSaveGlobals();
// Puts the values back, except the controller configuration and the
// reserved words; the turn timer starts afresh (not running, not up).
void RestoreSaveGlobals(const SAVEGLOBALS& globals);

// The first phase of a load, which changes nothing (Shell/SaveGameCheck.cpp).
// A record of the character of that seat (0-3, 4 the heroine): at least
// 5,208 bytes and as long as its counts say, a boy (id 0-3) of control type
// 0 or 1 in seats 0-3, a girl (4-7) of control type 2 as the heroine, index
// = seat. False with the reason.
bool CheckCharacterRecord(std::span<const uint8_t> record, uint32_t seat, std::string& error);
// The checks of a whole file that need no board: the frame, the records
// (the header's ids, then each record's own canLoadCharacter), the
// game-wide values as the game gives them, the board's piece (with the
// records' tool factory). False with the reason.
bool CheckSaveFile(std::span<const uint8_t> bytes, const SAVERECORDS& records, SAVEFILE& file,
                   MAPSAVECONTENT& mapPiece, std::string& error);
// The checks of a file that passed CheckSaveFile that need the board it
// names, opened aside and only read: the characters' positions and owned
// cells on it, and where the board's piece puts its tools (with the
// records' tool factory). False with the reason.
bool CheckSaveOnBoard(const SAVEFILE& file, const MAPSAVECONTENT& mapPiece, const SAVERECORDS& records,
                      MAPOBJ& board, std::string& error);
