// How a seat of a mini-game reads its player's device (through
// PLAYEROBJ::ReadInput): the held and the newly pressed direction and
// button bits. A human seat without a device reads nothing in play, and
// answers the frame's waits at once (the ready wait, the end of the
// results) so that it never holds a game up; so does one whose device
// reports itself absent (a joystick unplugged), which gives no buttons.
#pragma once

#include <cstdint>

class PLAYEROBJ;

struct SEATINPUT {
    uint32_t directions = 0;     // held
    uint32_t newDirections = 0;
    uint32_t buttons = 0;        // held
    uint32_t newButtons = 0;
    bool absent = false;         // the device reports itself absent
};

// The player's input of this frame; nothing for a missing player.
SEATINPUT ReadSeatInput(PLAYEROBJ* player);
// Whether the player is the computer's (control type 1).
bool IsComputerSeat(const PLAYEROBJ* player);
// Whether the seat's player lets a wait of the frame go on: the computer,
// a human without a device or with one absent, or a human holding any
// button (read now).
bool SeatAnswers(PLAYEROBJ* player);
// Whether an input read lets a wait go on: a button held, or no device.
inline bool InputAnswers(const SEATINPUT& in)
{
    return in.absent || in.buttons != 0;
}
