// The brain's profile from the data pack and its tool weights: apart from
// the decisions, so that the profile pack's fuzz target links the reader
// alone.
#include "Players/Brain.h"

#include <algorithm>
#include <string>

#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Random.h"

namespace {

constexpr uint32_t kProfileCacheSize = 1024;
constexpr uint32_t kProfileBytes = kProfileWords * 4;

// Reads a profile entry; null when the pack cannot be opened or the entry
// is missing or shorter than a profile.
std::unique_ptr<AIPROFILE> ReadProfile(ARCHIVEOBJ& pack, int32_t entry)
{
    if (entry >= pack.GetCount() || pack.GetEntrySize(entry) < kProfileBytes)
        return nullptr;
    void* bytes = pack.GetEntry(entry);
    if (bytes == nullptr)
        return nullptr;
    auto profile = std::make_unique<AIPROFILE>();
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (uint32_t i = 0; i < kProfileWords; ++i)
        profile->words[i] = static_cast<uint32_t>(p[4 * i]) | static_cast<uint32_t>(p[4 * i + 1]) << 8 |
                            static_cast<uint32_t>(p[4 * i + 2]) << 16 | static_cast<uint32_t>(p[4 * i + 3]) << 24;
    MemFree(bytes);
    return profile;
}

// The tool kinds each profile type 1-6 favours, and by how much.
struct FAVOURED {
    int first, last;
};
constexpr FAVOURED kFavoured[6] = {{6, 12}, {0, 5}, {13, 15}, {16, 19}, {20, 22}, {23, 28}};
constexpr int32_t kFavour = 14;
constexpr uint32_t kRandomType = 7;

} // namespace

AIOBJ::AIOBJ()
{
    ARCHIVEOBJ pack;
    if (pack.Open(kProfilePackName, kProfileCacheSize, 0) != 0)
        profile = ReadProfile(pack, RandomBelow(kProfileCount));
    SetWeights();
}

AIOBJ::AIOBJ(const AIPROFILE* given)
{
    if (given != nullptr)
        profile = std::make_unique<AIPROFILE>(*given);
    SetWeights();
}

void AIOBJ::SetWeights()
{
    for (int32_t& w : weights)
        w = 0;
    if (profile == nullptr)
        return;
    uint32_t type = profile->words[PW_TYPE];
    if (type == 0)
        type = static_cast<uint32_t>(RandomBelow(7) + 1);
    if (type >= 1 && type <= 6) {
        for (int k = kFavoured[type - 1].first; k <= kFavoured[type - 1].last; ++k)
            weights[k] += kFavour;
    } else if (type == kRandomType) {
        for (int32_t& w : weights)
            w = RandomBelow(29);
    }
}

int32_t AIOBJ::Word(uint32_t i) const
{
    return profile != nullptr && i < kProfileWords ? static_cast<int32_t>(profile->words[i]) : 0;
}

int32_t AIOBJ::Percent(uint32_t i) const
{
    return std::clamp(Word(i), 0, 100);
}

std::string CheckProfilePack()
{
    ARCHIVEOBJ pack;
    if (pack.Open(kProfilePackName, kProfileCacheSize, 0) == 0)
        return "cannot be read";
    if (pack.GetCount() < kProfileCount)
        return "holds " + std::to_string(pack.GetCount()) + " profiles, fewer than " + std::to_string(kProfileCount);
    for (int32_t i = 0; i < kProfileCount; ++i)
        if (pack.GetEntrySize(i) < kProfileBytes)
            return "has a profile " + std::to_string(i) + " of " + std::to_string(pack.GetEntrySize(i) / 4) +
                   " words, fewer than " + std::to_string(kProfileWords);
    return {};
}
