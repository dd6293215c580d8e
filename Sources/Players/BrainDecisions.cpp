// The brain's evaluators: each scores a question from the profile's words
// (summed in 64 bits, so that no word of a profile can wrap a score) and
// leaves its answer in the query.
#include <algorithm>
#include <cmath>
#include <utility>

#include "GameSupport/Random.h"
#include "Map/Map.h"
#include "Players/Brain.h"
#include "Players/Player.h"

namespace {

// The price band 0-3 of a price against the cash: at most 10 %, 11-20 %,
// 21-30 %, above 30 %. Without cash any price is the dearest.
int32_t PriceBand(uint32_t price, float cash)
{
    // Written as a negation so that a debt and a NaN land here too, before the division.
    if (!(cash > 0.0f))
        return 3;
    // The fraction is dropped before the bands are compared: with 1000 in cash a price of 109 is
    // still 10 % and band 0, while 110 is 11 % and band 1.
    const double ratio = std::trunc(static_cast<double>(price) * 100.0 / static_cast<double>(cash));
    if (ratio <= 10.0)
        return 0;
    if (ratio <= 20.0)
        return 1;
    return ratio <= 30.0 ? 2 : 3;
}

// The band of a share: at most 25, 26-50, above 50.
int32_t ShareBand(int32_t share)
{
    return share <= 25 ? 0 : share <= 50 ? 1 : 2;
}

void Store(AIQUERY* q, int64_t score)
{
    q->score = static_cast<int32_t>(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
}

// A sum of exactly 0 becomes a coin.
int64_t CoinOnZero(int64_t score)
{
    // The callers say yes only above 0, so a drawn 1 accepts and a drawn 0 refuses.
    return score == 0 ? RandomBelow(2) : score;
}

const MAPCELL* QueryCell(const AIQUERY* q)
{
    return gMap != nullptr ? gMap->GetCell(q->cellX, q->cellY) : nullptr;
}

// The index into this table is also the gift number handed to SetGift, so reordering the prices
// changes which gift is given.
constexpr int64_t kGoodsPrices[42] = {
    10,   100,  200,   300,   600,   1000,  2000,   4000,   5000,    6000000, 500,  3000, 5000, 10000,
    20000, 10,  500,   800,   2000,  100,   300,    1000,   2000,    5000,    9000, 20,   200,  400,
    600,  1000, 3000,  6000,  40000, 5000000, 300,  5000,   15000,   50000,   90000, 200000, 600000, 9999999,
};
constexpr int32_t kGoodsCount = 42;
constexpr int32_t kGoodsOffered = 10;
constexpr float kRichCash = 100000.0f;
constexpr int32_t kFewBuildings = 8;

} // namespace

int64_t AIOBJ::PriceScore(const AIQUERY* q, uint32_t bands, uint32_t cheapLimit, uint32_t cheap) const
{
    // The band is an offset from the first word: a lot at 1500 against 10000 in cash is 15 %, band
    // 1, and reads word 17.
    int64_t score = Word(bands + static_cast<uint32_t>(PriceBand(q->price, q->cash)));
    // The limit compared as the unsigned word it is.
    if (q->price < profile->words[cheapLimit])
        score += Word(cheap);
    return score;
}

int64_t AIOBJ::RowScore() const
{
    const SURVEYCOUNTER rows[4] = {SC_TYPE7, SC_TYPE8, SC_TYPE9TO11, SC_TYPE12};
    int64_t score = 0;
    // A type adds its word once, however many such lots were counted. The counters are those of
    // the last SurveyArea, which the callers run first.
    for (uint32_t i = 0; i < 4; ++i)
        if (survey[rows[i]] > 0)
            score += Word(PW_ROWTYPES + i);
    return score;
}

void AIOBJ::DecideBank(AIQUERY* q)
{
    const double cash = q->cash, bank = q->bank;
    // Set before any return, so each early way out leaves the accounts as they are.
    q->cashToHold = q->cash;
    q->bankToHold = q->bank;
    if (cash <= 0.0 && bank <= 0.0)
        return;
    // Each span of three months has a pair of words, the second for days after the 15th. Month 4
    // on day 20 reads word 51 + 2 + 1 = 54.
    uint32_t word = PW_BANKSHARES + 6;
    if (q->months < 3)
        word = PW_BANKSHARES;
    else if (q->months < 6)
        word = PW_BANKSHARES + 2;
    else if (q->months < 9)
        word = PW_BANKSHARES + 4;
    if (q->day > 15)
        ++word;
    const int64_t total = static_cast<int64_t>(std::trunc(cash + bank));
    // The word is the share that goes to the bank: of 4000 in all, 25 % puts 1000 there and keeps
    // 3000. The minimum below may raise that, up to the whole total.
    int64_t keep = total - total * Percent(word) / 100;
    const int64_t least = Word(PW_KEEPCASH);
    if (keep < least)
        keep = total > least ? least : total;
    // Neither account beyond the money limit: the clamp would lose the
    // excess.
    const auto limit = static_cast<int64_t>(kMoneyLimit);
    if (keep > limit)
        keep = limit;
    // Runs after the cap on cash, so what the bank cannot hold goes back to cash.
    if (total - keep > limit)
        keep = total - limit;
    // Keeping less than the present cash means a deposit; a withdrawal still goes through.
    if (q->noDeposit != 0 && static_cast<double>(keep) < cash)
        return;
    // The bank takes the rest, fraction and all: nothing is lost. A debt
    // the bank cannot pay off leaves it at nothing, never below.
    const double sum = cash + bank;
    // A sum of 100.5 with 100 kept sends 0.5 to the bank. A sum of -300.5 with -300 kept would
    // send -0.5, which becomes 0, and cash carries the whole debt.
    const double toBank = std::max(0.0, sum - static_cast<double>(keep));
    q->cashToHold = static_cast<float>(sum - toBank);
    q->bankToHold = static_cast<float>(toBank);
}

void AIOBJ::DecideBuyLot(AIQUERY* q)
{
    // Share reads the counters this survey leaves, so it has to come before the scoring.
    SurveyArea(q->cellX, q->cellY, q->player);
    int64_t score = q->score + PriceScore(q, PW_BUYBANDS, PW_BUYCHEAPLIMIT, PW_BUYCHEAP);
    score += Word(corner != 0 ? PW_CORNER : PW_NOCORNER);
    const int32_t free = Share(SC_FREE), own = Share(SC_OWN);
    // The three tests are not exclusive. With 60 % free and 10 % own both the low and the high
    // word count; with 60 % and 30 % it is the middle and the high one.
    if (!(free > 25 && own > 25))
        score += Word(PW_SHARESLOW);
    if ((free > 25 && free <= 50) || (own > 25 && own <= 50))
        score += Word(PW_SHARESMID);
    if (free > 50 || own > 50)
        score += Word(PW_SHARESHIGH);
    score += Word(PW_OTHERSBANDS + ShareBand(Share(SC_OTHERS)));
    // The coin is tossed before the score is stored, so the score and the answer agree.
    score = CoinOnZero(score);
    Store(q, score);
    q->answer = score > 0 ? 1 : 0;
}

void AIOBJ::DecideSeekSite(AIQUERY* q)
{
    const MAPCELL* own = QueryCell(q);
    const uint32_t ownType = own != nullptr ? own->type : 0;
    bool found = false;
    uint32_t bestLevel = 0;
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t j = 0; j < 10; ++j) {
            // The offsets run from -5 to 4 on each axis and their sum must stay within -5 to 5,
            // which cuts off two opposite corners of the square: (-5, -5) is skipped, (-5, 0) is
            // searched.
            if (i + j - 10 < -5 || i + j - 10 > 5)
                continue;
            const int32_t x = q->cellX + i - 5, y = q->cellY + j - 5;
            const MAPCELL* cell = gMap != nullptr ? gMap->GetCell(x, y) : nullptr;
            if (cell == nullptr || cell->owner == q->player || cell->type < 7 || cell->type > 11)
                continue;
            // The asker's own cell type decides what counts: 9 looks for 7, 10 for 8, and 11 for 9
            // to 11, the upper end coming from the filter above.
            const bool strikes = (ownType == 9 && cell->type == 7) || (ownType == 10 && cell->type == 8) ||
                                 (ownType == 11 && cell->type >= 9);
            // Only a strictly higher level replaces the find, so among equals the first one
            // scanned stays.
            if (!strikes || (found && cell->level <= bestLevel))
                continue;
            found = true;
            bestLevel = cell->level;
            q->targetX = x;
            q->targetY = y;
        }
    q->answer = found ? 1 : 0;
}

void AIOBJ::DecideLotHouse(AIQUERY* q)
{
    // A word beyond the six kinds asks for a random one.
    const uint32_t wanted = std::min<uint32_t>(profile->words[PW_HOUSEKIND], 6);
    // Two of the three draws keep the profile's kind; the third, or a wanted value of 6, leads to
    // a draw among kinds 0 to 5.
    q->answer = RandomBelow(3) != 0 ? static_cast<int32_t>(wanted) : 6;
    if (q->answer == 6)
        q->answer = RandomBelow(6);
}

void AIOBJ::DecideLotAsk(AIQUERY* q)
{
    SurveyArea(q->cellX, q->cellY, q->player);
    int64_t score = CoinOnZero(q->score + PriceScore(q, PW_BUILDBANDS, PW_BUILDCHEAPLIMIT, PW_BUILDCHEAP) + RowScore());
    Store(q, score);
    if (score <= 0) {
        q->answer = 0;
    } else {
        const int32_t r = RandomBelow(100);
        int32_t below = 0;
        // Stays 0 when the percentages add up to less than 100 and the draw falls beyond them.
        q->choice = 0;
        for (uint8_t c = 0; c < 4; ++c) {
            // The percentages are laid end to end: with 30 and 20 first, draws 0-29 pick choice 0
            // and 30-49 pick choice 1.
            const int32_t upTo = below + Percent(PW_CHOICES + c);
            if (below <= r && r < upTo) {
                q->choice = c;
                break;
            }
            below = upTo;
        }
        q->answer = q->choice == 3 ? 2 : 1;
    }
    // This and the next test also apply after a refusal, and the later one wins: a player with
    // fewer than eight cells of type 7 gets answer 1 whatever came before. The choice is left
    // alone.
    if (q->cash > kRichCash && RandomBelow(3) == 0)
        q->answer = 2;
    if (q->player != nullptr && q->player->CountOwnedCellsOfType(7) < kFewBuildings)
        q->answer = 1;
}

void AIOBJ::DecideLotBuilding(AIQUERY* q)
{
    // The answer takes the choice first, because the choice is then reused for the building type.
    q->answer = q->choice;
    if (q->choice != 2)
        return;
    // The draw stands unless one type strictly outnumbers both others, so counts of 3, 3 and 1
    // leave it to chance. No survey is made here; the counters are the last ones taken.
    q->choice = static_cast<uint8_t>(RandomBelow(3));
    const uint32_t t7 = survey[SC_TYPE7], t8 = survey[SC_TYPE8], t12 = survey[SC_TYPE12];
    if (t7 > t8 && t7 > t12)
        q->choice = 0;
    if (t8 > t7 && t8 > t12)
        q->choice = 1;
    if (t12 > t7 && t12 > t8)
        q->choice = 2;
}

void AIOBJ::DecideCommand(AIQUERY* q)
{
    SurveyArea(q->cellX, q->cellY, q->player);
    // DecideActivity and DecideSiteAsk read the rankings without renewing them, so they work from
    // the order last set.
    RankPlayers();
    RankByAffection();
    RankByGrudge();
    q->answer = 0;
    if (q->player != nullptr && q->player->GetCondition() != 17 && (q->player->GetActionMask() & AM_TOOL) != 0)
        DecideTool(q);
}

void AIOBJ::DecideAskBuild(AIQUERY* q)
{
    const MAPCELL* cell = QueryCell(q);
    const uint32_t level = cell != nullptr ? cell->level : 0;
    // Lack of cash refuses outright only at levels 0 and 1. From level 2 on the score decides,
    // with the price in the dearest band.
    if (static_cast<double>(q->price) > q->cash && level < 2) {
        q->answer = 0;
        return;
    }
    SurveyArea(q->cellX, q->cellY, q->player);
    int64_t score = CoinOnZero(q->score + PriceScore(q, PW_BUILDBANDS, PW_BUILDCHEAPLIMIT, PW_BUILDCHEAP) + RowScore());
    Store(q, score);
    q->answer = score > 0 ? 1 : 0;
}

void AIOBJ::DecideShop(AIQUERY* q)
{
    if (q->player == nullptr || q->player->GetGift() >= 0)
        return;
    // Months 0 to 2 keep the first word, and so does anything from 12 up.
    uint32_t word = PW_GIFTSHARES;
    if (q->months >= 3 && q->months <= 5)
        word = PW_GIFTSHARES + 1;
    else if (q->months >= 6 && q->months <= 8)
        word = PW_GIFTSHARES + 2;
    else if (q->months >= 9 && q->months <= 11)
        word = PW_GIFTSHARES + 3;
    // A word of 20 with 5000 in cash gives a budget of 1000.
    const double budget = std::trunc(static_cast<double>(Percent(word)) * q->cash * 0.01);
    int32_t order[kGoodsCount];
    for (int32_t i = 0; i < kGoodsCount; ++i)
        order[i] = i;
    // The shuffle makes the first ten entries a random offer without duplicates.
    for (int32_t i = 0; i < kGoodsCount; ++i)
        std::swap(order[i], order[RandomBelow(kGoodsCount)]);
    // The dearest of the goods offered that the budget and the cash reach.
    int32_t best = -1;
    for (int32_t i = 0; i < kGoodsOffered; ++i) {
        const int64_t price = kGoodsPrices[order[i]];
        // Between equal prices the later one in the shuffled order wins.
        if (price <= budget && price <= q->cash && (best < 0 || price >= kGoodsPrices[best]))
            best = order[i];
    }
    if (best < 0 || (q->player->GetActionMask() & AM_FACILITY) == 0)
        return;
    // The price comes off the cash in the query; the player's own cash is not written here.
    q->cash = static_cast<float>(q->cash - static_cast<double>(kGoodsPrices[best]));
    q->player->SetGift(best);
}

void AIOBJ::DecideActivity(AIQUERY* q)
{
    const int32_t at = PositionIn(affectionRanking, q->playerIndex);
    // Position 0 gives 1, position 1 gives 2, and positions 2 and 3 give 3. A player missing from
    // the ranking leaves the answer untouched.
    if (at >= 0)
        q->answer = at >= 2 ? 3 : at == 1 ? 2 : 1;
}

void AIOBJ::DecideSiteAsk(AIQUERY* q)
{
    SurveyArea(q->cellX, q->cellY, q->player);
    const MAPCELL* cell = QueryCell(q);
    const int64_t score = CoinOnZero(q->score + PriceScore(q, PW_BUILDBANDS, PW_BUILDCHEAPLIMIT, PW_BUILDCHEAP));
    Store(q, score);
    if (score > 0 && cell != nullptr && cell->level < 2) {
        // DecideLotHouse leaves the house kind in the answer, so it must move to the choice before
        // the answer becomes 1.
        DecideLotHouse(q);
        q->choice = static_cast<uint8_t>(q->answer);
        q->answer = 1;
    } else {
        q->answer = 0;
    }
    const bool behind = affectionRanking[2] == q->playerIndex || affectionRanking[3] == q->playerIndex;
    // Only a player in the lower half of the affection ranking who is not last in money goes on,
    // and only on a cell of type 12.
    if (moneyRanking[3] == q->playerIndex || !behind || cell == nullptr || cell->type != 12)
        return;
    // Each kind from 1 to 6 tosses its own coin and a later success replaces an earlier one. When
    // all fail, the answer decided above stands.
    for (uint32_t kind : cell->kinds)
        if (kind >= 1 && kind <= 6 && RandomBelow(2) == 0) {
            q->answer = 2;
            q->choice = static_cast<uint8_t>(kind);
        }
}
