// The ending, when the days have run out: the heroine's choice among the
// players who reached her thresholds of money and attributes (the highest
// affection wins, the lower seat of equals), a human winner's ending kept in
// the progress file, then the heroine's picture scrolling up, the winner's
// animation, her closing text, a human winner's end picture, and the
// credits; the game is deleted and the logo follows. Where the ending waits
// for a held button (the end picture, the credits' end) a help line says so.
#pragma once

#include <cstdint>

class SPRITEOBJ;
struct IMAGE;

extern int32_t gEndingHeroine;
extern int32_t gEndingWinner;   // seat 0..3, -1 none
extern int32_t gEndingHumanWin; // 1 when the winner plays at a device

// The help line of the waits for a button (string pack 0).
constexpr int32_t kEndingHelpLine = 988;

// What the ending reads by heroine number.
struct ENDINGVALUES {
    float assets;            // total assets at least
    int32_t attributes[6];   // each attribute at least
    float introSpeed;        // pixels a frame
    int32_t winnerSequence;  // + the winner's seat
    uint32_t textPicture;    // the background; + 1 human winner's text, + 2 other
    float textSpeed[2];      // human winner, other
    uint32_t endPicture;
    int32_t creditSequence;  // the first of four
    int32_t music;
};
extern const ENDINGVALUES gEndingValues[4];

// The winner over the four seats, in play or not: the first of the highest
// affection above 0 among those who reach every threshold; -1 none.
int32_t FindEndingWinner(uint32_t heroineNumber);

// The ending's progress, kept for the tests.
struct ENDINGSTATE {
    int32_t stage;
    int32_t subStep;
    int32_t counter;
    int32_t creditCounter;
    int32_t creditIndex;
    int32_t waitFlag;
    int32_t textY;
    uint32_t textEntry;  // the text picture shown (0 before)
    uint32_t endEntry;   // the end picture shown (0 none)
};
const ENDINGSTATE& GetEndingState();
// The help line's picture while one shows (null none).
IMAGE* GetEndingLinePicture();
// What the ending holds, freed without a drawing (also for a program that
// ends on it).
void ReleaseEnding();
