// Forms on SDL, drawn with Dear ImGui: the only code that sees ImGui.
//
// A form before the game window exists gets a small window of its own,
// centred and on top; later forms are drawn over the last frame in the game
// window, full screen or not, with the pointer shown. Fields are laid out in
// their order. While a form runs, SDL's events go to ImGui; key releases,
// focus changes and the window's closing still reach the game.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Dialogs.h"

namespace Platform {

// What the forms need of the rest of the back end.
class SdlFormHost {
public:
    virtual ~SdlFormHost() = default;
    // The game window and its renderer; null before the window is made.
    virtual SDL_Window* GameWindow() = 0;
    virtual SDL_Renderer* GameRenderer() = 0;
    // The game window's picture in window pixels (its logical size off)
    // with the pointer shown and free, or back at 640 x 480 with the last
    // frame shown again and the pointer as the game had it.
    virtual void BeginFormDrawing() = 0;
    virtual void EndFormDrawing() = 0;
    // Draws the last frame shown, letterboxed into the window's pixels.
    virtual void DrawLastFrame() = 0;
    // While set, every SDL event goes to the sink first (null: none).
    virtual void SetFormSink(std::function<void(const SDL_Event&)> sink) = 0;
    // Waits up to waitMs for an event (less when a timer is due sooner),
    // takes the waiting events and runs the due timers.
    virtual void PumpForForm(int waitMs) = 0;
    // Every key and mouse button let go.
    virtual void LetGo() = 0;
};

class SdlForms {
public:
    explicit SdlForms(SdlFormHost& host);
    ~SdlForms();
    SdlForms(const SdlForms&) = delete;
    SdlForms& operator=(const SdlForms&) = delete;

    int32_t Run(Form& form, const FormHandler& handler);

private:
    struct Shown;   // a form on the stack
    struct Canvas;  // where the forms are drawn, with ImGui's state

    bool Begin(const Form& form);
    void End();
    void OnEvent(const SDL_Event& e);
    void DrawFrame();
    void DrawForm(Shown& shown, bool active, size_t depth);
    void DrawFields(Shown& shown, size_t begin, size_t end);

    SdlFormHost& host_;
    std::unique_ptr<Canvas> canvas_;
    std::vector<Shown*> stack_;
    bool windowClosed_ = false;
};

} // namespace Platform
