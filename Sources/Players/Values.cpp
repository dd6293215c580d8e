// A character's values between turns: the attributes, the meter, the
// heroine's affection, tool points and counts, the expression, the gift,
// the heroine's weekday choices and the running activity. Each add sums in
// 64 bits before its limits, so no delta wraps.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "GameSupport/Random.h"
#include "Players/Player.h"
#include "Players/HeroineStates.h"
#include "Players/Values.h"
#include "Shell/GameValues.h"

namespace {

// old + delta within 1..max is stored and answers in-range; above max it
// stops there and answers max - old; at 0 or below it becomes 0 and
// answers old.
int32_t AddWithin(int32_t& value, int32_t delta, int64_t max, int32_t inRange)
{
    // The old value is read before the store because value is a reference and both limit answers
    // need it. With max 100, 95 + 10 stores 100 and answers 5; 5 - 10 stores 0 and answers 5, the
    // amount really lost.
    const int64_t old = value;
    const int64_t sum = old + delta;
    if (sum > max) {
        value = static_cast<int32_t>(max);
        return static_cast<int32_t>(max - old);
    }
    if (sum <= 0) {
        value = 0;
        return static_cast<int32_t>(old);
    }
    value = static_cast<int32_t>(sum);
    return inRange;
}

// The word is read as signed before clamping, so a negative number held in unsigned storage, such
// as 0xFFFFFFFF for -1, becomes 0 and not max.
uint32_t ClampStat(uint32_t word, int32_t max)
{
    return static_cast<uint32_t>(std::clamp(static_cast<int32_t>(word), 0, max));
}


} // namespace

// Unlike the meter and affection adds, the in-range answer here is the size of the change: -5
// taken from 50 answers 5.
int32_t PLAYEROBJ::AddAttribute(uint32_t i, int32_t delta)
{
    if (i >= kAttributeCount)
        return 0;
    // The absolute value is taken in 64 bits because INT32_MIN has no positive 32-bit counterpart;
    // the min then brings it down to INT32_MAX.
    const int64_t size = std::llabs(static_cast<int64_t>(delta));
    return AddWithin(attributes[i], delta, kAttributeMax, static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX)));
}

int32_t PLAYEROBJ::AddMeter(int32_t delta)
{
    // In range the signed delta comes back, so -5 from 50 answers -5, while -5 from 3 stops at 0
    // and answers 3. The sign alone does not tell the direction.
    return AddWithin(meter, delta, kMeterMax, delta);
}

int32_t PLAYEROBJ::AddAffection(uint32_t seat, int32_t delta)
{
    return seat < kPlayerCount ? AddWithin(affection[seat], delta, kAttributeMax, delta) : 0;
}

int32_t PLAYEROBJ::GetAffection(uint32_t seat) const
{
    return seat < kPlayerCount ? affection[seat] : 0;
}

// Answers 1 when the whole delta fitted, landing exactly on a limit included. An answer of 0 still
// leaves a change behind: the points now stand at the limit that was passed.
int32_t PLAYEROBJ::AddToolPoints(int32_t delta)
{
    const int64_t sum = static_cast<int64_t>(toolPoints) + delta;
    if (sum < 0) {
        toolPoints = 0;
        return 0;
    }
    if (sum > kPointsMax) {
        toolPoints = static_cast<int32_t>(kPointsMax);
        return 0;
    }
    toolPoints = static_cast<int32_t>(sum);
    return 1;
}

// Adding is all or nothing and answers 1 or 0. Taking answers how many are left, so 3 - 2 answers
// 1, and 0 comes back both when the last one goes and when there was none.
int32_t PLAYEROBJ::AddToolCount(uint32_t kind, int32_t delta)
{
    if (kind >= kToolKinds)
        return 0;
    uint32_t& count = toolCounts[kind];
    const int64_t sum = static_cast<int64_t>(count) + delta;
    if (delta >= 0) {
        if (sum > kToolCountMax)
            return 0;
        count = static_cast<uint32_t>(sum);
        return 1;
    }
    if (count == 0)
        return 0;
    // Taking more than there are leaves none.
    count = static_cast<uint32_t>(std::max<int64_t>(sum, 0));
    return static_cast<int32_t>(count);
}

// The four seats take their face from the condition and any other character from the mood. The
// mood numbers must agree with kMoodFaces in SetMood.
void PLAYEROBJ::ResetFace()
{
    if (index < kPlayerCount)
        face = condition == 1 ? 6 : condition == 2 ? 8 : 0;
    else
        face = mood == 1 ? 2 : mood == 2 ? 3 : 0;
}

// A mood outside the table is still stored, but condition and face are left as they were. The face
// is written after SetCondition so that the mood's face is the one that stands.
void PLAYEROBJ::SetMood(uint32_t m)
{
    constexpr uint32_t kMoodConditions[kMoodCount] = {0, 15, 16};
    constexpr uint32_t kMoodFaces[kMoodCount] = {0, 2, 3};
    mood = m;
    if (m >= std::size(kMoodConditions))
        return;
    SetCondition(kMoodConditions[m]);
    face = kMoodFaces[m];
}

int PLAYEROBJ::SetGift(int32_t goods)
{
    gift = goods;
    return 1;
}

int32_t PLAYEROBJ::GetDayChoice(uint32_t i) const
{
    return i < 3 ? dayChoices[i] : -1;
}

void PLAYEROBJ::SetActivityTurns(int32_t, int32_t n)
{
    activityTurns = static_cast<uint32_t>(n);
}

// Answers 1 on the tick that ends the activity: a count of 2 gives 0, then 1. The subtraction is
// signed, so a tick at 0 gives -1 and ends at once, where an unsigned count would wrap to a huge
// one.
int PLAYEROBJ::TickActivityTurns()
{
    const int32_t left = static_cast<int32_t>(activityTurns) - 1;
    if (left <= 0) {
        activityTurns = 0;
        return 1;
    }
    activityTurns = static_cast<uint32_t>(left);
    return 0;
}

// The limits are written back into the caller's block as well, so afterwards it holds what the
// character really got for attributes, meter and affection. The other words are copied unchecked,
// and the block must not be null.
void PLAYEROBJ::SetStats(PLAYERSTATS* in)
{
    uint32_t* v = in->values;
    for (int i = 0; i < kAttributeCount; ++i) {
        v[i] = ClampStat(v[i], static_cast<int32_t>(kAttributeMax));
        attributes[i] = static_cast<int32_t>(v[i]);
    }
    v[STAT_METER] = ClampStat(v[STAT_METER], static_cast<int32_t>(kMeterMax));
    meter = static_cast<int32_t>(v[STAT_METER]);
    for (int i = 0; i < 6; ++i)
        traitValues[i] = v[STAT_TRAITS + i];
    for (int i = 0; i < 4; ++i)
        traitFlags[i] = v[STAT_TRAITFLAGS + i];
    face = v[STAT_FACE];
    gift = static_cast<int32_t>(v[STAT_GIFT]);
    for (int i = 0; i < 3; ++i)
        dayChoices[i] = static_cast<int32_t>(v[STAT_DAYCHOICES + i]);
    chosenPlayer = static_cast<int32_t>(v[STAT_CHOSEN]);
    heroineNumber = v[STAT_HEROINE];
    for (int i = 0; i < kPlayerCount; ++i) {
        v[STAT_AFFECTION + i] = ClampStat(v[STAT_AFFECTION + i], static_cast<int32_t>(kAttributeMax));
        affection[i] = static_cast<int32_t>(v[STAT_AFFECTION + i]);
    }
    // The mood is stored directly, not through SetMood, so the condition is untouched and the face
    // word copied above stays in force.
    mood = v[STAT_MOOD];
}

void PLAYEROBJ::PickDayChoice()
{
    if (gCalendar.weeks == 0)
        return;
    // The first row for today's weekday decides and ends the search. On a day without a row
    // nothing is stored or said.
    for (const DAYTABLE& day : kDayTables) {
        if (day.weekday != gCalendar.weekday)
            continue;
        // The same number is stored as the day's choice and used as the index into bases, so
        // choices must not exceed the entries filled in there.
        const int32_t choice = RandomBelow(day.choices);
        dayChoices[day.slot] = choice;
        const int32_t line = day.bases[choice] + (day.lines != 0 ? RandomBelow(day.lines) : 0) + 1;
        Say(static_cast<uint32_t>(line), nullptr, 60, 0, 1);
        return;
    }
}

int32_t LandPriceOfCode(uint32_t siteCode)
{
    // A double holds every 32-bit code exactly, which a float would not. Code 25 at inflation 1.25
    // gives 31.25, cut to 31. NaN is tested before the clamp, which would let it through, and the
    // clamp comes before the cast, which is undefined for values out of range.
    const double price = std::trunc(static_cast<double>(siteCode) * static_cast<double>(gInflation));
    if (std::isnan(price))
        return 0;
    return static_cast<int32_t>(std::clamp(price, -static_cast<double>(kMoneyLimit), static_cast<double>(kMoneyLimit)));
}
