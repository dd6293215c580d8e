/*
 * Turns pointer, button and focus changes into what the game reads: a position held inside the
 * picture, and motion summed from one read to the next. Motion can be read only after
 * AcquireMouse, and losing the focus or freeing the mouse means acquiring it again. While the
 * mouse is free there are two positions, the player's in pointerX_ and pointerY_ and the game's in
 * freeX_ and freeY_.
 */
#include "Platform/Input.h"

#include <algorithm>

#include "Platform/VirtualKeys.h"

namespace Platform {

bool Input::AsyncKeyDown(int virtualKey) const
{
    if (virtualKey == VirtualKey::LeftButton)
        return (buttonsDown_ & 1) != 0;
    if (virtualKey == VirtualKey::RightButton)
        return (buttonsDown_ & 2) != 0;
    // A virtual key may stand for several scan codes, and one of them held is enough; a code of 0
    // is skipped.
    for (uint8_t code : ScanCodesOfVirtualKey(virtualKey))
        if (code != 0 && keyboard_.IsDown(code))
            return true;
    return false;
}

bool Input::AcquireMouse()
{
    if (!focused_ || mouseFree_)
        return false;
    if (mouseAcquired_ && !mouseLost_)
        return true;
    // A new acquisition drops motion and presses gathered before it. A mouse still held returned
    // above, so repeated calls lose nothing.
    mouseAcquired_ = true;
    mouseLost_ = false;
    dx_ = dy_ = dz_ = 0;
    buttonsPressed_ = 0;
    return true;
}

void Input::UnacquireMouse()
{
    mouseAcquired_ = false;
    mouseLost_ = false;
}

void Input::SetMouseInUse(bool inUse)
{
    if (inUse == mouseInUse_)
        return;
    mouseInUse_ = inUse;
    MouseUseChanged();
}

void Input::SetMouseFree(bool free)
{
    if (free == mouseFree_)
        return;
    // The flag has to change before WarpCursor is called, which would otherwise only store the
    // position in freeX_ and freeY_ and leave the real pointer alone.
    mouseFree_ = free;
    if (!free) {
        // Where the game left it: a pointer read by the game has not moved.
        WarpCursor(freeX_, freeY_);
        return;
    }
    freeX_ = pointerX_;
    freeY_ = pointerY_;
    buttonsDown_ = 0;
    buttonsPressed_ = 0;
    if (mouseAcquired_)
        mouseLost_ = true;
}

InputResult Input::ReadMouse(MouseMotion& out)
{
    out = MouseMotion{};
    if (!mouseAcquired_)
        return InputResult::NotAcquired;
    if (mouseLost_)
        return InputResult::Lost;
    out.dx = dx_;
    out.dy = dy_;
    out.dz = dz_;
    // A button pressed and released between two reads is left only in buttonsPressed_, and so
    // still shows as 0x80 in one read.
    for (int b = 0; b < 4; ++b)
        out.buttons[static_cast<size_t>(b)] = ((buttonsDown_ | buttonsPressed_) >> b) & 1 ? 0x80 : 0;
    dx_ = dy_ = dz_ = 0;
    buttonsPressed_ = 0;
    return InputResult::Ok;
}

void Input::CursorPosition(int32_t& x, int32_t& y) const
{
    x = mouseFree_ ? freeX_ : pointerX_;
    y = mouseFree_ ? freeY_ : pointerY_;
}

void Input::WarpCursor(int32_t x, int32_t y)
{
    x = std::clamp(x, 0, kGameWidth - 1);
    y = std::clamp(y, 0, kGameHeight - 1);
    if (mouseFree_) {
        // The player's pointer stays where he has it; the game's is here.
        freeX_ = x;
        freeY_ = y;
        return;
    }
    // Moving the pointer is no motion of the mouse.
    pointerX_ = x;
    pointerY_ = y;
    MoveSystemCursor(pointerX_, pointerY_);
}

void Input::ShowCursor(bool show)
{
    cursorShown_ = show;
    ShowSystemCursor(show);
}

void Input::PointerMovedTo(int32_t x, int32_t y)
{
    PointerMovedBy(x - pointerX_, y - pointerY_);
}

// The sum is made in 64 bits, so a huge step is clamped and does not overflow. From x = 2, a dx of
// -5 puts the pointer at 0 while dx_ still takes -5.
void Input::PointerMovedBy(int32_t dx, int32_t dy)
{
    // The pointer stops at the picture's edges; the motion is counted whole.
    pointerX_ = static_cast<int32_t>(std::clamp<int64_t>(int64_t{pointerX_} + dx, 0, kGameWidth - 1));
    pointerY_ = static_cast<int32_t>(std::clamp<int64_t>(int64_t{pointerY_} + dy, 0, kGameHeight - 1));
    if (focused_ && !mouseFree_) {
        dx_ += dx;
        dy_ += dy;
    }
}

void Input::PointerPlacedAt(int32_t x, int32_t y)
{
    pointerX_ = std::clamp(x, 0, kGameWidth - 1);
    pointerY_ = std::clamp(y, 0, kGameHeight - 1);
}

void Input::ButtonChanged(MouseButton button, bool down)
{
    const auto bit = static_cast<uint8_t>(1u << static_cast<int>(button));
    if (down && mouseFree_)
        return;
    if (down) {
        // Only a change from up to down counts as a press, so a repeated down does not bring back
        // one that ReadMouse has cleared.
        if ((buttonsDown_ & bit) == 0)
            buttonsPressed_ |= bit;
        buttonsDown_ |= bit;
    } else {
        buttonsDown_ &= static_cast<uint8_t>(~bit);
    }
}

void Input::FocusChanged(bool focused)
{
    focused_ = focused;
    if (!focused)
        LetGo();
}

// The mouse is marked lost, not unacquired, so ReadMouse answers Lost and not NotAcquired.
void Input::LetGo()
{
    keyboard_.FocusLost();
    buttonsDown_ = 0;
    buttonsPressed_ = 0;
    if (mouseAcquired_)
        mouseLost_ = true;
}

} // namespace Platform
