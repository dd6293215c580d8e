// The game window's hold of the pointer (SdlServices.h).
#include "Platform/Sdl/SdlServices.h"

namespace Platform {

namespace {

constexpr const char* kHeldTitle = " (Ctrl+F10 lets go of the mouse)";

bool Windowed(SDL_Window* window)
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
}

} // namespace

void SdlInput::PauseHold(bool pause)
{
    if (pause)
        ++pauses_;
    else if (pauses_ > 0)
        --pauses_;
    UpdateHold();
    ShowPointer();
}

bool SdlInput::TranslateForHold(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN: {
        if (e.key.keysym.scancode != SDL_SCANCODE_F10)
            return false;
        // F10 alone is the game's, and a release still awaited (lost with
        // the focus) is not.
        letGoKeyDown_ = (e.key.keysym.mod & KMOD_CTRL) != 0;
        if (!letGoKeyDown_)
            return false;
        SDL_Window* window = window_();
        if (held_ && window != nullptr && Windowed(window))
            Free(true);
        return true;
    }
    case SDL_KEYUP:
        if (e.key.keysym.scancode != SDL_SCANCODE_F10 || !letGoKeyDown_)
            return false;
        letGoKeyDown_ = false;
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (!MouseFree()) {
            takingButtons_ &= ~SDL_BUTTON(e.button.button);  // a release lost with the focus
            return false;
        }
        takingButtons_ |= SDL_BUTTON(e.button.button);
        Free(false);
        return true;
    case SDL_MOUSEBUTTONUP: {
        const uint32_t button = SDL_BUTTON(e.button.button);
        if ((takingButtons_ & button) == 0)
            return false;
        takingButtons_ &= ~button;
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Whatever takes the focus, the player comes back with the
            // pointer, and his click back into the window must not act.
            SDL_Window* window = window_();
            if (window != nullptr && Windowed(window) && MouseInUse())
                Free(true);
        }
        return false;  // the focus is the game's news too
    default:
        return false;
    }
}

void SdlInput::Free(bool free)
{
    SetMouseFree(free);
    // A click that brings the focus back is the one that takes the pointer:
    // SDL must hand it on rather than drop it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, free ? "1" : "0");
    UpdateHold();
    ShowPointer();
}

void SdlInput::UpdateHold()
{
    SDL_Window* window = window_();
    if (window == nullptr)
        return;
    if (titled_ != window) {
        titled_ = window;
        title_ = SDL_GetWindowTitle(window);
        held_ = false;
    }
    const bool held = Focused() && MouseInUse() && !MouseFree() && pauses_ == 0;
    if (held == held_)
        return;
    held_ = held;
    // Full screen covers the screen: nothing to grab, no title seen.
    if (!Windowed(window))
        return;
    SDL_SetWindowMouseGrab(window, held ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowTitle(window, held ? (title_ + kHeldTitle).c_str() : title_.c_str());
}

void SdlInput::ShowPointer()
{
    const bool shown = CursorShown() || MouseFree() || pauses_ > 0;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace Platform
