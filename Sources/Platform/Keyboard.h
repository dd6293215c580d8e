// Keyboard state keyed by the PC keyboard's scan-code numbers (Escape 1,
// digits 2-11, F1 0x3B, ...; extended keys + 0x80). The back end keeps it up
// to date while it pumps events; bit 7 of an entry is set while the key is down.
#pragma once

#include <array>
#include <cstdint>

namespace Platform {

namespace ScanCode {
constexpr uint8_t Escape = 0x01;
constexpr uint8_t Enter = 0x1C;
constexpr uint8_t Space = 0x39;
constexpr uint8_t F1 = 0x3B;
constexpr uint8_t F12 = 0x58;
} // namespace ScanCode

class Keyboard {
public:
    const std::array<uint8_t, 256>& State() const { return state_; }
    bool IsDown(uint8_t code) const { return (state_[code] & 0x80) != 0; }

    void SetKey(uint8_t code, bool down) { state_[code] = down ? 0x80 : 0x00; }
    void ReleaseAll() { state_.fill(0); }

private:
    std::array<uint8_t, 256> state_{};
};

} // namespace Platform
