// Palette effects: up to eight colour-cycling ranges, a fade of the whole
// palette towards black and back, and a per-entry mask that exempts
// entries from both, stepped by a 33 ms periodic timer. Each tick that
// changes something hands the resulting palette to the screen.
//
// Palettes are 768 bytes: 256 red, green, blue triplets of 6-bit values.
#pragma once

#include <cstdint>

struct PALETTECYCLE {
    int32_t allocated;
    int32_t first;
    int32_t last;
    int32_t interval;  // ticks between steps, less one
    int32_t countdown;
    int32_t running;
};

constexpr int kPaletteCycleSlots = 8;
constexpr int kPaletteBytes = 768;

extern uint8_t* gPalSource;
extern uint8_t* gPalOutput;
extern uint8_t* gPalMask;
extern float gPalFade;
extern float gPalFadeStep;
extern int32_t gPalFadeDir;
extern PALETTECYCLE gPalCycles[kPaletteCycleSlots];
extern int32_t gPalBusy;
extern uint32_t* gPalTimer;

// Who receives a changed palette: the screen object registers itself when
// it is made and unregisters (null) when it goes.
using PaletteReceiver = void (*)(const uint8_t* palette);
void SetPaletteReceiver(PaletteReceiver receiver);

void StartPaletteFx();
void StopPaletteFx();
void SetFadeSpeed(int32_t n);
int32_t AddPaletteCycle(int32_t first, int32_t last, int32_t speed);
void StartPaletteCycle(int32_t slot);
void RemovePaletteCycle(int32_t slot);
void FadePaletteOut();
void FadePaletteIn();
void SetSourcePalette(const uint8_t* palette);
void SetPaletteMask(int32_t a, int32_t b, uint8_t value);
int32_t PaletteFxNoop();
void PaletteTimerProc(void* user);
