// A character's side of the brain: making it, the questions put to it, the
// grudges it is fed, and what the tools read of its answers.
#include <cmath>

#include "GameSupport/Random.h"
#include "Map/Walker.h"
#include "Players/Brain.h"
#include "Players/Player.h"
#include "Tools/Tool.h"

// Keeps a character's brain together with the one query record that carries questions to it and
// answers back. MakeBrain frees an earlier pair before making a new one; without a query the
// questions return null, and without a brain grudges are dropped. AskBrain wipes and refills the
// record before the brain decides, while AskBrainAgain decides on the record as it stands, so
// answers must be read before the next question.
void PLAYEROBJ::MakeBrain()
{
    ReleaseBrain();
    brain = new AIOBJ;
    query = new AIQUERY;
}

void PLAYEROBJ::ReleaseBrain()
{
    delete brain;
    brain = nullptr;
    delete query;
    query = nullptr;
}

void PLAYEROBJ::GetGrudges(uint32_t out[4]) const
{
    for (int i = 0; i < 4; ++i)
        out[i] = 0;
    if (brain != nullptr)
        brain->GetGrudges(out);
}

void PLAYEROBJ::ResentPlayer(PLAYEROBJ* other, int32_t times)
{
    if (index == kHeroineIndex || other == this || brain == nullptr)
        return;
    uint32_t seat = 0;
    while (seat < kPlayerCount && gPlayers[seat] != other)
        ++seat;
    // A player found in no seat leaves the count at kPlayerCount, and the grudge then falls on a
    // random seat.
    if (seat == kPlayerCount)
        seat = static_cast<uint32_t>(RandomBelow(kPlayerCount));
    brain->AddGrudge(seat, GRUDGE_AMOUNT_FEE, times);
}

void PLAYEROBJ::ResentToolCaster(const TOOLOBJ* tool)
{
    if (index == kHeroineIndex || tool == nullptr || tool->GetUser() == this || brain == nullptr ||
        tool->GetUser() == nullptr)
        return;
    brain->AddGrudge(tool->GetUser()->GetIndex(), GRUDGE_AMOUNT_TOOL);
}

int32_t PLAYEROBJ::PickToolOption() const
{
    // The options are tried in a circle: start 2 tries 2, 0, 1. When none is affordable the start
    // comes back, so the result does not prove that the points suffice.
    const int32_t start = RandomBelow(3);
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t option = (start + i) % 3;
        if (toolPoints >= gToolOptionCosts[option])
            return option;
    }
    return start;
}

uint32_t PLAYEROBJ::GetQueryChoice() const
{
    return query != nullptr ? query->target : 0;
}

int PLAYEROBJ::GetAiTarget(int32_t* x, int32_t* y) const
{
    *x = query != nullptr ? query->targetX : 0;
    *y = query != nullptr ? query->targetY : 0;
    return 1;
}

AIQUERY* PLAYEROBJ::FillQuery(uint8_t kind, int32_t x, int32_t y, uint32_t price)
{
    if (query == nullptr)
        return nullptr;
    *query = AIQUERY{};
    query->kind = kind;
    query->playerIndex = static_cast<uint8_t>(index);
    query->player = this;
    query->cellX = x;
    query->cellY = y;
    query->price = price;
    query->cash = cash;
    query->bank = bank;
    query->day = QueryDay();
    query->months = QueryMonths();
    // The query points at the character's own counts, so it must not outlive him.
    query->toolCounts = toolCounts;
    return query;
}

AIQUERY* PLAYEROBJ::AskBrain(uint8_t kind, int32_t x, int32_t y, uint32_t price)
{
    AIQUERY* q = FillQuery(kind, x, y, price);
    if (q != nullptr && brain != nullptr)
        brain->Decide(q);
    return q;
}

AIQUERY* PLAYEROBJ::AskBrainAgain(uint8_t kind)
{
    if (query == nullptr)
        return nullptr;
    // Cell, price, cash and day stay as the last question left them.
    query->kind = kind;
    query->playerIndex = static_cast<uint8_t>(index);
    query->player = this;
    if (brain != nullptr)
        brain->Decide(query);
    return query;
}
