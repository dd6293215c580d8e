// The default data set's members of the status panel, the week report, the
// meetings and the activities: their lines are words (no fillers), the
// heroines' meeting lines too, and every scene and opening has frames of at
// most the 20 pictures a sprite frame draws.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/ShopContent.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"
#include "Panels/PackText.h"
#include "Panels/PanelFixture.h"
#include "GameSupport/Sprite.h"

namespace {

class ReportContentTest : public TestSupport::PanelFixture {
public:
    using PanelFixture::Pixels;
};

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

// Where a picture of a pack, drawn at (x, y) of the screen, has a pixel that
// is not transparent inside the rectangle (rx, ry, rw, rh).
bool DrawsInto(ARCHIVEOBJ* pack, uint32_t n, int x, int y, int rx, int ry, int rw, int rh, uint16_t only = 0)
{
    IMAGE* picture = LoadImage(pack, n);
    if (picture == nullptr)
        return false;
    const int w = picture->width, h = picture->height;
    const std::vector<uint16_t> pixels = ReportContentTest::Pixels(picture, 0, 0, w, h);
    FreeImage(picture);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const uint16_t c = pixels[static_cast<size_t>(py * w + px)];
            if (c == gColorKey || (only != 0 && c != only))
                continue;
            if (x + px >= rx && x + px < rx + rw && y + py >= ry && y + py < ry + rh)
                return true;
        }
    return false;
}

// The size of picture n of a pack.
std::pair<int, int> SizeOf(ARCHIVEOBJ* pack, uint32_t n)
{
    IMAGE* picture = LoadImage(pack, n);
    const std::pair<int, int> size = picture != nullptr ? std::pair<int, int>{picture->width, picture->height}
                                                        : std::pair<int, int>{0, 0};
    FreeImage(picture);
    return size;
}

// While the week report is shown its seat's portrait stands at the top-right
// spot: the face at (512, 0), its corner piece (picture 950) at (473, 54),
// the cash and bank backings (956, 957) at (463, 146) and (463, 174). The
// page (396 at (50, 60)) and the headings (397-400 at (40, 50)) draw nothing
// there, so the page's rim and the heading show whole.
TEST_F(ReportContentTest, TheWeekReportLeavesThePortraitsSpotClear)
{
    struct PIECE {
        uint32_t picture;
        int x, y;
    };
    const PIECE pieces[] = {{448, 512, 0}, {950, 473, 54}, {956, 463, 146}, {957, 463, 174}};
    std::vector<uint32_t> pages = {396, 397, 398, 399, 400};
    for (const PIECE& piece : pieces) {
        const auto [w, h] = SizeOf(gSprite2Pack, piece.picture);
        ASSERT_GT(w, 0) << piece.picture;
        for (uint32_t n : pages) {
            const int x = n == 396 ? 50 : 40, y = n == 396 ? 60 : 50;
            EXPECT_FALSE(DrawsInto(gSprite2Pack, n, x, y, piece.x, piece.y, w, h))
                << "picture " << n << " under piece " << piece.picture;
        }
    }
}

// The goods shop's hall (drawn whole at (0, 0) once it has slid in): its
// heading stands left of the calendar (from x 273, 96 high), and its help
// plate clear of the place of the shop's spoken lines, a window of 386 x 134
// at (149, 172), and of the seat's money panels at the top-right spot (to
// y 200).
TEST_F(ReportContentTest, TheShopsHeadingAndHelpStandClearOfTheCalendarAndTheWindow)
{
    const uint16_t gold = FileToNative(DataBuilder::FileRgb(31, 25, 6));
    const uint16_t paper = FileToNative(DataBuilder::FileRgb(30, 29, 25));
    EXPECT_FALSE(DrawsInto(gSprite1Pack, DataBuilder::kShopHallImage, 0, 0, 273, 0, 100, 96, gold));
    EXPECT_FALSE(DrawsInto(gSprite1Pack, DataBuilder::kShopHallImage, 0, 0, 149, 172, 213, 134, paper));
    EXPECT_FALSE(DrawsInto(gSprite1Pack, DataBuilder::kShopHallImage, 0, 0, 463, 146, 177, 55, paper));
    // The plate is there.
    EXPECT_TRUE(DrawsInto(gSprite1Pack, DataBuilder::kShopHallImage, 0, 0, 0, 0, 640, 300, paper));
}

} // namespace
