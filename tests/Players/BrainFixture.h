// The brain's tests: a small board of lot rows written by the data builder,
// the four computer players as gPlayers with a heroine, brains made from
// chosen profile words, and the draws a test wants from RandomBelow.
#pragma once

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataBuilder/BrainContent.h"
#include "Players/BoardFixture.h"
#include "Players/Brain.h"
#include "Shell/GameValues.h"
#include "Support/ScriptedDraws.h"

namespace TestSupport {

// The draw for which RandomBelow(n) gives k.
constexpr int Giving(int n, int k)
{
    return (k * kRandMax + n - 1) / n;
}

inline AIPROFILE ProfileWith(std::initializer_list<std::pair<uint32_t, int32_t>> words)
{
    const DataBuilder::Profile words32 = DataBuilder::ProfileOf(words);
    AIPROFILE profile{};
    std::memcpy(profile.words, words32.data(), sizeof profile.words);
    return profile;
}

class BrainFixture : public BoardFixture {
protected:
    void TearDown() override
    {
        for (PLAYEROBJ*& p : gPlayers)
            p = nullptr;
        gHeroine = nullptr;
        heroine.reset();
        BoardFixture::TearDown();
    }
    // Rows of the board: '#' a road, 'o' a lot of land value 1000, anything
    // else plain ground. Map area 3 lies off the board.
    void BuildRows(const std::vector<std::string>& rows)
    {
        DataBuilder::BoardFile board = Roads(rows);
        for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y)
            for (int32_t x = 0; x < static_cast<int32_t>(rows[y].size()); ++x)
                if (rows[y][x] == 'o')
                    board.At(x, y).siteCode = 1000;
        Build(board);
        for (uint32_t seat = 0; seat < kPlayerCount; ++seat)
            gPlayers[seat] = players[seat].get();
        heroine.reset(CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex));
        gHeroine = heroine.get();
    }
    // A cell's owner (-1 none) and type, the node kept with it.
    void SetCell(int32_t x, int32_t y, int seat, uint32_t type, uint32_t level = 0)
    {
        MAPCELL& cell = *gMap->GetCell(x, y);
        if (cell.owner != nullptr)
            cell.owner->RemoveOwnedCell(x, y);
        cell.owner = seat >= 0 ? gPlayers[seat] : nullptr;
        cell.type = type;
        cell.level = level;
        if (cell.owner != nullptr)
            cell.owner->AppendOwnedCell(NewOwnedCell(x, y, cell));
    }
    // A question of the kind from seat, about the cell.
    static AIQUERY Query(uint8_t kind, uint32_t seat, int32_t x = 0, int32_t y = 0, uint32_t price = 0, float cash = 0.0f)
    {
        AIQUERY q;
        q.kind = kind;
        q.playerIndex = static_cast<uint8_t>(seat);
        q.player = gPlayers[seat];
        q.cellX = x;
        q.cellY = y;
        q.price = price;
        q.cash = cash;
        return q;
    }

    std::unique_ptr<PLAYEROBJ> heroine;
};

} // namespace TestSupport
