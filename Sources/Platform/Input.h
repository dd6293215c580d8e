// The mouse, the joysticks and the asynchronous key state (the keyboard's
// scan-code state and buffer are Keyboard, kept by the event pump).
//
// Mouse: the back end reports the pointer in the game picture's 640 x 480
// coordinates (the window may be scaled) and the buttons. The game reads
// either the relative motion and the buttons since its last read (the mouse
// acquired, as with a device of its own: only while the window has the
// focus; losing the focus makes the next read answer Lost), or the pointer's
// position itself, clamped to the picture. The game says whether a seat or
// a menu on screen reads the mouse at all. A back end may hand the pointer
// to the player (SDL's window does while nothing reads the mouse, and lets
// go of it on a key): the mouse is then free, and reads as a device in the
// background does, its pointer standing where it was, until the back end
// takes it back.
//
// Joysticks: sticks 0-15, found once when the back end starts; each gives
// X and Y in 0..65535 and its buttons. A stick that goes away stops
// answering.
//
// The states are kept by the back end while it pumps its events; a loop
// that presents frames of its own pumps nothing. Refresh brings them up to
// the moment it is called, so that a poll reads a device as it is then (a
// key let go during such a loop reads as up at the next poll).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "Platform/Keyboard.h"

namespace Platform {

constexpr int kGameWidth = 640;
constexpr int kGameHeight = 480;
constexpr int kMaxJoysticks = 16;

enum class MouseButton { Left = 0, Right = 1, Middle = 2, Extra = 3 };

struct MouseMotion {
    int32_t dx = 0, dy = 0, dz = 0;  // motion (and wheel) since the last read
    // 0x80 for a button down now or pressed since the last read (so a click
    // between two reads is never lost), else 0.
    std::array<uint8_t, 4> buttons{};
};

struct JoystickState {
    uint32_t x = 0, y = 0;  // 0..65535, the middle 32767
    uint32_t buttons = 0;   // bit n: button n + 1 down
};

struct JoystickCaps {
    uint32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    uint32_t buttonCount = 0;
};

class Input {
public:
    virtual ~Input() = default;

    // Takes in what the devices reported since the back end last pumped its
    // events (the message loop still gets those events, in their order).
    void Refresh()
    {
        if (refresh_)
            refresh_();
    }

    // Whether the key (or mouse button) of a Windows virtual-key number is
    // down, as of the last Refresh or pump.
    bool AsyncKeyDown(int virtualKey) const;

    // The mouse as a device: opened once, acquired while the window has the
    // focus, read as motion since the last read.
    virtual bool OpenMouse() { return true; }
    bool AcquireMouse();
    void UnacquireMouse();
    InputResult ReadMouse(MouseMotion& out);
    // The pointer, in game picture coordinates, clamped to 0..639, 0..479;
    // while the mouse is free, where it was when it went free.
    void CursorPosition(int32_t& x, int32_t& y) const;
    // Puts the pointer at a place of the game picture (not a free one).
    void WarpCursor(int32_t x, int32_t y);
    void ShowCursor(bool show);
    bool CursorShown() const { return cursorShown_; }

    // Joysticks; false when the stick is absent or no longer answers.
    virtual bool ReadJoystick(int stick, JoystickState& out) = 0;
    virtual bool GetJoystickCaps(int stick, JoystickCaps& out) = 0;

    // The back end's side.
    void PointerMovedTo(int32_t x, int32_t y);  // the pointer's new place
    void PointerMovedBy(int32_t dx, int32_t dy);
    // The pointer's place, learnt without its motion counting (it moved
    // while the game's window was not the player's).
    void PointerPlacedAt(int32_t x, int32_t y);
    void WheelMoved(int32_t dz) { dz_ += dz; }
    void ButtonChanged(MouseButton button, bool down);
    void FocusChanged(bool focused);
    bool Focused() const { return focused_; }
    // Whether a seat or a menu on screen reads the mouse, in either mode, as
    // the game says (it says so as its seats change).
    void SetMouseInUse(bool inUse);
    bool MouseInUse() const { return mouseInUse_; }
    // While free the mouse cannot be acquired, an acquired one reads Lost,
    // neither its motion nor its buttons count, and the pointer the game
    // reads stands still. Taken back, the pointer goes back there.
    void SetMouseFree(bool free);
    bool MouseFree() const { return mouseFree_; }
    // Every key and mouse button let go, as on a focus loss, the focus
    // kept: after a form, whose keyboard and mouse went elsewhere.
    void LetGo();
    // What Refresh does: the back end's taking in of its waiting reports.
    void SetRefresh(std::function<void()> takeIn) { refresh_ = std::move(takeIn); }

protected:
    Input(Keyboard& keyboard, bool focused) : keyboard_(keyboard), focused_(focused) {}
    Keyboard& KeyboardState() { return keyboard_; }
    // The system pointer follows (SDL); x, y in game picture coordinates.
    virtual void MoveSystemCursor(int32_t, int32_t) {}
    virtual void ShowSystemCursor(bool) {}
    // MouseInUse may have changed.
    virtual void MouseUseChanged() {}

private:
    Keyboard& keyboard_;
    std::function<void()> refresh_;
    bool focused_;
    bool mouseAcquired_ = false;
    bool mouseLost_ = false;
    bool mouseInUse_ = false;
    bool mouseFree_ = false;
    bool cursorShown_ = true;
    int32_t pointerX_ = kGameWidth / 2, pointerY_ = kGameHeight / 2;  // inside the picture
    int32_t freeX_ = 0, freeY_ = 0;  // where it went free
    int32_t dx_ = 0, dy_ = 0, dz_ = 0;
    uint8_t buttonsDown_ = 0;     // bit n: button n down now
    uint8_t buttonsPressed_ = 0;  // bit n: went down since the last read
};

} // namespace Platform
