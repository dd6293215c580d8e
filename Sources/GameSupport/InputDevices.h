// The three input devices under the controllers: the keyboard (scan codes,
// its buffered key presses), the mouse (relative motion or the pointer) and
// joysticks 0-15 with their direction thresholds.
#pragma once

#include <cstdint>

namespace Platform {
class Input;
class Keyboard;
} // namespace Platform

// The input service, taken by the hardware start-up (null outside it).
extern Platform::Input* gDirectInput;

// Keyboard. Codes are PC scan codes: 1 Escape, 2-11 the digits, 0x57 F11...
extern Platform::Keyboard* gKeyboardDevice;  // null until InitKeyboard

void InitKeyboard();
void ShutdownKeyboard();
// 1 while the key is down. A lost keyboard is acquired again and reports
// no key for that call.
int IsKeyDown(uint32_t code);
int IsAnyKeyDown();
// The code of the next buffered key going down, 0 when none.
uint32_t GetKeyPress();

// Mouse.
struct MOUSESTATE {
    int32_t x;
    int32_t y;
    uint32_t buttons;   // bit 0 left, bit 1 right
    uint32_t reserved;  // always 0
    int32_t clicked;
};

extern int32_t gMouseX;  // 0-639
extern int32_t gMouseY;  // 0-479
extern uint32_t gMouseButtons;
extern int32_t gMouseClicked;
extern int32_t gMouseAcquired;
extern Platform::Input* gMouseDevice;  // the opened mouse (relative mode only)
extern int32_t gUseDirectInputMouse;   // 1: relative motion; 0: the pointer
extern int32_t gMouseDeadZone;         // pixels, 50 unless changed

// 1 on success, 0 when the mouse cannot be opened.
int InitMouse();
void ShutdownMouse();
void PollMouse();
void ReadMouse(MOUSESTATE* state);
void ReadMouseAndClearClick(MOUSESTATE* state);
void SetMousePos(int32_t x, int32_t y);
void ClearMouseClick();

// Joysticks.
constexpr int kJoystickCount = 16;
constexpr uint32_t kJoyAbsent = 0x80000000;

struct JOYTHRESHOLDS {
    uint32_t xLow, xHigh, yLow, yHigh;
};
struct JOYLAST {
    uint32_t directions, buttons;
};

extern uint32_t gJoyMask;  // bit n: stick n answered at start-up
extern int32_t gJoyCount;
extern JOYTHRESHOLDS gJoyThresholds[kJoystickCount];
extern JOYLAST gJoyLast[kJoystickCount];

// Finds the sticks and sets their thresholds; returns gJoyMask.
uint32_t ProbeJoysticks();
// The held direction bits (1 up, 2 down, 4 left, 8 right) with the held
// buttons and the newly pressed directions and buttons; kJoyAbsent (all
// outputs 0) when the stick is absent or does not answer.
uint32_t ReadJoystick(int32_t stick, uint32_t* buttons, uint32_t* newDirections, uint32_t* newButtons);

// The bits of now that were not set in old.
constexpr uint32_t NewlyPressed(uint32_t old, uint32_t now)
{
    return (old | now) ^ old;
}
