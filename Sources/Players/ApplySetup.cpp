// A new game's set-up record carried into the character. The record is read
// by its word numbers (25 signed words, the controller code first).
#include <cstring>

#include "Players/Player.h"
#include "Shell/SetupRecords.h"

void PLAYEROBJ::ApplySetupRecord(const SETUPRECORD& record)
{
    uint32_t w[25];
    static_assert(sizeof w == sizeof record);
    std::memcpy(w, &record, sizeof w);
    for (int row = 0; row < 6; ++row)
        attributes[kSetupRowAttribute[row]] = static_cast<int32_t>(w[3 + row]);
    // Trait t from its pair of words: 1 for the first option, 2 for the
    // second (which wins when both are set).
    constexpr int kTraitPairWord[6] = {9, 11, 13, 15, 19, 17};
    for (int t = 0; t < 6; ++t) {
        const int word = kTraitPairWord[t];
        if (w[word] != 0)
            traitValues[t] = 1;
        if (w[word + 1] != 0)
            traitValues[t] = 2;
    }
    // The specials set their flags and never clear them.
    constexpr int kFlagOfWord[4] = {2, 1, 0, 3};  // words 21-24
    for (int k = 0; k < 4; ++k)
        if (w[21 + k] != 0)
            traitFlags[kFlagOfWord[k]] = 1;
}
