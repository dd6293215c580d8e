// The new game's set-up: one record per seat saying who plays it (the
// computer or a human on one device) and how its boy starts (attributes,
// traits, specials), and the heroine and board picked. The set-up screens
// fill them and the new-game start reads them.
#pragma once

#include <array>
#include <cstdint>

// 25 signed 32-bit words.
struct SETUPRECORD {
    int32_t controllerCode;  // 0 the computer; 1..8 a human on that device
    int32_t pointsLeft;      // attribute points not spent; not carried into the game
    int32_t seat;            // written by the reset, read by nothing else
    int32_t attributes[6];   // rows 0..5 of the attribute screen, 0..99
    int32_t traits[12];      // pair k: [2k] first option, [2k + 1] second option
    int32_t specials[4];
};
static_assert(sizeof(SETUPRECORD) == 25 * 4);

constexpr int kSetupSeats = 4;
// The character's attribute each row of the attributes fills: rows 0..3
// their own, row 4 attribute 5 and row 5 attribute 4.
constexpr int kSetupRowAttribute[6] = {0, 1, 2, 3, 5, 4};
constexpr int kTraitPairs = 6;
// The character's trait each pair of options sets: pairs 0..3 their own,
// pair 4 trait 5 and pair 5 trait 4.
constexpr int kSetupPairTrait[kTraitPairs] = {0, 1, 2, 3, 5, 4};
constexpr int kSpecialCount = 4;

// Controller codes.
constexpr int32_t SETUP_COMPUTER = 0;
constexpr int32_t SETUP_MOUSE = 1;
constexpr int32_t SETUP_KEYS_WSAD = 2;
constexpr int32_t SETUP_KEYS_IJKL = 3;
constexpr int32_t SETUP_KEYS_ARROWS = 4;
constexpr int32_t SETUP_JOYSTICK_1 = 5;  // 5..8 joysticks 1..4

extern std::array<SETUPRECORD, kSetupSeats> gSetupRecords;
extern int32_t gSetupMode;      // 0 one human, 1 several humans
extern int32_t gHeroineChoice;  // -1 none, else 0..3
extern int32_t gMapChoice;      // -1 none, else 0..2
// The board file of each board choice (the fourth past the three shown).
constexpr uint32_t kBoardOfChoice[4] = {2, 0, 1, 3};

// Restores seat 0..3's record to its defaults, or all four for -1; any
// other value changes nothing.
void ResetSetupRecords(int32_t seat);

// The codes the seat selection offers, in order: the first 4 + joysticks of
// mouse, arrows, I J K L, W S A D, joysticks 1-4; joysticks counted at most 4.
int OfferedSetupCodes(int32_t joyCount, int32_t out[8]);

// A press on seat k's controller button: the next offered code. With one
// human the seat becomes the only human; with several it takes the next
// code no other seat holds, or the computer when none is left.
void ChangeSeatCode(int32_t codes[kSetupSeats], int seat, int32_t mode, int32_t joyCount);
