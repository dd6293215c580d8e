// The debug overlay: a sprite in the last display slot, drawn after every
// other slot of each presented frame. It draws nothing until debugging mode
// and its value display exist; its place in the display list is fixed now.
#pragma once

#include <cstdint>

#include "GameSupport/Sprite.h"

constexpr int32_t kDebugOverlaySlot = 99;
constexpr uint32_t kDebugTextBytes = 4096;

class DEBUGOVERLAYOBJ : public SPRITEOBJ {
public:
    DEBUGOVERLAYOBJ();
    ~DEBUGOVERLAYOBJ() override;

    int Draw(uint32_t argument) override;
    int Tick() override { return 1; }  // nothing to animate

private:
    char* text_ = nullptr;
};

extern DEBUGOVERLAYOBJ* gDebugOverlay;
