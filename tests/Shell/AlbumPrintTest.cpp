// Printing from the photo viewer: the page composed for the printer's
// resolution and printable area, the default print versions' size and
// caption as a printed page holds them, the print dialogue's questions and how
// many pages they put out, every failure said in a message that ends the
// dialogue, a quit at any question or while the printer is waited for,
// the opening animation's bounded wait, and the question's picture over the
// photo.
#include <gtest/gtest.h>

#include "DataBuilder/BmpFiles.h"
#include "DataBuilder/DatePlaces.h"
#include "DataBuilder/FrontContent.h"
#include "DataBuilder/PanelContent.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/WaitSteps.h"
#include "Shell/AlbumFixture.h"
#include "Shell/Bmp.h"
#include "Shell/FrontFrame.h"
#include "Support/PageInk.h"
#include "Support/PngRead.h"
#include "Support/WaitSequences.h"

namespace AlbumPrintTestFile {

using Platform::PageGeometry;
using TestSupport::AlbumFixture;

uint32_t PageRgb(const std::vector<uint8_t>& rgb, const PageGeometry& page, int x, int y)
{
    return TestSupport::PageRgb(rgb, page.width, x, y);
}

std::array<int, 4> InkedBox(const std::vector<uint8_t>& rgb, const PageGeometry& page)
{
    return TestSupport::InkedBox(rgb, page.width, page.height);
}

class AlbumPrintTest : public AlbumFixture {
protected:
    // The print version of picture n of heroine h.
    static int32_t Entry(int32_t h, int32_t n) { return static_cast<int32_t>(kPrintVersionFirst) + 20 * h + n; }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const auto& m : backend.Messages())
            out.push_back(m.text);
        return out;
    }
};

struct ResolutionCase {
    int dpiX, dpiY;
    int pictureWidth, pictureHeight;
};

TEST_F(AlbumPrintTest, ThePictureIsThreeInchesByTwoPointFourAtThePrintableOrigin)
{
    // A bitmap whose every pixel differs from white: the inked box is the
    // picture's.
    const BMPOBJ bmp(gInterjPack, Entry(1, 3));
    ASSERT_FALSE(bmp.IsEmpty()) << bmp.GetFault();
    for (const ResolutionCase& c : {ResolutionCase{600, 600, 1800, 1440}, ResolutionCase{300, 600, 900, 1440},
                                    ResolutionCase{300, 300, 900, 720}}) {
        SCOPED_TRACE(c.dpiX * 1000 + c.dpiY);
        const PageGeometry page{c.dpiX, c.dpiY, 2000, 1700, 40, 60, 1900, 1600};
        int32_t w = 0, h = 0;
        PrintPictureSize(page, &w, &h);
        EXPECT_EQ(w, c.pictureWidth);
        EXPECT_EQ(h, c.pictureHeight);
        const std::vector<uint8_t> rgb = ComposePrintPage(page, bmp);
        ASSERT_EQ(rgb.size(), size_t{2000} * 1700 * 3);
        EXPECT_EQ(InkedBox(rgb, page), (std::array<int, 4>{40, 60, c.pictureWidth, c.pictureHeight}));
        // Nearest-neighbour: each printed pixel is its source pixel.
        for (const auto& [x, y] : {std::pair{0, 0}, {c.pictureWidth - 1, 0}, {0, c.pictureHeight - 1},
                                   {c.pictureWidth / 2, c.pictureHeight / 3}}) {
            uint8_t want[3];
            bmp.GetPixel(x * bmp.GetWidth() / c.pictureWidth, y * bmp.GetHeight() / c.pictureHeight, want);
            EXPECT_EQ(PageRgb(rgb, page, 40 + x, 60 + y), uint32_t{want[0]} << 16 | uint32_t{want[1]} << 8 | want[2]);
        }
    }
}

TEST_F(AlbumPrintTest, APictureLargerThanThePrintableAreaIsCutToIt)
{
    const BMPOBJ bmp(gInterjPack, Entry(0, 0));
    const PageGeometry page{100, 100, 320, 260, 30, 20, 250, 200};
    EXPECT_EQ(InkedBox(ComposePrintPage(page, bmp), page), (std::array<int, 4>{30, 20, 250, 200}));
}

TEST_F(AlbumPrintTest, PrintAlbumPhotoHandsThePrinterOneTitledPage)
{
    std::string why;
    ASSERT_TRUE(PrintAlbumPhoto(Entry(2, 13), why)) << why;
    EXPECT_TRUE(why.empty());
    EXPECT_EQ(printer->asked, 1);
    ASSERT_EQ(printer->printed.size(), 1u);
    const auto& p = printer->printed[0];
    EXPECT_EQ(p.title, "Tavrin Vyn Orla 2 Album Photo");
    EXPECT_EQ(p.page.width, 400);
    EXPECT_EQ(InkedBox(p.rgb, p.page), (std::array<int, 4>{10, 20, 300, 240}));
}

TEST_F(AlbumPrintTest, TheFilePrinterGetsAWholeA4PageWithThePictureAtItsCorner)
{
    const auto file = folders.Root() / "page.png";
    backend.SetPrinter(Platform::CreateFilePrinter(file));
    printer = nullptr;
    std::string why;
    ASSERT_TRUE(PrintAlbumPhoto(Entry(0, 1), why)) << why;
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = TestSupport::ReadPngRgb(file, w, h);
    const PageGeometry page = Platform::A4Geometry(300, 300);
    ASSERT_EQ(w, 2480);
    ASSERT_EQ(h, 3508);
    EXPECT_EQ(InkedBox(rgb, page), (std::array<int, 4>{0, 0, 900, 720}));
    const BMPOBJ bmp(gInterjPack, Entry(0, 1));
    for (const auto& [x, y] : {std::pair{0, 0}, {899, 719}, {450, 100}, {17, 700}}) {
        uint8_t want[3];
        bmp.GetPixel(x * bmp.GetWidth() / 900, y * bmp.GetHeight() / 720, want);
        EXPECT_EQ(PageRgb(rgb, page, x, y), uint32_t{want[0]} << 16 | uint32_t{want[1]} << 8 | want[2]);
    }
}

// The default print versions print whole printer pixels a pixel at 300
// and 600 pixels an inch, and a page at 300 holds the picture's caption as
// the font draws it, three printer pixels a glyph pixel: every stroke three
// pixels wide, no glyph pixel lost.
TEST_F(AlbumPrintTest, ThePrintVersionsCaptionReadsOnAPageAtThreeHundredPixelsAnInch)
{
    struct Case {
        int32_t h, n;  // 8 bits for heroines 0 and 2, 24 for 1 and 3
    };
    for (const Case& c : {Case{2, 1}, Case{1, 8}, Case{0, 19}, Case{3, 14}}) {
        const std::string caption = DataBuilder::DateSceneCaption(c.h, c.n);
        SCOPED_TRACE(caption);
        const BMPOBJ bmp(gInterjPack, Entry(c.h, c.n));
        ASSERT_FALSE(bmp.IsEmpty()) << bmp.GetFault();
        EXPECT_EQ(bmp.GetWidth(), 300);
        EXPECT_EQ(bmp.GetHeight(), 240);
        for (int dpi : {300, 600}) {
            int32_t w = 0, h = 0;
            PrintPictureSize(Platform::A4Geometry(dpi, dpi), &w, &h);
            EXPECT_EQ(w % bmp.GetWidth(), 0) << dpi;
            EXPECT_EQ(h % bmp.GetHeight(), 0) << dpi;
        }
        // The caption as the font draws it, and where the page has its ink
        // (the picture's lowest sixth holds it).
        DataBuilder::Painter glyphs(DataBuilder::Painter::TextWidth(caption, true), 16);
        glyphs.Text(0, 0, caption, DataBuilder::kFrontInk, true);
        const uint16_t ink = DataBuilder::kFrontInk;
        auto widen = [](int v) { return static_cast<uint32_t>(v << 3 | v >> 2); };
        const uint32_t inkRgb = widen(ink >> 10 & 31) << 16 | widen(ink >> 5 & 31) << 8 | widen(ink & 31);
        const PageGeometry page = Platform::A4Geometry(300, 300);
        const std::vector<uint8_t> rgb = ComposePrintPage(page, bmp);
        int left = page.width, top = page.height, right = -1, bottom = -1;
        for (int y = 600; y < 720; ++y)
            for (int x = 0; x < 900; ++x)
                if (PageRgb(rgb, page, x, y) == inkRgb) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        int glyphLeft = glyphs.Width(), glyphTop = 16, glyphRight = -1, glyphBottom = -1;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < glyphs.Width(); ++x)
                if (glyphs.At(x, y) == ink) {
                    glyphLeft = std::min(glyphLeft, x), glyphRight = std::max(glyphRight, x);
                    glyphTop = std::min(glyphTop, y), glyphBottom = std::max(glyphBottom, y);
                }
        ASSERT_EQ(right - left + 1, 3 * (glyphRight - glyphLeft + 1));
        ASSERT_EQ(bottom - top + 1, 3 * (glyphBottom - glyphTop + 1));
        int wrong = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const bool want = glyphs.At(glyphLeft + (x - left) / 3, glyphTop + (y - top) / 3) == ink;
                wrong += want != (PageRgb(rgb, page, x, y) == inkRgb) ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// The print question over the photo it asks about: its heroine (the
// opening, sequence 45 + h) stands over the photo's own, so that one
// heroine shows, and beside its caption, which reads whole; the tip of its
// window's tail (the window's lowest pixel) is beside her.
TEST_F(AlbumPrintTest, ThePrintQuestionShowsOneHeroineAndItsTailPointsAtHer)
{
    for (int32_t h = 0; h < 4; ++h) {
        const int32_t n = 5 * h + 1;
        SCOPED_TRACE("heroine " + std::to_string(h) + " picture " + std::to_string(n));
        IMAGE* photo = LoadImage(gPicturePack, static_cast<uint32_t>(20 * h + n));
        ASSERT_NE(photo, nullptr);
        DrawWholeImage(gCanvas, photo);
        const std::vector<uint16_t> photoPixels = Pixels(photo);
        FreeImage(photo);
        // The opening's last frame alone.
        IMAGE* figure = CreateImage(640, 480, 0);
        FillImage(figure, gColorKey);
        SPRITEOBJ* opening = MakeFrontSprite(45 + h, figure, 0, 0, SPRITE_ONCE | SPRITE_HOLDLAST, gEventsPack,
                                             gSprite1Pack, SPRITE_LAZYIMAGES);
        ASSERT_GT(opening->GetFrameCount(), 0);
        opening->SetFrame(opening->GetFrameCount() - 1);
        opening->Draw(0);
        DestroyFrontSprite(opening);
        const std::vector<uint16_t> figurePixels = Pixels(figure);
        FreeImage(figure);
        // The frame with the question up, and without its window.
        std::vector<uint16_t> shown, unwindowed;
        const auto answer = answers.onPoll;
        const int at = answers.polls + 2;
        answers.onPoll = [&](int poll) {
            answer(poll);
            if (poll != at)
                return;
            gScreen->Present();
            shown = Pixels(gScreen->GetBackBuffer());
            auto* frame = static_cast<SPRITEOBJ*>(gScreen->GetSlotObject(60));
            auto* picture = static_cast<IMAGE*>(gScreen->GetSlotObject(61));
            auto* text = static_cast<IMAGE*>(gScreen->GetSlotObject(62));
            gScreen->ShowObject(frame, 0);
            gScreen->ShowObject(picture, 0);
            gScreen->ShowObject(text, 0);
            gScreen->Present();
            unwindowed = Pixels(gScreen->GetBackBuffer());
            gScreen->ShowObject(frame, 1);
            gScreen->ShowObject(picture, 1);
            gScreen->ShowObject(text, 1);
        };
        Answer({false});
        EXPECT_EQ(RunPrintPrompt(kPrintQuestion, h, kPromptAnyController), 0);
        answers.onPoll = answer;
        ASSERT_EQ(shown.size(), size_t{640 * 480});
        ASSERT_EQ(unwindowed.size(), shown.size());
        // No pixel of the heroine's colour shows outside the opening's
        // figure (its name plate's corner pixels see-through) and the
        // window, inside the photo's rim.
        const uint16_t dress = FileToNative(DataBuilder::kHeroineColours[h]);
        const auto inFigureAt = [&](int x, int y) {
            return figurePixels[static_cast<size_t>(y) * 640 + x] != gColorKey;
        };
        int outside = 0, inFigure = 0;
        for (int y = 8; y < 472; ++y)
            for (int x = 8; x < 632; ++x) {
                const size_t i = static_cast<size_t>(y) * 640 + x;
                const bool own = inFigureAt(x, y) || (inFigureAt(x + 1, y) && inFigureAt(x, y - 1)) ||
                                 (inFigureAt(x - 1, y) && inFigureAt(x, y - 1)) || shown[i] != unwindowed[i];
                if (shown[i] == dress)
                    (own ? inFigure : outside) += 1;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inFigure, 0);
        // Nor does she stand over a pixel of the photo's caption, at its
        // foot.
        const uint16_t ink = FileToNative(DataBuilder::kFrontInk);
        int captionInk = 0, hidden = 0;
        for (int y = 380; y < 472; ++y)
            for (int x = 8; x < 632; ++x) {
                const size_t i = static_cast<size_t>(y) * 640 + x;
                if (photoPixels[i] != ink)
                    continue;
                captionInk += 1;
                hidden += figurePixels[i] != gColorKey || shown[i] != photoPixels[i];
            }
        EXPECT_GT(captionInk, 0);
        EXPECT_EQ(hidden, 0);
        // The window's tail tip and the figure's pixel nearest to it.
        int tipX = -1, tipY = -1;
        for (int y = 479; y >= 0 && tipY < 0; --y)
            for (int x = 0; x < 640; ++x)
                if (shown[static_cast<size_t>(y) * 640 + x] != unwindowed[static_cast<size_t>(y) * 640 + x]) {
                    tipX = x, tipY = y;
                    break;
                }
        ASSERT_GE(tipY, 0);
        int nearest = 1 << 30;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (figurePixels[static_cast<size_t>(y) * 640 + x] != gColorKey)
                    nearest = std::min(nearest, (x - tipX) * (x - tipX) + (y - tipY) * (y - tipY));
        EXPECT_LE(nearest, 24 * 24) << "the tip at (" << tipX << ", " << tipY << ")";
    }
}

struct DialogueCase {
    const char* name;
    std::vector<bool> answers;
    size_t pages;
};

class PrintDialogueTest : public AlbumPrintTest, public testing::WithParamInterface<DialogueCase> {};

TEST_P(PrintDialogueTest, TheAnswersDecideHowOftenThePictureIsPrinted)
{
    const DialogueCase& c = GetParam();
    switch (c.answers.size()) {
    case 1: Answer({c.answers[0]}); break;
    case 2: Answer({c.answers[0], c.answers[1]}); break;
    case 3: Answer({c.answers[0], c.answers[1], c.answers[2]}); break;
    default: Answer({c.answers[0], c.answers[1], c.answers[2], c.answers[3]}); break;
    }
    EXPECT_EQ(RunPrintDialogue(2, 13), static_cast<int32_t>(c.pages));
    EXPECT_EQ(printer->printed.size(), c.pages);
    // Every answer was taken, and no question was asked past them.
    EXPECT_EQ(AnswersLeft(), 0);
    EXPECT_TRUE(AllAnswered());
    EXPECT_FALSE(QuitPosted());
    EXPECT_TRUE(Messages().empty());
    for (const auto& p : printer->printed)
        EXPECT_EQ(p.rgb, printer->printed[0].rgb);
}

INSTANTIATE_TEST_SUITE_P(Answers, PrintDialogueTest,
                         testing::Values(DialogueCase{"NoPrintsNothing", {false}, 0},
                                         DialogueCase{"YesAndItCameOutWell", {true, true}, 1},
                                         DialogueCase{"YesNotWellAgainWell", {true, false, true, true}, 2},
                                         DialogueCase{"YesNotWellNotAgain", {true, false, false}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    bool present;
    const char* refusal;
    bool badPicture;
    const char* message;
    // Without a printer: the printer's reason; with one: its page, when
    // not the fixture's.
    const char* absence = Platform::kNoPrinterReason;
    PageGeometry page{};
};

class PrintFailureTest : public AlbumPrintTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFailureTest, APageThatDidNotGoOutSaysWhyAndAsksNoMore)
{
    const FailureCase& c = GetParam();
    printer->present = c.present;
    printer->absence = c.absence;
    if (c.page.width > 0)
        printer->page = c.page;
    if (c.refusal != nullptr)
        printer->refusal = c.refusal;
    ARCHIVEOBJ prints;
    ARCHIVEOBJ* kept = gInterjPack;
    if (c.badPicture) {
        // Entry 529 (picture 13 of heroine 0) is no BMP.
        std::vector<std::vector<uint8_t>> entries(530, std::vector<uint8_t>{1, 2, 3, 4});
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / TestSupport::kTestSequences,
                                            DataBuilder::BuildPack(entries), error));
        ASSERT_EQ(prints.Open(TestSupport::kTestSequences, 1 << 16, 0), 1);
        gInterjPack = &prints;
    }
    // Only question 86 is answered: 87 and 88 must not be asked.
    Answer({true});
    const int32_t pages = RunPrintDialogue(0, 13);
    gInterjPack = kept;
    EXPECT_EQ(pages, 0);
    EXPECT_TRUE(printer->printed.empty());
    EXPECT_TRUE(AllAnswered());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind(c.message, 0), 0u) << Messages()[0];
    EXPECT_EQ(backend.Messages()[0].caption, "Notice");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PrintFailureTest,
    testing::Values(FailureCase{"NoPrinter", false, nullptr, false, "No printer is set up; the photo was not printed."},
                    FailureCase{"RefusedJob", true, "the printer is out of paper", false,
                                "The photo could not be printed: the printer is out of paper"},
                    FailureCase{"BadPrintPicture", true, nullptr, true,
                                "The photo could not be printed: print picture 529 of interj.dat: the entry is no BMP"},
                    FailureCase{"NoPrintingService", false, nullptr, false,
                                "The printing service cannot be reached; the photo was not printed.",
                                Platform::kNoServiceReason},
                    FailureCase{"PrintingServiceTooSlow", true, Platform::kSlowServiceReason, false,
                                "The printing service did not take the photo within 10 seconds; the photo was not "
                                "printed."},
                    // A4 at 1,200 pixels an inch would take 417 MB: it is not composed.
                    FailureCase{"PageTooLargeToCompose", true, nullptr, false,
                                "The photo could not be printed: the printer's page is too large to compose "
                                "(9921 x 14031 pixels)",
                                Platform::kNoPrinterReason, Platform::A4Geometry(1200, 1200)}),
    [](const auto& info) { return std::string(info.param.name); });

// The window was closed while the printer was waited for: the program ends
// without a message about the print.
TEST_F(AlbumPrintTest, AWindowClosedWhileThePrintWaitsEndsTheDialogueWithoutAMessage)
{
    printer->present = false;
    printer->absence = "the window was closed while the print waited";
    printer->whileAsked = [this] {
        backend.ScheduleAt(backend.GetClock().NowMs(), Platform::Event{Platform::EventType::WindowClosed, 0, 0});
    };
    Answer({true});
    EXPECT_EQ(RunPrintDialogue(0, 13), 0);
    EXPECT_EQ(printer->asked, 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(QuitPosted());
}

struct QuitCase {
    const char* name;
    std::vector<bool> answers;  // those before the quit
    size_t pages;
};

class PrintQuitTest : public AlbumPrintTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(PrintQuitTest, AQuitAnswersNoAndStaysForTheMainLoop)
{
    const QuitCase& c = GetParam();
    const int quitAt = static_cast<int>(c.answers.size());
    switch (c.answers.size()) {
    case 0: Answer({}, quitAt); break;
    case 1: Answer({c.answers[0]}, quitAt); break;
    default: Answer({c.answers[0], c.answers[1]}, quitAt); break;
    }
    EXPECT_EQ(RunPrintDialogue(3, 19), static_cast<int32_t>(c.pages));
    EXPECT_EQ(printer->printed.size(), c.pages);
    EXPECT_TRUE(QuitPosted());
    EXPECT_TRUE(AllAnswered());
    // Asked again, the prompt answers no at once: the quit is still there.
    const uint64_t frames = backend.FrameStore().FrameCount();
    EXPECT_EQ(RunPrintPrompt(kPrintQuestion, 3, kPromptAnyController), 0);
    EXPECT_EQ(backend.FrameStore().FrameCount(), frames);
}

INSTANTIATE_TEST_SUITE_P(Questions, PrintQuitTest,
                         testing::Values(QuitCase{"AtTheFirst", {}, 0}, QuitCase{"AtCameOutWell", {true}, 1},
                                         QuitCase{"AtPrintAgain", {true, false}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class PromptWaitTest : public AlbumPrintTest, public testing::WithParamInterface<TestSupport::WAITCASE> {};

TEST_P(PromptWaitTest, AnOpeningThatNeverEndsIsWaitedForABoundedTime)
{
    const TestSupport::WAITCASE& c = GetParam();
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / TestSupport::kTestSequences,
                                        TestSupport::WaitSequencePack(c.sequence, 45, 4), error));
    ARCHIVEOBJ openings;
    ASSERT_EQ(openings.Open(TestSupport::kTestSequences, 1 << 16, 0), 1);
    ARCHIVEOBJ* kept = gEventsPack;
    gEventsPack = &openings;
    Answer({true});
    const uint64_t frames = backend.FrameStore().FrameCount();
    const int32_t yes = RunPrintPrompt(kPrintQuestion, 1, kPromptAnyController);
    gEventsPack = kept;
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(AllAnswered());
    // The window's own opening and loop take a few dozen frames; the two
    // waits at most kModalWaitSteps each.
    const uint64_t shown = backend.FrameStore().FrameCount() - frames;
    EXPECT_LE(shown, (TestSupport::EndsAtOnce(c) ? 0u : 2u * kModalWaitSteps) + 100u);
}

INSTANTIATE_TEST_SUITE_P(Openings, PromptWaitTest, testing::ValuesIn(TestSupport::kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace AlbumPrintTestFile
