// The question a computer player's turn state puts to his brain, and the
// brain's answer: one record per boy, owned by the character. The brain
// itself comes with the computer players; the tools read the target and
// the cell it chose.
#pragma once

#include <cstdint>

class PLAYEROBJ;

struct AIQUERY {
    uint8_t kind = 0;         // the question
    uint8_t playerIndex = 0;  // the asking player 0-3
    PLAYEROBJ* player = nullptr;
    int32_t cellX = 0, cellY = 0;
    int32_t heroineX = 0, heroineY = 0;
    uint32_t price = 0;
    float cash = 0.0f;
    float bank = 0.0f;
    uint32_t noDeposit = 0;
    uint8_t day = 0;
    uint8_t months = 0;
    uint32_t* toolCounts = nullptr;
    int32_t answer = 0;
    int32_t score = 0;
    int32_t targetX = 0, targetY = 0;
    uint8_t target = 0;  // in: a target rule; out: the chosen player 0-4
    uint8_t choice = 0;  // the tool kind, building option, house or activity
    float cashToHold = 0.0f, bankToHold = 0.0f;
};
