// The SDL versions of the audio, surface and input services.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Audio.h"
#include "Platform/Events.h"
#include "Platform/Files.h"
#include "Platform/Input.h"
#include "Platform/Keyboard.h"
#include "Platform/Surfaces.h"

namespace Platform {

// Opens the audio subsystem and the default device; without a device the
// service still works and plays nothing. Music is found through files.
std::unique_ptr<Audio> CreateSdlAudio(Files& files);
std::unique_ptr<Surfaces> CreateSdlSurfaces();

class SdlInput final : public Input {
public:
    explicit SdlInput(Keyboard& keyboard) : keyboard_(keyboard) {}
    // Handles SDL's keyboard, mouse and joystick events, appending what the
    // game's message loop should see; false for any other event.
    bool Translate(const SDL_Event& e, uint64_t nowMs, std::vector<Event>& out);
    // The focus went away: everything held is let go.
    void ReleaseAll();

private:
    Keyboard& keyboard_;
};

} // namespace Platform
