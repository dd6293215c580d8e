// The album and the photo viewer driven frame by frame: the heroine count,
// the pages, the thumbnails and their placeholder, the picture code the
// viewer gets, the viewer coming back to the same page, buttons held into
// either screen, P in the viewer, and the viewer's and the print's lines.
#include <gtest/gtest.h>

#include "GameSupport/Archive.h"
#include "GameSupport/CdAudio.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Timer.h"
#include "Panels/Buttons.h"
#include "Shell/AlbumFixture.h"
#include "Support/HelpLines.h"

namespace AlbumTestFile {

using TestSupport::AlbumFixture;

constexpr uint8_t kP = 0x19;

class AlbumTest : public AlbumFixture {
protected:
    // Directions pressed one after another, then button 1.
    void Choose(std::initializer_list<uint32_t> moves)
    {
        for (uint32_t d : moves)
            Press(d);
        Press(0, BUTTON_1);
    }
    // From button 0 to heroine h's button.
    void ChooseHeroine(int h)
    {
        ASSERT_EQ(GetAlbumSelected(), 0);
        for (int i = 0; i < h; ++i)
            Press(PAD_DOWN);
        Press(0, BUTTON_1);
    }
    // The thumbnail inside the highlight frame's three pixels.
    bool ShowsThumbnail(int place, uint32_t entry)
    {
        constexpr int kAt[4][2] = {{222, 131}, {364, 67}, {222, 306}, {364, 242}};
        return ShowsPicturePart(gCanvas, gInterjPack, entry, kAt[place][0], kAt[place][1], 3, 3, 133, 100);
    }
};

TEST_F(AlbumTest, TheViewerGetsTheCodeOfTheChosenThumbnailAndShowsItsPicture)
{
    WriteProgress({53});
    Enter(STATE_ALBUM);
    ChooseHeroine(2);
    EXPECT_EQ(gAlbum.heroine, 2);
    // Down from heroine 2 skips the two disabled buttons to previous.
    Press(PAD_DOWN);
    EXPECT_EQ(GetAlbumSelected(), kAlbumPreviousButton);
    Press(PAD_DOWN);
    for (int i = 0; i < 3; ++i)
        Press(0, BUTTON_1);
    EXPECT_EQ(gAlbum.page, 3);
    EXPECT_TRUE(ShowsThumbnail(1, 53));
    EXPECT_TRUE(ShowsThumbnail(0, 81));
    Press(PAD_RIGHT);
    Press(PAD_UP);
    Press(PAD_RIGHT);
    EXPECT_EQ(GetAlbumSelected(), kAlbumFirstThumbnail + 1);
    SoundsPlayed();
    Frame(0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_PHOTOVIEW);
    EXPECT_EQ(machine.ParamWord(), 213u);
    EXPECT_EQ(GetPhotoViewEntry(), 53);
    EXPECT_TRUE(ShowsPicture(gCanvas, gPicturePack, 53, 0, 0));
    int32_t h = 0, n = 0;
    SplitPictureCode(213, &h, &n);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(n, 13);
}

TEST_F(AlbumTest, SeenPicturesShowTheirThumbnailsAndTheOthersThePlaceholder)
{
    WriteProgress({40, 42, 43});
    Enter(STATE_ALBUM);
    ChooseHeroine(2);
    Frames(20);
    EXPECT_TRUE(ShowsThumbnail(0, 40));
    EXPECT_TRUE(ShowsThumbnail(1, 81));
    EXPECT_TRUE(ShowsThumbnail(2, 42));
    EXPECT_TRUE(ShowsThumbnail(3, 43));
    EXPECT_EQ(GetAlbumThumbnailEntry(1), 81u);
    // The buttons at their places: next below previous, heroine 3 not drawn.
    EXPECT_TRUE(ShowsPicture(gCanvas, gInterjPack, 171 + 2 * kAlbumPreviousButton, 573, 359));
    EXPECT_TRUE(ShowsPicture(gCanvas, gInterjPack, 171 + 2 * kAlbumNextButton, 573, 398));
    EXPECT_FALSE(ShowsPicture(gCanvas, gInterjPack, 171 + 2 * 3, 573, 216));
    // A placeholder chosen clicks and stays.
    Press(PAD_LEFT);
    ASSERT_EQ(GetAlbumSelected(), kAlbumFirstThumbnail + 1);
    SoundsPlayed();
    Press(0, BUTTON_1);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int>{0, 122}));
    EXPECT_EQ(Current(), STATE_ALBUM);
}

struct PageCase {
    const char* name;
    int32_t button;
    int presses;
    int32_t page;
};

TEST_F(AlbumTest, PagesWrapBothWays)
{
    for (const PageCase& c : {PageCase{"Previous", kAlbumPreviousButton, 1, 4},
                              PageCase{"NextFive", kAlbumNextButton, 5, 0}, PageCase{"Next", kAlbumNextButton, 1, 1},
                              PageCase{"PreviousSix", kAlbumPreviousButton, 6, 4}}) {
        SCOPED_TRACE(c.name);
        Enter(STATE_ALBUM);
        Press(PAD_UP);  // 0 to back
        Press(PAD_UP);  // back to next
        if (c.button == kAlbumPreviousButton)
            Press(PAD_UP);
        ASSERT_EQ(GetAlbumSelected(), c.button);
        SoundsPlayed();
        Press(0, BUTTON_1);
        EXPECT_EQ(SoundsPlayed(), (std::vector<int>{0, 126}));
        for (int i = 1; i < c.presses; ++i)
            Press(0, BUTTON_1);
        EXPECT_EQ(gAlbum.page, c.page);
        machine.Stop();
    }
}

enum class ProgressKind { Missing, Whole, Short, Unreadable };

struct CountCase {
    const char* name;
    ProgressKind file;
    int32_t unlocked;
    int32_t count;
};

TEST_F(AlbumTest, TheFourthHeroineNeedsTheUnlockAndAProgressFile)
{
    for (const CountCase& c : {CountCase{"NoFile", ProgressKind::Missing, 1, 3},
                               CountCase{"Unlocked", ProgressKind::Whole, 1, 4},
                               CountCase{"Locked", ProgressKind::Whole, 0, 3},
                               CountCase{"ShortFile", ProgressKind::Short, 1, 4},
                               CountCase{"Unreadable", ProgressKind::Unreadable, 1, 3}}) {
        SCOPED_TRACE(c.name);
        const auto path = backend.GetFiles().UserPath(kProgressFileName);
        std::filesystem::remove_all(path);
        if (c.file == ProgressKind::Whole)
            WriteProgress({2}, c.unlocked != 0);
        if (c.file == ProgressKind::Short)
            std::ofstream(path, std::ios::binary) << std::string("\0\0\1", 3);
        if (c.file == ProgressKind::Unreadable)
            std::filesystem::create_directories(path);
        gFourthHeroineUnlocked = c.unlocked;
        Enter(STATE_ALBUM);
        EXPECT_EQ(gAlbum.heroineCount, c.count);
        const bool seen = c.file == ProgressKind::Whole || c.file == ProgressKind::Short;
        EXPECT_EQ(gAlbum.seen[2], seen ? 1 : 0);
        EXPECT_EQ(GetAlbumThumbnailEntry(2), seen ? 2u : 81u);
        // Button 3 is reached and chosen only with four heroines.
        Press(PAD_DOWN);
        Press(PAD_DOWN);
        Press(PAD_DOWN);
        EXPECT_EQ(GetAlbumSelected(), c.count == 4 ? 3 : kAlbumPreviousButton);
        Press(0, BUTTON_1);
        EXPECT_EQ(gAlbum.heroine, c.count == 4 ? 3 : 0);
        machine.Stop();
    }
    gFourthHeroineUnlocked = 0;
}

TEST_F(AlbumTest, ChoosingTheCurrentHeroineOnlyClicks)
{
    Enter(STATE_ALBUM);
    Press(PAD_DOWN);
    Press(0, BUTTON_1);
    Frames(3);
    Press(PAD_UP);
    SoundsPlayed();
    Press(0, BUTTON_1);
    ASSERT_EQ(gAlbum.heroine, 0);
    // Heroine 1's animation played back out, heroine 0 came in again;
    // choosing her again changes nothing.
    Frames(30);
    Press(0, BUTTON_1);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int>{0, 122, 0, 122}));
    EXPECT_EQ(gAlbum.heroine, 0);
    EXPECT_EQ(gAlbum.backward, -1);
}

TEST_F(AlbumTest, TheViewerComesBackToTheSameHeroinePageAndThumbnails)
{
    WriteProgress({20 + 4, 20 + 5});
    Enter(STATE_ALBUM);
    ChooseHeroine(1);
    Press(PAD_DOWN);
    Press(PAD_DOWN);
    Press(PAD_DOWN);
    ASSERT_EQ(GetAlbumSelected(), kAlbumNextButton);
    Press(0, BUTTON_1);  // page 1
    Choose({PAD_RIGHT, PAD_UP});  // thumbnail 0: picture 4
    ASSERT_EQ(Current(), STATE_PHOTOVIEW);
    EXPECT_EQ(GetPhotoViewEntry(), 24);
    Frame();
    Frame(0, BUTTON_1);
    ASSERT_EQ(Current(), STATE_ALBUM);
    EXPECT_EQ(gAlbum.heroine, 1);
    EXPECT_EQ(gAlbum.page, 1);
    EXPECT_EQ(gAlbum.backward, -1);
    Frame();
    EXPECT_TRUE(ShowsThumbnail(0, 24));
    EXPECT_TRUE(ShowsThumbnail(1, 25));
    EXPECT_TRUE(ShowsThumbnail(2, 81));
    EXPECT_EQ(GetAlbumSelected(), kAlbumFirstThumbnail);
}

TEST_F(AlbumTest, AButtonHeldIntoTheViewerOrBackIntoTheAlbumCountsOnceLetGo)
{
    WriteProgress({0});
    Enter(STATE_ALBUM);
    Press(PAD_RIGHT);
    ASSERT_EQ(GetAlbumSelected(), kAlbumFirstThumbnail);
    // The press that opens the viewer is still down in its first frames.
    Frame(0, BUTTON_1);
    ASSERT_EQ(Current(), STATE_PHOTOVIEW);
    Frames(3, 0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_PHOTOVIEW);
    Frame();
    // Button 2 closes the viewer; held on, it must not leave the album.
    Frame(0, BUTTON_2);
    ASSERT_EQ(Current(), STATE_ALBUM);
    Frames(3, 0, BUTTON_2);
    EXPECT_EQ(Current(), STATE_ALBUM);
    Frame();
    Frame(0, BUTTON_2);
    EXPECT_EQ(Current(), STATE_TITLE);
}

TEST_F(AlbumTest, AButtonHeldIntoTheAlbumCountsOnceLetGo)
{
    pad.Set(0, 0, BUTTON_2, 0);
    gControllerMgr->Poll();
    Enter(STATE_ALBUM);
    Frames(3, 0, BUTTON_2);
    EXPECT_EQ(Current(), STATE_ALBUM);
    Frame();
    SoundsPlayed();
    Frame(0, BUTTON_2);
    EXPECT_EQ(Current(), STATE_TITLE);
    EXPECT_EQ(SoundsPlayed().front(), 123);
}

TEST_F(AlbumTest, LeavingTheAlbumFadesTheMusicOutQuickly)
{
    OpenMusic(0);
    StartGameTimer();
    Enter(STATE_ALBUM);
    const uint32_t before = gTickCount.load();
    Frame(0, BUTTON_2);
    const uint32_t spent = gTickCount.load() - before;
    StopGameTimer();
    CloseMusic();
    ASSERT_EQ(Current(), STATE_TITLE);
    // Twenty music steps of two ticks, not the 400 ticks of 20-tick steps.
    EXPECT_GE(spent, 40u);
    EXPECT_LT(spent, 100u);
}

TEST_F(AlbumTest, WithoutItsPicturesAndAnimationsTheAlbumDrawsNothingAndRuns)
{
    WriteProgress({0});
    ARCHIVEOBJ empty;
    ASSERT_EQ(empty.Open(TestSupport::kTestSequences, 1 << 16, 0), 1);
    ARCHIVEOBJ* pictures = gInterjPack;
    ARCHIVEOBJ* sequences = gInterjPathPack;
    ARCHIVEOBJ* scenes = gPicturePack;
    gInterjPack = gInterjPathPack = gPicturePack = &empty;
    testing::internal::CaptureStdout();
    Enter(STATE_ALBUM);
    Frames(3);
    Press(PAD_DOWN);
    Press(0, BUTTON_1);  // heroine 1
    Frames(3);
    Press(PAD_LEFT);
    Press(0, BUTTON_1);  // her picture 1 is not seen
    Press(PAD_RIGHT);
    Press(PAD_DOWN);
    Press(0, BUTTON_1);  // heroine 0, whose picture 0 is seen
    Press(PAD_RIGHT);
    Press(0, BUTTON_1);
    const uint32_t viewer = Current();
    Frame(0, BUTTON_2);
    Frame();
    Frame(0, BUTTON_2);
    const std::string out = testing::internal::GetCapturedStdout();
    gInterjPack = pictures;
    gInterjPathPack = sequences;
    gPicturePack = scenes;
    EXPECT_EQ(viewer, STATE_PHOTOVIEW);
    EXPECT_EQ(Current(), STATE_TITLE);
    EXPECT_NE(out.find("Picture 80 of"), std::string::npos) << out;
}

class ViewerPrintTest : public AlbumTest {
protected:
    void SetUp() override
    {
        AlbumTest::SetUp();
        WriteProgress({60 + 7});
        gFourthHeroineUnlocked = 1;
        Enter(STATE_ALBUM);
        ChooseHeroine(3);
        Press(PAD_DOWN);
        Press(PAD_DOWN);
        EXPECT_EQ(GetAlbumSelected(), kAlbumNextButton);
        Press(0, BUTTON_1);  // page 1
        // Its fourth thumbnail: picture 7.
        Choose({PAD_RIGHT, PAD_RIGHT});
        EXPECT_EQ(Current(), STATE_PHOTOVIEW);
        EXPECT_EQ(GetPhotoViewEntry(), 67);
        Frame();
    }
    void TearDown() override
    {
        gFourthHeroineUnlocked = 0;
        AlbumTest::TearDown();
    }
};

TEST_F(ViewerPrintTest, PHeldOpensOneDialogueAndANewPressAnother)
{
    Answer({true, true});
    HoldKey(kP, true);
    Frames(10);
    EXPECT_EQ(GetPhotoViewPrints(), 1);
    EXPECT_EQ(AnswersLeft(), 0);
    EXPECT_EQ(Current(), STATE_PHOTOVIEW);  // the answers did not close it
    HoldKey(kP, false);
    Frame();
    Answer({false});
    HoldKey(kP, true);
    Frame();
    EXPECT_EQ(AnswersLeft(), 0);
    EXPECT_EQ(GetPhotoViewPrints(), 1);
    EXPECT_TRUE(AllAnswered());
    EXPECT_EQ(printer->printed.size(), 1u);
    ASSERT_FALSE(printer->printed.empty());
}

TEST_F(ViewerPrintTest, PInTheFrameThatClosesTheViewerOpensNothing)
{
    HoldKey(kP, true);
    const uint64_t frames = backend.FrameStore().FrameCount();
    Frame(0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_ALBUM);
    EXPECT_EQ(printer->asked, 0);
    // The viewer's fade-out and the album's fade-in only: no dialogue.
    EXPECT_LE(backend.FrameStore().FrameCount() - frames, 14u);
}

// The viewer says its keys and that P prints, over the photo's sky clear of
// its caption and heroine, until its time is up; while a page goes out the
// printing line says so, and after the dialogue the viewer's line is back.
TEST_F(ViewerPrintTest, TheViewerSaysItsKeysAWhileAndAPrintSaysItPrints)
{
    gScreen->Present();
    IMAGE* line = GetViewerLinePicture();
    EXPECT_EQ(GetViewerLineShown(), kViewerHelpLine);
    ASSERT_TRUE(TestSupport::ShowsHelpLine(TestSupport::ComposedFrame(), line, kViewerHelpLine));
    EXPECT_TRUE(TestSupport::CoversOnlyGround(Pixels(gCanvas), *line, 2));

    testing::AssertionResult printing = testing::AssertionFailure() << "nothing was printed";
    int32_t viewerLineWhilePrinting = -1;
    printer->whileAsked = [&] {
        viewerLineWhilePrinting = GetViewerLineShown();
        printing = TestSupport::ShowsHelpLine(TestSupport::ComposedFrame(),
                                              static_cast<IMAGE*>(gScreen->GetSlotObject(kHintSlot)), kPrintingLine);
    };
    Answer({true, true});
    HoldKey(kP, true);
    Frames(10);
    HoldKey(kP, false);
    ASSERT_EQ(GetPhotoViewPrints(), 1);
    EXPECT_TRUE(printing);
    EXPECT_EQ(viewerLineWhilePrinting, 0);
    EXPECT_EQ(GetViewerLineShown(), kViewerHelpLine);

    // Its time up, the photo shows whole.
    gTickCount.fetch_add(kHintShowTicks);
    Frame();
    EXPECT_EQ(GetViewerLinePicture(), nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(kHintSlot), nullptr);
    gScreen->Present();
    EXPECT_EQ(TestSupport::ComposedFrame(), Pixels(gCanvas));
    gTickCount.fetch_sub(kHintShowTicks);
}

// Back in the album the line has gone with the viewer.
TEST_F(ViewerPrintTest, TheViewersLineGoesWithIt)
{
    ASSERT_NE(GetViewerLinePicture(), nullptr);
    Press(0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_ALBUM);
    EXPECT_EQ(GetViewerLinePicture(), nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(kHintSlot), nullptr);
}

} // namespace AlbumTestFile
