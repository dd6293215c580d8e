// What the brain looks at before it scores: the row of lots beside a cell,
// and the players ranked by money, by the heroine's affection and by its
// own grudges.
#include <cmath>
#include <utility>

#include "GameSupport/Random.h"
#include "Map/Map.h"
#include "Players/Brain.h"
#include "Players/Player.h"

namespace {

bool IsSite(int32_t x, int32_t y)
{
    return gMap->GetSiteCode(x, y) > 0;
}

// The counter a cell type adds to besides the cells counted; SC_COUNT for
// the types that only count, -1 for the types that add nothing.
int32_t TypeCounter(uint32_t type)
{
    switch (type) {
    case 0:
    case 1: return SC_COUNT;
    case 7: return SC_TYPE7;
    case 8: return SC_TYPE8;
    case 9:
    case 10:
    case 11: return SC_TYPE9TO11;
    case 12: return SC_TYPE12;
    default: return -1;
    }
}

bool IsActivePlayer(int32_t i)
{
    return i >= 0 && i < kPlayerCount && gPlayers[i] != nullptr && gPlayers[i]->IsActive() != 0;
}

// Players 0-3 ranked by value, highest first; an inactive player's place
// repeats the one before it; neighbours of equal value change places on a
// coin.
void Rank(int8_t ranking[4], const int64_t values[4])
{
    for (int8_t i = 0; i < 4; ++i)
        ranking[i] = i;
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 3; ++i)
            if (values[ranking[i]] < values[ranking[i + 1]])
                std::swap(ranking[i], ranking[i + 1]);
    for (int i = 1; i < 4; ++i)
        if (!IsActivePlayer(ranking[i]))
            ranking[i] = ranking[i - 1];
    for (int i = 1; i < 4; ++i)
        if (values[ranking[i - 1]] == values[ranking[i]] && RandomBelow(2) == 0)
            std::swap(ranking[i - 1], ranking[i]);
}

} // namespace

int32_t AIOBJ::Share(SURVEYCOUNTER counter) const
{
    const uint32_t counted = survey[SC_COUNTED];
    return counted == 0 ? 0 : static_cast<int32_t>(static_cast<uint64_t>(survey[counter]) * 100 / counted);
}

void AIOBJ::SurveyArea(int32_t x, int32_t y, const PLAYEROBJ* player)
{
    for (uint32_t& c : survey)
        c = 0;
    corner = 0;
    if (gMap == nullptr)
        return;
    int32_t sx = x, sy = y;
    if (gMap->FindSiteBeside(x, y, &sx, &sy, 1) == 0) {
        sx = x;
        sy = y;
    }
    const int open = !IsSite(sx - 1, sy) + !IsSite(sx + 1, sy) + !IsSite(sx, sy - 1) + !IsSite(sx, sy + 1);
    corner = open >= 2 ? 1 : 0;
    int32_t dy = IsSite(sx, sy - 1) ? -1 : IsSite(sx, sy + 1) ? 1 : 0;
    int32_t dx = IsSite(sx - 1, sy) ? -1 : IsSite(sx + 1, sy) ? 1 : 0;
    if (dx == 0 && dy == 0)
        return;
    // One row, never a diagonal: a lot with lots on two sides (at the bend
    // of two rows, or with a row behind it) counts the row along its road.
    if (dx != 0 && dy != 0) {
        const int32_t side = gMap->GetRoadSide(sx, sy);
        if (side == 0 || side == 1)
            dy = 0;
        else
            dx = 0;
    }
    auto rowEnd = [this](int32_t cx, int32_t cy) {
        const MAPCELL* cell = gMap->GetCell(cx, cy);
        if (cell != nullptr && cell->type >= 4 && cell->type <= 6)
            ++survey[SC_ROWENDS];
    };
    int32_t cx = sx, cy = sy;
    while (IsSite(cx, cy))
        cx += dx, cy += dy;
    rowEnd(cx, cy);
    cx -= dx, cy -= dy;
    for (; IsSite(cx, cy); cx -= dx, cy -= dy) {
        const MAPCELL* cell = gMap->GetCell(cx, cy);
        if (cell == nullptr)
            continue;
        const int32_t counter = TypeCounter(cell->type);
        if (counter >= 0)
            ++survey[SC_COUNTED];
        if (counter >= 0 && counter < static_cast<int32_t>(SC_COUNT))
            ++survey[counter];
        if (cell->owner == nullptr)
            ++survey[SC_FREE];
        else if (cell->owner == player)
            ++survey[SC_OWN];
        else
            ++survey[SC_OTHERS];
    }
    rowEnd(cx, cy);
}

void AIOBJ::RankPlayers()
{
    for (int i = 0; i < 4; ++i) {
        const PLAYEROBJ* p = gPlayers[i];
        moneyValues[i] = IsActivePlayer(i) ? static_cast<int64_t>(std::trunc(static_cast<double>(p->cash) + p->bank)) : 0;
    }
    Rank(moneyRanking, moneyValues);
}

void AIOBJ::RankByAffection()
{
    int64_t values[4] = {};
    for (int i = 0; i < 4; ++i)
        values[i] = IsActivePlayer(i) && gHeroine != nullptr ? gHeroine->GetAffection(static_cast<uint32_t>(i)) : 0;
    Rank(affectionRanking, values);
}

void AIOBJ::RankByGrudge()
{
    int64_t values[4] = {};
    for (int i = 0; i < 4; ++i)
        values[i] = grudges[i];
    Rank(grudgeRanking, values);
}
