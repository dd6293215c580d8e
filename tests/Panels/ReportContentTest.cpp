// The default data set's members of the status panel, the week report, the
// meetings and the activities: their lines are words (no fillers), the
// heroines' meeting lines too, and every scene and opening has frames of at
// most the 20 pictures a sprite frame draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/ReportContent.h"
#include "DataBuilder/ShopContent.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Fonts.h"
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
// heading stands left of the calendar (from x 273, 96 high). Its help
// plate stands on the shelf (drawn whole at (0, 312)), clear of the place of
// the good's description, a window of 386 x 134 at (149, 172), and of the
// seat's money panels at the top-right spot (to y 200).
TEST_F(ReportContentTest, TheShopsHeadingAndHelpStandClearOfTheCalendarAndTheWindow)
{
    const uint16_t gold = FileToNative(DataBuilder::FileRgb(31, 25, 6));
    const uint16_t paper = FileToNative(DataBuilder::FileRgb(30, 29, 25));
    const int shelfY = DataBuilder::kShopCounterTop;
    EXPECT_FALSE(DrawsInto(gSprite1Pack, DataBuilder::kShopHallImage, 0, 0, 273, 0, 100, 96, gold));
    EXPECT_FALSE(DrawsInto(gSprite1Pack, DataBuilder::kShopShelfImage, 0, shelfY, 149, 172, 386, 134, paper));
    EXPECT_FALSE(DrawsInto(gSprite1Pack, DataBuilder::kShopShelfImage, 0, shelfY, 463, 146, 177, 55, paper));
    // The plate is there.
    EXPECT_TRUE(DrawsInto(gSprite1Pack, DataBuilder::kShopShelfImage, 0, shelfY, 0, 0, 640, 480, paper));
}

// While the status panel is open the calendar stands aside at the top left
// (95 x 96 at (3, 4), where its slide to the left ends): the seat's
// initial on its plate (344 + seat at (61, 60)) shows below it.
TEST_F(ReportContentTest, TheStatusSeatInitialShowsBesideTheCalendarAside)
{
    const uint16_t light = FileToNative(DataBuilder::FileRgb(28, 28, 30));
    for (uint32_t seat = 0; seat < 4; ++seat) {
        EXPECT_TRUE(DrawsInto(gSprite2Pack, 344 + seat, 61, 60, 0, 0, 640, 480, light)) << "no initial, seat " << seat;
        EXPECT_FALSE(DrawsInto(gSprite2Pack, 344 + seat, 61, 60, 3, 4, 95, 96, light)) << "seat " << seat;
    }
}

// Each of the status panel's tabs is the first word of the title of the
// page it stands for, and the tabs (354 at (75, 222)) end left of the
// page's field (from x 120).
TEST_F(ReportContentTest, TheStatusTabsNameTheirPages)
{
    for (int i = 0; i < 4; ++i) {
        const std::string title = DataBuilder::kStatusPageTitles[i], tab = DataBuilder::kStatusPageTabs[i];
        EXPECT_EQ(title.substr(0, title.find(' ')), tab) << "page " << i;
    }
    EXPECT_FALSE(DrawsInto(gSprite2Pack, 354, 75, 222, 120, 0, 520, 480));
}

// The status pages' round labels stand beside their rows' texts: the
// middle of a label's inked rows, drawn at its place, is within two
// pixels of the middle of the text line (16 high, a pixel down for its
// shadow) drawn at the row's place.
TEST_F(ReportContentTest, TheStatusLabelsStandBesideTheirRowsTexts)
{
    struct ROW {
        uint32_t picture;
        int pictureY, textY;
    };
    std::vector<ROW> rows = {{634, 222, 222}, {636, 251, 251}, {635, 269, 269}, {637, 290, 296},
                             {638, 320, 327}, {639, 350, 356}, {640, 380, 387}, {662, 338, 344},
                             {663, 109, 118}, {664, 254, 263}, {665, 364, 373}};
    for (uint32_t r = 0; r < 6; ++r) {
        rows.push_back({656 + r, 110 + 18 * static_cast<int>(r), 110 + 18 * static_cast<int>(r)});
        rows.push_back({628 + r, 120 + 34 * static_cast<int>(r), 126 + 34 * static_cast<int>(r)});
    }
    const int plotPictureY[15] = {109, 136, 154, 172, 190, 208, 235, 253, 271, 289, 307, 334, 352, 370, 388};
    const int plotTextY[15] = {118, 136, 154, 172, 190, 217, 235, 253, 271, 289, 316, 334, 352, 370, 388};
    for (uint32_t i = 0; i < 15; ++i)
        rows.push_back({641 + i, plotPictureY[i], plotTextY[i]});
    for (const ROW& row : rows) {
        auto picture = Load(gSprite2Pack, row.picture);
        ASSERT_NE(picture->image, nullptr) << row.picture;
        const int w = picture->image->width, h = picture->image->height;
        const std::vector<uint16_t> pixels = Pixels(picture->image, 0, 0, w, h);
        int top = -1, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pixels[static_cast<size_t>(y * w + x)] != gColorKey) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
        ASSERT_GE(top, 0) << row.picture;
        const double middle = row.pictureY + (top + bottom) / 2.0;
        EXPECT_NEAR(middle, row.textY + 8.5, 2.0) << "label " << row.picture;
    }
}

// The profile's heart (987 at (216, 263)) leaves the heroine's line (262 at
// (172, 263)), "Affection" (300 at (252, 263)) and her affection below it
// (at (252, 283)) whole.
TEST_F(ReportContentTest, TheProfilesHeartCoversNoText)
{
    for (const auto& [entry, x, y] : {std::tuple{262, 172, 263}, std::tuple{300, 252, 263}}) {
        std::string text;
        ASSERT_TRUE(ReadPackText(gStringPacks[0], entry, text)) << entry;
        EXPECT_FALSE(DrawsInto(gSprite2Pack, 987, 216, 263, x, y, GetTextWidth(text.c_str()) + 2, 18)) << text;
    }
    EXPECT_FALSE(DrawsInto(gSprite2Pack, 987, 216, 263, 252, 283, GetTextWidth("000") + 2, 18));
}

// Each attribute and the meter have a name of their own letter (the letter
// of their round label), and each house kind's line names its attribute.
TEST_F(ReportContentTest, EachAttributeHasANameOfItsOwnLetter)
{
    std::set<char> letters;
    for (int32_t entry = 60; entry <= 66; ++entry) {
        std::string name;
        ASSERT_TRUE(ReadPackText(gStringPacks[0], entry, name)) << entry;
        ASSERT_FALSE(name.empty()) << entry;
        EXPECT_TRUE(letters.insert(name[0]).second) << name;
        if (entry == 66)
            continue;
        std::string kind;
        ASSERT_TRUE(ReadPackText(gStringPacks[0], entry - 60 + 49, kind));
        EXPECT_GE(kind.size(), name.size());
        EXPECT_EQ(kind.substr(kind.size() - std::min(kind.size(), name.size())), name) << kind;
    }
}

// Each good's description in the shop's window begins with its name, which
// the shelf does not show.
TEST_F(ReportContentTest, TheShopsDescriptionsNameTheirGoods)
{
    for (int32_t good = 0; good < 42; ++good) {
        std::string name, info;
        ASSERT_TRUE(ReadPackText(gStringPacks[0], 100 + good, name)) << good;
        ASSERT_TRUE(ReadPackText(gStringPacks[0], 148 + good, info)) << good;
        ASSERT_FALSE(name.empty());
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        EXPECT_EQ(info.rfind(name, 0), 0u) << info;
    }
}

// The set-up's tick marks stand in their boxes: the mark (195 of
// "interj.dat", drawn 5 right of and 2 above its button's place) has a box
// of the seat's panel (205 at (6, 0)) round it with room on every side,
// for each option and special of seat 0, and the focus frame (236, at the
// button's place) lies on that box.
TEST_F(ReportContentTest, TheSetUpsTickMarksStandInTheirBoxes)
{
    auto panel = Load(gInterjPack, 205);
    auto mark = Load(gInterjPack, 195);
    auto focus = Load(gInterjPack, 236);
    ASSERT_NE(panel->image, nullptr);
    ASSERT_NE(mark->image, nullptr);
    ASSERT_NE(focus->image, nullptr);
    const int pw = panel->image->width;
    const std::vector<uint16_t> shown = Pixels(panel->image);
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y * pw + (x - 6))]; };
    // The inked box of a picture drawn at (x, y): left, top, right, bottom.
    auto inked = [&](IMAGE* picture, int x, int y) {
        const int w = picture->width, h = picture->height;
        const std::vector<uint16_t> pixels = Pixels(picture);
        int box[4] = {1000, 1000, -1, -1};
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                if (pixels[static_cast<size_t>(py * w + px)] != gColorKey) {
                    box[0] = std::min(box[0], x + px);
                    box[1] = std::min(box[1], y + py);
                    box[2] = std::max(box[2], x + px);
                    box[3] = std::max(box[3], y + py);
                }
        return std::vector<int>(box, box + 4);
    };
    std::vector<std::pair<int, int>> buttons;
    for (int y : {202, 219, 236, 253, 269, 286, 338, 355})
        for (int x : {13, 83})
            buttons.push_back({x, y});
    for (const auto& [bx, by] : buttons) {
        SCOPED_TRACE("button at (" + std::to_string(bx) + ", " + std::to_string(by) + ")");
        const std::vector<int> m = inked(mark->image, bx + 5, by - 2);
        ASSERT_GE(m[2], m[0]);
        // A one-coloured rectangle of the panel round the mark, 1 to 4
        // pixels off its ink on each side.
        bool found = false;
        std::vector<int> box;
        for (int l = m[0] - 4; l < m[0] && !found; ++l)
            for (int t = m[1] - 4; t < m[1] && !found; ++t)
                for (int r = m[2] + 1; r <= m[2] + 4 && !found; ++r)
                    for (int b = m[3] + 1; b <= m[3] + 4 && !found; ++b) {
                        const uint16_t rim = at(l, t);
                        if (rim == at(l + 1, t + 1))
                            continue;
                        bool whole = true;
                        for (int x = l; x <= r && whole; ++x)
                            whole = at(x, t) == rim && at(x, b) == rim;
                        for (int y = t; y <= b && whole; ++y)
                            whole = at(l, y) == rim && at(r, y) == rim;
                        if (whole) {
                            found = true;
                            box = {l, t, r, b};
                        }
                    }
        ASSERT_TRUE(found) << "mark " << m[0] << "," << m[1] << " - " << m[2] << "," << m[3];
        EXPECT_EQ(inked(focus->image, bx, by), box);
    }
}

// The ending's pictures with a caption under the figures (which end at
// y 360): the end pictures (775-778 of "interj.dat") and the heroines'
// closing pictures (761, 764, 767, 770). The captions stand inside their
// frames, twelve pixels clear of the frame's lines, and the lines of a
// caption (two on an end picture, her name alone on hers) stand apart, six
// blank rows between them.
TEST_F(ReportContentTest, TheEndingsCaptionsStandInsideTheirFramesAndApart)
{
    for (uint32_t n : {775u, 776u, 777u, 778u, 761u, 764u, 767u, 770u}) {
        SCOPED_TRACE("picture " + std::to_string(n));
        auto picture = Load(gInterjPack, n);
        ASSERT_NE(picture->image, nullptr);
        const int w = picture->image->width, h = picture->image->height;
        ASSERT_EQ(w, 640);
        const std::vector<uint16_t> pixels = Pixels(picture->image);
        auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * w + x)]; };
        // The frame's lines: the outermost inked pixels of the middle row
        // and column.
        int left = 0, right = w - 1, bottom = h - 1;
        while (left < w && at(left, h / 2) == gColorKey)
            ++left;
        while (right > 0 && at(right, h / 2) == gColorKey)
            --right;
        while (bottom > 0 && at(w / 2, bottom) == gColorKey)
            --bottom;
        const uint16_t line = at(w / 2, bottom);
        constexpr int kClear = 12;
        int outside = 0;
        std::vector<bool> inkedRow(static_cast<size_t>(h), false);
        for (int y = 366; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint16_t c = at(x, y);
                if (c == gColorKey || c == line)
                    continue;
                inkedRow[static_cast<size_t>(y)] = true;
                outside += x < left + kClear || x > right - kClear || y > bottom - kClear ? 1 : 0;
            }
        EXPECT_EQ(outside, 0) << "frame " << left << " - " << right << ", bottom " << bottom;
        int lines = 0, gap = 0, narrowest = h;
        for (int y = 366; y < h; ++y) {
            if (!inkedRow[static_cast<size_t>(y)]) {
                ++gap;
                continue;
            }
            if (y > 366 && !inkedRow[static_cast<size_t>(y - 1)]) {
                if (lines > 0)
                    narrowest = std::min(narrowest, gap);
                ++lines;
            }
            gap = 0;
        }
        EXPECT_EQ(lines, n >= 775 ? 2 : 1) << "the caption's lines run together";
        EXPECT_GE(narrowest, 6) << "the caption's lines stand close";
    }
}

// The end picture (775-778) is shown to whichever boy won her: it shows one
// face, hers, as many skin pixels as her picture alone (761 + 3h) at the
// same size shows, and no boy in a look that is not his own.
TEST_F(ReportContentTest, TheEndPictureShowsHerFaceAloneBesideTheWinnersShadow)
{
    const uint16_t skin[2] = {FileToNative(DataBuilder::FileRgb(31, 24, 18)),
                              FileToNative(DataBuilder::FileRgb(31, 25, 19))};
    auto skinPixels = [&](uint32_t n) {
        auto picture = Load(gInterjPack, n);
        EXPECT_NE(picture->image, nullptr) << n;
        if (picture->image == nullptr)
            return 0L;
        const std::vector<uint16_t> pixels = Pixels(picture->image);
        return static_cast<long>(std::count(pixels.begin(), pixels.end(), skin[0]) +
                                 std::count(pixels.begin(), pixels.end(), skin[1]));
    };
    for (uint32_t h = 0; h < 4; ++h) {
        const long alone = skinPixels(761 + 3 * h);
        EXPECT_GT(alone, 0) << h;
        EXPECT_EQ(skinPixels(775 + h), alone) << h;
    }
}

// The target picker's faces (dim 666-673, lit 674-681) keep each
// character's own look when dim: the same shape on the face's plate,
// Dovik's spikes, Ruvel's cap and the others' marks included.
TEST_F(ReportContentTest, ThePickersDimFacesKeepTheirCharactersLook)
{
    for (uint32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("character " + std::to_string(i));
        auto dim = Load(gSprite2Pack, 666 + i);
        auto lit = Load(gSprite2Pack, 674 + i);
        ASSERT_NE(dim->image, nullptr);
        ASSERT_NE(lit->image, nullptr);
        ASSERT_EQ(dim->image->width, lit->image->width);
        ASSERT_EQ(dim->image->height, lit->image->height);
        const std::vector<uint16_t> a = Pixels(dim->image), b = Pixels(lit->image);
        // The plate's fill, read in the corner above the face.
        const size_t corner = static_cast<size_t>(4 * dim->image->width + 4);
        int differ = 0;
        for (size_t k = 0; k < a.size(); ++k)
            differ += (a[k] == a[corner]) != (b[k] == b[corner]) ? 1 : 0;
        EXPECT_EQ(differ, 0);
    }
}

// The tool box's page arrows (525 at (75, 269), 526 at (75, 316)) stand
// clear of its confirmation (272 at (65, 354), and the "Use?" plate the
// box's picture holds there, 58 x 30).
TEST_F(ReportContentTest, TheToolBoxsConfirmationLeavesThePageArrowsWhole)
{
    for (const auto& [n, y] : {std::pair{525u, 269}, std::pair{526u, 316}}) {
        EXPECT_FALSE(DrawsInto(gSprite2Pack, n, 75, y, 65, 354, 58, 30)) << n;
        const auto [w, h] = SizeOf(gSprite2Pack, n);
        ASSERT_GT(w, 0);
        EXPECT_FALSE(DrawsInto(gSprite2Pack, 272, 65, 354, 75, y, w, h)) << n;
    }
}

// Beside a face at the top-right spot (the face at (512, 0), a right
// face's art from x 524, a left face's from x 560, the command menu
// hidden), the corner piece (950 at (473, 54)) stands behind the art alone.
TEST_F(ReportContentTest, TheCornerAtTheTopRightSpotStandsBehindTheFace)
{
    EXPECT_FALSE(DrawsInto(gSprite2Pack, 950, 473, 54, 0, 0, 560, 480));
    EXPECT_TRUE(DrawsInto(gSprite2Pack, 950, 473, 54, 560, 0, 80, 480));
}

// The heroine's corner piece (951, 18 right of and 54 below her face, at
// every spot) stands wholly behind her face's art, whichever heroine she is
// and whatever her expression.
TEST_F(ReportContentTest, TheHeroinesCornerStandsBehindHerFace)
{
    auto corner = Load(gSprite2Pack, 951);
    ASSERT_NE(corner->image, nullptr);
    const int w = corner->image->width, h = corner->image->height;
    const std::vector<uint16_t> pixels = Pixels(corner->image);
    for (uint32_t first : DataBuilder::kHeroineFaces)
        for (uint32_t e = 0; e < 10; ++e) {
            auto face = Load(gSprite2Pack, first + e);
            ASSERT_NE(face->image, nullptr) << first + e;
            const std::vector<uint16_t> art = Pixels(face->image);
            int bare = 0, covered = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (pixels[static_cast<size_t>(y * w + x)] == gColorKey)
                        continue;
                    const int fx = x + 18, fy = y + 54;
                    const bool behind = fx < face->image->width && fy < face->image->height &&
                                        art[static_cast<size_t>(fy * face->image->width + fx)] != gColorKey;
                    (behind ? covered : bare) += 1;
                }
            EXPECT_EQ(bare, 0) << "face " << first + e;
            EXPECT_GT(covered, 0) << "face " << first + e;
        }
}

// The week report's page (396 at (50, 60)) labels the income total, which
// stands at (445, 217): the label ends left of it on the total's row.
TEST_F(ReportContentTest, TheWeekReportLabelsItsIncome)
{
    const uint16_t ink = FileToNative(DataBuilder::kIncomeLabelInk);
    EXPECT_TRUE(DrawsInto(gSprite2Pack, 396, 50, 60, 360, 217, 85, 17, ink));
    EXPECT_FALSE(DrawsInto(gSprite2Pack, 396, 50, 60, 441, 213, 143, 25, ink));
}

} // namespace
