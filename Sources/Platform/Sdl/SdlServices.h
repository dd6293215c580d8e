// The SDL versions of the audio, surface and input services.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

// In a window the game holds the pointer while the window has the focus and
// a seat or a menu on screen reads the mouse, in either of its modes: the
// pointer stays inside the window, hidden unless the game shows it, and the
// title names the key that lets go of it. Ctrl+F10 (never seen by the game)
// or another window taking the focus lets go: the mouse is free, the
// pointer shown, and a click in the window takes it back and is no click of
// the game's. While nothing reads the mouse it is free as well, and taken
// again as soon as something does. Full screen holds it as ever: the
// window covers the screen.
class SdlInput final : public Input {
public:
    // window: the game window, null before it is made.
    SdlInput(Keyboard& keyboard, std::function<SDL_Window*()> window)
        : Input(keyboard, false), window_(std::move(window))
    {
    }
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

    // A form or a message box has the pointer: not held, and shown, until
    // as many ends as begins (they nest). The mouse moving or pressed over
    // the game's window meanwhile counts for nothing.
    void PauseHold(bool pause);
    // A message box, a window of its own, has closed: the focus it took
    // comes back to the game's window, and its going was no player's.
    void OwnWindowClosed();

protected:
    void MoveSystemCursor(int32_t x, int32_t y) override;
    void ShowSystemCursor(bool show) override;
    void MouseUseChanged() override { UpdateHold(); }

private:
    // The hold's share of the events; true when the event was its own.
    bool TranslateForHold(const SDL_Event& e);
    // The player lets go of the pointer, or a click takes it back.
    void LetGoOfPointer(bool letGo);
    // Grabs or lets go of the pointer and names the key in the title, as
    // the state now says.
    void UpdateHold();
    void ShowPointer();

    std::function<SDL_Window*()> window_;
    bool held_ = false;
    bool letGo_ = false;  // by the player: a click takes it back
    int pauses_ = 0;
    uint64_t focusComingBackBy_ = 0;  // SDL's ticks: a box's focus is still returning
    bool letGoKeyDown_ = false;   // the F10 of Ctrl+F10, its release to come
    uint32_t takingButtons_ = 0;  // SDL's masks of the click that took the pointer back
    SDL_Window* titled_ = nullptr;
    std::string title_;  // the window's own
    struct Stick {
        SDL_GameController* controller = nullptr;  // one of the two, or neither
        SDL_Joystick* joystick = nullptr;
    };
    std::vector<Stick> sticks_;
    bool joystickSystem_ = false;
};

} // namespace Platform
