#include "GameSupport/InputDevices.h"

#include <algorithm>
#include <array>

#include "GameSupport/PlatformAccess.h"
#include "Platform/VirtualKeys.h"

using Platform::InputResult;

Platform::Input* gDirectInput = nullptr;
Platform::Keyboard* gKeyboardDevice = nullptr;

int32_t gMouseX = 0;
int32_t gMouseY = 0;
uint32_t gMouseButtons = 0;
int32_t gMouseClicked = 0;
int32_t gMouseAcquired = 0;
Platform::Input* gMouseDevice = nullptr;
int32_t gUseDirectInputMouse = 1;
int32_t gMouseDeadZone = 50;

uint32_t gJoyMask = 0;
int32_t gJoyCount = 0;
JOYTHRESHOLDS gJoyThresholds[kJoystickCount] = {};
JOYLAST gJoyLast[kJoystickCount] = {};

// ---- keyboard

void InitKeyboard()
{
    if (gDirectInput == nullptr || gPlatform == nullptr)
        return;
    gKeyboardDevice = &gPlatform->GetKeyboard();
    gKeyboardDevice->Acquire();
}

void ShutdownKeyboard()
{
    if (gKeyboardDevice == nullptr)
        return;
    gKeyboardDevice->Unacquire();
    gKeyboardDevice = nullptr;
}

namespace {

// A device reads as it is at the moment of the read (the keys' state, as
// the asynchronous key state is): what the devices reported since the last
// pump of events is taken in first.
void RefreshDevices()
{
    if (gPlatform != nullptr)
        gPlatform->GetInput().Refresh();
}

// Whether a read of the keyboard answered (false: no key); a lost keyboard
// is acquired again on the way.
bool KeyboardAnswered(InputResult r)
{
    if (r == InputResult::Lost)
        gKeyboardDevice->Acquire();
    return r == InputResult::Ok;
}

} // namespace

int IsKeyDown(uint32_t code)
{
    bool down = false;
    if (code > 255 || gKeyboardDevice == nullptr)
        return 0;
    RefreshDevices();
    return KeyboardAnswered(gKeyboardDevice->ReadKey(static_cast<uint8_t>(code), down)) && down ? 1 : 0;
}

int IsAnyKeyDown()
{
    bool down = false;
    if (gKeyboardDevice == nullptr)
        return 0;
    RefreshDevices();
    return KeyboardAnswered(gKeyboardDevice->ReadAnyDown(down)) && down ? 1 : 0;
}

uint32_t GetKeyPress()
{
    if (gKeyboardDevice == nullptr)
        return 0;
    RefreshDevices();
    // One event at a time: a batch would consume the key presses that
    // follow the first one, and those would never be seen.
    for (;;) {
        Platform::KeyEvent e;
        size_t count = 0;
        if (gKeyboardDevice->ReadEvents({&e, 1}, count) != InputResult::Ok || count == 0)
            return 0;
        if ((e.data & 0x80) != 0)
            return e.code;
    }
}

// ---- mouse

int InitMouse()
{
    if (gUseDirectInputMouse != 0 && gDirectInput != nullptr) {
        if (!gDirectInput->OpenMouse())
            return 0;
        gMouseDevice = gDirectInput;
        // Without the focus yet the mouse cannot be acquired; the polls try
        // again, so this is no failure.
        gMouseAcquired = gMouseDevice->AcquireMouse() ? 1 : 0;
    }
    gMouseX = 320;
    gMouseY = 240;
    return 1;
}

void ShutdownMouse()
{
    if (gMouseDevice != nullptr)
        gMouseDevice->UnacquireMouse();
    gMouseDevice = nullptr;
    gMouseAcquired = 0;
}

void PollMouse()
{
    const uint32_t before = gMouseButtons;
    uint32_t buttons = 0;
    RefreshDevices();
    if (gUseDirectInputMouse != 0) {
        Platform::MouseMotion m;
        if (gMouseDevice != nullptr) {
            InputResult r = gMouseDevice->ReadMouse(m);
            // Lost, or not acquired since the start: acquire and read again.
            for (int tries = 0; r != InputResult::Ok && tries < 2 && gMouseDevice->AcquireMouse(); ++tries)
                r = gMouseDevice->ReadMouse(m);
            gMouseAcquired = r == InputResult::Ok ? 1 : 0;
            if (r != InputResult::Ok)
                m = Platform::MouseMotion{};
        }
        gMouseX = static_cast<int32_t>(std::clamp<int64_t>(int64_t{gMouseX} + m.dx, 0, 639));
        gMouseY = static_cast<int32_t>(std::clamp<int64_t>(int64_t{gMouseY} + m.dy, 0, 479));
        buttons = (m.buttons[0] != 0 ? 1u : 0u) | (m.buttons[1] != 0 ? 2u : 0u);
    } else if (gPlatform != nullptr) {
        Platform::Input& input = gPlatform->GetInput();
        input.CursorPosition(gMouseX, gMouseY);
        buttons = (input.AsyncKeyDown(Platform::VirtualKey::LeftButton) ? 1u : 0u) |
                  (input.AsyncKeyDown(Platform::VirtualKey::RightButton) ? 2u : 0u);
    }
    // A click: the left button let go, when it alone was down before.
    if ((buttons & 1) == 0 && before == 1)
        gMouseClicked = 1;
    gMouseButtons = buttons;
}

void ReadMouse(MOUSESTATE* state)
{
    PollMouse();
    *state = MOUSESTATE{gMouseX, gMouseY, gMouseButtons, 0, gMouseClicked};
}

void ReadMouseAndClearClick(MOUSESTATE* state)
{
    ReadMouse(state);
    gMouseClicked = 0;
}

void SetMousePos(int32_t x, int32_t y)
{
    gMouseX = x;
    gMouseY = y;
    if (gPlatform != nullptr)
        gPlatform->GetInput().WarpCursor(x, y);
}

void ClearMouseClick()
{
    gMouseClicked = 0;
}

// ---- joysticks

uint32_t ProbeJoysticks()
{
    gJoyMask = 0;
    gJoyCount = 0;
    for (JOYLAST& last : gJoyLast)
        last = JOYLAST{0, 0};
    if (gPlatform == nullptr)
        return 0;
    Platform::Input& input = gPlatform->GetInput();
    for (int stick = 0; stick < kJoystickCount; ++stick) {
        Platform::JoystickState state;
        if (!input.ReadJoystick(stick, state))
            continue;
        gJoyMask |= 1u << stick;
        ++gJoyCount;
        Platform::JoystickCaps caps;
        if (!input.GetJoystickCaps(stick, caps))
            caps = Platform::JoystickCaps{};
        // The middle 20 % of each range gives no direction; the thresholds
        // stand on the range's own minimum.
        const uint32_t rx = caps.xMax - caps.xMin;
        const uint32_t ry = caps.yMax - caps.yMin;
        JOYTHRESHOLDS& t = gJoyThresholds[stick];
        t.xHigh = caps.xMin + rx * 20 / 200 + rx / 2;
        t.xLow = t.xHigh - rx * 20 / 100;
        t.yHigh = caps.yMin + (ry * 20 / 100) / 2 + ry / 2;
        t.yLow = t.yHigh - ry * 20 / 100;
    }
    return gJoyMask;
}

uint32_t ReadJoystick(int32_t stick, uint32_t* buttons, uint32_t* newDirections, uint32_t* newButtons)
{
    *buttons = 0;
    *newDirections = 0;
    *newButtons = 0;
    Platform::JoystickState state;
    if (stick < 0 || stick >= kJoystickCount || (gJoyMask & (1u << stick)) == 0 || gPlatform == nullptr)
        return kJoyAbsent;
    RefreshDevices();
    if (!gPlatform->GetInput().ReadJoystick(stick, state))
        return kJoyAbsent;
    const JOYTHRESHOLDS& t = gJoyThresholds[stick];
    uint32_t directions = 0;
    if (state.y < t.yLow)
        directions |= 1;
    if (state.y > t.yHigh)
        directions |= 2;
    if (state.x < t.xLow)
        directions |= 4;
    if (state.x > t.xHigh)
        directions |= 8;
    JOYLAST& last = gJoyLast[stick];
    *buttons = state.buttons & 3;
    *newDirections = NewlyPressed(last.directions, directions);
    *newButtons = NewlyPressed(last.buttons, *buttons);
    last = JOYLAST{directions, *buttons};
    return directions;
}
