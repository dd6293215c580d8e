// The keyboard, keyed by the PC keyboard's scan-code numbers (Escape 1,
// digits 2-11, F1 0x3B, ...; extended keys + 0x80).
//
// The back end keeps the state up to date while it pumps events: bit 7 of an
// entry is set while the key is down. While the game has the keyboard
// acquired, every change of a key is also kept in a buffer of 56 events,
// which the game reads in batches, oldest first; what is read is consumed.
//
// Overflow: a full buffer keeps what it holds and drops the newer events,
// so what the game reads is always an unbroken run from the oldest
// unread event on. Sequence numbers count every change, dropped ones too,
// so a gap shows where events were lost, and the next read reports it.
//
// Focus: keys are read in the background, so acquiring always succeeds; but
// when the window loses the focus the back end lets every key go, empties
// the buffer and marks the input lost: the next read answers Lost and the
// game acquires again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform {

namespace ScanCode {
constexpr uint8_t Escape = 0x01;
constexpr uint8_t Digit1 = 0x02;  // 2-10 the keys 1-9
constexpr uint8_t Digit0 = 0x0B;
constexpr uint8_t P = 0x19;
constexpr uint8_t Enter = 0x1C;
constexpr uint8_t Space = 0x39;
constexpr uint8_t F1 = 0x3B;
constexpr uint8_t F2 = 0x3C;
constexpr uint8_t F4 = 0x3E;
constexpr uint8_t F11 = 0x57;
constexpr uint8_t F12 = 0x58;
constexpr uint8_t Up = 0xC8;
constexpr uint8_t PageDown = 0xD1;
constexpr uint8_t Left = 0xCB;
constexpr uint8_t Right = 0xCD;
constexpr uint8_t Down = 0xD0;
constexpr uint8_t Delete = 0xD3;
} // namespace ScanCode

// What a read of an input device answers.
enum class InputResult {
    Ok,
    Lost,         // the focus went away since the device was acquired: acquire again
    NotAcquired,  // the device is not acquired (never, or let go)
};

struct KeyEvent {
    uint8_t code = 0;       // scan code
    uint8_t data = 0;       // 0x80 the key went down, 0 it went up
    uint32_t timeMs = 0;    // the clock's time of the change
    uint32_t sequence = 0;  // 1 for the first change after acquiring, then counting
};

class Keyboard {
public:
    static constexpr size_t kBufferEvents = 56;

    // The game's side.
    void Acquire();
    void Unacquire();
    bool Acquired() const { return acquired_; }
    // Copies the 256-entry state.
    InputResult ReadState(std::array<uint8_t, 256>& out) const;
    // One key of that state, or whether any key is down in it, without
    // the copy.
    InputResult ReadKey(uint8_t code, bool& down) const;
    InputResult ReadAnyDown(bool& down) const;
    // Takes up to out.size() of the oldest buffered events; count is how
    // many. overflowed (when given) tells whether events were dropped since
    // the previous read.
    InputResult ReadEvents(std::span<KeyEvent> out, size_t& count, bool* overflowed = nullptr);

    // The back end's side (and the raw state, whatever is acquired).
    const std::array<uint8_t, 256>& State() const { return state_; }
    bool IsDown(uint8_t code) const { return (state_[code] & 0x80) != 0; }
    // A key changed; a key that is already in that state makes no event.
    void SetKey(uint8_t code, bool down, uint64_t timeMs = 0);
    // Lets every key go, without events.
    void ReleaseAll() { state_.fill(0); }
    // The window lost the focus.
    void FocusLost();

private:
    void ClearBuffer();

    std::array<uint8_t, 256> state_{};
    std::array<KeyEvent, kBufferEvents> buffer_{};
    size_t head_ = 0;
    size_t count_ = 0;
    uint32_t sequence_ = 0;
    bool acquired_ = false;
    bool lost_ = false;
    bool overflowed_ = false;
};

} // namespace Platform
