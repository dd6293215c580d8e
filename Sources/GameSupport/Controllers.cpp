/*
 * Turns keyboard, joystick and mouse input into the same held and newly pressed bits. Each
 * device's Poll stores them in the fields of CONTROLLEROBJ, and ReadDirections and ReadButtons
 * only hand them out, so reading twice between polls gives the same answer. The manager is itself
 * a controller: its Poll and Settle go through Merge, which copies one seat's bits into its own
 * fields. Newly pressed bits last for one poll; a second Poll in the same frame replaces them.
 */
#include "GameSupport/Controllers.h"

#include "GameSupport/InputDevices.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/VirtualKeys.h"

namespace VK = Platform::VirtualKey;

// The column decides the bit: Poll turns columns 0-3 into direction bits 1, 2, 4 and 8, and
// columns 4-5 into button bits 1 and 2.
const uint16_t gKeySets[kKeySetCount][6] = {
    {VK::Up, VK::Down, VK::Left, VK::Right, VK::Delete, VK::PageDown},
    {'W', 'S', 'A', 'D', 'Q', 'E'},
    {'I', 'K', 'J', 'L', 'U', 'O'},
};

uint32_t CONTROLLEROBJ::ReadDirections(uint32_t* newlyPressed)
{
    if ((directions & PAD_ABSENT) != 0) {
        *newlyPressed = 0;
        return 0;
    }
    *newlyPressed = newDirections;
    return directions;
}

uint32_t CONTROLLEROBJ::ReadButtons(uint32_t* newlyPressed)
{
    *newlyPressed = newButtons;
    return buttons;
}

void CONTROLLEROBJ::Settle()
{
    // The virtual Poll brings the held bits up to date, and only the newly pressed ones are then
    // dropped, so a key still down is not new at the next poll.
    Poll();
    newDirections = 0;
    newButtons = 0;
}

KEYCONTROLLEROBJ::KEYCONTROLLEROBJ(int32_t set)
{
    if (set < 0 || set >= kKeySetCount)
        return;
    keySet = set;
    for (int i = 0; i < 6; ++i)
        keys[i] = gKeySets[set][i];
    enabled = 1;
}

void KEYCONTROLLEROBJ::Poll()
{
    if (gPlatform == nullptr || keySet < 0)
        return;
    // The keys as they are now, also after a loop that pumped no events.
    Platform::Input& input = gPlatform->GetInput();
    input.Refresh();
    uint32_t nowDirections = 0;
    for (int i = 0; i < 4; ++i)
        if (input.AsyncKeyDown(keys[i]))
            nowDirections |= 1u << i;
    uint32_t nowButtons = 0;
    for (int i = 0; i < 2; ++i)
        if (input.AsyncKeyDown(keys[4 + i]))
            nowButtons |= 1u << i;
    // The comparison needs the previous bits, so it comes before they are overwritten: up held
    // (1), then up and left (5), makes only left (4) new.
    newDirections = NewlyPressed(directions, nowDirections);
    directions = nowDirections;
    newButtons = NewlyPressed(buttons, nowButtons);
    buttons = nowButtons;
}

JOYCONTROLLEROBJ::JOYCONTROLLEROBJ(int32_t stickNumber)
{
    uint32_t held = 0, newDirs = 0, newBtns = 0;
    if (ReadJoystick(stickNumber, &held, &newDirs, &newBtns) != kJoyAbsent)
        stick = stickNumber;
}

void JOYCONTROLLEROBJ::Poll()
{
    directions = ReadJoystick(stick, &buttons, &newDirections, &newButtons);
}

MOUSECONTROLLEROBJ::MOUSECONTROLLEROBJ(int32_t mode) : pointerMode(mode), referenceX(gMouseX), referenceY(gMouseY)
{
    enabled = 1;
}

void MOUSECONTROLLEROBJ::Poll()
{
    MOUSESTATE m;
    ReadMouse(&m);
    const uint32_t nowButtons = m.buttons & 3;
    newButtons = NewlyPressed(buttons, nowButtons);
    buttons = nowButtons;
    // In pointer mode only the buttons count; clearing the directions keeps an earlier one from
    // sticking.
    if (pointerMode != 0) {
        directions = 0;
        newDirections = 0;
        return;
    }
    const int32_t dx = m.x - referenceX;
    const int32_t dy = m.y - referenceY;
    uint32_t now = 0;
    if (dy < -gMouseDeadZone)
        now |= PAD_UP;
    if (dy > gMouseDeadZone)
        now |= PAD_DOWN;
    if (dx < -gMouseDeadZone)
        now |= PAD_LEFT;
    if (dx > gMouseDeadZone)
        now |= PAD_RIGHT;
    newDirections = NewlyPressed(directions, now);
    directions = now;
    if (now != 0) {
        // A direction stays held only while the mouse keeps moving.
        SetMousePos(320, 240);
        // The reference moves with the pointer, or the jump to the centre would itself read as
        // movement. With a dead zone of 8, a pointer at 330 against 320 gives right; left alone at
        // 320, it gives nothing at the next poll.
        referenceX = 320;
        referenceY = 240;
    }
}

void MOUSECONTROLLEROBJ::GetPosition(int32_t* x, int32_t* y)
{
    *x = gMouseX;
    *y = gMouseY;
}

void MOUSECONTROLLEROBJ::SetDeadZone(int32_t pixels)
{
    gMouseDeadZone = pixels;
}

void CONTROLLERMGR::Attach(const std::array<CONTROLLEROBJ*, 4>& seatControllers)
{
    seats = seatControllers;
    held = {};
}

void CONTROLLERMGR::AttachOwned(const std::array<std::shared_ptr<CONTROLLEROBJ>, 4>& seatControllers)
{
    held = seatControllers;
    for (size_t i = 0; i < seats.size(); ++i)
        seats[i] = held[i].get();
}

bool CONTROLLERMGR::MergesKind(int32_t kind) const
{
    for (CONTROLLEROBJ* seat : seats)
        if (seat != nullptr && seat->GetKind() == kind)
            return true;
    return false;
}

void CONTROLLERMGR::Poll()
{
    Merge(true);
}

void CONTROLLERMGR::Settle()
{
    for (CONTROLLEROBJ* seat : seats)
        if (seat != nullptr)
            seat->Settle();
    // Each seat's own Settle has just polled it, so the merge does not poll again.
    Merge(false);
}

void CONTROLLERMGR::Merge(bool pollSeats)
{
    directions = newDirections = buttons = newButtons = 0;
    // Every seat is polled each frame, so that each seat's newly pressed
    // bits are computed against its own previous frame; the first active
    // seat gives the answer.
    bool answered = false;
    for (CONTROLLEROBJ* seat : seats) {
        if (seat == nullptr)
            continue;
        if (pollSeats)
            seat->Poll();
        uint32_t nb = 0, nd = 0;
        const uint32_t b = seat->ReadButtons(&nb);
        const uint32_t d = seat->ReadDirections(&nd);
        // Bits of different seats are not mixed: if seat 0 holds left while seat 1 presses a
        // button, only left is reported.
        if (!answered && (b | nb | d | nd) != 0) {
            buttons = b;
            newButtons = nb;
            directions = d;
            newDirections = nd;
            answered = true;
        }
    }
}
