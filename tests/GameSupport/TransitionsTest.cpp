/*
 * Runs the four fade steps and the in-place dimming over full-screen 16-bit images in both pixel
 * layouts, and checks the wording of the graphics error text. SetUp fills the source with a
 * pattern; a step reads it at the strength set by gFadeLevel, writes the destination and lowers
 * the level by one. Expected works out the same pixel channel by channel for comparison.
 * gFadeLevel is global, so a test sets it before it runs its steps.
 */
#include <gtest/gtest.h>

#include "GameSupport/Hardware.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Transitions.h"
#include "Support/PixelFixture.h"

namespace {

// Full-screen images on the headless surfaces, whose rows are padded, so a
// step that mixed pitch and width would show.
class TransitionsTest : public TestSupport::PixelFixture {
protected:
    void SetUp() override
    {
        PixelFixture::SetUp();
        source = CreateImage(kFadeWidth, kFadeHeight, 0);
        destination = CreateImage(kFadeWidth, kFadeHeight, 0);
        IMAGE* view = LockImage(source);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->width, kFadeWidth);
        auto* px = static_cast<uint16_t*>(view->surface);
        // The mask keeps bit 15 clear in 555. The largest sum, 639 * 97 + 479 * 31 = 76,832, does
        // not fit 16 bits and wraps to 11,296.
        for (int y = 0; y < kFadeHeight; ++y)
            for (int x = 0; x < kFadeWidth; ++x)
                px[y * view->width + x] = static_cast<uint16_t>((x * 97 + y * 31) & (Is555() ? 0x7FFF : 0xFFFF));
        UnlockImage(source);
        // The view is an allocation of its own: unlocking takes the image, and the caller still
        // has to free the view.
        MemFree(view);
    }
    void TearDown() override
    {
        FreeImage(source);
        FreeImage(destination);
        PixelFixture::TearDown();
    }
    uint16_t Pixel(IMAGE* image, int x, int y)
    {
        IMAGE* view = LockImage(image);
        const uint16_t v = static_cast<uint16_t*>(view->surface)[y * view->width + x];
        UnlockImage(image);
        MemFree(view);
        return v;
    }
    // Each channel shifted by k, then passes averaging passes with white.
    uint16_t Expected(uint16_t p, int shift, int passes) const
    {
        const int greenBits = Is555() ? 5 : 6, greenAt = 5, redAt = Is555() ? 10 : 11;
        const int bits[3] = {5, greenBits, 5}, at[3] = {redAt, greenAt, 0};
        uint16_t out = 0;
        for (int i = 0; i < 3; ++i) {
            const int max = (1 << bits[i]) - 1;
            int c = ((p >> at[i]) & max) >> shift;
            // Both halves are truncated: a 5-bit 31 becomes 15 + 15 = 30 and stays there.
            // Averaging never arrives at pure white, so Case::white marks the levels that must.
            for (int n = 0; n < passes; ++n)
                c = c / 2 + max / 2;
            out = static_cast<uint16_t>(out | (c << at[i]));
        }
        return out;
    }
    IMAGE* source = nullptr;
    IMAGE* destination = nullptr;
};

TEST_P(TransitionsTest, EveryStepAtEveryLevel)
{
    const uint16_t white = Is555() ? 0x7FFF : 0xFFFF;
    using StepFn = void (*)(IMAGE*, IMAGE*);
    struct Case {
        StepFn step;
        int level;
        int shift;
        int passes;
        bool white;
    };
    std::vector<Case> cases;
    // Level 6 is the first step of a fade and level 1 the last. FadeOutStep shifts by 1 up to 6,
    // which empties even a 6-bit channel; FadeInStep shifts by 5 down to 0, a plain copy.
    for (int l = 1; l <= 6; ++l) {
        cases.push_back({FadeOutStep, l, 7 - l, 0, false});
        cases.push_back({FadeInStep, l, l - 1, 0, false});
        cases.push_back({FadeToWhiteStep, l, 0, 2 * (7 - l), l == 1 || (l == 2 && Is555())});
        cases.push_back({FadeFromWhiteStep, l, 0, 2 * (l - 1), l == 6});
    }
    for (const Case& c : cases) {
        gFadeLevel = c.level;
        c.step(destination, source);
        EXPECT_EQ(gFadeLevel, c.level - 1);
        for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {17, 200}, {639, 479}, {320, 479}}) {
            const uint16_t p = Pixel(source, x, y);
            const uint16_t want = c.white ? white : Expected(p, c.shift, c.passes);
            ASSERT_EQ(Pixel(destination, x, y), want) << "level " << c.level << " at " << x << "," << y;
        }
    }
}

TEST_P(TransitionsTest, KnownValuesAndTheCounter)
{
    FillImage(source, 0x7FFF);  // native white
    gFadeLevel = 6;
    FadeOutStep(destination, source);
    EXPECT_EQ(Pixel(destination, 5, 5), Is555() ? 0x3DEF : 0x7BEF);
    FillImage(source, 0);
    gFadeLevel = 2;
    FadeFromWhiteStep(destination, source);
    // Two passes on black give 15, then 7 + 15 = 22, and 22 in all three 5-bit channels packs to
    // 0x5AD6.
    if (Is555()) {
        EXPECT_EQ(Pixel(destination, 5, 5), 0x5AD6);
    }
    // Six steps from 6 reach 0; a seventh writes nothing and leaves -1.
    gFadeLevel = 6;
    for (int i = 0; i < 6; ++i)
        FadeInStep(destination, source);
    EXPECT_EQ(gFadeLevel, 0);
    FillImage(destination, 0x1234);
    FadeInStep(destination, source);
    EXPECT_EQ(gFadeLevel, -1);
    EXPECT_EQ(Pixel(destination, 5, 5), FileToNative(0x1234));
}

TEST_P(TransitionsTest, LockFaults)
{
    // At level 1 FadeInStep shifts by 0, so once it succeeds the destination must equal the
    // source.
    gFadeLevel = 1;
    FillImage(destination, 0x1234);
    Store().FailNextLock(static_cast<Platform::Surface*>(source->surface));
    FadeInStep(destination, source);
    EXPECT_EQ(gFadeLevel, 1);  // nothing written, the counter kept
    EXPECT_EQ(Pixel(destination, 3, 3), FileToNative(0x1234));
    // Unlike a failed lock, a busy surface does not end the step: the same call still writes the
    // image and counts down.
    Store().ReportStillDrawingOnce(static_cast<Platform::Surface*>(destination->surface));
    FadeInStep(destination, source);
    EXPECT_EQ(gFadeLevel, 0);
    EXPECT_EQ(Pixel(destination, 3, 3), Pixel(source, 3, 3));
}

TEST_P(TransitionsTest, DimImageHalvesInPlaceAndKeepsTheCounter)
{
    const uint16_t before = Pixel(source, 100, 100);
    gFadeLevel = 3;
    DimImage(source);
    EXPECT_EQ(gFadeLevel, 3);
    EXPECT_EQ(Pixel(source, 100, 100), Expected(before, 1, 0));
    // The image's copy is dimmed along with its surface; its rows are kFadeWidth long, without
    // padding.
    EXPECT_EQ(static_cast<uint16_t*>(source->copy)[100 * kFadeWidth + 100], Expected(before, 1, 0));
}

INSTANTIATE_BOTH_FORMATS(TransitionsTest);

TEST(DDErrorText, DescriptionsPerResult)
{
    EXPECT_STREQ(GetDDErrorText(7777, "x", 7), "File: x Line 7 DDErr: Unrecognized error value.\n");
    EXPECT_STREQ(GetDDErrorText(0, "Sources\\GameSupport\\Hardware", 493),
                 "File: Sources\\GameSupport\\Hardware Line 493 DDErr: No error.\n");
    for (int r = 1; r <= 4; ++r) {
        const std::string text = GetDDErrorText(r, "f", 1);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(text.rfind("File: f Line 1 DDErr: ", 0), 0u);
        EXPECT_EQ(text.find("Unrecognized"), std::string::npos) << r;
        EXPECT_EQ(text.back(), '\n');
    }
}

} // namespace
