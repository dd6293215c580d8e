// The SDL versions of the audio, surface and input services.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Audio.h"
#include "Platform/Events.h"
#include "Platform/Input.h"
#include "Platform/Keyboard.h"
#include "Platform/Surfaces.h"

namespace Platform {

// Without an audio device the service still works and plays nothing.
std::unique_ptr<Audio> CreateSdlAudio();
std::unique_ptr<Surfaces> CreateSdlSurfaces();

class SdlInput final : public Input {
public:
    explicit SdlInput(Keyboard& keyboard) : Input(keyboard, false) {}
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Opens SDL's joystick subsystem and the sticks plugged in now, 16 at
    // most, numbered in the order they opened. Without the subsystem there
    // are no sticks.
    void OpenJoysticks();
    // Handles SDL's keyboard, mouse, joystick and focus events, appending
    // what the game's message loop should see; false for any other event.
    bool Translate(const SDL_Event& e, uint64_t nowMs, std::vector<Event>& out);

    bool ReadJoystick(int stick, JoystickState& out) override;
    bool GetJoystickCaps(int stick, JoystickCaps& out) override;

protected:
    void MoveSystemCursor(int32_t x, int32_t y) override;
    void ShowSystemCursor(bool show) override;

private:
    struct Stick {
        SDL_GameController* controller = nullptr;  // one of the two, or neither
        SDL_Joystick* joystick = nullptr;
    };
    std::vector<Stick> sticks_;
    bool joystickSystem_ = false;
};

} // namespace Platform
