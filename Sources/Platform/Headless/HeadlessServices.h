// The headless versions of the audio, surface and input services.
#pragma once

#include <array>
#include <memory>

#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Input.h"
#include "Platform/Headless/HeadlessSurfaces.h"

namespace Platform {

class Files;
class HeadlessClock;
class Keyboard;

std::unique_ptr<HeadlessAudio> CreateHeadlessAudio(HeadlessClock& clock, Files& files);
std::unique_ptr<HeadlessSurfaces> CreateHeadlessSurfaces();

// The mouse and the sticks are moved by the script (or by a test). The
// window starts with the focus.
class HeadlessInput final : public Input {
public:
    explicit HeadlessInput(Keyboard& keyboard) : Input(keyboard, true) {}

    bool OpenMouse() override { return !refuseMouse; }
    bool ReadJoystick(int stick, JoystickState& out) override;
    bool GetJoystickCaps(int stick, JoystickCaps& out) override;

    // A stick plugged in, centred, no button down; stick numbers outside
    // 0-15 are ignored.
    void ConnectJoystick(int stick, JoystickCaps caps = {0, 65535, 0, 65535, 2});
    void RemoveJoystick(int stick);
    void SetJoystickPosition(int stick, uint32_t x, uint32_t y);
    // Buttons 1-32.
    void SetJoystickButton(int stick, int button, bool down);

    bool refuseMouse = false;  // tests: the mouse cannot be opened

private:
    struct Stick {
        bool present = false;
        JoystickCaps caps;
        JoystickState state;
    };
    Stick* Find(int stick);
    std::array<Stick, kMaxJoysticks> sticks_{};
};

std::unique_ptr<HeadlessInput> CreateHeadlessInput(Keyboard& keyboard);

} // namespace Platform
