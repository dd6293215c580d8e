/*
 * Keeps tallies of play in one global record, which each counting function updates in place and
 * ResetPlayCounters clears. Indexed tallies check their index first, so a bad one changes nothing.
 */
#include "GameSupport/PlayCounters.h"

PLAYCOUNTERS gPlayCounters;

void ResetPlayCounters()
{
    gPlayCounters = PLAYCOUNTERS{};
}

void CountToolUsed(uint32_t kind)
{
    if (kind < gPlayCounters.toolsUsed.size())
        ++gPlayCounters.toolsUsed[kind];
}

void CountRandomEvent(uint32_t number)
{
    if (number < gPlayCounters.events.size())
        ++gPlayCounters.events[number];
}

void CountMiniGameScore(int32_t kind, int32_t score)
{
    if (kind < 0 || kind >= kCountedMiniGames)
        return;
    int32_t& low = gPlayCounters.scoreLow[kind];
    int32_t& high = gPlayCounters.scoreHigh[kind];
    // The first score sets both bounds; measured against the initial zeros, scores of 40 and 70
    // would leave a low of 0.
    if (gPlayCounters.scoresSeen[kind]++ == 0) {
        low = high = score;
        return;
    }
    low = score < low ? score : low;
    high = score > high ? score : high;
}

void CountMiniGamePlayed(int32_t kind)
{
    if (kind >= 0 && kind < kCountedMiniGames)
        ++gPlayCounters.miniGames[kind];
}

void CountWeekend()
{
    ++gPlayCounters.weekends;
}

void CountDateContest(bool won)
{
    ++gPlayCounters.dateContests;
    gPlayCounters.contestsWon += won ? 1 : 0;
}

void CountTurn()
{
    ++gPlayCounters.turns;
}
