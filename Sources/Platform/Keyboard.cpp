/*
 * Holds the key table and a ring of key changes, filled by SetKey and emptied by ReadEvents. The
 * table follows the keys whether or not the keyboard is acquired; the ring only grows while it is
 * acquired and not lost. FocusLost sets the lost state, which lasts until Acquire or Unacquire.
 */
#include "Platform/Keyboard.h"

#include <algorithm>
#include <cstring>

namespace Platform {

void Keyboard::ClearBuffer()
{
    head_ = 0;
    count_ = 0;
    overflowed_ = false;
}

void Keyboard::Acquire()
{
    // Acquiring again while still held changes nothing, so unread events and the running sequence
    // survive.
    if (acquired_ && !lost_)
        return;
    acquired_ = true;
    lost_ = false;
    sequence_ = 0;
    ClearBuffer();
}

void Keyboard::Unacquire()
{
    acquired_ = false;
    lost_ = false;
    ClearBuffer();
}

InputResult Keyboard::ReadState(std::array<uint8_t, 256>& out) const
{
    if (!acquired_)
        return InputResult::NotAcquired;
    if (lost_)
        return InputResult::Lost;
    out = state_;
    return InputResult::Ok;
}

InputResult Keyboard::ReadKey(uint8_t code, bool& down) const
{
    down = false;
    if (!acquired_)
        return InputResult::NotAcquired;
    if (lost_)
        return InputResult::Lost;
    down = IsDown(code);
    return InputResult::Ok;
}

InputResult Keyboard::ReadAnyDown(bool& down) const
{
    down = false;
    if (!acquired_)
        return InputResult::NotAcquired;
    if (lost_)
        return InputResult::Lost;
    // Eight entries at a time: any with bit 7 set.
    for (size_t i = 0; i < state_.size() && !down; i += sizeof(uint64_t)) {
        uint64_t eight;
        // memcpy reads the bytes as one word without breaking alignment or aliasing rules.
        std::memcpy(&eight, state_.data() + i, sizeof eight);
        down = (eight & 0x8080808080808080ull) != 0;
    }
    return InputResult::Ok;
}

InputResult Keyboard::ReadEvents(std::span<KeyEvent> out, size_t& count, bool* overflowed)
{
    count = 0;
    if (!acquired_)
        return InputResult::NotAcquired;
    if (lost_)
        return InputResult::Lost;
    count = std::min(out.size(), count_);
    for (size_t i = 0; i < count; ++i)
        out[i] = buffer_[(head_ + i) % kBufferEvents];
    // The ring wraps: with head_ 50 and ten events read, slots 50-55 and 0-3 are taken and head_
    // becomes 4.
    head_ = (head_ + count) % kBufferEvents;
    count_ -= count;
    if (overflowed != nullptr)
        *overflowed = overflowed_;
    overflowed_ = false;
    return InputResult::Ok;
}

void Keyboard::SetKey(uint8_t code, bool down, uint64_t timeMs)
{
    const uint8_t value = down ? 0x80 : 0x00;
    if (state_[code] == value)
        return;
    state_[code] = value;
    if (!acquired_ || lost_)
        return;
    // The sequence advances before the test for a full ring, so a dropped event still uses up its
    // number.
    KeyEvent e{code, value, static_cast<uint32_t>(timeMs), ++sequence_};
    if (count_ == kBufferEvents) {
        overflowed_ = true;
        return;
    }
    buffer_[(head_ + count_) % kBufferEvents] = e;
    ++count_;
}

void Keyboard::FocusLost()
{
    ReleaseAll();
    ClearBuffer();
    if (acquired_)
        lost_ = true;
}

} // namespace Platform
