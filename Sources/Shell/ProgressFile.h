// The progress file "system.dat" in the user data folder: what the players
// have achieved across runs and games. 85 bytes, one a flag (0 not yet, 1
// done), no header: byte 20 h + n for date picture n (0..19) of heroine h
// (0..3) seen, byte 80 the fourth heroine unlocked, byte 81 + h the ending
// of heroine h reached with a human winner.
#pragma once

#include <array>
#include <cstdint>

#include "Shell/GameValues.h"  // gFourthHeroineUnlocked

constexpr const char* kProgressFileName = "system.dat";
constexpr int kProgressBytes = 85;
constexpr int kProgressPictures = 80;
constexpr int kProgressUnlocked = 80;
constexpr int kProgressEndings = 81;
constexpr int kProgressHeroines = 4;
constexpr int kProgressPicturesPerHeroine = 20;

struct SYSTEMRECORD {
    std::array<uint8_t, kProgressBytes> bytes{};
};

// The record as the file holds it: bytes past a short file's end (or of a
// missing one) read as 0. False when a file exists but cannot be read.
bool ReadProgressFile(SYSTEMRECORD& record);
// The title's read: gFourthHeroineUnlocked from byte 80.
void ReadProgressForTitle();
// The album's read: the 80 picture flags (all clear without a file);
// whether there is a file that could be read.
bool ReadProgressForAlbum(uint8_t seen[kProgressPictures]);

// The updates: the record is read, changed and written back whole (never in
// place). 1 when written; 0, with a line on the log, when the file exists
// but cannot be read (it is left as it was) or cannot be replaced, or for a
// heroine or picture out of range.
int MarkDatePictureSeen(int32_t heroine, int32_t picture);
// Byte 81 + heroine, then byte 80 when byte 81 holds 1.
int MarkEndingReached(int32_t heroine);
int MarkFourthHeroineUnlocked();
