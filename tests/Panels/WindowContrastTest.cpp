// The default data set's texts are readable in the windows they are typed
// in: every colour a text can take there (the windows' ink, each colour
// escape of the string packs, the amounts' colours) stands against the
// window's fill at a contrast of at least 4.5:1, measured as relative
// luminance (sRGB) on the colours the screen shows; the words after an
// amount are in the window's ink. The words of every button read on the
// button in each of its looks by the same measure.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataBuilder/CharacterContent.h"
#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelContent.h"
#include "DataBuilder/SystemMenuContent.h"
#include "GameSupport/TextLayout.h"
#include "Panels/PanelFixture.h"
#include "Players/SpeechWindow.h"
#include "Players/StateWindow.h"
#include "Shell/DataPacks.h"
#include "Support/PixelBox.h"

namespace WindowContrastTest {

using TestSupport::PanelFixture;

// A native pixel as 8-bit channels.
struct Rgb {
    int r, g, b;
};
Rgb NativeRgb(uint16_t p)
{
    if (gIsRgb555 != 0) {
        const int r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
        return {r << 3 | r >> 2, g << 3 | g >> 2, b << 3 | b >> 2};
    }
    const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

double Luminance(Rgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Rgb a, Rgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(WindowContrastMeasure, TheContrastIsTheRatioOfTheLuminances)
{
    EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
    // The middle grey of 4.5:1 on white.
    EXPECT_NEAR(Contrast({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);
}

// The colour each colour escape of text leaves in force, as the writers
// read it, for a text whose own colour is own.
std::vector<uint32_t> EscapeColours(const std::string& text, uint32_t own)
{
    std::vector<uint32_t> colours;
    for (size_t at = 0; at < text.size();) {
        const TextToken t = ReadTextToken(text.data() + at, text.size() - at, true);
        if (t.code == TextCode::End || t.length == 0)
            break;
        if (t.code == TextCode::Colour || t.code == TextCode::HexColour) {
            int x = 0;
            uint32_t colour = own;
            ApplyTextCode(t, x, colour, own, 0);
            colours.push_back(colour);
        }
        at += t.length;
    }
    return colours;
}

// The file colours of every colour escape in text (those back to the
// text's own colour, \XFFFF and \C000, left out).
void CollectEscapes(const std::string& text, std::set<uint32_t>& out)
{
    constexpr uint32_t kOwn = 0xFFFFFFFF;  // no file colour
    for (uint32_t colour : EscapeColours(text, kOwn))
        if (colour != kOwn)
            out.insert(colour);
}

class WindowContrast : public PanelFixture {};

TEST_F(WindowContrast, EveryTextColourReadsOnTheWindowItIsTypedIn)
{
    // Every colour escape of the default texts, and those of the amounts the
    // windows' questions and event texts put in.
    std::set<uint32_t> escapes;
    DataBuilder::PackContent content;
    std::string error;
    ASSERT_TRUE(DataBuilder::AddDefaultContent(content, error)) << error;
    for (int pack = 0; pack <= 10; ++pack)
        for (const DataBuilder::Bytes& entry : content.TextMembers(pack))
            CollectEscapes(std::string(entry.begin(), entry.end()), escapes);
    CollectEscapes(AmountText(1049), escapes);
    ASSERT_FALSE(escapes.empty());

    // The windows texts are typed in: the picture of each one's opened frame
    // and the text box on it; the ink the window types its texts in.
    struct Window {
        const char* name;
        uint32_t picture;
        TEXTRECT box;
        uint32_t ink;
    };
    std::vector<Window> windows;
    const char* bubbles[4] = {"the left speech bubble", "the right speech bubble", "the left wide bubble",
                              "the right wide bubble"};
    const WINDOWFRAME frames[4] = {FrameFor(FrameKind::Speech, 0), FrameFor(FrameKind::Speech, 1),
                                   FrameFor(FrameKind::Wide, 0), FrameFor(FrameKind::Wide, 1)};
    for (uint32_t k = 0; k < 4; ++k)
        windows.push_back({bubbles[k], DataBuilder::kPanelFrameImages + DataBuilder::kFrameOpeningSteps * k + 4,
                           frames[k].rect, kWindowInk});
    windows.push_back({"the event window", DataBuilder::kCharacterFrameImages + DataBuilder::kFrameOpeningSteps - 1,
                       kEventFrame.rect, kWindowInk});
    // The event draw's window, in seat 0's menu frame, typed in the number
    // colour itself.
    windows.push_back({"the event draw's window", DataBuilder::kSystemMenuImages, {56, 27, 332, 91}, 0xFF32});

    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        auto picture = Load(gSprite1Pack, w.picture);
        ASSERT_NE(picture->image, nullptr);
        IMAGE* clean = CreateImage(picture->image->width, picture->image->height, 0x7FFF);
        DrawWholeImage(clean, picture->image);
        // The fill: the colour most of the text box shows.
        std::map<uint16_t, int> counts;
        for (uint16_t p : Pixels(clean, w.box.left, w.box.top, w.box.right - w.box.left, w.box.bottom - w.box.top))
            if (p != gColorKey)
                ++counts[p];
        FreeImage(clean);
        ASSERT_FALSE(counts.empty());
        uint16_t fill = counts.begin()->first;
        for (const auto& [colour, n] : counts)
            fill = n > counts[fill] ? colour : fill;
        // The words after an amount are typed in the window's own ink.
        const std::vector<uint32_t> amount = EscapeColours(AmountText(1049) + " for the lot?", w.ink);
        ASSERT_EQ(amount.size(), 2u);
        EXPECT_EQ(amount[1], w.ink) << std::hex << "after the amount: 0x" << amount[1] << std::dec;
        std::set<uint32_t> colours = escapes;
        colours.insert(w.ink);
        for (uint32_t colour : colours) {
            const double c = Contrast(NativeRgb(FileToNative(colour)), NativeRgb(fill));
            EXPECT_GE(c, 4.5) << "colour 0x" << std::hex << colour << " on fill 0x" << fill << std::dec << ": "
                              << c << ":1";
        }
    }
}

// The open data pack of a file name of the start-up's table.
ARCHIVEOBJ* PackNamed(const std::string& name)
{
    for (const DataPackInfo& pack : kDataPacks)
        if (name == pack.fileName)
            return *pack.global;
    return nullptr;
}

const char* LookName(DataBuilder::ButtonLook look)
{
    switch (look) {
    case DataBuilder::ButtonLook::Plain: return "plain";
    case DataBuilder::ButtonLook::Marked: return "marked";
    case DataBuilder::ButtonLook::Selected: return "selected";
    }
    return "?";
}

// Every look of every button with words on it: inside the button's rim (two
// pixels in from the edges of what the picture shows), each colour but the
// button's ground (the colour most of it shows) is a colour of its words,
// and reads on the ground at 4.5:1 or more.
TEST_F(WindowContrast, EveryButtonsWordsReadOnItsGroundInEveryLook)
{
    DataBuilder::PackContent content;
    std::string error;
    ASSERT_TRUE(DataBuilder::AddDefaultContent(content, error)) << error;
    const std::vector<DataBuilder::ButtonPicture>& buttons = content.ButtonPictures();
    int looks[3] = {0, 0, 0};
    for (const DataBuilder::ButtonPicture& b : buttons)
        ++looks[static_cast<int>(b.look)];
    // The set-up's, the windows', the options' and the command menus'
    // buttons are among them: every look is.
    for (int look : looks)
        EXPECT_GT(look, 0);
    for (const DataBuilder::ButtonPicture& b : buttons) {
        const std::string what = b.pack + " " + std::to_string(b.index) + " (" + LookName(b.look) + ")";
        ARCHIVEOBJ* pack = PackNamed(b.pack);
        ASSERT_NE(pack, nullptr) << what;
        auto picture = Load(pack, b.index);
        ASSERT_NE(picture->image, nullptr) << what;
        const int w = picture->image->width;
        const std::vector<uint16_t> pixels = Pixels(picture->image);
        const auto [left, top, right, bottom] = TestSupport::BoxOfOthers(pixels, w, gColorKey);
        std::map<uint16_t, int> counts;
        for (int y = top + 2; y <= bottom - 2; ++y)
            for (int x = left + 2; x <= right - 2; ++x)
                if (pixels[static_cast<size_t>(y * w + x)] != gColorKey)
                    ++counts[pixels[static_cast<size_t>(y * w + x)]];
        ASSERT_GE(counts.size(), 2u) << what << ": no words on a ground";
        uint16_t ground = counts.begin()->first;
        for (const auto& [colour, n] : counts)
            ground = n > counts[ground] ? colour : ground;
        // The words stand whole on the button: ground on both sides of them
        // inside the rim, where a word cut at its edge would reach.
        int inkLeft = w, inkRight = -1;
        for (int y = top + 2; y <= bottom - 2; ++y)
            for (int x = left + 2; x <= right - 2; ++x) {
                const uint16_t p = pixels[static_cast<size_t>(y * w + x)];
                if (p != gColorKey && p != ground) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
            }
        EXPECT_GT(inkLeft, left + 2) << what << ": words cut on the left";
        EXPECT_LT(inkRight, right - 2) << what << ": words cut on the right";
        for (const auto& [colour, n] : counts) {
            if (colour == ground)
                continue;
            const double c = Contrast(NativeRgb(colour), NativeRgb(ground));
            EXPECT_GE(c, 4.5) << what << std::hex << ": ink 0x" << colour << " on 0x" << ground << std::dec << ": "
                              << c << ":1";
        }
    }
}

} // namespace WindowContrastTest
