// The brain's life: the question dispatch and its grudges (its profile and
// tool weights: Players/BrainProfile.cpp).
#include "Players/Brain.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Shell/GameValues.h"

void AIOBJ::Decide(AIQUERY* q)
{
    if (q == nullptr)
        return;
    // The evaluators that score add their words to this value, so a profile's words must outweigh
    // 20 points before an answer turns to yes.
    q->score = -20;
    // PriceScore and DecideLotHouse read the profile's words without a null check, so this return
    // must stay ahead of the dispatch.
    if (profile == nullptr) {
        // Nothing to decide by: no, the accounts as they are.
        q->answer = 0;
        q->cashToHold = q->cash;
        q->bankToHold = q->bank;
        return;
    }
    switch (q->kind) {
    case AIQ_BANK: DecideBank(q); break;
    case AIQ_BUYLOT: DecideBuyLot(q); break;
    case AIQ_SEEKSITE: DecideSeekSite(q); break;
    case AIQ_USETOOL: DecideTool(q); break;
    case AIQ_LOTHOUSE: DecideLotHouse(q); break;
    case AIQ_LOTASK: DecideLotAsk(q); break;
    case AIQ_LOTBUILDING: DecideLotBuilding(q); break;
    case AIQ_COMMAND: DecideCommand(q); break;
    case AIQ_ASKBUILD: DecideAskBuild(q); break;
    case AIQ_SHOP: DecideShop(q); break;
    case AIQ_ACTIVITY: DecideActivity(q); break;
    case AIQ_SITEASK: DecideSiteAsk(q); break;
    default: break;
    }
}

void AIOBJ::AddGrudge(uint32_t player, int64_t amount, int64_t times)
{
    if (player >= 4)
        return;
    if (amount == GRUDGE_AMOUNT_TOOL)
        amount = Word(PW_TOOLGRUDGE);
    else if (amount == GRUDGE_AMOUNT_FEE)
        amount = Word(PW_FEEGRUDGE);
    if (amount <= 0 || times <= 0)
        return;
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    // Both factors fit 32 bits: the product cannot overflow 64.
    const uint64_t added = static_cast<uint64_t>(std::min<int64_t>(amount, kMax)) *
                           static_cast<uint64_t>(std::min<int64_t>(times, kMax));
    // The product is cut to 32 bits before the sum, which then fits 64 bits. A grudge of
    // 4294967290 raised by 10 stops at 4294967295 and does not wrap to a small one.
    grudges[player] = static_cast<uint32_t>(std::min<uint64_t>(kMax, grudges[player] + std::min(added, kMax)));
}

void AIOBJ::GetGrudges(uint32_t out[4]) const
{
    std::memcpy(out, grudges, sizeof grudges);
}

int32_t AIOBJ::PositionIn(const int8_t ranking[4], uint32_t player)
{
    // A negative entry is skipped before the cast, which would turn it into a huge player number.
    // The first match is returned, hence the lowest position for a player who stands at several.
    for (int32_t i = 0; i < 4; ++i)
        if (ranking[i] >= 0 && static_cast<uint32_t>(ranking[i]) == player)
            return i;
    return -1;
}

uint8_t QueryMonths()
{
    // A start in month 11 and a present month 2 of the next year give 2 - 11 + 12 = 3.
    int32_t months = gCalendar.month - gStartDate.month;
    if (gStartDate.year < gCalendar.year)
        months += 12;
    return static_cast<uint8_t>(std::clamp(months, 0, 255));
}

uint8_t QueryDay()
{
    return static_cast<uint8_t>(std::clamp(gCalendar.day, 0, 255));
}
