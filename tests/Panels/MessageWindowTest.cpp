// The message window: its opening and slots, the typing of text with its
// codes (and codes cut short by the end of the text), the speeds, a held
// button, a full box, the choices and the drawn characters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/GameText.h"
#include "DataBuilder/PanelContent.h"
#include "GameSupport/Sprite.h"
#include "Panels/FixtureButtons.h"
#include "Panels/MessageWindow.h"
#include "Panels/ModalStep.h"
#include "Panels/PanelFixture.h"

namespace {

using TestSupport::Button;
using TestSupport::TestController;

constexpr uint32_t kInk = 0x5977;
constexpr uint32_t kShadow = 0x80007B3F;
constexpr TEXTRECT kWideText{50, 24, 351, 102};

std::vector<BUTTON> YesNo()
{
    BUTTON yes = Button(249, 71);
    yes.normalPicture = 150;
    yes.selectedPicture = 151;
    BUTTON no = Button(288, 71);
    no.normalPicture = 154;
    no.selectedPicture = 155;
    return {yes, no};
}

std::string GameText(const char* utf8)
{
    std::string out, error;
    EXPECT_TRUE(DataBuilder::Utf8ToGameText(utf8, out, error)) << error;
    return out;
}

class MessageWindowTest : public TestSupport::PanelFixture {
protected:
    std::unique_ptr<MESSAGEWINDOWOBJ> Make(TEXTRECT rect = kWideText, std::vector<BUTTON> choices = YesNo())
    {
        auto window = std::make_unique<MESSAGEWINDOWOBJ>(static_cast<uint32_t>(choices.size()), choices.data(), 0,
                                                         &pad, gInterfacePack, gSprite1Pack,
                                                         DataBuilder::kWideFrameLeft, rect, gSprite2Pack);
        const BUTTONANIM anims[] = {{150, 153, 150, 3, 3}, {154, 157, 154, 3, 3}};
        window->SetAnimations(2, anims);
        return window;
    }
    // The text typed at once; the window's state afterwards.
    std::unique_ptr<MESSAGEWINDOWOBJ> Typed(const std::string& text, TEXTRECT rect = {0, 0, 300, 96})
    {
        auto window = Make(rect);
        window->SetText(text.c_str(), kInk, 0, kTextAtOnce);
        window->WriteText();
        return window;
    }
    static int32_t Width(const char* text) { return GetTextWidth(text); }

    TestController pad;
    BUTTONRESULT result{};
};

TEST_F(MessageWindowTest, ShowWaitsForTheOpeningAndPutsThePicturesIntoTheirSlots)
{
    auto window = Make();
    EXPECT_EQ(gScreen->GetSlotObject(kMessageFrameSlot), window->GetFrameSprite());
    const uint64_t before = backend.FrameStore().FrameCount();
    window->Show(100, 200, kMessageFrameSlot);
    EXPECT_EQ(backend.FrameStore().FrameCount() - before, DataBuilder::kFrameOpeningSteps);
    EXPECT_EQ(window->GetFrameSprite()->GetFrame(), static_cast<int32_t>(DataBuilder::kFrameOpeningSteps) - 1);
    EXPECT_EQ(gScreen->GetSlotObject(61), window->GetWindowPicture());
    EXPECT_EQ(gScreen->GetSlotObject(62), window->GetTextPicture());
    EXPECT_EQ(window->GetTextPicture()->x, 150);
    EXPECT_EQ(window->GetTextPicture()->y, 224);
    EXPECT_EQ(window->GetTextPicture()->width, 301);
    EXPECT_EQ(window->GetButton(1).x, 388);
    EXPECT_EQ(window->GetButton(1).y, 271);
    // The choices are drawn on the window picture.
    EXPECT_TRUE(ShowsPicture(window->GetWindowPicture(), gSprite2Pack, 151, 249, 71));
    // Shown again, the frame holds its last picture and ends at once.
    const uint64_t again = backend.FrameStore().FrameCount();
    window->Show(20, 30, kMessageFrameSlot);
    EXPECT_EQ(backend.FrameStore().FrameCount() - again, 1u);
    EXPECT_EQ(window->GetButton(0).x, 269);
    EXPECT_EQ(gScreen->FindObject(window->GetWindowPicture()), 61);

    window.reset();
    for (int32_t slot = 60; slot <= 62; ++slot)
        EXPECT_EQ(gScreen->GetSlotObject(slot), nullptr);
}

TEST_F(MessageWindowTest, AFrameThatNeverEndsHoldsTheWaitOnlySoLong)
{
    const BUTTON one = Button(0, 0);
    ARCHIVEOBJ sequences;
    ASSERT_EQ(sequences.Open(TestSupport::kTestSequences, 4096, 0), 1);
    MESSAGEWINDOWOBJ window(1, &one, 0, &pad, &sequences, gSprite1Pack, 0, kWideText, gSprite2Pack);
    const uint64_t before = backend.FrameStore().FrameCount();
    window.Show(0, 0, -1);
    EXPECT_EQ(backend.FrameStore().FrameCount() - before, static_cast<uint64_t>(kModalWaitSteps));
    EXPECT_TRUE(window.IsShown());
}

struct CodeCase {
    const char* text;
    uint32_t colour;
    int32_t column;  // -1: the width of the text after the first character
    int32_t line;
};

TEST_F(MessageWindowTest, TheCodesInTheTextChangeColourFontAndPlace)
{
    const int32_t backslash = Width("\\");
    const std::vector<CodeCase> cases = {
        {"\\C050", 0xFF32, 0, 0},
        {"\\c7x9", 0xFF07, 0, 0},  // the number stops at the first non-digit
        {"\\X0000", 0, 0, 0},
        {"\\x12AB", 0x12AB, 0, 0},
        {"\\X12AB\\XFFFF", kInk, 0, 0},  // FFFF gives the text's own colour back
        {"\\XZZ12", 0x0012, 0, 0},       // no hexadecimal digit counts as 0
        {"\\N", kInk, 0, 1},
        {"\\n\\n\\n\\n\\n\\n\\n", kInk, 0, 7},  // no room check
        {"\n\n\n\n\n\n\n", kInk, 0, 6},         // byte 10 stops at the box
        {"\t", kInk, 40, 0},
        {"\t\b", kInk, 32, 0},
        {"\b", kInk, 0, 0},
        {"\t\r", kInk, 0, 0},
        {"\\T", kInk, 16, 0},  // the next 16-pixel stop
        {"\\T\\T", kInk, 32, 0},
        {"\\T\\T\\T", kInk, 48, 0},
        {"\t\b\\T", kInk, 48, 0},
        {"\\\\", kInk, backslash, 0},  // two backslashes write one
        {"\\q", kInk, Width("q"), 0},  // no code: the letter alone
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto window = Typed(c.text);
        EXPECT_TRUE(window->IsTextComplete());
        EXPECT_EQ(window->GetColour(), c.colour);
        EXPECT_EQ(window->GetColumn(), c.column);
        EXPECT_EQ(window->GetLine(), c.line);
    }
    // A tab that would pass the box's width less 16 leaves the column.
    auto narrow = Typed("\t\t", {0, 0, 56, 32});
    EXPECT_EQ(narrow->GetColumn(), 40);
    // Double-byte characters are 16 wide; a font code stays in force.
    auto chinese = Typed(GameText("你好"));
    EXPECT_EQ(chinese->GetColumn(), 32);
    auto font = Typed("\\F1");
    EXPECT_EQ(CurrentFont(), 1);
    SelectFont(0);
}

TEST_F(MessageWindowTest, ACodeOrCharacterCutByTheEndEndsTheText)
{
    for (const char* tail : {"\\C05", "\\X12", "\\F", "\\", "\xB0", "\\\xB0"}) {
        SCOPED_TRACE(tail);
        const std::string text = std::string("ab") + tail;
        auto window = Make({0, 0, 300, 96});
        window->SetText(text.c_str(), kInk, 0, 15);
        int frames = 0;
        while (window->Update(&result) == -1 && frames < 10)
            ++frames;
        EXPECT_EQ(frames, 2);  // a, b; the cut code ends it
        EXPECT_TRUE(window->IsTextComplete());
        EXPECT_EQ(window->GetColour(), kInk);
        EXPECT_EQ(window->GetColumn(), Width("ab"));
    }
}

TEST_F(MessageWindowTest, TheSpeedsAndAHeldButtonDecideHowMuchIsTypedAFrame)
{
    auto window = Make();
    window->Show(100, 200, kMessageFrameSlot);
    // At once: all on the picture after the first frame, the buttons
    // answer from the second.
    window->SetText("Three words here", kInk, kShadow, kTextAtOnce);
    pad.PressButton1();
    EXPECT_EQ(window->Update(&result), -1);
    EXPECT_TRUE(window->IsTextComplete());
    EXPECT_EQ(window->Update(&result), 0);
    EXPECT_EQ(result.code, BUTTON_RESULT_CHOSEN);

    // One character a frame.
    pad.Release();
    window->SetText("abc", kInk, kShadow, 15);
    EXPECT_EQ(window->GetColumn(), 0);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(window->Update(&result), -1);
    EXPECT_TRUE(window->IsTextComplete());
    EXPECT_EQ(window->Update(&result), 0);
    EXPECT_EQ(result.code, 0);

    // A button held while typing finishes the rest in that frame.
    window->SetText("abcdef", kInk, kShadow, 15);
    EXPECT_EQ(window->Update(&result), -1);
    EXPECT_FALSE(window->IsTextComplete());
    pad.Set(0, 0, BUTTON_2, 0);
    EXPECT_EQ(window->Update(&result), -1);
    EXPECT_TRUE(window->IsTextComplete());

    // An empty text goes straight to the buttons.
    pad.Release();
    window->SetText("", kInk, kShadow, 15);
    EXPECT_EQ(window->Update(&result), 0);
}

TEST_F(MessageWindowTest, ABoxIsFullOnlyOnTheLineBelowItPastTheLastColumn)
{
    const std::string longText(200, 'a');
    // Two lines of 100 pixels: the third line is typed unseen until the
    // cursor passes 84 pixels there; then the buttons answer.
    auto window = Typed(longText, {0, 0, 100, 32});
    EXPECT_FALSE(window->IsTextComplete());
    EXPECT_EQ(window->GetLine(), 2);
    EXPECT_GE(window->GetColumn(), 84);
    EXPECT_EQ(window->Update(&result), 0);
    // A box whose height is no multiple of 16 is never full.
    auto tall = Typed(longText, {0, 0, 100, 40});
    EXPECT_TRUE(tall->IsTextComplete());
}

TEST_F(MessageWindowTest, ATabStopFollowsTheColumn)
{
    // From inside a stop's 16 pixels, the next stop; from a stop, the one
    // after it.
    for (const char* before : {"a", "ab", "abc"}) {
        SCOPED_TRACE(before);
        const int32_t column = Width(before);
        auto window = Typed(std::string(before) + "\\T");
        EXPECT_EQ(window->GetColumn(), (column + 16) & ~15);
    }
}

TEST_F(MessageWindowTest, LinesBreakAtWordsAndAreTypedWhereTheyEnd)
{
    // Each box is as wide as it must be for the break wanted: a line holds
    // the characters that start at or before its width less 16. The typed
    // picture shows, line by line, what each line's text alone shows.
    const std::string greeting = "Hello, I am Boy A. Let us have a good game!";
    const std::string game = "Let us have a good game!";
    const std::string dbcs = GameText("你好你好你好你好");
    struct Case {
        const char* what;
        std::string text;
        int32_t limit;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a blank", greeting, Width("Hello, I am Boy A. Let "), {"Hello, I am Boy A. Let", "us have a good game!"}},
        {"a line exactly full", game, Width("Let us have a goo"), {"Let us have a good", "game!"}},
        {"a pixel less", game, Width("Let us have a goo") - 1, {"Let us have a", "good game!"}},
        {"exactly full, then a new line", "Let us\\Nhave", Width("Let u"), {"Let us", "have"}},
        {"a long word", "Hi " + std::string(14, 'a'), Width("aaaaa"), {"Hi", "aaaaaa", "aaaaaa", "aa"}},
        {"double-byte", dbcs, 5 * 16, {dbcs.substr(0, 12), dbcs.substr(12)}},
        {"mixed, a gap last", GameText("你好 Hello 你好你好"), Width(GameText("你好 Hello 你").c_str()) + 8,
         {GameText("你好 Hello 你好"), GameText("你好")}},
        {"mixed, a blank last", GameText("你好你好 Hello"), Width(GameText("你好你好 He").c_str()),
         {GameText("你好你好"), "Hello"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TEXTRECT box{0, 0, c.limit + 16, 16 * static_cast<int32_t>(c.lines.size())};
        // Typed a character a frame, each frame's ink stays where it was put.
        auto window = Make(box);
        window->SetText(c.text.c_str(), kInk, 0, 15);
        std::vector<uint16_t> before = Pixels(window->GetTextPicture());
        for (int frame = 0; frame < 200 && !window->IsTextComplete(); ++frame) {
            window->WriteText();
            const std::vector<uint16_t> now = Pixels(window->GetTextPicture());
            for (size_t i = 0; i < now.size(); ++i) {
                if (before[i] != gColorKey) {
                    ASSERT_EQ(now[i], before[i]) << "frame " << frame << ", pixel " << i;
                }
            }
            before = now;
        }
        EXPECT_TRUE(window->IsTextComplete());
        EXPECT_EQ(window->GetLine(), static_cast<int32_t>(c.lines.size()) - 1);
        for (size_t n = 0; n < c.lines.size(); ++n) {
            auto alone = Typed(c.lines[n], box);
            EXPECT_EQ(alone->GetLine(), 0) << c.lines[n];
            const int32_t y = 16 * static_cast<int32_t>(n);
            EXPECT_EQ(Pixels(window->GetTextPicture(), 0, y, box.right, 16),
                      Pixels(alone->GetTextPicture(), 0, 0, box.right, 16))
                << "line " << n << " should read " << c.lines[n];
        }
    }
}

TEST_F(MessageWindowTest, NewChoicesSelectTheFirstEnabledOne)
{
    auto window = Make();
    window->Show(100, 200, kMessageFrameSlot);
    std::vector<BUTTON> choices = YesNo();
    choices[0].x |= kButtonDisabled;
    window->SetChoices(2, choices.data());
    EXPECT_EQ(window->GetSelected(), 1);
    EXPECT_EQ(window->GetButton(1).x, 388);
    window->SetText("", kInk, 0, 15);
    pad.PressButton1();
    EXPECT_EQ(window->Update(&result), 1);
    EXPECT_EQ(result.code, BUTTON_RESULT_CHOSEN);
    choices[1].x |= kButtonDisabled;
    window->SetChoices(2, choices.data());
    EXPECT_EQ(window->GetSelected(), -1);
}

TEST_F(MessageWindowTest, ACharacterIsDrawnInItsColourOverItsOutline)
{
    auto window = Make({0, 0, 100, 32});
    window->SetText("H", kInk, kShadow, kTextAtOnce);
    window->WriteText();
    IMAGE glyph{};
    ASSERT_EQ(RenderChar(&glyph, "H", kInk), 1);
    const std::vector<uint16_t> ink = Pixels(&glyph);
    const int w = glyph.width, h = glyph.height;
    ReleaseImage(&glyph);
    auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && ink[static_cast<size_t>(y) * w + x] != gColorKey;
    };
    IMAGE* text = window->GetTextPicture();
    int inkCount = 0, outlineCount = 0;
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x) {
            const uint16_t got = PixelAt(text, x + 1, y + 1);
            if (inked(x, y)) {
                EXPECT_EQ(got, FileToNative(kInk));
                ++inkCount;
            } else if (inked(x - 1, y) || inked(x + 1, y) || inked(x, y - 1) || inked(x, y + 1)) {
                EXPECT_EQ(got, FileToNative(kShadow & 0xFFFF));
                ++outlineCount;
            } else {
                EXPECT_EQ(got, gColorKey);
            }
        }
    EXPECT_GT(inkCount, 10);
    EXPECT_GT(outlineCount, 10);
    EXPECT_EQ(window->GetColumn(), w);
}

// A frame nobody sees draws the window only when its picture is read; the
// selected button's animation steps all the same, so the picture read then
// is the one a watched window shows in that frame.
TEST_F(MessageWindowTest, AnUnseenWindowReadsAsTheWatchedOneInTheSameFrame)
{
    auto watched = Make();
    auto unseen = Make();
    watched->Show(100, 200, -1);
    unseen->Show(100, 200, -1);
    watched->SetText("", kInk, 0, kTextAtOnce);
    unseen->SetText("", kInk, 0, kTextAtOnce);
    int differentFrames = 0;
    std::vector<uint16_t> last;
    for (int frame = 1; frame <= 12; ++frame) {
        watched->Update(&result);
        KeepDraws(gCanvas, true);
        unseen->Update(&result);
        KeepDraws(gCanvas, false);
        const std::vector<uint16_t> want = Pixels(watched->GetWindowPicture());
        if (frame % 3 == 0 || frame == 7) {
            EXPECT_EQ(Pixels(unseen->GetWindowPicture()), want) << "frame " << frame;
        }
        differentFrames += want != last ? 1 : 0;
        last = want;
    }
    // The animation showed more than one picture in the frames compared.
    EXPECT_GT(differentFrames, 2);
}

} // namespace
