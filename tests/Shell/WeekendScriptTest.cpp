// The weekend and the ending as a player sees them, from the script
// tests/Shell/scripts/weekend.txt over the near-end save: the date picture
// shown is the date scene of its entry, the progress file keeps that
// picture and the ending of heroine 2 (not the fourth heroine), and the
// ending plays through its credits to the logo; then the album on heroine
// 2 shows that picture, its viewer prints it on a file printer, and the
// slide show plays its twelve pages back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataBuilder/AlbumContent.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SaveFiles.h"
#include "Map/Map.h"
#include "Players/Player.h"
#include "GameSupport/DataPacks.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/Printer.h"
#include "Shell/AlbumPrint.h"
#include "Shell/AlbumScreen.h"
#include "Shell/Bmp.h"
#include "Shell/BoardScreen.h"
#include "Shell/DatePicture.h"
#include "Shell/Ending.h"
#include "Shell/ProgressFile.h"
#include "Shell/SaveFormat.h"
#include "Shell/SaveSlots.h"
#include "Shell/SlideShow.h"
#include "Support/CommandMenuShown.h"
#include "Support/FramePixels.h"
#include "Support/PngRead.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace WeekendScriptTest {

using TestSupport::FrameColour;

constexpr int64_t kWallSeconds = 1'700'000'001;
constexpr uint64_t kPressesFrom = 700;
constexpr uint64_t kPressEvery = 25;
// The last press takes the logo to the title; the script goes on from there.
constexpr uint64_t kPressesUntil = 5190;
constexpr uint64_t kTicks = 7740;
constexpr uint32_t kThumbnailPlaceholder = 81;
// The file printer's page: A4 at 300 pixels per inch, the picture 3 x 2.4
// inches at its top left.
constexpr int kPageWidth = 2480, kPageHeight = 3508, kPictureWidth = 900, kPictureHeight = 720;

// The page's points checked: a grid over the picture, its corners included.
std::vector<std::pair<int, int>> WeekendPagePoints()
{
    std::vector<std::pair<int, int>> points{{kPictureWidth - 1, kPictureHeight - 1}};
    for (int y = 0; y < kPictureHeight; y += 13)
        for (int x = 0; x < kPictureWidth; x += 11)
            points.emplace_back(x, y);
    return points;
}

using TestSupport::ShownFramePixel;

// An RGB triple of a page as one number.
uint32_t WeekendPageRgb(const std::vector<uint8_t>& rgb, int x, int y)
{
    const uint8_t* p = rgb.data() + 3 * (static_cast<size_t>(y) * kPageWidth + static_cast<size_t>(x));
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

TEST(WeekendScript, TheDatePictureTheEndingTheAlbumItsPrintAndTheSlideShow)
{
#if defined(__SANITIZE_ADDRESS__)
    // Some 35,000 frames: over 40 s there. The screens' own tests run in
    // that build; this one only in the normal build.
    GTEST_SKIP() << "the whole weekend and ending runs in the normal build";
#endif
    TestSupport::TempFolders folders;
    TestSupport::WriteTownData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetWallSeconds(kWallSeconds);
    const auto pageFile = folders.Root() / "page.png";
    backend.SetPrinter(Platform::CreateFilePrinter(pageFile));
    const auto frames = folders.Root() / "frames";
    backend.FrameStore().SetFrameFolder(frames, 0);
    std::string error;
    ASSERT_TRUE(backend.GetFiles().ReplaceUser(SaveFileName(1), EncodeSaveFile(DataBuilder::NearEndSave()), error))
        << error;
    std::string script = TestSupport::ReadScriptFile(std::string(TVO_SHELL_SCRIPTS) + "/weekend.txt");
    ASSERT_FALSE(script.empty());
    for (uint64_t t = kPressesFrom; t < kPressesUntil; t += kPressEvery)
        script += std::to_string(t) + " keydown 0xD3\n" + std::to_string(t + 3) + " keyup 0xD3\n";

    // What the frames showed: the date picture's frame, the ending's stages.
    int32_t picture = -1;
    std::vector<uint16_t> dateFrame;
    bool ended = false, credits = false;
    int32_t winner = -2, human = -1;
    uint64_t endedAt = 0;
    // The album's thumbnails on heroine 2, the print version's pixels where
    // the page is checked, the slide show's pages as they came.
    std::vector<uint32_t> thumbnails;
    int bmpWidth = 0, bmpHeight = 0;
    std::vector<uint32_t> bmpPixels;
    // From the show's first page: what a show before this run left in the
    // process is not this run's.
    std::vector<int32_t> pages;
    // Where the viewer's help line stood (it stands over the photo a while).
    int lineLeft = 640, lineTop = 480, lineRight = 0, lineBottom = 0;
    // Seat 0's command menu: the frames that show it at his own turn, and
    // those that show it in another's turn or on the weekend.
    int menuAtHisTurn = 0, menuElsewhere = 0, contestFrames = 0;
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t number) {
        if (gMap != nullptr && gPlayers[0] != nullptr && gEndingPending == 0) {
            const bool shown = TestSupport::CommandMenuShown(frame, 0);
            if (gCurrentPlayer == gPlayers[0])
                menuAtHisTurn += shown ? 1 : 0;
            else
                menuElsewhere += shown ? 1 : 0;
            contestFrames += gCurrentPlayer == nullptr && gPortraits[0] != nullptr && gPortraits[0]->IsShown() ? 1 : 0;
        }
        if (picture < 0 && GetLastDate().picture >= 0) {
            picture = GetLastDate().picture;
            dateFrame = frame;
        }
        if (gEndingPending != 0) {
            winner = gEndingWinner;
            human = gEndingHumanWin;
            credits = credits || (GetEndingState().stage == 3 && GetEndingState().subStep >= 2);
        } else if (winner != -2 && gMap == nullptr && !ended) {
            ended = true;
            endedAt = number;
        }
        if (thumbnails.empty() && gAlbum.heroine == 2 && GetAlbumThumbnailEntry(0) != UINT32_MAX)
            for (int32_t i = 0; i < kAlbumThumbnails; ++i)
                thumbnails.push_back(GetAlbumThumbnailEntry(i));
        if (bmpPixels.empty() && picture >= 0 && GetPhotoViewEntry() >= 0 && gInterjPack != nullptr) {
            const BMPOBJ bmp(gInterjPack, static_cast<int32_t>(kPrintVersionFirst) + 40 + picture);
            bmpWidth = bmp.GetWidth();
            bmpHeight = bmp.GetHeight();
            for (auto [x, y] : WeekendPagePoints()) {
                uint8_t c[3] = {};
                if (!bmp.IsEmpty())
                    bmp.GetPixel(x * bmpWidth / kPictureWidth, y * bmpHeight / kPictureHeight, c);
                bmpPixels.push_back(uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]);
            }
        }
        if (const IMAGE* line = GetViewerLinePicture()) {
            lineLeft = std::min<int>(lineLeft, line->x);
            lineTop = std::min<int>(lineTop, line->y);
            lineRight = std::max(lineRight, line->x + line->width);
            lineBottom = std::max(lineBottom, line->y + line->height);
        }
        if (pages.empty() ? GetSlideShowPage() == 0 : GetSlideShowPage() != pages.back())
            pages.push_back(GetSlideShowPage());
    });
    TestSupport::RunScript(backend, script, kTicks);
    EXPECT_TRUE(backend.Messages().empty());
    ASSERT_GE(picture, 0) << "no date picture";
    EXPECT_LE(picture, 3);  // a March date: spring
    // Where no portrait or window lies, the frame is the scene.
    const DataBuilder::Painter scene = DataBuilder::DateScene(2, picture);
    for (auto [x, y] : {std::pair{20, 20}, {320, 12}, {620, 60}, {300, 200}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(ShownFramePixel(dateFrame, x, y), FrameColour(scene.At(x, y)));
    }
    std::vector<uint8_t> progress;
    ASSERT_TRUE(DataBuilder::ReadBytes(folders.Root() / "user" / kProgressFileName, progress, error)) << error;
    ASSERT_EQ(progress.size(), static_cast<size_t>(kProgressBytes));
    EXPECT_EQ(progress[static_cast<size_t>(40 + picture)], 1);
    EXPECT_EQ(progress[83], 1);
    EXPECT_EQ(progress[80], 0);
    EXPECT_EQ(winner, 0);
    EXPECT_EQ(human, 1);
    EXPECT_TRUE(credits);
    EXPECT_TRUE(ended) << "the ending did not reach the logo";
    EXPECT_GT(menuAtHisTurn, 0);
    EXPECT_GT(contestFrames, 0) << "seat 0's portrait was not shown on the weekend";
    EXPECT_EQ(menuElsewhere, 0) << "seat 0's menu showed out of his turn";
    RecordProperty("logoFrame", static_cast<int>(endedAt));

    // The album on heroine 2: her picture seen in place, the others not yet.
    ASSERT_LE(picture, 3);
    std::vector<uint32_t> wantThumbnails(kAlbumThumbnails, kThumbnailPlaceholder);
    wantThumbnails[static_cast<size_t>(picture)] = static_cast<uint32_t>(40 + picture);
    EXPECT_EQ(thumbnails, wantThumbnails);
    TestSupport::NamedFrames shown(frames);
    // The third place (222, 306) shows the thumbnail, away from its number.
    const DataBuilder::Painter thumbnail = DataBuilder::Resampled(scene, 139, 106);
    for (auto [x, y] : {std::pair{60, 40}, {100, 50}, {30, 70}, {120, 95}}) {
        SCOPED_TRACE("thumbnail " + std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(shown.At("heroine2", 222 + x, 306 + y), FrameColour(thumbnail.At(x, y)));
    }
    // The viewer shows the picture whole, before and after printing, but
    // for its help line at the top.
    EXPECT_EQ(GetPhotoViewEntry(), 40 + picture);
    EXPECT_LT(lineLeft, lineRight) << "the viewer's line never showed";
    EXPECT_LE(lineBottom, 40);
    for (const char* name : {"viewer", "viewer2"})
        for (int y = 1; y < 480; y += 7)
            for (int x = 2; x < 640; x += 9) {
                if (x >= lineLeft && x < lineRight && y >= lineTop && y < lineBottom)
                    continue;
                if (shown.At(name, x, y) != FrameColour(scene.At(x, y)))
                    ADD_FAILURE() << name << " " << x << ", " << y;
            }
    // Yes, yes: one page, the print version at its top left, white elsewhere.
    EXPECT_EQ(GetPhotoViewPrints(), 1);
    int w = 0, h = 0;
    const std::vector<uint8_t> page = TestSupport::ReadPngRgb(pageFile, w, h);
    ASSERT_EQ(w, kPageWidth);
    ASSERT_EQ(h, kPageHeight);
    const std::vector<std::pair<int, int>> points = WeekendPagePoints();
    ASSERT_EQ(bmpPixels.size(), points.size());
    EXPECT_GT(bmpWidth, 0);
    EXPECT_GT(bmpHeight, 0);
    for (size_t i = 0; i < bmpPixels.size(); ++i) {
        const auto [x, y] = points[i];
        if (WeekendPageRgb(page, x, y) != bmpPixels[i])
            ADD_FAILURE() << "page " << x << ", " << y;
    }
    int inkedOutside = 0;
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = y < kPictureHeight ? kPictureWidth : 0; x < kPageWidth; ++x)
            inkedOutside += WeekendPageRgb(page, x, y) != 0xFFFFFF ? 1 : 0;
    EXPECT_EQ(inkedOutside, 0);
    // The slide show: each page after the one before, then the title again.
    std::vector<int32_t> wantPages;
    for (int32_t p = 0; p <= kSlideShowPages; ++p)
        wantPages.push_back(p);
    EXPECT_EQ(pages, wantPages);
    EXPECT_NE(shown.Area("show1", 200, 160, 380, 120), shown.Area("show9", 200, 160, 380, 120));
    for (auto [x, y] : {std::pair{560, 300}, {400, 420}, {320, 280}})
        EXPECT_EQ(shown.At("title3", x, y), shown.At("title2", x, y)) << x << ", " << y;
}

} // namespace WeekendScriptTest
