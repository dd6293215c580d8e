/*
 * Keeps a source palette, a mask and a fade level, and derives from them the output palette that
 * goes to one registered receiver. A periodic timer drives PaletteTimerProc, which rotates ranges
 * of the source, steps the fade, recomputes the output and hands it over; SetSourcePalette
 * recomputes and hands over at once. StartPaletteFx allocates the buffers and resets cycles, fade
 * and mask, so palettes, masks, cycles and fade speeds must be set after it.
 */
#include "GameSupport/PaletteFx.h"

#include <algorithm>
#include <cstring>

#include "GameSupport/Memory.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Timer.h"

uint8_t* gPalSource = nullptr;
uint8_t* gPalOutput = nullptr;
uint8_t* gPalMask = nullptr;
float gPalFade = 1.0f;
float gPalFadeStep = 0.03f;
int32_t gPalFadeDir = 0;
PALETTECYCLE gPalCycles[kPaletteCycleSlots] = {};
int32_t gPalBusy = 0;
uint32_t* gPalTimer = nullptr;

namespace {

PaletteReceiver gReceiver = nullptr;

void RecomputeOutput()
{
    if (gPalSource == nullptr || gPalOutput == nullptr || gPalMask == nullptr)
        return;
    for (int entry = 0; entry < 256; ++entry) {
        // A masked entry is skipped, not cleared: it keeps the bytes the output last held.
        if (gPalMask[entry] != 0)
            continue;
        for (int c = 0; c < 3; ++c) {
            const int i = entry * 3 + c;
            // Full fade copies exactly and zero gives pure black; between them the product is
            // truncated, so 63 at 0.97 gives 61.
            if (gPalFade == 1.0f)
                gPalOutput[i] = gPalSource[i];
            else if (gPalFade == 0.0f)
                gPalOutput[i] = 0;
            else
                gPalOutput[i] = static_cast<uint8_t>(static_cast<float>(gPalSource[i]) * gPalFade);
        }
    }
}

void HandOver()
{
    if (gReceiver != nullptr && gPalOutput != nullptr)
        gReceiver(gPalOutput);
}

// The triplet of the higher entry moves to the lower one; the rest move up.
void Rotate(int32_t a, int32_t b)
{
    const int32_t lo = std::clamp(std::min(a, b), 0, 255);
    const int32_t hi = std::clamp(std::max(a, b), 0, 255);
    if (gPalSource == nullptr || lo == hi)
        return;
    uint8_t top[3];
    std::memcpy(top, gPalSource + hi * 3, 3);
    // The two ranges overlap, hence memmove. Entries 4, 5, 6 become 6, 4, 5.
    std::memmove(gPalSource + (lo + 1) * 3, gPalSource + lo * 3, static_cast<size_t>(hi - lo) * 3);
    std::memcpy(gPalSource + lo * 3, top, 3);
}

bool ValidSlot(int32_t slot)
{
    return slot >= 0 && slot < kPaletteCycleSlots;
}

} // namespace

void SetPaletteReceiver(PaletteReceiver receiver)
{
    gReceiver = receiver;
}

void StartPaletteFx()
{
    for (PALETTECYCLE& c : gPalCycles)
        c = PALETTECYCLE{};
    gPalFade = 1.0f;
    gPalFadeDir = 0;
    StopPaletteFx();  // a second start replaces the first
    gPalSource = static_cast<uint8_t*>(MemAlloc(kPaletteBytes));
    gPalOutput = static_cast<uint8_t*>(MemAlloc(kPaletteBytes));
    gPalMask = static_cast<uint8_t*>(MemAlloc(256));
    if (gPalSource == nullptr || gPalOutput == nullptr || gPalMask == nullptr) {
        StopPaletteFx();
        return;
    }
    std::memset(gPalSource, 0, kPaletteBytes);
    std::memset(gPalOutput, 0, kPaletteBytes);
    // Every entry starts masked, so the output stays black until SetPaletteMask gives a range the
    // value 0.
    std::memset(gPalMask, 1, 256);
    if (gPlatform == nullptr)
        return;
    gPalTimer = new uint32_t(0);
    *gPalTimer = gPlatform->GetClock().SetPeriodicTimer(kTickMs, PaletteTimerProc, gPalTimer);
    if (*gPalTimer != 0) {
        gPalBusy = 0;
        gPalFadeStep = 0.03f;
    }
}

void StopPaletteFx()
{
    // The timer is stopped before the buffers it works on are freed. An id of 0 means that none
    // was started.
    if (gPalTimer != nullptr) {
        if (*gPalTimer != 0 && gPlatform != nullptr)
            gPlatform->GetClock().KillTimer(*gPalTimer);
        delete gPalTimer;
        gPalTimer = nullptr;
    }
    MemFree(gPalSource);
    MemFree(gPalOutput);
    MemFree(gPalMask);
    gPalSource = gPalOutput = gPalMask = nullptr;
}

void SetFadeSpeed(int32_t n)
{
    // A larger n is slower: 1 takes 34 ticks from end to end, 2 halves the step to 0.015 and takes
    // 67. Zero leaves the speed as it is.
    if (n != 0)
        gPalFadeStep = 0.03f / static_cast<float>(n);
}

int32_t AddPaletteCycle(int32_t first, int32_t last, int32_t speed)
{
    for (int32_t slot = 0; slot < kPaletteCycleSlots; ++slot) {
        PALETTECYCLE& c = gPalCycles[slot];
        if (c.allocated != 0)
            continue;
        // The slot is taken but stands still until StartPaletteCycle. A countdown of 0 makes its
        // first step fall on the first tick after that.
        c = PALETTECYCLE{1, first, last, speed & 0x7FFF, 0, 0};
        return slot;
    }
    return -1;
}

void StartPaletteCycle(int32_t slot)
{
    if (ValidSlot(slot) && gPalCycles[slot].allocated != 0)
        gPalCycles[slot].running = 1;
}

void RemovePaletteCycle(int32_t slot)
{
    if (!ValidSlot(slot))
        return;
    gPalCycles[slot].allocated = 0;
    gPalCycles[slot].running = 0;
}

void FadePaletteOut()
{
    gPalFadeDir = -1;
}

void FadePaletteIn()
{
    gPalFadeDir = 1;
}

void SetSourcePalette(const uint8_t* palette)
{
    if (gPalSource == nullptr || palette == nullptr)
        return;
    std::memcpy(gPalSource, palette, kPaletteBytes);
    // Uses the present fade level, so a palette set while faded out stays black until a fade in.
    RecomputeOutput();
    HandOver();
}

void SetPaletteMask(int32_t a, int32_t b, uint8_t value)
{
    if (gPalMask == nullptr)
        return;
    const int32_t lo = std::clamp(std::min(a, b), 0, 255);
    const int32_t hi = std::clamp(std::max(a, b), 0, 255);
    // Both ends are included. The new mask takes effect at the next recompute, not here.
    std::memset(gPalMask + lo, value, static_cast<size_t>(hi - lo + 1));
}

int32_t PaletteFxNoop()
{
    return 0;
}

void PaletteTimerProc(void*)
{
    // A tick that arrives while another is still being worked on is dropped.
    if (gPalBusy != 0)
        return;
    gPalBusy = 1;
    bool cycled = false;
    bool faded = false;
    for (PALETTECYCLE& c : gPalCycles) {
        if (c.running == 0)
            continue;
        // An interval of 2 rotates on ticks 1, 4 and 7: the countdown runs 2, 1, 0 in between.
        if (c.countdown == 0) {
            Rotate(c.first, c.last);
            c.countdown = c.interval;
            cycled = true;
        } else {
            --c.countdown;
        }
    }
    if (gPalFadeDir > 0) {
        if (gPalFade < 1.0f) {
            gPalFade += gPalFadeStep;
            if (gPalFade >= 1.0f) {
                gPalFade = 1.0f;
                gPalFadeDir = 0;
            }
            RecomputeOutput();
            faded = true;
        } else {
            gPalFadeDir = 0;
        }
    } else if (gPalFadeDir < 0) {
        if (gPalFade > 0.0f) {
            gPalFade -= gPalFadeStep;
            if (gPalFade <= 0.0f) {
                gPalFade = 0.0f;
                gPalFadeDir = 0;
            }
            RecomputeOutput();
            faded = true;
        } else {
            gPalFadeDir = 0;
        }
    }
    // A fade step has already recomputed from the rotated source, so only a tick without one needs
    // it here.
    if (cycled && !faded)
        RecomputeOutput();
    if (cycled || faded)
        HandOver();
    gPalBusy = 0;
}
