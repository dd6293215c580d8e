// What happened in the game in play, counted where it happens: the tools
// used by kind, the road marks' random events by number, the mini-games
// played by kind with their scores, the weekends, the date contests and
// the turns. The unattended runs' report (Shell/SoakReport.h) writes them
// out; counting costs nothing else and changes nothing of the game.
#pragma once

#include <array>
#include <cstdint>

constexpr int kCountedToolKinds = 29;
constexpr int kCountedEventNumbers = 24;
constexpr int kCountedMiniGames = 4;

struct PLAYCOUNTERS {
    std::array<uint32_t, kCountedToolKinds> toolsUsed{};
    std::array<uint32_t, kCountedEventNumbers> events{};
    std::array<uint32_t, kCountedMiniGames> miniGames{};
    std::array<int32_t, kCountedMiniGames> scoreLow{};   // over every seat that played
    std::array<int32_t, kCountedMiniGames> scoreHigh{};
    std::array<uint32_t, kCountedMiniGames> scoresSeen{};
    uint32_t weekends = 0;
    uint32_t dateContests = 0;
    uint32_t contestsWon = 0;  // a player qualified and won
    uint64_t turns = 0;        // turns started, the heroine's too
};

extern PLAYCOUNTERS gPlayCounters;

// A new game counts from nothing.
void ResetPlayCounters();
// A kind or number out of range is not counted.
void CountToolUsed(uint32_t kind);
void CountRandomEvent(uint32_t number);
void CountMiniGameScore(int32_t kind, int32_t score);
void CountMiniGamePlayed(int32_t kind);
void CountWeekend();
void CountDateContest(bool won);
void CountTurn();
