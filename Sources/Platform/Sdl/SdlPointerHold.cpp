// The game window's hold of the pointer (SdlServices.h).
#include "Platform/Sdl/SdlServices.h"

namespace Platform {

namespace {

constexpr const char* kHeldTitle = " (Ctrl+F10 lets go of the mouse)";

// How long the focus a message box took may take to come back after it
// closed: SDL reports a focus change only once it has stood for 200 ms.
constexpr uint64_t kBoxFocusReturnMs = 1000;

bool Windowed(SDL_Window* window)
{
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
}

} // namespace

void SdlInput::PauseHold(bool pause)
{
    if (pause)
        ++pauses_;
    else if (pauses_ > 0)
        --pauses_;
    UpdateHold();
}

void SdlInput::OwnWindowClosed()
{
    focusComingBackBy_ = SDL_GetTicks64() + kBoxFocusReturnMs;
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
        if (held_ && Windowed(window_()))
            LetGoOfPointer(true);
        return true;
    }
    case SDL_KEYUP:
        if (e.key.keysym.scancode != SDL_SCANCODE_F10 || !letGoKeyDown_)
            return false;
        letGoKeyDown_ = false;
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (!MouseFree() && pauses_ == 0) {
            takingButtons_ &= ~SDL_BUTTON(e.button.button);  // a release lost with the focus
            return false;
        }
        // A press while the pointer is the player's, or over the window
        // while a box has it, is nobody's click; one while it is let go
        // takes it back.
        takingButtons_ |= SDL_BUTTON(e.button.button);
        if (pauses_ == 0 && letGo_)
            LetGoOfPointer(false);
        return true;
    case SDL_MOUSEBUTTONUP: {
        const uint32_t button = SDL_BUTTON(e.button.button);
        if ((takingButtons_ & button) == 0)
            return false;
        takingButtons_ &= ~button;
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focusComingBackBy_ = 0;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Whatever takes the focus, the player comes back with the
            // pointer, and his click back into the window must not act;
            // but a box of the game's own gives the focus back by itself.
            const bool box = pauses_ > 0 || SDL_GetTicks64() < focusComingBackBy_;
            if (!box && Windowed(window_()) && MouseInUse())
                LetGoOfPointer(true);
        }
        return false;  // the focus is the game's news too
    default:
        return false;
    }
}

void SdlInput::LetGoOfPointer(bool letGo)
{
    letGo_ = letGo;
    UpdateHold();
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
    // Full screen covers the screen: the pointer is never the player's,
    // nothing is grabbed and no title is seen.
    const bool windowed = Windowed(window);
    const bool free = windowed && (letGo_ || !MouseInUse());
    if (free != MouseFree()) {
        SetMouseFree(free);
        // A click that brings the focus back is the one that takes the
        // pointer: SDL must hand it on rather than drop it.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, free ? "1" : "0");
    }
    const bool held = Focused() && !free && MouseInUse() && pauses_ == 0;
    if (held != held_) {
        held_ = held;
        if (windowed) {
            SDL_SetWindowMouseGrab(window, held ? SDL_TRUE : SDL_FALSE);
            SDL_SetWindowTitle(window, held ? (title_ + kHeldTitle).c_str() : title_.c_str());
        }
    }
    ShowPointer();
}

void SdlInput::ShowPointer()
{
    const bool shown = CursorShown() || MouseFree() || pauses_ > 0;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace Platform
