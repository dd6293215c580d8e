// The hidden key sequences: typed on the keyboard on any screen, each one
// grants a favour that the screen owning it carries out.
//
// gCheatTable holds 32 entries of 16 bytes: byte 0 is 1 while the keys typed
// so far match the entry, bytes 1-15 the sequence in scan codes ending with
// 0 (so at most 14 keys). Entries 1-5 and 7 hold the sequences; the others
// are empty. Tests may put a table of their own in gCheatTable.
#pragma once

#include <array>
#include <cstdint>

using CHEATENTRY = std::array<uint8_t, 16>;
using CHEATTABLE = std::array<CHEATENTRY, 32>;

extern CHEATTABLE gCheatTable;
// The sequences the game ships with.
extern const CHEATTABLE kCheatSequences;
extern int32_t gCheatKeyCount;  // keys matched so far
extern uint32_t gCheatFlags;    // bit i: sequence i was the last completed

// The favours, as bits of gCheatFlags.
constexpr uint32_t CHEAT_CASH = 1u << 1;         // 1,000,000 more cash for the current character
constexpr uint32_t CHEAT_DICE = 1u << 2;         // dice chosen with the number keys
constexpr uint32_t CHEAT_TOOLPOINTS = 1u << 3;   // 99 tool points
constexpr uint32_t CHEAT_HEROINE = 1u << 4;      // the fourth heroine unlocked
constexpr uint32_t CHEAT_SATURDAY = 1u << 5;     // the calendar to the next Saturday
constexpr uint32_t CHEAT_CASHLOSS = 1u << 6;     // 1,000,000 less cash
constexpr uint32_t CHEAT_TITLE = 1u << 7;        // a favour of the title screen

// Clears every matching flag, the key count and the favour bits.
void ResetCheatInput();
// The sound of the bank that marks a completed sequence.
constexpr int32_t kCheatSound = 62;

// Takes at most one key press and advances the matching; called once per
// presented frame.
void ScanCheatInput();
// The sound of a completed sequence (sound 62 on a free channel).

