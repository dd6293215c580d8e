/*
 * Feeds player input from SDL to the rest of the program in two ways. Keys, mouse and focus
 * changes are pushed through Translate, which updates the keyboard and mouse state and queues key
 * and activation events. Sticks are polled instead: OpenJoysticks fills sticks_, and the read and
 * caps calls index into it, so before it has run they return false. Pointer hold comes first in
 * Translate, and the pauses_ count it shares with that code decides how motion is taken.
 */
#include "Platform/Sdl/SdlBackend.h"
#include "Platform/Sdl/SdlServices.h"

#include <algorithm>
#include <cstdio>

namespace Platform {

namespace {

// SDL's axis (-32768..32767) as the stick's 0..65535.
uint32_t StickAxis(Sint16 value)
{
    // Shifts the signed range up by half: -32768 gives 0, a centred 0 gives 32768, and 32767 gives
    // 65535.
    return static_cast<uint32_t>(static_cast<int32_t>(value) + 32768);
}

} // namespace

// Handles are closed before the subsystems that own them are shut down, and those only if
// OpenJoysticks managed to start them.
SdlInput::~SdlInput()
{
    for (Stick& s : sticks_) {
        if (s.controller != nullptr)
            SDL_GameControllerClose(s.controller);
        if (s.joystick != nullptr)
            SDL_JoystickClose(s.joystick);
    }
    if (joystickSystem_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

void SdlInput::OpenJoysticks()
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "No joysticks: %s\n", SDL_GetError());
        return;
    }
    joystickSystem_ = true;
    const int count = SDL_NumJoysticks();
    // The limit counts sticks opened, not devices seen. A device that fails to open takes no slot,
    // so a stick's number here can be lower than SDL's device index.
    for (int i = 0; i < count && static_cast<int>(sticks_.size()) < kMaxJoysticks; ++i) {
        Stick s;
        if (SDL_IsGameController(i))
            s.controller = SDL_GameControllerOpen(i);
        // Also the fallback for a pad that could not be opened as a controller. A stored Stick
        // thus has exactly one handle, which ReadJoystick relies on.
        if (s.controller == nullptr)
            s.joystick = SDL_JoystickOpen(i);
        if (s.controller != nullptr || s.joystick != nullptr)
            sticks_.push_back(s);
    }
}

bool SdlInput::ReadJoystick(int stick, JoystickState& out)
{
    if (stick < 0 || stick >= static_cast<int>(sticks_.size()))
        return false;
    const Stick& s = sticks_[static_cast<size_t>(stick)];
    // Cleared before the attached check: an unplugged stick returns false with out reset, while a
    // bad index leaves out untouched.
    out = JoystickState{};
    if (s.controller != nullptr) {
        if (!SDL_GameControllerGetAttached(s.controller))
            return false;
        out.x = StickAxis(SDL_GameControllerGetAxis(s.controller, SDL_CONTROLLER_AXIS_LEFTX));
        out.y = StickAxis(SDL_GameControllerGetAxis(s.controller, SDL_CONTROLLER_AXIS_LEFTY));
        // The pad's cross works as the stick pushed to its end.
        auto held = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(s.controller, b) != 0; };
        // The cross overrides the analogue value. Should opposite directions both be held, the
        // later test wins: right over left, down over up.
        if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT))
            out.x = 0;
        if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
            out.x = 65535;
        if (held(SDL_CONTROLLER_BUTTON_DPAD_UP))
            out.y = 0;
        if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN))
            out.y = 65535;
        static constexpr SDL_GameControllerButton kButtons[] = {
            SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
        // The place in kButtons is the bit number: A and X held together give 1 + 4 = 5.
        for (size_t b = 0; b < std::size(kButtons); ++b)
            if (held(kButtons[b]))
                out.buttons |= 1u << b;
        return true;
    }
    if (!SDL_JoystickGetAttached(s.joystick))
        return false;
    const int axes = SDL_JoystickNumAxes(s.joystick);
    // A missing axis reads as the middle, so the stick does not seem pushed to one end.
    out.x = axes > 0 ? StickAxis(SDL_JoystickGetAxis(s.joystick, 0)) : 32767;
    out.y = axes > 1 ? StickAxis(SDL_JoystickGetAxis(s.joystick, 1)) : 32767;
    // Capped at 32 because shifting 1u any further is undefined. A negative count, SDL's error
    // result, skips the loop.
    const int buttons = std::min(SDL_JoystickNumButtons(s.joystick), 32);
    for (int b = 0; b < buttons; ++b)
        if (SDL_JoystickGetButton(s.joystick, b) != 0)
            out.buttons |= 1u << b;
    return true;
}

bool SdlInput::GetJoystickCaps(int stick, JoystickCaps& out)
{
    if (stick < 0 || stick >= static_cast<int>(sticks_.size()))
        return false;
    const Stick& s = sticks_[static_cast<size_t>(stick)];
    // Both axes span what StickAxis can return, and 4 matches the pad buttons ReadJoystick
    // reports. A plain joystick replaces it with its own count, held within 0 to 32.
    out = JoystickCaps{0, 65535, 0, 65535, 4};
    if (s.joystick != nullptr)
        out.buttonCount = static_cast<uint32_t>(std::clamp(SDL_JoystickNumButtons(s.joystick), 0, 32));
    return true;
}

void SdlInput::MoveSystemCursor(int32_t x, int32_t y)
{
    SDL_Window* window = SDL_GetMouseFocus();
    if (window == nullptr)
        window = SDL_GetKeyboardFocus();
    if (window == nullptr)
        return;
    int wx = x, wy = y;
    // The half aims at the middle of the picture's pixel: at double size, x = 10 goes to 21, not
    // to the pixel's edge at 20. Without a renderer the coordinates are used unchanged.
    if (SDL_Renderer* renderer = SDL_GetRenderer(window))
        SDL_RenderLogicalToWindow(renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &wx, &wy);
    SDL_WarpMouseInWindow(window, wx, wy);
}

// The argument is not used: ShowPointer decides from the current state, so the pointer stays
// visible while it is free or a pause is on.
void SdlInput::ShowSystemCursor(bool)
{
    ShowPointer();
}

// Returns true when the event is used up, even if it had no effect, and false when it is left to
// the caller.
bool SdlInput::Translate(const SDL_Event& e, uint64_t nowMs, std::vector<Event>& out)
{
    // Must come first: a click that takes the pointer back, or Ctrl+F10, ends here and never
    // reaches the button or key state.
    if (TranslateForHold(e))
        return true;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is swallowed, so a held key gives a single KeyDown.
        if (e.key.repeat)
            return true;
        uint8_t code = PcScanCodeFromSdl(e.key.keysym.scancode);
        if (code == 0)
            return true;
        bool down = e.type == SDL_KEYDOWN;
        // The change's own time, as a buffered key event carries it, not
        // the time it was taken in.
        const uint64_t at = e.key.timestamp != 0 ? e.key.timestamp : nowMs;
        KeyboardState().SetKey(code, down, at);
        out.push_back(Event{down ? EventType::KeyDown : EventType::KeyUp, code, at});
        return true;
    }
    case SDL_MOUSEMOTION:
        // With the picture's logical size set, SDL gives the place in the
        // picture's coordinates. On the way to a box, the motion is no
        // player's push.
        if (pauses_ > 0)
            PointerPlacedAt(e.motion.x, e.motion.y);
        else
            PointerMovedTo(e.motion.x, e.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        switch (e.button.button) {
        case SDL_BUTTON_LEFT: ButtonChanged(MouseButton::Left, down); break;
        case SDL_BUTTON_RIGHT: ButtonChanged(MouseButton::Right, down); break;
        case SDL_BUTTON_MIDDLE: ButtonChanged(MouseButton::Middle, down); break;
        case SDL_BUTTON_X1: ButtonChanged(MouseButton::Extra, down); break;
        default: break;
        }
        return true;
    }
    case SDL_MOUSEWHEEL:
        // Scaled to 120 a notch: a wheel.y of -2 becomes -240.
        WheelMoved(e.wheel.y * 120);
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            FocusChanged(focused);
            // Comes after FocusChanged because the hold depends on Focused().
            UpdateHold();
            out.push_back(Event{EventType::Activate, focused ? 1 : 0, nowMs});
            return true;
        }
        return false;
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMAPPED:
        // Sticks are read when the game asks; they were found at the start.
        return true;
    default:
        return false;
    }
}

} // namespace Platform
