// The debug overlay: a sprite in the last display slot, drawn after every
// other slot of each presented frame. While debugging mode is on and Escape
// is held it prints eleven of the game-wide values at the top left, white
// on black; otherwise it draws nothing.
#pragma once

#include <cstdint>

#include "GameSupport/Sprite.h"

constexpr int32_t kDebugOverlaySlot = 99;
constexpr uint32_t kDebugTextBytes = 4096;
constexpr int kDebugOverlayLines = 11;
constexpr int kDebugOverlayLineStep = 16;  // pixels from one line's top to the next

class DEBUGOVERLAYOBJ : public SPRITEOBJ {
public:
    DEBUGOVERLAYOBJ();
    ~DEBUGOVERLAYOBJ() override;

    int Draw(uint32_t argument) override;
    int Tick() override { return 1; }  // nothing to animate

    // Line 0..10 of the overlay, formatted into text (size bytes).
    static void FormatLine(int line, char* text, uint32_t size);

private:
    char* text_ = nullptr;
};

extern DEBUGOVERLAYOBJ* gDebugOverlay;
