// The default data set holds what the lots show and say: every seat's lot
// pictures on the house canvas's size, the lot windows' buttons and
// frames, the build animations ending on the lot's shape, the bank's
// animation from rest to rest, a town whose every facility is found from
// the road beside it, the lots' texts, sounds and glyphs; and the lots'
// fixture board has what it promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/CharacterContent.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/WaveImage.h"
#include "Panels/PackText.h"
#include "Players/BoardFixture.h"
#include "Players/SpeechFixture.h"
#include "Support/PixelFixture.h"

namespace {

constexpr uint16_t kBackground = 0x1234;

// The drawn part of a picture: its size and which pixels are drawn,
// wherever it stands.
struct Silhouette {
    int width = 0, height = 0;
    std::vector<bool> drawn;
    bool operator==(const Silhouette&) const = default;
};

Silhouette SilhouetteOf(const std::vector<uint16_t>& pixels, int width)
{
    const int height = static_cast<int>(pixels.size()) / width;
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<size_t>(y * width + x)] != kBackground)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    Silhouette s;
    if (x1 < 0)
        return s;
    s.width = x1 - x0 + 1, s.height = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            s.drawn.push_back(pixels[static_cast<size_t>(y * width + x)] != kBackground);
    return s;
}

class LotContentTest : public TestSupport::SpeechFixture {
protected:
    static constexpr int kSheet = 240;

    static IMAGE* Sheet()
    {
        IMAGE* sheet = CreateImage(kSheet, kSheet, 0);
        IMAGE* view = LockImage(sheet);
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            std::fill_n(static_cast<uint16_t*>(view->surface), view->width * view->height, kBackground);
            UnlockImage(sheet);
            MemFree(view);
        }
        return sheet;
    }
    // A building picture of the town drawn alone.
    static std::vector<uint16_t> DrawnPicture(uint32_t id)
    {
        IMAGE* picture = gMap->GetBuildingImage(id);
        EXPECT_NE(picture, nullptr) << id;
        IMAGE* sheet = Sheet();
        if (picture != nullptr) {
            BLITRECT rect;
            InitBlitRect(picture, &rect);
            rect.dx = 40;
            rect.dy = 40;
            DrawImage(picture, sheet, &rect);
        }
        std::vector<uint16_t> out = TestSupport::ImagePixels(sheet);
        FreeImage(sheet);
        return out;
    }
    // Frame f of a sequence drawn alone (the last frame when f is -1).
    static std::vector<uint16_t> DrawnFrame(SPRITEOBJ& sprite, int32_t frame)
    {
        IMAGE* sheet = Sheet();
        sprite.SetTarget(sheet);
        sprite.SetPos(60, 180);
        sprite.SetAnchor(0, 0);
        sprite.SetShift(0, 0);
        sprite.SetFrame(frame < 0 ? static_cast<int32_t>(sprite.GetFrameCount()) - 1 : frame);
        sprite.Draw(0);
        sprite.SetTarget(nullptr);
        std::vector<uint16_t> out = TestSupport::ImagePixels(sheet);
        FreeImage(sheet);
        return out;
    }
    static void ExpectPicture(ARCHIVEOBJ* pack, uint32_t id)
    {
        IMAGE* image = LoadImage(pack, id);
        EXPECT_NE(image, nullptr) << id;
        FreeImage(image);
    }
    static void ExpectSequence(ARCHIVEOBJ* pack, int32_t id)
    {
        SPRITEOBJ sprite(pack, gSprite1Pack, id, nullptr, 1);
        EXPECT_GT(sprite.GetFrameCount(), 0u) << id;
        EXPECT_GT(sprite.GetImageCount(), 0u) << id;
    }
};

// Every picture id the lots use: the level and the road-side twins of
// every entry of each seat's picture table.
TEST_F(LotContentTest, EverySeatsLotPicturesStandOnTheHouseCanvasAndDiffer)
{
    IMAGE* canvas = LoadImage(gSprite2Pack, 338);
    ASSERT_NE(canvas, nullptr);
    IMAGE* blank = Sheet();
    const std::vector<uint16_t> empty = TestSupport::ImagePixels(blank);
    FreeImage(blank);
    for (int seat = 0; seat < 4; ++seat) {
        PLAYEROBJ* p = gPlayers[seat];
        for (uint32_t entry = 1; entry <= 11; ++entry)
            for (uint32_t level = 0; level < (entry == 1 || entry == 2 || entry >= 6 ? 3u : 1u); ++level) {
                const uint32_t id = p->GetPieceImage(entry) + 2 * level;
                SCOPED_TRACE("seat " + std::to_string(seat) + " picture " + std::to_string(id));
                for (uint32_t twin : {id, id + 1}) {
                    const IMAGE* picture = gMap->GetBuildingImage(twin);
                    ASSERT_NE(picture, nullptr);
                    EXPECT_EQ(picture->width, canvas->width);
                    EXPECT_EQ(picture->height, canvas->height);
                }
                const std::vector<uint16_t> drawn = DrawnPicture(id);
                EXPECT_NE(drawn, empty);
                EXPECT_NE(drawn, DrawnPicture(id + 1));  // the twin faces the other road
                if (seat > 0) {  // the seat's colours
                    EXPECT_NE(drawn, DrawnPicture(gPlayers[0]->GetPieceImage(entry) + 2 * level));
                }
            }
        // Each house kind has its own colours; a building level its own shape.
        for (uint32_t a = 6; a <= 11; ++a)
            for (uint32_t b = a + 1; b <= 11; ++b)
                EXPECT_NE(DrawnPicture(p->GetPieceImage(a)), DrawnPicture(p->GetPieceImage(b))) << a << " " << b;
        for (uint32_t entry : {1u, 2u})
            EXPECT_NE(SilhouetteOf(DrawnPicture(p->GetPieceImage(entry)), kSheet),
                      SilhouetteOf(DrawnPicture(p->GetPieceImage(entry) + 2), kSheet));
    }
    FreeImage(canvas);
}

// Storey s of a house lies above storey s - 1: drawn together at the
// top-left, the upper one covers no more of the lower one than its roof.
TEST_F(LotContentTest, StoreysDrawnAtTheTopLeftStack)
{
    const uint32_t first = gPlayers[0]->GetPieceImage(6);
    const Silhouette ground = SilhouetteOf(DrawnPicture(first), kSheet);
    const Silhouette upper = SilhouetteOf(DrawnPicture(first + 2), kSheet);
    const Silhouette top = SilhouetteOf(DrawnPicture(first + 4), kSheet);
    EXPECT_EQ(ground.width, upper.width);
    EXPECT_EQ(upper.width, top.width);
    // The same storey shape a storey higher.
    EXPECT_EQ(upper, ground);
    std::vector<uint16_t> lower = DrawnPicture(first), higher = DrawnPicture(first + 2);
    int lowestLower = -1, lowestHigher = -1;
    for (int i = 0; i < kSheet * kSheet; ++i) {
        if (lower[static_cast<size_t>(i)] != kBackground)
            lowestLower = i / kSheet;
        if (higher[static_cast<size_t>(i)] != kBackground)
            lowestHigher = i / kSheet;
    }
    EXPECT_EQ(lowestLower - lowestHigher, 22);
}

TEST_F(LotContentTest, TheLotWindowsButtonsFramesAndCountersLoad)
{
    std::vector<uint32_t> pictures = {338, 690, 691, 694, 695};
    for (uint32_t id = 150; id <= 157; ++id)
        pictures.push_back(id);
    for (uint32_t id = 273; id <= 337; ++id)
        pictures.push_back(id);
    for (uint32_t id = 709; id <= 716; ++id)
        pictures.push_back(id);
    for (uint32_t id : pictures)
        ExpectPicture(gSprite2Pack, id);
    for (int32_t id : {62, 63})
        ExpectSequence(gInterfacePack, id);
    for (int32_t id = 96; id <= 99; ++id)
        ExpectSequence(gAnimePack, id);
    for (int32_t id : {14, 49, 59})
        ExpectSequence(gEventsPack, id);
}

// A build ends on the shape of the lot it raises (cell types 7-11 here,
// at their levels, for both road sides), which the seat's picture then
// replaces; changes and strikes play.
TEST_F(LotContentTest, TheBuildAnimationsEndOnTheLotsShape)
{
    struct Case {
        int32_t sequence;
        uint32_t entry, level;
    };
    const Case cases[] = {{0, 1, 0}, {2, 1, 1}, {4, 1, 2}, {6, 2, 0}, {8, 2, 1},
                          {10, 2, 2}, {12, 3, 0}, {14, 4, 0}, {16, 5, 0}};
    for (const Case& c : cases)
        for (int32_t side = 0; side < 2; ++side) {
            SCOPED_TRACE(c.sequence + side);
            SPRITEOBJ build(gBuildingPack, gBuildingPack, c.sequence + side, nullptr, 1);
            ASSERT_GT(build.GetFrameCount(), 1u);
            const uint32_t picture = gPlayers[1]->GetPieceImage(c.entry) + 2 * c.level + static_cast<uint32_t>(side);
            EXPECT_EQ(SilhouetteOf(DrawnFrame(build, -1), kSheet), SilhouetteOf(DrawnPicture(picture), kSheet));
            EXPECT_NE(SilhouetteOf(DrawnFrame(build, 0), kSheet), SilhouetteOf(DrawnPicture(picture), kSheet));
        }
    for (int32_t id = 18; id <= 37; ++id) {
        SPRITEOBJ sprite(gBuildingPack, gBuildingPack, id, nullptr, 1);
        EXPECT_GT(sprite.GetFrameCount(), 1u) << id;
        EXPECT_GT(sprite.GetImageCount(), 0u) << id;
    }
    SPRITEOBJ house(gBuildingPack, gBuildingPack, 22, nullptr, 1);
    const Silhouette three = SilhouetteOf(DrawnFrame(house, -1), kSheet);
    SPRITEOBJ bungalow(gBuildingPack, gBuildingPack, 18, nullptr, 1);
    EXPECT_EQ(three.height - SilhouetteOf(DrawnFrame(bungalow, -1), kSheet).height, 44);
}

// The bank is an animated cell standing at rest on its last frame; its
// first frame shows it at rest too, and the doors move between.
TEST_F(LotContentTest, TheBankPlaysFromRestToRest)
{
    const MAPTILE* tile = gMap->GetTile(14, 19, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->cellClass, CELLCLASS_BANK);
    EXPECT_EQ(tile->Kind(), TILEKIND_ANIMATED);
    MAPSPRITEOBJ* bank = gMap->GetCell(14, 19)->sprite;
    ASSERT_NE(bank, nullptr);
    const int32_t last = static_cast<int32_t>(bank->GetFrameCount()) - 1;
    ASSERT_GT(last, 2);
    EXPECT_EQ(bank->GetFrame(), last);
    IMAGE* target = bank->GetTarget();
    int32_t x, y, ax, ay, sx, sy;
    bank->GetPos(&x, &y);
    bank->GetAnchor(&ax, &ay);
    bank->GetShift(&sx, &sy);
    const std::vector<uint16_t> atRest = DrawnFrame(*bank, 0);
    EXPECT_EQ(DrawnFrame(*bank, -1), atRest);
    EXPECT_NE(DrawnFrame(*bank, last / 2), atRest);
    bank->SetTarget(target);
    bank->SetPos(x, y);
    bank->SetAnchor(ax, ay);
    bank->SetShift(sx, sy);
    bank->SetFrame(last);
}

// A walker looks for the site beside its road cell at y - 1, y + 1, x - 1,
// x + 1 in turn: from every road cell beside a shop, the bank, the arcade
// or the tower that one is found, no plot first.
TEST_F(LotContentTest, EveryFacilityIsFoundFromEachRoadBesideIt)
{
    int32_t w = 0, h = 0;
    gMap->GetSize(&w, &h);
    int facilities = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int8_t c = gMap->GetTile(x, y, 0)->cellClass;
            if (c != CELLCLASS_MINIGAME && c != CELLCLASS_SHOP && c != CELLCLASS_BANK && c != CELLCLASS_LANDMARK)
                continue;
            ++facilities;
            int roads = 0;
            for (const auto& [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}}) {
                if (gMap->GetFreeRoadTile(x + dx, y + dy, 0) == nullptr)
                    continue;
                ++roads;
                int32_t sx = -1, sy = -1;
                ASSERT_EQ(gMap->FindSiteBeside(x + dx, y + dy, &sx, &sy, 0), 1);
                const int8_t found = gMap->GetTile(sx, sy, 0)->cellClass;
                EXPECT_TRUE(found == CELLCLASS_MINIGAME || found == CELLCLASS_SHOP || found == CELLCLASS_BANK ||
                            found == CELLCLASS_LANDMARK)
                    << "from " << x + dx << " " << y + dy << " a plot at " << sx << " " << sy << " hides " << x << " "
                    << y;
            }
            EXPECT_GT(roads, 0) << x << " " << y;
        }
    EXPECT_EQ(facilities, 6);
}

TEST_F(LotContentTest, TheLotsTextsAreWordsOfTheirOwn)
{
    std::vector<uint32_t> entries = {4, 5, 6, 7, 142, 143, 258, 290, 291, 292};
    for (uint32_t e = 36; e <= 58; ++e)
        entries.push_back(e);
    for (uint32_t e : entries) {
        std::string text;
        EXPECT_TRUE(ReadPackText(gStringPacks[0], static_cast<int32_t>(e), text)) << e;
        EXPECT_FALSE(text.empty()) << e;
    }
    std::vector<uint32_t> lines = {6, 7, 8, 9, 77, 689, 691, 714, 715, 823};
    for (uint32_t line = 634; line <= 643; ++line)
        lines.push_back(line);
    for (uint32_t line = 728; line <= 733; ++line)
        lines.push_back(line);
    for (uint32_t boy = 0; boy < 4; ++boy)
        for (uint32_t line : lines) {
            std::string text;
            EXPECT_TRUE(ReadPackText(gStringPacks[3 + boy], static_cast<int32_t>(line - 1), text)) << line;
            EXPECT_NE(text, DataBuilder::FillerLine(boy, line)) << boy << " line " << line;
        }
}

TEST_F(LotContentTest, TheLotsSoundsAndGlyphsAreThere)
{
    for (int32_t sound : {12, 13, 16, 17, 18, 24, 25, 30, 31, 32, 33, 60, 169, 170, 171, 172}) {
        ASSERT_LT(sound, DataBuilder::kDefaultSoundCount);
        const std::vector<uint8_t> image = DataBuilder::DefaultSound(sound);
        WaveImageView wave;
        EXPECT_EQ(ParseWaveImage(image, wave), WaveImageKind::Wave) << sound;
    }
    // The pop-ups' "%d" (sets 0 and 5), "+%d" (set 3) and the bank's
    // amounts (set 1, with its '$').
    for (int set : {0, 1, 3, 5})
        for (char c : std::string(set == 1 ? "0123456789$" : "0123456789+-")) {
            void* glyph = gFontsPack->GetEntry(static_cast<uint32_t>(c) + 128 * static_cast<uint32_t>(set));
            EXPECT_NE(glyph, nullptr) << c << " of set " << set;
            MemFree(glyph);
        }
}

class LotFixtureBoardTest : public TestSupport::BoardFixture {};

TEST_P(LotFixtureBoardTest, ItsPlacesAreFoundFromTheRoadBesideThem)
{
    Build(DataBuilder::LotFixtureBoard());
    using DataBuilder::FixtureCell;
    const FixtureCell places[] = {DataBuilder::kFixtureEdgeLot, DataBuilder::kFixtureConnectedLots[0],
                                  DataBuilder::kFixtureConnectedLots[1], DataBuilder::kFixtureConnectedLots[2],
                                  DataBuilder::kFixtureBank, DataBuilder::kFixtureBankWithoutSprite,
                                  DataBuilder::kFixtureLandmark};
    for (const FixtureCell& c : places) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        int32_t x = -1, y = -1;
        ASSERT_EQ(gMap->FindSiteBeside(c.x, DataBuilder::kFixtureRoadRow, &x, &y, 0), 1);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(DataBuilder::kFixtureEdgeLot.x, 0);
    EXPECT_EQ(gMap->GetTile(0, 2, 0)->siteCode, DataBuilder::kFixtureLandValue);
    EXPECT_EQ(gMap->GetRoadSide(DataBuilder::kFixtureRoadlessLot.x, DataBuilder::kFixtureRoadlessLot.y), kDirNone);
    EXPECT_EQ(gMap->GetTile(5, 0, 0)->siteCode, DataBuilder::kFixtureLandValue);
    EXPECT_NE(gMap->GetCell(DataBuilder::kFixtureBank.x, DataBuilder::kFixtureBank.y)->sprite, nullptr);
    EXPECT_EQ(gMap->GetCell(DataBuilder::kFixtureBankWithoutSprite.x, DataBuilder::kFixtureBankWithoutSprite.y)->sprite,
              nullptr);
    EXPECT_EQ(gMap->GetTile(9, 2, 0)->cellClass, CELLCLASS_BANK);
    EXPECT_EQ(gMap->GetTile(11, 2, 0)->cellClass, CELLCLASS_BANK);
    EXPECT_EQ(gMap->GetTile(7, 4, 0)->cellClass, CELLCLASS_LANDMARK);
    MAPAREA area{};
    gMap->GetArea(1, &area);
    EXPECT_TRUE(area.x0 <= 7 && 7 <= area.x1 && area.y0 <= 3 && 3 <= area.y1);
    EXPECT_FALSE(area.x0 <= 3 && 3 <= area.x1);  // the lots' road lies outside it
}

INSTANTIATE_TEST_SUITE_P(Rgb565, LotFixtureBoardTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
