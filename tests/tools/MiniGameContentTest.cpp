// The mini-games' part of the default data set: every entry the games read
// is there and of the form they read, the sequences long enough, the
// faces all different, the sounds each of a length of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "DataBuilder/CharacterContent.h"
#include "DataBuilder/MiniGameContent.h"
#include "DataBuilder/PackContent.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/WaveImage.h"
#include "MiniGames/CatchGame.h"
#include "MiniGames/MemoryGame.h"
#include "MiniGames/RaceGame.h"
#include "MiniGames/ShootGame.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/BuiltOnce.h"
#include "Support/ColourContrast.h"
#include "Support/TempFolders.h"

namespace MiniGameContentTest {

bool WriteContentPacks(const std::filesystem::path& data, std::string& error)
{
    return DataBuilder::WriteMiniGamePacks(data, error) &&
           DataBuilder::WriteBytes(data / "mapper1.idx", DataBuilder::BuildAlphaTable(true), error) &&
           DataBuilder::WriteBytes(data / "mapper2.idx", DataBuilder::BuildAlphaTable(false), error);
}

class MiniGameContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(TestSupport::WriteBuiltOnce("minigame-content", folders.Root() / "data", WriteContentPacks, error))
            << error;
        gPlatform = &backend;
        ASSERT_EQ(InitPixelFormat(0), 1);
        for (int k = 0; k < 5; ++k) {
            static const char* const names[] = {"MiniGame.GRP", "MGame00.GRP", "MGame01.GRP", "MGame02.GRP",
                                                "MGame03.GRP"};
            ASSERT_EQ(packs[k].Open(names[k], 4194304, 0), 1) << names[k];
        }
    }
    void TearDown() override
    {
        FreePixelFormat();
        FreeColourMixTable();
        gPlatform = nullptr;
    }
    // The frame count of sequence n (0 when it is none).
    static uint32_t Frames(ARCHIVEOBJ& pack, int32_t n)
    {
        SPRITEOBJ sprite(&pack, &pack, n, nullptr, SPRITE_NOIMAGES);
        return sprite.GetFrameCount();
    }
    // The image ids sequence n shows, in its list's order.
    static std::vector<uint32_t> Images(ARCHIVEOBJ& pack, int32_t n)
    {
        std::vector<uint32_t> ids;
        auto* entry = static_cast<uint8_t*>(pack.GetEntry(n));
        if (entry == nullptr)
            return ids;
        const auto word = [entry](size_t at) {
            return static_cast<uint32_t>(entry[at] | entry[at + 1] << 8 | entry[at + 2] << 16 | entry[at + 3] << 24);
        };
        for (uint32_t i = 0; i < word(16); ++i)
            ids.push_back(word(20 + 4 * i));
        MemFree(entry);
        return ids;
    }
    struct Picture {
        IMAGE* image = nullptr;
        ~Picture() { FreeImage(image); }
    };
    static std::unique_ptr<Picture> Load(ARCHIVEOBJ& pack, uint32_t n)
    {
        auto p = std::make_unique<Picture>();
        p->image = LoadImage(&pack, n);
        return p;
    }
    static std::vector<uint16_t> Pixels(IMAGE* image)
    {
        std::vector<uint16_t> out;
        IMAGE* view = LockImage(image);
        if (view == nullptr)
            return out;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x)
                out.push_back(static_cast<const uint16_t*>(view->surface)[static_cast<size_t>(y) * view->width + x]);
        UnlockImage(image);
        MemFree(view);
        return out;
    }
    void ExpectPictures(int k, uint32_t first, uint32_t last)
    {
        for (uint32_t n = first; n <= last; ++n)
            EXPECT_NE(Load(packs[k], n)->image, nullptr) << k << ": " << n;
    }

    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    ARCHIVEOBJ packs[5];
};

TEST_F(MiniGameContent, TheFramePackHoldsEveryEntryAtItsNumber)
{
    ARCHIVEOBJ& frame = packs[0];
    for (int32_t banner : {kMgStartBanner, kMgFinishBanner, kMgTimeUpBanner})
        EXPECT_GE(Frames(frame, banner), 8u) << banner;
    // Three different banner pictures.
    EXPECT_EQ((std::set<uint32_t>{Images(frame, 5)[0], Images(frame, 6)[0], Images(frame, 7)[0]}).size(), 3u);
    ExpectPictures(0, kMgDigits, kMgCatchFrames + 8);
    // The bottom panel kept as loaded for its half blend.
    IMAGE* panel = LoadImage(&frame, kMgBottomPanel | kKeepAsLoaded);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->kind, IMAGE_RLE_KEPT);
    FreeImage(panel);
    // The lanes' transition: nine frames covering more and more of the screen.
    size_t covered = 0;
    for (uint32_t k = 0; k < 9; ++k) {
        auto p = Load(frame, kMgCatchFrames + k);
        ASSERT_EQ(p->image->width, 640);
        const std::vector<uint16_t> pixels = Pixels(p->image);
        const size_t inked = pixels.size() - static_cast<size_t>(std::count(pixels.begin(), pixels.end(), gColorKey));
        EXPECT_GT(inked, covered) << k;
        covered = inked;
    }
    EXPECT_EQ(covered, 640u * 480u);
}

// A seat's panel shows the box of its count only in the last frame, the
// one in which the count is drawn into it: a seat still to get ready shows
// no empty box.
TEST_F(MiniGameContent, ASeatsCountBoxComesWithItsReadyFrame)
{
    const uint16_t rim = FileToNative(DataBuilder::MiniGameArt::kGold);
    for (uint32_t s = 0; s < 4; ++s)
        for (uint32_t f = 0; f < kMgSeatFrameCount; ++f) {
            auto p = Load(packs[0], kMgSeatFrames + kMgSeatFrameCount * s + f);
            ASSERT_NE(p->image, nullptr);
            const std::vector<uint16_t> pixels = Pixels(p->image);
            // The box under the count's digits: x 16-67, y 62-81.
            int rimPixels = 0;
            for (int y = 62; y < 82 && y < p->image->height; ++y)
                for (int x = 16; x < 68; ++x)
                    rimPixels += pixels[static_cast<size_t>(y * p->image->width + x)] == rim ? 1 : 0;
            EXPECT_EQ(rimPixels > 0, f == kMgSeatFrameCount - 1) << s << " " << f;
        }
}

// The results' rows where they come to rest: an even row's name tag ends at
// x 184 and its plate is drawn from 200 + 26; an odd row's plate is drawn
// from 168 + 26 and its tag stands at 184 plus the plate's width. Each tag
// stands clear of the bar its plate draws.
TEST_F(MiniGameContent, TheResultsNameTagsStandClearOfThePlates)
{
    for (uint32_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        auto plate = Load(packs[0], kMgResultPlates + s);
        auto tag = Load(packs[0], kMgResultTags + s);
        ASSERT_NE(plate->image, nullptr);
        ASSERT_NE(tag->image, nullptr);
        const std::vector<uint16_t> pixels = Pixels(plate->image);
        int first = plate->image->width, last = -1;
        for (int y = 0; y < plate->image->height; ++y)
            for (int x = 0; x < plate->image->width; ++x)
                if (pixels[static_cast<size_t>(y * plate->image->width + x)] != gColorKey) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_GE(last, first);
        // An even row: the tag's right edge before the bar's left end.
        EXPECT_LT(184, 200 + 26 + first);
        // An odd row: the bar's right end before the tag, with a gap.
        EXPECT_LT(168 + 26 + last + 1, 184 + plate->image->width) << "the tag covers the bar's end";
        EXPECT_LE(184 + plate->image->width + tag->image->width, 640);
    }
}

// The first and last rows and columns a picture inks.
struct InkBox {
    int top = 0, bottom = -1, left = 0, right = -1;
};
InkBox InkOf(const std::vector<uint16_t>& pixels, int width, uint16_t ink)
{
    InkBox box{static_cast<int>(pixels.size()), -1, width, -1};
    for (size_t i = 0; i < pixels.size(); ++i)
        if (ink == gColorKey ? pixels[i] != gColorKey : pixels[i] == ink) {
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            box = {std::min(box.top, y), std::max(box.bottom, y), std::min(box.left, x), std::max(box.right, x)};
        }
    return box;
}

// The digits the frame draws stand inside what they are drawn on: a
// results row's six score digits (3 rows above its plate, the plate 26 px
// right of where the row's score box is drawn 8 px left of the box, the
// digits 8 px right of the box) within the plate, below its top edge; a
// seat's two count digits (60 rows below its ready panel's top, 22 - seat
// px right of its left edge) within the gold box of that panel.
TEST_F(MiniGameContent, TheFramesDigitsStandInsideTheirPlatesAndBoxes)
{
    auto box = Load(packs[0], kMgScoreBox);
    ASSERT_NE(box->image, nullptr);
    for (uint32_t d = 0; d < 10; ++d) {
        SCOPED_TRACE(d);
        auto digit = Load(packs[0], kMgDigits + d);
        ASSERT_NE(digit->image, nullptr);
        const InkBox glyph = InkOf(Pixels(digit->image), digit->image->width, gColorKey);
        ASSERT_GE(glyph.bottom, glyph.top);
        for (uint32_t s = 0; s < 4; ++s) {
            SCOPED_TRACE(s);
            auto plate = Load(packs[0], kMgResultPlates + s);
            ASSERT_NE(plate->image, nullptr);
            const InkBox bar = InkOf(Pixels(plate->image), plate->image->width, gColorKey);
            // In the plate's coordinates.
            const int top = glyph.top - 3, bottom = glyph.bottom - 3;
            const int first = box->image->width - 10 + glyph.left, last = first + 5 * 22 + glyph.right - glyph.left;
            EXPECT_GT(top, bar.top) << "the digits stand above the plate's top edge";
            EXPECT_LT(bottom, bar.bottom);
            EXPECT_GT(first, bar.left);
            EXPECT_LT(last, bar.right);

            auto panel = Load(packs[0], kMgSeatFrames + kMgSeatFrameCount * s + kMgSeatFrameCount - 1);
            ASSERT_NE(panel->image, nullptr);
            const InkBox rim = InkOf(Pixels(panel->image), panel->image->width,
                                     FileToNative(DataBuilder::MiniGameArt::kGold));
            ASSERT_GE(rim.bottom, rim.top);
            EXPECT_GT(60 + glyph.top, rim.top);
            EXPECT_LT(60 + glyph.bottom, rim.bottom);
            const int x = 22 - static_cast<int>(s);
            EXPECT_GT(x + glyph.left, rim.left);
            EXPECT_LT(x + 22 + glyph.right, rim.right);
        }
    }
}

// The shooting gallery's line of what to do reads plainly: each letter's
// edge meets a ground of good contrast (the sky alone is too light).
TEST_F(MiniGameContent, TheGallerysInstructionsReadOnTheirGround)
{
    auto picture = Load(packs[1], kShootBackground);
    ASSERT_NE(picture->image, nullptr);
    const std::vector<uint16_t> pixels = Pixels(picture->image);
    const uint16_t ink = FileToNative(DataBuilder::MiniGameArt::kInstructionInk);
    int edges = 0;
    double least = 21;
    for (int y = 1; y < 479; ++y)
        for (int x = 1; x < 639; ++x) {
            if (pixels[static_cast<size_t>(y * 640 + x)] != ink)
                continue;
            for (int d : {-1, 1, -640, 640}) {
                const uint16_t next = pixels[static_cast<size_t>(y * 640 + x + d)];
                if (next == ink)
                    continue;
                ++edges;
                least = std::min(least, TestSupport::ContrastRatio(TestSupport::NativeRgb(ink),
                                                                   TestSupport::NativeRgb(next)));
            }
        }
    EXPECT_GT(edges, 100);
    EXPECT_GE(least, 4.5);
}

TEST_F(MiniGameContent, TheShootingGalleryFiresAtItsFifteenthFrame)
{
    ARCHIVEOBJ& shoot = packs[1];
    auto background = Load(shoot, kShootBackground);
    ASSERT_NE(background->image, nullptr);
    EXPECT_EQ(background->image->width, 640);
    EXPECT_EQ(background->image->height, 480);
    for (int s = 0; s < 4; ++s) {
        EXPECT_GE(Frames(shoot, kShooterSequences + 4 * s), 16u) << s;
        for (int k = 1; k < 4; ++k)
            EXPECT_GT(Frames(shoot, kShooterSequences + 4 * s + k), 0u) << s << " " << k;
    }
    // The targets, their hits and pop-ups, and the shot (190) among them.
    for (int32_t n = 176; n <= 199; ++n)
        EXPECT_GT(Frames(shoot, n), 0u) << n;
}

TEST_F(MiniGameContent, TheLanesTellGoodRowsFromBad)
{
    ARCHIVEOBJ& lanes = packs[2];
    ExpectPictures(2, 0, 32);
    ExpectPictures(2, kCatchDigits, kCatchDigits + 9);
    EXPECT_GT(Frames(lanes, kCatchSequence), 0u);
    const auto greenness = [&](uint32_t n) {
        auto p = Load(lanes, n);
        int64_t green = 0, red = 0;
        for (uint16_t v : Pixels(p->image))
            if (v != gColorKey) {
                red += gIsRgb555 != 0 ? (v >> 10) & 31 : (v >> 11) & 31;
                green += gIsRgb555 != 0 ? (v >> 5) & 31 : (v >> 6) & 31;
            }
        return green - red;
    };
    auto first = Load(lanes, kCatchGoodRows);
    for (uint32_t n = kCatchGoodRows; n < kCatchGoodRows + kCatchGoodPictures; ++n) {
        EXPECT_GT(greenness(n), 0) << n;
        EXPECT_EQ(Load(lanes, n)->image->height, first->image->height);
    }
    for (uint32_t n = kCatchBadRows; n < kCatchBadRows + kCatchBadPictures; ++n)
        EXPECT_LT(greenness(n), 0) << n;
    // A row in the catch window stands clear of the bottom panel (y 345).
    EXPECT_LE(276 + first->image->height, 345);
    // The background says what to do, as every game's does, across the
    // screen but outside the lanes' rows, which pass every height of a lane
    // (a row stands at x = seat x 150 + 54).
    auto background = Load(lanes, kCatchBackground);
    ASSERT_NE(background->image, nullptr);
    const std::vector<uint16_t> pixels = Pixels(background->image);
    const uint16_t ink = FileToNative(DataBuilder::MiniGameArt::kInstructionInk);
    int left = 640, right = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (pixels[static_cast<size_t>(y * 640 + x)] == ink) {
                for (int s = 0; s < 4; ++s)
                    EXPECT_FALSE(x >= 54 + 150 * s && x < 54 + 150 * s + first->image->width) << x << "," << y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LT(left, 160);
    EXPECT_GT(right, 480);
}

TEST_F(MiniGameContent, TheRaceCourseIsWhiteWhereTheFinishShows)
{
    ARCHIVEOBJ& race = packs[3];
    for (int k = 0; k < kRaceSections; ++k) {
        auto p = Load(race, kRaceCourse + k);
        ASSERT_NE(p->image, nullptr);
        EXPECT_EQ(p->image->height, kRaceSectionHeight);
        EXPECT_GE(p->image->width, 640);
        const std::vector<uint16_t> pixels = Pixels(p->image);
        const auto white = [&](int row) {
            return std::all_of(pixels.begin() + row * p->image->width, pixels.begin() + (row + 1) * p->image->width,
                               [](uint16_t v) { return v == gColorKey; });
        };
        EXPECT_EQ(white(0), k == kRaceSections - 1) << k;
        EXPECT_FALSE(white(479)) << k;
    }
    ExpectPictures(3, kRaceLaneOverlay, kRaceMarkers + 3);
    for (int32_t n = kRaceGreetLeft; n < kRaceFinishSprites + 3 + 4; ++n)
        EXPECT_GT(Frames(race, n), 0u) << n;
    // Each heroine's standing, walking and greeting both ways differ, and
    // from the other heroines'.
    std::set<std::vector<uint16_t>> looks;
    for (int h = 0; h < 4; ++h)
        for (int32_t n : {kRaceStandLeft, kRaceWalkLeft, kRaceGreetLeft, kRaceStandRight, kRaceWalkRight,
                          kRaceGreetRight})
            looks.insert(Pixels(Load(race, Images(race, n + h).back())->image));
    EXPECT_EQ(looks.size(), 24u);
}

TEST_F(MiniGameContent, TwentyNineFacesTurnUpFromTheBack)
{
    ARCHIVEOBJ& cards = packs[4];
    std::set<std::vector<uint16_t>> faces;
    for (uint32_t n = kMemoryFirstFace; n < kMemoryFirstFace + kMemoryFaces; ++n) {
        auto p = Load(cards, n);
        ASSERT_NE(p->image, nullptr);
        EXPECT_EQ(p->image->width, 45);
        EXPECT_EQ(p->image->height, 61);
        faces.insert(Pixels(p->image));
        const std::vector<uint32_t> turning = Images(cards, static_cast<int32_t>(n) + kMemoryFaceSequences);
        ASSERT_GE(turning.size(), 2u) << n;
        // From the back, ending on the face.
        EXPECT_EQ(Pixels(Load(cards, turning.front())->image), Pixels(Load(cards, kMemoryCardBack)->image));
        EXPECT_EQ(Pixels(Load(cards, turning.back())->image), Pixels(p->image));
    }
    EXPECT_EQ(faces.size(), static_cast<size_t>(kMemoryFaces));
    for (int32_t s = 0; s < 4; ++s)
        EXPECT_GT(Frames(cards, kMemoryCursors + s), 0u);
    EXPECT_GT(Frames(cards, kMemoryMiss), 0u);
    ExpectPictures(4, 0, 0);
}

// Each seat's name over its tray on the card table is light ink on a dark
// tab of the seat's colour, plainly read on any seat's colour.
TEST_F(MiniGameContent, TheTraysNamesReadOnTheirTabs)
{
    auto table = Load(packs[4], kMemoryBackground);
    ASSERT_NE(table->image, nullptr);
    ASSERT_EQ(table->image->width, 640);
    const std::vector<uint16_t> pixels = Pixels(table->image);
    const uint16_t paper = FileToNative(DataBuilder::MiniGameArt::kPaper);
    constexpr int kTrayX[4] = {27, 180, 328, 478};
    for (int s = 0; s < 4; ++s) {
        // The name stands above the tray's top (y 274), at its left end.
        int ink = 0;
        std::map<uint16_t, int> ground;
        for (int y = 256; y < 274; ++y)
            for (int x = kTrayX[s] - 4; x < kTrayX[s] + 22; ++x) {
                const uint16_t v = pixels[static_cast<size_t>(y * 640 + x)];
                v == paper ? ++ink : ++ground[v];
            }
        EXPECT_GT(ink, 20) << s;
        ASSERT_FALSE(ground.empty());
        const auto most = std::max_element(ground.begin(), ground.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_GE(TestSupport::ContrastRatio(TestSupport::NativeRgb(paper), TestSupport::NativeRgb(most->first)), 4.5)
            << s;
    }
}

// The bytes of samples a RIFF/WAVE image holds.
size_t SampleBytes(const std::vector<uint8_t>& image)
{
    WaveImageView wave;
    EXPECT_EQ(ParseWaveImage(image, wave), WaveImageKind::Wave);
    return wave.samples.size();
}

TEST(MiniGameSounds, EachHasALengthOfItsOwn)
{
    const std::set<int32_t> own = {79, 102, 103, 104, 106, 107, 108, 110, 111, 112, 113};
    std::multiset<size_t> lengths;
    for (int32_t n = 1; n < DataBuilder::kDefaultSoundCount; ++n) {
        EXPECT_EQ(DataBuilder::MiniGameSound(n).has_value(), own.count(n) == 1) << n;
        lengths.insert(SampleBytes(DataBuilder::DefaultSound(n)));
    }
    for (int32_t character = 0; character < 5; ++character)
        for (int32_t set = 0; set < 2; ++set)
            for (int32_t clip = 0; clip < DataBuilder::kDefaultVoiceClips[set]; clip += 7)
                lengths.insert(SampleBytes(DataBuilder::DefaultVoiceClip(character, set, clip)));
    for (int32_t n : own)
        EXPECT_EQ(lengths.count(SampleBytes(DataBuilder::DefaultSound(n))), 1u) << n;
}

TEST(MiniGameSounds, TheTracksOfTheGamesAndShopsDiffer)
{
    std::set<std::vector<int16_t>> tunes;
    for (int32_t track : {7, 9, 11, 14, 15, 16, 22})
        tunes.insert(DataBuilder::DefaultTrackSamples(track, 22050));
    EXPECT_EQ(tunes.size(), 7u);
}

} // namespace MiniGameContentTest
