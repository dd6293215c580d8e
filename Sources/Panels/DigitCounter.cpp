/*
 * Builds number and text displays out of pack pictures and draws each onto a target picture. A
 * counter loads its digits once; SetValue composes them into one number picture and Draw merely
 * copies that, so a new value shows only after SetValue has run. A floating text joins its glyphs
 * in the constructor and frees them there; afterwards Tick counts delay and life, and Draw turns
 * life into a height through FloatTextRise. Both classes own their composed picture and give it up
 * in Destroy as well as in the destructor.
 */
#include "Panels/DigitCounter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "GameSupport/Image.h"
#include "GameSupport/Random.h"
#include "Panels/PanelPictures.h"

DIGITCOUNTEROBJ::DIGITCOUNTEROBJ(ARCHIVEOBJ* pack, uint32_t digits, IMAGE* targetPicture, uint32_t)
    : digitCount(digits)
{
    int32_t widest = 0;
    for (uint32_t d = 0; d < 10; ++d) {
        positive[d] = LoadImage(pack, kCounterDigitFirst + d);
        negative[d] = LoadImage(pack, kCounterNegativeFirst + d);
        if (positive[d] != nullptr)
            widest = std::max<int32_t>(widest, positive[d]->width);
    }
    const int32_t height = positive[0] != nullptr ? positive[0]->height : 1;
    // Every place is given the width of the widest positive digit: three digits of at most 12
    // pixels need 3 x 12 + 40 = 76. The negative pictures are not measured.
    number = TransparentPicture(static_cast<int32_t>(digits) * widest + kCounterMargin, height, IMAGE_KEYED);
    SetTarget(targetPicture);
}

DIGITCOUNTEROBJ::~DIGITCOUNTEROBJ()
{
    FreePictures();
}

void DIGITCOUNTEROBJ::FreePictures()
{
    for (uint32_t d = 0; d < 10; ++d) {
        FreeImage(positive[d]);
        FreeImage(negative[d]);
        // The destructor can run after Destroy; null pointers keep it from freeing the same
        // pictures twice.
        positive[d] = negative[d] = nullptr;
    }
    FreeImage(number);
    number = nullptr;
}

void DIGITCOUNTEROBJ::Destroy(uint32_t flags)
{
    FreePictures();
    SPRITEOBJ::Destroy(flags);
}

int DIGITCOUNTEROBJ::Draw(uint32_t)
{
    if (IsVisible() == 0 || IsActive() == 0)
        return 0;
    int32_t x = 0, y = 0;
    GetPos(&x, &y);
    DrawPictureAt(number, GetTarget(), x, y);
    return 1;
}

void DIGITCOUNTEROBJ::SetValue(int32_t value, int32_t)
{
    if (number == nullptr)
        return;
    FillImage(number, kTransparentColour);
    // 64 bits, so that the smallest 32-bit value has a size too.
    int64_t divisor = 1;
    for (uint32_t i = 1; i < digitCount; ++i)
        divisor *= 10;
    // Without places the loop below is skipped and the picture stays cleared.
    if (digitCount == 0)
        divisor = 0;
    const bool minus = value < 0;
    int64_t remainder = std::llabs(static_cast<int64_t>(value));
    int32_t x = kCounterMargin;
    while (divisor != 0) {
        const int64_t digit = remainder / divisor;
        // Only the first place can get here, as later remainders are below ten times the divisor.
        // In three places 1234 / 100 is 12, so the remainder becomes 999 and the place is worked
        // out again; 45 gives 0, 4, 5.
        if (digit > 9) {
            // More digits than places: every place shows 9.
            remainder = divisor * 10 - 1;
            continue;
        }
        remainder %= divisor;
        IMAGE* picture = (minus ? negative : positive)[digit];
        DrawPictureAt(picture, number, x, 0);
        // Negative digits advance by the positive widths too, which keeps the columns alike for
        // both signs and within the width reserved in the constructor.
        if (positive[digit] != nullptr)
            x += positive[digit]->width;
        divisor /= 10;
    }
    UpdateImageCopy(number);
}

namespace {

// Three bounces of 24, 12 and 6 pixels lasting 32, 24 and 14 frames.
constexpr int8_t kRise[kFloatTextLife] = {0,  2,  5,  7,  9,  11, 13, 15, 17, 19, 20, 21, 22, 23,
                                          24, 24, 24, 24, 23, 22, 21, 20, 19, 17, 15, 13, 11, 9,
                                          7,  5,  2,  0,  0,  2,  4,  5,  7,  8,  9,  10, 11, 12,
                                          12, 12, 12, 12, 12, 11, 10, 9,  8,  7,  5,  4,  2,  0,
                                          0,  1,  3,  4,  5,  5,  6,  6,  5,  5,  4,  3,  1,  0};

} // namespace

// Frames outside the table stand at the base, which covers life once it has reached
// kFloatTextLife. Frame 14 gives 24, the top of the first bounce.
int32_t FloatTextRise(int32_t n)
{
    return n >= 0 && n < kFloatTextLife ? kRise[n] : 0;
}

FLOATTEXTOBJ::FLOATTEXTOBJ(ARCHIVEOBJ* pack, const char* text, IMAGE* targetPicture, uint32_t, int32_t glyphSet,
                           int32_t drift)
    : driftFlag(drift)
{
    // The glyphs, loaded once each, side by side; a byte whose glyph cannot
    // be had is left out.
    std::vector<IMAGE*> glyphs;
    int32_t width = 0, height = 0;
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
        // Bytes from 128 up count as negative: 65 in set 2 is picture 321, while 255 is -1, which
        // makes 127 in set 1 and is left out in set 0.
        const int32_t code = static_cast<signed char>(*p) + 128 * glyphSet;
        IMAGE* glyph = code >= 0 ? LoadImage(pack, static_cast<uint32_t>(code)) : nullptr;
        if (glyph == nullptr)
            continue;
        if (glyphs.empty())
            height = glyph->height;
        width += glyph->width;
        glyphs.push_back(glyph);
    }
    // An empty text, or one without any glyph, draws nothing.
    if (!glyphs.empty() && width > 0 && height > 0) {
        picture = TransparentPicture(width, height, IMAGE_KEYED);
        int32_t x = 0;
        for (IMAGE* glyph : glyphs) {
            DrawPictureAt(glyph, picture, x, 0);
            x += glyph->width;
        }
        UpdateImageCopy(picture);
    }
    for (IMAGE* glyph : glyphs)
        FreeImage(glyph);
    SetVisible(1);
    SetTarget(targetPicture);
    if (driftFlag != 0) {
        // The division is in whole numbers before the cast, so the text drifts by whole pixels a
        // frame: a draw of 180 gives 80 / 35 = 2, one of 90 gives 0.
        driftStepX = static_cast<float>((static_cast<int32_t>(RandomBelow(200)) - 100) / 35);
        driftStepY = static_cast<float>((static_cast<int32_t>(RandomBelow(100)) - 50) / 35);
    }
}

FLOATTEXTOBJ::~FLOATTEXTOBJ()
{
    FreeImage(picture);
}

void FLOATTEXTOBJ::Destroy(uint32_t flags)
{
    FreeImage(picture);
    picture = nullptr;
    MAPSPRITEOBJ::Destroy(flags);
}

int FLOATTEXTOBJ::Draw(uint32_t)
{
    if (IsVisible() == 0 || picture == nullptr)
        return 0;
    int32_t x = 0, y = 0, ax = 0, ay = 0, sx = 0, sy = 0;
    GetPos(&x, &y);
    GetAnchor(&ax, &ay);
    GetShift(&sx, &sy);
    const int32_t px = x - picture->width / 2 + static_cast<int32_t>(driftX) + sx + ax;
    const int32_t py = y - FloatTextRise(life) + static_cast<int32_t>(driftY) + sy + ay;
    // Drift grows with each frame drawn, not with each tick, and after the position is taken, so
    // the first frame drawn has none.
    driftX += driftStepX;
    driftY += driftStepY;
    DrawPictureAt(picture, GetTarget(), px - 1, py - 1);
    return 1;
}

int FLOATTEXTOBJ::Tick()
{
    const int32_t delay = GetDelay();
    // A delay of 3 uses up three ticks and life moves on the fourth. A delay of kSpriteHold or
    // more is not counted down, so the text waits until the delay is changed.
    if (delay != 0) {
        if (delay < kSpriteHold)
            SetDelay(delay - 1);
        return 1;
    }
    if (life < kFloatTextLife && ++life >= kFloatTextLife)
        SetVisible(0);
    return IsVisible();
}
