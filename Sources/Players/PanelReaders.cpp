// What the board's panels read of a character: its values as one record,
// the meter for the portrait's gauge, the expression, the first active
// tool's turns.
#include <algorithm>

#include "Players/Player.h"

void PLAYEROBJ::GetStats(PLAYERSTATS* out) const
{
    uint32_t* v = out->values;
    for (int i = 0; i < kAttributeCount; ++i)
        v[i] = static_cast<uint32_t>(attributes[i]);
    v[STAT_METER] = static_cast<uint32_t>(meter);
    for (int i = 0; i < 6; ++i)
        v[STAT_TRAITS + i] = traitValues[i];
    for (int i = 0; i < 4; ++i)
        v[STAT_TRAITFLAGS + i] = traitFlags[i];
    v[STAT_FACE] = face;
    v[STAT_GIFT] = static_cast<uint32_t>(gift);
    for (int i = 0; i < 3; ++i)
        v[STAT_DAYCHOICES + i] = static_cast<uint32_t>(dayChoices[i]);
    v[STAT_CHOSEN] = static_cast<uint32_t>(chosenPlayer);
    v[STAT_HEROINE] = heroineNumber;
    for (int i = 0; i < kPlayerCount; ++i)
        v[STAT_AFFECTION + i] = static_cast<uint32_t>(affection[i]);
    v[STAT_MOOD] = mood;
}

int32_t PLAYEROBJ::GetGaugeValue() const
{
    return std::clamp(meter, 0, 100);
}

uint32_t PLAYEROBJ::SetFace(uint32_t newFace, int32_t flag)
{
    face = newFace;
    return flag != 0 ? face : 0;
}
