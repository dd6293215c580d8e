/*
 * Tests the debug overlay in two parts: the text of its eleven lines, and the pixels it puts on
 * the screen. The text tests set the game's globals and call FormatLine without a screen. The
 * pixel tests present a frame with the overlay above a red and a blue picture, then read the
 * copied frame, so anything neither red nor blue must come from the overlay. They need fonts, a
 * keyboard and the debug option, which the fixture sets up and takes down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataBuilder/FontBuilder.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/InputDevices.h"
#include "Shell/DebugOverlay.h"
#include "Shell/GameValues.h"
#include "Shell/StartupOptions.h"
#include "Support/PixelFixture.h"
#include "Support/BuiltOnce.h"
#include "Support/ScreenFixture.h"

namespace {

// Formats from the current globals at each call, so a test must set its values first.
std::vector<std::string> Lines()
{
    std::vector<std::string> out;
    char text[kDebugTextBytes];
    for (int line = 0; line < kDebugOverlayLines; ++line) {
        DEBUGOVERLAYOBJ::FormatLine(line, text, sizeof text);
        out.emplace_back(text);
    }
    return out;
}

TEST(DebugOverlayLines, TheElevenValuesInTheirFormats)
{
    // A new game's values.
    ResetGameCalendar();
    ResetGameState();
    // The flags print in hexadecimal without a prefix, so 21 here is 0x21, and 0x8021 below gives
    // 8021. The float values print with six decimals.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Round per day : 1", "Round per day counter: 0", "Inflation : 1.000000",
                           "Bank Interest :1.200000", "General flag : 21", "General data : 0", "Bonus : 50",
                           "Paid rent total : 0.000000", "Total punishment fine : 0.000000",
                           "Tool shop discount : 100.000000", "Bank closed for 0 day(s)"}));
    gRoundsPerDay = 3;
    gRoundCounter = 2;
    gInflation = 1.05f;
    gBankInterest = 0.75f;
    gGeneralFlags = 0x8021;
    gGeneralData = 4;
    gBonus = 50;
    gPaidRentTotal = 12345.5f;
    gTotalFine = 0.25f;
    gToolShopDiscount = 60.0f;
    gBankClosedCountdown = 10;
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Round per day : 3", "Round per day counter: 2", "Inflation : 1.050000",
                           "Bank Interest :0.750000", "General flag : 8021", "General data : 4", "Bonus : 50",
                           "Paid rent total : 12345.500000", "Total punishment fine : 0.250000",
                           "Tool shop discount : 60.000000", "Bank closed for 10 day(s)"}));
    // The counters print as "%d" does: the top bit makes them negative.
    gGeneralData = 0xFFFFFFFFu;
    EXPECT_EQ(Lines()[5], "General data : -1");
}

class DebugOverlayTest : public TestSupport::PixelFixture {
protected:
    void SetUp() override
    {
        std::string error;
        // The font files must be in the data folder before LoadFonts reads them; LoadFonts returns
        // -1 on success.
        ASSERT_TRUE(TestSupport::WriteBuiltOnce("default-fonts", folders.Root() / "data", DataBuilder::WriteDefaultFonts, error)) << error;
        PixelFixture::SetUp();
        ASSERT_EQ(LoadFonts(), -1) << FontError();
        // Set before InitKeyboard, so that the keyboard comes from the scripted backend; TearDown
        // clears it only after ShutdownKeyboard.
        gDirectInput = &backend.GetInput();
        InitKeyboard();
        ResetStartupOptions();
    }
    void TearDown() override
    {
        ResetStartupOptions();
        ShutdownKeyboard();
        gDirectInput = nullptr;
        FreeFonts();
        PixelFixture::TearDown();
    }
    // A frame of a blue background, a red picture in slot 98 and the overlay.
    void PresentFrame()
    {
        TestSupport::TestScreen screen;
        IMAGE* background = CreateImage(640, 480, kBlue);
        IMAGE* top = CreateImage(640, 200, kRed);
        DEBUGOVERLAYOBJ overlay;
        screen->AddObject(0, background, 0);
        screen->AddObject(98, top, 0);
        screen->AddObject(kDebugOverlaySlot, &overlay, SLOT_SPRITE);
        screen->Present();
        // Kept in a member because the screen and its pictures are gone once this function
        // returns.
        frame = backend.FrameStore().LastFrame();
        // The overlay is a local object, so it has to leave the screen before it goes out of
        // scope.
        screen->RemoveObject(&overlay);
        FreeImage(background);
        FreeImage(top);
    }
    // Pixels lie row by row, 640 to a row: At(5, 2) reads index 1285.
    uint16_t At(int x, int y) const { return frame[static_cast<size_t>(y) * 640 + x]; }
    size_t Count(uint16_t native, int width, int height) const
    {
        size_t n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += At(x, y) == native;
        return n;
    }

    // Colours in the picture files' 5-5-5 layout. Frame pixels are in the native format, so
    // compare them through FileToNative.
    static constexpr uint32_t kBlue = 0x001F;
    static constexpr uint32_t kRed = 0x7C00;
    std::vector<uint16_t> frame;
};

TEST_P(DebugOverlayTest, DrawnOnlyInDebuggingModeWhileEscapeIsHeld)
{
    struct Case {
        int32_t debug;
        bool escape;
        bool drawn;
    };
    // All four combinations of the two conditions; only the last may draw.
    const Case cases[] = {{0, false, false}, {0, true, false}, {1, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "debug " << c.debug << " escape " << c.escape);
        gDebugMode = c.debug;
        backend.GetKeyboard().SetKey(0x01, c.escape);
        PresentFrame();
        // The overlay's white text has the value of gColorKey, and its box is 0. Neither occurs in
        // the red and blue pictures, so without the overlay both counts must be 0 and the red area
        // must keep all 128,000 pixels.
        const size_t white = Count(static_cast<uint16_t>(gColorKey), 640, 480);
        const size_t black = Count(0, 640, 480);
        if (c.drawn) {
            EXPECT_GT(white, 500u);
            EXPECT_GT(black, 5000u);
        } else {
            EXPECT_EQ(white + black, 0u);
            EXPECT_EQ(Count(FileToNative(kRed), 640, 200), 640u * 200u);
        }
    }
}

TEST_P(DebugOverlayTest, WhiteOnBlackAboveEverySlotAsWideAsEachLine)
{
    ResetGameCalendar();
    // A longer number than the usual 50 widens this line from 10 to 14 characters, so a box of
    // fixed width would fail the checks beside it.
    gBonus = 123456;
    gDebugMode = 1;
    backend.GetKeyboard().SetKey(0x01, true);
    PresentFrame();
    const std::vector<std::string> lines = Lines();
    for (int line = 0; line < kDebugOverlayLines; ++line) {
        SCOPED_TRACE(lines[static_cast<size_t>(line)]);
        // The line's own picture, white on black, is what the frame shows.
        IMAGE expected{};
        // RenderText fills in the size and pixels of this local image, so each round ends with
        // ReleaseImage, which must follow the last use of its pixels.
        expected.kind = IMAGE_OPAQUE;
        ASSERT_EQ(RenderText(&expected, lines[static_cast<size_t>(line)].c_str(), 0x7FFF), 1);
        const std::vector<uint16_t> pixels = TestSupport::ImagePixels(&expected);
        const int w = expected.width, h = expected.height, top = line * kDebugOverlayLineStep;
        ASSERT_EQ(h, 16);
        size_t differing = 0, white = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint16_t p = At(x, top + y);
                differing += p != pixels[static_cast<size_t>(y) * w + x];
                white += p == static_cast<uint16_t>(gColorKey);
                EXPECT_TRUE(p == 0 || p == static_cast<uint16_t>(gColorKey));
            }
        EXPECT_EQ(differing, 0u);
        // Guards against an empty match: two all-black boxes would also differ in 0 pixels.
        EXPECT_GT(white, 20u);
        // Beside the box the picture beneath shows through.
        EXPECT_EQ(At(w, top), FileToNative(kRed));
        EXPECT_EQ(At(w + 5, top + 8), FileToNative(kRed));
        ReleaseImage(&expected);
    }
    // Eleven lines of 16 rows cover rows 0 to 175, so row 176 is the first one free. The red
    // picture ends at row 199, which leaves row 300 blue.
    EXPECT_EQ(At(0, 176), FileToNative(kRed));  // nothing below the eleventh line
    EXPECT_EQ(At(0, 300), FileToNative(kBlue));
}

// Runs each TEST_P once per native pixel format; the text test above is a plain TEST and does not
// depend on the format.
INSTANTIATE_BOTH_FORMATS(DebugOverlayTest);

} // namespace
