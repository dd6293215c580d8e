/*
 * Maps a Windows virtual-key number to the scan codes of the keys that produce it, in the
 * numbering PcScanCodeFromSdl returns. Letters, digits, numpad and function keys are found by
 * range, the rest in a switch. The ranges do not overlap, so the order of the tests does not
 * matter.
 */
#include "Platform/VirtualKeys.h"

namespace Platform {

// The answer is filled from the front: a lone key comes first with 0 behind it, and 0 is no key's
// code.
std::array<uint8_t, 2> ScanCodesOfVirtualKey(int vk)
{
    // The letters in the order of their virtual keys, A to Z.
    static constexpr uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                             0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                             0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    static constexpr uint8_t kNumpad[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    static constexpr uint8_t kFunction[12] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                              0x41, 0x42, 0x43, 0x44, 0x57, 0x58};
    // Capitals only: a small 'a' is 0x61, which is the number of Numpad1. 'C' is entry 2, 0x2E.
    if (vk >= 'A' && vk <= 'Z')
        return {kLetters[vk - 'A'], 0};
    // The codes of 1 to 9 are consecutive: '9' gives 0x02 + 8 = 0x0A.
    if (vk >= '1' && vk <= '9')
        return {static_cast<uint8_t>(0x02 + (vk - '1')), 0};
    // 0 sits after 9 on the keyboard; the sum above would give it 0x01, which is Escape.
    if (vk == '0')
        return {0x0B, 0};
    if (vk >= VirtualKey::Numpad0 && vk <= VirtualKey::Numpad0 + 9)
        return {kNumpad[vk - VirtualKey::Numpad0], 0};
    // A table is needed because F11 and F12 do not continue from F10's 0x44.
    if (vk >= VirtualKey::F1 && vk <= VirtualKey::F1 + 11)
        return {kFunction[vk - VirtualKey::F1], 0};
    switch (vk) {
    case VirtualKey::Back: return {0x0E, 0};
    case VirtualKey::Tab: return {0x0F, 0};
    // The main Enter, then the keypad's. Shift, Control and Alt likewise give left before right,
    // while their sided numbers further down give one key each.
    case VirtualKey::Return: return {0x1C, 0x9C};
    case VirtualKey::Shift: return {0x2A, 0x36};
    case VirtualKey::Control: return {0x1D, 0x9D};
    case VirtualKey::Alt: return {0x38, 0xB8};
    case VirtualKey::Pause: return {0xC5, 0};
    case VirtualKey::CapsLock: return {0x3A, 0};
    case VirtualKey::Escape: return {0x01, 0};
    case VirtualKey::Space: return {0x39, 0};
    case VirtualKey::PageUp: return {0xC9, 0};
    case VirtualKey::PageDown: return {0xD1, 0};
    case VirtualKey::End: return {0xCF, 0};
    case VirtualKey::Home: return {0xC7, 0};
    case VirtualKey::Left: return {0xCB, 0};
    case VirtualKey::Up: return {0xC8, 0};
    case VirtualKey::Right: return {0xCD, 0};
    case VirtualKey::Down: return {0xD0, 0};
    case VirtualKey::Insert: return {0xD2, 0};
    case VirtualKey::Delete: return {0xD3, 0};
    case VirtualKey::Multiply: return {0x37, 0};
    case VirtualKey::Add: return {0x4E, 0};
    case VirtualKey::Subtract: return {0x4A, 0};
    case VirtualKey::Decimal: return {0x53, 0};
    case VirtualKey::Divide: return {0xB5, 0};
    case VirtualKey::LeftShift: return {0x2A, 0};
    case VirtualKey::RightShift: return {0x36, 0};
    case VirtualKey::LeftControl: return {0x1D, 0};
    case VirtualKey::RightControl: return {0x9D, 0};
    case VirtualKey::LeftAlt: return {0x38, 0};
    case VirtualKey::RightAlt: return {0xB8, 0};
    default: return {0, 0};
    }
}

} // namespace Platform
