/*
 * Copies a player's four account figures out and back in, and sets the mouse's dead zone.
 */
#include "GameSupport/Controllers.h"
#include "Players/Player.h"

namespace {

// The mouse's dead zone when no panel asks for another.
constexpr int32_t kNormalMouseDeadZone = 50;

} // namespace

void PLAYEROBJ::GetAccounts(float out[4]) const
{
    out[0] = cash;
    out[1] = bank;
    out[2] = walkedDistance;
    out[3] = accruedInterest;
}

// Takes the order GetAccounts writes, so a saved array can be put back as it is.
void PLAYEROBJ::SetAccounts(const float accounts[4])
{
    cash = accounts[0];
    bank = accounts[1];
    walkedDistance = accounts[2];
    accruedInterest = accounts[3];
}

void PLAYEROBJ::SetMouseDeadZone(int32_t pixels)
{
    // The kind is checked first because the cast below does not check it.
    if (controller == nullptr || controller->GetKind() != CTRL_MOUSE)
        return;
    static_cast<MOUSECONTROLLEROBJ*>(controller)->SetDeadZone(pixels != 0 ? pixels : kNormalMouseDeadZone);
}
