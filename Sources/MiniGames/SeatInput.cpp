#include "MiniGames/SeatInput.h"

#include "GameSupport/Controllers.h"
#include "Players/Player.h"

SEATINPUT ReadSeatInput(PLAYEROBJ* player)
{
    SEATINPUT in;
    if (player == nullptr)
        return in;
    uint32_t record[4] = {};
    player->ReadInput(record);
    in.directions = record[0];
    in.newDirections = record[1];
    in.buttons = record[2];
    in.newButtons = record[3];
    if (CONTROLLEROBJ* controller = player->GetController())
        in.absent = (controller->GetDirections() & PAD_ABSENT) != 0;
    return in;
}

bool IsComputerSeat(const PLAYEROBJ* player)
{
    return player != nullptr && player->GetControlType() == CONTROL_COMPUTER;
}

bool SeatAnswers(PLAYEROBJ* player)
{
    if (player == nullptr)
        return false;
    if (IsComputerSeat(player) || player->GetController() == nullptr)
        return true;
    return InputAnswers(ReadSeatInput(player));
}
