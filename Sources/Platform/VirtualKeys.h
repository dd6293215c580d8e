// Windows virtual-key numbers, the numbers the game's key sets are written
// in, and the PC scan codes behind each of them.
#pragma once

#include <array>
#include <cstdint>

namespace Platform {

namespace VirtualKey {
constexpr int LeftButton = 0x01;
constexpr int RightButton = 0x02;
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Alt = 0x12;
constexpr int Pause = 0x13;
constexpr int CapsLock = 0x14;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int PageUp = 0x21;
constexpr int PageDown = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
// '0'..'9' and 'A'..'Z' are their own virtual keys.
constexpr int Numpad0 = 0x60;  // to 0x69
constexpr int Multiply = 0x6A;
constexpr int Add = 0x6B;
constexpr int Subtract = 0x6D;
constexpr int Decimal = 0x6E;
constexpr int Divide = 0x6F;
constexpr int F1 = 0x70;  // to F12, 0x7B
constexpr int LeftShift = 0xA0;
constexpr int RightShift = 0xA1;
constexpr int LeftControl = 0xA2;
constexpr int RightControl = 0xA3;
constexpr int LeftAlt = 0xA4;
constexpr int RightAlt = 0xA5;
} // namespace VirtualKey

// The scan codes of the keys that make a virtual key (two for Shift,
// Control, Alt and Enter, one for most; none, 0, for unknown numbers and for
// the mouse buttons).
std::array<uint8_t, 2> ScanCodesOfVirtualKey(int virtualKey);

} // namespace Platform
