// The help lines a screen shows, read back from its composed frame (native
// pixels, 640 a row): a line of string pack 0 in the hint box, and words
// one of our pictures carries.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataBuilder/PanelPainter.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/Screen.h"
#include "Panels/Buttons.h"
#include "Panels/PackText.h"
#include "Support/ImagePixels.h"

namespace TestSupport {

// The screen as the last present composed it.
inline std::vector<uint16_t> ComposedFrame()
{
    return ImagePixels(gScreen->GetBackBuffer(), 640, 480);
}

// The line is the hint box of the entry's text (string pack 0, not empty):
// its picture in the hint slot, the text's size and 2 pixels round it, and
// the frame shows it whole at its place.
inline testing::AssertionResult ShowsHelpLine(const std::vector<uint16_t>& frame, IMAGE* line, int32_t entry)
{
    std::string text;
    if (!ReadPackText(gStringPacks[0], entry, text) || text.empty())
        return testing::AssertionFailure() << "entry " << entry << " of string pack 0 has no text";
    if (line == nullptr)
        return testing::AssertionFailure() << "no line shows";
    if (gScreen->GetSlotObject(kHintSlot) != line)
        return testing::AssertionFailure() << "the line is not in the hint slot";
    IMAGE rendered{};
    rendered.kind = IMAGE_OPAQUE;
    if (RenderText(&rendered, text.c_str(), kHintColours) == 0)
        return testing::AssertionFailure() << "the text does not render";
    const int width = rendered.width + 4, height = rendered.height + 4;
    ReleaseImage(&rendered);
    if (line->width != width || line->height != height)
        return testing::AssertionFailure() << "the line is " << line->width << " x " << line->height << ", its text's box "
                                           << width << " x " << height;
    if (line->x < 0 || line->y < 0 || line->x + width > 640 || line->y + height > 480)
        return testing::AssertionFailure() << "the line at " << line->x << ", " << line->y << " leaves the screen";
    const std::vector<uint16_t> want = ImagePixels(line, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (frame[static_cast<size_t>(line->y + y) * 640 + static_cast<size_t>(line->x + x)] !=
                want[static_cast<size_t>(y * width + x)])
                return testing::AssertionFailure()
                       << "the frame does not show the line at " << line->x + x << ", " << line->y + y;
    return testing::AssertionSuccess();
}

// The screen as the present composes it without the line (which is left
// shown again).
inline std::vector<uint16_t> FrameWithout(const IMAGE* line)
{
    gScreen->ShowObject(line, 0);
    gScreen->Present();
    std::vector<uint16_t> frame = ComposedFrame();
    gScreen->ShowObject(line, 1);
    gScreen->Present();
    return frame;
}

// The screen's own pixels under a line (the frame composed without it)
// hold one colour, or two where it crosses a rim: the line covers nothing
// the screen shows there.
inline testing::AssertionResult CoversOnlyGround(const std::vector<uint16_t>& under, const IMAGE& line, size_t colours)
{
    std::vector<uint16_t> seen;
    for (int y = line.y; y < line.y + line.height; ++y)
        for (int x = line.x; x < line.x + line.width; ++x) {
            const uint16_t p = under[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)];
            if (std::find(seen.begin(), seen.end(), p) == seen.end())
                seen.push_back(p);
        }
    if (seen.size() > colours)
        return testing::AssertionFailure() << "the line covers " << seen.size() << " colours at " << line.x << ", "
                                           << line.y;
    return testing::AssertionSuccess();
}

// The words painted in the default font (bold or plain), as pixel offsets
// in a picture of the width: those of their letters, and those just left of
// a letter's stroke. Painted one pixel in, so the first has a left side.
struct PaintedWords {
    int width = 0;
    std::vector<size_t> ink, edge;
    PaintedWords(std::string_view words, bool bold, int pictureWidth)
    {
        width = DataBuilder::Painter::TextWidth(words, bold) + 1;
        constexpr uint16_t kInk = 0;
        DataBuilder::Painter painted(width, 16);
        painted.Text(1, 0, words, kInk, bold);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < width; ++x) {
                const auto at = static_cast<size_t>(y * pictureWidth + x);
                if (painted.At(x, y) == kInk)
                    ink.push_back(at);
                else if (x + 1 < width && painted.At(x + 1, y) == kInk)
                    edge.push_back(at);
            }
    }
    // Every pixel of the letters in one ink, every pixel just left of a
    // stroke in another, with the words' row at (x, y).
    bool At(const std::vector<uint16_t>& pixels, int pictureWidth, int pictureHeight, int x, int y) const
    {
        if (ink.empty() || x < 1 || y < 0 || x - 1 + width > pictureWidth || y + 16 > pictureHeight ||
            pixels.size() != static_cast<size_t>(pictureWidth * pictureHeight))
            return false;
        const size_t at = static_cast<size_t>(y * pictureWidth + x - 1);
        const uint16_t colour = pixels[at + ink[0]];
        for (size_t i : edge)
            if (pixels[at + i] == colour)
                return false;
        for (size_t i : ink)
            if (pixels[at + i] != colour)
                return false;
        return true;
    }
};

// The words stand whole with their row at (x, y) of the frame.
inline bool WordsStandAt(const std::vector<uint16_t>& frame, std::string_view words, int x, int y, bool bold = false)
{
    return PaintedWords(words, bold, 640).At(frame, 640, 480, x, y);
}

// Where the words stand whole in a picture of the width and height (native
// pixels, row by row): their row's top left corner, or (-1, -1) when
// nowhere.
inline std::pair<int, int> FindWords(const std::vector<uint16_t>& pixels, int width, int height, std::string_view words,
                                     bool bold = false)
{
    const PaintedWords painted(words, bold, width);
    for (int y = 0; y + 16 <= height; ++y)
        for (int x = 1; x - 1 + painted.width <= width; ++x)
            if (painted.At(pixels, width, height, x, y))
                return {x, y};
    return {-1, -1};
}
inline std::pair<int, int> FindWords(const std::vector<uint16_t>& frame, std::string_view words, bool bold = false)
{
    return FindWords(frame, 640, 480, words, bold);
}

} // namespace TestSupport
