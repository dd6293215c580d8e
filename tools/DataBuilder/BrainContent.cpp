#include "DataBuilder/BrainContent.h"

#include "DataBuilder/BrainToolContent.h"
#include "DataBuilder/PackWriter.h"

namespace DataBuilder {

namespace {

// Words by meaning, each profile filling them in.
struct CHARACTER {
    int32_t buyBands[4];      // 16-19: a lot at up to 10 %, 20 %, 30 %, beyond of the cash
    int32_t buyCheapLimit;    // 20, and 21: the score of a lot below it
    int32_t buyCheap;
    int32_t corner, noCorner;  // 22, 23
    int32_t shares[3];        // 24-26: free or own lots in the row
    int32_t others[3];        // 27-29: others' lots in the row
    int32_t buildBands[4];    // 35-38: a level or a storey by its price
    int32_t buildCheapLimit;  // 39, and 40
    int32_t buildCheap;
    int32_t rowTypes[4];      // 41-44: the row holds type 7, 8, 9-11, 12
    int32_t choices[4];       // 45-48: building 7, building 8, a strike building, a house (percent)
    int32_t houseKind;        // 49: 0-5, 6 any
    int32_t keepCash;         // 50
    int32_t bankShares[8];    // 51-58: percent in the bank by months and half of the month
    int32_t type;             // 68: the tool leaning, 0 drawn anew
    int32_t giftShares[4];    // 247-250: percent of the cash for a gift by months
    int32_t toolGrudge;       // 257
    int32_t feeGrudge;        // 258
};

Profile Make(const CHARACTER& c)
{
    Profile p{};
    auto put = [&p](uint32_t first, const int32_t* values, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            p[first + i] = values[i];
    };
    put(PW_BUYBANDS, c.buyBands, 4);
    p[PW_BUYCHEAPLIMIT] = c.buyCheapLimit;
    p[PW_BUYCHEAP] = c.buyCheap;
    p[PW_CORNER] = c.corner;
    p[PW_NOCORNER] = c.noCorner;
    put(PW_SHARESLOW, c.shares, 3);
    put(PW_OTHERSBANDS, c.others, 3);
    put(PW_BUILDBANDS, c.buildBands, 4);
    p[PW_BUILDCHEAPLIMIT] = c.buildCheapLimit;
    p[PW_BUILDCHEAP] = c.buildCheap;
    put(PW_ROWTYPES, c.rowTypes, 4);
    put(PW_CHOICES, c.choices, 4);
    p[PW_HOUSEKIND] = c.houseKind;
    p[PW_KEEPCASH] = c.keepCash;
    put(PW_BANKSHARES, c.bankShares, 8);
    p[PW_TYPE] = c.type;
    put(PW_GIFTSHARES, c.giftShares, 4);
    p[PW_TOOLGRUDGE] = c.toolGrudge;
    p[PW_FEEGRUDGE] = c.feeGrudge;
    return p;
}

// A builder buys whatever the price and raises his buildings.
constexpr CHARACTER kBuilder{{30, 30, 28, 26}, 2000, 4,  4, 0, {4, 2, 0}, {0, 0, -2},
                             {32, 30, 28, 25}, 3000, 4,  {6, 6, 0, 0}, {50, 45, 5, 0},
                             6, 3000, {10, 10, 15, 15, 20, 20, 25, 25}, 1, {2, 2, 2, 2}, 60, 6};
// A house collector wants houses, their storeys and what goes on in them.
constexpr CHARACTER kCollector{{26, 22, 14, -10}, 1200, 6, 0, 4, {6, 4, 2}, {2, 0, -4},
                               {34, 30, 26, 18}, 2000, 4, {0, 0, 0, 8}, {55, 0, 0, 45},
                               6, 4000, {20, 20, 20, 20, 25, 25, 25, 25}, 4, {5, 5, 5, 5}, 40, 12};
// A saver keeps most of his money in the bank and buys only cheap land.
constexpr CHARACTER kSaver{{24, 8, -20, -40}, 1000, 8, 0, 0, {0, 0, 0}, {0, -4, -8},
                           {18, 6, -20, -40}, 900, 6, {0, 0, 0, 0}, {60, 40, 0, 0},
                           2, 1500, {80, 85, 85, 88, 88, 90, 90, 92}, 0, {0, 0, 0, 0}, 120, 30};
// A striker puts up strike buildings and strikes from them.
constexpr CHARACTER kStriker{{28, 26, 22, 12}, 1500, 2, 2, 2, {2, 2, 2}, {6, 8, 10},
                             {26, 22, 18, 10}, 2500, 2, {2, 2, 4, 2}, {10, 10, 80, 0},
                             6, 3500, {15, 15, 15, 15, 20, 20, 20, 20}, 2, {1, 1, 1, 1}, 200, 45};
// A suitor spends on gifts for the heroine and on the activities she likes.
constexpr CHARACTER kSuitor{{24, 20, 10, -6}, 1000, 4, 0, 2, {4, 2, 0}, {0, 0, 0},
                            {28, 24, 18, 8}, 2000, 4, {0, 0, 0, 6}, {50, 10, 0, 40},
                            0, 2500, {10, 10, 10, 10, 12, 12, 12, 12}, 0, {60, 70, 80, 90}, 25, 3};

} // namespace

std::vector<Profile> DefaultProfiles()
{
    std::vector<Profile> profiles = {Make(kBuilder), Make(kCollector), Make(kSaver), Make(kStriker), Make(kSuitor)};
    for (uint32_t boy = 0; boy < profiles.size(); ++boy)
        AddToolWords(profiles[boy], boy);
    return profiles;
}

Profile ProfileOf(std::initializer_list<std::pair<uint32_t, int32_t>> words)
{
    Profile p{};
    for (const auto& [at, value] : words)
        p[at] = value;
    return p;
}

std::vector<uint8_t> ProfileEntry(const Profile& profile, size_t words)
{
    std::vector<uint8_t> entry;
    for (size_t i = 0; i < words && i < profile.size(); ++i)
        PutU32(entry, static_cast<uint32_t>(profile[i]));
    return entry;
}

std::vector<uint8_t> ProfilePack(const std::vector<Profile>& profiles)
{
    std::vector<std::vector<uint8_t>> entries;
    for (const Profile& p : profiles)
        entries.push_back(ProfileEntry(p));
    return BuildPack(entries);
}

bool WriteProfilePack(const std::filesystem::path& folder, std::string& error)
{
    return WriteBytes(folder / kProfilePackName, ProfilePack(DefaultProfiles()), error);
}

} // namespace DataBuilder
