// Digit counters (every place drawn, too many digits, negative values, the
// smallest 32-bit value) and floating texts (their glyphs, empty texts, the
// rise, the delay, and the map deleting an adopted one once).
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "Map/Map.h"
#include "Panels/DigitCounter.h"
#include "Panels/PanelFixture.h"

namespace {

// Compares what counters and floating texts draw with the digit and glyph pictures loaded from the
// same packs, so expected positions follow from picture widths instead of fixed pixels. The
// counter tests set a value and read the number picture or the screen's back buffer. The text
// tests alternate Draw and Tick by hand, since Tick moves a text on to its next frame and reports
// its end. The last test leaves the ticking to a map, which also owns the text by then.
class DigitCounterTest : public TestSupport::PanelFixture {};

// The digits string needs nine characters, one for each place with leading zeros, because the test
// reads indices 0 to 8. The sign is not a character: it only chooses the picture set.
struct CounterCase {
    const char* name;
    int32_t value;
    const char* digits;
    bool negative;
};

class CounterValueTest : public DigitCounterTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterValueTest, EveryPlaceShowsItsDigit)
{
    const CounterCase& c = GetParam();
    DIGITCOUNTEROBJ counter(gSprite2Pack, 9, nullptr);
    // Fetched before SetValue and read after it, so the counter has to redraw into this same
    // picture.
    IMAGE* number = counter.GetNumberPicture();
    ASSERT_NE(number, nullptr);
    auto zero = Load(gSprite2Pack, kCounterDigitFirst);
    const int32_t width = zero->image->width;
    EXPECT_EQ(number->width, 9 * width + kCounterMargin);
    EXPECT_EQ(number->height, zero->image->height);
    counter.SetValue(c.value, 2);
    for (int i = 0; i < 9; ++i) {
        const uint32_t digit = static_cast<uint32_t>(c.digits[i] - '0');
        // For -250 the digits are 000000250, so place 6 shows picture kCounterNegativeFirst + 2,
        // at kCounterMargin + 6 * width.
        const uint32_t picture = (c.negative ? kCounterNegativeFirst : kCounterDigitFirst) + digit;
        EXPECT_TRUE(ShowsPicture(number, gSprite2Pack, picture, kCounterMargin + i * width, 0)) << i;
    }
    // The margin stays transparent.
    for (uint16_t p : Pixels(number, 0, 0, kCounterMargin, number->height))
        ASSERT_EQ(p, gColorKey);
}

// Nine places hold at most 999999999, and larger magnitudes show all nines. INT_MIN has no
// positive 32-bit counterpart, so its magnitude can't be had by plain negation.
INSTANTIATE_TEST_SUITE_P(Values, CounterValueTest,
                         ::testing::Values(CounterCase{"TooLarge", 1500000000, "999999999", false},
                                           CounterCase{"Negative", -250, "000000250", true},
                                           CounterCase{"Zero", 0, "000000000", false},
                                           CounterCase{"Leading", 12345, "000012345", false},
                                           CounterCase{"Smallest", INT_MIN, "999999999", true},
                                           CounterCase{"Largest", INT_MAX, "999999999", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DigitCounterTest, ACounterDrawsAtItsPlaceAndNeverEnds)
{
    auto* counter = new DIGITCOUNTEROBJ(gSprite2Pack, 9, nullptr);
    counter->SetValue(7);
    counter->SetPos(100, 50);
    gScreen->AddObject(41, counter, SLOT_TICK_FIRST);
    gScreen->Present();
    // The 7 stands in the last of nine places, hence 8 digit widths after the margin.
    EXPECT_TRUE(ShowsPicture(gScreen->GetBackBuffer(), gSprite2Pack, kCounterDigitFirst + 7,
                             100 + kCounterMargin + 8 * Load(gSprite2Pack, kCounterDigitFirst)->image->width, 50));
    EXPECT_EQ(counter->Tick(), 1);
    counter->SetVisible(0);
    EXPECT_EQ(counter->Draw(1), 0);
    // Taken off the screen before it is destroyed, so that no slot is left pointing to it.
    gScreen->RemoveObject(counter);
    counter->Destroy(1);
}

// A floating text that counts its deletions.
class CountedText : public FLOATTEXTOBJ {
public:
    using FLOATTEXTOBJ::FLOATTEXTOBJ;
    // The base destructor is virtual, so a deletion through a base pointer is counted too.
    ~CountedText() override { ++sDeleted; }
    static int sDeleted;
};
int CountedText::sDeleted = 0;

TEST_F(DigitCounterTest, AFloatingTextIsMadeOfItsGlyphs)
{
    FLOATTEXTOBJ text(gFontsPack, "+50", gCanvas, 0, 4, 0);
    IMAGE* picture = text.GetTextPicture();
    ASSERT_NE(picture, nullptr);
    auto plus = Load(gFontsPack, '+' + 512);
    auto five = Load(gFontsPack, '5' + 512);
    // The 0 is taken to be as wide as the 5, so two widths of the 5 cover both.
    EXPECT_EQ(picture->width, plus->image->width + 2 * five->image->width);
    EXPECT_TRUE(ShowsPicture(picture, gFontsPack, '+' + 512, 0, 0));
    EXPECT_TRUE(ShowsPicture(picture, gFontsPack, '5' + 512, plus->image->width, 0));
    EXPECT_EQ(text.GetDriftStepX(), 0.0f);
}

TEST_F(DigitCounterTest, AnEmptyTextOrOneWithoutGlyphsDrawsNothing)
{
    for (const char* s : {"", "\xC8\xC9"}) {
        FLOATTEXTOBJ text(gFontsPack, s, gCanvas, 0, 0, 1);
        EXPECT_EQ(text.GetTextPicture(), nullptr);
        EXPECT_EQ(text.Draw(1), 0);
    }
    FLOATTEXTOBJ none(gFontsPack, nullptr, gCanvas, 0, 0, 0);
    EXPECT_EQ(none.Draw(1), 0);
}

TEST_F(DigitCounterTest, TheTextRisesAndFallsStraightWithoutDrift)
{
    FLOATTEXTOBJ text(gFontsPack, "5", gCanvas, 0, 4, 0);
    text.SetPos(200, 300);
    const int32_t w = text.GetTextPicture()->width;
    for (int32_t frame = 0; frame < kFloatTextLife; ++frame) {
        // Wipes the glyph of the frame before, which would otherwise stay on the canvas.
        FillImage(gCanvas, 0);
        ASSERT_EQ(text.Draw(1), 1);
        // The text is centred on x 200, and the glyph starts one pixel further left and up. At
        // frame 15 the rise is 24, so its top is at 300 - 24 - 1 = 275.
        ASSERT_TRUE(ShowsPicture(gCanvas, gFontsPack, '5' + 512, 200 - w / 2 - 1, 300 - FloatTextRise(frame) - 1))
            << frame;
        const int alive = text.Tick();
        // The tick that brings the life to kFloatTextLife returns 0, and from then on Draw returns
        // 0 as well.
        EXPECT_EQ(alive, frame + 1 < kFloatTextLife ? 1 : 0) << frame;
    }
    EXPECT_EQ(text.Draw(1), 0);
    EXPECT_EQ(FloatTextRise(15), 24);
    EXPECT_EQ(FloatTextRise(43), 12);
    EXPECT_EQ(FloatTextRise(69), 0);
}

TEST_F(DigitCounterTest, ADelayOf10000HoldsTheTextUntilChanged)
{
    FLOATTEXTOBJ text(gFontsPack, "1", gCanvas, 0, 4, 1);
    text.SetDelay(kSpriteHold);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(text.Tick(), 1);
    EXPECT_EQ(text.GetLife(), 0);
    // Two ticks use up the delay with the life still at 0, and the third is the first to count.
    text.SetDelay(2);
    text.Tick();
    text.Tick();
    EXPECT_EQ(text.GetLife(), 0);
    text.Tick();
    EXPECT_EQ(text.GetLife(), 1);
    // With the last constructor argument 1 the steps are held to a range, where 0 gave a step of
    // exactly 0 across.
    EXPECT_GE(text.GetDriftStepX(), -2.0f);
    EXPECT_LE(text.GetDriftStepX(), 2.0f);
    EXPECT_GE(text.GetDriftStepY(), -1.0f);
    EXPECT_LE(text.GetDriftStepY(), 1.0f);
}

TEST_F(DigitCounterTest, TheBoardDeletesAnAdoptedTextOnceAfterItsLastFrame)
{
    std::string error;
    std::unique_ptr<MAPOBJ> map(OpenBoard(0, error));
    ASSERT_NE(map, nullptr) << error;
    // The count is static and outlives each text, so it starts again from 0 here.
    CountedText::sDeleted = 0;
    auto* text = new CountedText(gFontsPack, "-20", gCanvas, 0, 4, 1);
    text->SetPlayMode(SPRITE_ONCE);
    text->Place(5, 5, 0, 0, 0);
    map->AddSprite(text);
    map->AdoptSprite(text);
    for (int frame = 0; frame < kFloatTextLife - 1; ++frame)
        map->Animate(0);
    EXPECT_EQ(map->HasSprite(text), 1);
    // This frame ends the text and the map deletes it, so the pointer must not be used below.
    map->Animate(0);
    EXPECT_EQ(CountedText::sDeleted, 1);
    // Destroying the map must not delete the text again, so the count stays at 1.
    map.reset();
    EXPECT_EQ(CountedText::sDeleted, 1);
}

} // namespace
