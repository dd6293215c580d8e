// The default data set's members of the status panel, the week report, the
// meetings and the activities: their lines are words (no fillers), the
// heroines' meeting lines too, and every scene and opening has frames of at
// most the 20 pictures a sprite frame draws.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"
#include "Panels/PackText.h"
#include "Panels/PanelFixture.h"
#include "GameSupport/Sprite.h"

namespace {

using ReportContentTest = TestSupport::PanelFixture;

// The most pictures one frame of a sequence entry shows; -1 when the entry
// is missing or cut short.
int MostPicturesInAFrame(ARCHIVEOBJ* pack, uint32_t n)
{
    const auto index = static_cast<int32_t>(n);
    const uint32_t size = pack != nullptr ? pack->GetEntrySize(index) : 0;
    auto* entry = size != 0 ? static_cast<uint8_t*>(pack->GetEntry(index)) : nullptr;
    if (entry == nullptr)
        return -1;
    int most = -1;
    uint32_t at = 0;
    if (size >= 8)
        std::memcpy(&at, entry, 4);
    std::map<uint16_t, int> pictures;
    for (; at + 14 <= size; at += 14) {
        uint16_t frame = 0, code = 0;
        std::memcpy(&frame, entry + at, 2);
        std::memcpy(&code, entry + at + 2, 2);
        if (code == 0xFFFF) {
            most = 0;
            for (const auto& [f, count] : pictures)
                most = std::max(most, count);
            break;
        }
        if ((code & 0x8000) == 0)
            ++pictures[frame];
    }
    MemFree(entry);
    return most;
}

TEST_F(ReportContentTest, TheLinesAreWords)
{
    std::vector<int32_t> entries = {190, 300};
    for (int32_t e = 67; e <= 88; ++e)
        entries.push_back(e);
    for (int32_t e = 94; e <= 99; ++e)
        entries.push_back(e);
    for (int32_t e = 198; e <= 257; ++e)
        entries.push_back(e);
    for (int32_t e = 261; e <= 279; ++e)
        entries.push_back(e);
    for (int32_t e : entries) {
        std::string text;
        EXPECT_TRUE(ReadPackText(gStringPacks[0], e, text)) << e;
        EXPECT_FALSE(text.empty()) << e;
    }
    for (int32_t heroinePack = 7; heroinePack <= 10; ++heroinePack)
        for (int32_t line = 754; line <= 758; ++line) {
            std::string text;
            EXPECT_TRUE(ReadPackText(gStringPacks[heroinePack], line - 1, text));
            EXPECT_EQ(text.find(", line "), std::string::npos) << heroinePack << " " << line << ": " << text;
        }
}

TEST_F(ReportContentTest, ScenesAndOpeningsDrawWhatAFrameCan)
{
    // The activities' scenes 17-22 and 52-57, the backdrops 23-44, the
    // heroines 45-48.
    for (uint32_t n = 17; n <= 57; ++n) {
        if (n > 48 && n < 52)
            continue;
        const int most = MostPicturesInAFrame(gEventsPack, n);
        EXPECT_GE(most, 1) << "scene " << n;
        EXPECT_LE(most, kMaxDrawnRects) << "scene " << n;
    }
    for (uint32_t n : {8u, 9u, 10u, 11u, 18u, 22u, 23u, 24u, 25u}) {
        const int most = MostPicturesInAFrame(gInterfacePack, n);
        EXPECT_GE(most, 1) << "opening " << n;
        EXPECT_LE(most, kMaxDrawnRects) << "opening " << n;
    }
}

} // namespace
