// The title menu's values that tests look at, and its fixed layout.
#pragma once

#include <cstdint>

constexpr int kTitleItems = 6;
constexpr uint32_t kTitleIdleFrames = 510;  // left alone this long, back to the logo
constexpr int32_t kBandY = 401;
constexpr int32_t kBandWidth = 656;
// Band 1's x for each item (band 2 stands one band's width beside it).
constexpr int32_t kBandOneX[kTitleItems] = {275, 165, 56, -54, -163, -273};
constexpr int32_t kBandTwoX[kTitleItems] = {-381, -491, -600, 602, 493, 383};
// The voice clips (set 1 of the title's character) said on taking items 0-4,
// and those of the narrator (voice 4, set 1) for the quit question's nine
// characters.
constexpr uint32_t kTitleVoiceClips[5] = {78, 79, 80, 81, 82};
constexpr int32_t kQuitVoices[9] = {92, 94, 99, 97, 95, 96, 98, 91, 93};

struct TITLESTATE {
    int32_t selected;
    int32_t previous;
    int32_t scrollDirection;  // -1 none, 0 toward the previous item, 1 toward the next
    int32_t character;        // 0..2
    uint32_t idleFrames;
    uint32_t quitAnswer;
    uint32_t lastButtons;
};
extern TITLESTATE gTitle;

// The save-file test of the title: any of the six slots written.
bool AnySaveFileExists();
// The band offsets of one scroll, from the bands' start, toward the next
// item; the count of offsets (13 for distance 111, 14 for 109).
int TitleScrollOffsets(int32_t distance, int32_t out[14]);
// Band positions now (for tests).
void GetTitleBandPositions(int32_t* one, int32_t* two);
