/*
 * Keeps the scripted sticks in a fixed array and answers the program's reads from it. Setters and
 * readers reach a stick through the range check in Find, so a bad number changes nothing when set
 * and gives false when read.
 */
#include "Platform/Headless/HeadlessServices.h"
#include "Platform/Keyboard.h"

namespace Platform {

std::unique_ptr<HeadlessInput> CreateHeadlessInput(Keyboard& keyboard)
{
    return std::make_unique<HeadlessInput>(keyboard);
}

HeadlessInput::Stick* HeadlessInput::Find(int stick)
{
    if (stick < 0 || stick >= kMaxJoysticks)
        return nullptr;
    return &sticks_[static_cast<size_t>(stick)];
}

bool HeadlessInput::ReadJoystick(int stick, JoystickState& out)
{
    const Stick* s = Find(stick);
    const bool answers = s != nullptr && s->present;
    if (answers)
        out = s->state;
    return answers;
}

bool HeadlessInput::GetJoystickCaps(int stick, JoystickCaps& out)
{
    // The read serves as the test of range and presence, so indexing sticks_ directly is valid
    // once it succeeds.
    JoystickState unused;
    const bool answers = ReadJoystick(stick, unused);
    if (answers)
        out = sticks_[static_cast<size_t>(stick)].caps;
    return answers;
}

void HeadlessInput::ConnectJoystick(int stick, JoystickCaps caps)
{
    if (Stick* s = Find(stick)) {
        s->present = true;
        s->caps = caps;
        // The centre is the minimum plus half the span, rounded down: 0 to 65535 gives 32767.
        // Connecting again also releases the buttons.
        s->state = JoystickState{caps.xMin + (caps.xMax - caps.xMin) / 2, caps.yMin + (caps.yMax - caps.yMin) / 2, 0};
    }
}

void HeadlessInput::RemoveJoystick(int stick)
{
    if (Stick* s = Find(stick))
        s->present = false;
}

void HeadlessInput::SetJoystickPosition(int stick, uint32_t x, uint32_t y)
{
    if (Stick* s = Find(stick)) {
        s->state.x = x;
        s->state.y = y;
    }
}

void HeadlessInput::SetJoystickButton(int stick, int button, bool down)
{
    Stick* s = Find(stick);
    if (s == nullptr || button < 1 || button > 32)
        return;
    // Button 1 is bit 0 and button 32 is bit 31; the check above keeps the shift below the width
    // of the word.
    const uint32_t bit = 1u << (button - 1);
    s->state.buttons = down ? (s->state.buttons | bit) : (s->state.buttons & ~bit);
}

} // namespace Platform
