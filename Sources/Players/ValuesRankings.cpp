// The four players compared: the leader and the trailer by a criterion of
// the heroine's weekly choice, the leader of an attribute, the standing
// against the heroine, and the scales of the attribute chart.
#include <algorithm>
#include <cstdlib>

#include "GameSupport/Random.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"

namespace {

enum class RANK { Highest, Lowest };

// One ranking over the seats: highest keeps the first seat of a tie,
// lowest the last.
struct RANKING {
    RANK rank;
    // The value a seat must beat. If none does, seat stays 0, so a start must lie beyond the
    // values expected.
    double start;
    int32_t seat = 0;
    double best = 0.0;
    // Must run before the first Offer: best is 0 until then, and a Lowest ranking would turn away
    // every positive value.
    void Begin() { best = start; }
    void Offer(int32_t s, double value)
    {
        // With 5, 8, 8, 3 the highest is seat 1; with 3, 7, 3, 9 the lowest is seat 2, because an
        // equal value replaces the earlier one.
        if (rank == RANK::Highest ? value > best : value <= best) {
            best = value;
            seat = s;
        }
    }
};

// The levels on type-9 lots, each lot counting its level index + 1.
double SiteLevels(const PLAYEROBJ& p)
{
    // Two such lots with level indexes 0 and 2 count 1 + 3 = 4, so a lot at index 0 still counts.
    // Each node of the list must be an OWNEDCELL for the cast below to hold.
    int64_t levels = 0;
    for (const LISTNODE* node = p.ownedCells.head; node != nullptr; node = node->next) {
        const auto* cell = static_cast<const OWNEDCELL*>(node);
        if (cell->type == 9)
            levels += static_cast<int64_t>(cell->level) + 1;
    }
    return static_cast<double>(levels);
}

// What the players together hold against one seat, their own entries included. The seat indexes a
// table of four and must be below 4.
double GrudgeAverage(uint32_t seat)
{
    int64_t sum = 0;
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr) {
            uint32_t grudges[4] = {};
            p->GetGrudges(grudges);
            sum += grudges[seat];
        }
    // The divisor is 4 even with empty seats, and the division is whole: a sum of 10 gives 2.
    return static_cast<double>(sum / 4);
}

// Gives the bare amount; whether high or low wins is decided by kOrders. That is why 3 and 4 share
// a value yet name opposite ends. Without a heroine criterion 0 is 0 for each seat.
double Value(uint32_t criterion, uint32_t seat, const PLAYEROBJ& p)
{
    switch (criterion) {
    case 0: return gHeroine != nullptr ? gHeroine->GetAffection(seat) : 0;
    case 1: return p.cash;
    case 2: return p.bank;
    case 3:
    case 4: return p.GetTotalAssets();
    case 5: return GrudgeAverage(seat);
    case 6: return p.CountOwnedCells(8, 0);
    case 7: return p.CountOwnedCells(7, 0);
    case 8:
    case 9: return SiteLevels(p);
    case 10: return p.meter;
    default: return p.toolPoints;
    }
}

} // namespace

// One pass over the seats feeds two rankings that look in opposite directions, one for the answer
// and one for the trailer. The trailer is handed out only when trailing is not null.
int32_t FindTopPlayer(uint32_t criterion, int32_t* trailing)
{
    constexpr double kMoney = 1.0e9;
    struct ORDER {
        RANK answer;
        double answerStart;
        RANK trailer;
        double trailerStart;
    };
    // The row number is the criterion. Rows 4, 5 and 10 answer with the lowest seat, the others
    // with the highest. A Lowest ranking starts from a high bound, a Highest one from 0, so a seat
    // at 0 does not win a Highest ranking by value.
    constexpr ORDER kOrders[12] = {
        {RANK::Highest, 0, RANK::Lowest, 999},         {RANK::Highest, 0, RANK::Lowest, kMoney},
        {RANK::Highest, 0, RANK::Lowest, kMoney},      {RANK::Highest, 0, RANK::Lowest, kMoney},
        {RANK::Lowest, kMoney, RANK::Highest, 0},      {RANK::Lowest, 999999999, RANK::Highest, 0},
        {RANK::Highest, 0, RANK::Lowest, 999},         {RANK::Highest, 0, RANK::Lowest, 999},
        {RANK::Highest, 0, RANK::Lowest, 999},         {RANK::Highest, 0, RANK::Lowest, 999},
        {RANK::Lowest, 100, RANK::Highest, 0},         {RANK::Highest, 0, RANK::Lowest, 999},
    };
    // Criteria past 11 use the last row, matching the default case of Value.
    const ORDER& order = kOrders[std::min<uint32_t>(criterion, 11)];
    RANKING answer{order.answer, order.answerStart}, trailer{order.trailer, order.trailerStart};
    answer.Begin();
    trailer.Begin();
    // Kept up for each criterion but used for 9 alone; it stays 0 when no seat has a value above
    // 0.
    int32_t lastWithLevels = 0;
    for (uint32_t s = 0; s < kPlayerCount; ++s) {
        if (gPlayers[s] == nullptr)
            continue;
        const double v = Value(criterion, s, *gPlayers[s]);
        answer.Offer(static_cast<int32_t>(s), v);
        trailer.Offer(static_cast<int32_t>(s), v);
        if (v > 0)
            lastWithLevels = static_cast<int32_t>(s);
    }
    if (trailing != nullptr)
        *trailing = trailer.seat;
    // Criterion 9: the last seat holding levels on such lots.
    return criterion == 9 ? lastWithLevels : answer.seat;
}

// Finds the seat with the highest attribute i among the players, and can add to a score for this
// character. An attribute number out of range answers 0 and leaves the score alone.
int32_t PLAYEROBJ::FindAttributeLeader(uint32_t i, int32_t* score)
{
    if (i >= kAttributeCount)
        return 0;
    int32_t leader = 0;
    uint32_t highest = 0;
    for (uint32_t s = 0; s < kPlayerCount; ++s) {
        if (gPlayers[s] == nullptr)
            continue;
        const auto v = static_cast<uint32_t>(gPlayers[s]->attributes[i]);
        // A coin: heads keeps the earlier leader on a tie.
        const bool keeps = RandomUpTo(2) != 0;
        // On tails an equal value takes the lead, so tied seats can give different answers from
        // call to call. This holds for seats at 0 too, since highest starts there.
        if (keeps ? v > highest : v >= highest) {
            highest = v;
            leader = static_cast<int32_t>(s);
        }
    }
    // The score is added to, not set, so the caller must give it a starting value. The quotient is
    // whole: 900 against a highest of 900 adds 100, 450 adds 0. A highest of 0 is skipped to avoid
    // dividing by it.
    if (highest != 0 && score != nullptr)
        *score += 100 * static_cast<int32_t>(static_cast<uint32_t>(attributes[i]) / highest);
    return leader;
}

// Averages the six attributes and the meter, each with the heroine's affection added, then scales
// so that an average of 999 gives about 200. Attributes of 400, a meter of 50 and affection of 150
// sum to 3500, average 500 and score 100.
int32_t PLAYEROBJ::GetMatchScore() const
{
    const int64_t toward = gHeroine != nullptr && index < kPlayerCount ? gHeroine->GetAffection(index) : 0;
    int64_t sum = 0;
    for (int32_t a : attributes)
        sum += a + toward;
    sum += meter + toward;
    const float share = static_cast<float>(sum / 7) * 0.001001001f;
    return static_cast<int32_t>(share * 200.0f);
}

// Rounds the best attribute of all players up to the next hundred: 250 gives 300, and 300 gives
// 400. With no players it is 100, so DrawGauge is not handed a zero scale, and all seats' charts
// share one measure.
int32_t GetStatGraphScale()
{
    uint32_t highest = 0;
    for (PLAYEROBJ* p : gPlayers)
        if (p != nullptr)
            for (int32_t a : p->attributes)
                highest = std::max(highest, static_cast<uint32_t>(a));
    return static_cast<int32_t>((highest / 100 + 1) * 100);
}

// The largest change in either direction, which sets how many passes RunCount makes. Words are
// read as signed, so -5 counts as 5, and those after the meter are left out.
int32_t GetStatsPeak(const PLAYERSTATS* stats)
{
    int64_t peak = 0;
    for (int i = 0; i <= STAT_METER; ++i)
        peak = std::max<int64_t>(peak, std::llabs(static_cast<int64_t>(static_cast<int32_t>(stats->values[i]))));
    return static_cast<int32_t>(std::min<int64_t>(peak, INT32_MAX));
}
