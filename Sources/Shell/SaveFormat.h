// The save file: one format library, read and written here only, used by
// the game's SaveGame and LoadGame and by the data builder's fixture writer.
//
// File "Save%04d.dat", little-endian:
//   0    SAVEHEADER, 100 bytes, plain
//   100  body: a joined BLOB of ten pieces; its first word is N, the bytes
//        of the ten pieces with their length words. Body byte i (i = 0 at
//        the first byte of N) is stored XOR (i & 0xFF) for i below N; the
//        last four bytes (piece 9's length word) are stored plain.
// Pieces: 0 SAVEGLOBALS (216 bytes), 1-4 the players' records, 5 the
// heroine's, 6 the board's MAPSAVE, 7-9 empty.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "GameSupport/Blob.h"
#include "Shell/GameValues.h"

constexpr uint32_t kSaveHeaderSize = 100;
constexpr uint32_t kSaveHeaderLength = 96;  // the header bytes after its length word
constexpr uint32_t kSaveVersion = 258;
constexpr uint32_t kSaveTagSize = 32;
constexpr const char* kSaveTag = "Kestrune save data";
constexpr uint32_t kSavePieces = 10;
constexpr uint32_t kSaveGlobalsSize = 216;
constexpr uint32_t kSaveCharacterPieces = 5;  // pieces 1-5
constexpr uint32_t kSaveMapPiece = 6;
constexpr uint32_t kAutoSaveSlot = 5;
// The smallest file: the header, N and ten empty length words.
constexpr uint32_t kSaveMinimumSize = kSaveHeaderSize + 4;

struct SAVEHEADER {
    uint32_t headerLength = kSaveHeaderLength;
    std::array<char, kSaveTagSize> tag{};
    uint32_t version = kSaveVersion;
    CALENDAR calendar{};
    uint32_t mapNumber = 0;
    uint32_t characterIds[5] = {};  // gPlayers[0] to [3], then gHeroine
};

// The bits of gGeneralFlags a save holds: every bit the game sets but the
// load and title requests, which a loaded game must not repeat.
constexpr uint32_t kSavedGeneralFlags = GF_NORMALSPEED | GF_VOICE | GF_TOOLINTRO;

// The game-wide piece; the offsets are those of the file.
struct SAVEGLOBALS {
    CALENDAR calendar{};             // 0
    CALENDAR startDate{};            // 36
    int32_t currentIndex = 0;        // 72: 0-3 a player, 4 the heroine
    uint32_t mapNumber = 0;          // 76
    uint32_t roundsPerDay = 0;       // 80
    uint32_t roundCounter = 0;       // 84
    uint32_t roundsPerDayTimer = 0;  // 88
    float inflation = 0.0f;          // 92
    float bankInterest = 0.0f;       // 96
    uint32_t gameWord = 0;           // 100
    uint32_t gameMark = 0;           // 104
    int32_t controllerConfig = 0;    // 108: written, not restored
    uint32_t generalFlags = 0;       // 112
    uint32_t generalData = 0;        // 116
    float paidRentTotal = 0.0f;      // 120
    float totalFine = 0.0f;          // 124
    uint32_t bonus = 0;              // 128
    float toolShopDiscount = 0.0f;   // 132
    uint32_t toolShopDiscountCountdown = 0;  // 136
    uint32_t bankClosedCountdown = 0;        // 140
    int32_t controllerKinds[5] = {};    // 144: seats 0-3, then seat 0 again
    int32_t deviceNumbers[5] = {};      // 164: the same order
    uint32_t reserved[2] = {};          // 184: written as 0
    uint32_t heroineIndex = 0;          // 192
    uint32_t turnTimeLimit = 0;         // 196
    uint32_t turnTimerRunning = 0;      // 200
    uint32_t turnTimeUp = 0;            // 204
    uint32_t boardMusic = 0;            // 208
    uint32_t fourthHeroineUnlocked = 0; // 212
};

void WriteSaveHeader(const SAVEHEADER& header, uint8_t out[kSaveHeaderSize]);
SAVEHEADER ReadSaveHeader(const uint8_t in[kSaveHeaderSize]);
void WriteSaveGlobals(const SAVEGLOBALS& globals, uint8_t out[kSaveGlobalsSize]);
SAVEGLOBALS ReadSaveGlobals(const uint8_t in[kSaveGlobalsSize]);
// The header's tag field: kSaveTag zero-padded.
std::array<char, kSaveTagSize> SaveTag();

// "Save%04d.dat" for a slot below 10, else the snapshot file
// "Database%04x.dat" with slot + 0xAEAE (slots 10-15 give 0xAEB8-0xAEBD).
std::string SaveFileName(uint32_t slot);
constexpr uint32_t kSnapshotSlotFirst = 10;
constexpr uint32_t kSnapshotSlotCount = 6;

// A whole save file in memory: the header and the ten pieces, each a BLOB
// with its length word.
struct SAVEFILE {
    SAVEHEADER header;
    SAVEGLOBALS globals;
    std::array<std::vector<uint8_t>, kSavePieces> pieces;
};

// The bytes of the file: the header, then the body joined from the pieces
// (piece 0 is rewritten from globals) and scrambled. Empty when a piece is
// not a whole BLOB or the body would not fit a 32-bit count.
std::vector<uint8_t> EncodeSaveFile(const SAVEFILE& file);
// Reads the frame of a file: size at least 104, header length 96, the tag,
// version 258, N = size - 104, ten pieces filling N exactly, piece 0 of 216
// bytes. False with the reason, out unspecified.
bool DecodeSaveFile(std::span<const uint8_t> bytes, SAVEFILE& out, std::string& error);
// XOR of body byte i with (i & 0xFF) for i below n; its own inverse.
void ScrambleBody(std::span<uint8_t> body, uint32_t n);
