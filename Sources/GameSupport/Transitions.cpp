/*
 * Fades 16-bit pictures to and from black or white, one level at a time. FadeScreen sets the
 * shared gFadeLevel and calls a step function until it reaches 0; the four step functions hand
 * their kind of fade to Step, which locks both pictures, turns the level into a Rule and has
 * WriteRow compute each row from the source. Since each level starts from the source again,
 * rounding does not build up from one level to the next.
 */
#include "GameSupport/Transitions.h"

#include <algorithm>
#include <cstdint>

#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/WaitSteps.h"
#include "Platform/Backend.h"

int gFadeLevel = 0;

namespace {

enum class Fade { Out, In, ToWhite, FromWhite };

struct Layout {
    uint16_t white;
    uint16_t half;  // every channel without its top bit
    // RGB565 needs 6 because its green has six bits; five shifts empty the channels of RGB555.
    int blackShift;  // the first shift that leaves nothing
    const uint16_t* shiftMasks;  // [k] for k = 1 .. blackShift - 1
};

// After a shift right, bits of one channel land in the top of the next lower one; the mask for
// that shift clears them. White in RGB555, 0x7FFF, shifted by 1 is 0x3FFF, and masked with 0x3DEF
// it leaves 15 in each channel.
constexpr uint16_t kShift555[] = {0xFFFF, 0x3DEF, 0x1CE7, 0x0C63, 0x0421};
constexpr uint16_t kShift565[] = {0xFFFF, 0x7BEF, 0x39E7, 0x18E3, 0x0861, 0x0020};
constexpr Layout kRgb555{0x7FFF, 0x3DEF, 5, kShift555};
constexpr Layout kRgb565{0xFFFF, 0x7BEF, 6, kShift565};

// What one level does: each channel shifted right by shift, then passes
// averaging passes with white; or every pixel solid white.
struct Rule {
    int shift = 0;
    int passes = 0;
    bool white = false;
};

Rule RuleFor(Fade fade, int level, const Layout& layout)
{
    switch (fade) {
    case Fade::Out:
        return Rule{7 - level, 0, false};
    case Fade::In:
        return Rule{level - 1, 0, false};
    case Fade::ToWhite:
        // Level 2 on RGB565 does not take this branch and gets 2 x (7 - 2) = 10 averaging passes
        // instead.
        if (level == 1 || (level == 2 && layout.white == 0x7FFF))
            return Rule{0, 0, true};
        return Rule{0, 2 * (7 - level), false};
    case Fade::FromWhite:
        if (level == 6)
            return Rule{0, 0, true};
        return Rule{0, 2 * (level - 1), false};
    }
    return Rule{};
}

void WriteRow(uint16_t* to, const uint16_t* from, int n, const Rule& rule, const Layout& layout)
{
    if (rule.white) {
        std::fill_n(to, n, layout.white);
        return;
    }
    // This test must come before the table is read: shiftMasks has no entry for blackShift or
    // above, and level 1 of a fade out asks for shift 6.
    if (rule.shift >= layout.blackShift) {
        std::fill_n(to, n, uint16_t{0});
        return;
    }
    const uint16_t mask = layout.shiftMasks[rule.shift];
    const int shift = rule.shift;
    for (int i = 0; i < n; ++i)
        to[i] = static_cast<uint16_t>((from[i] >> shift) & mask);
    const uint16_t half = layout.half;
    // Each pass halves a channel and adds half of white, so a five-bit 0 goes 15, 22, 26, 28, 29.
    // The sum is at most 15 + 15 = 30, so nothing carries into the neighbouring channel, and full
    // white is not reached by averaging; that is why solid white has its own rule.
    for (int pass = 0; pass < rule.passes; ++pass)
        for (int i = 0; i < n; ++i)
            to[i] = static_cast<uint16_t>(((to[i] >> 1) & half) + half);
}

void Step(Fade fade, IMAGE* destination, IMAGE* source)
{
    if (destination == nullptr || source == nullptr || gPlatform == nullptr)
        return;
    // The lock retries a lost surface (refilled from its copy) and a busy one.
    IMAGE* to = LockImage(destination);
    if (to == nullptr)
        return;
    IMAGE* from = LockImage(source);
    // The destination is already locked here, so its lock and its descriptor are both given back
    // before leaving.
    if (from == nullptr) {
        UnlockImage(destination);
        MemFree(to);
        return;
    }
    Platform::Surfaces& surfaces = gPlatform->GetSurfaces();
    const uint32_t green = surfaces.Masks().green;
    const Layout* layout = green == 0x7E0 ? &kRgb565 : green == 0x3E0 ? &kRgb555 : nullptr;
    if (layout != nullptr && gFadeLevel >= 1 && gFadeLevel <= kFadeSteps) {
        const Rule rule = RuleFor(fade, gFadeLevel, *layout);
        // Never past either surface, should one be smaller than the screen.
        const int width = std::min({kFadeWidth, surfaces.Width(SurfaceOf(destination)), surfaces.Width(SurfaceOf(source))});
        const int height =
            std::min({kFadeHeight, surfaces.Height(SurfaceOf(destination)), surfaces.Height(SurfaceOf(source))});
        auto* toPixels = static_cast<uint16_t*>(to->surface);
        const auto* fromPixels = static_cast<const uint16_t*>(from->surface);
        for (int y = 0; y < height; ++y)
            WriteRow(toPixels + static_cast<size_t>(y) * to->width, fromPixels + static_cast<size_t>(y) * from->width,
                     width, rule, *layout);
    }
    UnlockImage(source);
    UnlockImage(destination);
    MemFree(from);
    MemFree(to);
    // Reached once both locks were had, even when the pixel layout is unknown and nothing was
    // written, so that a fade on such a display still ends.
    --gFadeLevel;
}

} // namespace

void FadeScreen(void (*step)(IMAGE*, IMAGE*), IMAGE* destination, IMAGE* source)
{
    gFadeLevel = kFadeSteps;
    for (int steps = 0; gFadeLevel > 0 && steps < kModalWaitSteps; ++steps) {
        step(destination, source);
        PresentScreen();
    }
    if (gFadeLevel > 0)
        NoteWaitPastBound();
    gFadeLevel = 0;
    UpdateImageCopy(destination);
}

void FadeOutStep(IMAGE* destination, IMAGE* source)
{
    Step(Fade::Out, destination, source);
}

void FadeInStep(IMAGE* destination, IMAGE* source)
{
    Step(Fade::In, destination, source);
}

void FadeToWhiteStep(IMAGE* destination, IMAGE* source)
{
    Step(Fade::ToWhite, destination, source);
}

void FadeFromWhiteStep(IMAGE* destination, IMAGE* source)
{
    Step(Fade::FromWhite, destination, source);
}

void DimImage(IMAGE* image)
{
    IMAGE* copy = CreateImage(kFadeWidth, kFadeHeight, 0);
    if (copy == nullptr)
        return;
    DrawWholeImage(copy, image);
    const int level = gFadeLevel;
    gFadeLevel = kFadeSteps;
    // At level 6 the shift is 7 - 6 = 1, which is half brightness. The step lowers the counter,
    // hence the saved level put back after it.
    FadeOutStep(image, copy);
    gFadeLevel = level;
    UpdateImageCopy(image);
    FreeImage(copy);
}
